// Drawing a view and its cells: the view painter (background region, saved
// clip, focus frame, invalidation of the site) and the cell painter base
// (background, borders, text, focus frame, custom draw).
#pragma once

#include <memory>

#include "platform/base/geometry.h"
#include "ui/grid/core/view_handler.h"

namespace foundation {
class TcxCanvas;
class TcxRegion;
}  // namespace foundation

namespace grid {

class TcxCustomGridCellViewInfo;

// Paints a view on its site. The background region starts as the view
// info's bounds; what the content paints leaves it, and the rest is filled
// last.
class TcxCustomGridPainter : public platform::Derive<TcxCustomGridPainter, TcxGridViewHandler> {
public:
    explicit TcxCustomGridPainter(TcxCustomGridView* view);
    ~TcxCustomGridPainter() override;
    // With nulls: the view info's canvas and the view's view info.
    virtual void Paint(foundation::TcxCanvas* canvas = nullptr, TcxCustomGridViewInfo* viewInfo = nullptr);
    virtual void Invalidate();
    virtual void InvalidateRect(const platform::TRect& rect);
    virtual void InvalidateRegion(foundation::TcxRegion* region);

    foundation::TcxCanvas* Canvas() const;
    TcxCustomGridViewInfo* PaintedViewInfo() const;
    foundation::TcxRegion* BackgroundRegion();
    void ExcludeFromBackground(const platform::TRect& r);
    // A focus frame while the view has the input focus; otherwise, unless
    // hidden, the rectangle's edges inverted.
    virtual void DrawFocusRect(const platform::TRect& r, bool hideFocusRect);

protected:
    virtual void DrawBackground();
    virtual void AfterPaint();
    virtual void BeforePaint();
    virtual void PaintContent() {}

private:
    foundation::TcxCanvas* canvas_ = nullptr;
    TcxCustomGridViewInfo* viewInfo_ = nullptr;
    void TakeOutPendingExclusion();

    std::unique_ptr<foundation::TcxRegion> backgroundRegion_;
    // Rows below one another, taken out of the background in one cut.
    platform::TRect pendingExclusion_{};
    bool exclusionPending_ = false;
    std::unique_ptr<foundation::TcxRegion> savedClipRegion_;
};

// Paints one cell for one paint.
class TcxCustomGridCellPainter : public platform::Derive<TcxCustomGridCellPainter, platform::TObject> {
public:
    TcxCustomGridCellPainter(foundation::TcxCanvas* canvas, TcxCustomGridCellViewInfo* cell);
    foundation::TcxCanvas* PaintCanvas() const { return canvas_; }
    TcxCustomGridCellViewInfo* PaintedCell() const { return cell_; }

    virtual void DrawFocusRect();
    virtual void BeforePainting() {}
    virtual bool CanDrawFocusRect() { return true; }
    virtual void ExcludeFromClipping();
    virtual void DrawBackground();
    virtual void DrawBackgroundRect(const platform::TRect& r);
    // Whether it tiled the cell's bitmap.
    virtual bool DrawBackgroundBitmap(foundation::TcxCanvas* canvas, const platform::TRect& r);
    virtual void DrawBorder(unsigned border);
    virtual void DrawBorders();
    virtual void DrawContent();
    static void DrawFocusRectOf(foundation::TcxCanvas* canvas, TcxCustomGridCellViewInfo* cell);
    // Only for a cell with a focus frame painted on its own canvas.
    static void DrawFocusRectIfNeeded(foundation::TcxCanvas* canvas, TcxCustomGridCellViewInfo* cell);
    virtual void DrawText();
    virtual bool ExcludeFromClipRect() { return false; }
    virtual bool IsVisible();
    virtual void DoPaint();
    virtual void BeforeDrawText() {}
    virtual void AfterDrawText() {}
    // `inSight`: the caller found the cell in the clip.
    void PaintAll(bool inSight = false);

private:
    foundation::TcxCanvas* canvas_;
    TcxCustomGridCellViewInfo* cell_;
};

}  // namespace grid
