// The commands a simulated register serves, per protocol family: memory reads
// and writes, the fiscal memory read of model 3, and the transport family's
// route-list commands. Replies follow the driver's protocol byte for byte.
#include "register_march_list.h"
#include "register_simulator.h"

#include <vector>

namespace vemtar9::sim {

namespace {

// Produces the bytes a register answers and binds one handler to each command byte. The trading
// family takes written data right behind the frame and answers with the frame itself, marked in
// its first byte. The transport family first echoes the frame's check byte; its memory command
// then takes a data block for reads as well as writes. Handlers run on the simulator's serving
// thread once the fault for the command is chosen, and a handler that returns without replying
// leaves the driver without an answer.
constexpr std::uint8_t TradingReadReply = 0x15;
constexpr std::uint8_t TradingWriteReply = 0x2A;
constexpr std::uint8_t FiscalReadReply = 0x16;

std::uint8_t Sum(const std::uint8_t* bytes, std::size_t n)
{
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum = static_cast<std::uint8_t>(sum + bytes[i]);
    return sum;
}

// The reply frame of the trading family: the command frame with its first
// byte replaced by the reply marker.
void AppendReplyFrame(std::vector<std::uint8_t>& out, const Frame& frame, std::uint8_t marker, Fault fault)
{
    std::uint8_t reply[11];
    std::copy(frame.bytes, frame.bytes + 11, reply);
    reply[0] = fault == Fault::WrongReply ? 0x00 : marker;
    // Computed after the marker is in place, because the marker is part of the sum.
    reply[10] = static_cast<std::uint8_t>(~Sum(reply, 10));
    if (fault == Fault::BadReplyCheck || fault == Fault::WrongReply)
        reply[10] = static_cast<std::uint8_t>(reply[10] ^ 0x5A);
    out.insert(out.end(), reply, reply + 11);
}

void AppendData(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& data, Fault fault)
{
    out.insert(out.end(), data.begin(), data.end());
    std::uint8_t check = Sum(data.data(), data.size());
    // One more than the true sum differs from it even when it wraps from 0xFF to 0x00.
    if (fault == Fault::BadDataCheck)
        check = static_cast<std::uint8_t>(check + 1);
    out.push_back(check);
}

// Missing means the block did not arrive in full, and the handlers then leave without an answer.
// BadCheck means it arrived but its sum differs, which a write turns into a refusal.
enum class Incoming { Missing, BadCheck, Good };

// Data and its check byte from the driver.
Incoming ReceiveData(RegisterSimulator& sim, std::uint16_t length, std::vector<std::uint8_t>& data)
{
    // One byte more than the length for the check byte, so even a length of 0 waits for one byte.
    data.resize(length + 1u);
    if (!sim.Receive(data.data(), data.size()))
        return Incoming::Missing;
    const bool good = data.back() == Sum(data.data(), length);
    // With the check byte removed, data.size() equals the frame's length and the block can be
    // written as it is.
    data.pop_back();
    return good ? Incoming::Good : Incoming::BadCheck;
}

void TradingRead(RegisterSimulator& sim, const Frame& frame, std::uint8_t marker, bool fiscal)
{
    std::vector<std::uint8_t> reply;
    AppendReplyFrame(reply, frame, marker, sim.CurrentFault());
    AppendData(reply, sim.ReadMemory(frame.Address(), frame.Length(), fiscal), sim.CurrentFault());
    sim.Reply(reply);
}

void TradingMemory(RegisterSimulator& sim, const Frame& frame)
{
    if (frame.Direction() == 0) {
        TradingRead(sim, frame, TradingReadReply, false);
        return;
    }
    std::vector<std::uint8_t> data;
    const Incoming incoming = ReceiveData(sim, frame.Length(), data);
    if (incoming == Incoming::Missing)
        return;
    // A refused write leaves memory unchanged and is reported through the wrong marker, since the
    // reply has no separate status byte.
    const bool refused = incoming == Incoming::BadCheck || sim.CurrentFault() == Fault::WriteRefused;
    if (!refused)
        sim.WriteMemory(frame.Address(), data.data(), data.size());
    std::vector<std::uint8_t> reply;
    AppendReplyFrame(reply, frame, TradingWriteReply, refused ? Fault::WrongReply : sim.CurrentFault());
    sim.Reply(reply);
}

void FiscalMemory(RegisterSimulator& sim, const Frame& frame)
{
    TradingRead(sim, frame, FiscalReadReply, true);
}

void TransportMemory(RegisterSimulator& sim, const Frame& frame)
{
    if (!sim.Echo(frame))
        return;
    // A read brings a block too. It is taken off the line here so that its bytes are not mistaken
    // for the start of the next frame.
    std::vector<std::uint8_t> data;
    const Incoming incoming = ReceiveData(sim, frame.Length(), data);
    if (incoming == Incoming::Missing)
        return;
    // A read goes ahead even if the check byte of its block was wrong; only a missing block stops
    // it.
    if (frame.Direction() == 0) {
        std::vector<std::uint8_t> reply(frame.bytes, frame.bytes + 11);
        AppendData(reply, sim.ReadMemory(frame.Address(), frame.Length()), sim.CurrentFault());
        sim.Reply(reply);
        return;
    }
    // 0x00 stays the answer only on the path that stores the data; with 0x01 or 0xAA memory is
    // unchanged.
    std::uint8_t answer = 0x00;
    if (incoming == Incoming::BadCheck || sim.CurrentFault() == Fault::WriteRefused)
        answer = 0x01;
    else if (sim.CurrentFault() == Fault::ShiftOpenReply)
        answer = 0xAA;
    else
        sim.WriteMemory(frame.Address(), data.data(), data.size());
    sim.Reply({answer});
}

void MarchList(RegisterSimulator& sim, const Frame& frame)
{
    if (!sim.Echo(frame))
        return;
    if (frame.Direction() == 0) {
        sim.Reply({sim.MarchCount(), 0x00});
        return;
    }
    // The header and its check byte: length + 1 bytes. A header that is
    // short or fails its check is answered with an address outside the area.
    std::vector<std::uint8_t> header(frame.Length() + 1u);
    if (!sim.Receive(header.data(), header.size()))
        return;
    // Taken once the header bytes are in, but before they are checked, so a header with a bad sum
    // uses up the forced address as well.
    const auto forced = sim.TakeNextMarchAddress();
    std::uint16_t address = 0;
    // A forced 0xFFFF skips PlaceMarch, so nothing is stored, just as for a real duplicate. Any
    // other forced address lets the route be placed first and then replaces the answer.
    if (forced == 0xFFFF)
        address = *forced;
    else if (frame.Length() >= MarchHeaderBytes(sim.Model()) && Sum(header.data(), frame.Length()) == header.back())
        address = PlaceMarch(sim, header.data());
    if (forced)
        address = *forced;
    sim.Reply({static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address)});
}

void MarchCommit(RegisterSimulator& sim, const Frame& frame)
{
    if (!sim.Echo(frame))
        return;
    // With the fault set, the commit is not run at all and the route count stays as it was.
    const bool refused = sim.CurrentFault() == Fault::WriteRefused || !CommitMarchList(sim);
    sim.Reply({refused ? std::uint8_t{0x01} : std::uint8_t{0x00}});
}

}  // namespace

// The simulator ignores frames whose command has no handler, so what is installed here decides
// which commands a model answers.
void InstallStandardHandlers(RegisterSimulator& sim)
{
    if (sim.Trading()) {
        sim.SetHandler(0xA1, TradingMemory);
        if (sim.Model() == 3)
            sim.SetHandler(0xA2, FiscalMemory);
        return;
    }
    sim.SetHandler(0x01, TransportMemory);
    sim.SetHandler(0x04, MarchList);
    sim.SetHandler(0x05, MarchCommit);
}

}  // namespace vemtar9::sim
