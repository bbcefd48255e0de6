// Runs the plain C caller against the built libvemtar9.so and checks that the
// library exports its C functions and nothing of its insides.
#include "vemtar9.h"

#include "platform/base/codepage.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

extern "C" int CApiCheck(void);

namespace {

TEST(CApi, PlainCCallerSeesTheDocumentedBehaviour)
{
    EXPECT_EQ(CApiCheck(), 0);
    EXPECT_EQ(platform::CodePageToUtf8(GetErrorDesc(), 1251), "Ошибка работы порта: Не могу открыть порт");
}

TEST(CApi, ExportsOnlyTheInterface)
{
    void* library = dlopen(VEMTAR9_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name : {"GetErrorDesc", "GetTypeKKM", "GetTypeKKMDesc", "GetNumKKM", "GetTovarBaseType",
                             "GetTovarBaseMaxRecCount", "GetCardBaseType", "GetCardBaseMaxRecCount",
                             "GetMarchMaxSize", "GetMarchMaxRecCount", "GetProgressPosition", "GetProgressMax",
                             "StopProgress", "Load", "Save", "LoadMarchTarif", "SaveMarchTarif",
                             "LoadProperties", "SaveProperties", "LoadTovarBase", "SaveTovarBase", "ClearTovarBase",
                             "LoadCardBase", "SaveCardBase", "ClearCardBase", "SetCardBaseSize", "GetSmenaInfo",
                             "LoadKLTransp", "LoadMarch", "SaveMarch", "SaveMarchs", "DeleteMarch", "ClearAllMarch",
                             "LoadMarchInfo", "GetErrorCode", "GetMarchIncomplete"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    // Internal functions of the driver and of the platform layers stay hidden.
    for (const char* name : {"_ZN7vemtar98SetErrorEh", "_ZN7vemtar911IdentifyKKMERNS_8TCOMPortE",
                             "_ZN8platform13ComPortDeviceB5cxx11Ei"})
        EXPECT_EQ(dlsym(library, name), nullptr) << name;
    dlclose(library);
}

}  // namespace
