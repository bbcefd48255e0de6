// The exchange jobs through the real driver library against the simulated
// register: each job makes its call and ends, whatever happens inside it.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "exchange_fixture.h"
#include "routes/vemtar9_dll.h"

namespace routes_test {
namespace {

using namespace routes;

// Runs exchange jobs one at a time and checks how they end. A job starts working on construction;
// the test waits for it and then looks at Done, Result and Failure. Result tells whether the
// exchange succeeded, while Failure holds the job's own message when the library or an entry is
// absent or the worker throws. Loaded data is read from the job after the wait.
class ExchangeJobsTest : public ExchangeTest {};

std::string Text(const TVemtar9Ostanovka& stop)
{
    // The length is passed explicitly, so the copy does not rely on a terminating zero.
    return std::string(stop.Chars, stop.Length);
}

TEST_F(ExchangeJobsTest, ARouteWrittenByOneJobIsReadBackByAnother)
{
    Start(5);
    const TMarchData route = SampleRoute(mkPrigorodM, "77", 4, 3);
    TMarchSaveToKKM save(Port, DriverCopy(route));
    save.WaitFor();
    EXPECT_TRUE(save.Done());
    // Fatal, because the load below needs the route in the register.
    ASSERT_TRUE(save.Result()) << Vemtar9Dll->GetErrorDesc();
    EXPECT_TRUE(save.Failure().empty());

    TMarchLoadInKKM load(Port, "123456", 0);
    load.WaitFor();
    ASSERT_TRUE(load.Result()) << Vemtar9Dll->GetErrorDesc();
    EXPECT_EQ(std::memcmp(&load.March.Header, &route.Header, sizeof(TMarchHeader)), 0);
    ASSERT_EQ(load.March.Osts.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Text(load.March.Osts[i]), Text(route.Osts[i])) << i;
    EXPECT_EQ(load.March.Rasts, route.Rasts);
    EXPECT_TRUE(load.March.Tarifs.empty());
}

TEST_F(ExchangeJobsTest, AFailedExchangeEndsWithAFalseResultAndTheDriversError)
{
    Start(5);
    // The new register holds no routes, so index 3 is refused by the driver. Failure stays empty,
    // as the error is the driver's and not the job's.
    TMarchLoadInKKM load(Port, "123456", 3);
    load.WaitFor();
    EXPECT_TRUE(load.Done());
    EXPECT_FALSE(load.Result());
    EXPECT_TRUE(load.Failure().empty());
    EXPECT_TRUE(load.March.Osts.empty());
}

TEST_F(ExchangeJobsTest, AJobWithoutALibraryEndsWithItsOwnMessage)
{
    // TearDown frees the library once more, so freeing must also work when none is loaded.
    FreeVemtar9Dll();
    TLoadProp job(Port);
    job.WaitFor();
    EXPECT_TRUE(job.Done());
    EXPECT_FALSE(job.Result());
    EXPECT_EQ(job.Failure(), "Драйвер ККМ не загружен");
    job.Stop();
    EXPECT_EQ(job.CurrentMax(), 0);
}

TEST_F(ExchangeJobsTest, AJobWhoseEntryIsMissingEndsWithItsOwnMessage)
{
    LoadVemtar9Dll(VEMTAR9_PARTIAL_LIBRARY);
    TMarchInfoLoad job(Port);
    job.WaitFor();
    EXPECT_TRUE(job.Done());
    EXPECT_FALSE(job.Result());
    EXPECT_EQ(job.Failure(), "В драйвере ККМ нет функции LoadMarchInfo");
}

class TThrowingJob final : public platform::Derive<TThrowingJob, TExchangeJob> {
public:
    // Started in the constructor body of the final class, when the virtual Call already resolves
    // to the override below.
    explicit TThrowingJob(std::uint8_t port) : Derive(port) { Start(); }
    // Waits while the object is still whole; once this destructor ends, the override of Call is
    // gone for a worker still running.
    ~TThrowingJob() override { WaitFor(); }

private:
    bool Call(const TVemtar9Dll&) override { throw std::runtime_error("нет памяти"); }
};

TEST_F(ExchangeJobsTest, AWorkerThatThrowsIsFinishedAndFailed)
{
    TThrowingJob job(Port);
    job.WaitFor();
    EXPECT_TRUE(job.Done());
    EXPECT_FALSE(job.Result());
    // The exception's own text follows the job's fixed prefix.
    EXPECT_EQ(job.Failure(), "Сбой обмена с ККМ: нет памяти");
}

} // namespace
} // namespace routes_test
