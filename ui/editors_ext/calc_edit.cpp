// The calc edit: its properties (precision, formats, keypad settings) and
// the editor that hosts the popup calculator.
#include "ui/editors_ext/calc_edit.h"

#include <algorithm>

#include "platform/base/codepage.h"
#include "platform/forms/control_messages.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/numformat.h"
#include "platform/rtl/numtext.h"
#include "platform/user/input.h"
#include "ui/data/values/variants.h"
#include "ui/editors/edit_data_binding.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors_ext/calc_edit_text.h"
#include "ui/editors_ext/popup_calculator.h"

namespace editors {

using namespace platform;

namespace {
// Edits a number with a popup calculator: the properties turn values into text, and the editor
// turns text back into values. CalcText serves both display methods, while DisplayToEditValue
// parses with the same scientific and separator settings. The editor owns one calculator, places
// it in the popup window once that exists and copies font and settings into it in
// SetupPopupWindow. The text at opening is kept, so that closing on an error can put it back. The
// constant caps the precision in use, whether it was set or came from the provider.
constexpr int kMaxPrecision = 15;
}

// --- values and properties ---------------------------------------------------

void TcxCalcEditPropertiesValues::SetPrecision(bool value) {
    // Here precision_ is a flag and not a number of digits: true says that the owner's own
    // precision holds instead of the provider's.
    if (value == precision_) return;
    precision_ = value;
    OwnerChanged();
}

void TcxCalcEditPropertiesValues::ResetAssignedValues() {
    OwnerBeginUpdate();
    TcxTextEditPropertiesValues::ResetAssignedValues();
    // The field is cleared directly, so the owner is told once by the call below, even if the flag
    // was already false.
    precision_ = false;
    OwnerChanged();
    OwnerEndUpdate();
}

void TcxCalcEditPropertiesValues::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCalcEditPropertiesValues*>(source);
    OwnerBeginUpdate();
    try {
        TcxTextEditPropertiesValues::Assign(source);
        // A source of another class leaves the flag as it is; only the inherited part sees it.
        if (other) SetPrecision(other->precision_);
    } catch (...) {
        // The update is ended on this path too, otherwise an exception from the copy would leave
        // the owner stuck inside it.
        OwnerEndUpdate();
        throw;
    }
    OwnerEndUpdate();
}

TcxCustomCalcEditProperties::TcxCustomCalcEditProperties(TPersistent* owner) : Derive(owner) {
    // AssignedValues casts without a check to the calc type, so this replacement has to stay in
    // the constructor.
    ReplaceAssignedValues(std::make_unique<TcxCalcEditPropertiesValues>(this));
    SetPopupSizeable(false);
    SetImmediateDropDown(false);
}

TcxCalcEditPropertiesValues* TcxCustomCalcEditProperties::AssignedValues() const {
    return static_cast<TcxCalcEditPropertiesValues*>(TcxCustomTextEditProperties::AssignedValues());
}

void TcxCustomCalcEditProperties::SetBeepOnError(bool value) {
    if (value == beepOnError_) return;
    beepOnError_ = value;
    Changed();
}

int TcxCustomCalcEditProperties::Precision() {
    int result = kMaxPrecision;
    // The owner's assigned value comes first, then the provider's default, then 15. An assigned 20
    // is returned as 15, and a provider's 4 stays 4.
    if (AssignedValues()->Precision())
        result = precision_;
    else if (DefaultValuesProvider())
        result = DefaultValuesProvider()->DefaultPrecision();
    return std::min(result, kMaxPrecision);
}

void TcxCustomCalcEditProperties::SetPrecision(int value) {
    // An equal number is ignored only when it is already assigned: setting the value the field
    // happens to hold must still raise the flag, or the provider's default would go on being used.
    if (AssignedValues()->Precision() && value == precision_) return;
    TcxPropertiesUpdateScope update(this);
    AssignedValues()->SetPrecision(true);
    // The stored range is wider than the used one: 300 is kept as 255 and -1 as 0, while Precision
    // returns at most 15.
    precision_ = std::clamp(value, 0, 255);
    Changed();
}

void TcxCustomCalcEditProperties::SetQuickClose(bool value) {
    if (value == quickClose_) return;
    quickClose_ = value;
    Changed();
}

void TcxCustomCalcEditProperties::SetScientificFormat(bool value) {
    if (value == scientificFormat_) return;
    scientificFormat_ = value;
    Changed();
}

void TcxCustomCalcEditProperties::SetUseThousandSeparator(bool value) {
    if (value == useThousandSeparator_) return;
    useThousandSeparator_ = value;
    Changed();
}

void TcxCustomCalcEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomCalcEditProperties*>(source);
    if (!other) {
        Derive::Assign(source);
        return;
    }
    TcxPropertiesUpdateScope update(this);
    Derive::Assign(source);
    SetBeepOnError(other->beepOnError_);
    // SetPrecision can only raise the flag, so it is cleared first. A source without a precision
    // of its own then leaves this object on the provider's default as well.
    AssignedValues()->SetPrecision(false);
    if (other->AssignedValues()->Precision()) SetPrecision(other->precision_);
    SetQuickClose(other->quickClose_);
    SetScientificFormat(other->scientificFormat_);
    SetUseThousandSeparator(other->useThousandSeparator_);
}

const TClassInfo& TcxCustomCalcEditProperties::GetContainerClass() { return TcxCalcEdit::StaticClass(); }

TcxCustomEdit* TcxCustomCalcEditProperties::CreateContainer(TComponent* owner, bool isInplace) {
    return new TcxCalcEdit(owner, isInplace);
}

bool TcxCustomCalcEditProperties::IsEditValueValid(Variant& value, bool) {
    // Blank counts as valid, so the editor can be emptied. Other values must be strings that parse
    // as a number: "12" passes, "12x" does not.
    if (data::cxVarIsNumeric(value) || data::cxVarIsBlank(value)) return true;
    double number = 0;
    return value.IsStr() && TryStrToFloat(value.ToString(), number);
}

void TcxCustomCalcEditProperties::EditToDisplayValue(const Variant& value, Variant& text, bool editing) {
    std::string shown;
    // PutShownText takes over the local string, which is not used again.
    CalcText(value, shown, editing);
    PutShownText(text, std::move(shown));
}

void TcxCustomCalcEditProperties::EditToDisplayText(const Variant& value, std::string& text, bool editing) {
    CalcText(value, text, editing);
}

void TcxCustomCalcEditProperties::CalcText(const Variant& value, std::string& text, bool editing) {
    if (data::cxVarIsBlank(value)) {
        text.clear();
        return;
    }
    double number = 0;
    if (value.IsNumeric()) {
        number = value.ToDouble();
    } else if (!TryStrToFloat(value.ToString(), number)) {
        text = value.ToString();
        return;
    }
    // The display format is left out while editing, because its extra characters could not be
    // relied on to parse back into the number.
    if (!editing && TcxCustomTextEditProperties::AssignedValues()->DisplayFormat()) {
        text = FormatFloat(DisplayFormat(), number);
        return;
    }
    text = cxCalcValueToText(number, Precision(), scientificFormat_, useThousandSeparator_);
}

bool TcxCustomCalcEditProperties::IsDisplayFormatted(bool focused) {
    // An own display format answers false because CalcText already applies it; only a provider's
    // format is left to be reported.
    if (focused || TcxCustomTextEditProperties::AssignedValues()->DisplayFormat()) return false;
    return DefaultValuesProvider() && DefaultValuesProvider()->IsDisplayFormatDefined(true);
}

bool TcxCustomCalcEditProperties::IsThousandSeparatorUsed(bool) {
    // The scientific format takes precedence, so with both settings on no thousand separator is in
    // use.
    return useThousandSeparator_ && !scientificFormat_;
}

// --- editor ------------------------------------------------------------------------

TcxCustomCalcEdit::TcxCustomCalcEdit(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    // The properties come first, since the keypad is handed to them at the end of this
    // constructor.
    UseDropDownProperties(std::make_unique<TcxCustomCalcEditProperties>(this));
    calculator_ = new TcxPopupCalculator(this);
    // Hidden until the popup shows it, as its parent is not set before CreatePopupWindow.
    calculator_->SetVisible(false);
    calculator_->SetEdit(this);
    // The request comes from the keypad inside the popup, so it goes to ClosePopupLater with its
    // reason and does not close the window from within the handler.
    calculator_->OnCloseRequest = [this](TObject*, int reason) { ClosePopupLater(reason); };
    Properties()->SetPopupControl(calculator_);
}

TcxCustomCalcEdit::~TcxCustomCalcEdit() {
    // The order counts: a pending show is cancelled and the popup control restored while the
    // keypad still exists, and only then is it deleted. The cleared pointer is what CanDropDown
    // and PropertiesChanged test.
    if (PopupWindow()) PopupWindow()->CancelShow();
    RestorePopupControl();
    delete calculator_;
    calculator_ = nullptr;
}

TcxCustomCalcEditProperties* TcxCustomCalcEdit::Properties() const {
    return static_cast<TcxCustomCalcEditProperties*>(TcxCustomPopupEdit::Properties());
}

TcxCustomCalcEditProperties* TcxCustomCalcEdit::ActiveProperties() const {
    return static_cast<TcxCustomCalcEditProperties*>(TcxCustomPopupEdit::ActiveProperties());
}

double TcxCustomCalcEdit::Value() {
    const Variant& value = EditValue();
    // Null, empty, an empty string and text that does not parse all read as 0, so a caller that
    // must tell blank from zero has to look at EditValue.
    if (value.IsNull() || value.IsEmpty() || (value.IsStr() && value.ToString().empty())) return 0;
    if (value.IsNumeric()) return value.ToDouble();
    double number = 0;
    return TryStrToFloat(value.ToString(), number) ? number : 0;
}

void TcxCustomCalcEdit::SetValue(double value) { InternalSetEditValue(Variant(value)); }

void TcxCustomCalcEdit::CreatePopupWindow() {
    Derive::CreatePopupWindow();
    PopupWindow()->SetModalLoop(false);
    // The keypad lives in the popup from now on; it needs a parent window
    // before it can size itself from a font.
    calculator_->SetParent(PopupWindow());
    // The font comes from the edit in SetupPopupWindow, so the keypad must not choose a size of
    // its own.
    calculator_->SetAutoFontSize(false);
}

bool TcxCustomCalcEdit::CanDropDown() {
    return calculator_ && !ActiveProperties()->ReadOnly() && DataBinding()->HasDataAccess();
}

void TcxCustomCalcEdit::DoInitPopup() {
    Properties()->SetPopupControl(calculator_);
    // The active properties can be another object than the editor's own, and both must name this
    // keypad before the inherited code prepares the popup.
    if (ActiveProperties() != Properties()) ActiveProperties()->SetPopupControl(calculator_);
    Derive::DoInitPopup();
    // PopupWindowClosed writes this text back if the calculator ends on an error.
    textAtOpening_ = DisplayText();
}

// The keypad is sized from the edit's font before the popup measures it, so
// that the window fits the keypad at the first opening too.
void TcxCustomCalcEdit::SetupPopupWindow() {
    // Settings are taken from ActiveProperties at this point, so the keypad opens with the values
    // in force now.
    calculator_->Font()->Assign(StateFont());
    calculator_->Perform(CM_FONTCHANGED, 0, 0);
    calculator_->SetBeepOnError(ActiveProperties()->BeepOnError());
    calculator_->SetPrecision(ActiveProperties()->Precision());
    calculator_->SetQuickClose(ActiveProperties()->QuickClose());
    Derive::SetupPopupWindow();
    calculator_->HandleNeeded();
}

void TcxCustomCalcEdit::PopupWindowShown() {
    Derive::PopupWindowShown();
    calculator_->ResetKeyButton();
}

void TcxCustomCalcEdit::PopupWindowClosed() {
    if (DisplayText() == foundation::ResolveResString(scxSCalcError) && InnerEdit()) {
        // The lock keeps the restored text from being handled like a change made in the inner
        // edit.
        LockInnerChange(true);
        InnerEdit()->SetEditValue(Variant(textAtOpening_));
        LockInnerChange(false);
        MessageBeep(0);
    }
    // Without AutoSelect the caret goes behind the last character. The position is counted in
    // UTF-16 units: "€5" has 4 bytes in UTF-8 but must give 2.
    if (ActiveProperties()->AutoSelect())
        SelectAllText();
    else
        SetSelStart(static_cast<int>(Utf8ToUtf16(DisplayText()).size()));
    Derive::PopupWindowClosed();
}

void TcxCustomCalcEdit::ClipboardPaste() {
    // Pasting goes through the calculator and not straight into the inner edit, and only while a
    // value may be posted.
    if (CanPostValue()) calculator_->PasteNumberFromClipboard();
}

void TcxCustomCalcEdit::DoValidate(Variant& displayValue, std::string& errorText, bool& error) {
    // Cleared before the inherited check, so a true left by the caller does not count as an error
    // found here.
    error = false;
    Derive::DoValidate(displayValue, errorText, error);
}

void TcxCustomCalcEdit::DisplayToEditValue(const Variant& displayValue, Variant& editValue) {
    // Null and empty become an empty string, so the parser decides about blank input in one place.
    const std::string text = displayValue.IsNull() || displayValue.IsEmpty() ? std::string() : displayValue.ToString();
    TcxCustomCalcEditProperties* props = ActiveProperties();
    cxCalcParseEditText(text, props->ScientificFormat(), props->UseThousandSeparator(), editValue);
}

bool TcxCustomCalcEdit::IsValidChar(char16_t ch) {
    return cxCalcIsValidChar(DisplayText(), SelStart(), SelLength(), ch);
}

void TcxCustomCalcEdit::HandleKeyPress(char16_t& key) {
    // Both keys give the decimal separator in force, so with a comma as separator a typed point
    // becomes a comma. This comes before the check, which then sees the final character.
    if (key == u'.' || key == u',') key = static_cast<char16_t>(FormatSettings().DecimalSeparator);
    // Codes below 32, such as backspace, and 127 are editing keys and skip the check. A refused
    // character is set to 0 and never reaches the inherited handling.
    if (key >= 32 && key != 127 && !IsValidChar(key)) {
        key = 0;
        if (ActiveProperties()->BeepOnError()) MessageBeep(0);
        return;
    }
    Derive::HandleKeyPress(key);
}

void TcxCustomCalcEdit::PropertiesChanged(TObject* sender) {
    // Notices with a sender are dropped during a format change; a call with a null sender goes
    // through in any case.
    if (sender && ActiveProperties()->InFormatChange()) return;
    Derive::PropertiesChanged(sender);
    // During destruction, or before the inner edit or the keypad exists, there is nothing to pass
    // the settings to.
    if (HasState(csDestroying) || !InnerEdit() || !calculator_) return;
    calculator_->SetBeepOnError(ActiveProperties()->BeepOnError());
    calculator_->SetPrecision(ActiveProperties()->Precision());
    calculator_->SetQuickClose(ActiveProperties()->QuickClose());
    Properties()->SetPopupControl(calculator_);
}

TcxCalcEdit::TcxCalcEdit(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    UseDropDownProperties(std::make_unique<TcxCalcEditProperties>(this));
    // The line above replaced the properties that the inherited constructor had connected, so the
    // new object needs the keypad set again.
    Properties()->SetPopupControl(Calculator());
}

TcxCalcEditProperties* TcxCalcEdit::Properties() const {
    return static_cast<TcxCalcEditProperties*>(TcxCustomCalcEdit::Properties());
}

}  // namespace editors
