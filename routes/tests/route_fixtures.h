// Helpers of the route tests: a recording implementation of the application
// services, a scratch directory, and route file bytes built field by field
// from the file layout (never by the writer under test).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "routes/app_services.h"

namespace routes_test {

class TRecordingServices : public routes::TAppServices {
public:
    routes::TModalResult ShowMessageDlg(const std::string& text, routes::TMsgDlgType kind,
                                        routes::TMsgDlgButtons buttons, int helpContext) override;
    void ShowError(const std::string& text) override { errors.push_back(text); }
    void ShowInfo(const std::string& text) override { infos.push_back(text); }
    std::uint8_t GetPortNum() override { return port; }
    void SetPortNum(std::uint8_t number) override { port = number; }

    // The last message shown, or "" when none was: a test whose exchange
    // failed early reads a mismatch, never past an empty list.
    std::string LastError() const { return errors.empty() ? std::string() : errors.back(); }
    std::string LastInfo() const { return infos.empty() ? std::string() : infos.back(); }

    std::vector<std::string> errors;
    std::vector<std::string> infos;
    std::vector<std::string> questions;
    routes::TModalResult answer = routes::mrNo;
    std::uint8_t port = 0;
};

// Installs the recording services, gives a scratch directory and puts the
// default tariffs and rounding back to the settings file's defaults.
class RoutesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    TRecordingServices ui;
    std::filesystem::path dir;
};

class TBytes {
public:
    TBytes& U8(int v);
    TBytes& U16(int v);
    TBytes& I64(std::int64_t v);
    TBytes& F64(double v);
    TBytes& Ext(double v);
    // Length byte, the characters, then zeros up to the field's room.
    TBytes& Short(std::string_view chars, std::size_t room);
    TBytes& Raw(std::string_view bytes);
    std::string str;
};

struct THeaderFields {
    int kind = 0;
    int okrug = 255;
    std::string num;
    std::string name1;
    std::string name2;
    int group = 0;
    int kolOst = -1;
    int typJest = 255;
    std::int64_t strahSbor = -10000;
    std::int64_t stoim = -10000;
    double tarifProezd = -1;
    double tarifBagag = -1;
};

// The 79-byte version-1 header, first byte 0x10 | kind.
std::string HeaderV1(const THeaderFields& f);
// A 19-byte stop record.
std::string StopRec(std::string_view chars);

// "Вокзал" in code page 1251.
extern const std::string Vokzal;
// Three stop records; the second carries bytes after its name, which must
// survive every copy.
std::string ThreeStops();
// The distances of the sample files: 12.5 and 3 km.
std::string SampleDistances();
// A sample header of each kind and the version-1 file it heads (three stops
// for the kinds with stops; six fares for kind 1, two distances otherwise).
THeaderFields SampleHeader(int kind);
std::string SampleFile(int kind);

// A copy of a field of a packed record, for the test macros: they take their
// arguments by reference, and a reference to a field the packing leaves
// misaligned is undefined behaviour.
template <class T>
T Value(T field)
{
    return field;
}

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

} // namespace routes_test
