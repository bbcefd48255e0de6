// The image combo box's items, their lookups and the settings' changes.
#include "ui/editors_ext/image_combo_box_properties.h"

#include "platform/base/codepage.h"
#include "platform/forms/change_link.h"
#include "platform/forms/image_list.h"
#include "platform/rtl/textcase.h"
#include "ui/data/values/variants.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors_ext/image_combo_box.h"
#include "ui/editors_ext/image_combo_box_view.h"
#include "ui/foundation/core/components.h"

namespace ui {

using namespace platform;
using editors::cxPersistentChanged;

// Holds the items and settings of the editor and answers which text and picture belong to a value.
// Setters ignore an equal value; a changed setting, item or image list ends in
// cxPersistentChanged, items getting there through their collection's Update. Lookups by value go
// through FindItemByValue, and GetItemDisplay turns the item found, or null, into a description
// and an image index. The image lists are not owned: each reference has its own change link, and a
// watch tells when the list is freed, so reference, link and watch must change together.
TcxImageComboBoxItem::TcxImageComboBoxItem(TCollection* collection) : Derive(collection) {}

void TcxImageComboBoxItem::SetDescription(const std::string& value) {
    if (value == description_) return;
    description_ = value;
    Changed(false);
}

void TcxImageComboBoxItem::SetImageIndex(int value) {
    if (value == imageIndex_) return;
    imageIndex_ = value;
    Changed(false);
}

void TcxImageComboBoxItem::SetTag(int value) {
    if (value == tag_) return;
    tag_ = value;
    Changed(false);
}

void TcxImageComboBoxItem::SetValue(const Variant& value) {
    // The types are compared too, so an equal value of another type is still stored and reported.
    if (value.VarType() == value_.VarType() && data::cxVarSameValue(value, value_)) return;
    value_ = value;
    Changed(false);
}

void TcxImageComboBoxItem::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxImageComboBoxItem*>(source);
    if (!other) return TCollectionItem::Assign(source);
    // Copying through the setters reports only the fields that really differ.
    SetDescription(other->description_);
    SetImageIndex(other->imageIndex_);
    SetTag(other->tag_);
    SetValue(other->value_);
}

TcxImageComboBoxItems::TcxImageComboBoxItems(TcxCustomImageComboBoxProperties* owner)
    : Derive(owner, ClassOf<TcxImageComboBoxItem>()), properties_(owner) {}

// The setters of an item arrive here through Changed, which is how an edited description reaches
// the editor.
void TcxImageComboBoxItems::Update(TCollectionItem* item) {
    TOwnedCollection::Update(item);
    if (properties_) cxPersistentChanged(properties_);
}

TcxCustomImageComboBoxProperties::TcxCustomImageComboBoxProperties(TPersistent* owner)
    : Derive(owner),
      items_(std::make_unique<TcxImageComboBoxItems>(this)),
      imagesLink_(std::make_unique<TChangeLink>()),
      largeImagesLink_(std::make_unique<TChangeLink>()) {
    SetDropDownListStyle(editors::lsFixedList);
    // Both links share one handler, since a change in either list means the same to the settings.
    imagesLink_->OnChange = TNotifyEvent(this, &TcxCustomImageComboBoxProperties::ImagesChanged);
    largeImagesLink_->OnChange = TNotifyEvent(this, &TcxCustomImageComboBoxProperties::ImagesChanged);
}

TcxCustomImageComboBoxProperties::~TcxCustomImageComboBoxProperties() {
    // The links are destroyed with the settings, so the lists must drop them first. A list that
    // was freed earlier has been set to null by HandleFreeNotification.
    if (images_) images_->UnRegisterChanges(imagesLink_.get());
    if (largeImages_) largeImages_->UnRegisterChanges(largeImagesLink_.get());
}

void TcxCustomImageComboBoxProperties::ImagesChanged(TObject*) { cxPersistentChanged(this); }

// One list may serve as both; it is watched while either refers to it.
void TcxCustomImageComboBoxProperties::SetImageList(TCustomImageList* value, TCustomImageList*& field,
                                                    TChangeLink* link) {
    if (value == field) return;
    TCustomImageList* old = field;
    // The new value is stored before the test below. If both references hold list A and Images
    // becomes B, LargeImages still refers to A and A stays watched. Tested before the assignment,
    // the old list would always be found in use and never be unwatched.
    field = value;
    if (old) {
        old->UnRegisterChanges(link);
        if (old != images_ && old != largeImages_) FreeNotificator()->Unwatch(old);
    }
    if (field) {
        // Each reference registers its own link, so a list used for both carries two, and dropping
        // one leaves the other working.
        field->RegisterChanges(link);
        FreeNotificator()->Watch(field);
    }
    cxPersistentChanged(this);
}

void TcxCustomImageComboBoxProperties::SetImages(TCustomImageList* value) {
    SetImageList(value, images_, imagesLink_.get());
}

void TcxCustomImageComboBoxProperties::SetLargeImages(TCustomImageList* value) {
    SetImageList(value, largeImages_, largeImagesLink_.get());
}

// The list has let its links go already: only the references are cleared.
void TcxCustomImageComboBoxProperties::HandleFreeNotification(TComponent* component) {
    // Both references are tested, not one or the other, because the same list may stand in both.
    if (component == images_) images_ = nullptr;
    if (component == largeImages_) largeImages_ = nullptr;
}

const TClassInfo& TcxCustomImageComboBoxProperties::GetContainerClass() { return TcxImageComboBox::StaticClass(); }

editors::TcxCustomEdit* TcxCustomImageComboBoxProperties::CreateContainer(TComponent* owner, bool isInplace) {
    return new TcxImageComboBox(owner, isInplace);
}

editors::TcxCustomEditViewData* TcxCustomImageComboBoxProperties::CreateViewData(editors::TcxCustomEditStyle* style,
                                                                                bool isInplace, bool previewMode) {
    auto* viewData = new TcxImageComboBoxViewData(this, style, isInplace);
    viewData->PreviewMode = previewMode;
    return viewData;
}

editors::TcxCustomEditViewInfo* TcxCustomImageComboBoxProperties::CreateViewInfo() {
    return new TcxImageComboBoxViewInfo();
}

std::unique_ptr<editors::TcxCustomTextEditViewData> TcxCustomImageComboBoxProperties::CreateTextViewData(
    editors::TcxCustomEditStyle* style, bool isInplace) {
    // The same view data as from CreateViewData, so text obtained this way follows the items and
    // the default description too.
    return std::make_unique<TcxImageComboBoxViewData>(this, style, isInplace);
}

void TcxCustomImageComboBoxProperties::SetDefaultDescription(const std::string& value) {
    if (value == defaultDescription_) return;
    defaultDescription_ = value;
    cxPersistentChanged(this);
}

void TcxCustomImageComboBoxProperties::SetDefaultImageIndex(int value) {
    if (value == defaultImageIndex_) return;
    defaultImageIndex_ = value;
    cxPersistentChanged(this);
}

void TcxCustomImageComboBoxProperties::SetImageAlign(TcxImageAlign value) {
    if (value == imageAlign_) return;
    imageAlign_ = value;
    cxPersistentChanged(this);
}

void TcxCustomImageComboBoxProperties::SetMultiLineText(bool value) {
    if (value == multiLineText_) return;
    multiLineText_ = value;
    cxPersistentChanged(this);
}

void TcxCustomImageComboBoxProperties::SetShowDescriptions(bool value) {
    if (value == showDescriptions_) return;
    showDescriptions_ = value;
    cxPersistentChanged(this);
}

// Searches in item order, so of two items with the same value the later one is never found by it.
TcxImageComboBoxItem* TcxCustomImageComboBoxProperties::FindItemByValue(const Variant& value) const {
    for (int i = 0; i < items_->Count(); ++i)
        if (data::cxVarSameValue(items_->Items(i)->Value(), value)) return items_->Items(i);
    return nullptr;
}

TcxImageComboBoxItem* TcxCustomImageComboBoxProperties::FindItemByDescription(const std::string& text) const {
    // Hidden descriptions match nothing, which also makes IsLookupItem refuse every text.
    if (!showDescriptions_) return nullptr;
    for (int i = 0; i < items_->Count(); ++i)
        if (AnsiSameText(items_->Items(i)->Description(), text)) return items_->Items(i);
    return nullptr;
}

void TcxCustomImageComboBoxProperties::GetItemDisplay(const TcxImageComboBoxItem* item, bool forceDescription,
                                                      std::string& text, int& imageIndex) const {
    // With items for the values 1 and 2 and the default description "None", the value 7 has no
    // item and shows "None" with the default image. The defaults stand in for a missing item only:
    // an item whose own image index is -1 shows no picture.
    text = forceDescription || showDescriptions_ ? (item ? item->Description() : defaultDescription_) : std::string();
    imageIndex = item ? item->ImageIndex() : defaultImageIndex_;
}

void TcxCustomImageComboBoxProperties::GetValueDisplay(const Variant& value, std::string& text,
                                                       int& imageIndex) const {
    // Nothing is forced here, so hidden descriptions give an empty text, while the image index is
    // still set.
    GetItemDisplay(FindItemByValue(value), false, text, imageIndex);
}

std::uint16_t TcxCustomImageComboBoxProperties::GetFeatureFlags() {
    const bool buttons = Buttons() && Buttons()->Count() > 0;
    // Buttons add 0x20 and shown descriptions 0x40: with both the result is 0x37C, with neither
    // 0x31C.
    return static_cast<std::uint16_t>((buttons ? 0x33C : 0x31C) | (showDescriptions_ ? 0x40 : 0));
}

void TcxCustomImageComboBoxProperties::EditToDisplayValue(const Variant& value, Variant& text, bool) {
    std::string description;
    int imageIndex = -1;
    // The description is forced, so a value has a text here even when the editor shows only
    // pictures. The image index is not used.
    GetItemDisplay(FindItemByValue(value), true, description, imageIndex);
    text = Variant(description);
}

void TcxCustomImageComboBoxProperties::GetDisplayTextOfValue(const Variant& value, std::u16string& text, bool) {
    Variant shown;
    // Goes through the virtual EditToDisplayValue, so a class that overrides it changes this text
    // as well; only the encoding is converted here.
    EditToDisplayValue(value, shown, false);
    text = Utf8ToUtf16(shown.ToString());
}

bool TcxCustomImageComboBoxProperties::CompareDisplayValues(const Variant& a, const Variant& b) {
    std::string textA, textB;
    int imageA = -1, imageB = -1;
    GetValueDisplay(a, textA, imageA);
    GetValueDisplay(b, textB, imageB);
    // Values are equal when they look equal. Two items "Open" with images 0 and 1 differ while
    // Images is set and are the same without it; two values without items both show the defaults
    // and so are equal. LargeImages does not count, since the control itself draws from Images.
    return textA == textB && (!images_ || imageA == imageB);
}

void TcxCustomImageComboBoxProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomImageComboBoxProperties*>(source);
    if (!other) {
        Derive::Assign(source);
        return;
    }
    // Opened before the base copies anything and held until the return, so the whole copy runs
    // within one update.
    editors::TcxPropertiesUpdateScope scope(this);
    Derive::Assign(source);
    SetDefaultDescription(other->defaultDescription_);
    SetDefaultImageIndex(other->defaultImageIndex_);
    SetImageAlign(other->imageAlign_);
    // The image list is shared with the source, and the setter registers this object's own link
    // with it; the items, in contrast, are copied into this object's own collection.
    SetImages(other->images_);
    items_->Assign(other->items_.get());
    SetLargeImages(other->largeImages_);
    SetMultiLineText(other->multiLineText_);
    SetShowDescriptions(other->showDescriptions_);
}

}  // namespace ui
