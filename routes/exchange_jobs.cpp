// The exchange jobs and the route copies they hand to the driver.
#include "routes/exchange_jobs.h"

#include <exception>
#include <stdexcept>

#include "routes/extended_bytes.h"
#include "routes/march_data.h"
#include "routes/vemtar9_dll.h"

namespace routes {

namespace {

// Room for any route the register can hold (at most 127 stops): an array
// the driver leaves untouched keeps this count, which no filled array reaches.
constexpr std::uint32_t LoadStopRoom = 128;

// A type of its own lets Execute show this text as it stands, without the prefix it puts before
// other exceptions.
class EMissingEntry : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
std::vector<T> CopyArray(const T* items, std::uint32_t count)
{
    // A null pointer gives an empty array whatever the count says.
    return items ? std::vector<T>(items, items + count) : std::vector<T>();
}

template <class T>
void TakeFilled(std::vector<T>& array, std::uint32_t filled, std::uint32_t room)
{
    // With room 128, a count still at 128 means untouched and empties the array, while 12 trims it
    // to 12 entries.
    array.resize(filled == room ? 0 : filled);
}

} // namespace

TMarchCopy::TMarchCopy(const TVemtar9MarchsRec& rec)
    : Header(rec.Header),
      Osts(CopyArray(rec.Osts, rec.OstsCount)),
      Tarifs(CopyArray(rec.Tarifs, rec.TarifsCount)),
      Rasts(CopyArray(rec.Rasts, rec.RastsCount))
{
}

// The counts are the current vector sizes, so a buffer the driver is to fill must be resized
// before this call; a later resize may leave the pointers dangling.
TVemtar9MarchsRec TMarchCopy::Rec()
{
    TVemtar9MarchsRec rec{};
    rec.Header = Header;
    rec.Osts = Osts.data();
    rec.OstsCount = static_cast<std::uint32_t>(Osts.size());
    rec.Tarifs = Tarifs.data();
    rec.TarifsCount = static_cast<std::uint32_t>(Tarifs.size());
    rec.Rasts = Rasts.data();
    rec.RastsCount = static_cast<std::uint32_t>(Rasts.size());
    return rec;
}

TMarchCopy DriverCopy(const TMarchData& march)
{
    TMarchCopy copy;
    copy.Header = march.Header;
    copy.Osts = march.Osts;
    copy.Tarifs.reserve(march.Tarifs.size());
    // Fares are repacked one by one because a long double may be padded beyond the ten bytes the
    // driver's record takes.
    for (long double fare : march.Tarifs)
        copy.Tarifs.push_back(ToExtended(fare));
    copy.Rasts = march.Rasts;
    return copy;
}

// ---- The job frame ----

TExchangeJob::TExchangeJob(std::uint8_t port) : port_(port), dll_(Vemtar9Dll) {}

std::string MissingEntryMessage(const char* name)
{
    return std::string("В драйвере ККМ нет функции ") + name;
}

void TExchangeJob::MissingEntry(const char* name)
{
    throw EMissingEntry(MissingEntryMessage(name));
}

// Runs on the worker thread and lets no C++ exception leave it. result_ is assigned only when Call
// returns, so it stays false after a throw; a false result with an empty failure_ means the driver
// itself answered no.
void TExchangeJob::Execute()
{
    try {
        if (!dll_)
            failure_ = "Драйвер ККМ не загружен";
        else
            result_ = Call(*dll_);
    } catch (const EMissingEntry& e) {
        failure_ = e.what();
    } catch (const std::exception& e) {
        failure_ = std::string("Сбой обмена с ККМ: ") + e.what();
    } catch (...) {
        failure_ = "Сбой обмена с ККМ";
    }
    // Comes last, after result_ and failure_ are written, because Done() tells the owner that they
    // can be read.
    Terminate();
}

// Only passes the request to the driver and does not wait: the job still ends when its own driver
// call returns.
void TExchangeJob::Stop()
{
    if (dll_ && dll_->StopProgress)
        dll_->StopProgress();
}

int TExchangeJob::CurrentMax()
{
    return dll_ && dll_->GetProgressMax ? dll_->GetProgressMax() : 0;
}

int TExchangeJob::CurrentPosition()
{
    return dll_ && dll_->GetProgressPosition ? dll_->GetProgressPosition() : 0;
}

// ---- The nine jobs ----

TMarchLoadInKKM::TMarchLoadInKKM(std::uint8_t port, std::string numKKM, std::uint8_t index)
    : Derive(port), numKKM_(std::move(numKKM)), index_(index)
{
    // Started in the body of the final class, when all members are set and Call already resolves
    // to this class; a start in the base constructor could reach the pure virtual Call. The other
    // jobs do the same.
    Start();
}

// Waits here and not in the base destructor: by then the members the driver is using would be
// destroyed and Call would no longer resolve to this class. Each job needs this in its own
// destructor.
TMarchLoadInKKM::~TMarchLoadInKKM() { WaitFor(); }

bool TMarchLoadInKKM::Call(const TVemtar9Dll& dll)
{
    const auto load = Need(dll.LoadMarch, "LoadMarch");
    March.Osts.resize(LoadStopRoom);
    // Two fares for each pair of stops: 128 * 127 = 16256 places. A route of 127 stops with two
    // fares per pair fills 127 * 126 = 16002, short of the untouched count.
    March.Tarifs.resize(LoadStopRoom * (LoadStopRoom - 1));
    March.Rasts.resize(LoadStopRoom);
    // The record points into March's own buffers. Its counts go in as room and come back as the
    // number filled.
    TVemtar9MarchsRec rec = March.Rec();
    const bool ok = load(Port(), numKKM_.c_str(), index_, &rec);
    // The header sits in the record by value, so it has to be copied back, unlike the arrays,
    // which the driver fills in place.
    March.Header = rec.Header;
    // Trimming happens even when load returned false, so untouched arrays do not stay behind as
    // 128 blank stops.
    TakeFilled(March.Osts, rec.OstsCount, LoadStopRoom);
    TakeFilled(March.Tarifs, rec.TarifsCount, LoadStopRoom * (LoadStopRoom - 1));
    TakeFilled(March.Rasts, rec.RastsCount, LoadStopRoom);
    return ok;
}

TMarchSaveToKKM::TMarchSaveToKKM(std::uint8_t port, TMarchCopy march) : Derive(port), march_(std::move(march))
{
    Start();
}

TMarchSaveToKKM::~TMarchSaveToKKM() { WaitFor(); }

bool TMarchSaveToKKM::Call(const TVemtar9Dll& dll)
{
    const auto save = Need(dll.SaveMarch, "SaveMarch");
    const TVemtar9MarchsRec rec = march_.Rec();
    return save(Port(), &rec);
}

// Each record becomes a TMarchCopy with arrays of its own, so the manager may change or free its
// arrays while the worker runs.
TMarchsSaveToKKM::TMarchsSaveToKKM(std::uint8_t port, const TVemtar9Marchs& marchs, std::uint8_t count)
    : Derive(port), marchs_(marchs.begin(), marchs.end()), count_(count)
{
    Start();
}

TMarchsSaveToKKM::~TMarchsSaveToKKM() { WaitFor(); }

bool TMarchsSaveToKKM::Call(const TVemtar9Dll& dll)
{
    const auto save = Need(dll.SaveMarchs, "SaveMarchs");
    std::vector<TVemtar9MarchsRec> recs;
    recs.reserve(marchs_.size());
    // The records point into marchs_, which must not change until save returns; recs itself only
    // has to last for the call.
    for (TMarchCopy& march : marchs_)
        recs.push_back(march.Rec());
    return save(Port(), recs.data(), static_cast<std::uint32_t>(recs.size()), count_);
}

TMarchTarifLoadInKKM::TMarchTarifLoadInKKM(std::uint8_t port) : Derive(port) { Start(); }

TMarchTarifLoadInKKM::~TMarchTarifLoadInKKM() { WaitFor(); }

bool TMarchTarifLoadInKKM::Call(const TVemtar9Dll& dll)
{
    // The driver writes straight into the public tables, so the owner should read them only once
    // Done() is true.
    return Need(dll.LoadMarchTarif, "LoadMarchTarif")(Port(), &Tarifs, &Bagag);
}

TMarchTarifSaveToKKM::TMarchTarifSaveToKKM(std::uint8_t port, const TVemtar9TarifTable& tarifs,
                                           const TVemtar9BagagTable& bagag)
    : Derive(port), tarifs_(tarifs), bagag_(bagag)
{
    Start();
}

TMarchTarifSaveToKKM::~TMarchTarifSaveToKKM() { WaitFor(); }

bool TMarchTarifSaveToKKM::Call(const TVemtar9Dll& dll)
{
    return Need(dll.SaveMarchTarif, "SaveMarchTarif")(Port(), &tarifs_, &bagag_);
}

TMarchDeleteInKKM::TMarchDeleteInKKM(std::uint8_t port, std::string numKKM, std::uint8_t index)
    : Derive(port), numKKM_(std::move(numKKM)), index_(index)
{
    Start();
}

TMarchDeleteInKKM::~TMarchDeleteInKKM() { WaitFor(); }

bool TMarchDeleteInKKM::Call(const TVemtar9Dll& dll)
{
    return Need(dll.DeleteMarch, "DeleteMarch")(Port(), numKKM_.c_str(), index_);
}

TMarchInfoLoad::TMarchInfoLoad(std::uint8_t port) : Derive(port) { Start(); }

TMarchInfoLoad::~TMarchInfoLoad() { WaitFor(); }

bool TMarchInfoLoad::Call(const TVemtar9Dll& dll)
{
    const auto load = Need(dll.LoadMarchInfo, "LoadMarchInfo");
    // 255 is the largest number the one-byte Count can hold, so the resize after the call can only
    // shrink the list. Count starts at 0, and if the driver leaves it alone the list ends up
    // empty.
    Info.resize(255);
    const bool ok = load(Port(), Info.data(), static_cast<std::uint32_t>(Info.size()), &Count);
    Info.resize(Count);
    return ok;
}

TLoadProp::TLoadProp(std::uint8_t port) : Derive(port) { Start(); }

TLoadProp::~TLoadProp() { WaitFor(); }

bool TLoadProp::Call(const TVemtar9Dll& dll)
{
    return Need(dll.LoadProperties, "LoadProperties")(Port(), &Props);
}

TSaveProp::TSaveProp(std::uint8_t port, const TVemtar9Properties& props) : Derive(port), props_(props) { Start(); }

TSaveProp::~TSaveProp() { WaitFor(); }

bool TSaveProp::Call(const TVemtar9Dll& dll)
{
    // The driver gets the job's own copy of the settings, so the caller's may change meanwhile.
    return Need(dll.SaveProperties, "SaveProperties")(Port(), &props_);
}

} // namespace routes
