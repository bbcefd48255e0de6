// Painting the group box: background and shadow, the caption (turned on
// the sides), the caption cut out of the frame, and the frame by native
// theme, skin or border style.
#include "platform/forms/canvas.h"
#include "platform/forms/color_names.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "ui/controls/buttons/group_box.h"
#include "ui/foundation/containers/container_utils.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/parent_background.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/flat_painter.h"
#include "ui/foundation/painters/office11_painter.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"
#include "ui/foundation/theme/office11_colors.h"
#include "ui/foundation/theme/office11_paint.h"

namespace controls {

using namespace platform;
using foundation::TcxCanvas;

// Paints a group box in a fixed order: Paint refreshes the view info, fills the background, draws
// the caption inside its own rectangle, cuts that rectangle out of the clip region and then draws
// the frame. The later steps read the shared gbViewInfo_, so CalculateGroupBoxViewInfo has to run
// before them. Background, caption and frame each choose between native theme, skin painter and
// plain border style, and an active panel style changes that choice again. The FireCustomDraw
// helpers let a handler take over the caption or the skinned content; with no handler set they
// return false and the default drawing goes on.
bool TcxCustomGroupBox::FireCustomDrawCaption(TcxCanvas* canvas, const TRect& bounds,
                                              foundation::TcxLookAndFeelPainterClass painter) {
    bool done = false;
    if (OnCustomDrawCaption) OnCustomDrawCaption(this, canvas, bounds, painter, done);
    return done;
}

bool TcxCustomGroupBox::FireCustomDrawContentBackground(TcxCanvas* canvas, const TRect& bounds,
                                                        foundation::TcxLookAndFeelPainterClass painter) {
    bool done = false;
    if (OnCustomDrawContentBackground) OnCustomDrawContentBackground(this, canvas, bounds, painter, done);
    return done;
}

void TcxCustomGroupBox::Paint() {
    bool done = false;
    // A handler that sets done takes over the whole control: the view info is not even
    // recalculated, so gbViewInfo_ keeps its values from the last default paint.
    if (OnCustomDraw) OnCustomDraw(this, done);
    if (done) return;
    CalculateGroupBoxViewInfo();
    TcxCanvas* canvas = Canvas();
    // The outer clip level is undone at the end of Paint and takes with it the caption cut-out
    // made before the frame.
    canvas->PushClipRegion();
    PaintBackground(canvas);
    canvas->PushClipRegion();
    // Confines the caption to its rectangle. This level must be popped before the cut below;
    // otherwise the region would be the caption rectangle minus itself, and no frame would appear.
    canvas->NarrowClipRect(gbViewInfo_.CaptionRect);
    if (!HasNonClientCaption()) PaintCaption(canvas);
    canvas->PopClipRegion();
    // The hole lets the frame be drawn as a full rectangle while its line stops at the caption. A
    // panel has its text inside, so its border stays unbroken.
    if (!panelStyle_->Active() && !IsRectEmpty(&gbViewInfo_.CaptionRect)) canvas->CutClipRect(gbViewInfo_.CaptionRect);
    PaintFrame(canvas);
    canvas->PopClipRegion();
}

void TcxCustomGroupBox::PaintBackground(TcxCanvas* canvas) {
    const TcxGroupBoxViewInfo& vi = gbViewInfo_;
    const bool panel = panelStyle_->Active();
    foundation::TcxLookAndFeel* lookAndFeel = GetStyle()->GetLookAndFeel();
    // An Office 11 panel takes the first branch even when the native style is off, because its
    // colours come from the Office 11 table and not from the skin or the border style.
    const bool office11Panel = panel && lookAndFeel->ActivePainter() == foundation::TcxOffice11LookAndFeelPainter::Class();
    if (vi.NativeStyle || office11Panel) {
        if (panel) {
            TRect r = vi.Bounds;
            if (vi.BorderStyle != foundation::cbsNone) {
                // Keeps the fill off the border: bounds of 0,0,100,50 with a border width of 2
                // give a fill of 2,2,98,48.
                const int w = foundation::ContainerBorderWidth(vi.BorderStyle);
                r = {r.Left + w, r.Top + w, r.Right - w, r.Bottom - w};
            }
            if (Transparent()) {
                foundation::PaintParentBackground(this, canvas, r, false);
            } else if (lookAndFeel->Kind() == foundation::lfOffice11 && !lookAndFeel->NativeStyle()) {
                const TColor c1 = static_cast<TColor>(foundation::Office11Colors(foundation::Office11LightFaceColor));
                const TColor c2 = static_cast<TColor>(foundation::Office11Colors(foundation::Office11DarkFaceColor));
                // Only pobkStyleColor uses the background colour of the view info; the other two
                // kinds are built from the light and dark face colours.
                switch (panelStyle_->OfficeBackgroundKind()) {
                    case pobkGradient: foundation::PaintGradientRect(canvas->DCHandle(), r, c1, false, c2); break;
                    case pobkOffice11Color:
                        canvas->FillWithColor(r, static_cast<TColor>(foundation::BlendColors(c1, c2, 50)));
                        break;
                    case pobkStyleColor: canvas->FillWithColor(r, vi.BackgroundColor); break;
                }
            } else if (lookAndFeel->NativeStyle() && ParentBackground()) {
                foundation::DrawThemedParentBackground(this, canvas, r);
            } else {
                canvas->FillWithColor(r, vi.BackgroundColor);
            }
            return;
        }
        // The handle can be null, so it is tested before the theme is asked about transparency;
        // without a theme the bounds get the plain background colour.
        foundation::HTHEME theme = foundation::ThemeHandleOfPart(foundation::totButton);
        if (Transparent())
            foundation::PaintParentBackground(this, canvas, vi.Bounds, false);
        else if (ParentBackground() && theme &&
                 foundation::CallIsThemeBackgroundPartiallyTransparent(theme, 4, vi.Enabled ? 1 : 2))
            foundation::DrawThemedParentBackground(this, canvas, vi.Bounds);
        else
            canvas->FillWithColor(vi.Bounds, vi.BackgroundColor);
        return;
    }
    if (vi.SkinPainter) {
        const bool border = vi.BorderStyle != foundation::cbsNone;
        // Only a bordered group box is limited to the frame rectangle. Panels and borderless boxes
        // fill their full bounds.
        const TRect area = panel ? vi.Bounds : border ? vi.FrameRect : vi.Bounds;
        // A handler that reports done replaces all of the skin's background drawing, including the
        // border that the skin would paint along with it.
        if (FireCustomDrawContentBackground(canvas, area, vi.SkinPainter)) return;
        // With an empty caption the skin is told there is no caption side, whatever the alignment
        // says.
        const int side = Caption().empty() ? cxCaptionNone : cxCaptionSideOfAlignment(alignment_);
        if (panel) {
            vi.SkinPainter->PaintPanelBackground(canvas, area, border);
        } else if (border) {
            // The content below covers only the frame rectangle, so for a skin with a caption tail
            // the parent is painted over the full bounds first and shows around the frame.
            if (vi.SkinPainter->GroupBoxCaptionTail(side) != 0)
                foundation::PaintParentBackground(this, canvas, vi.Bounds, false);
            vi.SkinPainter->PaintGroupBoxContent(canvas, area, ActiveStyle()->GetEdges(), side);
        } else {
            vi.SkinPainter->PaintGroupBoxBackground(canvas, this, area, vi.BackgroundColor, vi.BackgroundColor,
                                                    false);
        }
        return;
    }
    if (vi.Shadow) foundation::PaintContainerDropShadow(canvas, vi.FrameRect);
    if (Transparent()) foundation::PaintParentBackground(this, canvas, vi.Bounds, false);
    else canvas->FillWithColor(vi.Bounds, vi.BackgroundColor);
}

// Draws the caption in two layers: the skin's caption background, if there is a skin and no panel,
// and then the text through GDI calls on the canvas's device context.
void TcxCustomGroupBox::PaintCaption(TcxCanvas* canvas) {
    const TcxGroupBoxViewInfo& vi = gbViewInfo_;
    std::string caption = Caption();
    if (caption.empty() || IsRectEmpty(&vi.CaptionRect)) return;
    // The skin wins over the native painter. In the plain styles this is null, and a custom draw
    // handler receives that null as its painter.
    foundation::TcxLookAndFeelPainterClass themed =
        vi.SkinPainter ? vi.SkinPainter : vi.NativeStyle ? vi.Painter : nullptr;
    if (FireCustomDrawCaption(canvas, vi.CaptionRect, themed)) return;
    const bool panel = panelStyle_->Active();
    canvas->AssignFont(captionFont_.get());
    const int side = cxCaptionSideOfAlignment(alignment_);
    // When the box is enabled and has no theme, neither branch runs and the text keeps the colour
    // the canvas font has after AssignFont.
    if (themed)
        canvas->SetFontColor(panel ? themed->PanelTextColor() : themed->GroupBoxCaptionTextColor(vi.Enabled, side));
    else if (!vi.Enabled)
        canvas->SetFontColor(clGrayText);
    if (vi.SkinPainter && !panel)
        vi.SkinPainter->PaintGroupBoxCaptionEx(canvas, vi.CaptionRect, side);
    HDC dc = canvas->DCHandle();
    // The text calls below go straight to GDI, so the font and colour chosen on the canvas are put
    // into the device context by hand. Transparent mode keeps the background visible between the
    // letters.
    SelectObject(dc, canvas->CurrentFont()->Handle());
    SetTextColor(dc, ColorToRGB(canvas->FontColor()));
    SetBkMode(dc, TRANSPARENT);
    if (IsVerticalCaption(alignment_, panel)) {
        // Left captions read upwards, right ones downwards.
        const bool left = side == cxCaptionLeft;
        // Turned text starts from a corner of its rectangle: at 90 degrees it runs up from the
        // bottom left, at 270 down from the top right. For a text rectangle of 0,10,16,90 the left
        // caption starts at 0,89 and the right one at 16,10.
        canvas->SetFontAngle(left ? 90 : 270);
        const TRect& r = vi.TextRect;
        if (left) TextOut(dc, r.Left, r.Bottom - 1, caption.c_str(), static_cast<int>(caption.size()));
        else TextOut(dc, r.Right, r.Top, caption.c_str(), static_cast<int>(caption.size()));
        // The angle belongs to the canvas, so it is reset before other text is drawn or measured
        // with it.
        canvas->SetFontAngle(0);
        return;
    }
    TRect r = vi.TextRect;
    DrawText(dc, caption, &r, GroupBoxTextFlags(alignment_, panel, panelStyle_->WordWrap()));
}

void TcxCustomGroupBox::PaintFrame(TcxCanvas* canvas) {
    const TcxGroupBoxViewInfo& vi = gbViewInfo_;
    // A skin gets the border or the edges together with the background in PaintBackground, so
    // nothing is left to draw here.
    if (vi.SkinPainter) return;
    const bool panel = panelStyle_->Active();
    const TRect frame = vi.FrameRect;
    if (vi.NativeStyle) {
        if (vi.BorderStyle == foundation::cbsNone) return;
        if (panel) {
            vi.Painter->PaintPanelBorders(canvas, frame);
            return;
        }
        TRect r = vi.Bounds;
        // Half the height of a caption line, so that the frame runs through the middle of the
        // caption: a height of 15 gives 7. The sample text is fixed, so the frame does not move
        // with the letters of the caption.
        const int h = [&] {
            canvas->AssignFont(captionFont_.get());
            return canvas->HeightOfText("Qq");
        }() / 2;
        switch (cxCaptionSideOfAlignment(alignment_)) {
            // Top and Left are set to h while Bottom and Right are reduced by it, which relies on
            // Bounds starting at 0,0.
            case cxCaptionTop: r.Top = h; break;
            case cxCaptionLeft: r.Left = h; break;
            case cxCaptionBottom: r.Bottom -= h; break;
            case cxCaptionRight: r.Right -= h; break;
            default: break;
        }
        // The painter is told of no caption because the gap is already in the clip region. The
        // native frame draws every border and does not look at the style's edges, unlike the
        // styles below.
        vi.Painter->PaintGroupBoxFrame(canvas, r, foundation::cxBordersAll, cxCaptionNone, vi.Enabled);
        return;
    }
    const foundation::TcxBorders edges = ActiveStyle()->GetEdges();
    switch (vi.BorderStyle) {
        case foundation::cbsSingle: canvas->FrameBorders(frame, vi.BorderColor, false, edges, 1); break;
        case foundation::cbsThick: canvas->FrameBorders(frame, vi.BorderColor, false, edges, 2); break;
        case foundation::cbsFlat:
            foundation::TcxFlatLookAndFeelPainter::Class()->PaintGroupBoxFrame(canvas, frame, edges,
                                                                              cxCaptionNone, vi.Enabled);
            break;
        case foundation::cbs3D:
            if (Ctl3D()) {
                // The etched line: a shadow frame one pixel short at the right
                // and bottom, and a highlight frame one pixel in from it.
                canvas->FrameBorders(TRect{frame.Left, frame.Top, frame.Right - 1, frame.Bottom - 1}, clBtnShadow,
                                     false, edges, 1);
                canvas->FrameBorders(TRect{frame.Left + 1, frame.Top + 1, frame.Right, frame.Bottom},
                                     clBtnHighlight, false, edges, 1);
            } else {
                // Without the 3D look the highlight gives way to a ring in the background colour,
                // one pixel inside a plain window-frame line.
                canvas->FrameBorders(frame, clWindowFrame, false, edges, 1);
                canvas->FrameBorders(TRect{frame.Left + 1, frame.Top + 1, frame.Right - 1, frame.Bottom - 1},
                                     vi.BackgroundColor, false, edges, 1);
            }
            break;
        default: break;
    }
}

}  // namespace controls
