// The exchange jobs: worker threads that each make exactly one call into the
// driver library with copies of their inputs, keep the result and the
// outputs, and then mark themselves finished, on every way out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/thread.h"
#include "routes/shared_records.h"

namespace routes {

class TVemtar9Dll;

// A route as the driver takes it, owning its three arrays.
struct TMarchCopy {
    TMarchCopy() = default;
    // A deep copy of a record whose arrays belong to someone else.
    explicit TMarchCopy(const TVemtar9MarchsRec& rec);

    TMarchHeader Header{};
    std::vector<TVemtar9Ostanovka> Osts;
    std::vector<TVemtar9Extended> Tarifs;
    std::vector<double> Rasts;

    // A record pointing at this copy's arrays, valid while the copy is unchanged.
    TVemtar9MarchsRec Rec();
};

class TMarchData;

// A copy of a route of the editor as the driver takes it.
TMarchCopy DriverCopy(const TMarchData& march);

// What a command says when the driver library lacks the entry `name`.
std::string MissingEntryMessage(const char* name);

// A route list as the route-list manager hands it over; the records point at
// arrays the manager owns.
using TVemtar9Marchs = std::vector<TVemtar9MarchsRec>;

class TExchangeJob : public platform::Derive<TExchangeJob, platform::TThread> {
public:
    std::uint8_t Port() const { return port_; }
    // The job is over: set on every way out of the worker.
    bool Done() const { return Terminated(); }
    // The driver call's result; false until it has returned true.
    bool Result() const { return result_; }
    // Why the call could not be made at all (no library, no entry, a fault
    // inside it); empty when the driver answered.
    const std::string& Failure() const { return failure_; }

    // For the progress window, from any thread.
    void Stop();
    int CurrentMax();
    int CurrentPosition();

protected:
    explicit TExchangeJob(std::uint8_t port);
    // The one driver call; `dll` is the binding the job was made with.
    virtual bool Call(const TVemtar9Dll& dll) = 0;
    // The entry, or a fault naming it when the library lacks it.
    template <class Entry>
    static Entry Need(Entry entry, const char* name)
    {
        if (!entry)
            MissingEntry(name);
        return entry;
    }

private:
    void Execute() final;
    [[noreturn]] static void MissingEntry(const char* name);

    std::uint8_t port_;
    const TVemtar9Dll* dll_;
    bool result_ = false;
    std::string failure_;
};

class TMarchLoadInKKM final : public platform::Derive<TMarchLoadInKKM, TExchangeJob> {
public:
    TMarchLoadInKKM(std::uint8_t port, std::string numKKM, std::uint8_t index);
    ~TMarchLoadInKKM() override;
    TMarchCopy March;

private:
    bool Call(const TVemtar9Dll& dll) override;
    std::string numKKM_;
    std::uint8_t index_;
};

class TMarchSaveToKKM final : public platform::Derive<TMarchSaveToKKM, TExchangeJob> {
public:
    TMarchSaveToKKM(std::uint8_t port, TMarchCopy march);
    ~TMarchSaveToKKM() override;

private:
    bool Call(const TVemtar9Dll& dll) override;
    TMarchCopy march_;
};

class TMarchsSaveToKKM final : public platform::Derive<TMarchsSaveToKKM, TExchangeJob> {
public:
    TMarchsSaveToKKM(std::uint8_t port, const TVemtar9Marchs& marchs, std::uint8_t count);
    ~TMarchsSaveToKKM() override;

private:
    bool Call(const TVemtar9Dll& dll) override;
    std::vector<TMarchCopy> marchs_;
    std::uint8_t count_;
};

class TMarchTarifLoadInKKM final : public platform::Derive<TMarchTarifLoadInKKM, TExchangeJob> {
public:
    explicit TMarchTarifLoadInKKM(std::uint8_t port);
    ~TMarchTarifLoadInKKM() override;
    TVemtar9TarifTable Tarifs{};
    TVemtar9BagagTable Bagag{};

private:
    bool Call(const TVemtar9Dll& dll) override;
};

class TMarchTarifSaveToKKM final : public platform::Derive<TMarchTarifSaveToKKM, TExchangeJob> {
public:
    TMarchTarifSaveToKKM(std::uint8_t port, const TVemtar9TarifTable& tarifs, const TVemtar9BagagTable& bagag);
    ~TMarchTarifSaveToKKM() override;

private:
    bool Call(const TVemtar9Dll& dll) override;
    TVemtar9TarifTable tarifs_;
    TVemtar9BagagTable bagag_;
};

class TMarchDeleteInKKM final : public platform::Derive<TMarchDeleteInKKM, TExchangeJob> {
public:
    TMarchDeleteInKKM(std::uint8_t port, std::string numKKM, std::uint8_t index);
    ~TMarchDeleteInKKM() override;

private:
    bool Call(const TVemtar9Dll& dll) override;
    std::string numKKM_;
    std::uint8_t index_;
};

class TMarchInfoLoad final : public platform::Derive<TMarchInfoLoad, TExchangeJob> {
public:
    explicit TMarchInfoLoad(std::uint8_t port);
    ~TMarchInfoLoad() override;
    std::vector<TVemtar9MarchInfoRec> Info;
    std::uint8_t Count = 0;

private:
    bool Call(const TVemtar9Dll& dll) override;
};

class TLoadProp final : public platform::Derive<TLoadProp, TExchangeJob> {
public:
    explicit TLoadProp(std::uint8_t port);
    ~TLoadProp() override;
    TVemtar9Properties Props{};

private:
    bool Call(const TVemtar9Dll& dll) override;
};

class TSaveProp final : public platform::Derive<TSaveProp, TExchangeJob> {
public:
    TSaveProp(std::uint8_t port, const TVemtar9Properties& props);
    ~TSaveProp() override;

private:
    bool Call(const TVemtar9Dll& dll) override;
    TVemtar9Properties props_;
};

} // namespace routes
