// Helpers of the route tests.
#include "route_fixtures.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/base/extended.h"
#include "routes/default_tariffs.h"

namespace routes_test {

// Supplies the state and the bytes that the route tests share. The fixture installs the recording
// services and resets the global tariffs and rounding before a test, then detaches the services
// and deletes the scratch directory after it. TBytes appends fields, low byte first, and returns
// itself so that calls chain; the header, stop and distance helpers are built on it, and
// SampleFile joins their results into a whole file. Questions are recorded and answered at once
// with a preset reply.
routes::TModalResult TRecordingServices::ShowMessageDlg(const std::string& text, routes::TMsgDlgType,
                                                        routes::TMsgDlgButtons, int)
{
    questions.push_back(text);
    return answer;
}

void RoutesTest::SetUp()
{
    routes::SetAppServices(&ui);
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/routes_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    routes::DefTarifs = {};
    routes::DefBagagTarifs = {};
    for (auto& name : routes::DefTarifNames)
        name.clear();
    routes::Rounds1 = 1;
    routes::Rounds2 = 2;
    routes::Rounds2Vec = 1;
    routes::Rounds2_2Sep = 0;
    routes::Rounds2_2 = 255;
    routes::Rounds2_2Vec = 255;
}

void RoutesTest::TearDown()
{
    // The services belong to the fixture object, so the global pointer is cleared before that
    // object goes away.
    routes::SetAppServices(nullptr);
    std::error_code ec;
    // With an error code passed in, a failed removal does not throw out of the teardown.
    std::filesystem::remove_all(dir, ec);
}

TBytes& TBytes::U8(int v)
{
    // Only the low eight bits are kept, so -1 is stored as 0xFF.
    str += static_cast<char>(v & 0xFF);
    return *this;
}

TBytes& TBytes::U16(int v)
{
    return U8(v).U8(v >> 8);
}

TBytes& TBytes::I64(std::int64_t v)
{
    // The shift is done on the unsigned value, so negative numbers come out in two's complement:
    // -10000 gives F0 D8 and then six FF bytes.
    for (int i = 0; i < 8; ++i)
        U8(static_cast<int>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF));
    return *this;
}

TBytes& TBytes::F64(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return I64(static_cast<std::int64_t>(bits));
}

TBytes& TBytes::Ext(double v)
{
    unsigned char ext[10];
    platform::DoubleToExtended(v, ext);
    str.append(reinterpret_cast<const char*>(ext), sizeof ext);
    return *this;
}

TBytes& TBytes::Short(std::string_view chars, std::size_t room)
{
    // The text must not be longer than room, because the padding length is an unsigned difference.
    // "12" in a room of 5 gives 02 31 32 00 00 00, six bytes in all.
    U8(static_cast<int>(chars.size()));
    str.append(chars);
    str.append(room - chars.size(), '\0');
    return *this;
}

TBytes& TBytes::Raw(std::string_view bytes)
{
    str.append(bytes);
    return *this;
}

std::string HeaderV1(const THeaderFields& f)
{
    TBytes b;
    // The sizes add up as 1 + 1 + 6 + 18 + 18 for this line, 3 for the small numbers and 4 * 8 for
    // the rest, 79 in all.
    b.U8(0x10 | f.kind).U8(f.okrug).Short(f.num, 5).Short(f.name1, 17).Short(f.name2, 17);
    b.U8(f.group).U8(f.kolOst).U8(f.typJest).I64(f.strahSbor).I64(f.stoim);
    b.F64(f.tarifProezd).F64(f.tarifBagag);
    return b.str;
}

std::string StopRec(std::string_view chars)
{
    return TBytes().Short(chars, 18).str;
}

const std::string Vokzal = "\xC2\xEE\xEA\xE7\xE0\xEB";

std::string ThreeStops()
{
    std::string middle = StopRec("Market");
    // "Market" fills bytes 1 to 6 after the length byte, so byte 12 lies in the padding, where
    // reading the name never shows it.
    middle[12] = 'q';
    return StopRec(Vokzal) + middle + StopRec("Depot");
}

std::string SampleDistances()
{
    return TBytes().F64(12.5).F64(3).str;
}

THeaderFields SampleHeader(int kind)
{
    THeaderFields f;
    f.kind = kind;
    switch (kind) {
    case 0:
        f.num = "12";
        f.typJest = 1;
        f.strahSbor = 25000;
        f.stoim = 150000;
        f.tarifProezd = 1.5;
        break;
    case 1:
        f.okrug = 1;
        f.num = "7";
        f.kolOst = 3;
        f.typJest = 0;
        break;
    case 2:
        f.okrug = 0;
        f.num = "105";
        f.kolOst = 3;
        f.typJest = 1;
        f.tarifProezd = 2;
        f.tarifBagag = 0.5;
        f.strahSbor = 30000;
        break;
    case 3:
        f.num = "12345";
        f.name1 = "North";
        f.name2 = Vokzal;
        f.group = 2;
        f.strahSbor = 0;
        f.stoim = 200000;
        break;
    default:
        f.num = "44";
        f.name1 = "North";
        f.name2 = "South";
        f.group = 7;
        f.kolOst = 3;
        f.strahSbor = 10000;
        f.stoim = 50000;
        f.tarifProezd = 9;
        break;
    }
    return f;
}

std::string SampleFile(int kind)
{
    const THeaderFields f = SampleHeader(kind);
    // Kinds 0 and 3 keep the default count of -1 and end with the header. With three stops the
    // file is 79 + 57 + 60 = 196 bytes for kind 1 and 79 + 57 + 16 = 152 otherwise.
    if (f.kolOst <= 0)
        return HeaderV1(f);
    if (kind == 1)
        return HeaderV1(f) + ThreeStops() + TBytes().Ext(10).Ext(2).Ext(20.5).Ext(4).Ext(10).Ext(-1).str;
    return HeaderV1(f) + ThreeStops() + SampleDistances();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

} // namespace routes_test
