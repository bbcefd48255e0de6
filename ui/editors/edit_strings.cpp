// The editors' texts and their registration.
#include "ui/editors/edit_strings.h"

#include <iterator>

namespace editors {

using foundation::TResString;

const TResString cxSEditDateConvertError{"Could not convert to date"};
const TResString cxSEditInvalidRepositoryItem{"The repository item is not acceptable"};
const TResString cxSEditNumericValueConvertError{"Could not convert to numeric value"};
const TResString cxSEditPopupCircularReferencingError{"Circular referencing is not allowed"};
const TResString cxSEditPostError{"An error occured during posting edit value"};
const TResString cxSEditTimeConvertError{"Could not convert to time"};
const TResString cxSEditValidateErrorText{"Invalid input value. Use escape key to abandon changes"};
const TResString cxSEditValueOutOfBounds{"Value out of bounds"};
const TResString cxSEditCheckBoxChecked{"True"};
const TResString cxSEditCheckBoxGrayed{""};
const TResString cxSEditCheckBoxUnchecked{"False"};
const TResString cxSRadioGroupDefaultCaption{""};
const TResString cxSTextTrue{"True"};
const TResString cxSTextFalse{"False"};
const TResString scxSEditRepositoryBlobItem{"BlobEdit|Represents the BLOB editor"};
const TResString scxSEditRepositoryButtonItem{"ButtonEdit|Represents an edit control with embedded buttons"};
const TResString scxSEditRepositoryCalcItem{"CalcEdit|Represents an edit control with a dropdown calculator window"};
const TResString scxSEditRepositoryCheckBoxItem{
    "CheckBox|Represents a check box control that allows selecting an option"};
const TResString scxSEditRepositoryComboBoxItem{"ComboBox|Represents the combo box editor"};
const TResString scxSEditRepositoryCurrencyItem{"CurrencyEdit|Represents an editor enabling editing currency data"};
const TResString scxSEditRepositoryDateItem{"DateEdit|Represents an edit control with a dropdown calendar"};
const TResString scxSEditRepositoryHyperLinkItem{"HyperLink|Represents a text editor with hyperlink functionality"};
const TResString scxSEditRepositoryImageComboBoxItem{
    "ImageComboBox|Represents an editor displaying the list of images and text strings within the dropdown window"};
const TResString scxSEditRepositoryImageItem{"Image|Represents an image editor"};
const TResString scxSEditRepositoryLookupComboBoxItem{"LookupComboBox|Represents a lookup combo box control"};
const TResString scxSEditRepositoryMaskItem{"MaskEdit|Represents a generic masked edit control."};
const TResString scxSEditRepositoryMemoItem{"Memo|Represents an edit control that allows editing memo data"};
const TResString scxSEditRepositoryMRUItem{
    "MRUEdit|Represents a text editor displaying the list of most recently used items (MRU) within a dropdown "
    "window"};
const TResString scxSEditRepositoryPopupItem{"PopupEdit|Represents an edit control with a dropdown list"};
const TResString scxSEditRepositorySpinItem{"SpinEdit|Represents a spin editor"};
const TResString scxSEditRepositoryRadioGroupItem{"RadioGroup|Represents a group of radio buttons"};
const TResString scxSEditRepositoryTextItem{"TextEdit|Represents a single line text editor"};
const TResString scxSEditRepositoryTimeItem{"TimeEdit|Represents an editor displaying time values"};

const TResString scxSEditRepositoryColorComboBoxItem{"ColorComboBox |Represents a editor with color functionality"};
const TResString scxSEditRepositoryFontNameComboBoxItem{
    "FontNameComboBox |Represents a editor with font functionality"};
const TResString scxSEditRepositoryLabelItem{"Label|Represents a Label"};
const TResString scxSEditRepositoryProgressBarItem{"ProgressBar|Represents a ProgressBar"};
const TResString scxSEditRepositoryTrackBarItem{"TrackBar|Represents a TrackBar"};
const TResString scxSEditRepositorySpinButtonItem{"SpinButton|Represents a SpinButton"};
const TResString scxSEditRepositoryCheckComboBox{"CheckComboBox|Represents a CheckComboBox"};
const TResString scxSEditRepositoryShellComboBoxItem{
    "ShellComboBox|Represents a combo box with a dropdown shell tree view"};
const TResString scxSEditRepositoryCheckGroupItem{"CheckGroup|Represents a group of check boxes"};
const TResString scxSEditRepositoryRichEditItem{"RichEdit|RichEdit control"};

namespace {

struct Entry {
    const char* identifier;
    const TResString* text;
};

#define EDITOR_STRING(name) {#name, &name}

const Entry kEditorEntries[] = {
    EDITOR_STRING(cxSEditDateConvertError),
    EDITOR_STRING(cxSEditInvalidRepositoryItem),
    EDITOR_STRING(cxSEditNumericValueConvertError),
    EDITOR_STRING(cxSEditPopupCircularReferencingError),
    EDITOR_STRING(cxSEditPostError),
    EDITOR_STRING(cxSEditTimeConvertError),
    EDITOR_STRING(cxSEditValidateErrorText),
    EDITOR_STRING(cxSEditValueOutOfBounds),
    EDITOR_STRING(cxSEditCheckBoxChecked),
    EDITOR_STRING(cxSEditCheckBoxGrayed),
    EDITOR_STRING(cxSEditCheckBoxUnchecked),
    EDITOR_STRING(cxSRadioGroupDefaultCaption),
    EDITOR_STRING(cxSTextTrue),
    EDITOR_STRING(cxSTextFalse),
    EDITOR_STRING(scxSEditRepositoryBlobItem),
    EDITOR_STRING(scxSEditRepositoryButtonItem),
    EDITOR_STRING(scxSEditRepositoryCalcItem),
    EDITOR_STRING(scxSEditRepositoryCheckBoxItem),
    EDITOR_STRING(scxSEditRepositoryComboBoxItem),
    EDITOR_STRING(scxSEditRepositoryCurrencyItem),
    EDITOR_STRING(scxSEditRepositoryDateItem),
    EDITOR_STRING(scxSEditRepositoryHyperLinkItem),
    EDITOR_STRING(scxSEditRepositoryImageComboBoxItem),
    EDITOR_STRING(scxSEditRepositoryImageItem),
    EDITOR_STRING(scxSEditRepositoryLookupComboBoxItem),
    EDITOR_STRING(scxSEditRepositoryMaskItem),
    EDITOR_STRING(scxSEditRepositoryMemoItem),
    EDITOR_STRING(scxSEditRepositoryMRUItem),
    EDITOR_STRING(scxSEditRepositoryPopupItem),
    EDITOR_STRING(scxSEditRepositorySpinItem),
    EDITOR_STRING(scxSEditRepositoryRadioGroupItem),
    EDITOR_STRING(scxSEditRepositoryTextItem),
    EDITOR_STRING(scxSEditRepositoryTimeItem),
};

const Entry kExtEditorEntries[] = {
    EDITOR_STRING(scxSEditRepositoryColorComboBoxItem),
    EDITOR_STRING(scxSEditRepositoryFontNameComboBoxItem),
    EDITOR_STRING(scxSEditRepositoryLabelItem),
    EDITOR_STRING(scxSEditRepositoryProgressBarItem),
    EDITOR_STRING(scxSEditRepositoryTrackBarItem),
    EDITOR_STRING(scxSEditRepositorySpinButtonItem),
    EDITOR_STRING(scxSEditRepositoryCheckComboBox),
    EDITOR_STRING(scxSEditRepositoryShellComboBoxItem),
    EDITOR_STRING(scxSEditRepositoryCheckGroupItem),
    EDITOR_STRING(scxSEditRepositoryRichEditItem),
};

#undef EDITOR_STRING

template <const Entry* Table, std::size_t Count>
void AddTable(foundation::TdxProductResourceStrings* product) {
    for (std::size_t i = 0; i < Count; ++i) foundation::InvokeOwnerHandler(product, Table[i].identifier, Table[i].text);
}

}  // namespace

void RegisterEditorStrings() {
    foundation::ResourceStringsRepository()->AddProduct(cxEditorsProductKey,
                                                        &AddTable<kEditorEntries, std::size(kEditorEntries)>);
    foundation::ResourceStringsRepository()->AddProduct(cxExtEditorsProductKey,
                                                        &AddTable<kExtEditorEntries, std::size(kExtEditorEntries)>);
}

void UnregisterEditorStrings() {
    foundation::ResourceStringsRepository()->RemoveProduct(cxExtEditorsProductKey);
    foundation::ResourceStringsRepository()->RemoveProduct(cxEditorsProductKey);
}

}  // namespace editors
