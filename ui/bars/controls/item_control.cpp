// The item control base: its life, the change notices of its item and link,
// parts and hot tracking, the click path, hints, fading and painting.
#include "ui/bars/controls/item_control.h"

#include "platform/forms/actions.h"
#include "platform/forms/canvas.h"
#include "platform/forms/control.h"
#include "platform/gdi/gdi.h"
#include "ui/bars/access/item_control_helpers.h"
#include "ui/bars/controls/bar_control_host.h"
#include "ui/bars/controls/measured_sizes.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/glyph_cache.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/painters/item_draw_params.h"
#include "ui/foundation/core/object_links.h"

namespace bars {

namespace {

// A weak link that is released when it goes out of scope.
class WeakLink {
public:
    explicit WeakLink(platform::TObject* object) : link_(foundation::AcquireObjectLink(object)) {}
    ~WeakLink() { foundation::ReleaseObjectLink(link_); }
    WeakLink(const WeakLink&) = delete;
    WeakLink& operator=(const WeakLink&) = delete;
    // The link record stays readable after the object is gone, and its Ref is then null, so this
    // can be asked after any call that may have freed the object. A link that was never acquired
    // also counts as not alive.
    bool Alive() const { return link_ && link_->Ref; }

private:
    foundation::TcxObjectLink* link_;
};

}  // namespace

TdxBarItemControl::TdxBarItemControl(TdxBarItemLink* link)
    : glyphCache_(std::make_unique<TdxCachedImageOptions>()),
      link_(link),
      parent_(link ? link->BarControl() : nullptr) {
    // Called from a constructor, this runs the base StyleChanged even when a derived control
    // overrides it, because the derived part does not exist yet.
    StyleChanged();
}

TdxBarItemControl::~TdxBarItemControl() {
    // The helper was created with a pointer to this control, so it is let go before anything else
    // is taken apart.
    accessibilityHelper_.Drop();
    if (foundation::TdxFader* fader = GetFader()) fader->StopFading(this, false);
    // Fetched before the link is told to forget the control, because both the item and the manager
    // are reached through link_. The local then serves the rest of the teardown.
    TdxBarManager* manager = BarManager();
    if (manager && manager->SelectedItem() == this) manager->AssignSelectedItem(nullptr);
    if (link_) link_->ForgetControl(this);
    // The window is touched only while both it and the manager are staying. During their own
    // teardown, changing the selection or the hot control would call into objects that are half
    // gone.
    if (manager && !manager->IsDestroying() && parent_ && !BarSeams().IsControlDestroying(parent_)) {
        TdxBarControlHost* host = Host();
        if (host->SelectedControl() == this && !manager->IsCustomizingOrDesigning()) host->SetSelectedControl(nullptr);
        if (host->HotControl() == this) host->ClearHotControl();
    }
    if (manager && manager->HintObject() == this) manager->HideHint();
    if (backgroundBrush_) platform::DeleteObject(backgroundBrush_);
    // Clears the weak links to this control. That is how the WeakLink guards in ControlClick and
    // Click learn that a handler has freed it.
    foundation::DropLinksToObject(this);
    viewInfo_.reset();
}

// Each interface is a separate base with its own address inside the object, so the cast has to
// come before the conversion to void*. No reference is counted: _AddRef and _Release are stubs,
// and a caller holding the pointer does not keep the control alive.
bool TdxBarItemControl::GetInterface(foundation::TInterfaceID iid, void** object) {
    if (iid == foundation::IID_IdxFadingObject) {
        *object = static_cast<foundation::IdxFadingObject*>(this);
        return true;
    }
    if (iid == IID_IdxBarHintOwner) {
        *object = static_cast<IdxBarHintOwner*>(this);
        return true;
    }
    return TcxIUnknownObject::GetInterface(iid, object);
}

TdxBarItem* TdxBarItemControl::Item() const { return link_ ? link_->Item() : nullptr; }

TdxBarControlHost* TdxBarItemControl::Host() const { return BarControlHost(parent_); }

// The item's manager comes first and the link's only stands in when there is no item. The two can
// differ, which is what IsOwnManagerItem tests.
TdxBarManager* TdxBarItemControl::BarManager() const {
    TdxBarItem* item = Item();
    return item ? item->BarManager() : LinkManager();
}

TdxBarManager* TdxBarItemControl::LinkManager() const { return link_ ? link_->BarManager() : nullptr; }

int TdxBarItemControl::WindowKind() const { return parent_ ? BarSeams().ControlWindowKind(parent_) : wkToolbar; }

bool TdxBarItemControl::IsParentCustomizing() const { return Host()->IsCustomizing(); }

// activeCanvas_ overrides the window's canvas only for the length of a paint into a given canvas,
// so measuring and drawing code can call this without knowing which case it is in.
platform::TCanvas* TdxBarItemControl::Canvas() const { return activeCanvas_ ? activeCanvas_ : Host()->Canvas(); }

IdxBarPaintWindow* TdxBarItemControl::PaintWindow() { return Host()->PaintWindow(); }

// Must be paired with EndRowBackground: the flag sits on the window, not on the item, and would
// otherwise carry over to the rows painted next.
void TdxBarItemControl::BeginRowBackground() {
    IdxBarPaintWindow* window = PaintWindow();
    if (window && window->WindowKind() == wkSubMenu) window->SetFillsNonRecentRow(nonRecent_);
}

void TdxBarItemControl::EndRowBackground() {
    IdxBarPaintWindow* window = PaintWindow();
    if (window && window->WindowKind() == wkSubMenu) window->SetFillsNonRecentRow(false);
}

TdxBarPainter* TdxBarItemControl::GetPainter() { return Host()->Painter(); }

foundation::TdxFader* TdxBarItemControl::GetFader() { return Host()->Fader(); }

void TdxBarItemControl::Relayout() {
    if (parent_) BarSeams().RebuildControl(parent_);
}

void TdxBarItemControl::Repaint() {
    TdxBarControlHost* host = Host();
    if (host->HandleAllocated()) host->RepaintControl(this);
}

// ---- Change notices ------------------------------------------------------------------

void TdxBarItemControl::BeginGroupChanged() { Relayout(); }

void TdxBarItemControl::CaptionChanged() {
    // With this option bit set, a client-aligned item keeps its place when its caption changes, so
    // redrawing is enough. In other cases the new text may need a different width and the window
    // is laid out again.
    if (RealAlign() == iaClient && (Host()->BehaviorOptions() & 0x10)) Repaint();
    else Relayout();
}

void TdxBarItemControl::EnabledChanged() {
    TdxBarControlHost* host = Host();
    glyphCache_->Invalidate();
    if (host->IsUnderCursor()) host->RecheckMouse();
    if (!GetEnabled()) {
        // The control already reports itself disabled here, so the base UpdateHotPart just clears
        // hotPart_, with no fade-out and no repaint. The Repaint at the end is what removes the
        // hot look.
        UpdateHotPart({-1, -1});
        if (host->SelectedControl() == this) host->SetSelectedControl(nullptr);
    }
    Repaint();
}

void TdxBarItemControl::GlyphChanged() {
    glyphCache_->Invalidate();
    TdxBarItemControlViewInfo* viewInfo = ViewInfo();
    TdxViewLevelSet allowed = GetPossibleViewLevels() & 0x0F;
    const TdxViewLevelSet linkLevels = LinkViewLevels() & 0x0F;
    // The link narrows the levels only where the two sets overlap. With possible levels 0111, a
    // link set of 0110 gives 0110, while a link set of 1000 shares nothing and leaves 0111.
    if (allowed & linkLevels) allowed &= linkLevels;
    const TdxBarViewStructure before = drawParams_ ? drawParams_->ViewStructure : 0;
    // A view info made for other levels cannot be adjusted, so it is discarded before the window
    // is rebuilt.
    if (viewInfo && allowed != viewInfo->AllowedViewLevels()) {
        viewInfo_.reset();
        Relayout();
        return;
    }
    // The exclusive or leaves vsIcon set only if the icon has appeared or vanished since the last
    // draw parameters, which changes the item's size. Without earlier parameters the old structure
    // counts as 0, so an icon now present also causes a layout.
    if (((GetViewStructure() ^ before) & vsIcon) != 0) Relayout();
    else Repaint();
}

void TdxBarItemControl::LargeGlyphChanged() {
    glyphCache_->Invalidate();
    if (GetViewSize() == vsSmall) return;
    if (GetPaintType() == ptMenu) Repaint();
    else Relayout();
}

void TdxBarItemControl::RefreshParts() {
    CalcDrawParams(false);
    CalcParts();
    Repaint();
}

void TdxBarItemControl::PressedChanged() {
    // SetPressed stores the new value before it calls this, so the base control repaints on
    // release and not on press.
    if (!pressed_) Repaint();
}

void TdxBarItemControl::ItemLayoutChanged() { Relayout(); }

void TdxBarItemControl::WidthChanged() {
    if (OnToolbar()) Relayout();
}

// The glyph cache is always invalidated. The measured sizes and the view info's cache go only on
// request, since they must then be measured again.
void TdxBarItemControl::DropCachedImage(bool viewLevelSizes) {
    glyphCache_->Invalidate();
    if (!viewLevelSizes) return;
    DropMeasuredSizes();
    if (viewInfo_) viewInfo_->ClearCache();
}

void TdxBarItemControl::DropCachedImage() { glyphCache_->Invalidate(); }

bool TdxBarSeams::DrawCachedItemGlyph(TdxBarItemControl* control, platform::HDC dc, platform::HBRUSH background,
                                         const TdxItemGlyph& glyph, int mode, platform::TColor bkColor) {
    if (!control || !control->GlyphCache()) return false;
    return DrawCachedGlyph(*control->GlyphCache(), control->BarManager(), dc, background, glyph, mode, bkColor);
}

// ---- Selection, activation and hot tracking ------------------------------------------

bool TdxBarItemControl::IsOwnManagerItem() {
    TdxBarItem* item = Item();
    return item && LinkManager() == item->BarManager();
}

// Selection is refused only when both conditions hold: the window is being customized and the item
// belongs to a manager other than its link's.
bool TdxBarItemControl::CanSelect() { return !(IsParentCustomizing() && !IsOwnManagerItem()); }

bool TdxBarItemControl::IsSelected() {
    // A disabled item can still show as selected when the selection did not come from the mouse,
    // so it stays visible while moving through a menu by keyboard.
    return Host()->SelectedControl() == this && (GetEnabled() || !selectedByMouse_);
}

void TdxBarItemControl::ControlActivate(bool immediately, bool byMouse) {
    (void)immediately;
    (void)byMouse;
    active_ = true;
}

void TdxBarItemControl::ControlInactivate(bool immediately) {
    (void)immediately;
    active_ = false;
}

void TdxBarItemControl::ParentMouseDown(bool isSelected, bool& handled) {
    (void)isSelected;
    handled = false;
    TdxBarControlHost* host = Host();
    host->SetDowned(false);
    host->SetSelectedControl(this);
}

// The point is tested unchanged against the bounds and the parts, so all of them must be in the
// same coordinates. Where parts overlap, the lower index wins.
int TdxBarItemControl::PartAtPos(platform::POINT point) const {
    const platform::RECT& bounds = ItemBounds();
    if (!platform::PtInRect(&bounds, point)) return -1;
    for (std::size_t i = 0; i < parts_.size(); ++i)
        if (platform::PtInRect(&parts_[i], point)) return static_cast<int>(i);
    return 100;
}

const platform::RECT& TdxBarItemControl::ItemBounds() const {
    // Static because the function returns a reference, which must stay valid when there is no link
    // to supply the rectangle.
    static const platform::RECT none{0, 0, 0, 0};
    return link_ ? link_->ItemRect() : none;
}

void TdxBarItemControl::UpdateHotPart(platform::POINT point) {
    if (!GetEnabled()) {
        hotPart_ = -1;
        return;
    }
    const int part = PartAtPos(point);
    if (part == hotPart_) return;
    const int previous = hotPart_;
    hotPart_ = part;
    if (CanFade()) {
        if (foundation::TdxFader* fader = GetFader()) {
            // Fading happens only when the mouse crosses the item's edge. Going from -1 to part 0
            // fades in, and from part 1 to -1 fades out, while moving from part 0 to part 1 only
            // repaints. Both values cannot be -1 here, because equal parts returned earlier.
            if (previous == -1) fader->StartFadeIn(this);
            else if (part == -1) fader->StartFadeOut(this);
        }
    }
    Repaint();
}

// ---- Clicks ------------------------------------------------------------------------------

void TdxBarItemControl::ControlClick(bool byMouse, bool flag) {
    if (!GetEnabled()) return;
    WeakLink self(this);
    // Copied because Press may free this control, after which parent_ can no longer be read.
    TCustomdxBarControl* parent = parent_;
    Press(byMouse, flag);
    // The order matters: the weak link is asked first, and no member is touched until it has
    // confirmed that the control still exists. The window is then checked separately, as it may
    // have closed on its own.
    if (!self.Alive() || !parent || !IsLiveBarControl(parent)) return;
    TdxBarItemLinks* links = BarSeams().ControlItemLinks(parent);
    if (links && !links->HasControl(this)) {
        // A second list the window shows (an application menu's buttons).
        TdxBarItemLinks* own = link_ ? link_->Owner() : nullptr;
        // The click goes on only if the control is still listed, either in the window's main list
        // or in its link's own list, provided that list belongs to the same window. A control that
        // Press caused to be dropped from both is not clicked.
        if (!own || own == links || own->BarControl() != parent || !own->HasControl(this)) return;
    }
    Click(byMouse);
}

void TdxBarItemControl::Click(bool byMouse) {
    (void)byMouse;
    TdxBarItemLink* link = link_;
    TdxBarItem* item = Item();
    if (!link || !item) return;
    if (IsButtonLike() && InSubMenu()) PlayMenuSound(1);
    // Both answers come from virtual methods of this control, so they are taken now, before
    // closing the menus can free it.
    const bool clicksItem = ClicksItem();
    const bool closesMenus = ClosesMenusOnClick();
    TdxBarItemLink* clickLink = link->OriginalLink();
    if (closesMenus) {
        clickLink->MarkUsed(true);
        // A link shown in a window may stand for another one, the original. Both are marked so
        // that the use is recorded on the original and on the link in view.
        if (clickLink != link) link->MarkUsed(true);
    }
    // Closing the menus frees the controls of the submenus, the links a
    // container generated and, for items made for a window, the item; the
    // handlers may free any of them as well.
    WeakLink self(this);
    WeakLink clickLinkAlive(clickLink);
    WeakLink linkAlive(link);
    WeakLink itemAlive(item);
    auto* button = dynamic_cast<TdxBarButton*>(item);
    // The pressed look is kept up while the handler runs. It is skipped for a button that does not
    // unclick after doing, and for an item in a submenu that is about to close. A toolbar item
    // that is not a TdxBarButton always gets it.
    const bool press = (!button || button->UnclickAfterDoing()) && (!closesMenus || !InSubMenu());
    if (press) SetPressed(true);
    // From here on this control may be gone, so the code below uses only locals and weak links
    // until self has been checked.
    if (closesMenus) Host()->CloseMenus();
    if (clicksItem && itemAlive.Alive()) {
        // The handler can ask the item which link ran it. The shown link is preferred, then the
        // original if the shown one was freed with its menu, and null if neither is left.
        TdxBarItemLink* running = linkAlive.Alive() ? link : clickLinkAlive.Alive() ? clickLink : nullptr;
        item->SetClickItemLink(running);
        try {
            item->Click();
        } catch (...) {
            // A throwing handler must not leave the item pointing at a link that may be freed
            // later, nor the control stuck in its pressed look. The exception then continues to
            // the caller.
            if (itemAlive.Alive()) item->SetClickItemLink(nullptr);
            if (press && self.Alive()) SetPressed(false);
            throw;
        }
        if (itemAlive.Alive()) item->SetClickItemLink(nullptr);
    }
    if (press && self.Alive()) SetPressed(false);
}

void TdxBarItemControl::SetPressed(bool value) {
    if (pressed_ == value) return;
    pressed_ = value;
    PressedChanged();
}

bool TdxBarItemControl::IsMouseDownInside() {
    if (!GetEnabled()) return false;
    TdxBarControlHost* host = Host();
    const platform::RECT& bounds = ItemBounds();
    return platform::PtInRect(&bounds, host->CursorPos()) && host->IsLeftButtonDown();
}

bool TdxBarItemControl::WantsDblClick() {
    TdxBarManager* manager = BarManager();
    return (manager && manager->IsDesigning()) || OpensSubMenu();
}

// ---- Hints ---------------------------------------------------------------------------------

bool TdxBarItemControl::GetEnabled() {
    TdxBarItem* item = Item();
    return item && item->Enabled();
}

std::string TdxBarItemControl::GetHint() {
    TdxBarItem* item = Item();
    return item ? item->Hint() : std::string();
}

int TdxBarItemControl::GetShortCut() {
    TdxBarItem* item = Item();
    return item ? item->ShortCut() : 0;
}

void TdxBarItemControl::GetHintAndShortCut(std::string& hint, std::string& shortCut) {
    hint = platform::GetShortHint(GetHint());
    const int key = GetShortCut();
    // A shortcut shown as Ctrl+S gives " (Ctrl+S)", with a leading space so that it can be
    // appended to the hint. A key of 0 means there is no shortcut and gives empty text.
    shortCut = key ? " (" + platform::ShortCutToText(static_cast<platform::TShortCut>(key)) + ")" : std::string();
}

bool TdxBarItemControl::GetHintText(bool& refused, std::string& hint, std::string& shortCut) {
    refused = false;
    hint.clear();
    shortCut.clear();
    if (!parent_) return false;
    TdxBarControlHost* host = Host();
    if (!host->IsInactive() || host->HintControl() != this) return false;
    GetHintAndShortCut(hint, shortCut);
    TdxBarItem* item = Item();
    if (auto* action = item ? dynamic_cast<platform::TCustomAction*>(item->Action()) : nullptr) {
        if (!action->DoHint(hint)) {
            // Tells the caller that the action turned the hint down, as opposed to the earlier
            // false results, where this control is simply not the one to show a hint.
            refused = true;
            return false;
        }
    }
    return true;
}

TdxBarCustomHintViewInfo* TdxBarItemControl::CreateHintViewInfo(const std::string& hint, const std::string& shortCut) {
    TdxBarPainter* painter = GetPainter();
    if (!painter) return nullptr;
    // Items carry no screen tip component yet.
    return painter->CreateHintViewInfo(BarManager(), hint, shortCut, nullptr);
}

platform::TPoint TdxBarItemControl::CalcHintPosition(const platform::TPoint& cursor, int height) {
    platform::TPoint result = cursor;
    TdxBarPainter* painter = GetPainter();
    if (!painter) return result;
    platform::TRect bounds = viewInfo_ ? viewInfo_->Bounds() : platform::TRect{};
    // The link's rectangle stands in when there is no view info or when its bounds are still
    // empty.
    if (platform::IsRectEmpty(&bounds)) bounds = ItemBounds();
    painter->HintPosition(PaintWindow(), bounds, cursor, height, result);
    return result;
}

bool TdxBarItemControl::HasBarHint() {
    TdxBarItem* item = Item();
    return item && !item->Hint().empty() && OnToolbar();
}

// ---- Fading ---------------------------------------------------------------------------------

void TdxBarItemControl::GetFadingImages(std::unique_ptr<foundation::TdxGPImage>& cold,
                                        std::unique_ptr<foundation::TdxGPImage>& hot, int& fadeInFrames,
                                        int& fadeInDelay, int& fadeOutFrames, int& fadeOutDelay) {
    (void)cold;
    (void)hot;
    (void)fadeInFrames;
    (void)fadeInDelay;
    (void)fadeOutFrames;
    (void)fadeOutDelay;
}

// ---- Painting -------------------------------------------------------------------------------

void TdxBarItemControl::DrawInRect(platform::TCanvas* canvas, const platform::TRect& rect, TdxBarItemDrawKind kind) {
    if (platform::IsRectEmpty(&rect) || !canvas) return;
    platform::HDC dc = canvas->Handle();
    // Saved before the font and anything else is selected, so that finish can hand the caller's
    // device context back as it was.
    const int state = platform::SaveDC(dc);
    platform::TCanvas* own = Host()->Canvas();
    if (own && own != canvas) canvas->Font()->Assign(own->Font());
    activeCanvas_ = canvas;
    std::unique_ptr<platform::TFont> saved;
    // Runs on both the normal and the throwing path. The style font is restored while
    // activeCanvas_ still names the given canvas. The draw parameters get their canvas only after
    // it is cleared, so Canvas() gives them the window's canvas and they keep no pointer to the
    // caller's.
    const auto finish = [&] {
        RestoreStyleFont(saved);
        activeCanvas_ = nullptr;
        paintsWithDrawParams_ = false;
        if (drawParams_) drawParams_->Canvas = Canvas();
        platform::RestoreDC(dc, state);
    };
    try {
        SelectStyleFont(nullptr, saved);
        CalcDrawParams(true);
        // Set only after CalcDrawParams, because the flag declares the parameters valid for the
        // whole paint.
        paintsWithDrawParams_ = true;
        DrawContent(rect, kind);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

TdxBarAccessibilityHelper* TdxBarItemControl::AccessibilityHelper() {
    // Creation waits for the first request because CreateAccessibilityHelper is virtual: called
    // from the constructor, it could not reach a derived control's version.
    if (!accessibilityHelper_.Get()) accessibilityHelper_.Hold(CreateAccessibilityHelper());
    return accessibilityHelper_.Get();
}

TdxBarAccessibilityHelper* TdxBarItemControl::CreateAccessibilityHelper() {
    return new TdxBarItemControlAccessibilityHelper(this);
}

}  // namespace bars
