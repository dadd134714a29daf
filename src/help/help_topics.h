// The help window's fixed texts: the introduction shown when it loads and the
// 15 topics of its list. Every line ends with CR LF, the last one too.
#pragma once

#include "model/dxf_kinds_read.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace pel {

struct HelpTopic {
    std::string_view caption; // the topic's entry in the list, exactly
    std::string text;         // CR LF after every line
};

inline constexpr int HelpTopicCount = 15;
inline constexpr std::string_view HelpListInitialText = "Help Topics(Click down arrow at right to display topics.)";
// Lines are broken by hand so that none is wider than the text box.
inline constexpr size_t HelpLineWidth = 97;

// A topic's text as the viewer shows it, still with CR LF: the lines the
// hand breaks cut inside a paragraph are joined with a blank, so the viewer
// wraps them at its own width; a line that ends a sentence or a heading and
// could have taken the next word, a line before an indented or blank one, and
// every other break stand as they are.
std::string helpParagraphs(std::string_view text);

// The File topic's note on what Open DXF does with each kind of entity, as
// lines: the kinds of `kinds` that place rows (the drawing's "will load"),
// those read that add nothing to the drawing, and that every other kind is
// passed over and counted.
std::string dxfKindsNote(std::span<const DxfKindRead> kinds);

const std::string& helpIntroduction();
const std::array<HelpTopic, HelpTopicCount>& helpTopics();
// The topic whose caption equals `caption` exactly (case and blanks count), or
// nullptr: a caption typed by hand is only text.
const HelpTopic* helpTopicCaptioned(std::string_view caption);

} // namespace pel
