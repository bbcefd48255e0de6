// Validation before writing: for each kind a complete route passes, and each
// broken field stops the check at its rule with that rule's message.
#include <functional>

#include <gtest/gtest.h>

#include "route_fixtures.h"
#include "routes/default_tariffs.h"
#include "routes/march_data.h"

namespace {

using namespace routes;

// Checks which routes CheckForKKM accepts and which message it gives for the ones it refuses.
// Complete builds a passing route of a kind, a table row breaks something in it, and Run compares
// the returned flag and the messages gathered in ui.errors with the row. Many rows break two rules
// at once, so the single expected message also fixes the order of the rules. The default tariff
// tables are global state shared by the rows, which is why Run refills them before each one. The
// last tests cover computed fares, one-stop routes, an unknown kind and the bounds of the default
// tariffs.
const std::string Prefix = "Ошибка формирования: ";
const std::string Number = Prefix + "Поле \"Номер маршрута\" не может быть пустым";
const std::string NumberLength = Prefix + "Поле \"Номер маршрута\" не может быть длиннее 4 символов";
// An empty field and a value out of range have separate messages, so a row can tell an unset
// marker such as 255 from a bad value such as 2.
const std::string TypJest = Prefix + "Поле \"Тип жесткости\" не может быть пустым";
const std::string TypJestRange = Prefix + "Значение поля \"Тип жесткости\" вышло за диапазон";
const std::string StrahSbor = Prefix + "Поле \"Страховой сбор\" не может быть пустым";
const std::string StrahSborRange = Prefix + "Значение поля \"Страховой сбор\" вышло за диапазон";
const std::string Stoim = Prefix + "Поле \"Стоимость проезда пассажира\" не может быть пустым";
const std::string StoimRange = Prefix + "Значение поля \"Стоимость проезда пассажира\" вышло за диапазон";
const std::string Okrug = Prefix + "Поле \"Округление\" не может быть пустым";
const std::string KolOst = Prefix + "Поле \"Количество остановок\" не может быть пустым";
const std::string Osts = Prefix + "Поля таблицы \"Остановки\" не могут быть пустыми";
const std::string Tarifs = Prefix + "Поля таблиц \"Стоимость...\" не могут быть пустыми";
const std::string TarifsRange =
    Prefix + "Одно или более значений полей таблиц \"Cтоимость...\" вышли за диапазон";
const std::string TarifProezd = Prefix + "Поле \"Тариф проезда пассажира\" не может быть пустым";
const std::string TarifBagag = Prefix + "Поле \"Тариф провоза багажа\" не может быть пустым";
const std::string Rasts = Prefix + "Поле \"Км\" таблицы \"Расстояния\" не может быть пустым";
const std::string RastsRange =
    Prefix + "Одно или более значений поля \"Км\" таблицы \"Расстояния\" вышли за диапазон";
const std::string Name = Prefix + "Поле \"Наименование маршрута\" не может быть пустым";
const std::string Group = Prefix + "Поле \"Группа маршрута\" не может быть пустым";
const std::string GroupRange = Prefix + "Значение поля \"Группа маршрута\" вышло за диапазон";
const std::string DefTarifsRange =
    Prefix + "Одно или более значений поля формы \"Тарифы...\" вышло за диапазон";

// Currency counts ten-thousandths of a rouble. The cast truncates toward zero, so half a unit is
// added away from zero first: 65535.49 becomes 655354900 and -2 becomes -20000.
constexpr Currency RoublesToCurrency(double r) { return static_cast<Currency>(r * 10000 + (r < 0 ? -0.5 : 0.5)); }

// A route of the kind that passes every rule.
TMarchData Complete(std::uint8_t kind)
{
    // The numbers differ in length because kinds 0 to 2 take at most 4 characters, while "12345"
    // passes for kinds 3 to 5.
    TMarchData m(kind);
    m.SetNumMarchText(kind <= mkMejdugorod ? "12" : "12345");
    // Fields that the kind does not use are left unset on purpose: a complete route that still
    // passes shows that the check does not ask for them.
    m.Header.TypJest = kind <= mkMejdugorod ? 0 : NotSetByte;
    m.Header.Okrug = kind == mkPrigorod || kind == mkMejdugorod ? 0 : NotSetByte;
    // Setting Okrug in the header does not move the fare limit by itself. ApplyOkrug derives
    // MaxTarif from the code, so it has to run after the code is chosen; code 0 gives 65535
    // roubles for kinds 1 and 2.
    m.ApplyOkrug(m.Header.Okrug);
    m.Header.KolOst = NotSetCount;
    m.Header.StrahSbor = NotSetMoney;
    m.Header.Stoim = NotSetMoney;
    m.Header.TarifProezd = NotSetFloat;
    m.Header.TarifBagag = NotSetFloat;
    if (kind >= mkGorodM) {
        m.SetNameMarch1Text("Север");
        m.SetNameMarch2Text("Юг");
        m.Header.Group = 1;
    }
    // The fee is required for kinds 0, 3, 4 and 5, and the fixed fare just below only for kinds 0
    // and 3.
    if (kind == mkGorod || kind >= mkGorodM)
        m.Header.StrahSbor = RoublesToCurrency(2);
    if (kind == mkGorod || kind == mkGorodM)
        m.Header.Stoim = RoublesToCurrency(15);
    // Kinds 0 and 3 have no stops, fares by stop or distances, so their stop count stays unset.
    if (kind == mkGorod || kind == mkGorodM)
        return m;
    // Three stops are the smallest route with a pair that is not adjacent: 3 pairs of stops and 2
    // distances between neighbours.
    m.Header.KolOst = 3;
    m.Osts.resize(3);
    for (int i = 0; i < 3; ++i)
        m.SetOstName(i, "Stop " + std::to_string(i));
    if (kind == mkPrigorod) {
        // Two values for each of the 3 pairs, passenger fare then baggage fare, which makes the 6
        // that TarifCount asks of kind 1 with three stops.
        m.Tarifs = {10, 1, 20, 2, 10, 1};
        return m;
    }
    // One distance for each gap between neighbouring stops, so one fewer than the stops. Kind 1
    // has returned by now, as its fares are entered directly and not computed from distances.
    m.Rasts = {1.5, 2};
    if (kind == mkMejdugorod) {
        m.Header.TarifProezd = 2;
        m.Header.TarifBagag = 0.5;
    }
    return m;
}

// One table row: the change is applied to a complete route of the kind, and the message is the
// only one expected afterwards.
struct Case {
    const char* what;
    std::uint8_t kind;
    std::function<void(TMarchData&)> change;
    std::string message; // empty: passes
};

class CheckForKKMTest : public routes_test::RoutesTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the tariff tables, so tests that call CheckForKKM
        // without Run also start from known defaults.
        RoutesTest::SetUp();
        SetDefaults();
    }

    static void SetDefaults()
    {
        // Both tables are filled completely with values inside the allowed range, so a row that
        // spoils one entry is refused for that entry alone.
        for (int t = 0; t < 16; ++t)
            DefTarifs.Tarifs[t].Tarif = 1.5;
        for (int b = 0; b < 6; ++b)
            DefBagagTarifs.Bagag[b] = 0.25;
    }

    // Each row starts from a fresh route, no messages and refilled defaults, so rows do not depend
    // on their order.
    void Run(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << ": " << c.what);
            ui.errors.clear();
            // This must come before the change, because a change may write to the global tables;
            // the tariff of 200000 set for kinds 4 and 5 would otherwise fail the rows after it.
            SetDefaults();
            TMarchData m = Complete(c.kind);
            c.change(m);
            EXPECT_EQ(m.CheckForKKM(), c.message.empty());
            if (c.message.empty())
                EXPECT_TRUE(ui.errors.empty());
            else
                EXPECT_EQ(ui.errors, std::vector<std::string>{c.message});
        }
    }
};

void Nothing(TMarchData&) {}

TEST_F(CheckForKKMTest, Kind0)
{
    // The order fixed here is number, rigidity, fee, fare. The fare limit lies between 65535.49
    // and 65535.5, as if the amount were rounded to whole roubles before being compared with
    // 65535. A fee of 0 is a valid value and not an empty one, and -2 is reported as out of range
    // and not as empty.
    Run({
        {"complete", 0, Nothing, ""},
        {"only the first failing rule", 0, [](TMarchData& m) { m.Header.NumMarch.Length = 0; m.Header.TypJest = 255; }, Number},
        {"number of five", 0, [](TMarchData& m) { m.SetNumMarchText("12345"); }, NumberLength},
        {"rigidity", 0, [](TMarchData& m) { m.Header.TypJest = 255; m.Header.StrahSbor = NotSetMoney; }, TypJest},
        {"rigidity 2", 0, [](TMarchData& m) { m.Header.TypJest = 2; }, TypJestRange},
        {"fee", 0, [](TMarchData& m) { m.Header.StrahSbor = NotSetMoney; m.Header.Stoim = NotSetMoney; }, StrahSbor},
        {"fare", 0, [](TMarchData& m) { m.Header.Stoim = NotSetMoney; }, Stoim},
        {"fare 65535", 0, [](TMarchData& m) { m.Header.Stoim = RoublesToCurrency(65535.49); }, ""},
        {"fare 65535.5", 0, [](TMarchData& m) { m.Header.Stoim = RoublesToCurrency(65535.5); }, StoimRange},
        {"fee -2", 0, [](TMarchData& m) { m.Header.StrahSbor = RoublesToCurrency(-2); }, StrahSborRange},
        {"fee 0", 0, [](TMarchData& m) { m.Header.StrahSbor = 0; }, ""},
        {"stop count plays no part", 0, [](TMarchData& m) { m.Header.KolOst = -1; }, ""},
    });
}

TEST_F(CheckForKKMTest, Kind1)
{
    // Rounding is checked before the number, followed by stop count, rigidity, stop names and
    // fares. A fare of -1 means not entered, while -0.5 is a value out of range; a table with 5
    // fares where 6 are needed also counts as not entered. With rounding code 0 the limit is 65535
    // roubles inclusive, so 65535.01 fails.
    Run({
        {"complete", 1, Nothing, ""},
        {"rounding first", 1, [](TMarchData& m) { m.Header.Okrug = 255; m.Header.NumMarch.Length = 0; }, Okrug},
        {"number", 1, [](TMarchData& m) { m.Header.NumMarch.Length = 0; m.Header.KolOst = -1; }, Number},
        {"stop count", 1, [](TMarchData& m) { m.Header.KolOst = -1; m.Header.TypJest = 255; }, KolOst},
        {"rigidity", 1, [](TMarchData& m) { m.Header.TypJest = 255; m.Osts[0].Length = 0; }, TypJest},
        {"stop name", 1, [](TMarchData& m) { m.Osts[2].Length = 0; m.Tarifs[0] = -1; }, Osts},
        {"a fare of -1", 1, [](TMarchData& m) { m.Tarifs[3] = -1; }, Tarifs},
        {"fares short", 1, [](TMarchData& m) { m.Tarifs.pop_back(); }, Tarifs},
        {"65535 at 1 rouble", 1, [](TMarchData& m) { m.Tarifs[1] = 65535; }, ""},
        {"65535.01 at 1 rouble", 1, [](TMarchData& m) { m.Tarifs[1] = 65535.01L; }, TarifsRange},
        {"negative fare", 1, [](TMarchData& m) { m.Tarifs[1] = -0.5; }, TarifsRange},
        {"fee and fare play no part", 1, [](TMarchData& m) { m.Header.StrahSbor = NotSetMoney; }, ""},
    });
}

TEST_F(CheckForKKMTest, Kind2)
{
    // The two tariffs are checked before stop names and distances. Fares are computed from them:
    // 20000 per km over the whole 3.5 km gives 70000, beyond the 65535 of code 0 but within the
    // 655350 of code 1. That last row must call ApplyOkrug as well as set the header, or the old
    // limit would stay. A distance has no practical upper limit for this kind, but 0 is refused.
    Run({
        {"complete", 2, Nothing, ""},
        {"rounding", 2, [](TMarchData& m) { m.Header.Okrug = 255; }, Okrug},
        {"number of five", 2, [](TMarchData& m) { m.SetNumMarchText("ABCDE"); }, NumberLength},
        {"stop count", 2, [](TMarchData& m) { m.Header.KolOst = -1; }, KolOst},
        {"rigidity", 2, [](TMarchData& m) { m.Header.TypJest = 255; m.Header.TarifProezd = -1; }, TypJest},
        {"passenger tariff", 2, [](TMarchData& m) { m.Header.TarifProezd = -1; m.Header.TarifBagag = -1; }, TarifProezd},
        {"baggage tariff", 2, [](TMarchData& m) { m.Header.TarifBagag = -1; m.Osts[0].Length = 0; }, TarifBagag},
        {"stop name", 2, [](TMarchData& m) { m.Osts[1].Length = 0; m.Rasts[0] = -1; }, Osts},
        {"distance", 2, [](TMarchData& m) { m.Rasts[1] = -1; }, Rasts},
        {"distance 0", 2, [](TMarchData& m) { m.Rasts[0] = 0; }, RastsRange},
        {"a long distance", 2, [](TMarchData& m) { m.Rasts[0] = 5000; }, ""},
        {"fares beyond 65535 at 1 rouble", 2, [](TMarchData& m) { m.Header.TarifProezd = 20000; }, TarifsRange},
        {"the same at 10 roubles", 2, [](TMarchData& m) { m.Header.Okrug = 1; m.ApplyOkrug(1); m.Header.TarifProezd = 20000; }, ""},
    });
}

TEST_F(CheckForKKMTest, Kind3)
{
    // The order is number, name, group, fee, fare. Both name lines must be filled, and they share
    // one message. Group 0 means not chosen, 8 is the last accepted value, and 9 is out of range.
    Run({
        {"complete", 3, Nothing, ""},
        {"number", 3, [](TMarchData& m) { m.Header.NumMarch.Length = 0; m.Header.NameMarch1.Length = 0; }, Number},
        {"first name line", 3, [](TMarchData& m) { m.Header.NameMarch1.Length = 0; m.Header.Group = 0; }, Name},
        {"second name line", 3, [](TMarchData& m) { m.Header.NameMarch2.Length = 0; }, Name},
        {"group", 3, [](TMarchData& m) { m.Header.Group = 0; m.Header.StrahSbor = NotSetMoney; }, Group},
        {"group 9", 3, [](TMarchData& m) { m.Header.Group = 9; }, GroupRange},
        {"group 8", 3, [](TMarchData& m) { m.Header.Group = 8; }, ""},
        {"fee", 3, [](TMarchData& m) { m.Header.StrahSbor = NotSetMoney; m.Header.Stoim = NotSetMoney; }, StrahSbor},
        {"fee 65536", 3, [](TMarchData& m) { m.Header.StrahSbor = RoublesToCurrency(65536); }, StrahSborRange},
        {"fare", 3, [](TMarchData& m) { m.Header.Stoim = NotSetMoney; }, Stoim},
        {"fare 70000", 3, [](TMarchData& m) { m.Header.Stoim = RoublesToCurrency(70000); }, StoimRange},
        {"rigidity plays no part", 3, [](TMarchData& m) { m.Header.TypJest = 255; }, ""},
    });
}

TEST_F(CheckForKKMTest, Kinds4And5)
{
    for (std::uint8_t kind : {std::uint8_t(4), std::uint8_t(5)}) {
        // Distances must lie above 0 and at most at 655.35 km. In the row for fares beyond 9999999
        // the baggage tariffs of 167772 stay under their own bound of 167772.15, so the default
        // tariff rule passes and the product fails: 655 km at 167772 is already about 110 million.
        Run({
            {"complete", kind, Nothing, ""},
            {"number", kind, [](TMarchData& m) { m.Header.NumMarch.Length = 0; }, Number},
            {"name", kind, [](TMarchData& m) { m.Header.NameMarch2.Length = 0; m.Header.Group = 0; }, Name},
            {"group", kind, [](TMarchData& m) { m.Header.Group = 0; m.Header.KolOst = -1; }, Group},
            {"group 200", kind, [](TMarchData& m) { m.Header.Group = 200; }, GroupRange},
            {"stop count", kind, [](TMarchData& m) { m.Header.KolOst = -1; m.Header.StrahSbor = NotSetMoney; }, KolOst},
            {"fee", kind, [](TMarchData& m) { m.Header.StrahSbor = NotSetMoney; m.Osts[0].Length = 0; }, StrahSbor},
            {"fee 100000", kind, [](TMarchData& m) { m.Header.StrahSbor = RoublesToCurrency(100000); }, StrahSborRange},
            {"stop name", kind, [](TMarchData& m) { m.Osts[0].Length = 0; m.Rasts[0] = -1; }, Osts},
            {"distance", kind, [](TMarchData& m) { m.Rasts[0] = -1; }, Rasts},
            {"distances short", kind, [](TMarchData& m) { m.Rasts.pop_back(); }, Rasts},
            {"0 km", kind, [](TMarchData& m) { m.Rasts[0] = 0; }, RastsRange},
            {"655.36 km", kind, [](TMarchData& m) { m.Rasts[0] = 655.36; }, RastsRange},
            {"655.35 km", kind, [](TMarchData& m) { m.Rasts[0] = 655.35; }, ""},
            {"a default tariff of 200000", kind, [](TMarchData&) { DefTarifs.Tarifs[15].Tarif = 200000; }, DefTarifsRange},
            {"fares beyond 9999999", kind, [](TMarchData& m) { DefBagagTarifs.Bagag[5] = 167772; DefBagagTarifs.Bagag[2] = 167772; m.Rasts = {655, 655}; }, TarifsRange},
            {"no rounding or rigidity asked", kind, [](TMarchData& m) { m.Header.Okrug = 255; m.Header.TypJest = 255; m.Header.Stoim = NotSetMoney; }, ""},
        });
    }
}

TEST_F(CheckForKKMTest, CheckingComputesTheFares)
{
    TMarchData m = Complete(mkMejdugorod);
    ASSERT_TRUE(m.CheckForKKM());
    // The check fills Tarifs as it goes. Pairs run in the order 0-1, 0-2, 1-2, each with passenger
    // fare then baggage fare: 1.5 km gives 3 and 0.75, 3.5 km gives 7 and 1.75, 2 km gives 4 and
    // 1.
    EXPECT_EQ(m.Tarifs, (std::vector<long double>{3, 0.75, 7, 1.75, 4, 1}));
}

TEST_F(CheckForKKMTest, OneStopHasNothingToCheck)
{
    for (std::uint8_t kind : {mkPrigorod, mkMejdugorod, mkPrigorodM, mkMejdugorodM}) {
        SCOPED_TRACE(int(kind));
        TMarchData m = Complete(kind);
        // With one stop there are no pairs and no gaps, so empty fare and distance tables are
        // complete and not missing.
        m.Header.KolOst = 1;
        m.Osts.resize(1);
        m.Tarifs.clear();
        m.Rasts.clear();
        EXPECT_TRUE(m.CheckForKKM());
        EXPECT_TRUE(m.Tarifs.empty());
        // The name of the single stop is still required, so blanking it must turn the same route
        // into a refused one.
        m.SetOstName(0, "");
        EXPECT_FALSE(m.CheckForKKM());
    }
    // Messages are not cleared between kinds. Four equal entries mean one refusal for each kind
    // and nothing from the four passing checks.
    EXPECT_EQ(ui.errors, std::vector<std::string>(4, Osts));
}

TEST_F(CheckForKKMTest, KindAbove5Passes)
{
    // The route is left as constructed, with nothing filled in, so passing means that no rule
    // applies to this kind.
    TMarchData m(6);
    EXPECT_TRUE(m.CheckForKKM());
}

TEST(DefTarifsInRange, Bounds)
{
    struct Case {
        // An index of 0 or more picks a passenger tariff, and a negative one picks baggage entry
        // -tarif - 1, so -3 is Bagag[2] and -6 is Bagag[5], the last.
        int tarif;
        double value;
        bool inRange;
    } cases[] = {{0, 167772.15, true}, {0, 167772.16, false}, {15, 0, true},
                 {15, -0.01, false},   {-3, -1, false},       {-6, 167772.15, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tarif << " " << c.value);
        // Both tables start at zero, which is in range, so the one entry set below decides the
        // result.
        TVemtar9TarifTable tarifs{};
        TVemtar9BagagTable bagag{};
        if (c.tarif >= 0)
            tarifs.Tarifs[c.tarif].Tarif = c.value;
        else
            bagag.Bagag[-c.tarif - 1] = c.value;
        EXPECT_EQ(DefTarifsInRange(tarifs, bagag), c.inRange);
    }
}

} // namespace
