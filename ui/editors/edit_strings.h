// The editors' localisable texts: the framework's messages and the
// descriptions of the editor kinds ("short name|description"), registered
// with the resource strings repository under two product keys.
#pragma once

#include "ui/foundation/core/resource_strings.h"

namespace editors {

// Declares the two product keys, the editor texts that other files may name directly, and the pair
// of functions that add the products to the resource strings repository and remove them again. The
// texts are defined in the source file, which also holds further ones that are registered but not
// declared here. Registration and removal share the keys, so both sides refer to the same
// products.
inline constexpr const char* cxEditorsProductKey = "cxEditors";
// Being inline, each key is one variable shared by all files that include this header, so they all
// see the same pointer as well as the same characters.
inline constexpr const char* cxExtEditorsProductKey = "cxExtEditors";

// Texts from here to the time editor's description are registered under the first key. extern
// makes these declarations only; a name without a definition in the source file would compile and
// then fail at link time if used.
extern const foundation::TResString cxSEditDateConvertError;
extern const foundation::TResString cxSEditInvalidRepositoryItem;
extern const foundation::TResString cxSEditNumericValueConvertError;
extern const foundation::TResString cxSEditPopupCircularReferencingError;
extern const foundation::TResString cxSEditPostError;
extern const foundation::TResString cxSEditTimeConvertError;
extern const foundation::TResString cxSEditValidateErrorText;
extern const foundation::TResString cxSEditValueOutOfBounds;
extern const foundation::TResString cxSEditCheckBoxChecked;
extern const foundation::TResString cxSEditCheckBoxGrayed;
extern const foundation::TResString cxSEditCheckBoxUnchecked;
extern const foundation::TResString cxSRadioGroupDefaultCaption;
extern const foundation::TResString cxSTextTrue;
extern const foundation::TResString cxSTextFalse;
extern const foundation::TResString scxSEditRepositoryBlobItem;
extern const foundation::TResString scxSEditRepositoryButtonItem;
extern const foundation::TResString scxSEditRepositoryCalcItem;
extern const foundation::TResString scxSEditRepositoryCheckBoxItem;
extern const foundation::TResString scxSEditRepositoryComboBoxItem;
extern const foundation::TResString scxSEditRepositoryCurrencyItem;
extern const foundation::TResString scxSEditRepositoryDateItem;
extern const foundation::TResString scxSEditRepositoryHyperLinkItem;
extern const foundation::TResString scxSEditRepositoryImageComboBoxItem;
extern const foundation::TResString scxSEditRepositoryImageItem;
extern const foundation::TResString scxSEditRepositoryLookupComboBoxItem;
extern const foundation::TResString scxSEditRepositoryMaskItem;
extern const foundation::TResString scxSEditRepositoryMemoItem;
extern const foundation::TResString scxSEditRepositoryMRUItem;
extern const foundation::TResString scxSEditRepositoryPopupItem;
extern const foundation::TResString scxSEditRepositorySpinItem;
extern const foundation::TResString scxSEditRepositoryRadioGroupItem;
extern const foundation::TResString scxSEditRepositoryTextItem;
extern const foundation::TResString scxSEditRepositoryTimeItem;

// The descriptions from here on are registered under the second key.
extern const foundation::TResString scxSEditRepositoryColorComboBoxItem;
extern const foundation::TResString scxSEditRepositoryFontNameComboBoxItem;
extern const foundation::TResString scxSEditRepositoryLabelItem;
extern const foundation::TResString scxSEditRepositoryProgressBarItem;
extern const foundation::TResString scxSEditRepositoryTrackBarItem;
extern const foundation::TResString scxSEditRepositorySpinButtonItem;
extern const foundation::TResString scxSEditRepositoryCheckComboBox;
extern const foundation::TResString scxSEditRepositoryShellComboBoxItem;
extern const foundation::TResString scxSEditRepositoryCheckGroupItem;
// The one rich edit text declared here; the related messages and menu captions stay local to the
// source file.
extern const foundation::TResString scxSEditRepositoryRichEditItem;

// Adds both products, the first key before the second.
void RegisterEditorStrings();
// Takes both keys out again, so call it after RegisterEditorStrings, once the registered texts are
// no longer needed.
void UnregisterEditorStrings();

}  // namespace editors
