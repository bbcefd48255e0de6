// The register commands: the progress captions, the texts of success and
// failure, and the rounding and tariff checks before a route is written.
#include "routes/kkm_commands.h"

#include <functional>
#include <memory>

#include "platform/base/codepage.h"
#include "routes/app_services.h"
#include "routes/default_tariffs.h"
#include "routes/extended_bytes.h"
#include "routes/march_data.h"
#include "routes/progress.h"
#include "routes/short_text.h"
#include "routes/vemtar9_dll.h"

namespace routes {

const char* const MsgKKMBusy = "ККМ занята: дождитесь окончания обмена";
const char* const MsgNoDriver = "Драйвер ККМ не загружен";

std::string NoDriverMessage()
{
    const std::string& why = Vemtar9DllFailure();
    return why.empty() ? std::string(MsgNoDriver) : std::string(MsgNoDriver) + "\n" + why;
}

namespace {

const char* const AskOkrug =
    "Округление в ККМ не идентично округлению в маршруте. Записать округление в ККМ?";
const char* const AskTarifs =
    "Тарифы в ККМ не идентичны тарифам по умолчанию. Записать тарифы по умолчанию в ККМ?";

bool busy = false;
// The job of the running command, while its progress window shows.
TExchangeJob* runningJob = nullptr;

// Holds the register for one command; refuses, with a message, while
// another command holds it or without the driver. The driver serves one
// exchange at a time and its progress values are global.
class TExchangeGuard {
public:
    TExchangeGuard() : entered_(!busy && Vemtar9Dll)
    {
        if (entered_)
            busy = true;
        else
            ShowError(busy ? MsgKKMBusy : NoDriverMessage());
    }
    ~TExchangeGuard()
    {
        if (entered_)
            busy = false;
    }
    TExchangeGuard(const TExchangeGuard&) = delete;
    TExchangeGuard& operator=(const TExchangeGuard&) = delete;
    explicit operator bool() const { return entered_; }

private:
    bool entered_;
};

// Marks the route for the length of its exchange.
class TRouteInUse {
public:
    explicit TRouteInUse(TMarchData& march) : march_(march) { march_.ExchangeRunning = true; }
    ~TRouteInUse() { march_.ExchangeRunning = false; }
    TRouteInUse(const TRouteInUse&) = delete;
    TRouteInUse& operator=(const TRouteInUse&) = delete;

private:
    TMarchData& march_;
};

std::string DriverErrorText()
{
    if (!Vemtar9Dll)
        return NoDriverMessage();
    if (!Vemtar9Dll->GetErrorDesc)
        return MissingEntryMessage("GetErrorDesc");
    return platform::CodePageToUtf8(Vemtar9Dll->GetErrorDesc(), 1251);
}

std::uint8_t RegisterModel()
{
    return Vemtar9Dll && Vemtar9Dll->GetTypeKKM ? Vemtar9Dll->GetTypeKKM() : 0;
}

// The models whose route list the driver can rewrite, and so delete from.
bool RewritesList(std::uint8_t model)
{
    return model == 2 || model == 5;
}

// The route by its number and, for the kinds that have one, its name.
std::string RouteTitle(const TMarchHeader& header)
{
    std::string title = "№" + ShortText(header.NumMarch);
    if (header.TypMarch >= 3 && header.TypMarch <= 5) {
        const std::string name = ShortText(header.NameMarch1) + "-" + ShortText(header.NameMarch2);
        if (name != "-")
            title += " \"" + name + "\"";
    }
    return title;
}

// What the user does about a route the register holds incomplete: write it
// again (the driver completes it), or delete it where the model can.
std::string IncompleteRouteAdvice()
{
    std::string advice = "запишите его в ККМ снова";
    if (RewritesList(RegisterModel()))
        advice += " или удалите его из ККМ командой \"Удалить из ККМ\"";
    return advice + ".";
}

// A failed route write: the driver's error and, when the register may keep
// the route cut off half-way (by which it would sell tickets), that and what
// to do.
std::string SaveMarchFailure(const TMarchHeader& header)
{
    std::string text = DriverErrorText();
    if (Vemtar9Dll && Vemtar9Dll->GetMarchIncomplete && Vemtar9Dll->GetMarchIncomplete())
        text += "\nККМ может теперь хранить маршрут " + RouteTitle(header) + " не полностью: " + IncompleteRouteAdvice();
    return text;
}

// A failed route read: the driver's error and, for a route stored damaged,
// which route and what to do.
std::string LoadMarchFailure(const TMarchHeader& header)
{
    std::string text = DriverErrorText();
    if (Vemtar9Dll && Vemtar9Dll->GetErrorCode && Vemtar9Dll->GetErrorCode() == VEMTAR9_ERR_MARCH_DAMAGED)
        text += "\nМаршрут " + RouteTitle(header) + " записан в ККМ не полностью: " + IncompleteRouteAdvice();
    return text;
}

// Starts the job, shows its progress until it ends, frees the window, and
// then hands the job over for its outputs.
template <class Job, class... Args>
std::unique_ptr<Job> Run(const char* caption, Args&&... args)
{
    auto job = std::make_unique<Job>(std::forward<Args>(args)...);
    Job* j = job.get();
    {
        TProgress progress(caption, [j] { j->Stop(); }, [j] { return j->CurrentPosition(); },
                           [j] { return j->CurrentMax(); });
        runningJob = j;
        WaitForJob(*job);
        runningJob = nullptr;
    }
    return job;
}

// Shows why the job failed, the driver's error told by `driverError`; true
// when it succeeded.
bool Succeeded(const TExchangeJob& job, const std::function<std::string()>& driverError = DriverErrorText)
{
    if (!job.Failure().empty()) {
        ShowError(job.Failure());
        return false;
    }
    if (!job.Result()) {
        ShowError(driverError());
        return false;
    }
    return true;
}

bool ReadProp(std::uint8_t port, TVemtar9Properties& props)
{
    const auto job = Run<TLoadProp>("Считывание свойств ККМ", port);
    if (!Succeeded(*job))
        return false;
    props = job->Props;
    return true;
}

void WriteProp(std::uint8_t port, const TVemtar9Properties& props)
{
    if (Succeeded(*Run<TSaveProp>("Запись свойств ККМ", port, props)))
        ShowInfo("Округление успешно записано в ККМ");
}

bool ReadTarifs(std::uint8_t port, TVemtar9TarifTable& tarifs, TVemtar9BagagTable& bagag)
{
    const auto job = Run<TMarchTarifLoadInKKM>("Считывание тарифов", port);
    if (!Succeeded(*job))
        return false;
    tarifs = job->Tarifs;
    bagag = job->Bagag;
    return true;
}

void WriteTarifs(std::uint8_t port, const TVemtar9TarifTable& tarifs, const TVemtar9BagagTable& bagag)
{
    if (!DefTarifsInRange(tarifs, bagag)) {
        ShowError(MsgDefTarifsRange);
        return;
    }
    if (Succeeded(*Run<TMarchTarifSaveToKKM>("Запись тарифов", port, tarifs, bagag)))
        ShowInfo("Тарифы успешно записаны в ККМ");
}

// Offers to write the default rounding and tariffs where the register's
// differ from the properties just read; a failed read of the tariffs skips
// their question.
void OfferDefaults(std::uint8_t port, TVemtar9Properties& props)
{
    const std::uint8_t model = RegisterModel();
    if ((model == 2 || model == 4 || model == 5) && !SameOkrug(model, props) && AskYesNo(AskOkrug)) {
        PutOkrugToProp(model, props, Rounds2, Rounds2Vec, Rounds2_2Sep, Rounds2_2, Rounds2_2Vec);
        WriteProp(port, props);
    }
    if (model == 4 || model == 5) {
        TVemtar9TarifTable tarifs{};
        TVemtar9BagagTable bagag{};
        if (ReadTarifs(port, tarifs, bagag) && !SameTarifs(tarifs, bagag) && AskYesNo(AskTarifs))
            WriteTarifs(port, DefTarifs, DefBagagTarifs);
    }
}

// The same after reading the properties; a failed read skips the questions.
void BringRegisterInLine(std::uint8_t port)
{
    TVemtar9Properties props{};
    if (ReadProp(port, props))
        OfferDefaults(port, props);
}

// Why the register just identified cannot take the list, before anything in
// it changes: the driver's own texts of the refusals it would give after the
// rounding and tariffs were written. Empty when it can.
std::string ListRefusal(const TVemtar9Marchs& marchs, std::uint8_t count)
{
    const std::uint8_t model = RegisterModel();
    if (!RewritesList(model))
        return "Ошибка ККМ: Данная ККМ не поддерживает эту комманду";
    if (Vemtar9Dll->GetMarchMaxRecCount && count > Vemtar9Dll->GetMarchMaxRecCount())
        return "Ошибка ККМ: Превышено максимальное количество маршрутов в ККМ";
    for (std::size_t i = 0; i < count && i < marchs.size(); ++i) {
        const std::uint8_t kind = marchs[i].Header.TypMarch;
        if (model == 2 ? kind > 2 : kind < 3 || kind > 5)
            return "Ошибка ККМ: Данная ККМ не поддерживает этот тип маршрута";
    }
    return {};
}

} // namespace

bool KKMBusy()
{
    return busy;
}

void StopKKMJob()
{
    if (runningJob)
        runningJob->Stop();
}

bool TMarchData::ReadFromKKM(std::uint8_t port, std::uint8_t index)
{
    TExchangeGuard guard;
    if (!guard)
        return false;
    TRouteInUse inUse(*this);
    const auto job = Run<TMarchLoadInKKM>("Считывание маршрута", port, NumKKM, index);
    if (!Succeeded(*job, [&job] { return LoadMarchFailure(job->March.Header); }))
        return false;
    Header = job->March.Header;
    Osts = job->March.Osts;
    Tarifs.clear();
    for (const TVemtar9Extended& fare : job->March.Tarifs)
        Tarifs.push_back(FromExtended(fare));
    Rasts = job->March.Rasts;
    return true;
}

void TMarchData::WriteToKKM(std::uint8_t port)
{
    TExchangeGuard guard;
    if (!guard)
        return;
    TRouteInUse inUse(*this);
    BringRegisterInLine(port);
    if (!CheckForKKM())
        return;
    if (Succeeded(*Run<TMarchSaveToKKM>("Запись маршрута", port, DriverCopy(*this)),
                  [this] { return SaveMarchFailure(Header); }))
        ShowInfo("Маршрут успешно записан в ККМ");
}

void WriteMarchsToKKM(std::uint8_t port, const TVemtar9Marchs& marchs, std::uint8_t count)
{
    TExchangeGuard guard;
    if (!guard)
        return;
    TVemtar9Properties props{};
    if (!ReadProp(port, props))
        return;
    if (const std::string refusal = ListRefusal(marchs, count); !refusal.empty()) {
        ShowError(refusal);
        return;
    }
    OfferDefaults(port, props);
    if (Succeeded(*Run<TMarchsSaveToKKM>("Запись списка маршрутов", port, marchs, count)))
        ShowInfo("Список маршрутов успешно записан в ККМ");
}

bool ReadTarifsFromKKM(std::uint8_t port, TVemtar9TarifTable& tarifs, TVemtar9BagagTable& bagag)
{
    TExchangeGuard guard;
    return guard && ReadTarifs(port, tarifs, bagag);
}

void WriteTarifsToKKM(std::uint8_t port, const TVemtar9TarifTable& tarifs, const TVemtar9BagagTable& bagag)
{
    TExchangeGuard guard;
    if (guard)
        WriteTarifs(port, tarifs, bagag);
}

void DeleteMarchFromKKM(std::uint8_t port, const std::string& numKKM, std::uint8_t index)
{
    TExchangeGuard guard;
    if (guard && Succeeded(*Run<TMarchDeleteInKKM>("Удаление маршрута", port, numKKM, index)))
        ShowInfo("Маршрут успешно удален");
}

bool ReadMarchInfoFromKKM(std::uint8_t port, std::vector<TVemtar9MarchInfoRec>& info, std::uint8_t& count)
{
    TExchangeGuard guard;
    if (!guard)
        return false;
    const auto job = Run<TMarchInfoLoad>("Считывание списка маршрутов", port);
    if (!Succeeded(*job))
        return false;
    info = job->Info;
    count = job->Count;
    return true;
}

bool ReadPropFromKKM(std::uint8_t port, TVemtar9Properties& props)
{
    TExchangeGuard guard;
    return guard && ReadProp(port, props);
}

void WritePropToKKM(std::uint8_t port, const TVemtar9Properties& props)
{
    TExchangeGuard guard;
    if (guard)
        WriteProp(port, props);
}

} // namespace routes
