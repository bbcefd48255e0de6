// The edit controls: layout, painting, sizing while customizing, and the
// platform EDIT window.
#include "ui/bars/controls/edit_controls.h"

#include <algorithm>
#include <memory>

#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "ui/bars/controls/bar_control_host.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_edit_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/foundation/core/rect_routines.h"

namespace bars {

using platform::HWND;
using platform::TRect;

namespace {

// Width in pixels of the strip at each end of the item where a drag can start.
constexpr int kSizingBand = 7;
// Thickness in pixels of the inverted frame shown during the drag.
constexpr int kSizingFrame = 2;
// What the painter's part indents take: the glyph's or the caption's.
constexpr int kGlyphIndents = 0;
constexpr int kCaptionIndents = 1;

// Selects a font into the canvas for a scope and puts the old one back,
// also after a failure. The painters draw on the canvas's DC directly: the
// font goes into the DC at once.
class CanvasFontScope {
public:
    // Without a canvas or a font nothing is saved, and the empty saved_ tells the destructor to
    // leave the canvas alone.
    CanvasFontScope(platform::TCanvas* canvas, platform::TFont* font) : canvas_(canvas) {
        if (!canvas_ || !font) return;
        saved_ = std::make_unique<platform::TFont>();
        // A copy is needed, not a pointer: the next line writes into the canvas's own font object,
        // and a pointer to it would then show the new font.
        saved_->Assign(canvas_->Font());
        canvas_->Font()->Assign(font);
        // The width is not used. Measuring makes the canvas select its font into the DC, which
        // painters drawing on the DC directly depend on.
        canvas_->TextWidth("");
    }
    ~CanvasFontScope() {
        if (!saved_) return;
        canvas_->Font()->Assign(saved_.get());
        canvas_->TextWidth("");
    }
    CanvasFontScope(const CanvasFontScope&) = delete;
    CanvasFontScope& operator=(const CanvasFontScope&) = delete;

private:
    platform::TCanvas* canvas_;
    std::unique_ptr<platform::TFont> saved_;
};

}  // namespace

// The brush belongs to this control, so whoever got it from GetBackgroundBrush must not delete it.
TdxBarCustomEditControl::~TdxBarCustomEditControl() {
    if (backgroundBrush_) platform::DeleteObject(backgroundBrush_);
}

TdxBarEdit* TdxBarCustomEditControl::EditItem() const { return dynamic_cast<TdxBarEdit*>(Item()); }

// EditParams, CalcDrawParams and GetDefaultViewStructure cast the draw parameters to this type
// without a check. An override must return this type or one derived from it.
TdxBarItemControlDrawParams* TdxBarCustomEditControl::CreateDrawParams() {
    return new TdxBarEditLikeControlDrawParams(this);
}

// Makes the draw parameters on first use, so callers need not have run CalcDrawParams.
TdxBarEditLikeControlDrawParams* TdxBarCustomEditControl::EditParams() {
    if (!DrawParams()) CalcDrawParams(true);
    return static_cast<TdxBarEditLikeControlDrawParams*>(DrawParams());
}

platform::TFont* TdxBarCustomEditControl::EditStyleFont() {
    TdxBarItemStyleValues values;
    if (TdxBarItem* item = Item()) item->ResolveStyle(1, values);
    return values.Font ? values.Font : Host()->EditFont();
}

// ---- Sizes -----------------------------------------------------------------------------------

void TdxBarCustomEditControl::CalcStyleMetrics() {
    TdxBarWinControl::CalcStyleMetrics();
    TdxBarItemStyleValues values;
    if (TdxBarItem* item = Item()) item->ResolveStyle(1, values);
    // Zero means there is no height from a style font, and GetHeight then asks the paint window.
    // Clearing it first keeps the height of a font that has since been removed from the style from
    // lingering.
    editTextSize_ = 0;
    platform::TCanvas* canvas = Canvas();
    TdxBarPainter* painter = GetPainter();
    if (!values.Font || !canvas || !painter) return;
    // The measure must be made with the style's font in the canvas; the scope puts the old font
    // back on return. One digit is enough, as only the line height matters.
    CanvasFontScope font(canvas, values.Font);
    editTextSize_ = painter->EditHeightForText(PaintWindow(), canvas->TextHeight("0"));
}

bool TdxBarCustomEditControl::ShowsCaption() {
    TdxBarItem* item = Item();
    return InSubMenu() || (item && item->ShowCaption());
}

// The icon is added only when the draw parameters and a painter exist, the item has an image at
// this view size and the painter agrees.
TdxBarViewStructure TdxBarCustomEditControl::GetDefaultViewStructure() {
    TdxBarViewStructure structure = ShowsCaption() ? vsText : 0;
    auto* params = static_cast<TdxBarEditLikeControlDrawParams*>(DrawParams());
    TdxBarPainter* painter = GetPainter();
    if (params && painter && HasImage(GetViewSize()) && painter->EditShowsIcon(params))
        structure = static_cast<TdxBarViewStructure>(structure | vsIcon);
    return structure;
}

TdxBarItemViewLevels TdxBarCustomEditControl::GetPossibleViewLevels() {
    // The set holds one bit per view level, so the level's number is shifted into place.
    return TdxBarWinControl::GetPossibleViewLevels() | (1u << ivlControlOnly);
}

TRect TdxBarCustomEditControl::GetTextIndents(int kind) {
    TRect indents{};
    TdxBarPainter* painter = GetPainter();
    if (painter) painter->EditPartIndents(EditParams(), kind, indents);
    return indents;
}

// The draw parameters are brought up to date first, as their view structure decides whether there
// is a caption at all. The right indent counts only for a caption with text: a width of 40 with
// indents of 3 and 5 gives 48.
int TdxBarCustomEditControl::CalcTextAreaWidth() {
    CalcDrawParams(false);
    if (!(DrawParams()->ViewStructure & vsText)) return 0;
    const TRect indents = GetTextIndents(kCaptionIndents);
    const std::string caption = GetCaption();
    return GetCaptionWidth() + indents.Left + (caption.empty() ? 0 : indents.Right);
}

int TdxBarCustomEditControl::GetIconAreaWidth() {
    CalcDrawParams(false);
    if (!(DrawParams()->ViewStructure & vsIcon)) return 0;
    const TRect indents = GetTextIndents(kGlyphIndents);
    return GetGlyphSize(DrawParams()->ViewSize(), false).cx + indents.Left + indents.Right;
}

// A width on the link wins over the item's own; zero or less on the link means it has none. With
// neither link nor item the width is 0.
int TdxBarCustomEditControl::GetControlAreaWidth() {
    TdxBarItemLink* link = ItemLink();
    if (link && link->EffectiveWidth() > 0) return link->EffectiveWidth();
    TdxBarItem* item = Item();
    return item ? item->Width() : 0;
}

// The style font's height is used if there is one, else the window's. A shown caption can only
// raise it: 20 for the edit and 23 for the caption give 23.
int TdxBarCustomEditControl::GetHeight() {
    int height = editTextSize_;
    if (height == 0)
        if (IdxBarPaintWindow* window = PaintWindow()) height = window->EditTextSize();
    if (ShowsCaption()) height = std::max(height, Host()->ControlTextHeight(this));
    return height;
}

// DoSizing uses this as its lower limit. With 48 pixels of caption and a least edit width of 20,
// the item cannot be dragged below 68.
int TdxBarCustomEditControl::GetMinWidth() { return CalcTextAreaWidth() + GetMinEditWidth(); }

// A client-aligned item that the host does not stretch keeps its edit at its set width against the
// right edge; otherwise the edit takes what the caption and icon leave. In bounds 0 to 200, a set
// width of 80 starts the edit at 120, while 48 of caption and 20 of icon start it at 68.
void TdxBarCustomEditControl::GetEditRect(TRect& rect) {
    rect = ItemBounds();
    if (RealAlign() == iaClient && !Host()->StretchesClientItems()) rect.Left = rect.Right - GetControlAreaWidth();
    else rect.Left += CalcTextAreaWidth() + GetIconAreaWidth();
}

// ---- Parts and draw parameters ------------------------------------------------------------

void TdxBarCustomEditControl::CalcDrawParams(bool full) {
    TdxBarWinControl::CalcDrawParams(full);
    auto* params = static_cast<TdxBarEditLikeControlDrawParams*>(DrawParams());
    params->Edit = this;
    if (full) params->OwnEditFrame = HasOwnEditFrame();
}

// The painter reads the edit rectangle and both widths from the draw parameters, so they must be
// filled in before it is asked for the parts.
void TdxBarCustomEditControl::CalcParts() {
    TdxBarWinControl::CalcParts();
    TdxBarPainter* painter = GetPainter();
    if (!painter) return;
    CalcDrawParams(false);
    TdxBarEditLikeControlDrawParams* params = EditParams();
    GetEditRect(params->EditRect);
    params->GlyphWidth = GetIconAreaWidth();
    params->CaptionWidth = CalcTextAreaWidth();
    std::vector<TRect> parts = Parts();
    painter->CalcEditPartRects(params, parts, GetPartCount() - 1, ItemBounds());
    params->Parts = parts;
    SetParts(std::move(parts));
}

// While its parent is being customized the edit is not shown as selected.
bool TdxBarCustomEditControl::IsSelected() { return TdxBarWinControl::IsSelected() && !IsParentCustomizing(); }

// On a bar in normal use the icon and caption do not take the mouse; only the rest of the item
// does. While customizing, and in a submenu, the whole item takes it.
bool TdxBarCustomEditControl::WantsMouse() {
    if (!TdxBarWinControl::WantsMouse()) return false;
    TdxBarManager* manager = BarManager();
    if ((manager && manager->IsCustomizingOrDesigning()) || InSubMenu()) return true;
    return HotPartIndex() != epGlyph && HotPartIndex() != epCaption;
}

// ---- Painting ---------------------------------------------------------------------------------

void TdxBarCustomEditControl::DrawContent(const TRect& rect, TdxBarItemDrawKind kind) {
    (void)kind;
    TdxBarPainter* painter = GetPainter();
    if (!painter) return;
    // A paint can come before the layout has made all the parts, so a short list is worked out
    // again here. Combos count one part more than plain edits.
    if (Parts().size() < static_cast<std::size_t>(GetPartCount())) CalcParts();
    TdxBarEditLikeControlDrawParams* params = EditParams();
    params->Parts = Parts();
    GetEditRect(params->EditRect);
    painter->PaintEdit(params, rect);
}

void TdxBarCustomEditControl::DrawEditFrame() {
    TdxBarPainter* painter = GetPainter();
    TdxBarEditLikeControlDrawParams* params = EditParams();
    if (!painter || !params->Canvas) return;
    TRect outer;
    // An edit with its own frame is framed around the whole item, except in a submenu; otherwise
    // just the edit box is framed.
    if (HasOwnEditFrame() && !InSubMenu()) outer = ItemBounds();
    else GetEditRect(outer);
    AdjustWindowRect(outer);
    // The painter gets a copy to change: outer must stay as it is, since the band between the two
    // is cut from the clip below.
    TRect inner = outer;
    painter->PaintEditFrame(params, inner);
    // The frame is done: what follows paints inside it only.
    const platform::HDC dc = params->Canvas->Handle();
    const platform::HRGN band = platform::CreateRectRgnIndirect(&outer);
    const platform::HRGN inside = platform::CreateRectRgnIndirect(&inner);
    platform::CombineRgn(band, band, inside, platform::RGN_DIFF);
    // Taking the band out of the clip keeps later painting off the finished frame. The clip is
    // still in force on the DC when this method returns.
    platform::ExtSelectClipRgn(dc, band, platform::RGN_DIFF);
    // Windows works with a copy of the region, so both handles are deleted here; without that,
    // each paint would leak two GDI objects.
    platform::DeleteObject(inside);
    platform::DeleteObject(band);
}

void TdxBarCustomEditControl::DrawEditValue(platform::TCanvas* canvas, const TRect& rect) {
    if (TdxBarEdit* edit = EditItem()) edit->DrawInterior(this, canvas, rect, ItemLink());
}

// A new brush is made at each call, so a changed colour takes effect. The brush from the call
// before is deleted and must no longer be used.
void TdxBarCustomEditControl::GetBackgroundBrush(platform::HBRUSH& brush) {
    TdxBarPainter* painter = GetPainter();
    const platform::TColor color = painter ? painter->EditBackColorOf(EditParams()) : platform::clWindow;
    if (backgroundBrush_) platform::DeleteObject(backgroundBrush_);
    // System colours are turned into plain RGB first, which is what CreateSolidBrush needs.
    backgroundBrush_ = platform::CreateSolidBrush(platform::ColorToRGB(color));
    brush = backgroundBrush_;
}

// ---- Sizing the edit while customizing ---------------------------------------------------------

bool TdxBarCustomEditControl::IsSizingPoint(platform::POINT point) {
    TdxBarManager* manager = BarManager();
    if (!manager || !manager->IsCustomizingOrDesigning()) return false;
    const platform::RECT& bounds = ItemBounds();
    if (point.Y < bounds.Top || point.Y >= bounds.Bottom) return false;
    // With bounds from 100 to 200 the strips cover 193 to 199 and 100 to 106; the right edge
    // itself is outside.
    return (point.X >= bounds.Right - kSizingBand && point.X < bounds.Right) ||
           (point.X >= bounds.Left && point.X < bounds.Left + kSizingBand);
}

// The right strip is tested first, so on an item narrow enough for the strips to overlap the right
// edge is dragged. The width kept during the drag is the whole item's, caption included.
void TdxBarCustomEditControl::BeginSizing(platform::POINT point) {
    const platform::RECT& bounds = ItemBounds();
    sizingAtRight_ = point.X >= bounds.Right - kSizingBand;
    sizingWidth_ = bounds.Right - bounds.Left;
    Repaint();
    // From here until EndSizing exactly one inverted frame is on the screen, drawn at
    // sizingWidth_. DoSizing and EndSizing erase it by inverting the same frame again.
    InvertSizingFrame(sizingWidth_);
}

void TdxBarCustomEditControl::DoSizing(platform::POINT point) {
    const platform::RECT& bounds = ItemBounds();
    // The edge not being dragged stays in place. With bounds 100 to 200, dragging the right edge
    // to 230 gives 130, and dragging the left edge to 80 gives 120.
    int width = sizingAtRight_ ? point.X - bounds.Left : bounds.Right - point.X;
    width = std::max(width, GetMinWidth());
    if (width == sizingWidth_) return;
    // Erases the old frame, which works only with the old width, so it must come before the new
    // one is stored.
    InvertSizingFrame(sizingWidth_);
    sizingWidth_ = width;
    InvertSizingFrame(sizingWidth_);
}

void TdxBarCustomEditControl::EndSizing(bool apply) {
    InvertSizingFrame(sizingWidth_);
    TRect edit;
    GetEditRect(edit);
    const platform::RECT& bounds = ItemBounds();
    // The link stores the edit's width, not the item's, so the part left of the edit box is taken
    // off: 130 with 48 of caption gives 82.
    const int editWidth = sizingWidth_ - (edit.Left - bounds.Left);
    TdxBarItemLink* link = ItemLink();
    // A cancelled drag, or one that ends at the old width, leaves the link untouched and only
    // repaints.
    if (apply && link && editWidth != edit.Width()) link->SetUserWidth(editWidth);
    else Repaint();
}

// Draws on the screen's DC rather than the bar's, because the frame can reach past the bar window
// while the item is widened.
void TdxBarCustomEditControl::InvertSizingFrame(int width) {
    TdxBarControlHost* host = Host();
    const HWND bar = host->Handle();
    if (!bar) return;
    const platform::RECT& bounds = ItemBounds();
    const int left = sizingAtRight_ ? bounds.Left : bounds.Right - width;
    const platform::POINT topLeft = host->ClientToScreen({left, bounds.Top});
    const TRect frame{topLeft.X, topLeft.Y, topLeft.X + width, topLeft.Y + (bounds.Bottom - bounds.Top)};
    const platform::HDC dc = platform::GetDC(nullptr);
    if (!dc) return;
    // The side bands start below the top one and end above the bottom one. If they overlapped, the
    // corners would be inverted twice and vanish.
    const TRect bands[] = {
        {frame.Left, frame.Top, frame.Right, frame.Top + kSizingFrame},
        {frame.Left, frame.Bottom - kSizingFrame, frame.Right, frame.Bottom},
        {frame.Left, frame.Top + kSizingFrame, frame.Left + kSizingFrame, frame.Bottom - kSizingFrame},
        {frame.Right - kSizingFrame, frame.Top + kSizingFrame, frame.Right, frame.Bottom - kSizingFrame},
    };
    for (const TRect& band : bands)
        if (!foundation::RectHasNoArea(band)) platform::InvertRect(dc, &band);
    platform::ReleaseDC(nullptr, dc);
}

// ---- The EDIT window --------------------------------------------------------------------------

TdxBarEditControl::TdxBarEditControl(TdxBarItemLink* link) : Derive(link) { EnsureInnerWindow(); }

// A bar window lays its links out while its own window is being made: a
// control made then gets its window once the bar window's exists.
void TdxBarEditControl::EnsureInnerWindow() {
    // Can be called at any time: it does nothing once the EDIT window exists or while the bar
    // window does not. From the constructor, virtual calls reach this class's versions, not those
    // of a derived control.
    if (editWindow_ || !Host()->HandleAllocated() || !Host()->Handle()) return;
    CreateInnerWindow();
    HookWindow();
}

TdxBarEditControl::~TdxBarEditControl() { DestroyInnerWindow(true); }

// The window is made without WS_VISIBLE and stays hidden until ShowInnerWindow. The multiline
// style is needed because EM_SETRECTNP, used in WindowBoundsChanged, works only on multiline
// edits.
unsigned TdxBarEditControl::GetWindowStyle() {
    return static_cast<platform::DWORD>(platform::WS_CHILD) | platform::ES_MULTILINE | platform::ES_AUTOHSCROLL;
}

void TdxBarEditControl::CreateInnerWindow() {
    // The size is only a placeholder; ShowInnerWindow sets the real place before the window is
    // seen.
    editWindow_ = platform::CreateWindowEx(0, "EDIT", "", GetWindowStyle(), 0, 0, 100, 100, Host()->Handle());
    if (!editWindow_) return;
    LoadItemText();
    TdxBarEdit* edit = EditItem();
    // A limit of 0 tells the EDIT window to use its own largest length, so an item without a limit
    // needs no special case.
    platform::SendMessage(editWindow_, platform::EM_LIMITTEXT, edit ? static_cast<platform::WPARAM>(edit->MaxLength()) : 0,
                          0);
}

// The window may already have gone with its parent, so the handle is checked before it is
// destroyed. With destroy false the window is left alone and its handle just forgotten.
void TdxBarEditControl::DestroyInnerWindow(bool destroy) {
    UnhookWindow(destroy);
    if (destroy && editWindow_ && platform::IsWindow(editWindow_)) platform::DestroyWindow(editWindow_);
    editWindow_ = nullptr;
}

// The EDIT window shows the text only while the control is both focused and enabled; at all other
// times the painter does.
bool TdxBarEditControl::DrawsTextItself() { return !Focused() || !GetEnabled(); }

TRect TdxBarEditControl::GetInnerEditRect() { return DrawsTextItself() ? TRect{} : Parts().empty() ? TRect{} : Parts()[0]; }

void TdxBarEditControl::DrawEditArea() {
    // A control made before its bar window gets its EDIT window here, at the first paint after
    // that.
    EnsureInnerWindow();
    if (Parts().empty()) return;
    const TRect part = Parts()[epEdit];
    if (GetEnabled()) SetWindowRect(part);
    // When the EDIT window shows the text, nothing may be painted in its place.
    if (!DrawsTextItself()) return;
    TdxBarPainter* painter = GetPainter();
    platform::TCanvas* canvas = EditParams()->Canvas;
    if (!painter || !canvas) return;
    CanvasFontScope font(canvas, EditStyleFont());
    painter->PaintEditContent(this, canvas, part);
}

// The rectangle handed to the painter counts from the EDIT window's own corner, hence the zero
// origin. The painter narrows it to the text area, and the message sets it without a redraw.
void TdxBarEditControl::WindowBoundsChanged() {
    if (!editWindow_) return;
    const TRect place = GetWindowRect();
    TRect format{0, 0, place.Width(), place.Height()};
    if (TdxBarPainter* painter = GetPainter()) painter->EditTextAreaRect(this, format);
    platform::SendMessage(editWindow_, platform::EM_SETRECTNP, 0, reinterpret_cast<platform::LPARAM>(&format));
}

void TdxBarEditControl::SetFocused(bool value) {
    if (value == Focused()) return;
    if (value) EnsureInnerWindow();
    if (value && editWindow_) {
        TdxBarEdit* edit = EditItem();
        const bool readOnly = (edit && edit->ReadOnly()) || ShowsNoWindow();
        // The read-only state is set before the base class gives the focus, so it already holds
        // when typing can start. An edit that shows no window is read-only whatever its item says.
        platform::SendMessage(editWindow_, platform::EM_SETREADONLY, readOnly ? 1 : 0, 0);
    }
    TdxBarCustomEditControl::SetFocused(value);
    if (value) Repaint();
}

// The order matters: the font and place come first, then the text area, which depends on the
// window's size, then the item's current text. The focus comes last, when the window is ready for
// typing.
void TdxBarEditControl::ShowInnerWindow() {
    if (!editWindow_) return;
    RefreshDrawParams();
    if (platform::TFont* font = EditStyleFont())
        platform::SendMessage(editWindow_, platform::WM_SETFONT, reinterpret_cast<platform::WPARAM>(font->Handle()), 0);
    const TRect place = GetWindowRect();
    platform::SetWindowPos(editWindow_, nullptr, place.Left, place.Top, place.Width(), place.Height(),
                           platform::SWP_NOACTIVATE | platform::SWP_NOZORDER | platform::SWP_SHOWWINDOW);
    WindowBoundsChanged();
    WhileFocusing([this] { LoadItemText(); });
    platform::SetFocus(editWindow_);
}

// Passing false drops what was typed, as for a cancelled edit; the item keeps its value.
void TdxBarEditControl::HideInnerWindow(bool saveText) {
    if (!editWindow_) return;
    platform::ShowWindow(editWindow_, platform::SW_HIDE);
    if (saveText) SaveText();
}

void TdxBarEditControl::Press(bool byMouse, bool flag) {
    TdxBarCustomEditControl::Press(byMouse, flag);
    // From 0 to -1 selects the whole text, so typing replaces it.
    if (editWindow_ && Focused()) platform::SendMessage(editWindow_, platform::EM_SETSEL, 0, -1);
}

void TdxBarEditControl::SetWindowText(const std::string& text) {
    if (!editWindow_) return;
    // The comparison must come before the text is written, or it would always find them equal. The
    // painter is told in both cases, with the flag.
    const bool changed = platform::GetWindowText(editWindow_) != text;
    platform::SetWindowText(editWindow_, text);
    if (ShowsNoWindow()) Repaint();
    if (TdxBarPainter* painter = GetPainter()) painter->EditTextChanged(this, editWindow_, changed);
}

void TdxBarEditControl::InnerWindowProc(platform::TMessage& message) {
    // The EDIT window can be destroyed from outside, for instance along with its parent. The focus
    // is given up while the handle is still good, and the window's own handler sees the message
    // before the hook goes. Clearing the handle keeps the destructor from destroying the window
    // again.
    if (message.Msg == platform::WM_DESTROY) {
        SetFocused(false);
        DefaultInnerHandler(message);
        UnhookWindow(false);
        editWindow_ = nullptr;
        return;
    }
    TdxBarCustomEditControl::InnerWindowProc(message);
}

}  // namespace bars
