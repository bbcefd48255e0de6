// A simulated cash register on a pseudo-terminal, for the driver's tests and
// benchmarks. It speaks the trading family (models 1 and 3) or the transport
// family (models 2, 4 and 5) over the pty's master end, keeps 64 KiB of
// register memory (model 3 also fiscal memory), and can inject faults, pause
// at a known block and pace its line at 9600 baud.
//
// Like the register, it drops a command whose bytes stop coming for longer
// than ResyncGapMs and waits for the next frame. Watched by a test's driver,
// it drops one as soon as the driver purges the line, and not before: a
// pause until then is the loaded machine holding the driver up, not a driver
// that gave up on the command.
//
// It keeps count of what it took from and sent to the line, for a test's line
// watch (see library_state.h): under load its thread may answer later than
// the driver's time-outs, and the watch tells a late answer from none.
//
// Commands are served by handlers keyed by the command byte (see
// command_handlers.cpp); SetHandler adds or replaces one. A handler runs on
// the simulator's thread and talks to the driver through Receive, Echo and
// Reply.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vemtar9::sim {

// Silence after which a half-received command is dropped.
constexpr int ResyncGapMs = 200;

enum class Fault {
    None,
    NoEcho,          // transport: the frame's check byte is not echoed
    WrongEcho,       // transport: the echo is spoilt on the line; the register
                     // goes on with the command as if it had been echoed right
    ShiftOpenReply,  // transport: a write is answered 0xAA
    WriteRefused,    // a write is refused (transport 0x01, trading a rejected reply frame)
    BadDataCheck,    // the data's check byte is wrong
    BadReplyCheck,   // trading: the reply frame keeps its marker but has a wrong check byte
    WrongReply,      // trading: the reply frame has a wrong marker and check byte
    Silence,         // nothing at all is answered
    ShortReply,      // the reply stops half-way
    Gap,             // the reply pauses longer than the driver's inter-byte time-out
                     // (under a line watch, until the driver has given up)
    Late,            // the reply comes after the driver's reply time-out, as from
                     // a register held up by a loaded machine
};

// The fault's name as written in the enumeration, such as "WrongEcho".
const char* FaultName(Fault fault);

struct Frame {
    std::uint8_t bytes[11];
    std::uint8_t Command() const { return bytes[0]; }
    std::uint8_t Direction() const { return bytes[1]; }
    std::uint16_t Length() const { return static_cast<std::uint16_t>(bytes[2] << 8 | bytes[3]); }
    std::uint16_t Address() const { return static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]); }
};

class RegisterSimulator {
public:
    using Handler = std::function<void(RegisterSimulator&, const Frame&)>;

    explicit RegisterSimulator(int model, std::uint32_t serial = 123456);
    ~RegisterSimulator();
    RegisterSimulator(const RegisterSimulator&) = delete;
    RegisterSimulator& operator=(const RegisterSimulator&) = delete;

    int Model() const { return model_; }
    bool Trading() const;
    const std::string& DevicePath() const { return path_; }
    // Makes COMn of the driver this register (VEMTAR9_COMn), and this the
    // register the Attached functions follow.
    void AttachTo(int port);

    // ---- Memory; safe from the test thread at any time ----
    void Poke(std::uint16_t address, std::initializer_list<std::uint8_t> bytes);
    void Poke(std::uint16_t address, const void* bytes, std::size_t n);
    std::vector<std::uint8_t> Peek(std::uint16_t address, std::size_t n) const;
    void PokeFiscal(std::uint16_t address, const void* bytes, std::size_t n);
    void SetSerial(std::uint32_t serial);
    void SetShiftOpen(bool open);
    void SetTapeOpen(bool open);

    // ---- Faults and timing ----
    // The next command (or the next one at `address`) gets the fault; with
    // `times`, that many commands in a row.
    void InjectFault(Fault fault, std::optional<std::uint16_t> address = {}, int times = 1);
    // The next frame with this command byte and direction gets the fault, once.
    void InjectFaultOn(Fault fault, std::uint8_t command, std::uint8_t direction);
    // Runs `action` on the simulator's thread before serving the next command
    // at `address`, once: a test acts at a known block of a transfer (say,
    // StopProgress) while the driver waits for that block, with no race
    // against the driver's reply time-outs.
    void RunAt(std::uint16_t address, std::function<void()> action);
    // Paces both directions at the line time of 9600 baud 8N1.
    void SetLinePacing(bool on) { pacing_ = on; }
    // Another program holds the port while `held`.
    void HoldPort(bool held);

    // ---- Progress, for a test's line watch; from any thread ----
    // The driver discarded what the line held: counting starts again.
    void LinePurged();
    // Whether this register may still send something, given the bytes the
    // driver has written since the last purge and received since its last
    // write: it has not taken them all yet, is busy with a command, or has
    // sent bytes still on the way. False only while it waits for input, or
    // pauses on purpose (Gap).
    bool MayStillAnswer(std::uint64_t written, std::uint64_t received);
    // The same of the register attached last while it lives, for a watch
    // outside the test's fixture (host_line_watch.cpp); with none, it may
    // not answer.
    static void AttachedLinePurged();
    static bool AttachedMayStillAnswer(std::uint64_t written, std::uint64_t received);

    // ---- What the driver sent ----
    std::vector<Frame> Frames() const;
    void ClearFrames();

    // ---- Route list kept by the register itself ----
    void SetMarchCount(std::uint8_t count);
    std::uint8_t MarchCount() const;
    // The next route-list append is answered with `address`, whatever the
    // register did with the route (0xFFFF: it placed nothing).
    void SetNextMarchAddress(std::uint16_t address);

    // ---- For command handlers, on the simulator's thread ----
    void SetHandler(std::uint8_t command, Handler handler);
    // Bytes from the driver; false when they do not come in time.
    bool Receive(std::uint8_t* buffer, std::size_t n);
    // Transport family: echoes the frame's check byte; false (nothing more to
    // do) when the fault says otherwise.
    bool Echo(const Frame& frame);
    // Sends a reply, cut short or with a gap when the fault says so.
    void Reply(const std::vector<std::uint8_t>& bytes);
    // The fault for the command being served.
    Fault CurrentFault() const { return fault_; }
    // Memory access under the simulator's lock; addresses wrap at 64 KiB.
    std::vector<std::uint8_t> ReadMemory(std::uint16_t address, std::size_t n, bool fiscal = false) const;
    void WriteMemory(std::uint16_t address, const std::uint8_t* bytes, std::size_t n);
    // Whether every byte of the range has been written since the register
    // last reserved it (ReserveMemory); memory starts out written.
    bool Written(std::uint16_t address, std::size_t n) const;
    void ReserveMemory(std::uint16_t address, std::size_t n);
    std::optional<std::uint16_t> TakeNextMarchAddress();
    void AddMarch();

private:
    void Run();
    bool ReadFrame(Frame& frame);
    bool Accepts(const Frame& frame) const;
    void Serve(const Frame& frame);
    void RunActionAt(std::uint16_t address);
    void SendRaw(const std::uint8_t* bytes, std::size_t n);
    void PaceReceived(std::size_t n);
    // Whether a pause since `quietSince` drops the command being received.
    bool PauseEndsCommand(std::chrono::steady_clock::time_point quietSince, std::uint64_t purgesBefore,
                          std::chrono::steady_clock::time_point heldLimit) const;
    void SetIdle(bool idle);
    void CountTaken(std::size_t n);
    void CountSent(std::size_t n);

    int model_;
    std::string path_;
    int master_ = -1;
    int slave_ = -1;
    int wake_[2] = {-1, -1};
    int holder_ = -1;
    std::atomic<bool> pacing_{false};
    std::chrono::steady_clock::time_point rxLineFree_{};
    std::chrono::steady_clock::time_point txLineFree_{};

    // Each change below bumps activity_ afterwards, so that MayStillAnswer
    // can tell a consistent reading from one taken while the thread moved.
    std::atomic<std::uint64_t> activity_{0};
    std::atomic<bool> idle_{false};
    std::atomic<std::uint64_t> taken_{0};
    std::atomic<std::uint64_t> takenAtPurge_{0};
    // What went out since the driver's last bytes came in: the answer to them.
    std::atomic<std::uint64_t> sentSinceTaken_{0};
    std::atomic<bool> watched_{false};
    // How often the watched driver purged the line.
    std::atomic<std::uint64_t> purges_{0};
    // The count when the command being served began to come.
    std::uint64_t purgesAtFrame_ = 0;
    // The driver's watch was told nothing more would come.
    std::atomic<bool> gaveUp_{false};

    mutable std::mutex mutex_;
    std::vector<std::uint8_t> memory_;
    std::vector<std::uint8_t> fiscal_;
    std::vector<Frame> frames_;
    std::map<std::uint8_t, Handler> handlers_;
    std::vector<bool> written_;
    Fault pendingFault_ = Fault::None;
    std::optional<std::uint16_t> faultAddress_;
    std::optional<std::uint16_t> faultCommand_;  // command byte << 8 | direction
    int faultTimes_ = 0;
    Fault fault_ = Fault::None;
    std::optional<std::uint16_t> actionAddress_;
    std::function<void()> action_;
    std::uint8_t marchCount_ = 0;
    std::optional<std::uint16_t> nextMarchAddress_;
    std::thread thread_;
};

// The standard handlers of a model's family (command_handlers.cpp).
void InstallStandardHandlers(RegisterSimulator& simulator);

}  // namespace vemtar9::sim
