// Feedback windows of a library drag and drop, floating over everything and
// letting the mouse through: a see-through picture of the dragged item, a
// hatched frame showing a new size, and the green arrows that mark where a
// drop would go.
#pragma once

#include <memory>

#include "ui/foundation/controls/popup_window.h"

namespace platform {
class TBitmap;
class TBrush;
}

namespace foundation {

class TcxRegion;

class TcxCustomDragImage : public platform::Derive<TcxCustomDragImage, TcxPopupWindow> {
public:
    explicit TcxCustomDragImage(platform::TComponent* owner = nullptr);
    static void DeclareMessages(platform::TMessageMap<TcxCustomDragImage>& map);

    // The size from the rectangle; `point` is the spot that follows the mouse.
    void Init(const platform::TRect& rect, const platform::TPoint& point);
    void MoveTo(const platform::TPoint& point);
    bool DragImageVisible();
    void SetDragImageVisible(bool value);
    bool AlphaBlended();
    platform::TCustomForm* PopupParent() const { return popupParent_; }
    void SetPopupParent(platform::TCustomForm* form) { popupParent_ = form; }
    const platform::TPoint& PositionOffset() const { return positionOffset_; }

protected:
    void CreateParams(platform::TCreateParams& params) override;

private:
    void WMEraseBkgnd(platform::TMessage& m);
    void WMNCHitTest(platform::TMessage& m);
    platform::TPoint positionOffset_;
    platform::TCustomForm* popupParent_ = nullptr;
};

class TcxDragImage : public platform::Derive<TcxDragImage, TcxCustomDragImage> {
public:
    explicit TcxDragImage(platform::TComponent* owner = nullptr);
    ~TcxDragImage() override;
    // Where the caller draws the picture; always the window's size.
    TcxCanvas* ImageCanvas() const { return imageCanvas_.get(); }
    platform::TBitmap* Image() const { return image_.get(); }
    void SetBounds(int left, int top, int width, int height) override;

protected:
    void Paint() override;

private:
    std::unique_ptr<platform::TBitmap> image_;
    std::unique_ptr<TcxCanvas> imageCanvas_;
};

class TcxSizeFrame : public platform::Derive<TcxSizeFrame, TcxCustomDragImage> {
public:
    explicit TcxSizeFrame(int frameWidth = 2, platform::TComponent* owner = nullptr);
    ~TcxSizeFrame() override;
    void DrawSizeFrame(const platform::TRect& rect);
    int FrameWidth() const { return frameWidth_; }
    bool FillSelection() const { return fillSelection_; }
    void SetFillSelection(bool value) { fillSelection_ = value; }
    TcxRegion* Region() const { return region_.get(); }
    void SetBounds(int left, int top, int width, int height) override;

protected:
    void Paint() override;

private:
    void UpdateRegion();
    int frameWidth_;
    bool fillSelection_ = false;
    std::unique_ptr<TcxRegion> region_;
    std::unique_ptr<platform::TBitmap> pattern_;
};

// 0 left of the target edge (pointing right), 1 above (pointing down), 2
// right (pointing left), 3 below (pointing up).
// Scoped: the painters' arrow directions use the same short names.
enum class TcxArrowPlace { apLeft, apTop, apRight, apBottom };

class TcxDragAndDropArrow : public platform::Derive<TcxDragAndDropArrow, TcxDragImage> {
public:
    explicit TcxDragAndDropArrow(bool transparent, platform::TComponent* owner = nullptr);
    virtual platform::TColor GetTransparentColor() { return 0xFF00FF; }
    // The origin is the site's client origin on the screen ((0, 0) without a site).
    void Init(platform::TControl* site, const platform::TRect& target, TcxArrowPlace place,
              const platform::TRect& clip);
    void InitAt(const platform::TPoint& origin, const platform::TRect& target, TcxArrowPlace place,
                const platform::TRect& clip);
    TcxArrowPlace Place() const { return place_; }
    // Shaped by its region (no colour key).
    bool ShapedByRegion();

    // The arrow's bounds (in the target's coordinates) and its seven points
    // for painting (e = 0) or the window region (e = 1).
    static platform::TRect ArrowBounds(const platform::TRect& target, TcxArrowPlace place, const platform::TRect& clip);
    static void ArrowPoints(const platform::TRect& bounds, TcxArrowPlace place, int e, platform::TPoint points[7]);

private:
    bool transparent_;
    TcxArrowPlace place_ = TcxArrowPlace::apLeft;
};

}  // namespace foundation
