// The route list a simulated transport register keeps in its memory.
#include "register_march_list.h"

#include "register_layout.h"
#include "register_simulator.h"

#include <algorithm>

namespace vemtar9::sim {

namespace {

// Keeps routes as a chain in the simulated memory: a header block ending in link and check byte,
// then the body, then the next route or the end mark. PlaceMarch appends a header and reserves its
// body, which is left for later memory writes. CommitMarchList walks the chain and sets the route
// count from what it finds. MarchBodiesWritten takes the addresses that WalkMarchList collects and
// relies on the marks set when a route was placed.
constexpr std::uint8_t ListEnd = 0xFF;
// No register holds more routes than its count byte can tell.
constexpr int MaxWalk = 255;

std::uint8_t Sum(const std::vector<std::uint8_t>& bytes, std::size_t n)
{
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum = static_cast<std::uint8_t>(sum + bytes[i]);
    return sum;
}

// Bytes after the header block up to the next route: stops, values and the
// 2-byte sum, as the stop count and kind in the header give them.
std::uint32_t BodyBytes(int model, const std::uint8_t* header)
{
    if (model == 2) {
        const std::uint32_t n = header[4];
        const bool withBody = header[5] / 32 >= 2;  // kinds 1 and 2
        // With n = 3 and a kind that has a body this gives 57 + 12 + 2 = 71 bytes, with n = 1 it
        // gives 21.
        return withBody && n > 0 ? 19 * n + 2 * n * (n - 1) + 2 : 0;
    }
    // The other models take 15 bytes per stop, so 4 stops make 60 bytes and no stops mean no body.
    const std::uint32_t n = header[39];
    return n > 0 ? 15 * n : 0;
}

std::uint8_t NumberBytes(int model) { return model == 2 ? 4 : 5; }

std::uint16_t LinkAt(const std::vector<std::uint8_t>& block, int model)
{
    // The link stands right behind the header bytes, high byte first: at 45 and 46 of the 48-byte
    // block, followed by the check byte at 47.
    const std::uint8_t at = MarchHeaderBytes(model);
    return static_cast<std::uint16_t>(block[at] << 8 | block[at + 1]);
}

}  // namespace

std::uint8_t MarchHeaderBytes(int model) { return model == 2 ? 10 : 45; }

std::uint8_t MarchHeaderBlock(int model) { return static_cast<std::uint8_t>(MarchHeaderBytes(model) + 3); }

bool WalkMarchList(const RegisterSimulator& sim, std::vector<std::uint16_t>& headers)
{
    const int model = sim.Model();
    const std::uint8_t block = MarchHeaderBlock(model);
    const std::uint32_t end = MarchAreaEnd(model);
    headers.clear();
    std::uint32_t address = MarchAreaStart(model);
    // 255 routes and the end mark behind them take 256 rounds, hence <=. A chain that leaves the
    // area or shows no end mark by then is not intact.
    for (int i = 0; i <= MaxWalk && address < end; ++i) {
        const auto bytes = sim.ReadMemory(static_cast<std::uint16_t>(address), block);
        if (bytes[0] == ListEnd)
            return true;
        if (Sum(bytes, block - 1u) != bytes[block - 1u])
            return false;
        // A right check byte is not enough: the link must also match the stop count. On model 4 a
        // route at 0x280A with 2 stops must link to 0x280A + 48 + 30 = 0x2858.
        const std::uint16_t link = LinkAt(bytes, model);
        if (link != address + block + BodyBytes(model, bytes.data()))
            return false;
        headers.push_back(static_cast<std::uint16_t>(address));
        address = link;
    }
    return false;
}

std::uint16_t PlaceMarch(RegisterSimulator& sim, const std::uint8_t* header)
{
    const int model = sim.Model();
    const std::uint8_t size = MarchHeaderBytes(model);
    const std::uint8_t block = MarchHeaderBlock(model);
    std::uint32_t address = MarchAreaStart(model);
    // Finds the end mark while comparing numbers on the way; the new header block is then written
    // over that mark.
    for (int i = 0; i <= MaxWalk; ++i) {
        const auto bytes = sim.ReadMemory(static_cast<std::uint16_t>(address), block);
        if (bytes[0] == ListEnd)
            break;
        // The first 4 or 5 header bytes are the route number. Leaving here, before any write,
        // keeps list and count unchanged.
        if (std::equal(header, header + NumberBytes(model), bytes.begin()))
            return 0xFFFF;
        address = LinkAt(bytes, model);
    }
    std::vector<std::uint8_t> stored(header, header + size);
    const std::uint32_t link = address + block + BodyBytes(model, header);
    stored.push_back(static_cast<std::uint8_t>(link >> 8));
    stored.push_back(static_cast<std::uint8_t>(link));
    // Added last, because the check byte covers the link as well as the header.
    stored.push_back(Sum(stored, stored.size()));
    sim.WriteMemory(static_cast<std::uint16_t>(address), stored.data(), stored.size());
    // The new end mark keeps the chain closed even while the body is still unwritten.
    sim.WriteMemory(static_cast<std::uint16_t>(link), &ListEnd, 1);
    // Marks the body as unwritten without changing its bytes, which is what MarchBodiesWritten
    // looks at later.
    sim.ReserveMemory(static_cast<std::uint16_t>(address + block), BodyBytes(model, header));
    sim.AddMarch();
    return static_cast<std::uint16_t>(address + block);
}

bool MarchBodiesWritten(const RegisterSimulator& sim, const std::vector<std::uint16_t>& headers)
{
    const int model = sim.Model();
    const std::uint8_t block = MarchHeaderBlock(model);
    for (std::uint16_t at : headers) {
        const auto bytes = sim.ReadMemory(at, block);
        // A route without body asks about 0 bytes, which Written answers with true.
        if (!sim.Written(static_cast<std::uint16_t>(at + block), BodyBytes(model, bytes.data())))
            return false;
    }
    return true;
}

bool CommitMarchList(RegisterSimulator& sim)
{
    std::vector<std::uint16_t> headers;
    if (!WalkMarchList(sim, headers))
        return false;
    // The count fits one byte, since a successful walk returns at most 255 routes.
    sim.SetMarchCount(static_cast<std::uint8_t>(headers.size()));
    return true;
}

}  // namespace vemtar9::sim
