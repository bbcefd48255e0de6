// The drawing surface of every painter: a platform canvas (not owned) with
// the colour sentinels (clNone draws nothing, clDefault keeps the colour
// already set), stacks of saved clip regions, device-context states and
// object states, tiled fills, border bands, 3D edges and focus frames,
// clipping through regions, paths, and text drawn with the library's text
// flags (embossed when disabled).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/canvas.h"
#include "platform/rtl/object.h"
#include "ui/foundation/graphics/region.h"
#include "ui/foundation/graphics/style_params.h"
#include "ui/foundation/graphics/text_flags.h"

namespace platform {
class TBitmap;
class TGraphic;
}  // namespace platform

namespace foundation {

// Sides of a rectangle as bits.
enum : unsigned { bLeft = 1, bTop = 2, bRight = 4, bBottom = 8 };
using TcxBorders = unsigned;
constexpr TcxBorders cxBordersAll = bLeft | bTop | bRight | bBottom;

using TPointArray = std::vector<platform::TPoint>;

enum TcxGridLines { glBoth, glNone, glVertical, glHorizontal };

class TcxCanvas : public platform::Derive<TcxCanvas, platform::TObject> {
public:
    explicit TcxCanvas(platform::TCanvas* canvas);
    // Pops what is still pushed, so the platform canvas is never left
    // locked.
    ~TcxCanvas() override;

    platform::TCanvas* Canvas() const { return canvas_; }
    void SetCanvas(platform::TCanvas* canvas) { canvas_ = canvas; }
    platform::TBrush* CurrentBrush() const { return canvas_->Brush(); }
    platform::TFont* CurrentFont() const { return canvas_->Font(); }
    platform::TPen* CurrentPen() const { return canvas_->Pen(); }
    platform::HDC DCHandle() { return canvas_->Handle(); }
    platform::TCopyMode CopyMode() const { return canvas_->CopyMode(); }
    void SetCopyMode(platform::TCopyMode mode) { canvas_->SetCopyMode(mode); }
    void AssignFont(platform::TFont* font) { canvas_->Font()->Assign(font); }
    platform::TColor BrushColor() const { return canvas_->Brush()->Color(); }
    // Assigned only when it differs from the current colour.
    void SetBrushColor(platform::TColor color);
    platform::TColor FontColor() const { return canvas_->Font()->Color(); }
    void SetFontColor(platform::TColor color) { canvas_->Font()->SetColor(color); }
    // Escapement = angle x 10; a turned font asks for outline precision.
    void SetFontAngle(int degrees);

    platform::TPoint WindowOrg();
    void SetWindowOrg(const platform::TPoint& p);
    // Moves the window origin by `delta`.
    void MoveWindowOrigin(const platform::TPoint& delta);
    platform::TPoint ViewportOrg();
    void SetViewportOrg(const platform::TPoint& p);
    // The viewport origin minus the window origin.
    platform::TPoint DCOrigin();

    void ApplyViewParams(const TcxStyleParams& params);
    TcxStyleParams GetViewParams() const;

    // A new region (the caller's) of the clip, or of (0, 0, 30000, 30000)
    // without one; with considerOrigin in logical coordinates.
    std::unique_ptr<TcxRegion> CopyClipRegion(bool considerOrigin = true);
    // roSet selects the region as the clip; the others combine it with the
    // current clip first. `freeRegion` deletes the region afterwards.
    void ApplyClipRegion(TcxRegion* region, TcxRegionOperation operation = roSet, bool considerOrigin = true,
                         bool freeRegion = true);
    void PushClipRegion();
    // Nothing with an empty stack.
    void PopClipRegion();
    void CutClipRect(const platform::TRect& rect);
    void NarrowClipRect(const platform::TRect& rect);
    bool IsRectVisible(const platform::TRect& rect);
    void BeginPath();
    void EndPath();
    // The closed path as a new region; with considerOrigin in logical
    // coordinates.
    std::unique_ptr<TcxRegion> PathRegion(bool considerOrigin = true);

    // Locks the platform canvas until the matching PopDC.
    void PushDC();
    void PopDC();
    // Font, brush and pen as well as the DC state.
    void PushState();
    void PopState();
    // The font, brush and pen taken from the objects the DC has selected, as
    // PushState takes them, for drawing that keeps no state of its own.
    void TakeObjectsFromDC() { ReadObjectsFromDC(DCHandle()); }
    int DCStackDepth() const { return static_cast<int>(dcStates_.size()); }
    int StateStackDepth() const { return static_cast<int>(states_.size()); }
    int ClipStackDepth() const { return static_cast<int>(clipRegions_.size()); }

    void FillWithColor(const platform::TRect& rect, platform::TColor color);
    // Tiles the bitmap on its own grid in logical coordinates (every tile
    // that meets the rectangle, cut to it), else fills with the brush; with
    // exclude the rectangle then leaves the clip.
    void FillRectOrTile(const platform::TRect& rect, platform::TBitmap* bitmap = nullptr, bool exclude = false);
    // Bands of `width` on the sides in the order left, right, top, bottom.
    void FrameBorders(const platform::TRect& rect, platform::TColor color, bool exclude = false,
                      TcxBorders sides = cxBordersAll, int width = 1);
    // The border bands first, then the inside with the parameters' colour
    // or bitmap.
    void FillRectWithParams(const platform::TRect& rect, const TcxStyleParams& params, bool exclude = false,
                            int borderWidth = 0, platform::TColor borderColor = platform::clDefault,
                            TcxBorders sides = cxBordersAll);
    void DrawFrameRings(const platform::TRect& rect, platform::TColor leftTopColor, platform::TColor rightBottomColor,
                        TcxBorders sides = cxBordersAll, int width = 1);
    void Draw3DEdge(const platform::TRect& rect, bool sunken, TcxBorders sides = cxBordersAll, bool outer = true);
    void DrawFocusFrame(const platform::TRect& rect);
    void DrawWideFocusFrame(const platform::TRect& rect, int width);
    void InvertRect(const platform::TRect& rect);
    void FillRegion(TcxRegion* region, platform::TColor color);
    void FrameRegion(TcxRegion* region, platform::TColor color, int width = 1, int height = 1);
    void FillAndFrameRegion(TcxRegion* region, platform::TColor fillColor, platform::TColor frameColor, int width = 1,
                            int height = 1);

    void MoveToPoint(int x, int y) { canvas_->MoveTo(x, y); }
    void LineToPoint(int x, int y) { canvas_->LineTo(x, y); }
    void DrawPolygon(const TPointArray& points) { canvas_->Polygon(points); }
    void DrawPolyline(const TPointArray& points) { canvas_->Polyline(points); }
    void PutPixel(int x, int y, platform::TColor color) { canvas_->SetPixels(x, y, color); }
    void DrawGraphic(int x, int y, platform::TGraphic* graphic) { canvas_->Draw(x, y, graphic); }
    void CopyFromCanvas(const platform::TRect& dest, platform::TCanvas* source, const platform::TRect& sourceRect) {
        canvas_->CopyRect(dest, source, sourceRect);
    }

    // GetTextExtentPoint32 of the whole text in the canvas font; (0, 0) on
    // failure.
    platform::TSize MeasureText(const std::string& text);
    int WidthOfText(const std::string& text) { return MeasureText(text).cx; }
    int HeightOfText(const std::string& text) { return MeasureText(text).cy; }
    // Assigns the font; the height of "Qq".
    int FontHeight(platform::TFont* font);
    // The rectangle the text needs under the flags, aligned inside the
    // rectangle's former extent as the flags ask.
    void MeasureTextRect(const std::string& text, platform::TRect& rect, unsigned flags);
    // Disabled text is embossed: first one pixel right and down in the
    // button highlight colour, then in place in the button shadow colour.
    // A rotation (1 upward, 2 downward, 3 upside down) goes through
    // DrawRotatedText.
    void DrawTextInRect(const std::string& text, const platform::TRect& rect, unsigned flags, bool enabled = true,
                        int rotation = 0);

protected:
    // The font, brush and pen of the wrapped canvas taken from the objects
    // the DC has selected (the stock objects a canvas deselects its tools
    // with are skipped: the canvas's own tool stands).
    void ReadObjectsFromDC(platform::HDC dc);

private:
    struct DCState {
        platform::HDC handle;
        int saved;
    };
    struct ObjectState;
    void DrawTextOnce(const std::string& text, const platform::TRect& rect, unsigned flags, bool disabled,
                      bool fits, const platform::TSize& size, int rotation);
    void CopyClipInto(TcxRegion& region, bool considerOrigin);

    platform::TCanvas* canvas_;
    std::vector<std::unique_ptr<TcxRegion>> clipRegions_;
    std::vector<std::unique_ptr<TcxRegion>> spareRegions_;
    std::vector<DCState> dcStates_;
    std::vector<std::unique_ptr<ObjectState>> states_;
};

}  // namespace foundation
