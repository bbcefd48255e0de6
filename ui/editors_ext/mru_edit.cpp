// The recent-items edit: its settings, its list of recent texts and the
// control that feeds the list.
#include "ui/editors_ext/mru_edit.h"

#include "platform/forms/bitmap.h"
#include "platform/forms/control_types.h"
#include "platform/rtl/units.h"
#include "platform/rtl/stringlist.h"
#include "platform/user/keys.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/edit_list_box.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/filter_edit_helper.h"
#include "ui/editors/text_edit_filter_helper.h"
#include "ui/editors/text_edit_lookup.h"
#include "ui/foundation/core/registered_classes.h"
#include "ui/foundation/core/resource_strings.h"

namespace editors {

using namespace platform;

// Button 1 is the one added here, and SetShowEllipsis, DoButtonClick and PropertiesChanged all
// address it by that fixed index. Changing the order of the buttons means changing those methods
// too.
TcxCustomMRUEditProperties::TcxCustomMRUEditProperties(TPersistent* owner) : Derive(owner) {
    Buttons()->NewButton();
    MoveGlyphButton(1);
    Buttons()->ButtonAt(1)->SetKind(bkEllipsis);
    Buttons()->ButtonAt(1)->SetDefault(true);
    SetDropDownListStyle(lsEditList);
    SetRecentItemsMode(true);
}

void TcxCustomMRUEditProperties::SetMaxItemCount(int value) {
    if (value < 0) value = 0;
    // The comparison follows the clamp, so setting -3 on a count of 0 is no change and sends no
    // notice.
    if (value == maxItemCount_) return;
    maxItemCount_ = value;
    // TrimItems reads maxItemCount_, so the new count is stored first. The change notice comes
    // last, when the list has already been cut.
    TrimItems();
    cxPersistentChanged(this);
}

// The ellipsis is hidden, not removed, so index 1 stays valid while it is off. The glyph moves to
// button 0 then, the same choice of index that PropertiesChanged makes. The update scope spans
// both button changes.
void TcxCustomMRUEditProperties::SetShowEllipsis(bool value) {
    if (value == showEllipsis_) return;
    TcxPropertiesUpdateScope update(this);
    showEllipsis_ = value;
    Buttons()->ButtonAt(1)->SetVisible(value);
    MoveGlyphButton(value ? 1 : 0);
}

void TcxCustomMRUEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomMRUEditProperties*>(source);
    if (!other) {
        TcxCustomComboBoxProperties::Assign(source);
        return;
    }
    TcxPropertiesUpdateScope update(this);
    TcxCustomComboBoxProperties::Assign(source);
    // Setting the count may trim the list the base Assign has left here. The handlers are copied
    // further down, so deletions made at this point go to this object's previous
    // OnDeleteLookupItem, not to the source's.
    SetMaxItemCount(other->MaxItemCount());
    SetShowEllipsis(other->ShowEllipsis());
    OnButtonClick = other->OnButtonClick;
    OnDeleteLookupItem = other->OnDeleteLookupItem;
}

// The state passed on is the list of recent texts, which replaces the target's list. Settings of
// another kind are left untouched.
void TcxCustomMRUEditProperties::CopyStateTo(TcxCustomEditProperties* properties) {
    if (auto* other = dynamic_cast<TcxCustomMRUEditProperties*>(properties))
        other->LookupItems()->Assign(LookupItems());
}

void TcxCustomMRUEditProperties::FireNewLookupDisplayText(const std::string& text) {
    if (OnNewLookupDisplayText) OnNewLookupDisplayText(this, text);
}

// With A, B, C listed and a limit of 3, adding D inserts it and trims C, leaving D, A, B. Adding B
// instead only moves it, giving B, A, C; the count is unchanged, so no trim is needed. A text
// already at the top changes nothing and fires nothing.
void TcxCustomMRUEditProperties::AddItem(const std::string& text, bool fireNewText) {
    if (text.empty()) return;
    TStringList* items = LookupItems();
    const int index = items->IndexOf(text);
    if (index == 0) return;
    if (index < 0) {
        // Fired before the insert, so the handler still sees the list without the new text.
        if (fireNewText) FireNewLookupDisplayText(text);
        items->Insert(0, text);
        TrimItems();
    } else {
        items->Move(index, 0);
    }
}

void TcxCustomMRUEditProperties::TrimItems() {
    if (maxItemCount_ <= 0) return;
    TStringList* items = LookupItems();
    // The handler may delete items itself, even clear the list: the count
    // is read again after it, and only an item that is still there goes.
    while (items->Count() > maxItemCount_) {
        const int last = items->Count() - 1;
        // The handler runs before the deletion, so the index still points at the text about to go:
        // with a limit of 3 and four texts it receives 3. If it deletes that text itself, the
        // count is back to 3 and the next line removes nothing more.
        if (OnDeleteLookupItem) OnDeleteLookupItem(this, last);
        if (items->Count() > maxItemCount_) items->Delete(items->Count() - 1);
    }
}

const TClassInfo& TcxCustomMRUEditProperties::GetContainerClass() { return TcxMRUEdit::StaticClass(); }

TcxCustomEdit* TcxCustomMRUEditProperties::CreateContainer(TComponent* owner, bool isInplace) {
    return new TcxMRUEdit(owner, isInplace);
}

// --- the control ---------------------------------------------------------------------------

TcxCustomMRUEdit::TcxCustomMRUEdit(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    // Properties() casts without a check, so settings of this class must be in place from
    // construction on.
    UseDropDownProperties(std::make_unique<TcxCustomMRUEditProperties>(this));
}

TcxCustomMRUEditProperties* TcxCustomMRUEdit::Properties() const {
    return static_cast<TcxCustomMRUEditProperties*>(TcxCustomComboBox::Properties());
}

// The settings in force can differ from the control's own when a repository item is set. The cast
// is unchecked, so they too must be of this kind.
TcxCustomMRUEditProperties* TcxCustomMRUEdit::ActiveProperties() const {
    return static_cast<TcxCustomMRUEditProperties*>(TcxCustomComboBox::ActiveProperties());
}

void TcxCustomMRUEdit::AddItem(const std::string& text) {
    if (text.empty()) return;
    TcxCustomMRUEditProperties* props = ActiveProperties();
    // The new-text event is raised here through the control, which is why the settings' AddItem is
    // then called with false: the same text would otherwise be announced twice.
    if (props->LookupItems()->IndexOf(text) < 0) DoNewLookupDisplayText(text);
    props->AddItem(text, false);
}

void TcxCustomMRUEdit::DoButtonClick(int buttonIndex) {
    if (buttonIndex != 1) return;
    // A click handler may destroy the control. The weak token shows whether it did, and must be
    // tested before any member is used again.
    std::weak_ptr<void> alive = LifeToken();
    if (Properties()->OnButtonClick) Properties()->OnButtonClick(this);
    if (alive.expired()) return;
    // Settings supplied by a repository item have a handler of their own, which runs second.
    // Comparing the two pointers keeps one handler from running twice for a single click.
    if (RepositoryItem() && ActiveProperties() != Properties() && ActiveProperties()->OnButtonClick)
        ActiveProperties()->OnButtonClick(this);
}

void TcxCustomMRUEdit::HandleKeyDown(std::uint16_t& key, TShiftState shift) {
    if (key == VK_RETURN && !(shift & ssAlt)) {
        bool listPick = false;
        // With a row highlighted in the open list, Enter is a pick, and LookupItemSelected handles
        // adding it. Adding Text() here as well could list a half-typed entry. If the active
        // control is no list box, the cast gives null and the text is added as usual.
        if (DroppedDown() && LookupDataIntf()) {
            auto* list = dynamic_cast<TcxCustomEditListBox*>(LookupDataIntf()->GetActiveControl());
            listPick = list && list->ItemIndex() != -1;
        }
        if (!listPick) AddItem(Text());
    }
    TcxCustomComboBox::HandleKeyDown(key, shift);
}

void TcxCustomMRUEdit::LookupItemSelected(TObject* sender) {
    TcxCustomComboBox::LookupItemSelected(sender);
    // The text is read after the base has handled the selection. Selections made while merely
    // navigating are skipped, since adding each one would move rows to the top as the user steps
    // through the list.
    if (!LookupNavigating() && CanPostValue()) AddItem(Text());
}

void TcxCustomMRUEdit::PostValidatedValue(const Variant& value) {
    // Adding the same text on Enter and again on posting is harmless, because AddItem returns
    // early for a text already at the top.
    AddItem(Text());
    TcxCustomComboBox::PostValidatedValue(value);
}

void TcxCustomMRUEdit::PropertiesChanged(TObject* sender) {
    TcxCustomMRUEditProperties* props = ActiveProperties();
    const int index = props->ShowEllipsis() ? 1 : 0;
    // The notice can arrive while the settings have fewer buttons than expected; with one button
    // and the ellipsis on, index 1 does not exist and the kind is left alone.
    if (index < props->Buttons()->Count()) {
        TBitmap* glyph = props->ButtonGlyph();
        const TcxEditButtonKind kind = glyph && !glyph->Empty() ? bkGlyph
                                       : props->ShowEllipsis()  ? bkEllipsis
                                                                : bkDown;
        // The kind is set only when it differs. Should SetKind raise another change notice, the
        // nested pass finds the kind already right and does not set it again.
        if (props->Buttons()->ButtonAt(index)->Kind() != kind) props->Buttons()->ButtonAt(index)->SetKind(kind);
    }
    TcxCustomComboBox::PropertiesChanged(sender);
}

// Replaces the settings made by the base constructor with the concrete class, which the unchecked
// cast in Properties() below relies on.
TcxMRUEdit::TcxMRUEdit(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    UseDropDownProperties(std::make_unique<TcxMRUEditProperties>(this));
}

TcxMRUEditProperties* TcxMRUEdit::Properties() const {
    return static_cast<TcxMRUEditProperties*>(TcxCustomMRUEdit::Properties());
}

// --- registration --------------------------------------------------------------------------

void RegisterMRUEditor() {
    EditPropertiesRegistry()->RegisterItem(TcxMRUEditProperties::StaticClass(),
                                           foundation::ResolveResString(scxSEditRepositoryMRUItem));
    // Helpers are paired with the concrete settings class, so UnregisterMRUEditor has to name the
    // same class and helper.
    FilterEditHelperRegistry()->AddPair(TcxMRUEditProperties::StaticClass(), TcxFilterTextEditHelper::Class());
}

void UnregisterMRUEditor() {
    UnregisterFilterEditHelper(TcxMRUEditProperties::StaticClass(), TcxFilterTextEditHelper::Class());
    // The registry pointer is tested because it may already be null at shut-down.
    if (foundation::TcxRegisteredClasses* registry = EditPropertiesRegistry())
        registry->UnregisterItem(TcxMRUEditProperties::StaticClass());
}

void AddMRUEditUnit() { platform::AddUnit("cxMRUEdit", &RegisterMRUEditor, &UnregisterMRUEditor); }

}  // namespace editors
