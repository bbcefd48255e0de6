// The check list box container: the edit value and its format, images,
// checks, sizes, the data binding and the read-only rules.
#include "ui/controls/lists/check_list_box.h"

#include <algorithm>

#include "platform/forms/actions.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/change_link.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/textcase.h"
#include "platform/user/keys.h"
#include "ui/controls/lists/list_strings.h"
#include "ui/data/values/data_binding.h"
#include "ui/editors/check_drawing.h"
#include "ui/editors/paint_utils.h"
#include "ui/foundation/core/components.h"
#include "ui/foundation/core/exception.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/graphics_helpers.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/theme/theme_manager.h"

namespace controls {

using namespace platform;
using namespace foundation;
using namespace editors;

namespace {

// Keeps the check states of a list and a single edit value in step, and carries that value to and
// from a data binding. Data arrives through DataChange, which calls SetEditValue and then
// EditValueToStates; the other way, StatesToEditValue builds the value from the items and
// UpdateData stores it. editValueFromChecks_ remembers which side spoke last, and a change of
// format relies on it. With the checks hidden, the binding carries the caption of the selected
// item instead. The list itself lives in the inner control, which the constructor must create
// before anything here can measure or paint.
constexpr int IntegerFormatLimit = 64;

// The types must match too, so the integer 1 and the text "1" count as different whatever the
// comparison of variants makes of them.
bool EqualsExact(const Variant& a, const Variant& b) { return a.VarType() == b.VarType() && a == b; }

}  // namespace

TcxCustomCheckListBox::TcxCustomCheckListBox(TComponent* owner)
    : Derive(owner), editValue_(Variant(0LL)), imagesChangeLink_(std::make_unique<TChangeLink>()),
      imagesWatch_(std::make_unique<TcxFreeNotificator>()) {
    // inner_ is not assigned yet at this point. CanResize would not touch it, because
    // integralHeight_ is still false.
    SetBounds(Left(), Top(), 121, 97);
    inner_ = new TcxCustomInnerCheckListBox(this);
    inner_->SetContainer(this);
    inner_->LookAndFeel()->ChangeMaster(GetStyle()->GetLookAndFeel());
    inner_->SetParent(this);
    SetInnerControl(inner_);
    imagesChangeLink_->OnChange = TNotifyEvent(this, &TcxCustomCheckListBox::ImagesChanged);
    // The image list belongs to someone else and may be freed first. Dropping the pointer keeps
    // later measuring and painting from using a dead list, and the height is worked out again
    // because the images no longer count.
    imagesWatch_->OnFreeNotification = [this](TComponent* component) {
        if (component == images_) {
            images_ = nullptr;
            inner_->UpdateItemHeight();
        }
    };
    dataBinding_ = std::make_unique<data::TcxCustomDataBinding>(this, this);
    WireDataBinding();
    inner_->UpdateItemHeight();
}

// The inner list box outlives this part of the control while the window
// is torn down, so it must not call back into it.
TcxCustomCheckListBox::~TcxCustomCheckListBox() {
    inner_->SetContainer(nullptr);
    imagesWatch_->Unwatch(images_);
    // Both callbacks capture this control, so they are cleared before the members are destroyed
    // and no late notification can run DataChange or UpdateData on a half-destroyed object.
    dataBinding_->OnDataChange = nullptr;
    dataBinding_->OnUpdateData = nullptr;
}

// The binding must not be null, since it is wired at once. The previous one is destroyed by the
// assignment, so pointers obtained earlier from DataBinding() become invalid, and its settings are
// not carried over.
void TcxCustomCheckListBox::ReplaceDataBinding(std::unique_ptr<data::TcxCustomDataBinding> binding) {
    dataBinding_ = std::move(binding);
    WireDataBinding();
}

void TcxCustomCheckListBox::WireDataBinding() {
    dataBinding_->SetVisualControl(this);
    dataBinding_->OnDataChange = [this](int, int) { DataChange(); };
    dataBinding_->OnUpdateData = [this](TObject*) { UpdateData(); };
}

void TcxCustomCheckListBox::SetItems(TcxCheckListBoxItems* value) { Items()->Assign(value); }

int TcxCustomCheckListBox::ItemIndex() const { return inner_->CurrentLine(); }

int TcxCustomCheckListBox::ItemAtPoint(const TPoint& p, bool existingOnly) const {
    return inner_->LineAtContainerPoint(p, existingOnly);
}

TRect TcxCustomCheckListBox::ItemRect(int index) const { return inner_->ContainerLineRect(index); }

// Borders count once, whatever the number of items: 5 items of 16 pixels with borders of 2 above
// and below give 5 * 16 + 2 + 2 = 84.
int TcxCustomCheckListBox::HeightForItems(int count) {
    const TRect borders = BorderExtent();
    return count * inner_->CalcItemHeight() + borders.Top + borders.Bottom;
}

// An index outside the list is allowed and counts as text of width 0, leaving the borders, the
// check area and the correction.
int TcxCustomCheckListBox::WidthForItem(int index) {
    const TRect borders = BorderExtent();
    const int text = index >= 0 && index < Items()->Count() ? inner_->TextExtent(Items()->Caption(index)).cx : 0;
    return borders.Left + borders.Right + inner_->CheckAreaWidth() + text + inner_->GetMetrics().TextWidthCorrection;
}

// Only the text differs from item to item, so the widest caption is found first and the fixed
// parts are added once. An empty list gives just the fixed parts.
int TcxCustomCheckListBox::WidthToFitItems() {
    const TRect borders = BorderExtent();
    int widest = 0;
    for (int i = 0; i < Items()->Count(); ++i) widest = std::max(widest, inner_->TextExtent(Items()->Caption(i)).cx);
    return borders.Left + borders.Right + inner_->CheckAreaWidth() + inner_->GetMetrics().TextWidthCorrection + widest;
}

// Edit value.

TcxCheckStatesValueFormat TcxCustomCheckListBox::EffectiveFormat() const {
    // Both events are needed for the custom format. With one assigned, the chosen format stays in
    // force for the limit and for the direction that has no event.
    return OnEditValueToCheckStates && OnCheckStatesToEditValue ? cvfCustom : editValueFormat_;
}

// Exactly 64 items still fit and 65 do not; the other formats, the custom one included, have no
// limit here.
bool TcxCustomCheckListBox::ItemLimitExceeded(int count) const {
    return EffectiveFormat() == cvfInteger && count > IntegerFormatLimit;
}

void TcxCustomCheckListBox::DoEditValueChanged() {
    if (OnEditValueChanged) OnEditValueChanged(this);
}

// The comparison has to come before editValue_ is overwritten, and the notification after the
// items are updated, so that a handler sees the new value and the new states together. The items
// are set even when the value is unchanged. DoEditValueChanged is reached only while the event is
// assigned, which matters to overrides.
void TcxCustomCheckListBox::SetEditValue(const Variant& value) {
    editValueFromChecks_ = false;
    const bool notify = OnEditValueChanged && !EqualsExact(value, editValue_);
    editValue_ = value;
    EditValueToStates();
    if (notify) DoEditValueChanged();
}

void TcxCustomCheckListBox::EditValueToStates() {
    TcxCheckStates states;
    if (OnEditValueToCheckStates) {
        states.assign(static_cast<std::size_t>(Items()->Count()), cbsUnchecked);
        OnEditValueToCheckStates(this, editValue_, states);
    } else {
        cxEditValueToCheckStates(editValue_, Items(), EffectiveFormat(), states);
    }
    // The lock spans all the state changes, and the handler below releases it before passing an
    // exception on, so a failure cannot leave the items locked.
    Items()->LockChanges();
    try {
        // A handler may have resized the array, so the shorter of the two lengths rules; items
        // beyond it keep their state.
        for (int i = 0; i < Items()->Count() && i < static_cast<int>(states.size()); ++i)
            Items()->Items(i)->SetState(states[static_cast<std::size_t>(i)]);
    } catch (...) {
        Items()->UnlockChanges();
        throw;
    }
    Items()->UnlockChanges();
    inner_->InvalidateAll();
}

// The items are only read here. The value and the flag are both stored before the event fires, so
// a handler already finds them up to date.
void TcxCustomCheckListBox::StatesToEditValue() {
    const TcxCheckStates states = Items()->States();
    Variant value;
    if (OnCheckStatesToEditValue)
        OnCheckStatesToEditValue(this, states, value);
    else
        cxCheckStatesToEditValue(states, Items(), EffectiveFormat(), value);
    const bool notify = OnEditValueChanged && !EqualsExact(value, editValue_);
    editValue_ = value;
    editValueFromChecks_ = true;
    if (notify) DoEditValueChanged();
}

void TcxCustomCheckListBox::SetEditValueFormat(TcxCheckStatesValueFormat value) {
    if (value == editValueFormat_) return;
    // Checked before anything is changed, so a refusal leaves the old format intact.
    // ItemLimitExceeded cannot serve here, because it would still judge by the old format.
    if (value == cvfInteger && !(OnEditValueToCheckStates && OnCheckStatesToEditValue) &&
        Items()->Count() > IntegerFormatLimit)
        throw EdxException(ResolveResString(cxSCheckListBoxItemLimit));
    editValueFormat_ = value;
    // Whichever side was set last is kept and the other is derived from it: the value is rebuilt
    // from checks the user set, while an assigned value is read again under the new format.
    if (editValueFromChecks_) {
        // Grayed items become unchecked before the integer is built, so the items shown agree with
        // the value made from them.
        if (EffectiveFormat() == cvfInteger) {
            Items()->LockChanges();
            for (int i = 0; i < Items()->Count(); ++i)
                if (Items()->Items(i)->State() == cbsGrayed) Items()->Items(i)->SetState(cbsUnchecked);
            Items()->UnlockChanges();
            inner_->InvalidateAll();
        }
        StatesToEditValue();
    } else {
        EditValueToStates();
    }
}

// Null, empty and blank text all depend on allowEmpty. Numbers pass; other text is trimmed first,
// so " 12 " passes, and a fraction needs a point, as in "1.5", whatever the locale.
bool TcxCustomCheckListBox::IsEditValueValid(const Variant& value, bool allowEmpty) {
    if (value.IsNull() || value.IsEmpty()) return allowEmpty;
    if (value.IsNumeric()) return true;
    if (!value.IsStr()) return false;
    const std::string text = Trim(value.ToString());
    if (text.empty()) return allowEmpty;
    return cxIsIntegerText(text) || cxIsFloatText(text, '.');
}

// Appearance.

void TcxCustomCheckListBox::SetColumns(int value) {
    inner_->SetColumns(value);
    UpdateScrollBars();
}

void TcxCustomCheckListBox::SetGlyph(TBitmap* value) {
    if (!value)
        inner_->FreeGlyph();
    else
        inner_->Glyph()->Assign(value);
}

void TcxCustomCheckListBox::ImagesChanged(TObject*) { inner_->UpdateItemHeight(); }

void TcxCustomCheckListBox::SetImages(TCustomImageList* value) {
    if (value == images_) return;
    // The old list must be released while images_ still points to it; the call after this one
    // changes the field, and only then can the new list be watched.
    imagesWatch_->Unwatch(images_);
    AssignImageListField(value, images_, imagesChangeLink_.get(), nullptr);
    imagesWatch_->Watch(images_);
    inner_->UpdateItemHeight();
}

void TcxCustomCheckListBox::SetImageLayout(TcxCheckListBoxImageLayout value) {
    if (value == imageLayout_) return;
    imageLayout_ = value;
    inner_->InvalidateAll();
}

void TcxCustomCheckListBox::SetShowChecks(bool value) {
    if (value == showChecks_) return;
    showChecks_ = value;
    inner_->UpdateItemHeight();
    // Hiding or showing the checks changes what the binding carries, the edit value or a caption,
    // so the data has to be loaded anew.
    dataBinding_->Reset();
}

bool TcxCustomCheckListBox::Sorted() const {
    return HasState(csLoading) ? sortedWhileLoading_ : Items()->Sorted();
}

void TcxCustomCheckListBox::SetSorted(bool value) {
    if (HasState(csLoading))
        sortedWhileLoading_ = value;
    else
        Items()->ChangeSorted(value);
}

TcxContainerBorderStyle TcxCustomCheckListBox::CheckBorderStyle() const {
    return cxCheckBorderStyleOfKind(GetStyle()->GetLookAndFeel()->Kind());
}

void TcxCustomCheckListBox::StyleChanged(TObject* style) {
    Derive::StyleChanged(style);
    TcxLookAndFeel* look = GetStyle()->GetLookAndFeel();
    const bool native = look->NativeStyle() && AreVisualStylesAvailable();
    // The item height is worked out again only when native drawing switches on or off; any style
    // change repaints.
    if (native != nativeChecks_) {
        nativeChecks_ = native;
        inner_->UpdateItemHeight();
    }
    inner_->InvalidateAll();
}

// Sizes.

void TcxCustomCheckListBox::SetIntegralHeight(bool value) {
    if (value == integralHeight_) return;
    integralHeight_ = value;
    RefitHeight();
}

void TcxCustomCheckListBox::RefitHeight() {
    // The bounds are unchanged on purpose: setting them again gives CanResize the chance to round
    // the height.
    if (integralHeight_) SetBounds(Left(), Top(), Width(), Height());
}

bool TcxCustomCheckListBox::CanResize(int& newWidth, int& newHeight) {
    // Left, right and client alignment take the height from the parent, so rounding is left out
    // there, as it is during loading.
    if (integralHeight_ && !HasState(csLoading) && Align() != alLeft && Align() != alRight && Align() != alClient) {
        const int line = inner_->CalcItemHeight();
        newHeight = FitWholeLines(newHeight, BorderExtent(), Width(), ItemCount(), ScrollWidth(),
                                  [line](int) { return line; });
    }
    return Derive::CanResize(newWidth, newHeight);
}

// Data binding and the read-only rules.

bool TcxCustomCheckListBox::ReadOnly() const { return dataBinding_->GetReadOnly(); }
void TcxCustomCheckListBox::SetReadOnly(bool value) { dataBinding_->SetReadOnly(value); }
bool TcxCustomCheckListBox::CanModify() const { return dataBinding_->CanModify(); }

void TcxCustomCheckListBox::DataChange() {
    if (showChecks_) {
        SetEditValue(dataBinding_->GetStoredValue());
        return;
    }
    if (!dataBinding_->HasData()) {
        SetItemIndex(-1);
        return;
    }
    const std::string text = dataBinding_->GetStoredValue().ToString();
    int found = -1;
    // Captions are compared exactly and the first match wins: with A, B, B and a stored B, index 1
    // is selected. No match leaves -1, which clears the selection.
    for (int i = 0; i < Items()->Count() && found < 0; ++i)
        if (Items()->Caption(i) == text) found = i;
    SetItemIndex(found);
}

void TcxCustomCheckListBox::UpdateData() {
    if (showChecks_) {
        dataBinding_->StoreValue(editValue_);
        return;
    }
    const int index = ItemIndex();
    // Without a selection an empty string is stored, not null.
    dataBinding_->StoreValue(Variant(index >= 0 ? Items()->Caption(index) : std::string()));
}

void TcxCustomCheckListBox::KeyDown(std::uint16_t& key, TShiftState shift) {
    // With the checks hidden, moving the selection changes the data, so the keys are restricted
    // when the data cannot be modified. A key set to 0 has been consumed and goes no further.
    FilterListKeys(dataBinding_.get(), !showChecks_ && !CanModify(), key);
    if (key != 0) Derive::KeyDown(key, shift);
}

void TcxCustomCheckListBox::KeyPress(char16_t& key) {
    // Characters from 32 up are swallowed; control characters such as Enter (13) and Escape (27)
    // still pass.
    if (!showChecks_ && !CanModify() && key >= 32) key = 0;
    if (key != 0) Derive::KeyPress(key);
}

void TcxCustomCheckListBox::DoExit() {
    // The data is written before the inherited exit handling runs.
    WriteDataOnExit(this, dataBinding_.get(), exiting_);
    Derive::DoExit();
}

bool TcxCustomCheckListBox::ExecuteAction(TBasicAction* action) {
    // The binding is asked only if the inherited handling declined the action.
    return Derive::ExecuteAction(action) || dataBinding_->ExecuteAction(action);
}

bool TcxCustomCheckListBox::UpdateAction(TBasicAction* action) {
    return Derive::UpdateAction(action) || dataBinding_->UpdateAction(action);
}

void TcxCustomCheckListBox::Loaded() {
    Derive::Loaded();
    dataBinding_->Reset();
    // SetSorted only remembered the wish during loading, so it is handed to the items here, after
    // the binding has been reset.
    Items()->ChangeSorted(sortedWhileLoading_);
    inner_->RecreateWnd();
}

}  // namespace controls
