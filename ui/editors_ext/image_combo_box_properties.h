// The image combo box's items (value, description, image) and its settings:
// a fixed list whose edit value is an item's value, shown by the item's
// description, with the default description and image for a value that
// matches no item.
#pragma once

#include <memory>
#include <string>

#include "platform/rtl/collection.h"
#include "platform/rtl/variant.h"
#include "ui/editors/combo_box_properties.h"

namespace platform {
class TChangeLink;
class TCustomImageList;
}  // namespace platform

namespace ui {

class TcxCustomImageComboBoxProperties;

enum TcxImageAlign : std::uint8_t { iaLeft, iaRight };

class TcxImageComboBoxItem : public platform::Derive<TcxImageComboBoxItem, platform::TCollectionItem> {
public:
    explicit TcxImageComboBoxItem(platform::TCollection* collection);

    const std::string& Description() const { return description_; }
    void SetDescription(const std::string& value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    int Tag() const { return tag_; }
    void SetTag(int value);
    const platform::Variant& Value() const { return value_; }
    void SetValue(const platform::Variant& value);
    void Assign(platform::TPersistent* source) override;

private:
    std::string description_;
    int imageIndex_ = -1;
    int tag_ = 0;
    platform::Variant value_ = platform::Variant::Null();
};

// Any change of an item is a change of the owning properties.
class TcxImageComboBoxItems : public platform::Derive<TcxImageComboBoxItems, platform::TOwnedCollection> {
public:
    explicit TcxImageComboBoxItems(TcxCustomImageComboBoxProperties* owner);

    TcxImageComboBoxItem* Items(int index) const { return static_cast<TcxImageComboBoxItem*>(TCollection::Items(index)); }
    TcxImageComboBoxItem* Add() { return static_cast<TcxImageComboBoxItem*>(TCollection::Add()); }

protected:
    void Update(platform::TCollectionItem* item) override;

private:
    TcxCustomImageComboBoxProperties* properties_;
};

class TcxCustomImageComboBoxProperties
    : public platform::Derive<TcxCustomImageComboBoxProperties, editors::TcxCustomComboBoxProperties> {
public:
    explicit TcxCustomImageComboBoxProperties(platform::TPersistent* owner);
    ~TcxCustomImageComboBoxProperties() override;

    const std::string& DefaultDescription() const { return defaultDescription_; }
    void SetDefaultDescription(const std::string& value);
    int DefaultImageIndex() const { return defaultImageIndex_; }
    void SetDefaultImageIndex(int value);
    TcxImageAlign ImageAlign() const { return imageAlign_; }
    void SetImageAlign(TcxImageAlign value);
    // The pictures of the items; the list uses LargeImages when set. A
    // change of either list is a change of the settings; a list that is
    // freed is let go without one.
    platform::TCustomImageList* Images() const { return images_; }
    void SetImages(platform::TCustomImageList* value);
    platform::TCustomImageList* LargeImages() const { return largeImages_; }
    void SetLargeImages(platform::TCustomImageList* value);
    platform::TCustomImageList* ListImages() const { return largeImages_ ? largeImages_ : images_; }
    TcxImageComboBoxItems* Items() const { return items_.get(); }
    bool MultiLineText() const { return multiLineText_; }
    void SetMultiLineText(bool value);
    bool ShowDescriptions() const { return showDescriptions_; }
    void SetShowDescriptions(bool value);

    // The first item whose value is the same value; null when none.
    TcxImageComboBoxItem* FindItemByValue(const platform::Variant& value) const;
    // The first item whose description equals the text ignoring case (any
    // script); null when none or when descriptions are not shown.
    TcxImageComboBoxItem* FindItemByDescription(const std::string& text) const;
    // The item's description (the default one without an item), when
    // forced or descriptions are shown; its image (the default one).
    virtual void GetItemDisplay(const TcxImageComboBoxItem* item, bool forceDescription, std::string& text,
                                int& imageIndex) const;
    void GetValueDisplay(const platform::Variant& value, std::string& text, int& imageIndex) const;

    // Only a description of an item is an item's text; none while the
    // descriptions are hidden.
    bool IsLookupItem(const std::string& text) override { return FindItemByDescription(text) != nullptr; }
    const platform::TClassInfo& GetContainerClass() override;
    editors::TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;
    editors::TcxCustomEditViewData* CreateViewData(editors::TcxCustomEditStyle* style, bool isInplace,
                                                  bool previewMode = false) override;
    editors::TcxCustomEditViewInfo* CreateViewInfo() override;
    std::unique_ptr<editors::TcxCustomTextEditViewData> CreateTextViewData(editors::TcxCustomEditStyle* style,
                                                                           bool isInplace) override;
    void HandleFreeNotification(platform::TComponent* component) override;
    bool HasDisplayValue() override { return false; }
    bool IsEditValueValid(platform::Variant&, bool) override { return true; }
    bool IsDisplayFormatted(bool) override { return false; }
    std::uint8_t GetDisplayFormatOptions() override { return 0; }
    std::uint16_t GetFeatureFlags() override;
    void EditToDisplayValue(const platform::Variant& value, platform::Variant& text, bool editing) override;
    void GetDisplayTextOfValue(const platform::Variant& value, std::u16string& text, bool editFocused) override;
    bool CompareDisplayValues(const platform::Variant& a, const platform::Variant& b) override;
    void Assign(platform::TPersistent* source) override;

private:
    void ImagesChanged(platform::TObject*);
    void SetImageList(platform::TCustomImageList* value, platform::TCustomImageList*& field,
                      platform::TChangeLink* link);

    std::string defaultDescription_;
    int defaultImageIndex_ = -1;
    TcxImageAlign imageAlign_ = iaLeft;
    std::unique_ptr<TcxImageComboBoxItems> items_;
    platform::TCustomImageList* images_ = nullptr;
    platform::TCustomImageList* largeImages_ = nullptr;
    std::unique_ptr<platform::TChangeLink> imagesLink_;
    std::unique_ptr<platform::TChangeLink> largeImagesLink_;
    bool multiLineText_ = false;
    bool showDescriptions_ = true;
};

class TcxImageComboBoxProperties
    : public platform::Derive<TcxImageComboBoxProperties, TcxCustomImageComboBoxProperties> {
public:
    explicit TcxImageComboBoxProperties(platform::TPersistent* owner = nullptr) : Derive(owner) {}
};

}  // namespace ui
