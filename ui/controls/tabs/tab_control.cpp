// The tab control: properties, the current tab, navigator buttons and
// scrolling, keys and mouse.
#include "ui/controls/tabs/tab_control.h"

#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/image_list.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/numformat.h"
#include "platform/user/keys.h"
#include "platform/forms/control_drawing.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/control_types.h"
#include "platform/forms/wincontrol.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "ui/controls/tabs/go_dialog.h"
#include "ui/controls/tabs/painters_factory.h"
#include "ui/controls/tabs/pc_strings.h"
#include "ui/foundation/controls/timers.h"
#include "ui/foundation/core/exception.h"
#include "ui/foundation/graphics/canvas.h"

namespace controls {

using platform::TRect;

// The callbacks test painter_ because they are set up before SetStyle creates it. SetStyle(0)
// comes after the tabs, since taking a painter asks for a layout. At design time no go dialog is
// made, and ShowGoDialog does nothing without one.
TcxCustomTabControl::TcxCustomTabControl(platform::TComponent* owner) : Derive(owner) {
    visibleTabs_ = std::make_unique<TcxVisibleTabList>(this);
    tabSlants_ = std::make_unique<TcxTabSlants>([this] { RequestLayout(); });
    SetBounds(Left(), Top(), 289, 193);
    SetTabStop(true);
    // The arrows turn the tabs instead of moving the focus to the next control.
    SetKeys(foundation::kArrows);
    imageList_ = std::make_unique<TcxPCImageList>();
    imageList_->OnChange = [this] { ImagesChanged(); };
    imageList_->OnPrepareBitmap = [this](platform::TBitmap* bitmap) {
        if (painter_)
            painter_->PaintTextBackground(bitmap, platform::Rect(0, 0, bitmap->Width(), bitmap->Height()),
                                          bitmap->Canvas()->Brush()->Color());
    };
    imageList_->UsesNativeTheme = [this] { return painter_ && painter_->UsesNativeTheme(); };
    tabs_ = std::make_unique<TcxTabs>(this);
    SetStyle(0);
    if (!HasState(platform::csDesigning)) {
        goDialog_ = new TcxPCGoDialog(this);
        goDialog_->OnTabChosen = [this](int tabIndex) { GoDialogTabChosen(tabIndex); };
    }
}

TcxCustomTabControl::~TcxCustomTabControl() {
    // The timer goes first, so that no tick scrolls a control that is losing its tabs, and the
    // painter last, since the image list's callbacks use it.
    scrollTimer_.reset();
    tabs_.reset();
    imageList_.reset();
    painter_.reset();
}

void TcxCustomTabControl::DeclareMessages(platform::TMessageMap<TcxCustomTabControl>& map) {
    map.On<&TcxCustomTabControl::CMDialogChar>(platform::CM_DIALOGCHAR);
    map.On<&TcxCustomTabControl::CMDialogKey>(platform::CM_DIALOGKEY);
    map.On<&TcxCustomTabControl::WMEraseBkgnd>(platform::WM_ERASEBKGND);
    map.On<&TcxCustomTabControl::CMMouseLeave>(platform::CM_MOUSELEAVE);
    map.On<&TcxCustomTabControl::CMFontChanged>(platform::CM_FONTCHANGED);
    map.On<&TcxCustomTabControl::CMEnabledChanged>(platform::CM_ENABLEDCHANGED);
}

void TcxCustomTabControl::CMFontChanged(platform::TMessage& m) {
    InheritedMessage(m);
    RequestLayout();
}

void TcxCustomTabControl::CMEnabledChanged(platform::TMessage& m) {
    InheritedMessage(m);
    if (HandleAllocated()) Invalidate();
}

// While loading, SetTabIndex just stores the number unchecked, so it is applied here, after the
// inherited call. The reset to -1 makes it count as a change; otherwise SetTabIndex would return
// at once and skip the main tab and the rows. The lock keeps OnChanging and OnChange from firing
// for a value that was merely loaded. A stored number beyond the last tab leaves -1.
void TcxCustomTabControl::Loaded() {
    TcxControl::Loaded();
    const int stored = tabIndex_;
    tabIndex_ = -1;
    RequestLayout();
    if (stored != -1) {
        LockChangeNotifications();
        SetTabIndex(stored);
        UnlockChangeNotifications();
    }
}

void TcxCustomTabControl::LookAndFeelChangedHook(foundation::TcxLookAndFeel* sender, unsigned char changed) {
    TcxControl::LookAndFeelChangedHook(sender, changed);
    // Without tabs_ the control is still being built or already being torn down. Style 0 follows
    // the look and feel and picks its painter anew, while a style set by number keeps its painter.
    if (!tabs_) return;
    if (style_ == 0) SetStyle(0);
    RequestLayout();
    if (HandleAllocated()) Invalidate();
}

void TcxCustomTabControl::CMDialogChar(platform::TMessage& m) {
    if (SelectByAccelerator(static_cast<char16_t>(m.WParam)))
        m.Result = 1;
    else
        InheritedMessage(m);
}

// Ctrl+Tab reaches the form as a dialog key when the focus is on a control
// inside the tab area; it still turns the tabs.
void TcxCustomTabControl::CMDialogKey(platform::TMessage& m) {
    platform::TWinControl* focused = platform::FindControl(platform::GetFocus());
    const bool ours = Focused() || (focused && ContainsControl(focused));
    if (ours && HandleNavigationKey(static_cast<std::uint16_t>(m.WParam), platform::KeyDataToShiftState(m.LParam)))
        m.Result = 1;
    else
        InheritedMessage(m);
}

void TcxCustomTabControl::CMMouseLeave(platform::TMessage& m) {
    InheritedMessage(m);
    UpdateHotTrack();
}

// The first tab that matches, is visible and is enabled wins, so with two such captions sharing a
// letter the later one is not reached. When the control cannot take the focus, the key is left to
// others. True means the key is used up, even if an OnChanging handler refused the change.
bool TcxCustomTabControl::SelectByAccelerator(char16_t key) {
    for (TcxTab* tab : tabs_->tabs_) {
        if (!platform::IsAccel(key, tab->Caption()) || !tab->Visible() || !tab->Enabled()) continue;
        if (!CanFocus()) return false;
        SetTabIndex(tab->Index());
        return true;
    }
    return false;
}

void TcxCustomTabControl::SetHotTrack(bool value) {
    if (hotTrack_ == value) return;
    hotTrack_ = value;
    UpdateHotTrack();
}

void TcxCustomTabControl::SetHotTab(int visibleIndex) {
    if (hotTab_ == visibleIndex) return;
    const int old = hotTab_;
    hotTab_ = visibleIndex;
    if (!painter_) return;
    if (old >= 0 && old < visibleTabs_->Count()) painter_->TabChanged(old, tcHot);
    if (visibleIndex >= 0) painter_->TabChanged(visibleIndex, tcHot);
}

// The cursor position comes from the system and not from the caller, so this also serves a mouse
// leave or a changed property. At most one thing ends up hot: a navigator button, or else the tab
// under the cursor.
void TcxCustomTabControl::UpdateHotTrack() {
    if (HasState(platform::csLoading) || HasState(platform::csDestroying) || HasState(platform::csDesigning) ||
        !HandleAllocated() || goDialogOpen_ || !painter_)
        return;
    TcxPCNavigatorButtons hot = 0;
    int hotTab = -1;
    if ((hotTrack_ || painter_->AlwaysHotTracks()) && Enabled()) {
        platform::TPoint p{};
        platform::GetCursorPos(&p);
        p = ScreenToClient(p);
        const bool inside = p.X >= 0 && p.Y >= 0 && p.X < Width() && p.Y < Height();
        const bool leftDown = platform::GetKeyState(platform::VK_LBUTTON) < 0;
        const int b = inside ? painter_->NavigatorButtonAt(p.X, p.Y) : -1;
        // A pressed or disabled button is passed over, as is any button while the left mouse
        // button is down; the point is then tried against the tabs. With a button-like painter no
        // tab gets hot during a press.
        if (leftDown || b < 0 || (pressedButtons_ & NavButton(static_cast<TcxPCNavigatorButton>(b))) ||
            buttonStates_[b] == nbsDisabled) {
            if (inside && !(leftDown && painter_->TabsAreButtons())) {
                hotTab = VisibleTabAtPoint(p.X, p.Y);
                if (hotTab >= 0 && !visibleTabs_->Tab(hotTab)->RealEnabled()) hotTab = -1;
            }
        } else {
            hot = NavButton(static_cast<TcxPCNavigatorButton>(b));
        }
    }
    for (int k = 0; k < 4; ++k) {
        const auto button = static_cast<TcxPCNavigatorButton>(k);
        const bool was = (hotButtons_ & NavButton(button)) != 0, is = (hot & NavButton(button)) != 0;
        if (was == is) continue;
        const TcxPCNavigatorButtonState old = buttonStates_[k];
        // Only a state that is still nbsHot goes back to normal, so leaving a button that has
        // since been pressed or disabled does not undo that. Moving from one button to its
        // neighbour changes and redraws both.
        if (was && old == nbsHot) buttonStates_[k] = nbsNormal;
        if (is) buttonStates_[k] = nbsHot;
        if (old != buttonStates_[k]) painter_->InvalidateNavigatorButton(button, old);
    }
    hotButtons_ = hot;
    SetHotTab(hotTab);
}

// Style 0 lets the look and feel decide, with the factory's default when no style matches it.
// style_ then stays 0, and setting 0 again is not cut short, because LookAndFeelChangedHook
// repeats the choice that way. Any other number without a registered painter is ignored and the
// old style stays.
void TcxCustomTabControl::SetStyle(TcxPCStyleID value) {
    if (value == 0) {
        TcxPCPaintersFactory* factory = PaintersFactory();
        if (factory == nullptr)
            RaisePCError("TcxPCPaintersFactory", "GetDefaultStyleID",
                         foundation::ResolveResString(scxPCNoRegisteredStyles));
        TcxPCStyleID id = factory->GetStyleIDByLookAndFeel(LookAndFeel());
        if (id == -1) id = factory->GetDefaultStyleID(LookAndFeel());
        ApplyStyle(id);
        style_ = 0;
        return;
    }
    if (value == style_) return;
    if (PaintersFactory() == nullptr || PaintersFactory()->GetPainterClassByStyleID(value) == nullptr) return;
    ApplyStyle(value);
    style_ = value;
}

void TcxCustomTabControl::ApplyStyle(TcxPCStyleID id) {
    const TcxPCPainterClass* cls = PaintersFactory()->GetPainterClassByStyleID(id);
    if (cls == nullptr || (painter_ && painter_->PainterClass() == cls)) return;
    TcxPCPaintersFactory::ReleasePainter(painter_);
    painter_ = TcxPCPaintersFactory::GetPainterInstance(cls, this);
    // A painter that cannot rotate switches Rotate off quietly, whereas SetRotate throws when
    // asked to switch it on; either way rotate_ is not left set with such a painter.
    if (rotate_ && !painter_->SupportsRotation()) rotate_ = false;
    SetDoubleBuffered(painter_->NeedsDoubleBuffering());
    RequestLayout();
    if (HandleAllocated()) Invalidate();
}

void TcxCustomTabControl::SetRotate(bool value) {
    if (value == rotate_) return;
    if (value && painter_ && !painter_->SupportsRotation())
        throw foundation::EdxException(platform::Format(foundation::ResolveResString(scxPCAllowRotateError),
                                                        {painter_->PainterClass()->StyleName()}));
    rotate_ = value;
    RequestLayout();
}

#define CX_LAYOUT_SETTER(Name, field, Type) \
    void TcxCustomTabControl::Set##Name(Type value) { \
        if (field == value) return; \
        field = value; \
        RequestLayout(); \
    }
CX_LAYOUT_SETTER(MultiLine, multiLine_, bool)
CX_LAYOUT_SETTER(NavigatorPosition, navigatorPosition_, TcxPCNavigatorPosition)
CX_LAYOUT_SETTER(TabsApart, tabsApart_, bool)
CX_LAYOUT_SETTER(TabPosition, tabPosition_, TcxTabPosition)
CX_LAYOUT_SETTER(ShowFrame, showFrame_, bool)
CX_LAYOUT_SETTER(TabWidth, tabWidth_, std::int16_t)
CX_LAYOUT_SETTER(TabHeight, tabHeight_, std::int16_t)
#undef CX_LAYOUT_SETTER

void TcxCustomTabControl::SetOptions(TcxPCOptions value) {
    // The exclusive or leaves the options that differ. The layout set is tested first and holds
    // both gradient options too, so pcoUsePageColorForTab is the one that ends in a plain repaint.
    // Options in neither set, such as pcoSort, are just stored and read when needed.
    const TcxPCOptions changed = static_cast<TcxPCOptions>(options_ ^ value);
    options_ = value;
    constexpr TcxPCOptions layout = pcoAlwaysShowGoDialogButton | pcoCloseButton | pcoFixedTabWidthWhenRotated |
                                    pcoGoDialog | pcoGradient | pcoGradientClientArea | pcoNoArrows |
                                    pcoTopToBottomText;
    constexpr TcxPCOptions paint = pcoGradient | pcoGradientClientArea | pcoUsePageColorForTab;
    if (changed & layout)
        RequestLayout();
    else if ((changed & paint) && HandleAllocated())
        Invalidate();
}

void TcxCustomTabControl::SetRaggedRight(bool value) {
    if (raggedRight_ == value) return;
    raggedRight_ = value;
    if (multiLine_) RequestLayout();
}

void TcxCustomTabControl::SetScrollOpposite(bool value) {
    if (scrollOpposite_ == value) return;
    scrollOpposite_ = value;
    // Rows that exist are rearranged without a full layout. With no main tab or no rows yet there
    // is nothing to rearrange, and a single line just stores the option.
    if (multiLine_ && mainTab_ >= 0 && rowCount_ > 0) {
        ArrangeRows();
        Realign();
        if (HandleAllocated()) Invalidate();
    } else if (multiLine_) {
        Realign();
    }
}

void TcxCustomTabControl::SetOwnerDraw(bool value) {
    if (ownerDraw_ == value) return;
    ownerDraw_ = value;
    if (HandleAllocated()) Invalidate();
}

// The order decides who wins: the control's font, then the painter's colour, then whatever the
// OnDrawTabEx handler changes. The font is assigned afresh for each tab, or one tab's changes
// would carry over to the next. A tab without a visible index gets no painter colour.
void TcxCustomTabControl::PrepareTabFont(TcxTab* tab, foundation::TcxCanvas* canvas) {
    canvas->AssignFont(Font());
    const int vi = tab->VisibleIndex();
    if (vi >= 0 && painter_) canvas->SetFontColor(painter_->TabTextColor(vi));
    if (OnDrawTabEx) OnDrawTabEx(this, tab, canvas->Canvas()->Font());
}

void TcxCustomTabControl::SetHideTabs(bool value) {
    if (hideTabs_ == value) return;
    hideTabs_ = value;
    if (HandleAllocated()) Invalidate();
    Realign();
}

void TcxCustomTabControl::SetImageBorder(int value) {
    if (value < 0 || value == imageBorder_) return;
    imageBorder_ = value;
    if (visibleTabs_->Count() > 0) RequestLayout();
}

void TcxCustomTabControl::SetRotatedCaptionAlignment(platform::TAlignment value) {
    if (value == rotatedCaptionAlignment_) return;
    rotatedCaptionAlignment_ = value;
    RequestLayout();
}

void TcxCustomTabControl::SetMaxRotatedTabWidth(int value) {
    value = std::max(value, 0);
    if (maxRotatedTabWidth_ == value) return;
    maxRotatedTabWidth_ = value;
    if (rotate_ && visibleTabs_->Count() > 0) RequestLayout();
}

// True when going forward through the tabs means going up or left: tabs at a side whose text reads
// upward, or rotated tabs at the top or bottom whose text reads downward. The scrolling code uses
// it to swap the arrows, the key handling to flip the direction.
bool TcxCustomTabControl::IsReverseOrder() const {
    const bool t2b = (options_ & pcoTopToBottomText) != 0;
    if (IsVerticalPosition(tabPosition_)) return !rotate_ && !t2b;
    return rotate_ && t2b;
}

// Rotating turns the text by a quarter, so side tabs have vertical text unless rotated, and top or
// bottom tabs only when rotated.
bool TcxCustomTabControl::TabTextIsVertical() const { return IsVerticalPosition(tabPosition_) != rotate_; }

bool TcxCustomTabControl::CanChange(int newIndex) {
    (void)newIndex;
    bool allow = true;
    if (lockChangeCount_ == 0 && !HasState(platform::csLoading) && OnChanging) OnChanging(this, allow);
    return allow;
}

void TcxCustomTabControl::FireChange() {
    if (lockChangeCount_ == 0 && !HasState(platform::csLoading) && OnChange) OnChange(this);
}

// -1 means no current tab; other numbers out of range are ignored. While loading, the number is
// stored unchecked and Loaded applies it later. Outside loading nothing changes before CanChange
// agrees, so a refusal leaves the old tab current.
void TcxCustomTabControl::SetTabIndex(int value) {
    if (HasState(platform::csLoading)) {
        tabIndex_ = value;
        return;
    }
    if (value < -1 || value >= tabs_->Count()) return;
    if (InvisibleTabMeansNoTab() && value >= 0 && !tabs_->GetTab(value)->Visible()) value = -1;
    if (value == tabIndex_ || !CanChange(value)) return;
    tabIndex_ = -1;
    // Choosing a tab ends a multiple selection and drops the keyboard focus mark; TabClick relies
    // on this when it sets -1.
    for (TcxTab* tab : tabs_->tabs_) tab->SetSelected(false);
    focusedTab_ = -1;
    tabIndex_ = value;
    // UpdateMainTab reads tabIndex_, and the scrolling below takes mainTab_, so this order has to
    // stay.
    UpdateMainTab();
    if (multiLine_) {
        if (rowCount_ > 0) ArrangeRows();
        Realign();
        if (HandleAllocated()) Invalidate();
    } else {
        MakeTabShown(mainTab_);
        RequestLayout();
    }
    UpdateNavigatorButtons();
    TabIndexChanged();
}

void TcxCustomTabControl::UpdateMainTab() {
    int main = -1;
    if (tabIndex_ >= 0 && tabIndex_ < tabs_->Count()) {
        // tabIndex_ counts all tabs, mainTab_ only the visible ones. For a hidden tab the position
        // that Find reports is used, held to the last visible tab: position 3 among three visible
        // tabs gives 2. With none visible the main tab is -1.
        const TcxVisibleTabList::FindResult r = visibleTabs_->Find(tabIndex_);
        if (r.found)
            main = r.position;
        else if (visibleTabs_->Count() > 0)
            main = std::min(r.position, visibleTabs_->Count() - 1);
    }
    SetMainTab(main);
}

void TcxCustomTabControl::SetMainTab(int visibleIndex) {
    if (mainTab_ == visibleIndex) return;
    const int old = mainTab_;
    mainTab_ = visibleIndex;
    if (painter_) {
        if (old >= 0 && old < visibleTabs_->Count()) painter_->TabChanged(old, tcMainTab);
        if (visibleIndex >= 0) painter_->TabChanged(visibleIndex, tcMainTab);
    }
    UpdateNavigatorButtons();
}

// Brings the stored indexes back into range when the list has become shorter. Marks on a vanished
// tab are dropped, while the shown range moves to the last tab: with three visible tabs an index
// of 3 turns into -1 for hotTab_ but into 2 for firstShown_. With no visible tabs both become -1.
void TcxCustomTabControl::ClipTabIndexes() {
    tabIndex_ = std::min(tabIndex_, tabs_->Count() - 1);
    const int vc = visibleTabs_->Count();
    for (int* index : {&hotTab_, &pressedTab_, &focusedTab_, &mouseDownTab_})
        if (*index >= vc) *index = -1;
    if (mainTab_ >= vc) mainTab_ = -1;
    firstShown_ = std::min(firstShown_, vc - 1);
    lastShown_ = std::min(lastShown_, vc - 1);
    UpdateMainTab();
}

int TcxCustomTabControl::GetTabImageIndex(int tabIndex) {
    int index = tabs_->GetTab(tabIndex)->ImageIndex();
    if (OnGetImageIndex) OnGetImageIndex(this, tabIndex, index);
    if (index < 0) return -1;
    platform::TCustomImageList* images = Images();
    if (images == nullptr || images->Width() <= 0 || images->Height() <= 0 || index >= images->Count()) return -1;
    return index;
}

void TcxCustomTabControl::UpdateImageRotation() {
    if (Images() == nullptr || Images()->Count() == 0) return;
    int angle = 0;
    if (!(painter_ && painter_->UsesNativeTheme()) && TabTextIsVertical())
        angle = (options_ & pcoTopToBottomText) ? 2 : 1;
    // Set only on a change, so that the copies made stay cached.
    if (imageList_->RotationAngle() != angle) imageList_->SetRotationAngle(angle);
}

bool TcxCustomTabControl::CanSelectTab(int tabIndex) {
    TcxTab* tab = tabs_->GetTab(tabIndex);
    return tab->Visible() && tab->Enabled();
}

bool TcxCustomTabControl::CanCloseTab() {
    bool canClose = true;
    if (OnCanClose) OnCanClose(this, canClose);
    return canClose;
}

void TcxCustomTabControl::CloseTab(int tabIndex) {
    tabs_->Delete(tabIndex);
    TabIndexChanged();
}

void TcxCustomTabControl::CloseMainTab() {
    // The tab shown as current is the main tab, which differs from
    // Tabs[TabIndex] when that one is hidden: close what the user sees.
    if (mainTab_ < 0 || !CanCloseTab()) return;
    CloseTab(visibleTabs_->TabIndexAt(mainTab_));
}

void TcxCustomTabControl::TabClick(int visibleIndex) {
    // Ctrl with multiple selection toggles a tab without making it current. On the main tab it
    // sets -1, and SetTabIndex then clears the other selected tabs too.
    if (multiSelect_ && painter_ && painter_->AllowsMultiSelect() && platform::GetKeyState(platform::VK_CONTROL) < 0) {
        if (visibleIndex == mainTab_) {
            SetTabIndex(-1);
        } else {
            TcxTab* tab = visibleTabs_->Tab(visibleIndex);
            tab->SetSelected(!tab->Selected());
        }
        return;
    }
    SetTabIndex(visibleTabs_->TabIndexAt(visibleIndex));
}

// ---- Navigator buttons and scrolling ----

void TcxCustomTabControl::UpdateNavigatorButtons() {
    const int vc = visibleTabs_->Count();
    // The buttons are named by their place on the screen, so in reverse order the one at the top
    // or left moves forward through the tabs.
    const TcxPCNavigatorButton forward = IsReverseOrder() ? nbTopLeft : nbBottomRight;
    const TcxPCNavigatorButton backward = IsReverseOrder() ? nbBottomRight : nbTopLeft;
    auto update = [&](TcxPCNavigatorButton b, bool enabled) {
        if (!(shownButtons_ & NavButton(b))) return;
        const TcxPCNavigatorButtonState old = buttonStates_[b];
        if (!enabled)
            buttonStates_[b] = nbsDisabled;
        else if (old == nbsDisabled)
            buttonStates_[b] = nbsNormal;
        if (buttonStates_[b] == old) return;
        // Dropping the press here also ends the repeated scrolling, because the next timer tick
        // finds no pressed arrow and switches the timer off.
        if (buttonStates_[b] == nbsDisabled) pressedButtons_ = 0;
        if (painter_) painter_->InvalidateNavigatorButton(b, old);
    };
    // With five tabs and lastShown_ at 4, forward stays enabled while allFit_ is false and
    // firstShown_ is 2; it goes off once allFit_ holds or firstShown_ is 4 as well.
    update(forward, !(lastShown_ == vc - 1 && (allFit_ || firstShown_ == lastShown_)));
    update(backward, firstShown_ > 0);
    update(nbClose, mainTab_ >= 0);
}

void TcxCustomTabControl::ScrollBy(int delta) {
    const int vc = visibleTabs_->Count();
    if (vc == 0) return;
    firstShown_ = std::clamp(firstShown_ + delta, 0, vc - 1);
    RequestLayout();
}

// The arrows scroll at once and then repeat while held; the go and close buttons just show as
// pressed and act when the mouse is released.
void TcxCustomTabControl::PressNavigatorButton(TcxPCNavigatorButton button) {
    if (!(shownButtons_ & NavButton(button)) || buttonStates_[button] == nbsDisabled ||
        (pressedButtons_ & NavButton(button)))
        return;
    const TcxPCNavigatorButtonState old = buttonStates_[button];
    pressedButtons_ |= NavButton(button);
    buttonStates_[button] = nbsPressed;
    if (painter_) painter_->InvalidateNavigatorButton(button, old);
    if (button != nbTopLeft && button != nbBottomRight) return;
    const TcxPCNavigatorButton forward = IsReverseOrder() ? nbTopLeft : nbBottomRight;
    ScrollBy(button == forward ? 1 : -1);
    if (!scrollTimer_) {
        scrollTimer_ = std::make_unique<foundation::TcxTimer>();
        scrollTimer_->SetOnTimer([this](platform::TObject* sender) { ScrollTimerTick(sender); });
    }
    // Switching off and on starts a full first wait of 300, longer than the 150 that each tick
    // sets for the repeats, so a short click moves by a single tab. An earlier press may have left
    // the shorter interval behind.
    scrollTimer_->SetEnabled(false);
    scrollTimer_->SetInterval(300);
    scrollTimer_->SetEnabled(true);
}

void TcxCustomTabControl::ScrollTimerTick(platform::TObject*) {
    scrollTimer_->SetInterval(150);
    const TcxPCNavigatorButton forward = IsReverseOrder() ? nbTopLeft : nbBottomRight;
    const TcxPCNavigatorButton backward = IsReverseOrder() ? nbBottomRight : nbTopLeft;
    if ((pressedButtons_ & NavButton(forward)) && buttonStates_[forward] != nbsDisabled)
        ScrollBy(1);
    else if ((pressedButtons_ & NavButton(backward)) && buttonStates_[backward] != nbsDisabled)
        ScrollBy(-1);
    else
        scrollTimer_->SetEnabled(false);
}

void TcxCustomTabControl::ShowGoDialog() {
    if (goDialog_ == nullptr) return;
    goDialog_->Fill(this, (options_ & pcoSort) != 0);
    const TRect r = painter_->GoDialogButtonBounds();
    const platform::TPoint p = ClientToScreen({r.Left, r.Bottom});
    goDialog_->Popup(p.X, p.Y);
    // -1 selects nothing; the call is needed to bring the button back and clear goDialogOpen_ when
    // the menu is left without a choice.
    CloseGoDialog(-1);
}

void TcxCustomTabControl::CloseGoDialog(int tabIndex) {
    // The click that closed the menu must not open it again.
    platform::MSG msg;
    // A press found waiting is left in the queue; if it lands on the go button, MouseDown skips it
    // once and clears the flag.
    if (HandleAllocated() &&
        platform::PeekMessage(&msg, Handle(), platform::WM_LBUTTONDOWN, platform::WM_LBUTTONDBLCLK, platform::PM_NOREMOVE))
        ignoreNextGoPress_ = true;
    if (goDialogOpen_ || (pressedButtons_ & NavButton(nbGoDialog))) {
        goDialogOpen_ = false;
        buttonStates_[nbGoDialog] = nbsNormal;
        pressedButtons_ = 0;
        if (painter_) painter_->InvalidateNavigatorButton(nbGoDialog, nbsPressed);
    }
    if (tabIndex >= 0) SetTabIndex(tabIndex);
}

void TcxCustomTabControl::ReleaseNavigatorButton() {
    if (scrollTimer_) scrollTimer_->SetEnabled(false);
    // The go button stays pressed while its menu is open and is reset by CloseGoDialog, hence the
    // early return.
    if (pressedButtons_ == NavButton(nbGoDialog) && !HasState(platform::csDesigning)) {
        goDialogOpen_ = true;
        ShowGoDialog();
        return;
    }
    // Noted before the pressed set is cleared. Closing comes last because it can delete a tab and
    // run handlers, which then find the buttons in their final state.
    const bool closeAlone = pressedButtons_ == NavButton(nbClose);
    for (int b = 0; b < 4; ++b) {
        if (!(pressedButtons_ & NavButton(static_cast<TcxPCNavigatorButton>(b)))) continue;
        const TcxPCNavigatorButtonState old = buttonStates_[b];
        if (old == nbsPressed) buttonStates_[b] = nbsNormal;
        if (painter_) painter_->InvalidateNavigatorButton(static_cast<TcxPCNavigatorButton>(b), old);
    }
    pressedButtons_ = 0;
    UpdateNavigatorButtons();
    if (closeAlone) CloseMainTab();
}

// ---- Mouse and keys ----

int TcxCustomTabControl::VisibleTabAtPoint(int x, int y) {
    if (rowCount_ == 0 || visibleTabs_->Count() == 0) return -1;
    // On a single line just the tabs scrolled into view are tried. The bounds are a quick first
    // test and the painter has the last word; where tabs overlap, the first one that accepts the
    // point wins.
    const int from = multiLine_ ? 0 : firstShown_;
    const int to = multiLine_ ? visibleTabs_->Count() - 1 : lastShown_;
    for (int i = std::max(from, 0); i <= to; ++i) {
        const TRect r = visibleTabs_->Tab(i)->VisibleBounds();
        if (platform::PtInRect(&r, {x, y}) && painter_->TabContainsPoint(i, x, y)) return i;
    }
    return -1;
}

int TcxCustomTabControl::TabIndexAtPoint(int x, int y) {
    const int vi = VisibleTabAtPoint(x, y);
    return vi < 0 ? -1 : visibleTabs_->TabIndexAt(vi);
}

void TcxCustomTabControl::MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    TcxControl::MouseDown(button, shift, x, y);
    if (hideTabs_ || button != platform::mbLeft || !painter_) return;
    const int b = painter_->NavigatorButtonAt(x, y);
    if (b >= 0) {
        // The flag is dropped by a press on any navigator button, so it suppresses one press at
        // most.
        const bool ignore = b == nbGoDialog && ignoreNextGoPress_;
        ignoreNextGoPress_ = false;
        if (!ignore) PressNavigatorButton(static_cast<TcxPCNavigatorButton>(b));
        return;
    }
    const int vi = VisibleTabAtPoint(x, y);
    mouseDownTab_ = vi;
    if (vi < 0 || !visibleTabs_->Tab(vi)->Enabled()) return;
    // Ordinary tabs change on the press, button-like ones on the release, and then only if the
    // mouse is still over the same tab.
    if (!painter_->TabsAreButtons()) {
        TabClick(vi);
    } else {
        pressedTab_ = vi;
        painter_->TabChanged(vi, tcPressed);
    }
}

void TcxCustomTabControl::MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    TcxControl::MouseUp(button, shift, x, y);
    if (hideTabs_ || button != platform::mbLeft || !painter_ || goDialogOpen_) return;
    if (pressedButtons_ != 0) {
        ReleaseNavigatorButton();
        return;
    }
    const int vi = VisibleTabAtPoint(x, y);
    if (painter_->TabsAreButtons() && pressedTab_ >= 0) {
        const int pressed = pressedTab_;
        // Cleared before the painter is told, so the tab is redrawn unpressed, and before
        // TabClick, whose handlers may remove tabs.
        pressedTab_ = -1;
        painter_->TabChanged(pressed, tcPressed);
        if (vi == pressed) TabClick(vi);
    }
}

void TcxCustomTabControl::MouseMove(platform::TShiftState shift, int x, int y) {
    TcxControl::MouseMove(shift, x, y);
    if (goDialogOpen_ || !painter_) return;
    if (pressedButtons_ != 0) {
        const int b = painter_->NavigatorButtonAt(x, y);
        // Leaving a pressed button cancels the press for good: scrolling stops, and coming back
        // without a new click does nothing. A pressed tab is treated the same way below.
        if (b < 0 || !(pressedButtons_ & NavButton(static_cast<TcxPCNavigatorButton>(b)))) {
            if (scrollTimer_) scrollTimer_->SetEnabled(false);
            for (int k = 0; k < 4; ++k) {
                if (!(pressedButtons_ & NavButton(static_cast<TcxPCNavigatorButton>(k)))) continue;
                buttonStates_[k] = nbsNormal;
                painter_->InvalidateNavigatorButton(static_cast<TcxPCNavigatorButton>(k), nbsPressed);
            }
            pressedButtons_ = 0;
            UpdateNavigatorButtons();
        }
    }
    if (pressedTab_ >= 0 && VisibleTabAtPoint(x, y) != pressedTab_) {
        const int pressed = pressedTab_;
        pressedTab_ = -1;
        painter_->TabChanged(pressed, tcPressed);
    }
    UpdateHotTrack();
}

bool TcxCustomTabControl::DoMouseWheel(platform::TShiftState shift, int wheelDelta, platform::TPoint mousePos) {
    if (multiLine_ || firstShown_ < 0 || rowCount_ == 0 || visibleTabs_->Count() == 0)
        return TcxControl::DoMouseWheel(shift, wheelDelta, mousePos);
    const platform::TPoint p = ScreenToClient(mousePos);
    const TRect r = visibleTabs_->Tab(firstShown_)->DisplayBounds();
    // Only the position across the strip is checked, so the wheel works beside the last tab as
    // well.
    const bool over = IsVerticalPosition(tabPosition_) ? p.X >= r.Left && p.X < r.Right : p.Y >= r.Top && p.Y < r.Bottom;
    if (!over) return TcxControl::DoMouseWheel(shift, wheelDelta, mousePos);
    const TcxPCNavigatorButton arrow = wheelDelta < 0 ? nbBottomRight : nbTopLeft;
    const TcxPCNavigatorButton forward = IsReverseOrder() ? nbTopLeft : nbBottomRight;
    // Turning the wheel down means the bottom or right arrow; in reverse order that is backward
    // and scrolls by -1. The wheel counts as handled even when the arrow is disabled, so nothing
    // else scrolls once the tabs have reached their end.
    if (buttonStates_[arrow] != nbsDisabled && (shownButtons_ & NavButton(arrow))) ScrollBy(arrow == forward ? 1 : -1);
    return true;
}

void TcxCustomTabControl::KeyDown(std::uint16_t& key, platform::TShiftState shift) {
    if (HandleNavigationKey(key, shift))
        key = 0;
    else
        TcxControl::KeyDown(key, shift);
}

// Serves both KeyDown and CMDialogKey. A movement key counts as used up even when no tab can be
// reached, so an arrow at the last tab does not go on to the inherited handling. Alt, alone or
// with Shift, is left to others.
bool TcxCustomTabControl::HandleNavigationKey(std::uint16_t key, platform::TShiftState shift) {
    const int vc = visibleTabs_->Count();
    const platform::TShiftState mods = shift & (platform::ssShift | platform::ssAlt | platform::ssCtrl);
    if (hideTabs_ || vc == 0 || mods == platform::ssAlt || mods == (platform::ssShift | platform::ssAlt)) return false;
    int direction = 0;
    bool wrap = false;
    bool toEnd = false;
    const bool ctrl = (mods & platform::ssCtrl) != 0;
    switch (key) {
        case platform::VK_TAB:
            if (!ctrl) return false;
            direction = (mods & platform::ssShift) ? -1 : 1;
            wrap = true;
            break;
        case platform::VK_LEFT:
        case platform::VK_UP: direction = -1; break;
        case platform::VK_RIGHT:
        case platform::VK_DOWN: direction = 1; break;
        case platform::VK_HOME: direction = 1, toEnd = true; break;
        case platform::VK_END: direction = -1, toEnd = true; break;
        case platform::VK_RETURN:
        case platform::VK_SPACE:
            if (focusedTab_ >= 0) SetTabIndex(visibleTabs_->TabIndexAt(focusedTab_));
            return focusedTab_ >= 0;
        default: return false;
    }
    // The arrows, Home and End follow the screen, so reverse order flips them: Home then goes to
    // the last tab. Ctrl+Tab keeps to the order of the tabs.
    if (IsReverseOrder() && key != platform::VK_TAB) direction = -direction;
    int candidate;
    const int from = focusedTab_ >= 0 ? focusedTab_ : mainTab_;
    if (toEnd)
        candidate = direction > 0 ? 0 : vc - 1;
    else if (from >= 0)
        candidate = from + direction;
    else
        candidate = direction > 0 ? 0 : vc - 1;
    auto selectable = [&](int vi) { return visibleTabs_->Tab(vi)->RealEnabled(); };
    int target = -1;
    // At most vc steps are made, so the search ends even if every tab is disabled. Ctrl+Tab wraps:
    // going back from 0 of five tabs gives -1, and (-1 + 5) % 5 is 4. The arrows stop at the ends.
    // Disabled tabs are skipped in the same direction.
    for (int steps = 0; steps < vc; ++steps) {
        if (candidate < 0 || candidate >= vc) {
            if (!wrap) break;
            candidate = (candidate + vc) % vc;
        }
        if (selectable(candidate)) {
            target = candidate;
            break;
        }
        candidate += direction;
    }
    if (target < 0) return true;
    // On button-like tabs the arrows just move the focus mark, and Enter or Space selects;
    // Ctrl+Tab, and any movement key with other painters, selects at once.
    if (painter_->TabsAreButtons() && key != platform::VK_TAB) {
        const int old = focusedTab_;
        focusedTab_ = target;
        if (old >= 0) painter_->TabChanged(old, tcKeyboardFocus);
        painter_->TabChanged(target, tcKeyboardFocus);
        MakeTabShown(target);
        RequestLayout();
    } else {
        SetTabIndex(visibleTabs_->TabIndexAt(target));
    }
    return true;
}

void TcxCustomTabControl::Paint() {
    if (HasState(platform::csDestroying) || !painter_) return;
    // Painting can take areas out of the clip, as DrawTabContent does, so the clip is saved here
    // and put back on an exception too; otherwise later drawing on this canvas would have holes.
    Canvas()->PushClipRegion();
    // A clip that reaches past the control (a DC without one is open to a
    // huge rectangle) would be cut to the bitmap again at every step of the
    // painters' clipping; the control's own bounds are all a paint touches.
    Canvas()->NarrowClipRect(platform::Rect(0, 0, Width(), Height()));
    try {
        painter_->Paint();
    } catch (...) {
        Canvas()->PopClipRegion();
        throw;
    }
    Canvas()->PopClipRegion();
}

void TcxCustomTabControl::AdjustClientRect(TRect& rect) {
    // During loading the children are aligned within the rectangle that was stored with the
    // control, if storedTopRead_ tells that one was read. Afterwards the painter's rectangle
    // counts.
    if (HasState(platform::csLoading) || !painter_) {
        if (HasState(platform::csLoading) && storedTopRead_)
            rect = storedClientRect_;
        else
            TcxControl::AdjustClientRect(rect);
        return;
    }
    rect = painter_->DisplayRect();
}

void TcxCustomTabControl::Resize() {
    RequestLayout();
    TcxControl::Resize();
    if ((options_ & pcoRedrawOnResize) && painter_ && painter_->RedrawsOnResize()) Invalidate();
}

// A child asking for the background under it passes its DC twice; the
// control's own erase is left to the painter, which paints every pixel.
void TcxCustomTabControl::WMEraseBkgnd(platform::TMessage& m) {
    if (m.WParam != 0 && static_cast<std::intptr_t>(m.WParam) == m.LParam) {
        PaintBackgroundOnDC(reinterpret_cast<platform::HDC>(m.WParam));
        m.Result = 1;
        return;
    }
    InheritedMessage(m);
}

void TcxCustomTabControl::PaintBackgroundOnDC(platform::HDC dc) {
    if (!painter_ || dc == nullptr) return;
    platform::TCanvas target;
    target.SetHandle(dc);
    foundation::TcxCanvas* canvas = Canvas();
    platform::TCanvas* own = canvas->Canvas();
    // The painter draws through the control's canvas, which is lent the foreign DC for this call.
    // The normal and the failing path both restore the control's own canvas and detach the DC,
    // which belongs to the caller, before target goes out of scope.
    canvas->SetCanvas(&target);
    try {
        painter_->PaintClientArea();
    } catch (...) {
        canvas->SetCanvas(own);
        target.SetHandle(nullptr);
        throw;
    }
    canvas->SetCanvas(own);
    target.SetHandle(nullptr);
}

void TcxCustomTabControl::DefineProperties(platform::TFiler* filer) {
    TcxControl::DefineProperties(filer);
    auto* ancestor = dynamic_cast<TcxCustomTabControl*>(filer->Ancestor());
    const TRect own = painter_ ? painter_->DisplayRect() : TRect{};
    const TRect theirs = ancestor && ancestor->painter_ ? ancestor->painter_->DisplayRect() : TRect{};
    // Bottom and left are left out when 0 without an ancestor; right and top always go.
    auto stored = [&](int value, int ancestorValue, bool zeroOmitted) {
        // With an ancestor a 0 is written too when it differs: if the ancestor has 4, leaving the
        // 0 out would let the 4 stand.
        return ancestor ? value != ancestorValue : (!zeroOmitted || value != 0);
    };
    filer->DefineProperty(
        "ClientRectBottom", [this](platform::TReader& r) { storedClientRect_.Bottom = static_cast<int>(r.ReadInteger()); },
        [own](platform::TWriter& w) { w.WriteInteger(own.Bottom); }, stored(own.Bottom, theirs.Bottom, true));
    filer->DefineProperty(
        "ClientRectLeft", [this](platform::TReader& r) { storedClientRect_.Left = static_cast<int>(r.ReadInteger()); },
        [own](platform::TWriter& w) { w.WriteInteger(own.Left); }, stored(own.Left, theirs.Left, true));
    filer->DefineProperty(
        "ClientRectRight", [this](platform::TReader& r) { storedClientRect_.Right = static_cast<int>(r.ReadInteger()); },
        [own](platform::TWriter& w) { w.WriteInteger(own.Right); }, stored(own.Right, theirs.Right, false));
    filer->DefineProperty(
        "ClientRectTop",
        [this](platform::TReader& r) {
            storedClientRect_.Top = static_cast<int>(r.ReadInteger());
            // Without an ancestor Top is written in every case, so its arrival shows that a
            // rectangle was stored; AdjustClientRect waits for this flag.
            storedTopRead_ = true;
        },
        [own](platform::TWriter& w) { w.WriteInteger(own.Top); }, stored(own.Top, theirs.Top, false));
}

void TcxCustomTabControl::ChangeScale(int multiplier, int divider) {
    TcxControl::ChangeScale(multiplier, divider);
    if (divider == 0) return;
    // The product is formed in 64 bits so that it cannot overflow before the division: 100 scaled
    // by 144 over 96 becomes 150. Fractions are cut off toward zero.
    auto scale = [&](int v) { return static_cast<int>(static_cast<long long>(v) * multiplier / divider); };
    storedClientRect_ = platform::Rect(scale(storedClientRect_.Left), scale(storedClientRect_.Top),
                                       scale(storedClientRect_.Right), scale(storedClientRect_.Bottom));
}

void TcxCustomTabControl::FocusChanged() {
    TcxControl::FocusChanged();
    if (HasState(platform::csDestroying) || !painter_ || mainTab_ < 0 || mainTab_ >= visibleTabs_->Count()) return;
    // Only the main tab is redrawn for a change of focus, and not even that one when it has no
    // visible part.
    if (visibleTabs_->Tab(mainTab_)->HasVisibleRect()) painter_->TabChanged(mainTab_, tcFocus);
}

}  // namespace controls
