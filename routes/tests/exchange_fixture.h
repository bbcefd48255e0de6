// The fixture of the register exchange tests: a headless screen with the
// application objects, the recording application services, the real driver
// library bound as the editor binds it, and a simulated register on COM1.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "register_simulator.h"
#include "routes/exchange_jobs.h"
#include "routes/march_data.h"
#include "route_fixtures.h"

namespace routes {
class TFormProgress;
}

namespace routes_test {

class ExchangeTest : public RoutesTest {
protected:
    static constexpr std::uint8_t Port = 1;

    void SetUp() override;
    void TearDown() override;

    vemtar9::sim::RegisterSimulator& Start(int model, std::uint32_t serial = 123456);

    // Where the tests write their pictures.
    static std::string OutputPath(const std::string& name);

    std::unique_ptr<platform::HeadlessBackend> screen;
    std::unique_ptr<vemtar9::sim::RegisterSimulator> simulator;
};

// The progress window on the screen, if any.
routes::TFormProgress* ProgressWindow();

// A route of `kind` (1, 4 or 5) with `stops` stops, complete enough to pass
// the checks before writing; `seed` varies its names and values.
routes::TMarchData SampleRoute(std::uint8_t kind, const std::string& number, int stops, int seed = 1);

} // namespace routes_test
