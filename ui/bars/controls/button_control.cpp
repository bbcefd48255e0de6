// The controls of buttons, large buttons and the application menu's button.
#include <algorithm>

#include "platform/base/colors.h"
#include "platform/forms/bitmap.h"
#include "platform/rtl/shortcut.h"
#include "ui/bars/access/item_control_helpers.h"
#include "ui/bars/controls/bar_control_host.h"
#include "ui/bars/controls/button_controls.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/painters/item_draw_params.h"
#include "ui/foundation/core/object_links.h"

namespace bars {

namespace {

// A checked style makes Click flip the Down state, and it keeps Pressed() alone from giving the
// pressed look.
bool IsCheckedStyle(TdxBarButtonStyle style) { return style == bsChecked || style == bsCheckedDropDown; }

}  // namespace

// By the class record rather than a dynamic cast: a button's draw
// parameters ask for it several times on every paint.
TdxBarButton* TdxBarButtonControl::Button() const {
    // The result is null when there is no item or the item is of another class, so callers test it
    // before use.
    TdxBarItem* item = Item();
    return item && item->InheritsFrom(TdxBarButton::StaticClass()) ? static_cast<TdxBarButton*>(item) : nullptr;
}

bool TdxBarButtonControl::IsPressedLook() {
    TdxBarButton* button = Button();
    // Part 0 is the main face and part 1 the drop-down arrow, so holding the mouse down on the
    // arrow does not press the face.
    if (IsSelected() && Host()->IsActive() && IsMouseDownInside() && HotPartIndex() == 0) return true;
    // A checked button is left out here because its lasting state is drawn from Down instead.
    return Pressed() && button && !IsCheckedStyle(button->ButtonStyle());
}

void TdxBarButtonControl::Press(bool byMouse, bool flag) {
    (void)flag;
    TdxBarControlHost* host = Host();
    // On a toolbar a press counts only while the host is in its downed state; in a submenu it goes
    // on regardless.
    if (OnToolbar() && !host->IsDowned()) return;
    // A press on the arrow part opens the drop-down and ends here, while a press on the main face
    // is left for Click to act on.
    if (HasDropDown() && host->IsLeftButtonDown() && HotPartIndex() == 1) {
        PressDropDown(byMouse);
        return;
    }
    if (OnToolbar() || HasDropDown()) Repaint();
}

void TdxBarButtonControl::Click(bool byMouse) {
    // A mouse click counts only on the main face, so releasing over the arrow neither toggles nor
    // runs the button. A click from the keyboard passes whatever part is hot.
    if (byMouse && HotPartIndex() != 0) return;
    // The state is flipped before the base Click, so whatever runs from there meets the button
    // after the toggle.
    if (TdxBarButton* button = Button(); button && IsCheckedStyle(button->ButtonStyle()))
        button->SetDown(!button->Down());
    // Inactivating at once takes the direct branch of ControlInactivate, which cancels waiting
    // delays and closes this button's own drop-down before the base Click runs.
    ControlInactivate(true);
    TdxBarButtonLikeControl::Click(byMouse);
}

void TdxBarButtonControl::ParentMouseDown(bool isSelected, bool& handled) {
    TdxBarControlHost* host = Host();
    // The main face was pressed while its own drop-down is open: the control becomes the active
    // one again, after the menus are closed if the option bit is set. A press on the arrow goes to
    // the base instead, which closes the menus.
    if (isSelected && host->IsDowned() && droppedDown_ && HotPartIndex() == 0) {
        handled = false;
        if (host->BehaviorOptions() & 0x200) host->CloseMenus();
        host->ActivateWith(this);
        return;
    }
    TdxBarButtonLikeControl::ParentMouseDown(isSelected, handled);
}

bool TdxBarButtonControl::IsSelected() {
    // While the parent is being customized the selection follows Pressed() instead of the base's
    // rule.
    if (!IsParentCustomizing()) return TdxBarButtonLikeControl::IsSelected();
    return Pressed();
}

TdxBarViewStructure TdxBarButtonControl::GetViewStructure() {
    // The small icon view level overrides paint style and caption alike: only the icon is shown.
    if (ViewInfo()->ViewLevel() == ivlSmallIcon) return vsIcon;
    return TdxBarButtonLikeControl::GetViewStructure();
}

TdxBarPaintStyle TdxBarButtonControl::GetPaintStyle() {
    TdxBarItemLink* link = ItemLink();
    TdxBarPaintStyle style = link ? link->EffectivePaintStyle() : psStandard;
    // Only the standard style on a toolbar is resolved further, through a virtual call that large
    // buttons override to give the caption style. In a submenu psStandard is returned as it is.
    if (OnToolbar() && style == psStandard) ResolveStandardPaintStyle(style);
    return style;
}

void TdxBarButtonControl::ResolveStandardPaintStyle(TdxBarPaintStyle& style) {
    // Without an image a standard button would have nothing to show, so it falls back to its
    // caption.
    if (!HasImage(GetViewSize())) style = psCaption;
}

TdxBarViewStructure TdxBarButtonControl::GetDefaultViewStructure() {
    // A toolbar button of standard style without an image arrives here as psCaption, changed by
    // GetPaintStyle, and gets vsText. The same button in a menu stays psStandard and gets icon and
    // text.
    const bool menu = GetPaintType() == ptMenu;
    switch (GetPaintStyle()) {
    case psStandard:
        if (menu) return vsIcon | vsText;
        return HasImage(GetViewSize()) ? vsIcon : vsText;
    case psCaption:
        return vsText;
    case psCaptionInMenu:
        // The caption appears in menus only; elsewhere this style shows the icon alone, with no
        // test for an image.
        return menu ? vsText : vsIcon;
    default:
        return vsIcon | vsText;
    }
}

// The count decides the hot part indexes used by Press, Click and ParentMouseDown: index 1 can
// exist only with a drop-down style.
int TdxBarButtonControl::GetPartCount() { return HasDropDown() ? 2 : 1; }

void TdxBarButtonControl::CalcParts() {
    TdxBarButtonLikeControl::CalcParts();
    TdxBarPainter* painter = GetPainter();
    // With a single part there is no arrow to separate, so the base's rectangles stand.
    if (!painter || Parts().size() < 2) return;
    std::vector<platform::TRect> parts = Parts();
    // The painter adjusts a copy, which SetParts then stores. The index passed is that of the last
    // part, so 1 for the two parts of a drop-down button.
    painter->CalcButtonPartRects(ButtonParams(), parts, static_cast<int>(parts.size()) - 1, ItemBounds());
    SetParts(std::move(parts));
}

void TdxBarButtonControl::CalcDrawParams(bool full) {
    // This must be read before the base call, which creates the parameters when they are missing.
    const bool first = DrawParams() == nullptr;
    TdxBarButtonLikeControl::CalcDrawParams(full);
    // A light recalculation keeps the values below from the last full one. A change of Down,
    // shortcut or dropped-down state therefore reaches the parameters only through a full
    // calculation.
    if (!full && !first) return;
    // The cast relies on CreateDrawParams of the button-like base, which creates this type.
    auto* params = static_cast<TdxBarButtonLikeControlDrawParams*>(DrawParams());
    TdxBarButton* button = Button();
    const int key = GetShortCut();
    // A shortcut of 0 means none and gives an empty text.
    params->ShortCut = key ? platform::ShortCutToText(static_cast<platform::TShortCut>(key)) : std::string();
    params->Pressed = IsPressedLook();
    params->Down = button && button->Down();
    params->DroppedDown = droppedDown_;
    TdxBarPainter* painter = GetPainter();
    params->HideArrow = false;
    // This asks IsDroppedDown rather than the flag, so a child bar must exist as well.
    params->FullWidthText = painter && painter->IsFlatStyle() && IsDroppedDown();
    params->SplitDropDown = true;
    params->DropDownEnabled = !button || button->DropDownEnabled();
    params->Lowered = button && button->Lowered();
    params->GlyphLayout = button ? static_cast<std::uint8_t>(button->GlyphLayout()) : static_cast<std::uint8_t>(glLayoutTop);
    // A control whose link has no owning list shows its shortcut but no description.
    TdxBarItemLinks* links = ItemLink() ? ItemLink()->Owner() : nullptr;
    params->ShowsDescription = links && links->OptionShowDescriptions();
    params->ShowsShortCut = !links || links->OptionShowShortCuts();
}

int TdxBarButtonControl::GetHeight() {
    int height = TdxBarButtonLikeControl::GetHeight();
    TdxBarButton* button = Button();
    TdxBarPainter* painter = GetPainter();
    // The lowered border lies on both sides, hence twice its width: with a border of 2 a height of
    // 22 becomes 26.
    if (button && button->Lowered() && painter && PaintWindow()) height += 2 * painter->LoweredBorderWidth(this);
    return height;
}

int TdxBarButtonControl::GetWidth() {
    int width = TdxBarButtonLikeControl::GetWidth();
    TdxBarPainter* painter = GetPainter();
    if (!painter || !PaintWindow()) return width;
    // The painter adds the arrow's room to the width in place; the lowered border is then added on
    // both sides.
    painter->AddDropDownWidth(ButtonParams(), width);
    TdxBarButton* button = Button();
    if (button && button->Lowered()) width += 2 * painter->LoweredBorderWidth(this);
    return width;
}

int TdxBarButtonControl::CalcSmallHeight() {
    int height = TdxBarButtonLikeControl::CalcSmallHeight();
    auto* params = ButtonParams();
    // With text shown, the height must also hold the glyph area. For a base height of 13 and a
    // glyph area 16 wide and 18 high the result is 18, or 16 when vertical, where the area's width
    // runs along the height.
    if (params->ShowsText())
        height = std::max(height, IsVertical() ? params->GlyphAreaSize.cx : params->GlyphAreaSize.cy);
    return height;
}

bool TdxBarButtonControl::ClosesMenusOnClick() {
    TdxBarButton* button = Button();
    // The item's own setting matters only off the toolbar; on a toolbar, or without a button, a
    // click closes the menus.
    return OnToolbar() || !button || button->CloseSubMenuOnClick();
}

bool TdxBarButtonControl::HasDropDown() {
    TdxBarButton* button = Button();
    return button && button->IsDropDownStyle();
}

bool TdxBarButtonControl::NeedsMouseCapture() { return !droppedDown_ && WindowKind() == wkQuickCustomization; }

// The flag alone is not enough: DropDown sets it before the menu is opened, when there may be no
// child bar yet.
bool TdxBarButtonControl::IsDroppedDown() { return droppedDown_ && GetChildBar(); }

TCustomdxBarControl* TdxBarButtonControl::GetChildBar() {
    TdxBarButton* button = Button();
    return button && button->DropDownMenu() ? button->DropDownControl() : nullptr;
}

void TdxBarButtonControl::PressDropDown(bool byMouse) {
    // The base call comes first because it sets the host downed, and on a toolbar ControlActivate
    // opens a drop-down only when the host is downed or customizing.
    TdxBarButtonLikeControl::PressDropDown(byMouse);
    ControlActivate(true, byMouse);
}

bool TdxBarButtonControl::UsesSelectedLook() {
    TdxBarPainter* painter = GetPainter();
    if (!painter) return false;
    TdxBarButton* button = Button();
    const bool down = button && button->Down();
    const bool pressedLook = IsPressedLook();
    // In flat styles being selected is not enough: the button must look pressed, or be both down
    // and selected, and the painter must agree.
    if (painter->IsFlatStyle()) return (pressedLook || (down && IsSelected())) && painter->PressedUsesSelectedLook();
    if (!(pressedLook || down || IsSelected())) return false;
    const bool whiteFace =
        platform::ColorToRGB(platform::clBtnFace) == platform::RGB(255, 255, 255) && !IsDroppedDown();
    return whiteFace || TdxBarButtonLikeControl::UsesSelectedLook();
}

bool TdxBarButtonControl::UsesNormalTextColor() {
    // Text keeps its normal color unless the selected look applies; then the base asks the
    // painter.
    return !UsesSelectedLook() || TdxBarButtonLikeControl::UsesNormalTextColor();
}

void TdxBarButtonControl::CloseUp(bool hideChild) {
    if (hideChild) {
        // The child is hidden before the flag is cleared; GetChildBar does not depend on the flag.
        if (TCustomdxBarControl* child = GetChildBar()) BarControlHost(child)->HideWindow();
    }
    // The flag is cleared before the base call asks for a repaint, so the button is then drawn
    // closed.
    droppedDown_ = false;
    TdxBarButtonLikeControl::CloseUp(hideChild);
}

void TdxBarButtonControl::DropDown(bool byMouse) {
    TdxBarButton* button = Button();
    // An open drop-down makes a repeated call return here, as does a disabled item or a button
    // without a menu.
    if (droppedDown_ || !GetEnabled() || !button || !button->DropDownEnabled() || !button->DropDownMenu()) return;
    // Set before the menu runs, so that calls arriving during its message loop find the button
    // already dropped down.
    droppedDown_ = true;
    TdxBarControlHost* host = Host();
    host->SetFocusedControl(this);
    Repaint();
    const platform::RECT& bounds = ItemBounds();
    // For bounds from (10, 20) to (90, 42) and an indent of 3, the menu opens at (10, 42) on a
    // horizontal toolbar, at (90, 17) in a submenu and at (90, 20) on a vertical bar, before
    // conversion to screen coordinates.
    platform::POINT point{bounds.Left, bounds.Bottom};
    if (InSubMenu()) point = {bounds.Right, bounds.Top - host->PopupIndent()};
    else if (IsVertical()) point = {bounds.Right, bounds.Top};
    point = host->ClientToScreen(point);
    // The menu runs its own message loop: its handlers may free this control
    // with its window (a toolbar rebuilt when the menu pops up).
    foundation::TcxObjectLink* self = foundation::AcquireObjectLink(this);
    try {
        button->DropDown(this, point, byMouse);
    } catch (...) {
        // The link must be released on this path too, without touching the control, which may be
        // gone.
        foundation::ReleaseObjectLink(self);
        throw;
    }
    // Ref is read before the link is given back. If it is null the control has been freed, and no
    // member may be used after this point.
    const bool alive = self->Ref != nullptr;
    foundation::ReleaseObjectLink(self);
    if (!alive) return;
    TdxBarPainter* painter = GetPainter();
    if (painter && painter->RepaintAfterDropDown()) Repaint();
}

// ---- Large buttons -----------------------------------------------------------------------

void TdxBarLargeButtonControl::LargeGlyphChanged() {
    // The cached image goes first, even when the large view is not in use, so that a later paint
    // cannot show the old glyph.
    DropCachedImage();
    if (GetViewSize() != vsLarge) return;
    auto* button = dynamic_cast<TdxBarLargeButton*>(Item());
    // With both sizes fixed a new glyph cannot change the layout, so a repaint is enough. With a
    // width of 60 and a height of 0 the height is still calculated, and a relayout is needed.
    if ((button && button->Width() != 0 && button->Height() != 0) || GetPaintType() == ptMenu) Repaint();
    else Relayout();
}

TdxBarItemViewLevels TdxBarLargeButtonControl::GetPossibleViewLevels() {
    return TdxBarButtonControl::GetPossibleViewLevels() | (1u << ivlLargeIconWithText);
}

TdxBarViewStructure TdxBarLargeButtonControl::GetDefaultViewStructure() {
    if (GetPaintType() == ptMenu) return TdxBarButtonControl::GetDefaultViewStructure();
    TdxBarItem* item = Item();
    // Outside menus the item's ShowCaption alone decides about text; the paint style is not asked.
    return item && item->ShowCaption() ? vsIcon | vsText : vsIcon;
}

int TdxBarLargeButtonControl::GetViewSize() {
    // In a menu a large button takes the size of an ordinary one, and GetImageInfo then leaves the
    // image to the base as well.
    return GetPaintType() == ptMenu ? TdxBarButtonControl::GetViewSize() : vsLarge;
}

bool TdxBarLargeButtonControl::IsAutoGrayed() {
    auto* button = dynamic_cast<TdxBarLargeButton*>(Item());
    // The gray version is for enabled buttons at rest: selecting the button brings its colors
    // back.
    return !IsSelected() && GetEnabled() && button && button->AutoGrayScale();
}

bool TdxBarLargeButtonControl::GetImageInfo(int viewSize, bool hot, TdxBarGlyphSource& source) {
    if (viewSize != vsLarge) return TdxBarButtonControl::GetImageInfo(viewSize, hot, source);
    source = {};
    auto* button = dynamic_cast<TdxBarLargeButton*>(Item());
    TdxBarManager* manager = BarManager();
    if (!button || !manager) return false;
    const auto hotSource = [&](TdxBarGlyphSource& result) {
        // A glyph of the button's own goes before an index into the image list; an empty glyph
        // counts as none.
        if (button->HotGlyph() && !button->HotGlyph()->Empty()) {
            result.Glyph = button->HotGlyph();
            return true;
        }
        if (!TdxBarItem::ImageAssigned(manager->HotImages(), button->HotImageIndex())) return false;
        result.Images = manager->HotImages();
        result.ImageIndex = button->HotImageIndex();
        return true;
    };
    const auto normalSource = [&](TdxBarGlyphSource& result) {
        if (button->LargeGlyph() && !button->LargeGlyph()->Empty()) {
            result.Glyph = button->LargeGlyph();
            return true;
        }
        if (!TdxBarItem::ImageAssigned(GetLargeImages(), button->LargeImageIndex())) return false;
        result.Images = GetLargeImages();
        result.ImageIndex = button->LargeImageIndex();
        return true;
    };
    // Each look falls back on the other. If the hot image is asked for and only a large image
    // index of 4 is assigned, the source becomes the large images with index 4.
    if (hot ? hotSource(source) || normalSource(source) : normalSource(source) || hotSource(source)) return true;
    // Even when no image is found, the source names an image list, the large one if there is one;
    // the false result tells the caller there is nothing to draw.
    source.Images = GetLargeImages() ? GetLargeImages() : manager->HotImages();
    return false;
}

int TdxBarLargeButtonControl::CalcHeight() {
    auto* button = dynamic_cast<TdxBarLargeButton*>(Item());
    // A height of 0 means that the size is calculated; any other value is taken as it is.
    return button && button->Height() != 0 ? button->Height() : TdxBarButtonControl::CalcHeight();
}

int TdxBarLargeButtonControl::CalcWidth() {
    TdxBarItem* item = Item();
    return item && item->Width() != 0 ? item->Width() : TdxBarButtonControl::CalcWidth();
}

bool TdxBarLargeButtonControl::IsVertical() {
    TdxBarItem* item = Item();
    // Without a caption the button counts as horizontal even on a vertical bar, so DropDown opens
    // its menu below it rather than beside it.
    return TdxBarButtonControl::IsVertical() && item && item->ShowCaption();
}

int TdxBarLargeButtonControl::DropDownArrowWidth() {
    TdxBarPainter* painter = GetPainter();
    TdxBarManager* manager = BarManager();
    if (OnToolbar() && painter && manager) return painter->LargeButtonArrowWidth(manager);
    return TdxBarButtonControl::DropDownArrowWidth();
}

// ---- The application menu's button -----------------------------------------------------

void TdxBarApplicationMenuButtonControl::RepaintParent() {
    // Changes of caption, glyph, layout and width all end here and refresh the whole parent bar
    // instead of this control alone.
    if (Parent()) BarSeams().RefreshControl(Parent());
}

TdxBarViewStructure TdxBarApplicationMenuButtonControl::GetDefaultViewStructure() {
    return HasImage(GetViewSize()) ? vsIcon | vsText : vsText;
}

void TdxBarApplicationMenuButtonControl::DrawContent(const platform::TRect& rect, TdxBarItemDrawKind kind) {
    (void)rect;
    (void)kind;
    // The painter call takes neither the rectangle nor the control's draw parameters.
    if (TdxBarPainter* painter = GetPainter()) painter->PaintAppMenuButtonBackground();
}

int TdxBarApplicationMenuButtonControl::CalcWidth() {
    TdxBarItem* item = Item();
    return item && item->Width() != 0 ? item->Width() : TdxBarButtonLikeControl::CalcWidth();
}

TdxBarAccessibilityHelper* TdxBarButtonControl::CreateAccessibilityHelper() {
    return new TdxBarButtonControlAccessibilityHelper(this);
}

}  // namespace bars
