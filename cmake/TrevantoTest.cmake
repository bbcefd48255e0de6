# trevanto_add_gtest(<name> SOURCES <files...> LIBS <targets...> [FILTER <gtest filter>])
# Builds one GoogleTest program and registers its tests with CTest, one CTest
# test per test, or only those FILTER selects. Test code
# is built without optimisation, unlike the code it tests: it runs once per
# test, and even light optimisation made each test object's compile over a
# third longer.
#
# Every test program takes the test framework and the standard headers from
# one precompiled header built once: parsing them was some three seconds of
# each test object. The header is compiled for a small program of its own
# with the test programs' options, since the compiler only takes a
# precompiled header made with the same ones (where it cannot, it parses the
# headers as usual and says so).

set(TREVANTO_TEST_PCH_HEADERS
  <gtest/gtest.h> <gmock/gmock.h>
  <algorithm> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
  <optional> <set> <sstream> <string> <string_view> <vector>)

function(trevanto_test_compile_options name)
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O0>)
endfunction()

if(NOT TARGET trevanto_test_pch)
  add_executable(trevanto_test_pch ${CMAKE_CURRENT_LIST_DIR}/test_pch_host.cpp)
  target_link_libraries(trevanto_test_pch PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  trevanto_test_compile_options(trevanto_test_pch)
  target_precompile_headers(trevanto_test_pch PRIVATE ${TREVANTO_TEST_PCH_HEADERS})
endif()

function(trevanto_add_gtest name)
  cmake_parse_arguments(ARG "" "FILTER" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  trevanto_test_compile_options(${name})
  # A program with C sources (a header checked in C) parses its headers
  # itself: the shared header is C++ only.
  set(c_sources ${ARG_SOURCES})
  list(FILTER c_sources INCLUDE REGEX "\\.c$")
  if(NOT c_sources)
    target_precompile_headers(${name} REUSE_FROM trevanto_test_pch)
  endif()
  set(filter)
  if(ARG_FILTER)
    set(filter TEST_FILTER ${ARG_FILTER})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${filter})
endfunction()
