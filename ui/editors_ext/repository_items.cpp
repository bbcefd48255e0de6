// The repository item classes of the editor kinds and their registration.
#include "ui/editors_ext/repository_items.h"

#include "platform/forms/control.h"
#include "platform/rtl/object.h"
#include "ui/controls/buttons/radio_group.h"
#include "ui/editors/button_edit.h"
#include "ui/editors/check_box.h"
#include "ui/editors/combo_box_properties.h"
#include "ui/editors/mask_edit_properties.h"
#include "ui/editors/popup_edit.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/editors_ext/blob_edit_properties.h"
#include "ui/editors_ext/calc_edit.h"
#include "ui/editors_ext/currency_edit.h"
#include "ui/editors_ext/date_edit_properties.h"
#include "ui/editors_ext/hyperlink_edit_properties.h"
#include "ui/editors_ext/image_combo_box_properties.h"
#include "ui/editors_ext/image_edit_properties.h"
#include "ui/editors_ext/memo_properties.h"
#include "ui/editors_ext/mru_edit.h"
#include "ui/editors_ext/spin_edit_properties.h"
#include "ui/editors_ext/time_edit_properties.h"

namespace editors {

using namespace platform;

namespace {

// Every item's properties are made from its GetPropertiesClass, so the
// cast only fails on a broken class table.
template <class P>
P* PropertiesAs(TcxEditRepositoryItem* item) {
    // The qualified name reaches the base class's Properties() and not the kind's own method of
    // the same name, which itself calls this helper. The cast is to a reference, so a mismatch
    // throws std::bad_cast here and never hands the caller a null pointer.
    return &dynamic_cast<P&>(*item->TcxEditRepositoryItem::Properties());
}

// One table serves both registering and unregistering, so the two cannot drift apart. It holds the
// common base item first, then the 18 kinds, and ends in a null pointer that stops the loops. A
// new item class has to be added before that null, or neither function will see it.
const TClassInfo* const* ItemClasses() {
    // Being local to the function, the table is filled on the first call and not while the program
    // loads, so it does not depend on the order in which other source files set up their statics.
    static const TClassInfo* const classes[] = {
        &TcxEditRepositoryItem::StaticClass(),
        &TcxEditRepositoryTextItem::StaticClass(),
        &TcxEditRepositoryButtonItem::StaticClass(),
        &TcxEditRepositoryImageItem::StaticClass(),
        &TcxEditRepositoryComboBoxItem::StaticClass(),
        &TcxEditRepositoryMaskItem::StaticClass(),
        &TcxEditRepositoryPopupItem::StaticClass(),
        &TcxEditRepositoryCalcItem::StaticClass(),
        &TcxEditRepositoryDateItem::StaticClass(),
        &TcxEditRepositoryCurrencyItem::StaticClass(),
        &TcxEditRepositorySpinItem::StaticClass(),
        &TcxEditRepositoryMemoItem::StaticClass(),
        &TcxEditRepositoryImageComboBoxItem::StaticClass(),
        &TcxEditRepositoryBlobItem::StaticClass(),
        &TcxEditRepositoryCheckBoxItem::StaticClass(),
        &TcxEditRepositoryTimeItem::StaticClass(),
        &TcxEditRepositoryMRUItem::StaticClass(),
        &TcxEditRepositoryHyperLinkItem::StaticClass(),
        &TcxEditRepositoryRadioGroupItem::StaticClass(),
        nullptr};
    // The table has static storage, so the pointer stays valid after the return and is not the
    // caller's to free.
    return classes;
}

}  // namespace

// Names the class that this kind's properties object is made from. Each kind repeats the pattern:
// the class named here has to be the one Properties() casts to, or a descendant of it, otherwise
// the cast in PropertiesAs throws the first time the properties are asked for.
ClassRef<TcxCustomEditProperties> TcxEditRepositoryTextItem::GetPropertiesClass() const {
    return ClassOf<TcxTextEditProperties>();
}
// Fetches the object held by the base item and only narrows its type, so repeated calls do no work
// beyond the checked cast.
TcxTextEditProperties* TcxEditRepositoryTextItem::Properties() { return PropertiesAs<TcxTextEditProperties>(this); }
// The typed parameter is what this adds to CopyProperties: a caller holding the item as its own
// kind cannot pass the settings of an unrelated editor kind without a compile error.
void TcxEditRepositoryTextItem::SetProperties(TcxTextEditProperties* value) { CopyProperties(value); }

ClassRef<TcxCustomEditProperties> TcxEditRepositoryButtonItem::GetPropertiesClass() const {
    return ClassOf<TcxButtonEditProperties>();
}
TcxButtonEditProperties* TcxEditRepositoryButtonItem::Properties() {
    return PropertiesAs<TcxButtonEditProperties>(this);
}
void TcxEditRepositoryButtonItem::SetProperties(TcxButtonEditProperties* value) { CopyProperties(value); }

ClassRef<TcxCustomEditProperties> TcxEditRepositoryComboBoxItem::GetPropertiesClass() const {
    return ClassOf<TcxComboBoxProperties>();
}
TcxComboBoxProperties* TcxEditRepositoryComboBoxItem::Properties() { return PropertiesAs<TcxComboBoxProperties>(this); }
void TcxEditRepositoryComboBoxItem::SetProperties(TcxComboBoxProperties* value) { CopyProperties(value); }

ClassRef<TcxCustomEditProperties> TcxEditRepositoryMaskItem::GetPropertiesClass() const {
    return ClassOf<TcxMaskEditProperties>();
}
TcxMaskEditProperties* TcxEditRepositoryMaskItem::Properties() { return PropertiesAs<TcxMaskEditProperties>(this); }
void TcxEditRepositoryMaskItem::SetProperties(TcxMaskEditProperties* value) { CopyProperties(value); }

ClassRef<TcxCustomEditProperties> TcxEditRepositoryPopupItem::GetPropertiesClass() const {
    return ClassOf<TcxPopupEditProperties>();
}
TcxPopupEditProperties* TcxEditRepositoryPopupItem::Properties() { return PropertiesAs<TcxPopupEditProperties>(this); }
void TcxEditRepositoryPopupItem::SetProperties(TcxPopupEditProperties* value) { CopyProperties(value); }

ClassRef<TcxCustomEditProperties> TcxEditRepositoryCurrencyItem::GetPropertiesClass() const {
    return ClassOf<TcxCurrencyEditProperties>();
}
TcxCurrencyEditProperties* TcxEditRepositoryCurrencyItem::Properties() {
    return PropertiesAs<TcxCurrencyEditProperties>(this);
}
void TcxEditRepositoryCurrencyItem::SetProperties(TcxCurrencyEditProperties* value) { CopyProperties(value); }

ClassRef<TcxCustomEditProperties> TcxEditRepositorySpinItem::GetPropertiesClass() const {
    return ClassOf<TcxSpinEditProperties>();
}
// A spin edit linked to this item reads its settings through ActiveProperties(), which casts
// without a check. The class named in GetPropertiesClass above therefore has to stay a spin
// properties class.
TcxSpinEditProperties* TcxEditRepositorySpinItem::Properties() { return PropertiesAs<TcxSpinEditProperties>(this); }
void TcxEditRepositorySpinItem::SetProperties(TcxSpinEditProperties* value) { CopyProperties(value); }

ClassRef<TcxCustomEditProperties> TcxEditRepositoryDateItem::GetPropertiesClass() const {
    return ClassOf<TcxDateEditProperties>();
}
TcxDateEditProperties* TcxEditRepositoryDateItem::Properties() { return PropertiesAs<TcxDateEditProperties>(this); }
void TcxEditRepositoryDateItem::SetProperties(TcxDateEditProperties* value) { CopyProperties(value); }

ClassRef<TcxCustomEditProperties> TcxEditRepositoryTimeItem::GetPropertiesClass() const {
    return ClassOf<TcxTimeEditProperties>();
}
TcxTimeEditProperties* TcxEditRepositoryTimeItem::Properties() { return PropertiesAs<TcxTimeEditProperties>(this); }
void TcxEditRepositoryTimeItem::SetProperties(TcxTimeEditProperties* value) { CopyProperties(value); }

ClassRef<TcxCustomEditProperties> TcxEditRepositoryMemoItem::GetPropertiesClass() const {
    return ClassOf<TcxMemoProperties>();
}
TcxMemoProperties* TcxEditRepositoryMemoItem::Properties() { return PropertiesAs<TcxMemoProperties>(this); }
void TcxEditRepositoryMemoItem::SetProperties(TcxMemoProperties* value) { CopyProperties(value); }

ClassRef<TcxCustomEditProperties> TcxEditRepositoryImageComboBoxItem::GetPropertiesClass() const {
    // This properties class lives in the ui namespace while the item is in editors, so it needs
    // the qualifier here, in the cast and in the setter.
    return ClassOf<ui::TcxImageComboBoxProperties>();
}
ui::TcxImageComboBoxProperties* TcxEditRepositoryImageComboBoxItem::Properties() {
    return PropertiesAs<ui::TcxImageComboBoxProperties>(this);
}
void TcxEditRepositoryImageComboBoxItem::SetProperties(ui::TcxImageComboBoxProperties* value) { CopyProperties(value); }

ClassRef<TcxCustomEditProperties> TcxEditRepositoryImageItem::GetPropertiesClass() const {
    return ClassOf<TcxImageProperties>();
}
// The cast needs the complete TcxImageProperties type, which is why this source includes each
// kind's properties header while the item header only declares the names.
TcxImageProperties* TcxEditRepositoryImageItem::Properties() { return PropertiesAs<TcxImageProperties>(this); }
void TcxEditRepositoryImageItem::SetProperties(TcxImageProperties* value) { CopyProperties(value); }

ClassRef<TcxCustomEditProperties> TcxEditRepositoryCalcItem::GetPropertiesClass() const {
    return ClassOf<TcxCalcEditProperties>();
}
TcxCalcEditProperties* TcxEditRepositoryCalcItem::Properties() { return PropertiesAs<TcxCalcEditProperties>(this); }
void TcxEditRepositoryCalcItem::SetProperties(TcxCalcEditProperties* value) { CopyProperties(value); }

ClassRef<TcxCustomEditProperties> TcxEditRepositoryBlobItem::GetPropertiesClass() const {
    return ClassOf<TcxBlobEditProperties>();
}
TcxBlobEditProperties* TcxEditRepositoryBlobItem::Properties() { return PropertiesAs<TcxBlobEditProperties>(this); }
void TcxEditRepositoryBlobItem::SetProperties(TcxBlobEditProperties* value) { CopyProperties(value); }

ClassRef<TcxCustomEditProperties> TcxEditRepositoryCheckBoxItem::GetPropertiesClass() const {
    return ClassOf<TcxCheckBoxProperties>();
}
TcxCheckBoxProperties* TcxEditRepositoryCheckBoxItem::Properties() { return PropertiesAs<TcxCheckBoxProperties>(this); }
void TcxEditRepositoryCheckBoxItem::SetProperties(TcxCheckBoxProperties* value) { CopyProperties(value); }

ClassRef<TcxCustomEditProperties> TcxEditRepositoryMRUItem::GetPropertiesClass() const {
    return ClassOf<TcxMRUEditProperties>();
}
TcxMRUEditProperties* TcxEditRepositoryMRUItem::Properties() { return PropertiesAs<TcxMRUEditProperties>(this); }
void TcxEditRepositoryMRUItem::SetProperties(TcxMRUEditProperties* value) { CopyProperties(value); }

ClassRef<TcxCustomEditProperties> TcxEditRepositoryHyperLinkItem::GetPropertiesClass() const {
    // Like the image combo box, this kind takes its properties from ui; the item class itself is
    // still registered and grouped with the others.
    return ClassOf<ui::TcxHyperLinkEditProperties>();
}
ui::TcxHyperLinkEditProperties* TcxEditRepositoryHyperLinkItem::Properties() {
    return PropertiesAs<ui::TcxHyperLinkEditProperties>(this);
}
void TcxEditRepositoryHyperLinkItem::SetProperties(ui::TcxHyperLinkEditProperties* value) { CopyProperties(value); }

ClassRef<TcxCustomEditProperties> TcxEditRepositoryRadioGroupItem::GetPropertiesClass() const {
    // The radio group's properties come from the controls namespace, the only kind here that does
    // so.
    return ClassOf<controls::TcxRadioGroupProperties>();
}
controls::TcxRadioGroupProperties* TcxEditRepositoryRadioGroupItem::Properties() {
    return PropertiesAs<controls::TcxRadioGroupProperties>(this);
}
void TcxEditRepositoryRadioGroupItem::SetProperties(controls::TcxRadioGroupProperties* value) { CopyProperties(value); }

// Registers the classes first and sorts them into the class group afterwards. The grouping calls
// work on whole branches of the class tree, so they need no table of their own.
void RegisterRepositoryItems() {
    for (const TClassInfo* const* info = ItemClasses(); *info; ++info) RegisterClass(**info);
    // TControl's group has to exist before the two calls below can name it as their target.
    StartClassGroup(TControl::StaticClass());
    // Naming the common base item covers every kind in the table, since each derives from it. A
    // new kind needs a table entry but no extra line here.
    GroupDescendentsWith(TcxEditRepositoryItem::StaticClass(), TControl::StaticClass());
    // The repository is the container of the items and not one of them, so the call above does not
    // reach it. It is grouped here but is not in the table, so this function does not register it.
    GroupDescendentsWith(TcxEditRepository::StaticClass(), TControl::StaticClass());
}

// Takes back only the registrations, walking the same table in the same order. The class grouping
// made by RegisterRepositoryItems is left as it is.
void UnregisterRepositoryItems() {
    for (const TClassInfo* const* info = ItemClasses(); *info; ++info) UnRegisterClass(**info);
}

}  // namespace editors
