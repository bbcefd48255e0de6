// The route editors' parameter box and the helpers between editors and route.
#include "app/march_controls.h"

#include <cmath>

#include "app/message_dialog.h"
#include "platform/rtl/numtext.h"
#include "platform/rtl/variant.h"
#include "routes/fares.h"
#include "routes/march_data.h"
#include "ui/controls/buttons/group_box.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/combo_box_properties.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/editors/label.h"
#include "ui/editors/mask_edit.h"
#include "ui/editors/mask_edit_properties.h"
#include "ui/editors/text_edit.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/editors_ext/currency_edit.h"

namespace app {

using namespace platform;
using routes::Currency;

// Builds the parameter box of the route windows and carries its values to and from the route. Rows
// are stacked from the top down, and the editor of each row also joins the list from which unsaved
// changes are told. A blank editor stands for an unset route value, so several helpers come in
// pairs that turn one into the other. Typed money is checked before it is taken, and a refused
// entry gets the held value back.
const char* const MoneyFormat = ",0.00р.;(,0.00р.)";

namespace {

// In the scaled units of Currency, not in roubles, so it compares directly with converted amounts.
constexpr Currency MaxMoney = 65535 * platform::CurrencyScale;
constexpr int RowHeight = 28;
constexpr int LabelLeft = 12, EditLeft = 220, FirstRowTop = 24;

}  // namespace

// Zero and a text of spaces are not blank: an entered 0 stays a value of its own.
bool IsBlank(const Variant& value) {
    return value.IsNull() || value.IsEmpty() || (value.IsStr() && value.ToString().empty());
}

std::string TextOf(editors::TcxCustomEdit* edit) {
    const Variant& value = edit->EditValue();
    return IsBlank(value) ? std::string() : value.ToString();
}

void SetEditText(editors::TcxCustomEdit* edit, const std::string& text) {
    edit->SetEditValue(text.empty() ? Variant() : Variant(text));
}

std::optional<double> FloatOf(const Variant& value) {
    if (IsBlank(value)) return std::nullopt;
    // A value held as a number needs no parsing; only text can fail, and it then gives none
    // instead of 0.
    if (!value.IsStr()) return value.ToDouble();
    double number = 0;
    if (!TryStrToFloat(value.ToString(), number)) return std::nullopt;
    return number;
}

Currency MoneyOf(editors::TcxCurrencyEdit* edit) {
    // Tested first so that an empty field stays apart from an amount of 0; SetMoney turns the
    // marker back into a blank.
    if (IsBlank(edit->EditValue())) return routes::NotSetMoney;
    return routes::RoublesToMoney(edit->Value());
}

void SetMoney(editors::TcxCurrencyEdit* edit, Currency value) {
    if (value == routes::NotSetMoney)
        edit->SetEditValue(Variant());
    else
        edit->SetEditValue(static_cast<double>(value) / platform::CurrencyScale);
}

// Only the output parameters are written. The edit itself is not touched, so the value it holds
// outlives the refusal.
void RejectInput(editors::TcxCustomEditProperties* properties, const Variant& kept, Variant& displayValue,
                 std::string& errorText, bool& error, const std::string& message) {
    error = true;
    errorText = message;
    if (IsBlank(kept)) {
        displayValue = Variant();
        return;
    }
    // The text the editor shows while it has the focus: it reads back as the
    // same value.
    std::string text;
    if (auto* textProperties = dynamic_cast<editors::TcxCustomTextEditProperties*>(properties))
        textProperties->ConvertValueToText(kept, true, text);
    else
        text = kept.ToString();
    displayValue = Variant(text);
}

void CheckMoney(editors::TcxCustomEdit* edit, Variant& displayValue, std::string& errorText, bool& error,
                bool zeroAllowed, const char* field) {
    // Leaves without touching `error`, which lets the user clear a field.
    if (IsBlank(displayValue)) return;
    const std::string text = displayValue.ToString();
    // Compares scaled amounts: 65535.00 passes and 65535.01 does not; 0 passes only with
    // `zeroAllowed`.
    const auto inRange = [zeroAllowed](Currency value) {
        return (zeroAllowed ? value >= 0 : value > 0) && value <= MaxMoney;
    };
    // The editor takes an exponent ("1e30") as a number where the money
    // reading skips its letter: the amount the field will hold must be in
    // range as well as the one read.
    double held = 0;
    const bool readable = editors::cxCurrencyTextToFloat(text, held);
    // For "1e30" the first reading gives 130, which is in range, but the held number is far above
    // the limit, so the entry is refused. Where the text does not read as a float, the first
    // reading decides alone.
    if (inRange(routes::CellToCurrency(text)) && (!readable || inRange(routes::RoublesToMoney(held)))) return;
    RejectInput(edit->Properties(), edit->EditValue(), displayValue, errorText, error,
                std::string("Ошибка ввода: Значение поля \"") + field + "\" вышло за диапазон");
}

editors::TcxCurrencyEdit* NewMoneyEdit(TComponent* owner, const char* name) {
    auto* edit = new editors::TcxCurrencyEdit(owner);
    edit->SetName(name);
    edit->Properties()->SetDisplayFormat(MoneyFormat);
    edit->Properties()->Alignment()->SetHorz(taRightJustify);
    return edit;
}

editors::TcxTextEdit* NewTextEdit(TComponent* owner, const char* name, int maxLength) {
    auto* edit = new editors::TcxTextEdit(owner);
    edit->SetName(name);
    edit->Properties()->SetMaxLength(maxLength);
    return edit;
}

editors::TcxMaskEdit* NewMaskEdit(TComponent* owner, const char* name, const char* mask) {
    auto* edit = new editors::TcxMaskEdit(owner);
    edit->SetName(name);
    // The kind settles how the mask text is read: as a regular expression, "[1-8]{1}" means one
    // digit from 1 to 8.
    edit->Properties()->SetMaskKind(editors::emkRegExpr);
    edit->Properties()->SetEditMask(mask);
    edit->Properties()->Alignment()->SetHorz(taRightJustify);
    return edit;
}

editors::TcxComboBox* NewListCombo(TComponent* owner, const char* name, const std::vector<const char*>& items) {
    auto* combo = new editors::TcxComboBox(owner);
    combo->SetName(name);
    combo->Properties()->SetDropDownListStyle(editors::lsFixedList);
    for (const char* item : items) combo->Properties()->Items()->Add(item);
    return combo;
}

// The order is part of the data: IndexByte gives 0 for the first item and 1 for the second, so
// swapping them would change what stored routes mean.
editors::TcxComboBox* NewTypJestCombo(TComponent* owner) {
    return NewListCombo(owner, "ComboBoxTypJest", {"Жесткий", "Мягкий"});
}

std::uint8_t IndexByte(editors::TcxComboBox* combo) {
    const int index = combo->ItemIndex();
    // An index of -1 becomes NotSetByte. A list must stay short enough that no real index reaches
    // that value.
    return index < 0 ? routes::NotSetByte : static_cast<std::uint8_t>(index);
}

void SetIndexByte(editors::TcxComboBox* combo, std::uint8_t value) {
    // With two items, 0 and 1 select; 2 or NotSetByte give -1, which IndexByte reads back as
    // NotSetByte.
    combo->SetItemIndex(value < combo->Properties()->Items()->Count() ? value : -1);
}

// The group box has to exist before the first AddRow, which puts its controls into it. The route
// number is therefore the top row, and descendants add theirs below in the order of their calls.
TParamsMarchForm::TParamsMarchForm(TComponent* owner, std::uint8_t kind, int numMarchLength)
    : Derive(owner), nextRowTop_(FirstRowTop) {
    MarchData = std::make_unique<routes::TMarchData>(kind);
    GroupBox = new controls::TcxGroupBox(this);
    GroupBox->SetName("GroupBox");
    GroupBox->SetCaption("Параметры");
    GroupBox->SetBounds(8, 8, 440, 40);
    GroupBox->SetParent(this);
    EditNumMarch = NewTextEdit(this, "EditNumMarch", numMarchLength);
    AddRow("Номер маршрута", EditNumMarch, 80);
}

void TParamsMarchForm::AddRow(const char* caption, editors::TcxCustomEdit* edit, int width) {
    if (caption) {
        auto* label = new editors::TcxLabel(this);
        label->SetCaption(caption);
        label->SetBounds(LabelLeft, nextRowTop_ + 2, EditLeft - LabelLeft - 8, 17);
        label->SetParent(GroupBox);
        // Only captioned editors are recorded, so LabelCaption gives "" for the second name line.
        labels_.emplace_back(edit, caption);
    }
    if (auto* text = dynamic_cast<editors::TcxCustomTextEdit*>(edit)) text->SetBeepOnEnter(false);
    edit->SetBounds(EditLeft, nextRowTop_, width, 21);
    edit->SetParent(GroupBox);
    dataEdits_.push_back(edit);
    nextRowTop_ += RowHeight;
    // The box grows with its rows: after the first one nextRowTop_ is 24 + 28 = 52 and the height
    // 60.
    GroupBox->SetHeight(nextRowTop_ + 8);
}

std::string TParamsMarchForm::LabelCaption(const editors::TcxCustomEdit* edit) const {
    for (const auto& [labelled, caption] : labels_)
        if (labelled == edit) return caption;
    return {};
}

bool TParamsMarchForm::StoreText(bool stored, const std::string& badChar, const char* field) {
    if (!stored)
        ShowError(std::string("Ошибка ввода: В поле \"") + field + "\" есть символ \"" + badChar +
                  "\", которого нет в кодировке файла маршрута");
    return stored;
}

bool TParamsMarchForm::StoreNumMarch() {
    std::string badChar;
    // The setter fills `badChar` while the arguments are evaluated. StoreText takes it by
    // reference, so it sees the character whatever the order of evaluation.
    return StoreText(MarchData->SetNumMarchText(TextOf(EditNumMarch), &badChar), badChar, "Номер маршрута");
}

void TParamsMarchForm::AddNameAndGroupRows() {
    EditNameMarch1 = NewTextEdit(this, "EditNameMarch1", 12);
    AddRow("Наим. маршрута", EditNameMarch1, 140);
    EditNameMarch2 = NewTextEdit(this, "EditNameMarch2", 12);
    AddRow(nullptr, EditNameMarch2, 140);
    EditGroup = NewMaskEdit(this, "EditGroup", "[1-8]{1}");
    AddRow("Группа маршрута", EditGroup, 40);
}

bool TParamsMarchForm::StoreNamesAndGroup() {
    std::string badChar;
    const std::string name1 = EditNameMarch1 ? TextOf(EditNameMarch1) : std::string();
    const std::string name2 = EditNameMarch2 ? TextOf(EditNameMarch2) : std::string();
    // Stops at the first failure, so one message is shown; the group, and after a bad first line
    // the second line too, are then left as they were.
    if (!StoreText(MarchData->SetNameMarch1Text(name1, &badChar), badChar, "Наим. маршрута") ||
        !StoreText(MarchData->SetNameMarch2Text(name2, &badChar), badChar, "Наим. маршрута"))
        return false;
    const std::string group = EditGroup ? TextOf(EditGroup) : std::string();
    // std::stoi throws on text that is no number; the edit's mask, which admits one digit, is what
    // keeps such text out. A blank becomes 0.
    MarchData->Header.Group = group.empty() ? 0 : static_cast<std::uint8_t>(std::stoi(group));
    return true;
}

void TParamsMarchForm::LoadNamesAndGroup() {
    if (EditNameMarch1) SetEditText(EditNameMarch1, MarchData->NameMarch1Text());
    if (EditNameMarch2) SetEditText(EditNameMarch2, MarchData->NameMarch2Text());
    const std::uint8_t group = MarchData->Header.Group;
    // Group 0 means none and shows as a blank, the reverse of StoreNamesAndGroup.
    if (EditGroup) SetEditText(EditGroup, group == 0 ? std::string() : std::to_string(group));
}

editors::TcxCurrencyEdit* TParamsMarchForm::NewFeeEdit() {
    editors::TcxCurrencyEdit* edit = NewMoneyEdit(this, "EditStrahSbor");
    // Captures the pointer by value, as the handler runs long after this function has returned.
    // The `true` lets a fee of 0 pass.
    edit->Properties()->OnValidate = [edit](TObject*, Variant& value, std::string& text, bool& error) {
        CheckMoney(edit, value, text, error, true, "Страховой сбор");
    };
    return edit;
}

bool TParamsMarchForm::IsModified() {
    // Either flag counts, so SetModified(false) has to clear both.
    for (editors::TcxCustomEdit* edit : dataEdits_)
        if (edit->Modified() || edit->EditModified()) return true;
    return false;
}

void TParamsMarchForm::SetModified(bool value) {
    for (editors::TcxCustomEdit* edit : dataEdits_) {
        edit->SetModifiedFlag(value);
        // Setting needs only the first flag, since IsModified accepts either one.
        if (!value) edit->SetEditModified(false);
    }
}

}  // namespace app
