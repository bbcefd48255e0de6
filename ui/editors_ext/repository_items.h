// The repository item class of each editor kind: an item whose properties
// are of that kind's class, and the start-up that puts the item classes in
// the class registry and in the controls' class group.
#pragma once

#include "ui/editors/repository.h"

namespace ui {
// Names alone are enough in this header, because the items only pass pointers to these classes.
// Code that reads or sets a property through such a pointer must include the header of that kind's
// properties itself.
class TcxHyperLinkEditProperties;
class TcxImageComboBoxProperties;
}  // namespace ui
namespace controls {
// Declared in its own namespace block, since a class can only be declared ahead inside the
// namespace it belongs to.
class TcxRadioGroupProperties;
}
namespace editors {
class TcxTextEditProperties;
class TcxButtonEditProperties;
class TcxComboBoxProperties;
class TcxMaskEditProperties;
class TcxPopupEditProperties;
class TcxCurrencyEditProperties;
class TcxSpinEditProperties;
class TcxMemoProperties;
class TcxTimeEditProperties;
class TcxDateEditProperties;
class TcxCheckBoxProperties;
class TcxMRUEditProperties;
class TcxImageProperties;
class TcxCalcEditProperties;
class TcxBlobEditProperties;
}  // namespace editors

namespace editors {

// Properties() answers the item's properties as the kind's class;
// SetProperties copies the given properties into them.
class TcxEditRepositoryTextItem : public platform::Derive<TcxEditRepositoryTextItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
    // The class answered here decides what the item's properties object is, so it and the return
    // type of Properties() below have to change together.
    platform::ClassRef<TcxCustomEditProperties> GetPropertiesClass() const override;
    // Hides the base class's Properties() and does not override it. A call through a
    // TcxEditRepositoryItem pointer therefore gets the same object, but typed as the general
    // properties class.
    TcxTextEditProperties* Properties();
    // Goes through the base item's CopyProperties, so the item keeps its own properties object,
    // and pointers already taken from Properties() are not swapped for the one passed in.
    void SetProperties(TcxTextEditProperties* value);
};

// Like the other kinds, it adds no fields and inherits its constructors through Derive. To make a
// new kind from a copy, change the class name, the first argument of Derive, the properties type
// in all three methods and the table in the source file.
class TcxEditRepositoryButtonItem : public platform::Derive<TcxEditRepositoryButtonItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
    platform::ClassRef<TcxCustomEditProperties> GetPropertiesClass() const override;
    TcxButtonEditProperties* Properties();
    void SetProperties(TcxButtonEditProperties* value);
};

class TcxEditRepositoryComboBoxItem : public platform::Derive<TcxEditRepositoryComboBoxItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
    platform::ClassRef<TcxCustomEditProperties> GetPropertiesClass() const override;
    TcxComboBoxProperties* Properties();
    void SetProperties(TcxComboBoxProperties* value);
};

class TcxEditRepositoryMaskItem : public platform::Derive<TcxEditRepositoryMaskItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
    platform::ClassRef<TcxCustomEditProperties> GetPropertiesClass() const override;
    TcxMaskEditProperties* Properties();
    void SetProperties(TcxMaskEditProperties* value);
};

// The item classes are flat: each derives straight from TcxEditRepositoryItem, even where the
// editors themselves are related. A test for a popup item therefore does not match a date,
// calculator or blob item.
class TcxEditRepositoryPopupItem : public platform::Derive<TcxEditRepositoryPopupItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
    platform::ClassRef<TcxCustomEditProperties> GetPropertiesClass() const override;
    TcxPopupEditProperties* Properties();
    void SetProperties(TcxPopupEditProperties* value);
};

class TcxEditRepositoryDateItem : public platform::Derive<TcxEditRepositoryDateItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
    platform::ClassRef<TcxCustomEditProperties> GetPropertiesClass() const override;
    TcxDateEditProperties* Properties();
    void SetProperties(TcxDateEditProperties* value);
};

class TcxEditRepositoryCurrencyItem : public platform::Derive<TcxEditRepositoryCurrencyItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
    platform::ClassRef<TcxCustomEditProperties> GetPropertiesClass() const override;
    TcxCurrencyEditProperties* Properties();
    void SetProperties(TcxCurrencyEditProperties* value);
};

// Settings of this item reach a spin edit as its active properties. If the item's properties carry
// a value-parsing handler, the editor calls it after its own when a typed text is not a plain
// number.
class TcxEditRepositorySpinItem : public platform::Derive<TcxEditRepositorySpinItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
    platform::ClassRef<TcxCustomEditProperties> GetPropertiesClass() const override;
    TcxSpinEditProperties* Properties();
    void SetProperties(TcxSpinEditProperties* value);
};

class TcxEditRepositoryMemoItem : public platform::Derive<TcxEditRepositoryMemoItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
    platform::ClassRef<TcxCustomEditProperties> GetPropertiesClass() const override;
    TcxMemoProperties* Properties();
    void SetProperties(TcxMemoProperties* value);
};

// Not related by inheritance to the combo box item or the image item, so code that handles either
// of those has to name this class separately.
class TcxEditRepositoryImageComboBoxItem
    : public platform::Derive<TcxEditRepositoryImageComboBoxItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
    platform::ClassRef<TcxCustomEditProperties> GetPropertiesClass() const override;
    // The type comes from ui although the item is in editors; callers there need the qualifier
    // too.
    ui::TcxImageComboBoxProperties* Properties();
    void SetProperties(ui::TcxImageComboBoxProperties* value);
};

class TcxEditRepositoryImageItem : public platform::Derive<TcxEditRepositoryImageItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
    platform::ClassRef<TcxCustomEditProperties> GetPropertiesClass() const override;
    // Throws std::bad_cast, as in every kind, if the object held by the item is not of this class;
    // it does not answer null.
    TcxImageProperties* Properties();
    void SetProperties(TcxImageProperties* value);
};

class TcxEditRepositoryCalcItem : public platform::Derive<TcxEditRepositoryCalcItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
    platform::ClassRef<TcxCustomEditProperties> GetPropertiesClass() const override;
    TcxCalcEditProperties* Properties();
    void SetProperties(TcxCalcEditProperties* value);
};

class TcxEditRepositoryBlobItem : public platform::Derive<TcxEditRepositoryBlobItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
    platform::ClassRef<TcxCustomEditProperties> GetPropertiesClass() const override;
    TcxBlobEditProperties* Properties();
    void SetProperties(TcxBlobEditProperties* value);
};

class TcxEditRepositoryCheckBoxItem : public platform::Derive<TcxEditRepositoryCheckBoxItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
    platform::ClassRef<TcxCustomEditProperties> GetPropertiesClass() const override;
    TcxCheckBoxProperties* Properties();
    void SetProperties(TcxCheckBoxProperties* value);
};

class TcxEditRepositoryTimeItem : public platform::Derive<TcxEditRepositoryTimeItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
    platform::ClassRef<TcxCustomEditProperties> GetPropertiesClass() const override;
    TcxTimeEditProperties* Properties();
    void SetProperties(TcxTimeEditProperties* value);
};

class TcxEditRepositoryMRUItem : public platform::Derive<TcxEditRepositoryMRUItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
    platform::ClassRef<TcxCustomEditProperties> GetPropertiesClass() const override;
    TcxMRUEditProperties* Properties();
    void SetProperties(TcxMRUEditProperties* value);
};

class TcxEditRepositoryHyperLinkItem : public platform::Derive<TcxEditRepositoryHyperLinkItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
    platform::ClassRef<TcxCustomEditProperties> GetPropertiesClass() const override;
    ui::TcxHyperLinkEditProperties* Properties();
    void SetProperties(ui::TcxHyperLinkEditProperties* value);
};

// The only item whose properties class comes from controls, so the source file includes that
// control's header for the complete type.
class TcxEditRepositoryRadioGroupItem
    : public platform::Derive<TcxEditRepositoryRadioGroupItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
    platform::ClassRef<TcxCustomEditProperties> GetPropertiesClass() const override;
    controls::TcxRadioGroupProperties* Properties();
    void SetProperties(controls::TcxRadioGroupProperties* value);
};

// Registers TcxEditRepositoryItem and the item classes in their order, then
// groups the repository and its items with TControl's class group.
void RegisterRepositoryItems();
// Counterpart of RegisterRepositoryItems for the class registry only: the class groups it set up
// stay in place.
void UnregisterRepositoryItems();

}  // namespace editors
