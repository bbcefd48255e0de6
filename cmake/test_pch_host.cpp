// The program the test programs' shared precompiled header is built for; it
// holds one test so that it links as every test program does.
#include <gtest/gtest.h>

TEST(PrecompiledHeaderHost, Builds) { SUCCEED(); }
