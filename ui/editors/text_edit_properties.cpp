// The text editor's properties: accessors, the text of a value, Assign, and
// the range check.
#include "ui/editors/text_edit_properties.h"

#include <utility>

#include "platform/rtl/datetext.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/numformat.h"
#include "platform/rtl/numtext.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/textcase.h"
#include "platform/base/codepage.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/text_edit.h"
#include "ui/editors/text_edit_utils.h"
#include "ui/editors/text_edit_view.h"

namespace editors {

using namespace platform;

namespace {

// A numeric zero is not blank, and neither is a string of spaces: a string has to have no
// characters at all to count.
bool IsBlank(const Variant& v) {
    return v.IsNull() || v.IsEmpty() || (v.IsStr() && v.ToString().empty());
}

}  // namespace

// --- TcxTextEditPropertiesValues ------------------------------------------------

TcxTextEditPropertiesValues::TcxTextEditPropertiesValues(TcxCustomEditProperties* owner) : Derive(owner) {}

// Records just whether a display format has been assigned. The format text lives in the properties
// object, which looks at this flag before using its own field and otherwise falls back to a
// default.
void TcxTextEditPropertiesValues::SetDisplayFormat(bool value) {
    if (value == displayFormat_) return;
    displayFormat_ = value;
    OwnerChanged();
}

void TcxTextEditPropertiesValues::SetEditFormat(bool value) {
    if (value == editFormat_) return;
    editFormat_ = value;
    OwnerChanged();
}

// Unlike the two format flags, a change here is reported through MaxLengthChanged and not
// OwnerChanged. TcxCustomTextEditProperties::SetMaxLength relies on this and skips its own call
// when it turns the flag on.
void TcxTextEditPropertiesValues::SetMaxLength(bool value) {
    if (value == maxLength_) return;
    maxLength_ = value;
    if (auto* owner = dynamic_cast<TcxCustomTextEditProperties*>(GetOwner())) owner->MaxLengthChanged();
}

// The fields are cleared directly instead of through the setters, so one OwnerChanged inside the
// update bracket stands for the whole reset.
void TcxTextEditPropertiesValues::ResetAssignedValues() {
    OwnerBeginUpdate();
    TcxCustomEditPropertiesValues::ResetAssignedValues();
    displayFormat_ = editFormat_ = maxLength_ = false;
    OwnerChanged();
    OwnerEndUpdate();
}

void TcxTextEditPropertiesValues::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxTextEditPropertiesValues*>(source);
    if (!other) {
        TcxCustomEditPropertiesValues::Assign(source);
        return;
    }
    OwnerBeginUpdate();
    // The owner's update was opened by hand, so each way out has to close it. Without the catch,
    // an exception from a setter would leave the owner inside an update for good.
    try {
        TcxCustomEditPropertiesValues::Assign(source);
        SetDisplayFormat(other->displayFormat_);
        SetEditFormat(other->editFormat_);
        SetMaxLength(other->maxLength_);
    } catch (...) {
        OwnerEndUpdate();
        throw;
    }
    OwnerEndUpdate();
}

// --- TcxCustomTextEditProperties ------------------------------------------------

TcxCustomTextEditProperties::TcxCustomTextEditProperties(TPersistent* owner)
    : Derive(owner), lookupItems_(std::make_unique<TStringList>()) {
    // AssignedValues() casts to this type without a check, so the object installed here must be a
    // TcxTextEditPropertiesValues or a descendant of it.
    ReplaceAssignedValues(std::make_unique<TcxTextEditPropertiesValues>(this));
    // A sorted string list drops repeated strings by default. Accepting them keeps the item count
    // and indexes the same as what the caller added.
    lookupItems_->SetDuplicates(TDuplicates::dupAccept);
    lookupItems_->OnChange = TNotifyEvent(this, &TcxCustomTextEditProperties::LookupItemsChanged);
    data::GlobalFormatController()->AddListener(this);
}

TcxCustomTextEditProperties::~TcxCustomTextEditProperties() {
    // The controller was given a plain pointer to this object in the constructor, so it must be
    // taken back before the object goes away, or a later format change would call into freed
    // memory.
    data::GlobalFormatController()->RemoveListener(this);
    // Detached first so that nothing the list does during its own destruction can call back into a
    // partly destroyed object.
    lookupItems_->OnChange = nullptr;
}

TcxTextEditPropertiesValues* TcxCustomTextEditProperties::AssignedValues() const {
    return static_cast<TcxTextEditPropertiesValues*>(TcxCustomEditProperties::AssignedValues());
}

// Shared body of the simple setters: an equal value is dropped without a notice, and a different
// one is stored before Changed() runs, so listeners already read the new value.
template <class T>
void TcxCustomTextEditProperties::SetPlain(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
}

void TcxCustomTextEditProperties::SetCharCase(TEditCharCase value) { SetPlain(charCase_, value); }
void TcxCustomTextEditProperties::SetEchoMode(TcxEditEchoMode value) { SetPlain(echoMode_, value); }
void TcxCustomTextEditProperties::SetHideCursor(bool value) { SetPlain(hideCursor_, value); }
void TcxCustomTextEditProperties::SetHideSelection(bool value) { SetPlain(hideSelection_, value); }
void TcxCustomTextEditProperties::SetImeMode(TImeMode value) { SetPlain(imeMode_, value); }
void TcxCustomTextEditProperties::SetImeName(const std::string& value) { SetPlain(imeName_, value); }
void TcxCustomTextEditProperties::SetIncrementalSearch(bool value) { SetPlain(incrementalSearch_, value); }
void TcxCustomTextEditProperties::SetRecentItemsMode(bool value) { SetPlain(recentItemsMode_, value); }
void TcxCustomTextEditProperties::SetOEMConvert(bool value) { SetPlain(oemConvert_, value); }
void TcxCustomTextEditProperties::SetPasswordChar(char16_t value) { SetPlain(passwordChar_, value); }
void TcxCustomTextEditProperties::SetUseDisplayFormatWhenEditing(bool value) {
    SetPlain(useDisplayFormatWhenEditing_, value);
}

void TcxCustomTextEditProperties::SetFindSelectionInFixedList(bool value) {
    if (value == findSelectionInFixedList_) return;
    findSelectionInFixedList_ = value;
    // The value is stored in any style, but a notice goes out just for the fixed-list style.
    // Switching style later therefore picks up the stored value.
    if (GetEditingStyle() == edsListOnly) Changed();
}

std::string TcxCustomTextEditProperties::DisplayFormat() {
    std::string text;
    if (AssignedValues()->DisplayFormat())
        text = displayFormat_;
    else
        ReadDefaultDisplayFormat(text);
    return text;
}

// Avoids copying an assigned format. The result refers either to the member or to the caller's
// buffer, so it must be used before either of them changes.
const std::string& TcxCustomTextEditProperties::DisplayFormatIn(std::string& buffer) {
    if (AssignedValues()->DisplayFormat()) return displayFormat_;
    ReadDefaultDisplayFormat(buffer);
    return buffer;
}

void TcxCustomTextEditProperties::ReadDefaultDisplayFormat(std::string& text) {
    if (DefaultValuesProvider()) {
        std::string provided = DefaultValuesProvider()->DefaultDisplayFormat();
        // An empty format from the provider counts as no answer, and the choice then passes to
        // GetDefaultDisplayFormat.
        if (!provided.empty()) {
            text = std::move(provided);
            return;
        }
    }
    GetDefaultDisplayFormat(text);
}

// Moves the text into the string the Variant already holds, when it holds one, and builds a new
// Variant otherwise. EditToDisplayText passes in an empty string to get the first, cheaper path.
void TcxCustomTextEditProperties::PutShownText(Variant& text, std::string shown) {
    if (std::string* held = text.MutableStringData())
        *held = std::move(shown);
    else
        text = Variant(std::move(shown));
}

void TcxCustomTextEditProperties::SetDisplayFormat(const std::string& value) {
    // Equality alone is not enough to return early. While the flag is off, the field may hold the
    // same text without being in force, and the call must still turn the flag on.
    if (AssignedValues()->DisplayFormat() && value == displayFormat_) return;
    TcxPropertiesUpdateScope scope(this);
    AssignedValues()->SetDisplayFormat(true);
    displayFormat_ = value;
    FormatPropertyChanged();
}

std::string TcxCustomTextEditProperties::EditFormat() {
    bool isCurrency = false, useProviderDefault = false;
    std::string format;
    GetEditFormatInfo(isCurrency, useProviderDefault, format, nullptr);
    return format;
}

void TcxCustomTextEditProperties::SetEditFormat(const std::string& value) {
    if (AssignedValues()->EditFormat() && value == editFormat_) return;
    TcxPropertiesUpdateScope scope(this);
    AssignedValues()->SetEditFormat(true);
    editFormat_ = value;
    FormatPropertyChanged();
}

int TcxCustomTextEditProperties::MaxLength() {
    return AssignedValues()->MaxLength() ? maxLength_ : GetDefaultMaxLength();
}

void TcxCustomTextEditProperties::SetMaxLength(int value) {
    // A negative length is stored as 0, the same number GetDefaultMaxLength gives when there is no
    // provider.
    if (value < 0) value = 0;
    if (AssignedValues()->MaxLength() && value == maxLength_) return;
    TcxPropertiesUpdateScope scope(this);
    maxLength_ = value;
    // Leads to one MaxLengthChanged in either case. The first assignment, say 10, turns the flag
    // on, and the flag's setter sends the notice. Changing 10 to 20 finds the flag already on,
    // where its setter would return at once, so the notice is sent directly. The field is written
    // beforehand so the handler sees the new length.
    if (AssignedValues()->MaxLength())
        MaxLengthChanged();
    else
        AssignedValues()->SetMaxLength(true);
}

int TcxCustomTextEditProperties::GetDefaultMaxLength() {
    return DefaultValuesProvider() ? DefaultValuesProvider()->DefaultMaxLength() : 0;
}

void TcxCustomTextEditProperties::SetLookupItems(TStrings* value) { lookupItems_->Assign(value); }

bool TcxCustomTextEditProperties::LookupItemsSorted() const { return lookupItems_->Sorted(); }

void TcxCustomTextEditProperties::SetLookupItemsSorted(bool value) { lookupItems_->SetSorted(value); }

// The button styles take precedence: hideCursor_ matters just when the buttons are in another
// style.
TcxTextEditViewStyle TcxCustomTextEditProperties::ViewStyle() const {
    switch (ButtonsViewStyle()) {
        case bvsButtonsOnly: return vsButtonsOnly;
        case bvsButtonsAutoWidth: return vsButtonsAutoWidth;
        default: return hideCursor_ ? vsHideCursor : vsNormal;
    }
}

void TcxCustomTextEditProperties::SetViewStyle(TcxTextEditViewStyle value) {
    if (value == ViewStyle()) return;
    TcxPropertiesUpdateScope scope(this);
    SetButtonsViewStyle(value == vsButtonsOnly         ? bvsButtonsOnly
                        : value == vsButtonsAutoWidth ? bvsButtonsAutoWidth
                                                      : bvsNormal);
    // Both button styles also set hideCursor_, while vsNormal clears it. Going from vsButtonsOnly
    // to vsHideCursor resets the button style and leaves hideCursor_ true, which ViewStyle() then
    // reads back as vsHideCursor.
    SetHideCursor(value != vsNormal);
}

void TcxCustomTextEditProperties::WriteAlignment(TcxEditAlignment* value) {
    TcxPropertiesUpdateScope scope(this);
    TcxCustomEditProperties::WriteAlignment(value);
}

void TcxCustomTextEditProperties::AlignmentChanged(TObject* sender) {
    TcxPropertiesUpdateScope scope(this);
    TcxCustomEditProperties::AlignmentChanged(sender);
}

void TcxCustomTextEditProperties::FormatSettingsChanged() {
    // Marks changes that come from the format settings for as long as Changed() runs. It is
    // cleared on the exception path too, so later changes are not mistaken for format changes.
    inFormatChange_ = true;
    try {
        Changed();
    } catch (...) {
        inFormatChange_ = false;
        throw;
    }
    inFormatChange_ = false;
}

// Compares with AnsiSameText, which ignores case, so "abc" matches an item "ABC". The scan is
// linear and runs for each text checked against the list.
bool TcxCustomTextEditProperties::IsLookupItem(const std::string& text) {
    for (int i = 0; i < lookupItems_->Count(); ++i)
        if (AnsiSameText(lookupItems_->Get(i), text)) return true;
    return false;
}

// Picks the pattern for editing in order: the assigned edit format, the provider's edit format,
// then the display format if editing may use it. An empty format on return means that no pattern
// applies.
void TcxCustomTextEditProperties::GetEditFormatInfo(bool& isCurrency, bool& useProviderDefault, std::string& format,
                                                    TcxCustomEdit* edit) {
    isCurrency = useProviderDefault = false;
    format.clear();
    if (AssignedValues()->EditFormat()) {
        format = editFormat_;
        return;
    }
    IcxEditDefaultValuesProvider* provider = DefaultValuesProvider();
    // Noted without ending the search, so the caller can get both the currency mark and a format;
    // TextOfValue lets currency win. An editor working in place does not get the mark, while a
    // null edit counts as not in place.
    if ((!edit || !edit->IsEditInplace()) && provider && provider->IsCurrencyData()) isCurrency = true;
    if (provider && !provider->DefaultEditFormat().empty()) {
        format = provider->DefaultEditFormat();
        return;
    }
    if (AssignedValues()->DisplayFormat()) {
        format = displayFormat_;
    } else if (provider && !provider->DefaultDisplayFormat().empty()) {
        format = provider->DefaultDisplayFormat();
    } else {
        GetDefaultDisplayFormat(format);
    }
    // Reached just with a display pattern in hand. The edit formats above have already returned,
    // so this setting does not affect them.
    if (!useDisplayFormatWhenEditing_) format.clear();
}

// Index 0 asks about the minimum, any other about the maximum. If one limit alone is assigned,
// that one is active. With both or neither assigned, they apply when the maximum is greater than
// the minimum, so a pair such as 0 and 0 means no range.
bool TcxCustomTextEditProperties::IsRangeLimitActive(int which) {
    const bool minSet = AssignedValues()->MinValue(), maxSet = AssignedValues()->MaxValue();
    if (minSet != maxSet) return which == 0 ? minSet : maxSet;
    return MaxValue() > MinValue();
}

void TcxCustomTextEditProperties::ValidateRange(const Variant& displayValue, std::string& errorText,
                                                TcxCustomEdit* edit, bool& error) {
    Variant value;
    // The limits apply to the edit value, not the shown text, so a text editor first converts the
    // text back. Without one, the display value is tested as it is.
    if (auto* textEdit = dynamic_cast<TcxCustomTextEdit*>(edit))
        textEdit->DisplayToEditValue(displayValue, value);
    else
        value = displayValue;
    if (!value.IsNumeric() && value.VarType() != varDate) return;
    const double v = value.ToDouble();
    // The limits themselves are allowed: with 1 to 10 assigned, 10 passes and 10.5 fails. The
    // error flag is set on failure and otherwise left as the caller had it.
    if ((IsRangeLimitActive(0) && v < MinValue()) || (IsRangeLimitActive(1) && v > MaxValue())) {
        error = true;
        errorText = GetDefaultErrorText(1);
    }
}

std::string TcxCustomTextEditProperties::GetDefaultErrorText(int errorKind) {
    if (errorKind == 1) return foundation::ResolveResString(cxSEditValueOutOfBounds);
    return TcxCustomEditProperties::GetDefaultErrorText(errorKind);
}

void TcxCustomTextEditProperties::ValidateDisplayValue(Variant& displayValue, std::string& errorText, bool& error,
                                                       TcxCustomEdit* edit) {
    if (IsNumeric() && HasRangeLimits()) ValidateRange(displayValue, errorText, edit, error);
    // A value out of range ends here, so OnValidate is not called for it and the range message
    // stays.
    if (error) return;
    // Filled in even when nothing has failed, so that a handler which rejects the value already
    // has a default message to go with it.
    if (errorText.empty()) errorText = GetDefaultErrorText(0);
    if (!OnValidate) return;
    OnValidate(edit, displayValue, errorText, error);
}

void TcxCustomTextEditProperties::PrepareDisplayText(std::string& text) {
    if (echoMode_ == eemPassword) {
        // One mask character per UTF-16 unit, not per UTF-8 byte: "aé" is three bytes but gives
        // two. A password character of zero falls back to an asterisk. The character case is not
        // applied here, since the mask hides it.
        const std::u16string mask(Utf8ToUtf16(text).size(), passwordChar_ ? passwordChar_ : u'*');
        text = Utf16ToUtf8(mask);
    } else {
        cxApplyCharCase(text, charCase_);
    }
}

// Both checks and rewrites: on success the value may come back as a string in the required case. A
// text missing from the list returns false with the value untouched.
bool TcxCustomTextEditProperties::IsValueValid(Variant& value) {
    const TcxEditingStyle style = GetEditingStyle();
    const bool checksList = (style == edsListText || style == edsListOnly) && IsLookupSupported();
    // A text with no list to match and no case to change stays as it is
    // (every cell's text passes here on its way to the screen).
    if (!checksList && charCase_ == platform::ecNormal && value.IsStr()) return true;
    std::string text = value.IsNull() || value.IsEmpty() ? std::string() : value.ToString();
    // Empty text is valid even in the list styles, so an editor can be cleared without an empty
    // item in the list.
    if (text.empty()) return true;
    if (checksList && !IsLookupItem(text)) return false;
    cxApplyCharCase(text, charCase_);
    value = Variant(text);
    return true;
}

bool TcxCustomTextEditProperties::IsEditValueValid(Variant& value, bool) {
    // Keeps non-strings away from IsValueValid, which would turn a number into its text; here a
    // number passes with its type intact.
    if (value.IsNull() || !value.IsStr()) return true;
    return IsValueValid(value);
}

void TcxCustomTextEditProperties::EditToDisplayValue(const Variant& value, Variant& text, bool editing) {
    std::string shown;
    TextOfValue(value, shown, editing);
    PutShownText(text, std::move(shown));
}

// The central conversion from value to text. Properties that are not numeric use the value's plain
// text and no format; numeric ones use the display format, or when editing the choice made by
// GetEditFormatInfo.
void TcxCustomTextEditProperties::TextOfValue(const Variant& value, std::string& text, bool editing) {
    if (!IsNumeric()) {
        if (value.IsArray() || value.IsNull() || value.IsEmpty())
            text.clear();
        else
            text = value.ToString();
        return;
    }
    // Tested before any conversion so that a missing number shows as empty text and not as 0.
    if (IsBlank(value)) {
        text.clear();
        return;
    }
    if (!value.IsNumeric() && !value.IsStr())
        throw EConvertError(foundation::ResolveResString(cxSEditNumericValueConvertError));
    if (!editing) {
        // A grid asks for every cell it paints: the assigned pattern is used
        // in place, a default one read into a buffer kept for the thread.
        thread_local std::string buffer;
        const std::string& format = DisplayFormatIn(buffer);
        // With no pattern the value's own text is shown. With the pattern "0.00", 3.5 is shown
        // with two decimals.
        text = format.empty() ? value.ToString() : FormatFloat(format, value.ToDouble());
        return;
    }
    bool isCurrency = false, useProviderDefault = false;
    std::string format;
    GetEditFormatInfo(isCurrency, useProviderDefault, format, nullptr);
    // Without a provider, 15 significant digits are used, the number of decimal digits a double
    // can reliably carry.
    const int precision = DefaultValuesProvider() ? DefaultValuesProvider()->DefaultPrecision() : 15;
    // Currency comes before any format found, and the number of decimals is taken from the format
    // settings.
    if (isCurrency) {
        text = FloatToStrF(StrToFloat(value.ToString()), TFloatFormat::ffFixed, precision,
                           FormatSettings().CurrencyDecimals);
    } else if (!format.empty()) {
        text = FormatFloat(format, value.ToDouble());
    } else {
        text = FloatToStrF(StrToFloat(value.ToString()), TFloatFormat::ffGeneral, precision, 0);
        // Separators are added on this branch alone; where a pattern is in force, grouping is up
        // to the pattern.
        if (IsThousandSeparatorUsed(false)) cxInsertThousandSeparators(text);
    }
}

void TcxCustomTextEditProperties::EditToDisplayText(const Variant& value, std::string& text, bool editing) {
    // A string from the start, so that the display text moves into it.
    Variant result{std::string()};
    EditToDisplayValue(value, result, editing);
    if (std::string* shown = result.MutableStringData())
        text = std::move(*shown);
    else
        text = result.ToString();
}

void TcxCustomTextEditProperties::ConvertValueToText(const Variant& value, bool editing, std::string& text) {
    // Works on a copy because IsEditValueValid may change the case of the text. A value it rejects
    // is still shown, from the untouched original and without formatting.
    Variant checked = value;
    if (IsEditValueValid(checked, editing))
        EditToDisplayText(checked, text, editing);
    else if (value.VarType() == varDate)
        text = DateTimeToStr(value.ToDate());
    else
        text = value.ToString();
}

void TcxCustomTextEditProperties::GetDisplayTextOfValue(const Variant& value, std::u16string& text,
                                                        bool editFocused) {
    std::string result;
    try {
        // Here the value's text is taken as it stands, skipping the validity check and the
        // formats. PrepareDisplayText below still applies the case or the mask.
        if (UsesDataDisplayFormatWhenUnfocused())
            result = value.IsNull() ? std::string() : value.ToString();
        else
            ConvertValueToText(value, !editFocused && !IsDisplayFocusDependent(), result);
    } catch (...) {
        // The caller's text is set even when the conversion throws, from whatever the result holds
        // by then, so it does not keep the text of an earlier value. The exception then goes on to
        // the caller.
        PrepareDisplayText(result);
        text = Utf8ToUtf16(result);
        throw;
    }
    PrepareDisplayText(result);
    text = Utf8ToUtf16(result);
}

// Two values are equal if they look the same on screen. With the display format "0.00" in numeric
// properties, 1.001 and 1.004 both give 1.00 and compare equal.
bool TcxCustomTextEditProperties::CompareDisplayValues(const Variant& a, const Variant& b) {
    std::u16string first, second;
    GetDisplayTextOfValue(a, first, true);
    GetDisplayTextOfValue(b, second, true);
    return first == second;
}

std::unique_ptr<TcxCustomTextEditViewData> TcxCustomTextEditProperties::CreateTextViewData(TcxCustomEditStyle* style,
                                                                                           bool isInplace) {
    return std::make_unique<TcxCustomTextEditViewData>(this, style, isInplace);
}

TcxCustomEditViewData* TcxCustomTextEditProperties::CreateViewData(TcxCustomEditStyle* style, bool isInplace,
                                                                   bool previewMode) {
    // The base signature returns a plain pointer, so release() hands ownership to the caller, who
    // must delete the object. Going through CreateTextViewData keeps this in one place for the
    // descendants.
    TcxCustomEditViewData* viewData = CreateTextViewData(style, isInplace).release();
    viewData->PreviewMode = previewMode;
    return viewData;
}

TcxCustomEditViewInfo* TcxCustomTextEditProperties::CreateViewInfo() { return new TcxCustomTextEditViewInfo(); }

const TClassInfo& TcxCustomTextEditProperties::GetContainerClass() { return TcxTextEdit::StaticClass(); }

TcxCustomEdit* TcxCustomTextEditProperties::CreateContainer(TComponent* owner, bool isInplace) {
    return new TcxTextEdit(owner, isInplace);
}

void TcxCustomTextEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomTextEditProperties*>(source);
    // A source of another kind can supply just what the base class knows, so the text settings
    // here are left alone.
    if (!other) {
        TcxCustomEditProperties::Assign(source);
        return;
    }
    // Opened before the base Assign, so the base part and all the setters below fall within one
    // update.
    TcxPropertiesUpdateScope scope(this);
    TcxCustomEditProperties::Assign(source);
    SetCharCase(other->charCase_);
    SetEchoMode(other->echoMode_);
    SetFindSelectionInFixedList(other->findSelectionInFixedList_);
    SetHideCursor(other->hideCursor_);
    SetHideSelection(other->hideSelection_);
    // Copied straight into the field, as are the accepted characters further down, so a difference
    // in either does not send a notice by itself.
    immediateUpdateText_ = other->immediateUpdateText_;
    SetIncrementalSearch(other->incrementalSearch_);
    SetRecentItemsMode(other->recentItemsMode_);
    acceptedChars_ = other->acceptedChars_;
    // Sorting is off while the items are copied so that they arrive in the source's order. The
    // source's own setting is applied afterwards.
    SetLookupItemsSorted(false);
    lookupItems_->Assign(other->lookupItems_.get());
    SetLookupItemsSorted(other->LookupItemsSorted());
    // Cleared first so that a source without an assigned format leaves this object on the default
    // too. The old text may stay in the field, but it is not read while the flag is off. Edit
    // format and maximum length follow the same pattern.
    AssignedValues()->SetDisplayFormat(false);
    if (other->AssignedValues()->DisplayFormat()) SetDisplayFormat(other->displayFormat_);
    AssignedValues()->SetEditFormat(false);
    if (other->AssignedValues()->EditFormat()) SetEditFormat(other->editFormat_);
    AssignedValues()->SetMaxLength(false);
    if (other->AssignedValues()->MaxLength()) SetMaxLength(other->maxLength_);
    SetOEMConvert(other->oemConvert_);
    SetImeMode(other->imeMode_);
    SetImeName(other->imeName_);
    SetPasswordChar(other->passwordChar_);
    SetUseDisplayFormatWhenEditing(other->useDisplayFormatWhenEditing_);
    OnNewLookupDisplayText = other->OnNewLookupDisplayText;
}

}  // namespace editors
