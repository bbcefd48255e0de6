// The radio group: items with values, the value <-> item index mapping,
// the child buttons, the check mark following the value, and the item
// index kept with its item when single items come and go.
#include "ui/controls/buttons/radio_group.h"

#include <algorithm>

#include "platform/base/codepage.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/graphics_objects.h"
#include "platform/rtl/units.h"
#include "platform/user/button.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "ui/controls/buttons/radio_group_filter.h"
#include "ui/editors/filter_edit_helper.h"
#include "ui/data/values/variants.h"
#include "ui/editors/edit_strings.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/core/resource_strings.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/theme/theme_manager.h"

namespace controls {

using namespace platform;

// --- Items ------------------------------------------------------------------------

void TcxRadioGroupItem::SetValue(const Variant& value) {
    // The types are compared before the values, so going from the number 1 to the text "1" counts
    // as a change whatever the comparison says. Two nulls are equal without comparing, and an
    // equal value sends no change notice.
    if (value.VarType() == value_.VarType() && (value.IsNull() || value == value_)) return;
    value_ = value;
    ItemChanged();
}

// An item without a value stands for its caption: with the caption "Yes" and a null value the
// result is "Yes". IndexOfValue applies the same rule in the other direction.
Variant TcxRadioGroupItem::EffectiveValue() const { return value_.IsNull() ? Variant(Caption()) : value_; }

void TcxRadioGroupItem::Assign(TPersistent* source) {
    TcxButtonGroupItem::Assign(source);
    if (auto* other = dynamic_cast<TcxRadioGroupItem*>(source)) SetValue(other->value_);
}

// --- Properties -------------------------------------------------------------------

TcxCustomRadioGroupProperties::TcxCustomRadioGroupProperties(TPersistent* owner)
    : Derive(owner), defaultCaption_(foundation::ResolveResString(editors::cxSRadioGroupDefaultCaption)) {
    // The collection is replaced by one that creates TcxRadioGroupItem objects; the cast in
    // AddItem depends on this.
    ReplaceItems(std::make_unique<TcxButtonGroupItems>(this, ClassOf<TcxRadioGroupItem>()));
}

TcxRadioGroupItem* TcxCustomRadioGroupProperties::AddItem(const std::string& caption, const Variant& value) {
    // The update bracket joins the new item, its caption and its value into one change.
    cxPersistentBeginUpdate(this);
    auto* item = static_cast<TcxRadioGroupItem*>(Items()->Add());
    item->SetCaption(caption);
    item->SetValue(value);
    cxPersistentEndUpdate(this);
    return item;
}

void TcxCustomRadioGroupProperties::SetDefaultCaption(const std::string& value) {
    if (value == defaultCaption_) return;
    defaultCaption_ = value;
    cxPersistentChanged(this);
}

void TcxCustomRadioGroupProperties::SetDefaultValue(const Variant& value) {
    if (value.VarType() == defaultValue_.VarType() && (value.IsNull() || value == defaultValue_)) return;
    defaultValue_ = value;
    cxPersistentChanged(this);
}

// Finds the first item that stands for the value, so of two items with the same value only the
// earlier one is found. An item without a value is compared by caption, and a null value does not
// match it. With "A" holding no value and "B" holding 2, the text "A" gives 0 and 2 gives 1.
int TcxCustomRadioGroupProperties::IndexOfValue(const Variant& value) const {
    for (int i = 0; i < Items()->Count(); ++i) {
        const TcxRadioGroupItem* item = Item(i);
        if (item->Value().IsNull()) {
            if (!value.IsNull() && value.ToString() == item->Caption()) return i;
        } else if (data::cxVarSameValue(item->Value(), value)) {
            return i;
        }
    }
    return -1;
}

int TcxCustomRadioGroupProperties::EffectiveColumnCount() {
    // There are never more columns than items: 3 columns with 2 items give 2. An empty group would
    // give 0 and is treated as one column.
    const int columns = std::min(Columns(), Items()->Count());
    return columns == 0 ? 1 : columns;
}

std::uint16_t TcxCustomRadioGroupProperties::GetFeatureFlags() {
    return static_cast<std::uint16_t>(TcxCustomButtonGroupProperties::GetFeatureFlags() | 0x210);
}

bool TcxCustomRadioGroupProperties::CompareDisplayValues(const Variant& a, const Variant& b) {
    // Values are the same for display when they lead to the same item. Two different values
    // without an item both give -1 and so count as equal, which fits the default caption shown for
    // both.
    return IndexOfValue(a) == IndexOfValue(b);
}

void TcxCustomRadioGroupProperties::GetDisplayTextOfValue(const Variant& value, std::u16string& text, bool) {
    const int index = IndexOfValue(value);
    text = Utf8ToUtf16(index < 0 ? defaultCaption_ : Item(index)->Caption());
}

void TcxCustomRadioGroupProperties::EditToDisplayValue(const Variant& displayValue, Variant& editValue, bool) {
    // The edit value produced here is the item's index, not the item's value; an unmatched display
    // value gives -1.
    editValue = Variant(IndexOfValue(displayValue));
}

std::unique_ptr<TcxCustomButtonGroupProperties> TcxCustomRadioGroupProperties::NewOfSameKind() {
    return std::make_unique<TcxRadioGroupProperties>(nullptr);
}

const TClassInfo& TcxCustomRadioGroupProperties::GetContainerClass() { return TcxRadioGroup::StaticClass(); }

editors::TcxCustomEdit* TcxCustomRadioGroupProperties::CreateContainer(TComponent* owner, bool isInplace) {
    return new TcxRadioGroup(owner, isInplace);
}

void TcxCustomRadioGroupProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomRadioGroupProperties*>(source);
    if (!other) return TcxCustomButtonGroupProperties::Assign(source);
    cxPersistentBeginUpdate(this);
    TcxCustomButtonGroupProperties::Assign(source);
    SetDefaultCaption(other->defaultCaption_);
    SetDefaultValue(other->defaultValue_);
    SetWordWrap(other->WordWrap());
    cxPersistentEndUpdate(this);
}

// --- Child button -----------------------------------------------------------------

TcxCustomRadioGroupButton::TcxCustomRadioGroupButton(TcxCustomRadioGroup* group) : Derive(group), group_(group) {
    // The button enters itself in the group's list and its destructor takes it out again, so the
    // list holds no deleted buttons, provided the group outlives them.
    group->buttons_.push_back(this);
    LookAndFeel()->ChangeMaster(group->GetStyle()->GetLookAndFeel());
}

TcxCustomRadioGroupButton::~TcxCustomRadioGroupButton() { std::erase(group_->buttons_, this); }

void TcxCustomRadioGroupButton::DeclareMessages(TMessageMap<TcxCustomRadioGroupButton>& map) {
    map.On<&TcxCustomRadioGroupButton::WMGetDlgCode>(WM_GETDLGCODE);
    map.On<&TcxCustomRadioGroupButton::CNCommand>(CN_COMMAND);
    map.On<&TcxCustomRadioGroupButton::WMLButtonDown>(WM_LBUTTONDOWN);
    // Windows sends a double-click message in place of the second press, so both go to the same
    // handler and either can start a drag.
    map.On<&TcxCustomRadioGroupButton::WMLButtonDown>(WM_LBUTTONDBLCLK);
}

bool TcxCustomRadioGroupButton::IsInplace() { return group_->IsEditInplace(); }

// Sets the mark on behalf of the group. The flag lets any call that comes back through SetChecked
// pass without asking or informing the group, and disabled clicks keep OnClick silent. The old
// flag is restored so that nested calls work.
void TcxCustomRadioGroupButton::SetCheckedByGroup(bool value) {
    const bool old = checkingByGroup_;
    checkingByGroup_ = true;
    SetClicksDisabled(true);
    TcxRadioButton::SetChecked(value);
    SetClicksDisabled(false);
    checkingByGroup_ = old;
}

void TcxCustomRadioGroupButton::SetChecked(bool value) {
    if (checkingByGroup_) return TcxRadioButton::SetChecked(value);
    // The user checks a button only when the group may take a new value.
    if (value && !Checked() && !(group_->CanModify() && group_->CanPostValue())) return;
    const bool was = Checked();
    const bool quiet = ClicksDisabled();
    // Checking can run handlers that destroy this button. The token expires with the button, and
    // after each such call it is tested before a member is touched again.
    std::weak_ptr<void> alive = LifeToken();
    // The click comes after the group has taken the new value.
    SetClicksDisabled(true);
    TcxRadioButton::SetChecked(value);
    if (alive.expired()) return;
    SetClicksDisabled(quiet);
    // Unchecking, or checking a button that was already checked, gives the group no new value.
    if (!value || was) return;
    group_->ButtonChecked(this);
    // Click is held back until the group has its value, so an OnClick handler reads the new one.
    // If the caller had disabled clicks, none is sent.
    if (!alive.expired() && !quiet) Click();
}

void TcxCustomRadioGroupButton::Click() {
    if (!group_->HasState(csLoading) && group_->OnClick) group_->OnClick(group_);
}

void TcxCustomRadioGroupButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TcxRadioButton::MouseDown(button, shift, x, y);
    // The group's handlers expect group coordinates: x = 4 on a button whose Left is 10 is passed
    // on as 14.
    group_->MouseDown(button, shift, x + Left(), y + Top());
}

void TcxCustomRadioGroupButton::MouseMove(TShiftState shift, int x, int y) {
    TcxRadioButton::MouseMove(shift, x, y);
    group_->MouseMove(shift, x + Left(), y + Top());
}

void TcxCustomRadioGroupButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TcxRadioButton::MouseUp(button, shift, x, y);
    group_->MouseUp(button, shift, x + Left(), y + Top());
}

// A press on a button of a group that drags itself starts dragging the
// group.
void TcxCustomRadioGroupButton::WMLButtonDown(TMessage& m) {
    if (group_->DragMode() == dmAutomatic && !group_->HasState(csDesigning)) {
        group_->BeginDrag(false);
        return;
    }
    InheritedMessage(m);
}

void TcxCustomRadioGroupButton::CNCommand(TMessage& m) {
    // A command that arrives while another is being handled is dropped, so one click cannot set
    // off a second one inside itself.
    if (inCommand_) return;
    inCommand_ = true;
    try {
        InheritedMessage(m);
    } catch (...) {
        inCommand_ = false;
        throw;
    }
    inCommand_ = false;
}

void TcxCustomRadioGroupButton::WMGetDlgCode(TMessage& m) {
    InheritedMessage(m);
    if (group_->IsEditInplace()) {
        // In an editor the arrow keys and Tab must reach the button instead of moving the dialog's
        // focus. GetKeyState is negative while Ctrl is down, and Ctrl+Tab is then left to the
        // dialog.
        m.Result |= DLGC_WANTARROWS;
        if (GetKeyState(VK_CONTROL) >= 0) m.Result |= DLGC_WANTTAB;
    }
}

void TcxCustomRadioGroupButton::CaptionFontAndColor(TFont* font, TColor& color) {
    // The group's caption font is brought up to date before it is copied, so the buttons share the
    // group's font and not one of their own.
    group_->RefreshCaptionFont();
    font->Assign(group_->CaptionFont());
    color = Enabled() ? group_->CaptionFont()->Color() : clGrayText;
}

void TcxCustomRadioGroupButton::KeyDown(std::uint16_t& key, TShiftState shift) {
    // The group sees the key first; a key set to 0 has been used up and goes no further.
    group_->ButtonKeyDown(key, shift);
    if (key != 0) TcxRadioButton::KeyDown(key, shift);
}

void TcxCustomRadioGroupButton::KeyPress(char16_t& key) {
    // Space and Backspace are blanked when the group may not be modified. The inherited handler
    // still runs, but with an empty key.
    if ((key == u' ' || key == u'\b') && !group_->CanModify()) key = 0;
    TcxRadioButton::KeyPress(key);
}

// --- Group ------------------------------------------------------------------------

TcxCustomRadioGroup::TcxCustomRadioGroup(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    ReplaceProperties(std::make_unique<TcxRadioGroupProperties>(this));
    // Of the inherited style bits only csParentBackground is kept; the rest are replaced by this
    // list.
    controlStyle_ = (controlStyle_ & csParentBackground) | csCaptureMouse | csClickEvents | csSetCaption |
                    csDoubleClicks | csReplicatable;
    SetBounds(Left(), Top(), 185, 105);
}

TcxCustomRadioGroup::~TcxCustomRadioGroup() {
    // The buttons are deleted while the group is still whole, because each one's destructor
    // removes it from buttons_. That removal is also what ends the loop.
    adjusting_ = true;
    while (!buttons_.empty()) delete buttons_.back();
}

TcxCustomRadioGroupProperties* TcxCustomRadioGroup::RadioProperties() const {
    return static_cast<TcxCustomRadioGroupProperties*>(ActiveProperties());
}

TcxCustomRadioGroupButton* TcxCustomRadioGroup::RadioButton(int index) const {
    return static_cast<TcxCustomRadioGroupButton*>(Button(index));
}

int TcxCustomRadioGroup::CheckedIndex() const {
    for (int i = 0; i < ButtonCount(); ++i)
        if (RadioButton(i)->Checked()) return i;
    return -1;
}

int TcxCustomRadioGroup::ItemIndex() const {
    // While loading, updating or designing, the check marks are not the reference, so the stored
    // index answers in their place.
    if (HasState(csLoading | csReading | csUpdating | csDesigning)) return storedItemIndex_;
    return CheckedIndex();
}

void TcxCustomRadioGroup::SetItemIndex(int value) {
    if (!HasState(csLoading | csReading | csUpdating)) {
        // With 3 buttons, 7 becomes 2 and -5 becomes -1; with no buttons the result is -1.
        const int index = std::clamp(value, -1, ButtonCount() - 1);
        // The index is turned into a value and then back into a mark. An index of -1 means the
        // default value, so if an item has that value, that item ends up checked. Force sets the
        // marks even if the index seems unchanged.
        ApplyValue(PrepareValueForEditing(index), true);
    }
    // The value is stored as given, without clamping, since the buttons may not be there yet
    // during loading; Loaded applies it later.
    if (HasState(csLoading | csReading | csUpdating | csDesigning)) storedItemIndex_ = value;
}

Variant TcxCustomRadioGroup::PrepareValueForEditing(int index) const {
    TcxCustomRadioGroupProperties* props = RadioProperties();
    if (index < 0 || index >= props->Items()->Count()) return props->DefaultValue();
    return props->Item(index)->EffectiveValue();
}

void TcxCustomRadioGroup::CheckButton(int index) {
    // A negative index clears all marks, and an index past the last button leaves them alone.
    if (index < 0) {
        for (int i = 0; i < ButtonCount(); ++i) RadioButton(i)->SetCheckedByGroup(false);
    } else if (index < ButtonCount()) {
        TcxCustomRadioGroupButton* button = RadioButton(index);
        // The others are cleared before the new mark is set, so two buttons are not checked at the
        // same time.
        for (int i = 0; i < ButtonCount(); ++i)
            if (i != index) RadioButton(i)->SetCheckedByGroup(false);
        button->SetCheckedByGroup(true);
        // Focus follows the mark only if it is already in the group; otherwise setting a value
        // from code would take it from another control.
        if ((Focused() || FocusedButtonIndex() >= 0) && !button->Focused() && button->CanFocus()) button->SetFocus();
    }
    if (HasState(csLoading | csUpdating | csDesigning)) storedItemIndex_ = index;
}

void TcxCustomRadioGroup::ApplyValue(const Variant& value, bool force) {
    // Carries a value to the check marks. While the lock is held ButtonChecked returns at once, so
    // marks set here do not write a value back; it is a counter because calls can nest. The old
    // value is read before the assignment, as OnChange fires only when type or content differs.
    ++changeLock_;
    const Variant old = EditValue();
    TcxCustomEdit::AssignEditValue(value);
    const int index = RadioProperties()->IndexOfValue(value);
    if (force || index != CheckedIndex()) CheckButton(index);
    if (!(old.VarType() == value.VarType() && (old.IsNull() || old == value))) FireOnChange();
    --changeLock_;
}

void TcxCustomRadioGroup::AssignEditValue(const Variant& value) { ApplyValue(value, false); }

void TcxCustomRadioGroup::ButtonChecked(TcxCustomRadioGroupButton* button) {
    // Takes the opposite way to ApplyValue: a button checked by the user becomes the group's
    // value.
    if (changeLock_ > 0 || HasState(csLoading)) return;
    // Noted before the value is set, since the edit's handlers may move the focus and the decision
    // to post depends on where it was at the click.
    focusedWhileClicking_ = Focused() || FocusedButtonIndex() >= 0;
    const int index = IndexOfButton(button);
    UserEditValue(PrepareValueForEditing(index));
    // If two items share a value, the lookup by value finds the first of them; this puts the mark
    // on the button that was really checked.
    if (CheckedIndex() != index) CheckButton(index);
    if (focusedWhileClicking_ && RadioProperties()->ImmediatePost() && CanPostValue()) ValidateAndPost(false);
}

void TcxCustomRadioGroup::ButtonKeyDown(std::uint16_t& key, TShiftState shift) {
    // An arrow key moves within the group and is cleared, so neither OnKeyDown nor the button's
    // own handling sees it.
    if (HandleArrowKey(key)) {
        key = 0;
        return;
    }
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

TWinControl* TcxCustomRadioGroup::CreateButton() { return new TcxCustomRadioGroupButton(this); }

void TcxCustomRadioGroup::InitializeButton(TWinControl* button) {
    TcxCustomButtonGroup::InitializeButton(button);
    auto* radio = static_cast<TcxCustomRadioGroupButton*>(button);
    radio->SetTransparent(Transparent());
    radio->SetParentBackground(ParentBackground());
}

bool TcxCustomRadioGroup::IsButtonNativeStyle() {
    return GetStyle()->GetLookAndFeel()->NativeStyle() && foundation::ThemeHandleOfPart(foundation::totButton);
}

TcxButtonGroupMetrics TcxCustomRadioGroup::GetButtonMetrics() {
    // n and p serve as 0 or 1 in the sums below. Standing alone, the side paddings are 6 and the
    // width correction is -6; in an editor they are 1 and -2, and the top correction goes from -6
    // to -5.
    const int n = IsButtonNativeStyle() ? 1 : 0, p = IsEditInplace() ? 1 : 0;
    TcxButtonGroupMetrics m;
    m.captionGapBeforeGlyph = n ? 1 : 3;
    m.topCorrection = p - 6;
    m.gapAfterGlyph = n ? 5 : 7;
    m.rightPadding = 6 - 5 * p;
    m.leftPadding = 6 - 5 * p;
    m.widthCorrection = 4 * p - 6;
    m.columnSpacing = 0;
    const TSize glyph = GetStyle()->GetLookAndFeel()->ActivePainter()->RadioButtonExtent();
    m.glyphWidth = glyph.cx;
    m.glyphHeight = glyph.cy;
    return m;
}

void TcxCustomRadioGroup::SynchronizeButtons() {
    TcxButtonGroupItems* items = RadioProperties()->Items();
    // Read before the inherited call, which brings the buttons in line with the items and so may
    // change what ItemIndex reports.
    int remembered = ItemIndex();
    // A single add or delete moves the remembered index with its item; the
    // checked item itself going leaves none checked and the value as it is.
    if (items->SingleChangePending() && remembered >= 0) {
        // With index 2 remembered, an item added at 1 makes it 3, one deleted at 0 makes it 1, and
        // deleting item 2 itself makes it -1.
        const int at = items->ChangedItemIndex();
        if (items->ChangedItemOperation() == bgcAdd && at <= remembered) ++remembered;
        else if (items->ChangedItemOperation() == bgcDelete && at == remembered) remembered = -1;
        else if (items->ChangedItemOperation() == bgcDelete && at < remembered) --remembered;
    }
    TcxCustomButtonGroup::SynchronizeButtons();
    // Applying the index also sets the value and may fire OnChange, so it is done only when the
    // mark is no longer on the remembered item.
    if (!HasState(csLoading) && remembered != CheckedIndex()) SetItemIndex(remembered);
    for (int i = 0; i < ButtonCount(); ++i) {
        TcxCustomRadioGroupButton* button = RadioButton(i);
        button->SetCaption(RadioProperties()->Item(i)->Caption());
        button->SetWordWrap(RadioProperties()->WordWrap());
        button->SetTransparent(Transparent());
        if (button->HandleAllocated()) button->Invalidate();
    }
}

void TcxCustomRadioGroup::Loaded() {
    TcxCustomButtonGroup::Loaded();
    // The default value is set under the lock, so no button reports back as if the user had
    // checked it. The stored index comes afterwards and therefore decides the final value.
    ++changeLock_;
    SetEditValue(RadioProperties()->DefaultValue());
    --changeLock_;
    SetItemIndex(storedItemIndex_);
}

void TcxCustomRadioGroup::ActivateInPlace() {
    TcxCustomEdit::ActivateInPlace();
    if (ButtonCount() == 0) return;
    // With nothing checked the index is -1, and the first button gets the focus.
    const int index = std::max(0, ItemIndex());
    TcxCustomRadioGroupButton* button = RadioButton(index);
    if (button->CanFocus()) button->SetFocus();
}

void TcxCustomRadioGroup::ActivateByMouse(TShiftState shift, TPoint p) {
    // The point is in the parent's coordinates, like Left and Top, so subtracting them gives the
    // position inside the group.
    const TPoint local{p.X - Left(), p.Y - Top()};
    for (int i = 0; i < ButtonCount(); ++i) {
        TWinControl* button = Button(i);
        const TRect r{button->Left(), button->Top(), button->Left() + button->Width(), button->Top() + button->Height()};
        if (!PtInRect(&r, local) || !button->HandleAllocated()) continue;
        // The messages carry the centre of the button that was hit instead of the real point.
        // SendMessage waits for each one, so the button has handled the move before the press or
        // release arrives.
        const LPARAM centre = MAKELPARAM(button->Width() / 2, button->Height() / 2);
        SendMessage(button->Handle(), WM_MOUSEMOVE, 0, centre);
        if (shift & ssLeft) SendMessage(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, centre);
        else SendMessage(button->Handle(), WM_LBUTTONUP, 0, centre);
        return;
    }
}

// --- Unit -------------------------------------------------------------------------

void AddButtonsUnits() {
    // The unit has two callbacks: the first registers the properties class and its filter helper,
    // the second removes that same helper pair.
    platform::AddUnit(
        "cxRadioGroup",
        [] {
            editors::EditPropertiesRegistry()->RegisterItem(
                TcxRadioGroupProperties::StaticClass(),
                foundation::ResolveResString(editors::scxSEditRepositoryRadioGroupItem));
            editors::FilterEditHelperRegistry()->AddPair(TcxRadioGroupProperties::StaticClass(),
                                                         TcxFilterRadioGroupHelper::Class());
            WM_DXUPDATENONCLIENTAREA();
        },
        [] {
            editors::UnregisterFilterEditHelper(TcxRadioGroupProperties::StaticClass(),
                                                TcxFilterRadioGroupHelper::Class());
        });
}

}  // namespace controls
