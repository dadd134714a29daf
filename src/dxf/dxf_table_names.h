// The names a written file gives the records of one of its tables: each as a
// name of the format may stand, and no two of them alike to a reader.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pel::dxf {

// The names of one table's records in the file, in its code page, for
// `names` (UTF-8, each already cut to what a text holds). A character other
// readers refuse in a name (<>/\":;?*|=`) is written "_", one the code page
// lacks, which would come back as "?", too. Readers match names without regard
// to case, so a name that would then meet one before it, or one of
// `reserved` (the records the file writes itself), takes the first number
// " (2)", " (3)", ... that meets none either. Names that come through whole
// keep theirs first: a name changed never takes the place of one that was
// not.
std::vector<std::string> tableNames(const std::vector<std::string_view>& names,
                                    const std::vector<std::string_view>& reserved = {});

// A drawing's name (UTF-8) as the file carries it before it is kept apart
// from the others: in the file's code page, with "_" for each character
// other readers refuse in a name.
std::string writtenName(std::string_view held);

// What a reader takes a name of the file for, in UTF-8: the same as the
// drawing's name when it came through whole.
std::string nameRead(std::string_view fileName);

} // namespace pel::dxf
