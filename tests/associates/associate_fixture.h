// A user making and placing associates: rows put straight into the table
// (some selected) as the edit tests do, the Associates menu by control name, presses, moves,
// typed names and list clicks through the handlers the window calls.
#pragma once

#include "edits/edit_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pel::test {

struct Assoc : Edit {
    // A hidden template row of associate `name`, as a file or Create leaves it.
    int32_t member(DrawingObject o, const std::string& name) {
        o.kind = static_cast<int16_t>(o.kind + 10);
        o.associateName = name;
        o.status = Status::Out;
        DrawingObject& r = newRow(s);
        r = std::move(o);
        s.objects.nextObjectIndex += 1;
        return s.objects.nextObjectIndex - 1;
    }

    // Associates > Create, the name typed with Enter, the reference point.
    void create(const std::string& name, float x, float y) {
        command("ass7");
        typeName(name);
        press(x, y);
    }
    // Typed with the drawing area in focus, as the keys reach the entry box.
    void typeName(const std::string& name) {
        typeText(s, name);
        typeKey(s, Key::Enter);
    }
    // The name clicked in the list in its current mode.
    void clickName(const std::string& name) {
        for (size_t i = 0; i < s.ui.list1.size(); ++i)
            if (s.ui.list1[i] == name) return s.routines.events.list1Click(s, static_cast<int>(i));
        ADD_FAILURE() << name << " is not listed";
    }
    // Associates > Place and the name chosen: the preview follows moves and
    // the next press places.
    void choose(const std::string& name) {
        command("ass3");
        clickName(name);
    }
    void scales(float sx, float sy) {
        s.settings.associateScaleX = sx;
        s.settings.associateScaleY = sy;
    }
    // The rotation typed into its box with Enter.
    void rotation(const std::string& degrees) {
        s.routines.boxes.at("assrot").click(s);
        typeInBox("assrot", degrees + "\r");
    }
    int32_t undoRecords() const { return s.undo.undoPosition; }
};

// Objects by kind with their points in the order x1, y1 .. x5, y5.
inline DrawingObject object(int16_t kind, std::vector<float> points) {
    DrawingObject o;
    o.kind = kind;
    o.colour = Colour::Green;
    float* fields[] = {&o.x1, &o.y1, &o.x2, &o.y2, &o.x3, &o.y3, &o.x4, &o.y4, &o.x5, &o.y5};
    for (size_t i = 0; i < points.size(); ++i) *fields[i] = points[i];
    return o;
}

} // namespace pel::test
