// A simulated transport register for the route tests, with helpers that read
// its route list back: from memory (is it intact?), through the catalogue and
// route by route through the driver.
#pragma once

#include "march_encoding.h"
#include "march_fixture.h"
#include "packed_value.h"
#include "register_march_list.h"
#include "simulator_fixture.h"
#include "vemtar9.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vemtar9::testing {

// Gives route tests a simulated register and compares its contents with the routes a test expects.
// ExpectRoutes is the main entry: it checks the list in memory through IntactList, then the
// catalogue, then each route as the driver loads it, with ExpectSameMarch comparing the fields.
// StoredSize predicts the space a route takes, which tests also use to compute addresses, and
// StoredImages captures raw bytes for comparison across a move. The simulator must be started
// first, since its model decides the block sizes.
class MarchListTest : public SimulatorTest {
protected:
    static constexpr const char* Serial = "123456";

    // Header addresses of the list in memory; fails the test unless the list
    // is intact, every route's body has been written and the register counts
    // the list.
    std::vector<std::uint16_t> IntactList(std::size_t count)
    {
        // EXPECT is used throughout because gtest's ASSERT macros cannot return from a function
        // with a result.
        std::vector<std::uint16_t> headers;
        EXPECT_TRUE(sim::WalkMarchList(*simulator, headers));
        EXPECT_TRUE(sim::MarchBodiesWritten(*simulator, headers));
        EXPECT_EQ(headers.size(), count);
        EXPECT_EQ(simulator->MarchCount(), count);
        return headers;
    }

    // Bytes a route takes in register memory up to the next route.
    static std::uint16_t StoredSize(const TestMarch& m, int model)
    {
        const std::uint32_t body = MarchBodySize(m.rec.Header);
        // One byte of the body size does not add to the space. With a 48-byte header block, a body
        // size of 200 takes 48 + 199 = 247 bytes, and a route without a body takes 48.
        return static_cast<std::uint16_t>(StoredHeaderBlockSize(static_cast<std::uint8_t>(model)) +
                                          (body > 0 ? body - 1 : 0));
    }

    // Each stored route's bytes without its link and check byte, by number.
    std::map<std::string, std::vector<std::uint8_t>> StoredImages()
    {
        const std::uint8_t block = StoredHeaderBlockSize(static_cast<std::uint8_t>(simulator->Model()));
        std::map<std::string, std::vector<std::uint8_t>> images;
        std::vector<std::uint16_t> headers;
        EXPECT_TRUE(sim::WalkMarchList(*simulator, headers));
        for (std::uint16_t at : headers) {
            // The last three bytes of the header block are the two-byte link and the check byte.
            // They are left out because the link is an absolute address and changes when a route
            // moves.
            std::vector<std::uint8_t> bytes = simulator->Peek(at, block - 3u);
            const auto link = simulator->Peek(static_cast<std::uint16_t>(at + block - 3), 2);
            // The link, high byte first, is the address where this route ends. For a header at
            // 0x280A, a link of 0x2900 and a 48-byte block, the body is 246 - 48 = 198 bytes.
            const auto body = simulator->Peek(static_cast<std::uint16_t>(at + block),
                                              static_cast<std::uint16_t>((link[0] << 8 | link[1]) - at - block));
            bytes.insert(bytes.end(), body.begin(), body.end());
            // The first five bytes serve as the key, so two routes with the same number would
            // leave one image.
            images[std::string(bytes.begin(), bytes.begin() + 5)] = bytes;
        }
        return images;
    }

    // The register holds exactly `routes`, in order: in memory and in the
    // catalogue, and, with `readBack`, read back one by one.
    void ExpectRoutes(const std::vector<const TestMarch*>& routes, bool readBack = true)
    {
        const int model = simulator->Model();
        IntactList(routes.size());
        std::vector<TVemtar9MarchInfoRec> info(127);
        // A value no test expects, so a count the driver fails to set is noticed.
        std::uint8_t count = 0xEE;
        ASSERT_TRUE(LoadMarchInfo(Port, info.data(), 127, &count)) << Utf8(GetErrorDesc());
        ASSERT_EQ(count, routes.size());
        for (std::size_t i = 0; i < routes.size(); ++i) {
            const TVemtar9MarchHeader& w = routes[i]->rec.Header;
            EXPECT_EQ(FromShortString(info[i].NumMarch), FromShortString(w.NumMarch)) << i;
            EXPECT_EQ(info[i].TypMarch, w.TypMarch) << i;
            // Routes without a body carry -1 stops in their record, while the catalogue reports 0.
            EXPECT_EQ(info[i].KolOst, w.KolOst > 0 ? w.KolOst : 0) << i;
            EXPECT_EQ(Value(info[i].MarchSize), StoredSize(*routes[i], model)) << i;
        }
        for (std::size_t i = 0; readBack && i < routes.size(); ++i) {
            MarchBuffer got;
            const bool ok = LoadMarch(Port, Serial, static_cast<std::uint8_t>(i), &got.rec);
            // The driver refuses to read kind 2 back, so that exact error is the expected result
            // and there are no fields to compare.
            if (routes[i]->rec.Header.TypMarch == 2) {
                EXPECT_FALSE(ok);
                EXPECT_EQ(GetErrorDesc(), ErrorOf(VEMTAR9_ERR_MARCH_KIND_UNREADABLE));
                continue;
            }
            ASSERT_TRUE(ok) << i << " " << Utf8(GetErrorDesc());
            ExpectSameMarch(*routes[i], got);
        }
    }

    static std::string ErrorOf(std::uint8_t code)
    {
        // The last error is shared state. Putting it back lets a caller compare this text with
        // GetErrorDesc in either order.
        const std::uint8_t saved = LastError();
        SetError(code);
        std::string text = GetErrorDesc();
        SetError(saved);
        return text;
    }

    static void ExpectSameMarch(const TestMarch& want, const MarchBuffer& got)
    {
        const TVemtar9MarchHeader& w = want.rec.Header;
        const TVemtar9MarchHeader& h = got.rec.Header;
        const std::uint8_t kind = w.TypMarch;
        ASSERT_EQ(h.TypMarch, kind);
        EXPECT_EQ(FromShortString(h.NumMarch), FromShortString(w.NumMarch));
        if (kind <= 2) {
            EXPECT_EQ(h.TypJest, w.TypJest);
        } else {
            EXPECT_EQ(FromShortString(h.NameMarch1), FromShortString(w.NameMarch1));
            EXPECT_EQ(FromShortString(h.NameMarch2), FromShortString(w.NameMarch2));
            EXPECT_EQ(h.Group, w.Group);
        }
        if (kind == 0 || kind >= 3) {
            EXPECT_EQ(Value(h.StrahSbor), Value(w.StrahSbor));
        }
        if (kind == 0 || kind == 3) {
            EXPECT_EQ(Value(h.Stoim), Value(w.Stoim));
        }
        if (kind == 1) {
            EXPECT_EQ(h.Okrug, w.Okrug);
        }
        // Kinds 0 and 3 have no body, hence no stops, fares or distances to compare.
        if (kind == 0 || kind == 3)
            return;
        EXPECT_EQ(h.KolOst, w.KolOst);
        ASSERT_EQ(got.rec.OstsCount, want.osts.size());
        // Stop names are compared up to the stored length, 18 characters for kind 1 and 12
        // otherwise; a 15-character name in a kind 4 route is expected back as its first 12.
        for (std::size_t i = 0; i < want.osts.size(); ++i)
            EXPECT_EQ(FromShortString(got.osts[i]), FromShortString(want.osts[i]).substr(0, kind == 1 ? 18 : 12));
        if (kind == 1) {
            ASSERT_EQ(got.rec.TarifsCount, want.tarifs.size());
            // Exact comparison works because the fixture uses whole roubles here, and distances
            // ending in .25 below, which a double holds without rounding.
            for (std::size_t i = 0; i < want.tarifs.size(); ++i)
                EXPECT_EQ(TestMarch::FareValue(got.tarifs[i]), TestMarch::FareValue(want.tarifs[i])) << i;
        } else {
            ASSERT_EQ(got.rec.RastsCount, want.rasts.size());
            for (std::size_t i = 0; i < want.rasts.size(); ++i)
                EXPECT_EQ(got.rasts[i], want.rasts[i]) << i;
        }
    }

    // The copied records still point at the arrays inside `routes`, which must outlive them and
    // keep their arrays unchanged.
    static std::vector<TVemtar9MarchsRec> Records(const std::vector<TestMarch>& routes)
    {
        std::vector<TVemtar9MarchsRec> out;
        for (const TestMarch& m : routes)
            out.push_back(m.rec);
        return out;
    }

    // The pointers refer to the vector's own elements, so they are lost if it grows or is
    // destroyed.
    static std::vector<const TestMarch*> Pointers(const std::vector<TestMarch>& routes)
    {
        std::vector<const TestMarch*> out;
        for (const TestMarch& m : routes)
            out.push_back(&m);
        return out;
    }
};

}  // namespace vemtar9::testing
