// The register commands end to end: the real driver library against the
// simulated register, with the questions and messages recorded through the
// application services.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <thread>

#include "exchange_fixture.h"
#include "platform/forms/application.h"
#include "platform/forms/std_buttons.h"
#include "platform/rtl/thread.h"
#include "routes/default_tariffs.h"
#include "routes/kkm_commands.h"
#include "routes/progress_form.h"
#include "routes/short_text.h"
#include "routes/vemtar9_dll.h"
#include "ui/editors_ext/progress_bar.h"

namespace routes_test {
namespace {

using namespace routes;
using namespace std::chrono_literals;

// Drives the register commands as the editor would and checks three things: the messages shown,
// the questions asked and what the register holds afterwards. A test usually starts a simulated
// model, queues the answers in TCommandServices, calls a command and reads the result back through
// the reading commands. The fixture's TearDown then checks that no message came over a progress
// window and that neither a window nor the busy state is left. TMidExchange covers what happens
// during an exchange: it gets an action run on the main thread while the command is still waiting
// there.
const std::string Written = "Маршрут успешно записан в ККМ";
const std::string OkrugWritten = "Округление успешно записано в ККМ";
const std::string TarifsWritten = "Тарифы успешно записаны в ККМ";
const std::string AskOkrug = "Округление в ККМ не идентично округлению в маршруте. Записать округление в ККМ?";
const std::string AskTarifs = "Тарифы в ККМ не идентичны тарифам по умолчанию. Записать тарифы по умолчанию в ККМ?";

// Answers the questions in turn, and notes whether a progress window was
// still on the screen when a message came.
class TCommandServices : public TRecordingServices {
public:
    // Takes the next queued answer after recording the question. An empty queue answers No, so a
    // question the test did not foresee is declined, and still shows up in the recorded list.
    TModalResult ShowMessageDlg(const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons,
                                int helpContext) override
    {
        TRecordingServices::ShowMessageDlg(text, kind, buttons, helpContext);
        EXPECT_EQ(kind, TMsgDlgType::mtConfirmation);
        EXPECT_EQ(buttons, mbYes | mbNo);
        NoteWindow();
        if (answers.empty())
            return mrNo;
        const TModalResult answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowError(const std::string& text) override
    {
        NoteWindow();
        TRecordingServices::ShowError(text);
    }
    void ShowInfo(const std::string& text) override
    {
        NoteWindow();
        TRecordingServices::ShowInfo(text);
    }
    // Sets the flag and does not clear it, so one message over a window is remembered until
    // TearDown looks. A test that causes such a message on purpose has to reset the flag itself.
    void NoteWindow()
    {
        if (ProgressWindow())
            windowAtMessage = true;
    }

    std::deque<TModalResult> answers;
    bool windowAtMessage = false;
};

class KKMCommandsTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        // Done after the base SetUp, so that these services are the ones in place when the test
        // runs.
        SetAppServices(&services);
    }
    void TearDown() override
    {
        // These checks come before the base TearDown, which finalizes the forms that
        // ProgressWindow searches.
        EXPECT_FALSE(services.windowAtMessage) << "a message came while a progress window was shown";
        EXPECT_EQ(ProgressWindow(), nullptr);
        EXPECT_FALSE(KKMBusy());
        ExchangeTest::TearDown();
    }

    // Default tariffs and rounding the simulated register does not hold.
    static void SetDefaults()
    {
        // Fractions of a quarter and a half are exact in binary, so the values survive a round
        // trip unchanged and SameTarifs can find them equal.
        for (int i = 0; i < TarifCountTotal; ++i)
            DefTarifs.Tarifs[i].Tarif = 1.25 + i;
        for (int i = 0; i < BagagCountTotal; ++i)
            DefBagagTarifs.Bagag[i] = 0.5 + i;
        // Steps of 10 kopecks with halves going down, and above 100 roubles steps of 1 rouble with
        // halves going up.
        Rounds2 = 1;
        Rounds2Vec = 0;
        Rounds2_2Sep = 100;
        Rounds2_2 = 2;
        Rounds2_2Vec = 1;
    }

    std::vector<TVemtar9MarchInfoRec> Catalogue()
    {
        std::vector<TVemtar9MarchInfoRec> info;
        std::uint8_t count = 0;
        // Non-fatal checks, since the framework's fatal ones cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(ReadMarchInfoFromKKM(Port, info, count));
        EXPECT_EQ(info.size(), count);
        return info;
    }
    static std::string Number(const TVemtar9MarchInfoRec& rec) { return ShortText(rec.NumMarch); }

    TCommandServices services;
};

TEST_F(KKMCommandsTest, ReadingARouteReplacesItsHeaderKindAndArrays)
{
    Start(5);
    TMarchData stored = SampleRoute(mkMejdugorodM, "31", 5, 2);
    stored.WriteToKKM(Port);
    ASSERT_EQ(services.LastInfo(), Written) << services.LastError();

    // Differs from the stored route in kind, number, stop count and seed, so anything left over
    // from it would show in the comparisons below.
    TMarchData route = SampleRoute(mkPrigorodM, "8", 3, 7);
    // Must match the serial number of the register, here the default one that Start gives the
    // simulator; another number is refused.
    route.NumKKM = "123456";
    ASSERT_TRUE(route.ReadFromKKM(Port, 0)) << services.LastError();
    EXPECT_EQ(route.Kind(), mkMejdugorodM);
    // Comparing the raw bytes covers the whole header, including fields this test does not name.
    EXPECT_EQ(std::memcmp(&route.Header, &stored.Header, sizeof(TMarchHeader)), 0);
    ASSERT_EQ(route.Osts.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(route.OstName(i), stored.OstName(i));
    EXPECT_EQ(route.Rasts, stored.Rasts);
    EXPECT_FALSE(route.ExchangeRunning);
}

TEST_F(KKMCommandsTest, AFailedReadLeavesTheRouteByteForByte)
{
    Start(5);
    TMarchData stored = SampleRoute(mkPrigorodM, "5", 3);
    stored.WriteToKKM(Port);
    ASSERT_EQ(services.LastInfo(), Written);
    // Two ways for the driver to refuse a read: an index past the one stored route, and a number
    // that is not this register's.
    struct Case {
        std::string numKKM;
        std::uint8_t index;
        std::string error;
    };
    const Case cases[] = {
        {"123456", 4, "Ошибка ККМ: Неправильный порядковый номер маршрута"},
        {"654321", 0, "Ошибка ККМ: Неправильный номер ККМ"},
    };
    for (const Case& c : cases) {
        TMarchData route = SampleRoute(mkMejdugorodM, "9", 4, 3);
        route.NumKKM = c.numKKM;
        // Taken after NumKKM is set, so that what differs later can come from the read alone.
        const TMarchData before = route;
        EXPECT_FALSE(route.ReadFromKKM(Port, c.index));
        EXPECT_EQ(services.LastError(), c.error);
        EXPECT_EQ(std::memcmp(&route.Header, &before.Header, sizeof(TMarchHeader)), 0);
        ASSERT_EQ(route.Osts.size(), before.Osts.size());
        // Covers the full records, including the bytes beyond the length of a stop's name.
        EXPECT_EQ(std::memcmp(route.Osts.data(), before.Osts.data(), route.Osts.size() * sizeof(TVemtar9Ostanovka)), 0);
        EXPECT_EQ(route.Tarifs, before.Tarifs);
        EXPECT_EQ(route.Rasts, before.Rasts);
    }
}

TEST_F(KKMCommandsTest, WritingOnModel4OffersTheDefaultRoundingAndTariffs)
{
    struct Case {
        // The same answer is given to both questions. Refusing them keeps the register's own
        // rounding and tariffs but does not stop the route from being written.
        TModalResult answer;
        std::vector<std::string> infos;
    };
    const Case cases[] = {
        {mrYes, {OkrugWritten, TarifsWritten, Written}},
        {mrNo, {Written}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer == mrYes ? "yes" : "no");
        // A new register for each answer, so the defaults written in the first case are not found
        // by the second.
        Start(4);
        // Comes before SampleRoute, which computes the route's fares from these defaults.
        SetDefaults();
        // Drops the recorded messages and leftover answers of the previous case; the comparisons
        // below expect whole lists.
        services = {};
        services.answers = {c.answer, c.answer};
        TMarchData route = SampleRoute(mkPrigorodM, "14", 3);
        route.WriteToKKM(Port);
        EXPECT_EQ(services.questions, (std::vector<std::string>{AskOkrug, AskTarifs}));
        EXPECT_EQ(services.infos, c.infos);
        EXPECT_TRUE(services.errors.empty()) << services.errors.front();

        TVemtar9Properties props{};
        ASSERT_TRUE(ReadPropFromKKM(Port, props));
        // Reading back shows the effect and not just the message: the register matches the
        // defaults exactly when the answer was Yes.
        EXPECT_EQ(SameOkrug(4, props), c.answer == mrYes);
        TVemtar9TarifTable tarifs{};
        TVemtar9BagagTable bagag{};
        ASSERT_TRUE(ReadTarifsFromKKM(Port, tarifs, bagag));
        EXPECT_EQ(SameTarifs(tarifs, bagag), c.answer == mrYes);
        const auto catalogue = Catalogue();
        ASSERT_EQ(catalogue.size(), 1u);
        EXPECT_EQ(Number(catalogue[0]), "14");
    }
}

TEST_F(KKMCommandsTest, ModelsWithoutTariffTablesAreAskedNothing)
{
    for (int model : {2, 1}) {
        SCOPED_TRACE(model);
        Start(model);
        SetDefaults();
        services = {};
        TMarchData route = SampleRoute(mkPrigorod, "3", 3);
        route.WriteToKKM(Port);
        EXPECT_TRUE(services.questions.empty());
        // Model 2 takes the route at once, while model 1 refuses the command with the driver's
        // error. Neither leads to a question.
        if (model == 2)
            EXPECT_EQ(services.infos, std::vector<std::string>{Written});
        else
            EXPECT_EQ(services.LastError(), "Ошибка ККМ: Данная ККМ не поддерживает эту комманду");
    }
}

TEST_F(KKMCommandsTest, ARouteFailingItsChecksIsNotWrittenButTheRoundingStays)
{
    Start(4);
    SetDefaults();
    // Yes to the rounding, No to the tariffs.
    services.answers = {mrYes, mrNo};
    TMarchData route = SampleRoute(mkPrigorodM, "6", 3);
    // An empty number fails the route's checks. Those run after the questions, so by then the
    // accepted rounding has already been written.
    route.SetNumMarchText("");
    route.WriteToKKM(Port);
    EXPECT_EQ(services.infos, std::vector<std::string>{OkrugWritten});
    EXPECT_EQ(services.errors, std::vector<std::string>{"Ошибка формирования: Поле \"Номер маршрута\" не может быть пустым"});
    EXPECT_TRUE(Catalogue().empty());
    TVemtar9Properties props{};
    ASSERT_TRUE(ReadPropFromKKM(Port, props));
    EXPECT_TRUE(SameOkrug(4, props));
}

TEST_F(KKMCommandsTest, AListReplacesTheRegistersRoutesAndOneCanBeDeleted)
{
    Start(5);
    TMarchData one = SampleRoute(mkPrigorodM, "101", 3, 1);
    TMarchData two = SampleRoute(mkMejdugorodM, "102", 4, 2);
    TMarchData three = SampleRoute(mkPrigorodM, "103", 2, 3);
    // The route-list manager's records point at arrays it keeps.
    std::vector<TMarchCopy> kept = {DriverCopy(one), DriverCopy(two), DriverCopy(three)};
    TVemtar9Marchs list;
    // Iterates by reference: a record taken from a temporary copy would point at arrays that
    // disappear with it.
    for (TMarchCopy& copy : kept)
        list.push_back(copy.Rec());
    // The count limits what is sent: of the three records the first two are written, and route 103
    // does not reach the register.
    WriteMarchsToKKM(Port, list, 2);
    EXPECT_EQ(services.LastInfo(), "Список маршрутов успешно записан в ККМ");
    auto catalogue = Catalogue();
    ASSERT_EQ(catalogue.size(), 2u);
    EXPECT_EQ(Number(catalogue[0]), "101");
    EXPECT_EQ(Number(catalogue[1]), "102");

    // Routes are addressed by position, and the later ones move up: after position 0 is deleted,
    // route 102 stands there.
    DeleteMarchFromKKM(Port, "123456", 0);
    EXPECT_EQ(services.LastInfo(), "Маршрут успешно удален");
    catalogue = Catalogue();
    ASSERT_EQ(catalogue.size(), 1u);
    EXPECT_EQ(Number(catalogue[0]), "102");
    // The register number is checked before a deletion too, so a mistaken number is answered with
    // an error.
    DeleteMarchFromKKM(Port, "999", 0);
    EXPECT_EQ(services.LastError(), "Ошибка ККМ: Неправильный номер ККМ");
}

TEST_F(KKMCommandsTest, TariffsAndSettingsGoToTheRegisterAndComeBack)
{
    Start(5);
    TVemtar9TarifTable tarifs{};
    TVemtar9BagagTable bagag{};
    // The changed entries hold exact binary fractions, so they can be compared for equality after
    // the round trip.
    tarifs.Tarifs[2].Tarif = 12.5;
    SetShortText(tarifs.Tarifs[2].Name, "Детский");
    bagag.Bagag[4] = 3.75;
    WriteTarifsToKKM(Port, tarifs, bagag);
    EXPECT_EQ(services.LastInfo(), TarifsWritten);
    TVemtar9TarifTable readTarifs{};
    TVemtar9BagagTable readBagag{};
    ASSERT_TRUE(ReadTarifsFromKKM(Port, readTarifs, readBagag));
    EXPECT_EQ(Value(readTarifs.Tarifs[2].Tarif), 12.5);
    EXPECT_EQ(ShortText(readTarifs.Tarifs[2].Name), "Детский");
    EXPECT_EQ(Value(readBagag.Bagag[4]), 3.75);

    TVemtar9Properties props{};
    // The settings are read first and just their rounding is changed, so the other fields go back
    // with the values the register had.
    ASSERT_TRUE(ReadPropFromKKM(Port, props));
    PutOkrugToProp(5, props, 3, 1, 50, 4, 0);
    WritePropToKKM(Port, props);
    EXPECT_EQ(services.LastInfo(), OkrugWritten);
    TVemtar9Properties readProps{};
    ASSERT_TRUE(ReadPropFromKKM(Port, readProps));
    EXPECT_EQ(Value(readProps.OkrugStep1), Value(props.OkrugStep1));
    EXPECT_EQ(Value(readProps.OkrugSep), 50);
    EXPECT_EQ(Value(readProps.OkrugStep2), Value(props.OkrugStep2));
    EXPECT_TRUE(services.errors.empty()) << services.errors.front();
}

TEST_F(KKMCommandsTest, TariffsOutOfRangeStartNoExchange)
{
    Start(4);
    TVemtar9TarifTable tarifs{};
    TVemtar9BagagTable bagag{};
    // One value out of range is enough to refuse the table.
    tarifs.Tarifs[0].Tarif = 200000;
    WriteTarifsToKKM(Port, tarifs, bagag);
    EXPECT_EQ(services.errors, std::vector<std::string>{
                                   "Ошибка формирования: Одно или более значений поля формы \"Тарифы...\" вышло за диапазон"});
    // The simulator is running and would have recorded any traffic; an empty list shows that the
    // check comes before the first frame.
    EXPECT_TRUE(simulator->Frames().empty());
}

TEST_F(KKMCommandsTest, ACommandWhoseEntryIsMissingEndsWithOurMessage)
{
    // Replaces the full library loaded by SetUp. No simulator is started, so the successful read
    // below is answered by this library itself.
    LoadVemtar9Dll(VEMTAR9_PARTIAL_LIBRARY);
    std::vector<TVemtar9MarchInfoRec> info;
    std::uint8_t count = 7;
    EXPECT_FALSE(ReadMarchInfoFromKKM(Port, info, count));
    EXPECT_EQ(services.errors, std::vector<std::string>{"В драйвере ККМ нет функции LoadMarchInfo"});
    // The starting value 7 is still there, so a failed read leaves the caller's count alone.
    EXPECT_EQ(count, 7);
    TVemtar9Properties props{};
    // A missing entry affects the command that needs it; the others in the same library still
    // work.
    EXPECT_TRUE(ReadPropFromKKM(Port, props));
    EXPECT_EQ(props.Param0, 0x5A);
}

TEST_F(KKMCommandsTest, WithoutALibraryACommandSaysSo)
{
    // The message must come from the program here, as there is no driver to ask for an error text.
    FreeVemtar9Dll();
    TVemtar9Properties props{};
    EXPECT_FALSE(ReadPropFromKKM(Port, props));
    EXPECT_EQ(services.errors, std::vector<std::string>{"Драйвер ККМ не загружен"});
}

// Runs `action` on the main thread, from inside the command's wait, once the
// progress window captioned `caption` shows the driver under way and `ready`
// agrees.
class TMidExchange {
public:
    TMidExchange(std::string caption, std::function<void(TFormProgress*)> action,
                 std::function<bool()> ready = [] { return true; })
        : caption_(std::move(caption)), action_(std::move(action)), ready_(std::move(ready)),
          watcher_([this] { Watch(); })
    {
    }
    // The order matters. Once the thread is stopped and joined, no further check can be queued;
    // those still waiting hold a pointer to this object and must be removed before it goes.
    ~TMidExchange()
    {
        stop_ = true;
        watcher_.join();
        platform::TThread::RemoveQueuedEvents(nullptr);
    }
    // Lets a test make sure that the action really ran; otherwise an exchange that ended too soon
    // would go unnoticed.
    bool Acted() const { return acted_; }

private:
    // Runs on the watcher thread, which touches no window itself. It queues a check for the main
    // thread every 20 ms until one has acted or the object is being destroyed.
    void Watch()
    {
        while (!stop_ && !acted_) {
            platform::TThread::Queue(nullptr, [this] {
                TFormProgress* window = ProgressWindow();
                // Several checks can be waiting at once, so one that comes after the action
                // returns here. The window is tested for null before its caption and bar are read,
                // and the caller's condition is asked last.
                if (acted_ || !window || window->Caption() != caption_ || window->ProgressBar->Position() <= 0 ||
                    !ready_())
                    return;
                // Set before the action, so that a queued check handled while the action is still
                // running does not start it again.
                acted_ = true;
                action_(window);
            });
            std::this_thread::sleep_for(20ms);
        }
    }

    std::string caption_;
    std::function<void(TFormProgress*)> action_;
    std::function<bool()> ready_;
    // Both flags are atomic because they cross threads: the destructor sets this one for the
    // watcher, and the main thread sets the next.
    std::atomic<bool> stop_{false};
    std::atomic<bool> acted_{false};
    // Declared last: members are initialised in this order, so the thread starts when the
    // callbacks and flags it uses already exist.
    std::thread watcher_;
};

TEST_F(KKMCommandsTest, AbortMidWriteLeavesAWholeListOfTheRoutesWritten)
{
    // At the line's own pace, so that the list is still on its way when a
    // loaded machine gets round to the click.
    auto& simulator = Start(2);
    simulator.SetLinePacing(true);
    std::vector<TMarchData> routes;
    for (int i = 0; i < 3; ++i)
        routes.push_back(SampleRoute(mkPrigorod, std::to_string(i + 1), 20, i + 1));
    std::vector<TMarchCopy> kept;
    // The copies live in this vector until the test ends, because the list's records refer to
    // their arrays during the exchange.
    for (const TMarchData& route : routes)
        kept.push_back(DriverCopy(route));
    TVemtar9Marchs list;
    for (TMarchCopy& copy : kept)
        list.push_back(copy.Rec());
    std::string busyAnswer;
    {
        TMidExchange abort("Запись списка маршрутов", [&](TFormProgress* window) {
            // The click takes screen coordinates, so the point inside the button is added to the
            // button's origin.
            const platform::TPoint o = window->btnAbort->ClientOrigin();
            screen->Click(o.X + 37, o.Y + 12);
            // A second click while the stop is already asked for must change nothing: one
            // interruption message is expected below.
            screen->Click(o.X + 37, o.Y + 12);
            // Another command meanwhile is refused at once.
            TVemtar9Properties props{};
            EXPECT_FALSE(ReadPropFromKKM(Port, props));
            // The refusal is kept for checking and then wiped. It came over the progress window on
            // purpose, so the flag is reset as well, or TearDown would report it.
            busyAnswer = services.LastError();
            services.errors.clear();
            services.windowAtMessage = false;
        }, [&] {
            // The bar may still show the last exchange's position before the
            // driver starts the list, and starting clears a stop asked for
            // before it: the click waits for the list's first write.
            const auto frames = simulator.Frames();
            return std::any_of(frames.begin(), frames.end(),
                               [](const vemtar9::sim::Frame& f) { return f.Direction() == 1; });
        });
        // Returns when the exchange has ended; the action above runs inside this call.
        WriteMarchsToKKM(Port, list, 3);
        EXPECT_TRUE(abort.Acted());
    }
    EXPECT_EQ(busyAnswer, "ККМ занята: дождитесь окончания обмена");
    EXPECT_EQ(services.errors, std::vector<std::string>{"Операция прервана пользователем"});
    EXPECT_TRUE(services.infos.empty());

    // What is left is checked at full speed: paced, a loaded machine's late
    // wake-ups stretch frames past the driver's pauses.
    simulator.SetLinePacing(false);
    const auto catalogue = Catalogue();
    // How many routes got through depends on the moment of the click, so any number from 0 to 2 is
    // accepted.
    ASSERT_LT(catalogue.size(), 3u);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        // The routes were sent in order, so those left must be the first ones: position 0 holds
        // number 1, position 1 number 2.
        EXPECT_EQ(Number(catalogue[i]), std::to_string(i + 1));
        TMarchData back(mkPrigorod);
        back.NumKKM = "123456";
        ASSERT_TRUE(back.ReadFromKKM(Port, static_cast<std::uint8_t>(i))) << services.LastError();
        // Equal fares show that a route listed by the register is complete and not cut off by the
        // stop.
        EXPECT_EQ(back.Tarifs, routes[i].Tarifs);
    }
}

TEST_F(KKMCommandsTest, TheRouteIsMarkedWhileItsExchangeRuns)
{
    // Paced, and with twenty stops in the route, so that the exchange lasts long enough for the
    // watcher to catch it.
    Start(2).SetLinePacing(true);
    TMarchData route = SampleRoute(mkPrigorod, "4", 20);
    bool marked = false;
    bool busy = false;
    {
        TMidExchange watch("Запись маршрута", [&](TFormProgress*) {
            // Read on the main thread in the middle of the write. The values are stored and
            // checked after the exchange, when the mark on the route must be gone again.
            marked = route.ExchangeRunning;
            busy = KKMBusy();
        });
        route.WriteToKKM(Port);
        EXPECT_TRUE(watch.Acted());
    }
    EXPECT_TRUE(marked);
    EXPECT_TRUE(busy);
    EXPECT_FALSE(route.ExchangeRunning);
    EXPECT_EQ(services.infos, std::vector<std::string>{Written}) << services.LastError();
}

} // namespace
} // namespace routes_test
