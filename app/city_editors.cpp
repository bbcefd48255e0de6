// The city route editors: their controls, the mapping between the controls
// and the route header, and the input checks of the fee and the fare.
#include "app/city_editors.h"

#include "platform/rtl/variant.h"
#include "routes/march_data.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/mask_edit.h"
#include "ui/editors_ext/currency_edit.h"

namespace app {

using namespace platform;
using routes::Currency;

// Fills the rows of the two city route editors and moves values between their controls and the
// route header. The shared base adds the fee and the fare and stores or shows them; each derived
// editor adds its own rows around that and extends the base's FormToData and DataToForm. Storing
// runs from the base outwards, and the first step that returns false ends it.
TCityMarchForm::TCityMarchForm(TComponent* owner, std::uint8_t kind, int numMarchLength)
    : Derive(owner, kind, numMarchLength) {}

void TCityMarchForm::AddMoneyRows() {
    EditStrahSbor = NewFeeEdit();
    AddRow("Страховой сбор", EditStrahSbor, 120);
    EditStoim = NewMoneyEdit(this, "EditStoim");
    EditStoim->Properties()->OnValidate = [this](TObject* sender, Variant& value, std::string& text, bool& error) {
        EditStoimPropertiesValidate(sender, value, text, error);
    };
    AddRow("Стоимость проезда пассажира", EditStoim, 120);
}

bool TCityMarchForm::FormToData() {
    // A refused number ends the storing here, before the header fields below are touched.
    if (!StoreNumMarch()) return false;
    routes::TMarchHeader& h = MarchData->Header;
    // The fields these editors have no input for get their not-set marks, so values left in the
    // header from before do not stay in the stored route.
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

void TCityMarchForm::EditStoimPropertiesValidate(TObject*, Variant& displayValue, std::string& errorText,
                                                 bool& error) {
    CheckMoney(EditStoim, displayValue, errorText, error, false, "Стоимость проезда пассажира");
}

TFormGorod::TFormGorod(TComponent* owner) : Derive(owner, routes::mkGorod, 4) {
    ComboBoxTypJest = NewTypJestCombo(this);
    AddRow("Тип жесткости", ComboBoxTypJest, 120);
    AddMoneyRows();
    UpdateCaption();
}

void TFormGorod::UpdateCaption() { SetCaptionFromSource("Новый городской маршрут", "Городской маршрут - "); }

bool TFormGorod::FormToData() {
    // The base has to succeed first. If the names step then fails, TypJest keeps its old value,
    // but the fee, the fare and the not-set marks are already in the header.
    if (!TCityMarchForm::FormToData() || !StoreNamesAndGroup()) return false;
    routes::TMarchHeader& h = MarchData->Header;
    h.TypJest = IndexByte(ComboBoxTypJest);
    return true;
}

void TFormGorod::DataToForm() {
    TCityMarchForm::DataToForm();
    SetIndexByte(ComboBoxTypJest, MarchData->Header.TypJest);
}

TFormGorodM::TFormGorodM(TComponent* owner) : Derive(owner, routes::mkGorodM, 5) {
    AddNameAndGroupRows();
    AddMoneyRows();
    UpdateCaption();
}

void TFormGorodM::UpdateCaption() {
    SetCaptionFromSource("Новый городской расширенный маршрут", "Городской расширенный маршрут - ");
}

bool TFormGorodM::FormToData() {
    if (!TCityMarchForm::FormToData() || !StoreNamesAndGroup()) return false;
    // This editor has no combo box for TypJest, so it stores the not-set mark where TFormGorod
    // stores the chosen index.
    MarchData->Header.TypJest = routes::NotSetByte;
    return true;
}

void TFormGorodM::DataToForm() {
    TCityMarchForm::DataToForm();
    LoadNamesAndGroup();
}

}  // namespace app
