// The city route editors: their controls, the mapping between the controls
// and the route header, and the input checks of the fee and the fare.
#include "app/city_editors.h"

#include <cmath>

#include "app/message_dialog.h"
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

namespace {

const char* const MoneyFormat = ",0.00р.;(,0.00р.)";
constexpr Currency MaxMoney = 65535 * platform::CurrencyScale;

constexpr int RowHeight = 28;
constexpr int LabelLeft = 12, EditLeft = 220, FirstRowTop = 24;

bool IsBlank(const Variant& value) {
    return value.IsNull() || value.IsEmpty() || (value.IsStr() && value.ToString().empty());
}

std::string TextOf(editors::TcxCustomEdit* edit) {
    const Variant& value = edit->EditValue();
    return IsBlank(value) ? std::string() : value.ToString();
}

// An empty text clears the edit.
void SetEditText(editors::TcxCustomEdit* edit, const std::string& text) {
    edit->SetEditValue(text.empty() ? Variant() : Variant(text));
}

Currency MoneyOf(editors::TcxCurrencyEdit* edit) {
    if (IsBlank(edit->EditValue())) return routes::NotSetMoney;
    return static_cast<Currency>(std::llround(edit->Value() * platform::CurrencyScale));
}

void SetMoney(editors::TcxCurrencyEdit* edit, Currency value) {
    if (value == routes::NotSetMoney)
        edit->SetEditValue(Variant());
    else
        edit->SetEditValue(static_cast<double>(value) / platform::CurrencyScale);
}

// The input checks: an empty input means unset; a rejected one is cleared.
void CheckMoney(Variant& displayValue, std::string& errorText, bool& error, bool zeroAllowed, const char* field) {
    if (IsBlank(displayValue)) return;
    const Currency value = routes::CellToCurrency(displayValue.ToString());
    if ((zeroAllowed ? value >= 0 : value > 0) && value <= MaxMoney) return;
    error = true;
    errorText = std::string("Ошибка ввода: Значение поля \"") + field + "\" вышло за диапазон";
    displayValue = Variant();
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

}  // namespace

TCityMarchForm::TCityMarchForm(TComponent* owner, std::uint8_t kind, int numMarchLength)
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

void TCityMarchForm::AddRow(const char* caption, editors::TcxCustomEdit* edit, int width) {
    if (caption) {
        auto* label = new editors::TcxLabel(this);
        label->SetCaption(caption);
        label->SetBounds(LabelLeft, nextRowTop_ + 2, EditLeft - LabelLeft - 8, 17);
        label->SetParent(GroupBox);
        labels_.emplace_back(edit, caption);
    }
    if (auto* text = dynamic_cast<editors::TcxCustomTextEdit*>(edit)) text->SetBeepOnEnter(false);
    edit->SetBounds(EditLeft, nextRowTop_, width, 21);
    edit->SetParent(GroupBox);
    dataEdits_.push_back(edit);
    nextRowTop_ += RowHeight;
    GroupBox->SetHeight(nextRowTop_ + 8);
}

void TCityMarchForm::AddMoneyRows() {
    EditStrahSbor = NewMoneyEdit(this, "EditStrahSbor");
    EditStrahSbor->Properties()->OnValidate = [this](TObject* sender, Variant& value, std::string& text, bool& error) {
        EditStrahSborPropertiesValidate(sender, value, text, error);
    };
    AddRow("Страховой сбор", EditStrahSbor, 120);
    EditStoim = NewMoneyEdit(this, "EditStoim");
    EditStoim->Properties()->OnValidate = [this](TObject* sender, Variant& value, std::string& text, bool& error) {
        EditStoimPropertiesValidate(sender, value, text, error);
    };
    AddRow("Стоимость проезда пассажира", EditStoim, 120);
}

std::string TCityMarchForm::LabelCaption(const editors::TcxCustomEdit* edit) const {
    for (const auto& [labelled, caption] : labels_)
        if (labelled == edit) return caption;
    return {};
}

bool TCityMarchForm::StoreText(bool stored, const std::string& badChar, const char* field) {
    if (!stored)
        ShowError(std::string("Ошибка ввода: В поле \"") + field + "\" есть символ \"" + badChar +
                  "\", которого нет в кодировке файла маршрута");
    return stored;
}

bool TCityMarchForm::FormToData() {
    routes::TMarchHeader& h = MarchData->Header;
    std::string badChar;
    if (!StoreText(MarchData->SetNumMarchText(TextOf(EditNumMarch), &badChar), badChar, "Номер маршрута"))
        return false;
    h.Okrug = routes::NotSetByte;
    h.KolOst = routes::NotSetCount;
    h.StrahSbor = MoneyOf(EditStrahSbor);
    h.Stoim = MoneyOf(EditStoim);
    h.TarifProezd = routes::NotSetFloat;
    h.TarifBagag = routes::NotSetFloat;
    return true;
}

void TCityMarchForm::DataToForm() {
    SetEditText(EditNumMarch, MarchData->NumMarchText());
    SetMoney(EditStrahSbor, MarchData->Header.StrahSbor);
    SetMoney(EditStoim, MarchData->Header.Stoim);
}

bool TCityMarchForm::IsModified() {
    for (editors::TcxCustomEdit* edit : dataEdits_)
        if (edit->Modified() || edit->EditModified()) return true;
    return false;
}

void TCityMarchForm::SetModified(bool value) {
    for (editors::TcxCustomEdit* edit : dataEdits_) {
        edit->SetModifiedFlag(value);
        if (!value) edit->SetEditModified(false);
    }
}

void TCityMarchForm::EditStrahSborPropertiesValidate(TObject*, Variant& displayValue, std::string& errorText,
                                                     bool& error) {
    CheckMoney(displayValue, errorText, error, true, "Страховой сбор");
}

void TCityMarchForm::EditStoimPropertiesValidate(TObject*, Variant& displayValue, std::string& errorText,
                                                 bool& error) {
    CheckMoney(displayValue, errorText, error, false, "Стоимость проезда пассажира");
}

TFormGorod::TFormGorod(TComponent* owner) : Derive(owner, routes::mkGorod, 4) {
    ComboBoxTypJest = new editors::TcxComboBox(this);
    ComboBoxTypJest->SetName("ComboBoxTypJest");
    ComboBoxTypJest->Properties()->SetDropDownListStyle(editors::lsFixedList);
    ComboBoxTypJest->Properties()->Items()->Add("Жесткий");
    ComboBoxTypJest->Properties()->Items()->Add("Мягкий");
    AddRow("Тип жесткости", ComboBoxTypJest, 120);
    AddMoneyRows();
    UpdateCaption();
}

void TFormGorod::UpdateCaption() { SetCaptionFromSource("Новый городской маршрут", "Городской маршрут - "); }

bool TFormGorod::FormToData() {
    if (!TCityMarchForm::FormToData()) return false;
    routes::TMarchHeader& h = MarchData->Header;
    MarchData->SetNameMarch1Text("");
    MarchData->SetNameMarch2Text("");
    h.Group = 0;
    const int index = ComboBoxTypJest->ItemIndex();
    h.TypJest = index < 0 ? routes::NotSetByte : static_cast<std::uint8_t>(index);
    return true;
}

void TFormGorod::DataToForm() {
    TCityMarchForm::DataToForm();
    const std::uint8_t typJest = MarchData->Header.TypJest;
    ComboBoxTypJest->SetItemIndex(typJest < 2 ? typJest : -1);
}

TFormGorodM::TFormGorodM(TComponent* owner) : Derive(owner, routes::mkGorodM, 5) {
    EditNameMarch1 = NewTextEdit(this, "EditNameMarch1", 12);
    AddRow("Наим. маршрута", EditNameMarch1, 140);
    EditNameMarch2 = NewTextEdit(this, "EditNameMarch2", 12);
    AddRow(nullptr, EditNameMarch2, 140);
    EditGroup = new editors::TcxMaskEdit(this);
    EditGroup->SetName("EditGroup");
    EditGroup->Properties()->SetMaskKind(editors::emkRegExpr);
    EditGroup->Properties()->SetEditMask("[1-8]{1}");
    EditGroup->Properties()->Alignment()->SetHorz(taRightJustify);
    AddRow("Группа маршрута", EditGroup, 40);
    AddMoneyRows();
    UpdateCaption();
}

void TFormGorodM::UpdateCaption() {
    SetCaptionFromSource("Новый городской расширенный маршрут", "Городской расширенный маршрут - ");
}

bool TFormGorodM::FormToData() {
    if (!TCityMarchForm::FormToData()) return false;
    std::string badChar;
    if (!StoreText(MarchData->SetNameMarch1Text(TextOf(EditNameMarch1), &badChar), badChar, "Наим. маршрута") ||
        !StoreText(MarchData->SetNameMarch2Text(TextOf(EditNameMarch2), &badChar), badChar, "Наим. маршрута"))
        return false;
    routes::TMarchHeader& h = MarchData->Header;
    const std::string group = TextOf(EditGroup);
    h.Group = group.empty() ? 0 : static_cast<std::uint8_t>(std::stoi(group));
    h.TypJest = routes::NotSetByte;
    return true;
}

void TFormGorodM::DataToForm() {
    TCityMarchForm::DataToForm();
    SetEditText(EditNameMarch1, MarchData->NameMarch1Text());
    SetEditText(EditNameMarch2, MarchData->NameMarch2Text());
    const std::uint8_t group = MarchData->Header.Group;
    SetEditText(EditGroup, group == 0 ? std::string() : std::to_string(group));
}

}  // namespace app
