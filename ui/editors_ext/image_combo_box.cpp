// The image combo box control: its value from the current item, the
// picture beside the text, the list sized to wrapped rows; its filter
// helper and its registration.
#include "ui/editors_ext/image_combo_box.h"

#include "platform/forms/image_list.h"
#include "platform/rtl/units.h"
#include "ui/editors/edit_popup_window.h"
#include "ui/foundation/containers/container.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors_ext/image_combo_box_list.h"
#include "ui/editors_ext/image_combo_box_view.h"
#include "ui/foundation/core/registered_classes.h"
#include "ui/foundation/core/resource_strings.h"

namespace ui {

using namespace platform;
using editors::FilterOperatorBit;

// Runs a combo box whose value comes from the chosen item and not from the text shown. The lookup
// data's current key is an index into the items: DisplayToEditValue turns it into the edit value,
// and ShownItem uses it to find the picture. CalculateViewInfo divides the client rectangle
// between picture and text and keeps the picture's place in imageRect_, which UpdateDrawValue and
// Paint depend on. The filter helper offers the same editor as a fixed list, and the unit
// registers the properties class together with that helper.
TcxCustomImageComboBox::TcxCustomImageComboBox(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    UseDropDownProperties(std::make_unique<TcxImageComboBoxProperties>(this));
    UseLookupData(std::make_unique<TcxImageComboBoxLookupData>(this));
}

// The cast is unchecked, so the properties installed must derive from
// TcxCustomImageComboBoxProperties, as those made by the constructor do.
TcxCustomImageComboBoxProperties* TcxCustomImageComboBox::Properties() const {
    return static_cast<TcxCustomImageComboBoxProperties*>(Derive::Properties());
}

TcxCustomImageComboBoxProperties* TcxCustomImageComboBox::ActiveProperties() const {
    return static_cast<TcxCustomImageComboBoxProperties*>(Derive::ActiveProperties());
}

// Null while the constructor still puts the kind's lookup data in place.
TcxImageComboBoxLookupData* TcxCustomImageComboBox::ImageLookupData() const {
    return dynamic_cast<TcxImageComboBoxLookupData*>(LookupData());
}

TcxImageComboBoxItem* TcxCustomImageComboBox::ShownItem() const {
    TcxCustomImageComboBoxProperties* props = ActiveProperties();
    // Without lookup data the key is -1, the same as for no current item, and the search by value
    // below decides.
    const int key = ImageLookupData() ? ImageLookupData()->CurrentKey() : -1;
    // With three items the keys 0 to 2 pick an item directly. A key of 3, left from a longer list,
    // fails the test and does not index past the end.
    if (key >= 0 && key < props->Items()->Count()) return props->Items()->Items(key);
    return props->FindItemByValue(EditValue());
}

// The display text is ignored, so two items with the same description still give their own values.
// Unlike ShownItem there is no search by the old value: without a valid key the result is Null.
void TcxCustomImageComboBox::DisplayToEditValue(const Variant&, Variant& editValue) {
    TcxCustomImageComboBoxProperties* props = ActiveProperties();
    const int key = ImageLookupData() ? ImageLookupData()->CurrentKey() : -1;
    editValue = key >= 0 && key < props->Items()->Count() ? props->Items()->Items(key)->Value() : Variant::Null();
}

// Wrapped rows are measured in the width the popup will have: the
// editor's, less the popup's frame and, when they do not all fit, the
// scroll bar.
void TcxCustomImageComboBox::GetPopupContentSize(TSize& size) {
    TcxCustomImageComboBoxProperties* props = ActiveProperties();
    if (props->MultiLineText()) {
        // An editor 200 wide whose popup frame takes 1 on each side measures its rows in 198.
        const TRect insets = PopupWindow()->FrameInsets();
        ImageLookupData()->MeasureRows(props->DropDownRows(), Width() - insets.Left - insets.Right,
                                       AvailableListSpace().cy);
    } else {
        ImageLookupData()->MeasureRows(0, 0, 0);
    }
    // Comes after the measuring on both paths, so the inherited sizing runs with the row
    // measurements already up to date.
    Derive::GetPopupContentSize(size);
}

void TcxCustomImageComboBox::CalculateViewInfo(const TPoint& p, bool hotTrackingAllowed) {
    // Has to run first: the code below narrows the client rectangle in place, and a later
    // inherited layout could undo that.
    Derive::CalculateViewInfo(p, hotTrackingAllowed);
    // Emptied before the early return, so that an editor whose image list was taken away does not
    // keep its old picture place. Paint and UpdateDrawValue take an empty rectangle to mean no
    // picture.
    imageRect_ = {};
    TcxCustomImageComboBoxProperties* props = ActiveProperties();
    TCustomImageList* images = props ? props->Images() : nullptr;
    if (!images) return;
    // A reference, not a copy: the assignments below change the view info itself, which leaves the
    // text only the room beside the picture.
    TRect& client = ViewInfo()->ClientRect;
    const TcxImageComboBoxPlaces places = cxImageComboBoxPlaces(client, client, {images->Width(), images->Height()},
                                                                props->ShowDescriptions(),
                                                                props->ImageAlign() == iaRight, IsEditInplace() ? 4 : 2);
    imageRect_ = places.Image;
    client = places.Text;
    // Without descriptions nothing but the picture shows.
    if (!props->ShowDescriptions()) client.Right = client.Left;
}

void TcxCustomImageComboBox::UpdateDisplay() {
    Derive::UpdateDisplay();
    // The lookup data is told only after the inherited update. The test covers calls made while
    // the constructor has not yet installed it.
    if (TcxImageComboBoxLookupData* lookup = ImageLookupData()) lookup->TextChanged();
}

void TcxCustomImageComboBox::PropertiesChanged(TObject* sender) {
    Derive::PropertiesChanged(sender);
    foundation::RefreshContainerAtMouse(this, false);
}

void TcxCustomImageComboBox::UpdateDrawValue() {
    Derive::UpdateDrawValue();
    // Two items may share a description and differ in picture, so the picture is repainted
    // whatever the text does. Without a window handle or a picture place there is nothing to
    // repaint.
    if (HandleAllocated() && !IsRectEmpty(&imageRect_)) Invalidate();
}

void TcxCustomImageComboBox::Paint() {
    // The picture goes on top of what the inherited painting leaves, so this call must stay first.
    Derive::Paint();
    TcxCustomImageComboBoxProperties* props = ActiveProperties();
    // The image list is tested again because imageRect_ dates from the last layout and says
    // nothing about the list held now.
    if (!props->Images() || IsRectEmpty(&imageRect_)) return;
    std::string text;
    int imageIndex = -1;
    // The call delivers text and index together, but only the index is used here.
    props->GetItemDisplay(ShownItem(), false, text, imageIndex);
    cxDrawImageComboBoxImage(Canvas(), props->Images(), imageIndex, imageRect_, ViewInfo()->BorderRect, false,
                             Enabled());
}

// The base constructor has already installed properties of its own, so a pointer taken to those
// should not be relied on after this call.
TcxImageComboBox::TcxImageComboBox(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    UseDropDownProperties(std::make_unique<TcxImageComboBoxProperties>(this));
}

TcxImageComboBoxProperties* TcxImageComboBox::Properties() const {
    return static_cast<TcxImageComboBoxProperties*>(TcxCustomImageComboBox::Properties());
}

// --- filter helper -------------------------------------------------------------------------

editors::TcxCustomFilterEditHelperClass TcxFilterImageComboBoxHelper::Class() {
    // One instance serves all callers, so the pointer given at registration is the one given again
    // at removal.
    static const TcxFilterImageComboBoxHelper instance;
    return &instance;
}

ClassRef<editors::TcxCustomEditProperties> TcxFilterImageComboBoxHelper::GetValueEditorPropertiesClass() const {
    return ClassOf<TcxImageComboBoxProperties>();
}

// Neither the properties nor the value type plays a part: the basic four operators are offered for
// every column, and the extended set only adds two to them.
editors::TcxFilterControlOperators TcxFilterImageComboBoxHelper::GetOfferedOperators(
    editors::TcxCustomEditProperties*, const data::TcxValueType*, bool extendedSet) const {
    editors::TcxFilterControlOperators operators =
        FilterOperatorBit(1) | FilterOperatorBit(2) | FilterOperatorBit(9) | FilterOperatorBit(10);
    if (extendedSet) operators |= FilterOperatorBit(13) | FilterOperatorBit(14);
    return operators;
}

void TcxFilterImageComboBoxHelper::PrepareValueProperties(editors::TcxCustomEditProperties* properties,
                                                          editors::TcxCustomEditProperties* editProperties,
                                                          bool hasButtons) const {
    // Runs before the settings below so that they have the last word over whatever it prepares.
    Derive::PrepareValueProperties(properties, editProperties, hasButtons);
    auto* combo = dynamic_cast<TcxCustomImageComboBoxProperties*>(properties);
    // Properties of another kind keep just what the inherited call gave them.
    if (!combo) return;
    combo->SetDropDownListStyle(editors::lsFixedList);
    combo->SetImmediateDropDown(true);
    // Needed for the value to be readable, since CalculateViewInfo leaves the text no width when
    // descriptions are off.
    combo->SetShowDescriptions(true);
}

void RegisterImageComboBoxProperties() {
    editors::EditPropertiesRegistry()->RegisterItem(
        TcxImageComboBoxProperties::StaticClass(),
        foundation::ResolveResString(editors::scxSEditRepositoryImageComboBoxItem));
    editors::FilterEditHelperRegistry()->AddPair(TcxImageComboBoxProperties::StaticClass(),
                                                 TcxFilterImageComboBoxHelper::Class());
}

// Undoes the registration in reverse, the helper pair before the class it refers to. A null
// registry means there is no class entry left to remove.
void UnregisterImageComboBoxProperties() {
    editors::UnregisterFilterEditHelper(TcxImageComboBoxProperties::StaticClass(),
                                        TcxFilterImageComboBoxHelper::Class());
    if (foundation::TcxRegisteredClasses* registry = editors::EditPropertiesRegistry())
        registry->UnregisterItem(TcxImageComboBoxProperties::StaticClass());
}

// Only hands the two functions over as a pair, so whatever one registers the other must remove.
void AddImageComboBoxUnit() {
    AddUnit("cxImageComboBox", &RegisterImageComboBoxProperties, &UnregisterImageComboBoxProperties);
}

}  // namespace ui
