// The currency edit: its properties (decimals, null text, display of an
// amount), the typed-text check and the clamped value.
#include "ui/editors_ext/currency_edit.h"

#include <cmath>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/numtext.h"
#include "platform/rtl/textcase.h"
#include "platform/base/codepage.h"
#include "platform/user/clipboard.h"
#include "platform/user/input.h"
#include "ui/data/locale/format_controller.h"
#include "ui/data/values/variants.h"
#include "ui/editors/text_edit_utils.h"
#include "ui/foundation/controls/control_utils.h"

namespace editors {

using namespace platform;

// --- values and properties ---------------------------------------------------

void TcxCurrencyEditPropertiesValues::SetDecimalPlaces(bool value) {
    // The flag tells whether the properties use their own number of decimals; an unchanged flag
    // sends no notice to the owner.
    if (value == decimalPlaces_) return;
    decimalPlaces_ = value;
    OwnerChanged();
}

void TcxCurrencyEditPropertiesValues::ResetAssignedValues() {
    OwnerBeginUpdate();
    TcxTextEditPropertiesValues::ResetAssignedValues();
    // Cleared directly and not through the setter, because the OwnerChanged below reports the
    // whole reset.
    decimalPlaces_ = false;
    OwnerChanged();
    OwnerEndUpdate();
}

void TcxCurrencyEditPropertiesValues::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCurrencyEditPropertiesValues*>(source);
    OwnerBeginUpdate();
    try {
        TcxTextEditPropertiesValues::Assign(source);
        // A source of another class still has its common flags copied by the base, and this flag
        // then stays as it was.
        if (other) SetDecimalPlaces(other->decimalPlaces_);
    } catch (...) {
        // The update must be ended on this path too, or the owner would be left inside an
        // unfinished update.
        OwnerEndUpdate();
        throw;
    }
    OwnerEndUpdate();
}

TcxCustomCurrencyEditProperties::TcxCustomCurrencyEditProperties(TPersistent* owner) : Derive(owner) {
    // The base's flag object is replaced by the currency one; the static_cast in AssignedValues()
    // relies on this.
    ReplaceAssignedValues(std::make_unique<TcxCurrencyEditPropertiesValues>(this));
    SetValidateOnEnter(true);
}

TcxCurrencyEditPropertiesValues* TcxCustomCurrencyEditProperties::AssignedValues() const {
    return static_cast<TcxCurrencyEditPropertiesValues*>(TcxCustomTextEditProperties::AssignedValues());
}

int TcxCustomCurrencyEditProperties::DecimalPlaces() {
    // Until a number is assigned, the currency decimals of the format settings apply, and later
    // changes to them are followed.
    return AssignedValues()->DecimalPlaces() ? decimalPlaces_ : FormatSettings().CurrencyDecimals;
}

void TcxCustomCurrencyEditProperties::SetDecimalPlaces(int value) {
    // An equal value is skipped only if it was already assigned. Setting 2 for the first time
    // still counts even when decimalPlaces_ holds 2, because it fixes the number against changes
    // in the format settings.
    if (AssignedValues()->DecimalPlaces() && value == decimalPlaces_) return;
    decimalPlaces_ = value;
    TcxPropertiesUpdateScope update(this);
    AssignedValues()->SetDecimalPlaces(true);
    Changed();
}

void TcxCustomCurrencyEditProperties::SetNullable(bool value) {
    if (value == nullable_) return;
    nullable_ = value;
    Changed();
}

void TcxCustomCurrencyEditProperties::SetNullString(const std::string& value) {
    if (value == nullString_) return;
    nullString_ = value;
    Changed();
}

void TcxCustomCurrencyEditProperties::SetUseThousandSeparator(bool value) {
    if (value == useThousandSeparator_) return;
    useThousandSeparator_ = value;
    Changed();
}

void TcxCustomCurrencyEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomCurrencyEditProperties*>(source);
    // A source of another class has no currency settings to copy, so the base handles it alone.
    if (!other) {
        TcxCustomTextEditProperties::Assign(source);
        return;
    }
    TcxPropertiesUpdateScope update(this);
    TcxCustomTextEditProperties::Assign(source);
    // Clearing the flag first lets this object follow the format settings when the source does,
    // and also gets the setter below past its test for an equal value.
    AssignedValues()->SetDecimalPlaces(false);
    if (other->AssignedValues()->DecimalPlaces()) SetDecimalPlaces(other->decimalPlaces_);
    SetNullable(other->nullable_);
    SetNullString(other->nullString_);
    SetUseThousandSeparator(other->useThousandSeparator_);
}

const TClassInfo& TcxCustomCurrencyEditProperties::GetContainerClass() { return TcxCurrencyEdit::StaticClass(); }

TcxCustomEdit* TcxCustomCurrencyEditProperties::CreateContainer(TComponent* owner, bool isInplace) {
    return new TcxCurrencyEdit(owner, isInplace);
}

bool TcxCustomCurrencyEditProperties::IsDisplayFormatted(bool focused) {
    // The provider's currency format is for display only; a focused edit does not count as
    // formatted.
    if (focused) return false;
    return DefaultValuesProvider() && DefaultValuesProvider()->IsCurrencyData();
}

void TcxCustomCurrencyEditProperties::GetDefaultDisplayFormat(std::string& text) {
    text = data::GlobalFormatController()->CurrencyFormat();
}

void TcxCustomCurrencyEditProperties::EditToDisplayValue(const Variant& value, Variant& text, bool editing) {
    std::string shown;
    // When CurrencyText fails, the raw value is passed on, so an amount that cannot be converted
    // is still shown as it is.
    if (CurrencyText(value, shown, editing))
        PutShownText(text, std::move(shown));
    else
        text = value;
}

void TcxCustomCurrencyEditProperties::EditToDisplayText(const Variant& value, std::string& text, bool editing) {
    if (!CurrencyText(value, text, editing)) text = value.ToString();
}

bool TcxCustomCurrencyEditProperties::CurrencyText(const Variant& value, std::string& text, bool editing) {
    // A blank value is empty while editing. Otherwise it shows the null text if the properties are
    // nullable, or a formatted zero if they are not.
    if (data::cxVarIsBlank(value)) {
        if (editing)
            text.clear();
        else if (nullable_)
            text = nullString_;
        else
            TextOfValue(Variant(0), text, editing);
        return true;
    }
    try {
        TextOfValue(value, text, editing);
    } catch (const EConvertError&) {
        text.clear();
        // A failed conversion gives empty text while editing, which counts as handled; for display
        // it returns false, and the callers fall back to the value itself.
        return editing;
    } catch (const EVariantError&) {
        text.clear();
        return editing;
    }
    return true;
}

bool TcxCustomCurrencyEditProperties::HasEditFormat(TcxCustomEdit* edit) {
    bool isCurrency = false, useProviderDefault = false;
    std::string format;
    GetEditFormatInfo(isCurrency, useProviderDefault, format, edit);
    // Either an explicit format or the provider's default counts as an edit format.
    return !format.empty() || useProviderDefault;
}

bool TcxCustomCurrencyEditProperties::CheckTypedText(const std::string& text) {
    const std::size_t separator = text.find(FormatSettings().DecimalSeparator);
    if (separator != std::string::npos) {
        // Decimals are counted up to an exponent, if there is one. With two places allowed,
        // "1.25E3" has 4 - 1 - 1 = 2 and goes on to the number check, while "12.345" has 6 - 2 - 1
        // = 3 and is refused, assuming a point as separator.
        std::size_t end = text.find_first_of("Ee", separator + 1);
        if (end == std::string::npos) end = text.size();
        if (static_cast<int>(end - separator - 1) > DecimalPlaces()) return false;
    }
    double value = 0;
    // Empty text passes, so the user can delete everything and start again.
    return cxCurrencyTextToFloat(text, value);
}

bool cxCurrencyTextToFloat(const std::string& text, double& value) {
    std::string plain = text;
    // Works on the copy, leaving the caller's text as typed; text made up only of separators ends
    // up empty.
    cxRemoveThousandSeparators(plain);
    double number = 0;
    if (!plain.empty() && TryStrToFloat(plain, number)) {
        const double magnitude = std::fabs(number);
        // Zero is tested apart because it lies below the smallest accepted magnitude. A NaN fails
        // both tests and is treated as unreadable.
        if (number == 0 || (magnitude >= 5.0E-324 && magnitude <= 1.7E308)) {
            value = number;
            return true;
        }
    }
    // The result is zero on failure as well, so callers can use it without testing the return
    // value; only empty text counts as success here.
    value = 0;
    return plain.empty();
}

// --- editor ------------------------------------------------------------------------

TcxCustomCurrencyEdit::TcxCustomCurrencyEdit(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    // Replaces the properties set up by the base constructor with the currency class that the
    // casts in Properties() and ActiveProperties() expect.
    UseProperties(std::make_unique<TcxCustomCurrencyEditProperties>(this));
    // Without this style the control's name is not taken over as its text, which would not be a
    // number.
    SetControlStyle(ControlStyle() & ~csSetCaption);
}

TcxCustomCurrencyEditProperties* TcxCustomCurrencyEdit::Properties() const {
    return static_cast<TcxCustomCurrencyEditProperties*>(TcxCustomTextEdit::Properties());
}

TcxCustomCurrencyEditProperties* TcxCustomCurrencyEdit::ActiveProperties() const {
    return static_cast<TcxCustomCurrencyEditProperties*>(TcxCustomTextEdit::ActiveProperties());
}

double TcxCustomCurrencyEdit::Value() {
    Variant value = EditValue();
    // During typing the stored value lags behind the text, so the amount is read from what is
    // shown.
    if (Focused() && EditModified()) {
        DisplayToEditValue(Variant(DisplayText()), value);
        return value.IsNumeric() ? value.ToDouble() : 0;
    }
    if (value.IsNull() || value.IsEmpty()) return 0;
    if (value.IsStr()) {
        double number = 0;
        // The return value can be ignored, because unreadable text leaves the number at zero.
        cxCurrencyTextToFloat(value.ToString(), number);
        return number;
    }
    return value.IsNumeric() ? value.ToDouble() : 0;
}

void TcxCustomCurrencyEdit::SetValue(double value) {
    TcxCustomCurrencyEditProperties* props = ActiveProperties();
    // Limit 0 is the lower bound and limit 1 the upper: with 0 and 100 active, 150 becomes 100.
    // The upper test is written as a negation so that a NaN, which fails every comparison, is also
    // replaced by the maximum.
    if (props->IsRangeLimitActive(0) && props->MinValue() > value)
        value = props->MinValue();
    else if (props->IsRangeLimitActive(1) && !(value <= props->MaxValue()))
        value = props->MaxValue();
    InternalSetEditValue(Variant(value));
}

void TcxCustomCurrencyEdit::DisplayToEditValue(const Variant& displayValue, Variant& editValue) {
    TcxCustomCurrencyEditProperties* props = ActiveProperties();
    const std::string text = displayValue.IsNull() || displayValue.IsEmpty() ? std::string() : displayValue.ToString();
    double number = 0;
    // The null text stands for no value even if it could be read as a number; unreadable text
    // takes the same path as empty text.
    if (!text.empty() && text != props->NullString() && cxCurrencyTextToFloat(text, number)) {
        editValue = Variant(number);
        return;
    }
    // No amount becomes Null when the properties allow it, and otherwise a zero of the currency
    // type.
    if (props->Nullable()) {
        editValue = Variant::Null();
    } else {
        editValue = Variant::FromCurrency(Currency{});
    }
}

std::string TcxCustomCurrencyEdit::CandidateText(const std::string& text) {
    // Selection positions are applied to UTF-16 text, so the UTF-8 text is converted before
    // cutting; cutting the bytes directly would go wrong after a non-ASCII character.
    const std::u16string current = Utf8ToUtf16(DisplayText());
    // Start and end are clamped to the text, so substr cannot be given a position past its end.
    // Inserting "9" into "1234" with two characters selected from position 1 gives "194".
    const auto start = std::min(static_cast<std::size_t>(std::max(0, SelStart())), current.size());
    const auto end = std::min(start + static_cast<std::size_t>(std::max(0, SelLength())), current.size());
    return Utf16ToUtf8(current.substr(0, start)) + text + Utf16ToUtf8(current.substr(end));
}

bool TcxCustomCurrencyEdit::IsValidChar(char16_t ch) {
    TcxCustomCurrencyEditProperties* props = ActiveProperties();
    const std::u16string thousand = Utf8ToUtf16(FormatSettings().ThousandSeparator);
    // The thousand separator can only be typed when it is a single UTF-16 unit, since one key is
    // compared at a time.
    const bool isThousand = props->UseThousandSeparator() && thousand.size() == 1 && ch == thousand[0];
    if (!foundation::IsNumberInputChar(ch, 2, static_cast<char16_t>(FormatSettings().DecimalSeparator)) &&
        !isThousand)
        return false;
    // With an edit format the shown text may itself fail the number check; testing the candidate
    // would then block all typing, so any character that got this far is accepted.
    if (props->HasEditFormat(this) && !props->CheckTypedText(DisplayText())) return true;
    // A lone minus is not yet a number and would fail the check below, so it is let through when
    // it would start the text, including when everything is selected.
    if (ch == u'-' && CandidateText("").empty()) return true;
    // The check runs on the whole text as it would stand after the key, so a digit may be refused
    // in the decimals but accepted before them.
    return props->CheckTypedText(CandidateText(Utf16ToUtf8(std::u16string(1, ch))));
}

void TcxCustomCurrencyEdit::HandleKeyPress(char16_t& key) {
    TcxCustomCurrencyEditProperties* props = ActiveProperties();
    const std::u16string thousand = Utf8ToUtf16(FormatSettings().ThousandSeparator);
    const bool isThousand = props->UseThousandSeparator() && thousand.size() == 1 && key == thousand[0];
    // Point and comma both act as the decimal separator, unless the key is the thousand separator
    // in use. With a comma for thousands and a point for decimals, the comma stays a comma.
    if (!isThousand && (key == u'.' || key == u','))
        key = static_cast<char16_t>(FormatSettings().DecimalSeparator);
    // The base receives the key after translation.
    TcxCustomTextEdit::HandleKeyPress(key);
}

void TcxCustomCurrencyEdit::ClipboardPaste() {
    if (!CanModify()) return;
    std::string text;
    // Opening the clipboard is the last condition, so it is opened only when needed and each
    // success is paired with the CloseClipboard below.
    if (Focused() && IsClipboardFormatAvailable(CF_TEXT) && OpenClipboard(nullptr)) {
        GetClipboardText(&text);
        CloseClipboard();
        const std::string candidate = Trim(CandidateText(text));
        TcxCustomCurrencyEditProperties* props = ActiveProperties();
        // The paste is judged as a whole, with the text it would produce, and refused entirely if
        // that is no valid amount. The exemption for formatted text is the same as in IsValidChar,
        // and an empty result is left to the base.
        if (!(props->HasEditFormat(this) && !props->CheckTypedText(DisplayText())) && !candidate.empty() &&
            !props->CheckTypedText(candidate)) {
            MessageBeep(0);
            return;
        }
    }
    TcxCustomTextEdit::ClipboardPaste();
}

void TcxCustomCurrencyEdit::DoValidate(Variant& displayValue, std::string& errorText, bool& error) {
    double number = 0;
    const std::string text = displayValue.IsNull() || displayValue.IsEmpty() ? std::string() : displayValue.ToString();
    // Empty text is no error here. The base runs in either case, with the error flag already set
    // when the number is unreadable.
    if (!cxCurrencyTextToFloat(text, number)) error = true;
    TcxCustomTextEdit::DoValidate(displayValue, errorText, error);
}

void TcxCustomCurrencyEdit::PropertiesChanged(TObject* sender) {
    // A focused edit is not redrawn here, so a change of properties does not replace text being
    // typed at this point.
    if (!Focused() && DataBinding()) UpdateDisplay();
    TcxCustomTextEdit::PropertiesChanged(sender);
}

void TcxCustomCurrencyEdit::SetRangeLimits() {
    TcxCustomCurrencyEditProperties* props = ActiveProperties();
    // Written as a negation so that a NaN also goes to the minimum; the upper limit is tested only
    // if the lower one held or is inactive.
    if (props->IsRangeLimitActive(0) && !(Value() >= props->MinValue()))
        SetValue(props->MinValue());
    else if (props->IsRangeLimitActive(1) && Value() > props->MaxValue())
        SetValue(props->MaxValue());
}

TcxCurrencyEdit::TcxCurrencyEdit(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    // Replaces the properties installed by the base constructor with the final class, which the
    // cast in Properties() below depends on.
    UseProperties(std::make_unique<TcxCurrencyEditProperties>(this));
}

TcxCurrencyEditProperties* TcxCurrencyEdit::Properties() const {
    return static_cast<TcxCurrencyEditProperties*>(TcxCustomCurrencyEdit::Properties());
}

}  // namespace editors
