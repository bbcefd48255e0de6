// The extended suburban and intercity route editors: parameters, the
// tariff tabs named after the default tariffs, and the matrix priced by the
// selected tab.
#include "app/form_prigorod_m.h"

#include <algorithm>

#include "platform/rtl/variant.h"
#include "routes/default_tariffs.h"
#include "routes/fares.h"
#include "routes/march_data.h"
#include "ui/controls/buttons/group_box.h"
#include "ui/controls/tabs/tab_control.h"
#include "ui/controls/tabs/tabs.h"
#include "ui/editors/mask_edit.h"
#include "ui/editors/text_edit.h"
#include "ui/editors_ext/currency_edit.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/table/table_view.h"

namespace app {

using namespace platform;
using routes::Currency;

namespace {

// Prices the distances between stops by the tariff of the selected tab and shows the result in a
// single matrix. The tab index selects the price: the route kind decides which stretch of the
// default tariffs and of the baggage tariffs the tabs stand for. A change of tab, a refresh or a
// load leads to RecalcStoim, which fills the matrix anew. The computed fares are not stored with
// the route; the header, stops and distances are.
const char* const BagagTabs[3] = {"Малом. багаж", "Среднем. багаж", "Крупном. багаж"};

}  // namespace

TFormPrigorodM::TFormPrigorodM(TComponent* owner) : TFormPrigorodM(owner, routes::mkPrigorodM) {}

TFormPrigorodM::TFormPrigorodM(TComponent* owner, std::uint8_t kind) : Derive(owner, kind, 5, 12) {
    AddNameAndGroupRows();
    AddKolOstRow();
    EditStrahSbor = NewFeeEdit();
    AddRow("Страховой сбор", EditStrahSbor, 120);

    GroupBoxStoim = NewGridBox(this, this, "GroupBoxStoim", "Стоимость по тарифам");
    TabControlStoim = new controls::TcxTabControl(this);
    TabControlStoim->SetName("TabControlStoim");
    TabControlStoim->SetParent(GroupBoxStoim);
    TabControlStoim->SetAlign(alClient);
    // The tabs are laid out once, when the last of them is in.
    controls::TcxTabs* tabs = TabControlStoim->Tabs();
    tabs->BeginUpdate();
    // The intercity kind takes tariffs 6 to 15, the other kind 0 to 5. The three baggage tabs must
    // follow them, because TabTarif tells the two groups apart by position.
    for (int t = FirstTarif(); t < FirstTarif() + TarifTabCount(); ++t) {
        // A tariff the settings name nothing keeps its default name.
        const std::string& name = routes::DefTarifNames[t];
        tabs->Add(name.empty() ? routes::DefaultTarifNames[t] : name);
    }
    for (const char* caption : BagagTabs) tabs->Add(caption);
    tabs->EndUpdate();
    TabControlStoim->SetTabIndex(0);
    // Hooked up after the first tab is selected: RecalcStoim needs ViewTarifs, which is created on
    // the next line.
    TabControlStoim->OnChange = [this](TObject*) { RecalcStoim(); };
    ViewTarifs = NewFareView(TabControlStoim, "ViewTarifs", false);
    SetBoxes({GroupBoxOst, GroupBoxRast}, {GroupBoxStoim});
    SetKolOst(0);
    // A virtual call here cannot reach a derived override, so the intercity class sets its caption
    // in its own constructor.
    if (kind == routes::mkPrigorodM) UpdateCaption();
}

int TFormPrigorodM::FirstTarif() const { return MarchData->Kind() == routes::mkMejdugorodM ? 6 : 0; }
int TFormPrigorodM::TarifTabCount() const { return MarchData->Kind() == routes::mkMejdugorodM ? 10 : 6; }
int TFormPrigorodM::FirstBagag() const { return MarchData->Kind() == routes::mkMejdugorodM ? 3 : 0; }

void TFormPrigorodM::UpdateCaption() {
    SetCaptionFromSource("Новый пригородный расширенный маршрут", "Пригородный расширенный маршрут - ");
}

// With no tab selected the index is negative, and the first tab's tariff is used.
double TFormPrigorodM::SelectedTarif() { return TabTarif(std::max(TabControlStoim->TabIndex(), 0)); }

double TFormPrigorodM::TabTarif(int tab) const {
    // On an intercity route tab 2 reads Tarifs[8], and tab 11 is the second baggage tab and reads
    // Bagag[4]. An index past the last tab reads the third baggage tariff.
    if (tab < TarifTabCount()) return routes::DefTarifs.Tarifs[FirstTarif() + tab].Tarif;
    return routes::DefBagagTarifs.Bagag[FirstBagag() + std::min(tab - TarifTabCount(), 2)];
}

void TFormPrigorodM::SetKolOst(std::uint8_t count) {
    SetStopAndRastRows(count);
    BuildStoimView(ViewTarifs);
    ViewNameOst->GridControl()->SetEnabled(count > 0);
    GroupBoxRast->SetEnabled(count > 0);
    GroupBoxStoim->SetEnabled(count > 0);
}

void TFormPrigorodM::RecalcStoim() { CalcStoim(ViewTarifs, SelectedTarif()); }

void TFormPrigorodM::RefreshTarifs() { RecalcStoim(); }

void TFormPrigorodM::CalcStoim(grid::TcxGridTableView* view, double tarif) {
    FillStoim(view, [tarif](double km) -> std::optional<Currency> {
        // A distance that yields no amount gives no fare for its cell. The rounding settings are
        // read at each calculation, so after they change the matrix is right again once
        // RecalcStoim has run.
        const std::optional<Currency> money = TarifMoney(tarif, km);
        if (!money) return std::nullopt;
        return routes::RoundTarif(routes::Rounds2, routes::Rounds2Vec, routes::Rounds2_2Sep, routes::Rounds2_2,
                                  routes::Rounds2_2Vec, *money);
    });
}

bool TFormPrigorodM::FormToData() {
    // Stops and distances are stored only once the header has been accepted.
    return StoreHeader() && StoreStopsAndRasts();
}

void TFormPrigorodM::DataToForm() {
    LoadHeader();
    LoadStopsAndRasts();
    // Comes last because the fares are computed from the distances just loaded.
    RecalcStoim();
}

TFormMejdugorodM::TFormMejdugorodM(TComponent* owner) : Derive(owner, routes::mkMejdugorodM) { UpdateCaption(); }

void TFormMejdugorodM::UpdateCaption() {
    SetCaptionFromSource("Новый междугородный расширенный маршрут", "Междугородный расширенный маршрут - ");
}

}  // namespace app
