// A host that unloads libvemtar9.so gets it unmapped: nothing the library did
// for the host's threads (texts, a failed exchange) keeps it loaded or leaves
// work behind to run in it later.
#include "vemtar9.h"

#include "platform/base/codepage.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <thread>

namespace {

TEST(Unload, TheLibraryLeavesNothingBehindThatKeepsItLoaded)
{
    void* library = dlopen(VEMTAR9_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto errorDesc = reinterpret_cast<decltype(&GetErrorDesc)>(dlsym(library, "GetErrorDesc"));
    const auto typeDesc = reinterpret_cast<decltype(&GetTypeKKMDesc)>(dlsym(library, "GetTypeKKMDesc"));
    const auto loadProperties = reinterpret_cast<decltype(&LoadProperties)>(dlsym(library, "LoadProperties"));
    ASSERT_TRUE(errorDesc && typeDesc && loadProperties);
    // Each thread of the host asks for texts and fails to reach a register,
    // the main one and a worker that ends before the library is unloaded.
    const auto use = [&] {
        TVemtar9Properties properties{};
        EXPECT_FALSE(loadProperties(99, &properties));
        EXPECT_EQ(platform::CodePageToUtf8(errorDesc(), 1251), "Ошибка работы порта: Не могу открыть порт");
        EXPECT_EQ(platform::CodePageToUtf8(typeDesc(), 1251), "Не определен");
    };
    use();
    std::thread(use).join();
    ASSERT_EQ(dlclose(library), 0) << dlerror();
    void* still = dlopen(VEMTAR9_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(still, nullptr) << "the library stays loaded after its last dlclose";
    if (still)
        dlclose(still);
}

}  // namespace
