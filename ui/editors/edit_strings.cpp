// The editors' texts and their registration.
#include "ui/editors/edit_strings.h"

#include <iterator>

namespace editors {

using foundation::TResString;

// Defines the texts the editors show and hands them to the resource strings repository as two
// separately keyed products. Each text is a constant listed in one of two tables, which pair the
// constant's own name with its address. Registration gives the repository one callback per table,
// and that callback walks its table and passes each pair on to the product it receives. A new text
// therefore needs a definition and a table entry here, plus a declaration in the header if other
// files are to name it. Unregistration removes the same two keys in the opposite order.
const TResString cxSEditButtonCancel{"Cancel"};
// The header does not declare this constant or the Cancel caption above it. A namespace-scope
// const has internal linkage by default, so other source files cannot name either one, and they
// leave this file only through their table entries.
const TResString cxSEditButtonOK{"OK"};
// The extern declaration in the header gives this constant external linkage. If the header were
// not included here, the const would stay local to this file and users of the declared name would
// fail to link.
const TResString cxSEditDateConvertError{"Could not convert to date"};
const TResString cxSEditInvalidRepositoryItem{"The repository item is not acceptable"};
const TResString cxSEditNumericValueConvertError{"Could not convert to numeric value"};
const TResString cxSEditPopupCircularReferencingError{"Circular referencing is not allowed"};
const TResString cxSEditPostError{"An error occured during posting edit value"};
const TResString cxSEditTimeConvertError{"Could not convert to time"};
const TResString cxSEditValidateErrorText{"Invalid input value. Use escape key to abandon changes"};
const TResString cxSEditValueOutOfBounds{"Value out of bounds"};
// Same wording as cxSTextTrue further down, but a separate object with its own identifier, so the
// two are registered independently. Merging them would drop one of the registered identifiers.
const TResString cxSEditCheckBoxChecked{"True"};
const TResString cxSEditCheckBoxGrayed{""};
const TResString cxSEditCheckBoxUnchecked{"False"};
const TResString cxSRadioGroupDefaultCaption{""};
const TResString cxSTextTrue{"True"};
const TResString cxSTextFalse{"False"};
// The ampersand follows the Windows caption convention: it marks the next character as the access
// key and is not itself displayed, so this reads OK with O as the key. The plain OK caption near
// the top has no marker, so the two are not interchangeable. A translation should keep one
// ampersand in front of a suitable letter.
const TResString cxSBlobButtonOK{"&OK"};
const TResString cxSBlobButtonCancel{"&Cancel"};
const TResString cxSBlobButtonClose{"&Close"};
// This text and the next differ only in letter case, as do the two picture texts after them. Code
// that compares them without regard to case, or a translation that gives both the same wording,
// would lose the distinction.
const TResString cxSBlobMemo{"(MEMO)"};
const TResString cxSBlobMemoEmpty{"(memo)"};
const TResString cxSBlobPicture{"(PICTURE)"};
const TResString cxSBlobPictureEmpty{"(picture)"};
// The access key need not be the first letter: here the marker stands before the t, and in the
// Save As caption below it stands before the A. Moving the ampersand changes the key the user
// presses, even though the visible words stay the same.
const TResString cxSMenuItemCaptionCut{"Cu&t"};
const TResString cxSMenuItemCaptionCopy{"&Copy"};
const TResString cxSMenuItemCaptionPaste{"&Paste"};
const TResString cxSMenuItemCaptionDelete{"&Delete"};
const TResString cxSMenuItemCaptionLoad{"&Load..."};
// The three dots are part of the caption, as in the Load caption above. By Windows convention they
// tell the user that the command asks for more input before it acts.
const TResString cxSMenuItemCaptionSave{"Save &As..."};
const TResString cxSDatePopupClear{"Clear"};
const TResString cxSDatePopupNow{"Now"};
const TResString cxSDatePopupOK{"OK"};
const TResString cxSDatePopupToday{"Today"};
const TResString cxSDateError{"Invalid Date"};
const TResString scxSCalcError{"Error"};
// Protocol syntax rather than prose, so translating it would break any address built or recognised
// with it. It ends in the same two slashes that the next constant holds alone, so the two need to
// stay in step.
const TResString scxSHyperLinkPrefix{"http://"};
const TResString scxSHyperLinkDoubleSlash{"//"};
// The navigator texts from here to the delete question are not declared in the header, so outside
// code cannot refer to these constants by name. Their entries in the first table are what carry
// them to the repository.
const TResString cxNavigatorHint_First{"First record"};
const TResString cxNavigatorHint_Prior{"Prior record"};
const TResString cxNavigatorHint_PriorPage{"Prior page"};
const TResString cxNavigatorHint_Next{"Next record"};
const TResString cxNavigatorHint_NextPage{"Next page"};
const TResString cxNavigatorHint_Last{"Last record"};
const TResString cxNavigatorHint_Insert{"Insert record"};
const TResString cxNavigatorHint_Append{"Append record"};
const TResString cxNavigatorHint_Delete{"Delete record"};
const TResString cxNavigatorHint_Edit{"Edit record"};
const TResString cxNavigatorHint_Post{"Post edit"};
const TResString cxNavigatorHint_Cancel{"Cancel edit"};
const TResString cxNavigatorHint_Refresh{"Refresh data"};
const TResString cxNavigatorHint_SaveBookmark{"Save Bookmark"};
const TResString cxNavigatorHint_GotoBookmark{"Goto Bookmark"};
const TResString cxNavigatorHint_Filter{"Filter data"};
const TResString cxNavigator_DeleteRecordQuestion{"Delete record?"};
// The bar separates the two halves of the text: here BlobEdit comes before it and the sentence
// after it. A translation has to keep the bar, and neither half may contain another one, or the
// split becomes ambiguous.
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
const TResString scxRegExprLine{"Line"};
const TResString scxRegExprChar{"Char"};
const TResString scxRegExprNotAssignedSourceStream{"The source stream is not assigned"};
const TResString scxRegExprEmptySourceStream{"The source stream is empty"};
const TResString scxRegExprCantUsePlusQuantifier{"The '+' quantifier cannot be applied here"};
const TResString scxRegExprCantUseStarQuantifier{"The '*' quantifier cannot be applied here"};
const TResString scxRegExprCantCreateEmptyAlt{"The alternative should not be empty"};
const TResString scxRegExprCantCreateEmptyBlock{"The block should not be empty"};
// The %s is a format placeholder for one string argument: with x it gives Illegal 'x'. A
// translation must keep exactly one %s, because the number and kind of placeholders have to agree
// with the arguments passed by the formatting code.
const TResString scxRegExprIllegalSymbol{"Illegal '%s'"};
const TResString scxRegExprIllegalQuantifier{"Illegal quantifier '%s'"};
const TResString scxRegExprNotSupportQuantifier{"The parameter quantifiers are not supported"};
const TResString scxRegExprIllegalIntegerValue{"Illegal integer value"};
const TResString scxRegExprTooBigReferenceNumber{"Too big reference number"};
const TResString scxRegExprCantCreateEmptyEnum{"Can't create empty enumeration"};
const TResString scxRegExprSubrangeOrder{"The starting character of the subrange must be less than the finishing one"};
// This form takes no argument, while the next one has a %s for the text that was found. They are
// not interchangeable: formatting this one would drop the found text, and showing the next one
// unformatted would display the placeholder itself.
const TResString scxRegExprHexNumberExpected0{"Hexadecimal number expected"};
const TResString scxRegExprHexNumberExpected{"Hexadecimal number expected but '%s' found"};
const TResString scxRegExprMissing{"Missing '%s'"};
const TResString scxRegExprUnnecessary{"Unnecessary '%s'"};
// The doubled backslash is a C++ escape, so the stored text contains a single backslash between
// the quotes.
const TResString scxRegExprIncorrectSpace{"The space character is not allowed after '\\'"};
const TResString scxRegExprNotCompiled{"Regular expression is not compiled"};
const TResString scxRegExprIncorrectParameterQuantifier{"Incorrect parameter quantifier"};
const TResString scxRegExprCantUseParameterQuantifier{"The parameter quantifier cannot be applied here"};
const TResString scxMaskEditRegExprError{"Regular expression errors:"};
const TResString scxMaskEditInvalidEditValue{"The edit value is invalid"};
const TResString scxMaskEditNoMask{"None"};
const TResString scxMaskEditIllegalFileFormat{"Illegal file format"};
const TResString scxMaskEditEmptyMaskCollectionFile{"The mask collection file is empty"};
const TResString scxMaskEditMaskCollectionFiles{"Mask collection files"};
const TResString cxSSpinEditInvalidNumericValue{"Invalid numeric value"};

// From here to the last constant, the texts belong to the second table and so to the second
// product key. The constants above belong to the first. Keeping a new text in the matching group
// makes it easier to see which table needs its entry.
const TResString scxSEditRepositoryColorComboBoxItem{"ColorComboBox |Represents a editor with color functionality"};
const TResString scxSEditRepositoryFontNameComboBoxItem{
    "FontNameComboBox |Represents a editor with font functionality"};
const TResString scxSEditRepositoryLabelItem{"Label|Represents a Label"};
const TResString scxSEditRepositoryProgressBarItem{"ProgressBar|Represents a ProgressBar"};
const TResString scxSEditRepositoryTrackBarItem{"TrackBar|Represents a TrackBar"};
const TResString scxSEditRepositorySpinButtonItem{"SpinButton|Represents a SpinButton"};
// This name does not end in Item as the neighbouring descriptions do. Since the name is also the
// registered identifier, making it uniform would change the key under which the text is handed
// over, not just the C++ spelling.
const TResString scxSEditRepositoryCheckComboBox{"CheckComboBox|Represents a CheckComboBox"};
const TResString scxSEditRepositoryShellComboBoxItem{
    "ShellComboBox|Represents a combo box with a dropdown shell tree view"};
const TResString scxSEditRepositoryCheckGroupItem{"CheckGroup|Represents a group of check boxes"};
// The leading space lets the text be appended directly to another: Label followed by this text
// with Name as the argument gives Label (associated with Name). Trimming it would join the two
// words.
const TResString scxUDAssociated{" (associated with %s)"};
const TResString scxHotZoneStyleMediaPlayer9{"Media player 9"};
const TResString scxHotZoneStyleMediaPlayer8{"Media player 8"};
const TResString scxHotZoneStyleXPTaskBar{"Task bar"};
const TResString scxHotZoneStyleSimple{"Simple"};
const TResString scxLoadingFonts{"Loading fonts..."};
// The trailing space belongs to this separator and to the next one. An editor or translation tool
// that strips trailing blanks would make the joined parts run together.
const TResString cxSEditCheckGroupCaptionStateDelimiter{": "};
const TResString cxSEditCheckGroupFilterColumnSeparator{"; "};
const TResString cxSEditCheckGroupChecked{"Checked"};
const TResString cxSEditCheckGroupGrayed{"Grayed"};
const TResString cxSEditCheckGroupUnchecked{"Unchecked"};
const TResString cxSCheckComboBoxStatesItemsPropertyDlgCaption{"Check combo box items editor"};
// A bit mask gives each item a bit of its own, so 64 items use up 64 bits and a 65th would have
// none. The number is plain text here, not taken from a constant, so a change to the limit has to
// be repeated in this message and its translations.
const TResString cxSCheckControlIncorrectItemCount{
    "The number of items cannot exceed 64 when the edit value format is a bit mask"};
const TResString cxSCheckGroupStatesItemsPropertyDlgCaption{"Check group items editor"};
const TResString cxSCheckComboBoxEmptySelectionText{"None selected"};
const TResString cxSColorComboBoxDefaultDescription{"Color not selected"};
const TResString cxSEditRichEditLibraryError{"Cannot load the rich edit library"};
const TResString cxSEditRichEditLineInsertionError{"Rich edit line insertion error"};
const TResString cxSEditRichEditLoadFail{"Failed to load the stream"};
const TResString cxSEditRichEditSaveFail{"Failed to save the stream"};
const TResString cxSEditRichEditSelectionSaveFail{"Failed to save the selection"};
const TResString cxSEditRichEditOleInterfaceFail{"Failed to get the OLE interface"};
const TResString cxSEditRichEditCallBackFail{"Failed to set the callback"};
const TResString cxSEditRichEditLinkFail{"Failed to set the link"};
const TResString scxSEditRepositoryRichEditItem{"RichEdit|RichEdit control"};
// These captions repeat several of the edit menu captions above, such as Cu&t and &Copy, under
// their own identifiers. They are registered with the second product, so changing one set leaves
// the other as it was.
const TResString cxSEditRichEditUndoCaption{"&Undo"};
const TResString cxSEditRichEditRedoCaption{"&Redo"};
const TResString cxSEditRichEditCutCaption{"Cu&t"};
const TResString cxSEditRichEditCopyCaption{"&Copy"};
const TResString cxSEditRichEditPasteCaption{"&Paste"};
const TResString cxSEditRichEditDeleteCaption{"&Delete"};
const TResString cxSEditRichEditSelectAllCaption{"Select &All"};

namespace {

// One row of a registration table. It owns nothing: both pointers refer to objects with static
// storage duration, so a row can be passed around without any cleanup.
struct Entry {
    // Points to a string literal made from the constant's name, so it stays valid for the whole
    // run.
    const char* identifier;
    // Holds the address of the constant and not a copy of its text. An address of a
    // namespace-scope object is a constant expression, so the tables do not depend on the order in
    // which the constants are initialised.
    const TResString* text;
};

// Builds a row from a single name, so identifier and constant cannot drift apart:
// EDITOR_STRING(cxSTextTrue) becomes { "cxSTextTrue", &cxSTextTrue }. As a result, renaming a
// constant also renames its registered identifier, which matters to anything that looks the text
// up by that identifier.
#define EDITOR_STRING(name) \
    { #name, &name }

// In the order of registration.
const Entry kEditorEntries[] = {
    EDITOR_STRING(cxSEditButtonCancel),
    EDITOR_STRING(cxSEditButtonOK),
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
    EDITOR_STRING(cxSBlobButtonOK),
    EDITOR_STRING(cxSBlobButtonCancel),
    EDITOR_STRING(cxSBlobButtonClose),
    EDITOR_STRING(cxSBlobMemo),
    EDITOR_STRING(cxSBlobMemoEmpty),
    EDITOR_STRING(cxSBlobPicture),
    EDITOR_STRING(cxSBlobPictureEmpty),
    EDITOR_STRING(cxSMenuItemCaptionCut),
    EDITOR_STRING(cxSMenuItemCaptionCopy),
    EDITOR_STRING(cxSMenuItemCaptionPaste),
    EDITOR_STRING(cxSMenuItemCaptionDelete),
    EDITOR_STRING(cxSMenuItemCaptionLoad),
    EDITOR_STRING(cxSMenuItemCaptionSave),
    EDITOR_STRING(cxSDatePopupClear),
    EDITOR_STRING(cxSDatePopupNow),
    EDITOR_STRING(cxSDatePopupOK),
    EDITOR_STRING(cxSDatePopupToday),
    EDITOR_STRING(cxSDateError),
    EDITOR_STRING(scxSCalcError),
    EDITOR_STRING(scxSHyperLinkPrefix),
    EDITOR_STRING(scxSHyperLinkDoubleSlash),
    EDITOR_STRING(cxNavigatorHint_First),
    EDITOR_STRING(cxNavigatorHint_Prior),
    EDITOR_STRING(cxNavigatorHint_PriorPage),
    EDITOR_STRING(cxNavigatorHint_Next),
    EDITOR_STRING(cxNavigatorHint_NextPage),
    EDITOR_STRING(cxNavigatorHint_Last),
    EDITOR_STRING(cxNavigatorHint_Insert),
    EDITOR_STRING(cxNavigatorHint_Append),
    EDITOR_STRING(cxNavigatorHint_Delete),
    EDITOR_STRING(cxNavigatorHint_Edit),
    EDITOR_STRING(cxNavigatorHint_Post),
    EDITOR_STRING(cxNavigatorHint_Cancel),
    EDITOR_STRING(cxNavigatorHint_Refresh),
    EDITOR_STRING(cxNavigatorHint_SaveBookmark),
    EDITOR_STRING(cxNavigatorHint_GotoBookmark),
    EDITOR_STRING(cxNavigatorHint_Filter),
    EDITOR_STRING(cxNavigator_DeleteRecordQuestion),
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
    EDITOR_STRING(scxRegExprLine),
    EDITOR_STRING(scxRegExprChar),
    EDITOR_STRING(scxRegExprNotAssignedSourceStream),
    EDITOR_STRING(scxRegExprEmptySourceStream),
    EDITOR_STRING(scxRegExprCantUsePlusQuantifier),
    EDITOR_STRING(scxRegExprCantUseStarQuantifier),
    EDITOR_STRING(scxRegExprCantCreateEmptyAlt),
    EDITOR_STRING(scxRegExprCantCreateEmptyBlock),
    EDITOR_STRING(scxRegExprIllegalSymbol),
    EDITOR_STRING(scxRegExprIllegalQuantifier),
    EDITOR_STRING(scxRegExprNotSupportQuantifier),
    EDITOR_STRING(scxRegExprIllegalIntegerValue),
    EDITOR_STRING(scxRegExprTooBigReferenceNumber),
    EDITOR_STRING(scxRegExprCantCreateEmptyEnum),
    EDITOR_STRING(scxRegExprSubrangeOrder),
    EDITOR_STRING(scxRegExprHexNumberExpected0),
    EDITOR_STRING(scxRegExprHexNumberExpected),
    EDITOR_STRING(scxRegExprMissing),
    EDITOR_STRING(scxRegExprUnnecessary),
    EDITOR_STRING(scxRegExprIncorrectSpace),
    EDITOR_STRING(scxRegExprNotCompiled),
    EDITOR_STRING(scxRegExprIncorrectParameterQuantifier),
    EDITOR_STRING(scxRegExprCantUseParameterQuantifier),
    EDITOR_STRING(scxMaskEditRegExprError),
    EDITOR_STRING(scxMaskEditInvalidEditValue),
    EDITOR_STRING(scxMaskEditNoMask),
    EDITOR_STRING(scxMaskEditIllegalFileFormat),
    EDITOR_STRING(scxMaskEditEmptyMaskCollectionFile),
    EDITOR_STRING(scxMaskEditMaskCollectionFiles),
    EDITOR_STRING(cxSSpinEditInvalidNumericValue),
};

// Membership in this table, not the prefix of the name, decides which product a text goes to: the
// rich edit messages start with cxSEdit like many in the first table, yet are listed here. A
// constant left out of both tables still compiles and can be used directly, but is not handed to
// the repository.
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
    EDITOR_STRING(scxUDAssociated),
    EDITOR_STRING(scxHotZoneStyleMediaPlayer9),
    EDITOR_STRING(scxHotZoneStyleMediaPlayer8),
    EDITOR_STRING(scxHotZoneStyleXPTaskBar),
    EDITOR_STRING(scxHotZoneStyleSimple),
    EDITOR_STRING(scxLoadingFonts),
    EDITOR_STRING(cxSEditCheckGroupCaptionStateDelimiter),
    EDITOR_STRING(cxSEditCheckGroupFilterColumnSeparator),
    EDITOR_STRING(cxSEditCheckGroupChecked),
    EDITOR_STRING(cxSEditCheckGroupGrayed),
    EDITOR_STRING(cxSEditCheckGroupUnchecked),
    EDITOR_STRING(cxSCheckComboBoxStatesItemsPropertyDlgCaption),
    EDITOR_STRING(cxSCheckControlIncorrectItemCount),
    EDITOR_STRING(cxSCheckGroupStatesItemsPropertyDlgCaption),
    EDITOR_STRING(cxSCheckComboBoxEmptySelectionText),
    EDITOR_STRING(cxSColorComboBoxDefaultDescription),
    EDITOR_STRING(cxSEditRichEditLibraryError),
    EDITOR_STRING(cxSEditRichEditLineInsertionError),
    EDITOR_STRING(cxSEditRichEditLoadFail),
    EDITOR_STRING(cxSEditRichEditSaveFail),
    EDITOR_STRING(cxSEditRichEditSelectionSaveFail),
    EDITOR_STRING(cxSEditRichEditOleInterfaceFail),
    EDITOR_STRING(cxSEditRichEditCallBackFail),
    EDITOR_STRING(cxSEditRichEditLinkFail),
    EDITOR_STRING(scxSEditRepositoryRichEditItem),
    EDITOR_STRING(cxSEditRichEditUndoCaption),
    EDITOR_STRING(cxSEditRichEditRedoCaption),
    EDITOR_STRING(cxSEditRichEditCutCaption),
    EDITOR_STRING(cxSEditRichEditCopyCaption),
    EDITOR_STRING(cxSEditRichEditPasteCaption),
    EDITOR_STRING(cxSEditRichEditDeleteCaption),
    EDITOR_STRING(cxSEditRichEditSelectAllCaption),
};

#undef EDITOR_STRING

// The callback receives only the product, so the table and its length are template arguments
// instead of parameters. Each table thus gets a function of its own with the same signature. An
// array with static storage duration can serve as such an argument, which a local array could not.
template <const Entry* Table, std::size_t Count>
void AddTable(foundation::TdxProductResourceStrings* product) {
    // Rows go over in table order, each as name and address. For the first table Count is 103, so
    // i runs from 0, cxSEditButtonCancel, to 102, cxSSpinEditInvalidNumericValue; for the second
    // it is 41 and i ends at 40.
    for (std::size_t i = 0; i < Count; ++i) foundation::InvokeOwnerHandler(product, Table[i].identifier, Table[i].text);
}

}  // namespace

// Nothing in this file calls this at start-up, so the program has to call it before it expects the
// repository to know these products. The constants themselves can be used without it.
void RegisterEditorStrings() {
    // std::size takes the length from the array at compile time, so adding or removing a row needs
    // no change here. What is passed is the address of the function, so the rows are handed over
    // when the repository calls it with a product.
    foundation::ResourceStringsRepository()->AddProduct(cxEditorsProductKey,
                                                        &AddTable<kEditorEntries, std::size(kEditorEntries)>);
    // The second product has its own key and callback, so the repository can hold or remove it
    // independently of the first.
    foundation::ResourceStringsRepository()->AddProduct(cxExtEditorsProductKey,
                                                        &AddTable<kExtEditorEntries, std::size(kExtEditorEntries)>);
}

// Counterpart of RegisterEditorStrings. Only the repository's products are removed; the constants
// are static objects and remain usable by code that names them directly.
void UnregisterEditorStrings() {
    // Removes the products in the reverse of the order in which they were added. Each key must be
    // the one used for adding, so a product added above needs a matching removal here.
    foundation::ResourceStringsRepository()->RemoveProduct(cxExtEditorsProductKey);
    foundation::ResourceStringsRepository()->RemoveProduct(cxEditorsProductKey);
}

}  // namespace editors
