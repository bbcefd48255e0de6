// The start of an editor benchmark: a headless screen with the forms and the
// units the editors need, all finished again when it goes.
#pragma once

#include <memory>

#include "platform/base/geometry.h"

namespace platform {
class HeadlessBackend;
class TBitmap;
}  // namespace platform

namespace foundation {
class TcxCanvas;
class TcxContainerStyles;
}  // namespace foundation

namespace editors {
class TcxEditStyle;
}

namespace bench {

class EditorsScreen {
public:
    // `moreUnits` adds the program's own units before the units start.
    EditorsScreen(int width, int height, void (*moreUnits)() = nullptr);
    ~EditorsScreen();
    EditorsScreen(const EditorsScreen&) = delete;
    EditorsScreen& operator=(const EditorsScreen&) = delete;

    platform::HeadlessBackend& Backend() { return *screen_; }

private:
    std::unique_ptr<platform::HeadlessBackend> screen_;
};

// A 32-bit bitmap of a grid's size with the library's canvas over it, and
// the normal edit style cells are painted with.
class CellSurface {
public:
    CellSurface(int width, int height);
    ~CellSurface();
    CellSurface(const CellSurface&) = delete;
    CellSurface& operator=(const CellSurface&) = delete;

    foundation::TcxCanvas* Canvas() const { return canvas_.get(); }
    editors::TcxEditStyle* Style() const;

private:
    std::unique_ptr<platform::TBitmap> bitmap_;
    std::unique_ptr<foundation::TcxCanvas> canvas_;
    std::unique_ptr<foundation::TcxContainerStyles> styles_;
};

// Cell `index` of a grid of `columns` by `rows` cells, starting again at the
// top once the grid is full.
inline platform::TRect GridCell(int index, int width, int height, int columns, int rows) {
    const int x = (index % columns) * width, y = (index / columns % rows) * height;
    return {x, y, x + width, y + height};
}

}  // namespace bench
