// The fixture of the register exchange tests.
#include "exchange_fixture.h"

#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/rtl/units.h"
#include "routes/default_tariffs.h"
#include "routes/progress_form.h"
#include "routes/vemtar9_dll.h"
#include "ui/editors/units.h"
#include "ui/editors_ext/progress_bar_properties.h"

namespace routes_test {

// Builds the surroundings of a register exchange test and supplies its sample data. SetUp installs
// the headless screen, the forms and editor units, and then the driver library; TearDown releases
// them in the opposite direction. Start puts a simulated register on the port when a test wants
// one, and SampleRoute makes routes to write to it. ProgressWindow finds the window a running
// command shows.
void ExchangeTest::SetUp()
{
    RoutesTest::SetUp();
    screen = std::make_unique<platform::HeadlessBackend>(800, 600);
    platform::SetBackend(screen.get());
    platform::InitializeForms();
    // The progress window's bar paints through the editors' shared brushes.
    editors::AddEditorUnits();
    ui::AddProgressBarUnit();
    platform::InitializeUnits();
    // The editor's main window: the progress windows come after it.
    platform::Application->CreateForm<platform::TForm>();
    ui.port = Port;
    routes::LoadVemtar9Dll("vemtar9.dll");
    // A fatal failure here makes the test framework skip the test body, so no test runs without
    // the driver.
    ASSERT_NE(routes::Vemtar9Dll, nullptr) << (ui.errors.empty() ? "" : ui.errors.back());
}

void ExchangeTest::TearDown()
{
    // The driver goes first, while the simulator on its port still exists.
    routes::FreeVemtar9Dll();
    simulator.reset();
    platform::FinalizeUnits();
    platform::FinalizeForms();
    // The backend is a plain pointer to the object that screen owns, so it is cleared before that
    // object is destroyed.
    platform::SetBackend(nullptr);
    screen.reset();
    RoutesTest::TearDown();
}

// Walks the screen's forms and returns the first of the right type, or null when there is none.
// The caller does not own the result.
routes::TFormProgress* ProgressWindow()
{
    for (int i = 0; i < platform::Screen->CustomFormCount(); ++i)
        if (auto* form = dynamic_cast<routes::TFormProgress*>(platform::Screen->CustomForms(i)))
            return form;
    return nullptr;
}

std::string ExchangeTest::OutputPath(const std::string& name)
{
    return std::string(EXCHANGE_TEST_OUTPUT_DIR) + "/" + name;
}

vemtar9::sim::RegisterSimulator& ExchangeTest::Start(int model, std::uint32_t serial)
{
    // The assignment destroys a previous simulator before the new one attaches to the port.
    // References returned by an earlier call are then invalid.
    simulator = std::make_unique<vemtar9::sim::RegisterSimulator>(model, serial);
    simulator->AttachTo(Port);
    return *simulator;
}

routes::TMarchData SampleRoute(std::uint8_t kind, const std::string& number, int stops, int seed)
{
    routes::TMarchData march(kind);
    routes::TMarchHeader& h = march.Header;
    march.SetNumMarchText(number);
    h.Okrug = routes::NotSetByte;
    h.TypJest = routes::NotSetByte;
    h.Stoim = routes::NotSetMoney;
    h.TarifProezd = routes::NotSetFloat;
    h.TarifBagag = routes::NotSetFloat;
    // The header keeps the count in a signed byte, so stops must not exceed 127.
    h.KolOst = static_cast<std::int8_t>(stops);
    march.Osts.resize(static_cast<std::size_t>(stops));
    for (int i = 0; i < stops; ++i)
        march.SetOstName(static_cast<std::size_t>(i), "Ост " + std::to_string(seed) + "-" + std::to_string(i));
    if (kind == routes::mkPrigorod) {
        march.ApplyOkrug(0);
        h.Okrug = 0;
        h.TypJest = static_cast<std::uint8_t>(seed % 2);
        march.Tarifs.resize(march.TarifCount());
        // Seed 3 gives 30, 31, 32 and so on, so routes with different seeds hold different fares.
        for (std::size_t i = 0; i < march.Tarifs.size(); ++i)
            march.Tarifs[i] = static_cast<long double>(10 * seed + static_cast<int>(i));
    } else {
        march.SetNameMarch1Text("Маршрут " + number);
        march.SetNameMarch2Text("через центр");
        // The remainder keeps the group within 1 to 8: seed 7 gives 8, seed 8 gives 1.
        h.Group = static_cast<std::uint8_t>(1 + seed % 8);
        h.StrahSbor = (2 + seed) * platform::CurrencyScale;
        march.Rasts.resize(march.RastCount());
        // Seed 2 gives 2.25, 3.25 and so on; quarters are exact in binary, so distances can be
        // compared for equality after a round trip.
        for (std::size_t i = 0; i < march.Rasts.size(); ++i)
            march.Rasts[i] = seed + static_cast<double>(i) + 0.25;
        // Fares for kinds 4 and 5 come from the global default tariffs, so a test that needs
        // particular ones sets them before calling this.
        march.CalcTarifs();
    }
    return march;
}

} // namespace routes_test
