// What an item control measured last: its caption's width, and its width
// and height at each view level on a toolbar, each with what it was
// measured in. A layout asks a control for the same sizes many times and
// a toolbar lays out again on every resize; the control measures once and
// measures again only when the font, the look, the window or the caption
// differ, or when a change of its item or link drops what it kept.
#pragma once

#include <string>

#include "platform/forms/graphics_objects.h"
#include "ui/bars/controls/item_control.h"

namespace bars {

struct TdxBarItemControl::MeasuredSizes {
    // The caption's width in a font and a look.
    bool captionValid = false;
    std::string caption;
    platform::TFont captionFont;
    TdxBarPainter* captionPainter = nullptr;
    int captionWidth = 0;

    // What the sizes per level hold for: the window's font, look, paint
    // type, orientation and text size, the manager's glyph size and the
    // view size the control chose.
    struct Circumstances {
        TdxBarPainter* painter = nullptr;
        int paintType = -1;
        int windowKind = -1;
        bool vertical = false;
        bool customizing = false;
        int textSize = 0;
        int glyphSize = 0;
        int viewSize = -1;
        bool operator==(const Circumstances&) const = default;
    };
    bool sizesValid = false;
    Circumstances circumstances;
    platform::TFont font;
    struct Level {
        int width = -1;
        int height = -1;
    };
    // One per view level, the default level last.
    static constexpr int LevelCount = ivlDefault + 1;
    Level levels[LevelCount];

    void DropSizes() {
        sizesValid = false;
        for (Level& level : levels) level = {};
    }
    void Drop() {
        captionValid = false;
        DropSizes();
    }
};

}  // namespace bars
