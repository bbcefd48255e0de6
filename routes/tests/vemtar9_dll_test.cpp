// The driver binding: where the library is looked for, the texts of a failed
// load, and a library that lacks an entry.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/rtl/exceptions.h"
#include "route_fixtures.h"
#include "routes/vemtar9_dll.h"

namespace routes_test {
namespace {

using routes::LibraryCandidates;
using routes::TVemtar9Dll;

// Follows the driver binding from a library name to usable functions. The first tests check the
// list of places to look in and a real load through a local TVemtar9Dll, whose constructor throws
// when loading fails. LoadFailure turns that exception into its text for comparison. The
// BindingTest cases also use LoadVemtar9Dll, which fills the global Vemtar9Dll and sends a failure
// to the recording services instead of throwing.
TEST(LibraryCandidates, TheEditorsNameMeansTheSharedLibraryBesideTheProgramThenTheInstalledInterfaceVersion)
{
    using List = std::vector<std::string>;
    // Each row gives a name, the program's directory, an interface version and the expected
    // candidates in search order. A bare name ending in .dll turns into lib*.so, first beside the
    // program and then with the version appended. An empty directory drops the first candidate,
    // and an empty version drops the suffix. A name with a path, with another ending, or with
    // nothing before .dll is used as it stands.
    const struct {
        const char* name;
        const char* dir;
        const char* soVersion;
        List candidates;
    } cases[] = {
        {"vemtar9.dll", "/opt/trevanto", "0", {"/opt/trevanto/libvemtar9.so", "libvemtar9.so.0"}},
        {"vemtar9.dll", "", "0", {"libvemtar9.so.0"}},
        {"vemtar9.dll", "/opt/trevanto", "", {"/opt/trevanto/libvemtar9.so", "libvemtar9.so"}},
        {"/tmp/x/vemtar9.dll", "/opt", "0", {"/tmp/x/vemtar9.dll"}},
        {"libother.so", "/opt", "0", {"libother.so"}},
        {".dll", "/opt", "0", {".dll"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LibraryCandidates(c.name, c.dir, c.soVersion), c.candidates) << c.name << " in " << c.dir;
}

TEST(Vemtar9Dll, TheEditorsNameFindsTheLibraryBesideTheProgram)
{
    TVemtar9Dll dll("vemtar9.dll");
    EXPECT_NE(dll.Handle, nullptr);
    // The entries have different signatures, so they are cast to one pointer type to be checked in
    // a loop. A failure prints the index in this list, counted from 0: entry 8 is StopProgress.
    const void* const entries[] = {
        reinterpret_cast<const void*>(dll.GetErrorDesc), reinterpret_cast<const void*>(dll.GetNumKKM),
        reinterpret_cast<const void*>(dll.GetTypeKKM), reinterpret_cast<const void*>(dll.GetTypeKKMDesc),
        reinterpret_cast<const void*>(dll.GetMarchMaxSize), reinterpret_cast<const void*>(dll.GetMarchMaxRecCount),
        reinterpret_cast<const void*>(dll.GetProgressPosition), reinterpret_cast<const void*>(dll.GetProgressMax),
        reinterpret_cast<const void*>(dll.StopProgress), reinterpret_cast<const void*>(dll.GetTovarBaseType),
        reinterpret_cast<const void*>(dll.GetTovarBaseMaxRecCount), reinterpret_cast<const void*>(dll.LoadTovarBase),
        reinterpret_cast<const void*>(dll.SaveTovarBase), reinterpret_cast<const void*>(dll.ClearTovarBase),
        reinterpret_cast<const void*>(dll.GetCardBaseType), reinterpret_cast<const void*>(dll.GetCardBaseMaxRecCount),
        reinterpret_cast<const void*>(dll.LoadCardBase), reinterpret_cast<const void*>(dll.SaveCardBase),
        reinterpret_cast<const void*>(dll.ClearCardBase), reinterpret_cast<const void*>(dll.SetCardBaseSize),
        reinterpret_cast<const void*>(dll.LoadProperties), reinterpret_cast<const void*>(dll.SaveProperties),
        reinterpret_cast<const void*>(dll.LoadMarch), reinterpret_cast<const void*>(dll.SaveMarch),
        reinterpret_cast<const void*>(dll.SaveMarchs), reinterpret_cast<const void*>(dll.DeleteMarch),
        reinterpret_cast<const void*>(dll.ClearAllMarch), reinterpret_cast<const void*>(dll.LoadMarchInfo),
        reinterpret_cast<const void*>(dll.LoadMarchTarif), reinterpret_cast<const void*>(dll.SaveMarchTarif),
        reinterpret_cast<const void*>(dll.GetSmenaInfo), reinterpret_cast<const void*>(dll.LoadKLTransp),
        reinterpret_cast<const void*>(dll.Load), reinterpret_cast<const void*>(dll.Save)};
    for (std::size_t i = 0; i < std::size(entries); ++i)
        EXPECT_NE(entries[i], nullptr) << "entry " << i;
    // Each entry is the function of its own name.
    EXPECT_EQ(std::string(dll.GetTypeKKMDesc()), "\xcd\xe5 \xee\xef\xf0\xe5\xe4\xe5\xeb\xe5\xed");
    EXPECT_EQ(dll.GetMarchMaxRecCount(), 0);
}

class BindingTest : public RoutesTest {
protected:
    void TearDown() override
    {
        // The binding is global and would otherwise carry over into the next test. It is freed
        // while the recording services are still installed.
        routes::FreeVemtar9Dll();
        RoutesTest::TearDown();
    }
};

// The text of a library that did not load, "" when it loaded.
std::string LoadFailure(const std::string& fileName)
{
    try {
        // The object lives only inside the try block, so a library that does load is not kept for
        // the caller.
        TVemtar9Dll dll(fileName);
    } catch (const platform::Exception& e) {
        return e.Message();
    }
    return {};
}

TEST_F(BindingTest, AMissingLibraryIsReportedByTheFileLookedForAndWhereAndLeavesNoBinding)
{
    // The message names the file looked for, libabsent9.so, and not the absent9.dll that was asked
    // for. A name with a path is not searched for, so its message below has no second line.
    const std::string expected = "Не могу загрузить libabsent9.so\nИскал в каталоге программы " +
                                 routes::ExecutableDir() + " и в каталогах библиотек системы";
    EXPECT_EQ(LoadFailure("absent9.dll"), expected);
    EXPECT_EQ(LoadFailure("/tmp/trevanto-absent/libabsent9.so"), "Не могу загрузить /tmp/trevanto-absent/libabsent9.so");
    routes::LoadVemtar9Dll("absent9.dll");
    EXPECT_EQ(routes::Vemtar9Dll, nullptr);
    EXPECT_EQ(ui.errors, std::vector<std::string>{expected});
}

TEST_F(BindingTest, ALibraryFileThatIsThereButDoesNotLoadIsNamedWithTheSystemsReason)
{
    // The program's directory is the first place searched, so the file has to be put there to be
    // found.
    const std::string broken = routes::ExecutableDir() + "/libbroken9.so";
    {
        std::ofstream file(broken, std::ios::binary);
        // Plain text is no shared library, so the system's loader finds the file but refuses it.
        // The block closes the stream, so all the bytes are written before the load.
        file << std::string(4096, 'x');
    }
    const std::string text = LoadFailure("broken9.dll");
    // Removed before the checks, so the file does not stay beside the program when one of them
    // fails.
    std::remove(broken.c_str());
    const std::string head = "Не могу загрузить libbroken9.so\nИскал в каталоге программы " +
                             routes::ExecutableDir() + " и в каталогах библиотек системы\n" + broken + ": ";
    EXPECT_EQ(text.substr(0, head.size()), head);
    // The reason's wording is the system's own, so the test asks only that something follows the
    // file name.
    EXPECT_GT(text.size(), head.size()) << "the reason follows the file";
}

TEST_F(BindingTest, ALibraryLackingOneEntryLoadsWithThatEntryEmpty)
{
    routes::LoadVemtar9Dll(VEMTAR9_PARTIAL_LIBRARY);
    ASSERT_NE(routes::Vemtar9Dll, nullptr);
    EXPECT_TRUE(ui.errors.empty());
    const TVemtar9Dll& dll = *routes::Vemtar9Dll;
    // A function the library does not export leaves a null pointer and no error message, so code
    // that may meet such a library has to test the pointer before calling.
    EXPECT_EQ(dll.LoadMarchInfo, nullptr);
    // Stops the test here if the pointer is null, because the next lines call through it.
    ASSERT_NE(dll.LoadProperties, nullptr);
    // Starts zeroed, so the 0x5A found afterwards can only have been written by the library's
    // function.
    TVemtar9Properties props{};
    EXPECT_TRUE(dll.LoadProperties(1, &props));
    EXPECT_EQ(props.Param0, 0x5A);
    EXPECT_NE(dll.GetProgressMax, nullptr);
}

} // namespace
} // namespace routes_test
