// A simulated cash register on a pseudo-terminal: the pty, the serving thread,
// fault injection, pausing, line pacing, the progress counts for a test's
// line watch and the register's memory.
#include "register_simulator.h"

#include "register_layout.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

namespace vemtar9::sim {

namespace {

using Clock = std::chrono::steady_clock;

// One byte of 9600 baud 8N1: start bit, 8 data bits, stop bit.
constexpr auto ByteTime = std::chrono::nanoseconds(1'000'000'000LL * 10 / 9600);
constexpr int GapMs = 150;
// A late reply arrives whole after this delay, whereas a gap splits the reply after its first
// byte.
constexpr int LateMs = 300;
// A watched gap lasts until the driver gives up, but no longer than this.
constexpr auto GapLimit = std::chrono::seconds(2);
// How long a watched command's pause may last before it is dropped all the
// same, though the driver has not purged the line.
constexpr auto HeldDriverLimit = std::chrono::seconds(30);
// How often a pause in a command is looked at.
constexpr int PauseCheckMs = 10;
// How long a reply waits for room in the pseudo-terminal.
constexpr int WriteWaitMs = 200;

// The register attached last, while it lives.
std::mutex attachedMutex;
// Guarded by attachedMutex, which is also held during calls through this pointer, so the register
// cannot be destroyed in the middle of one.
RegisterSimulator* attached = nullptr;

// Complementing the sum gives a frame of ten zeros the check byte 0xFF, so a run of zeros is not
// taken for a valid frame.
std::uint8_t Checksum(const std::uint8_t* frame)
{
    std::uint8_t sum = 0;
    for (int i = 0; i < 10; ++i)
        sum = static_cast<std::uint8_t>(sum + frame[i]);
    return static_cast<std::uint8_t>(~sum);
}

}  // namespace

const char* FaultName(Fault fault)
{
    switch (fault) {
    case Fault::None: return "None";
    case Fault::NoEcho: return "NoEcho";
    case Fault::WrongEcho: return "WrongEcho";
    case Fault::ShiftOpenReply: return "ShiftOpenReply";
    case Fault::WriteRefused: return "WriteRefused";
    case Fault::BadDataCheck: return "BadDataCheck";
    case Fault::BadReplyCheck: return "BadReplyCheck";
    case Fault::WrongReply: return "WrongReply";
    case Fault::Silence: return "Silence";
    case Fault::ShortReply: return "ShortReply";
    case Fault::Gap: return "Gap";
    case Fault::Late: return "Late";
    }
    return "?";
}

// Fiscal memory starts as 0xFF, which marks its record slots as free. Every byte starts as
// written, so that only ranges reserved later count as missing.
RegisterSimulator::RegisterSimulator(int model, std::uint32_t serial)
    : model_(model), memory_(MemorySize, 0), fiscal_(MemorySize, 0xFF), written_(MemorySize, true)
{
    termios raw{};
    // Raw mode keeps the terminal from echoing or translating bytes, which would damage binary
    // frames.
    cfmakeraw(&raw);
    cfsetspeed(&raw, B9600);
    char name[128] = {};
    // The simulator keeps the slave side open itself, so the master does not see a hang-up when
    // the driver closes its port.
    if (openpty(&master_, &slave_, name, &raw, nullptr) != 0 || ::pipe(wake_) != 0)
        throw std::runtime_error("cannot create the simulator's pseudo-terminal");
    path_ = name;
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

    const std::string tag = FirmwareTag(model);
    std::memcpy(&memory_[FirmwareTagAddress], tag.data(), 4);
    SetSerial(serial);
    if (MarchAreaStart(model) != 0)
        memory_[MarchAreaStart(model)] = 0xFF;  // empty route list
    InstallStandardHandlers(*this);
    // Started last, because the thread uses the memory, the handlers and the descriptors set up
    // above.
    thread_ = std::thread([this] { Run(); });
}

RegisterSimulator::~RegisterSimulator()
{
    {
        // Detaching comes first: the lock waits for a line-watch call in progress, and later calls
        // no longer reach this register.
        const std::lock_guard lock(attachedMutex);
        if (attached == this)
            attached = nullptr;
    }
    // The byte is not read by the serving thread, so the pipe stays readable and ends both a wait
    // inside a command and the wait for the next frame.
    const char c = 0;
    [[maybe_unused]] const auto w = ::write(wake_[1], &c, 1);
    // The thread polls and reads the descriptors closed below, so it must have ended before they
    // go.
    thread_.join();
    HoldPort(false);
    for (int fd : {master_, slave_, wake_[0], wake_[1]})
        ::close(fd);
}

bool RegisterSimulator::Trading() const { return IsTradingModel(model_); }

// Publishes the terminal's path in an environment variable, VEMTAR9_COM3 for port 3. The register
// attached last also becomes the one the exported line watch asks.
void RegisterSimulator::AttachTo(int port)
{
    ::setenv(("VEMTAR9_COM" + std::to_string(port)).c_str(), path_.c_str(), 1);
    const std::lock_guard lock(attachedMutex);
    attached = this;
}

void RegisterSimulator::Poke(std::uint16_t address, std::initializer_list<std::uint8_t> bytes)
{
    Poke(address, bytes.begin(), bytes.size());
}

// Goes through WriteMemory, so poked bytes count as written, but no frame is recorded for them.
void RegisterSimulator::Poke(std::uint16_t address, const void* bytes, std::size_t n)
{
    WriteMemory(address, static_cast<const std::uint8_t*>(bytes), n);
}

std::vector<std::uint8_t> RegisterSimulator::Peek(std::uint16_t address, std::size_t n) const
{
    return ReadMemory(address, n);
}

void RegisterSimulator::PokeFiscal(std::uint16_t address, const void* bytes, std::size_t n)
{
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < n; ++i)
        fiscal_[(address + i) % MemorySize] = static_cast<const std::uint8_t*>(bytes)[i];
}

void RegisterSimulator::SetSerial(std::uint32_t serial)
{
    // 0x01020304 is stored as 01 02 03 04, and on model 5 as 04 03 02 01.
    std::uint8_t bytes[4] = {static_cast<std::uint8_t>(serial >> 24), static_cast<std::uint8_t>(serial >> 16),
                             static_cast<std::uint8_t>(serial >> 8), static_cast<std::uint8_t>(serial)};
    if (model_ == 5)
        std::reverse(bytes, bytes + 4);  // least significant byte first
    Poke(SerialAddress, bytes, 4);
}

void RegisterSimulator::SetShiftOpen(bool open) { Poke(ShiftStateAddress(model_), {open ? std::uint8_t{1} : std::uint8_t{0}}); }

// For transport models: on trading models TapeStateAddress gives 0, which is where the serial
// number starts.
void RegisterSimulator::SetTapeOpen(bool open) { Poke(TapeStateAddress(model_), {open ? std::uint8_t{1} : std::uint8_t{0}}); }

// Replaces a fault still pending. Without an address the next accepted command takes it; with one,
// it waits for a frame with that address. It is used up after the given number of matching frames.
void RegisterSimulator::InjectFault(Fault fault, std::optional<std::uint16_t> address, int times)
{
    std::lock_guard lock(mutex_);
    pendingFault_ = fault;
    faultAddress_ = address;
    faultCommand_.reset();
    faultTimes_ = times;
}

void RegisterSimulator::InjectFaultOn(Fault fault, std::uint8_t command, std::uint8_t direction)
{
    std::lock_guard lock(mutex_);
    pendingFault_ = fault;
    faultAddress_.reset();
    // Command and direction share one value, as Serve builds it: command 0x01 with direction 1
    // becomes 0x0101.
    faultCommand_ = static_cast<std::uint16_t>(command << 8 | direction);
    faultTimes_ = 1;
}

// The action runs once, on the serving thread, when a frame with this address arrives. A second
// call before that replaces the first.
void RegisterSimulator::RunAt(std::uint16_t address, std::function<void()> action)
{
    std::lock_guard lock(mutex_);
    actionAddress_ = address;
    action_ = std::move(action);
}

// The first purge switches the register to watched mode. Bytes taken are counted from the latest
// purge, and the purge count tells Receive that a command under way was given up.
void RegisterSimulator::LinePurged()
{
    watched_ = true;
    takenAtPurge_ = taken_.load();
    ++purges_;
}

// Tells whether waiting still makes sense: the register is busy, has not taken all the driver
// wrote, or has sent more than the driver received. With 11 bytes written and taken and one echo
// sent, the answer is true while received is 0, and false once it is 1 and the register is idle.
bool RegisterSimulator::MayStillAnswer(std::uint64_t written, std::uint64_t received)
{
    // The counters are read one after another, not as one snapshot. If the activity count moved
    // meanwhile, they may not belong together, and the answer is true so that the driver keeps
    // waiting.
    const std::uint64_t before = activity_.load();
    const bool idle = idle_.load();
    const std::uint64_t taken = taken_.load() - takenAtPurge_.load();
    const std::uint64_t sent = sentSinceTaken_.load();
    if (activity_.load() != before)
        return true;
    const bool may = !idle || taken < written || sent > received;
    // Releases a Gap reply, which holds back its remaining bytes until the driver has given up.
    if (!may)
        gaveUp_ = true;
    return may;
}

void RegisterSimulator::AttachedLinePurged()
{
    const std::lock_guard lock(attachedMutex);
    if (attached)
        attached->LinePurged();
}

bool RegisterSimulator::AttachedMayStillAnswer(std::uint64_t written, std::uint64_t received)
{
    const std::lock_guard lock(attachedMutex);
    return attached && attached->MayStillAnswer(written, received);
}

void RegisterSimulator::SetIdle(bool idle)
{
    idle_ = idle;
    ++activity_;
}

void RegisterSimulator::CountTaken(std::size_t n)
{
    taken_ += n;
    // Once further bytes are taken, answers to earlier ones no longer count as outstanding.
    sentSinceTaken_ = 0;
    ++activity_;
}

void RegisterSimulator::CountSent(std::size_t n)
{
    sentSinceTaken_ += n;
    ++activity_;
}

// Occupies the terminal through a second descriptor with an exclusive lock, as another program
// using the port would. Repeated calls with the same value change nothing, and closing the
// descriptor also releases the lock.
void RegisterSimulator::HoldPort(bool held)
{
    if (held && holder_ < 0) {
        holder_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (holder_ >= 0)
            ::flock(holder_, LOCK_EX | LOCK_NB);
    } else if (!held && holder_ >= 0) {
        ::close(holder_);
        holder_ = -1;
    }
}

std::vector<Frame> RegisterSimulator::Frames() const
{
    std::lock_guard lock(mutex_);
    return frames_;
}

void RegisterSimulator::ClearFrames()
{
    std::lock_guard lock(mutex_);
    frames_.clear();
}

void RegisterSimulator::SetMarchCount(std::uint8_t count)
{
    std::lock_guard lock(mutex_);
    marchCount_ = count;
}

std::uint8_t RegisterSimulator::MarchCount() const
{
    std::lock_guard lock(mutex_);
    return marchCount_;
}

void RegisterSimulator::SetNextMarchAddress(std::uint16_t address)
{
    std::lock_guard lock(mutex_);
    nextMarchAddress_ = address;
}

std::optional<std::uint16_t> RegisterSimulator::TakeNextMarchAddress()
{
    std::lock_guard lock(mutex_);
    // Reading also clears the address, so it affects a single append.
    return std::exchange(nextMarchAddress_, std::nullopt);
}

void RegisterSimulator::AddMarch()
{
    std::lock_guard lock(mutex_);
    ++marchCount_;
}

// A handler set for a command already served replaces the old one, and a new command byte is
// accepted from then on.
void RegisterSimulator::SetHandler(std::uint8_t command, Handler handler)
{
    std::lock_guard lock(mutex_);
    handlers_[command] = std::move(handler);
}

// Returns a copy made under the lock, so callers can use it while memory changes. Addresses wrap
// at 64 KB: four bytes from 0xFFFE come from 0xFFFE, 0xFFFF, 0x0000 and 0x0001.
std::vector<std::uint8_t> RegisterSimulator::ReadMemory(std::uint16_t address, std::size_t n, bool fiscal) const
{
    std::lock_guard lock(mutex_);
    const std::vector<std::uint8_t>& source = fiscal ? fiscal_ : memory_;
    std::vector<std::uint8_t> out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = source[(address + i) % MemorySize];
    return out;
}

void RegisterSimulator::WriteMemory(std::uint16_t address, const std::uint8_t* bytes, std::size_t n)
{
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < n; ++i) {
        memory_[(address + i) % MemorySize] = bytes[i];
        written_[(address + i) % MemorySize] = true;
    }
}

bool RegisterSimulator::Written(std::uint16_t address, std::size_t n) const
{
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < n; ++i) {
        if (!written_[(address + i) % MemorySize])
            return false;
    }
    return true;
}

// Clears the written marks only and leaves the contents; WriteMemory sets the marks again byte by
// byte.
void RegisterSimulator::ReserveMemory(std::uint16_t address, std::size_t n)
{
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < n; ++i)
        written_[(address + i) % MemorySize] = false;
}

// Either fills the whole buffer or returns false, when the simulator is stopping, a pause ended
// the command or the line failed. Bytes already taken by then are dropped.
bool RegisterSimulator::Receive(std::uint8_t* buffer, std::size_t n)
{
    const std::uint64_t purgesBefore = purgesAtFrame_;
    // This limit covers the whole block, while the quiet time below starts again with every chunk
    // that arrives.
    const Clock::time_point heldLimit = Clock::now() + HeldDriverLimit;
    std::size_t got = 0;
    while (got < n) {
        pollfd p[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        const Clock::time_point quietSince = Clock::now();
        // Idle is true only while waiting for input, so that MayStillAnswer does not take a
        // register still working on received bytes for a silent one.
        SetIdle(true);
        int r = 0;
        do {
            // Short slices instead of one long wait, so that a purge by the driver is noticed soon
            // even if no byte arrives.
            r = ::poll(p, 2, PauseCheckMs);
        } while (r == 0 && !PauseEndsCommand(quietSince, purgesBefore, heldLimit));
        SetIdle(false);
        if (r < 0 && errno == EINTR)
            continue;
        // r is 0 here only when the pause ended the command; a readable wake pipe means the
        // simulator is shutting down.
        if (r <= 0 || (p[1].revents & POLLIN))
            return false;
        const ssize_t k = ::read(master_, buffer + got, n - got);
        if (k > 0) {
            CountTaken(static_cast<std::size_t>(k));
            PaceReceived(static_cast<std::size_t>(k));
            got += static_cast<std::size_t>(k);
        } else if (k == 0 || (errno != EAGAIN && errno != EINTR)) {
            return false;
        }
    }
    return true;
}

// Without a line watch, a fixed quiet time ends the command. With one, elapsed time says little on
// a loaded machine, so the command lasts until the driver purges the line or the long limit
// passes.
bool RegisterSimulator::PauseEndsCommand(Clock::time_point quietSince, std::uint64_t purgesBefore,
                                         Clock::time_point heldLimit) const
{
    const Clock::time_point now = Clock::now();
    if (!watched_)
        return now - quietSince >= std::chrono::milliseconds(ResyncGapMs);
    return purges_.load() != purgesBefore || now >= heldLimit;
}

// A false result tells the handler to leave without an answer. A wrong echo still returns true, so
// the handler goes on to wait for whatever the driver sends next.
bool RegisterSimulator::Echo(const Frame& frame)
{
    if (fault_ == Fault::NoEcho)
        return false;
    std::uint8_t echo = frame.bytes[10];
    // The complement differs from the right byte in every bit, so it cannot match by chance.
    if (fault_ == Fault::WrongEcho)
        echo = static_cast<std::uint8_t>(~echo);
    SendRaw(&echo, 1);
    return true;
}

void RegisterSimulator::Reply(const std::vector<std::uint8_t>& bytes)
{
    if (fault_ == Fault::ShortReply) {
        // Half is rounded down: 11 bytes become 5, and a one-byte answer is not sent at all.
        SendRaw(bytes.data(), bytes.size() / 2);
        return;
    }
    if (fault_ == Fault::Late)
        std::this_thread::sleep_for(std::chrono::milliseconds(LateMs));
    // A one-byte reply has no middle to pause in and is sent whole below.
    if (fault_ == Fault::Gap && bytes.size() > 1) {
        // A loaded machine may hold the driver up past a fixed pause; the
        // watch says when it has noticed the silence.
        gaveUp_ = false;
        SendRaw(bytes.data(), 1);
        // Marked idle during the gap, otherwise MayStillAnswer would stay true and the driver
        // would not be told that the line has gone quiet.
        SetIdle(true);
        const Clock::time_point limit = Clock::now() + GapLimit;
        std::this_thread::sleep_for(std::chrono::milliseconds(GapMs));
        // The fixed pause above is the minimum. A watched register waits on until the driver gives
        // up or the limit passes, then sends the rest all the same.
        while (watched_ && !gaveUp_ && Clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        SetIdle(false);
        SendRaw(bytes.data() + 1, bytes.size() - 1);
        return;
    }
    SendRaw(bytes.data(), bytes.size());
}

void RegisterSimulator::SendRaw(const std::uint8_t* bytes, std::size_t n)
{
    // Paced, the bytes go out together once the line would have carried them
    // all: a byte at a time, a loaded machine's late wake-ups would open gaps
    // past the driver's pause between bytes, which a real line never has.
    if (pacing_ && n > 0) {
        // Starting from the later of now and the previous end keeps idle time from being saved up.
        // Eleven bytes take about 11.5 ms.
        txLineFree_ = std::max(txLineFree_, Clock::now()) + ByteTime * static_cast<int>(n);
        std::this_thread::sleep_until(txLineFree_);
    }
    for (std::size_t i = 0; i < n;) {
        // The master does not block and may accept part of the bytes, so the loop goes on from
        // where the write stopped.
        const ssize_t k = ::write(master_, bytes + i, n - i);
        if (k > 0) {
            CountSent(static_cast<std::size_t>(k));
            i += static_cast<std::size_t>(k);
        } else if (k < 0 && errno != EAGAIN && errno != EINTR) {
            // On any other error the rest of the reply is dropped.
            return;
        } else {
            pollfd p{master_, POLLOUT, 0};
            ::poll(&p, 1, WriteWaitMs);
        }
    }
}

void RegisterSimulator::PaceReceived(std::size_t n)
{
    if (!pacing_)
        return;
    // Receiving has its own time mark, so the two directions are paced independently of each
    // other.
    rxLineFree_ = std::max(rxLineFree_, Clock::now()) + ByteTime * static_cast<int>(n);
    std::this_thread::sleep_until(rxLineFree_);
}

// Waits without a time limit between commands, and gives each command a limit only once its first
// byte is there. False ends the serving thread.
bool RegisterSimulator::ReadFrame(Frame& frame)
{
    for (;;) {
        pollfd p[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        SetIdle(true);
        const int r = ::poll(p, 2, -1);
        SetIdle(false);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 || (p[1].revents & POLLIN))
            return false;
        if (p[0].revents & POLLIN) {
            // A frame that stops half-way is dropped; the next starts afresh.
            // A purge from here on gives up on this command, its data included.
            purgesAtFrame_ = purges_.load();
            if (Receive(frame.bytes, sizeof frame.bytes))
                return true;
            continue;
        }
        // Neither input nor a wake-up, such as a hang-up or an error on the terminal.
        return false;
    }
}

// A rejected frame is neither recorded nor answered, so to the driver it looks like silence.
bool RegisterSimulator::Accepts(const Frame& frame) const
{
    if (frame.bytes[10] != Checksum(frame.bytes))
        return false;
    // Keeps a register from serving frames built for the other protocol family.
    if (frame.bytes[6] != (Trading() ? 0xF0 : 0x00))
        return false;
    std::lock_guard lock(mutex_);
    return handlers_.count(frame.Command()) > 0;
}

void RegisterSimulator::RunActionAt(std::uint16_t address)
{
    std::function<void()> action;
    {
        std::lock_guard lock(mutex_);
        if (!actionAddress_ || *actionAddress_ != address)
            return;
        actionAddress_.reset();
        // Moved out under the lock but run after it is released, so that the action may call Poke
        // or InjectFault, which take the same lock.
        action = std::move(action_);
    }
    action();
}

void RegisterSimulator::Serve(const Frame& frame)
{
    // Runs before the fault is chosen and memory is touched, so what the action changes already
    // applies to this frame.
    RunActionAt(frame.Address());
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        frames_.push_back(frame);
        fault_ = Fault::None;
        const auto command = static_cast<std::uint16_t>(frame.Command() << 8 | frame.Direction());
        // Address and command filters both have to match if set. A frame that does not match
        // leaves the fault waiting for a later one.
        if (pendingFault_ != Fault::None && (!faultAddress_ || *faultAddress_ == frame.Address()) &&
            (!faultCommand_ || *faultCommand_ == command)) {
            fault_ = pendingFault_;
            // With a count of 2, two matching frames get the fault, and the second one clears it.
            if (--faultTimes_ <= 0)
                pendingFault_ = Fault::None;
        }
        // Copied under the lock and called outside it, because handlers use ReadMemory,
        // WriteMemory and other calls that lock the mutex themselves.
        handler = handlers_[frame.Command()];
    }
    // A silenced command is still recorded in the frames, but its handler does not run, so memory
    // stays unchanged.
    if (fault_ != Fault::Silence)
        handler(*this, frame);
    fault_ = Fault::None;
}

// Serves one command at a time: the next frame is read only after the handler has returned.
void RegisterSimulator::Run()
{
    Frame frame{};
    while (ReadFrame(frame)) {
        if (Accepts(frame))
            Serve(frame);
    }
}

}  // namespace vemtar9::sim
