// The skin's building blocks below the skin itself: the named base object,
// the typed properties (integer, Boolean, colour, rectangle, size, string,
// wide string) and the element borders, the owning lists with change
// bubbling and name lookup, and the persistent base that owns a property
// list and an update lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"
#include "platform/rtl/event.h"
#include "platform/rtl/persistent.h"
#include "ui/foundation/core/object_lists.h"
#include "ui/foundation/core/rect_property.h"
#include "ui/skins/skin_types.h"

namespace platform {
class TStream;
}

namespace skins {

class SkinStreamReader;
class TdxSkinPersistent;

class TdxSkinCustomPersistentObject
    : public platform::Derive<TdxSkinCustomPersistentObject, platform::TPersistent> {
public:
    using CreateArg = platform::TPersistent*;
    explicit TdxSkinCustomPersistentObject(platform::TPersistent* owner = nullptr) : owner_(owner) {}

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    platform::TPersistent* GetOwner() override { return owner_; }
    void SetOwner(platform::TPersistent* owner) { owner_ = owner; }
    // A new object of this class with no owner, this one's name and a copy
    // of its content; the caller owns it.
    virtual TdxSkinCustomPersistentObject* Clone();

    platform::TNotifyEvent OnChange;

protected:
    // The change trigger.
    virtual void DoChange();

private:
    platform::TPersistent* owner_;
    std::string name_;
};

class TdxSkinProperty : public platform::Derive<TdxSkinProperty, TdxSkinCustomPersistentObject> {
public:
    using Derive::Derive;

    virtual void ReadValue(SkinStreamReader& reader) = 0;
    // The name, then the value.
    virtual void ReadFromStream(SkinStreamReader& reader);
    virtual void WriteValue(platform::TStream& stream) const = 0;
    // The class name, the name, then the value.
    virtual void WriteToStream(platform::TStream& stream) const;
    // The class name without "TdxSkin" and "Property".
    std::string Description() const;
    // Same name, class and value.
    virtual bool SameAs(const TdxSkinProperty& other) const;

protected:
    virtual bool SameValue(const TdxSkinProperty& other) const = 0;
};

// A property holding one value that compares with ==.
template <class Self, class T>
class TdxSkinValueProperty : public platform::Derive<Self, TdxSkinProperty> {
public:
    using platform::Derive<Self, TdxSkinProperty>::Derive;
    const T& Value() const { return value_; }
    void SetValue(const T& value) {
        if (value_ == value) return;
        value_ = value;
        this->DoChange();
    }
    void Assign(platform::TPersistent* source) override {
        if (auto* other = dynamic_cast<Self*>(source)) SetValue(other->Value());
        else TdxSkinProperty::Assign(source);
    }

protected:
    bool SameValue(const TdxSkinProperty& other) const override {
        return value_ == static_cast<const Self&>(other).Value();
    }
    T value_{};
};

class TdxSkinIntegerProperty : public TdxSkinValueProperty<TdxSkinIntegerProperty, int> {
public:
    using TdxSkinValueProperty::TdxSkinValueProperty;
    void ReadValue(SkinStreamReader& reader) override;
    void WriteValue(platform::TStream& stream) const override;
};

class TdxSkinBooleanProperty : public TdxSkinValueProperty<TdxSkinBooleanProperty, bool> {
public:
    using TdxSkinValueProperty::TdxSkinValueProperty;
    void ReadValue(SkinStreamReader& reader) override;
    void WriteValue(platform::TStream& stream) const override;
};

class TdxSkinColor : public TdxSkinValueProperty<TdxSkinColor, TColor> {
public:
    explicit TdxSkinColor(platform::TPersistent* owner = nullptr) : TdxSkinValueProperty(owner) {
        value_ = clDefault;
    }
    void ReadValue(SkinStreamReader& reader) override;
    void WriteValue(platform::TStream& stream) const override;
};

class TdxSkinRectProperty : public platform::Derive<TdxSkinRectProperty, TdxSkinProperty> {
public:
    explicit TdxSkinRectProperty(platform::TPersistent* owner = nullptr);
    foundation::TcxRect& Value() { return value_; }
    const platform::TRect& Rect() const { return value_.Rect(); }
    void Assign(platform::TPersistent* source) override;
    void ReadValue(SkinStreamReader& reader) override;
    void WriteValue(platform::TStream& stream) const override;

protected:
    bool SameValue(const TdxSkinProperty& other) const override;

private:
    void ValueChanged(platform::TObject* sender);
    foundation::TcxRect value_;
};

class TdxSkinSizeProperty : public TdxSkinValueProperty<TdxSkinSizeProperty, platform::TSize> {
public:
    using TdxSkinValueProperty::TdxSkinValueProperty;
    void ReadValue(SkinStreamReader& reader) override;
    void WriteValue(platform::TStream& stream) const override;
};

class TdxSkinStringProperty : public TdxSkinValueProperty<TdxSkinStringProperty, std::string> {
public:
    using TdxSkinValueProperty::TdxSkinValueProperty;
    void ReadValue(SkinStreamReader& reader) override;
    void WriteValue(platform::TStream& stream) const override;

protected:
    // In the locale's order.
    bool SameValue(const TdxSkinProperty& other) const override;
};

// The string streamed as UTF-16.
class TdxSkinWideStringProperty : public platform::Derive<TdxSkinWideStringProperty, TdxSkinStringProperty> {
public:
    using Derive::Derive;
    void ReadValue(SkinStreamReader& reader) override;
    void WriteValue(platform::TStream& stream) const override;
};

class TdxSkinCanvas;

// One side's band: 0 left, 1 top, 2 right, 3 bottom.
class TdxSkinBorder : public platform::Derive<TdxSkinBorder, TdxSkinProperty> {
public:
    using Derive::Derive;
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    int Thin() const { return thin_; }
    void SetThin(int value);
    int Side() const { return side_; }
    void SetSide(int side) { side_ = side; }
    void Assign(platform::TPersistent* source) override;
    // The colour and the width.
    void ReadValue(SkinStreamReader& reader) override;
    void WriteValue(platform::TStream& stream) const override;
    bool SameAs(const TdxSkinProperty& other) const override;
    // The band of the side within the rectangle.
    platform::TRect BandRect(const platform::TRect& rect) const;
    void PaintBorder(platform::HDC dc, const platform::TRect& rect) const;
    void PaintOnCanvas(TdxSkinCanvas& canvas, const platform::TRect& rect) const;

protected:
    bool SameValue(const TdxSkinProperty& other) const override;

private:
    TColor color_ = clNone;
    int thin_ = 1;
    int side_ = 0;
};

class TdxSkinBorders : public platform::Derive<TdxSkinBorders, TdxSkinProperty> {
public:
    explicit TdxSkinBorders(platform::TPersistent* owner = nullptr);
    ~TdxSkinBorders() override;
    TdxSkinBorder& Items(int side) const { return *borders_[side & 3]; }
    TdxSkinBorder& Left() const { return *borders_[0]; }
    TdxSkinBorder& Top() const { return *borders_[1]; }
    TdxSkinBorder& Right() const { return *borders_[2]; }
    TdxSkinBorder& Bottom() const { return *borders_[3]; }
    void Assign(platform::TPersistent* source) override;
    // Per side: its class name when the version has it, then the border.
    void ReadBorders(SkinStreamReader& reader, double version);
    void ReadValue(SkinStreamReader& reader) override { ReadBorders(reader, 1.03); }
    void WriteValue(platform::TStream& stream) const override;
    void PaintAll(TdxSkinCanvas& canvas, const platform::TRect& rect) const;

protected:
    bool SameValue(const TdxSkinProperty& other) const override;

private:
    void BorderChanged(platform::TObject* sender);
    std::unique_ptr<TdxSkinBorder> borders_[4];
};

// An owning list of named skin objects: every insertion, removal and item
// change marks it unsorted and, outside an update, fires OnChange.
class TdxSkinCustomPersistentObjectList
    : public platform::Derive<TdxSkinCustomPersistentObjectList, foundation::TcxObjectList> {
public:
    explicit TdxSkinCustomPersistentObjectList(TdxSkinPersistent* owner = nullptr);

    TdxSkinPersistent* Owner() const { return owner_; }
    // Hands the list and its items to another owner.
    void SetOwner(TdxSkinPersistent* owner);
    TdxSkinCustomPersistentObject* Items(int index) const { return At<TdxSkinCustomPersistentObject>(index); }
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    // The item of exactly that name (locale order, case-sensitive, tells
    // apart only names of different bytes); the list is sorted by name
    // first. Names are looked up in an index made once per change.
    TdxSkinCustomPersistentObject* FindByName(const std::string& name);
    void SortByName();
    bool Sorted() const { return sorted_; }
    void Clear() override;
    // Sets the item's owner and change event, appends it; the list owns it.
    void AddItem(TdxSkinCustomPersistentObject* item);
    // Frees the item when it is in the list; whether it was.
    bool DeleteItem(TdxSkinCustomPersistentObject* item);
    virtual void ListChanged();

    platform::TNotifyEvent OnChange;

protected:
    void Notify(void* item, platform::TListNotification action) override;

private:
    void ItemChanged(platform::TObject*) { ListChanged(); }
    TdxSkinPersistent* owner_;
    int updateCount_ = 0;
    bool sorted_ = false;
    bool indexed_ = false;
    // The first item of each name in name order.
    std::unordered_map<std::string, TdxSkinCustomPersistentObject*> byName_;
};

class TdxSkinProperties : public platform::Derive<TdxSkinProperties, TdxSkinCustomPersistentObjectList> {
public:
    using Derive::Derive;
    TdxSkinProperty* Items(int index) const { return At<TdxSkinProperty>(index); }
    TdxSkinProperty* FindProperty(const std::string& name) {
        return static_cast<TdxSkinProperty*>(FindByName(name));
    }
    TdxSkinProperty* AddProperty(platform::ClassRef<TdxSkinProperty> propertyClass, const std::string& name);
    template <class T>
    T* Add(const std::string& name) {
        return static_cast<T*>(AddProperty(platform::ClassOf<T>(), name));
    }
    TdxSkinColor* AddColor(const std::string& name, TColor value);
    // Clears, then adds a copy of each source property.
    void AssignProperties(const TdxSkinProperties& source);
    // Same count and each pair equal.
    bool SameAs(const TdxSkinProperties& other) const;
    // Per property: registered class name, name, value.
    void ReadProperties(SkinStreamReader& reader);
    void WriteProperties(platform::TStream& stream) const;
};

class TdxSkinColors : public platform::Derive<TdxSkinColors, TdxSkinProperties> {
public:
    using Derive::Derive;
    TdxSkinColor* Items(int index) const { return At<TdxSkinColor>(index); }
    // Per colour: its class name (from 0.92 on, not used), name and value.
    void ReadColors(SkinStreamReader& reader, double version);
};

// A skin object with properties of its own and an update lock.
class TdxSkinPersistent : public platform::Derive<TdxSkinPersistent, TdxSkinCustomPersistentObject> {
public:
    explicit TdxSkinPersistent(platform::TPersistent* owner = nullptr);
    ~TdxSkinPersistent() override;

    TdxSkinProperties& Properties() const { return *properties_; }
    TdxSkinProperty* FindProperty(const std::string& name) { return properties_->FindProperty(name); }
    void BeginUpdate() { ++lockCount_; }
    void EndUpdate();
    int LockCount() const { return lockCount_; }
    // Lowers the lock without a change of its own.
    void ReleaseLock() {
        if (lockCount_ > 0) --lockCount_;
    }

    // The change trigger unless locked.
    virtual void Changed();
    virtual void SubItemChanged(platform::TObject* sender);
    virtual void Clear();
    // Frees the object when it is one of the owned ones.
    virtual void DeleteObject(TdxSkinCustomPersistentObject* object);
    virtual void Sort();

protected:
    // Takes the other object's property list.
    void SwapProperties(TdxSkinPersistent& other);

private:
    std::unique_ptr<TdxSkinProperties> properties_;
    int lockCount_ = 0;
};

// The locale-aware, case-sensitive order of names.
int CompareSkinNames(const std::string& a, const std::string& b);

}  // namespace skins
