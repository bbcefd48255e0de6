// Filtering and case-insensitive search of the data controller beside Qt 5:
// a million records of a distance and a Russian stop name, filtered by
// "distance > 500 AND name LIKE '%ово%'" ignoring case, and searched for a
// name typed in other letter case; then a million route records with a
// fractional distance, filtered by "distance > 30 AND name LIKE '%ово%'"
// in its case. Qt's side is a proxy model over a table model of the same
// records; both sides are timed in turns in one run. The heap each side's
// records take is printed beside the times.
#include <malloc.h>

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVector>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/common/bench_timing.h"
#include "platform/rtl/textcase.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/data/filter/folded_like.h"
#include "ui/data/rows/data_filter_criteria.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/values/value_types.h"

namespace {

using platform::Variant;

constexpr int Records = 1000000;
constexpr int MinDistance = 500;

// Stop names of 8 to 20 characters: a stem and the record's number.
const char* const Stems[] = {"Заводская",  "Садовая",   "Вокзал",     "Больница",   "Новоселки", "Сосновка",
                             "Школа",      "Рынок",     "Березовая",  "Почта",      "Гагарина",  "Дуброво",
                             "Лесная",     "Озерная",   "Полевая",    "Кирово",     "Мост",      "Парк",
                             "Церковь",    "Стадион",   "Котово",     "Аэропорт",   "Депо",      "Луговая"};

std::string NameOf(int record) {
    const int n = static_cast<int>(std::int64_t{record} * 7919 % Records);
    return std::string(Stems[n % std::size(Stems)]) + " " + std::to_string(n);
}
int DistanceOf(int record) { return static_cast<int>(std::int64_t{record} * 104729 % 1000); }

struct Item : platform::Derive<Item, platform::TObject> {};

// Items of the types, in order, that the controller's `items` own.
void AddItems(data::TcxDataController& controller, std::vector<std::unique_ptr<Item>>& items,
              std::initializer_list<data::TcxValueTypeClass> types) {
    for (auto type : types) {
        items.push_back(std::make_unique<Item>());
        controller.AddItem(items.back().get());
        controller.SetItemValueTypeClass(controller.ItemCount() - 1, type);
    }
}

class Controller : public data::TcxDataController {
public:
    Controller() {
        AddItems(*this, items_, {data::TcxIntegerValueType::Class(), data::TcxStringValueType::Class()});
        BeginUpdate();
        SetRecordCount(Records);
        for (int r = 0; r < Records; ++r) {
            SetValue(r, 0, DistanceOf(r));
            SetValue(r, 1, NameOf(r));
        }
        EndUpdate();
        Filter().SetOptions(data::fcoCaseInsensitive);
        Filter().AddCondition(nullptr, GetItem(0), std::to_string(MinDistance), Variant(MinDistance),
                              data::foGreater);
        Filter().AddCondition(nullptr, GetItem(1), "%ово%", Variant("%ово%"), data::foLike);
    }
    ~Controller() override { ClearFields(); }

private:
    std::vector<std::unique_ptr<Item>> items_;
};

class Model : public QAbstractTableModel {
public:
    Model() {
        distances.reserve(Records);
        names.reserve(Records);
        for (int r = 0; r < Records; ++r) {
            distances.push_back(DistanceOf(r));
            names.push_back(QString::fromStdString(NameOf(r)));
        }
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : Records; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        if (index.column() == 0) return distances[index.row()];
        return names[index.row()];
    }
    QVector<int> distances;
    QVector<QString> names;
};

// A proxy filters its whole source when first asked for its rows; changing
// the filter of a proxy that shows every row removes them range by range,
// which is far slower in Qt 5, so each run takes a new proxy.
class Proxy : public QSortFilterProxyModel {
protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const QAbstractItemModel* model = sourceModel();
        return model->data(model->index(row, 0, parent)).toInt() > MinDistance &&
               model->data(model->index(row, 1, parent)).toString().contains(QStringLiteral("ово"), Qt::CaseInsensitive);
    }
};

// The route records: id, route, stop name, a distance in kilometres with
// three decimals (0 to 60) and a fare in kopecks.
constexpr double MinFraction = 30;
double FractionOf(int record) { return static_cast<double>(std::int64_t{record} * 104729 % 60000) / 1000; }
int RouteOf(int record) { return record % 120 + 1; }
std::int64_t FareOf(int record) { return 1500 + std::int64_t{record} % 40 * 250; }

class Routes : public data::TcxDataController {
public:
    Routes() {
        AddItems(*this, items_,
                 {data::TcxIntegerValueType::Class(), data::TcxIntegerValueType::Class(),
                  data::TcxStringValueType::Class(), data::TcxFloatValueType::Class(),
                  data::TcxLargeIntValueType::Class()});
        BeginUpdate();
        SetRecordCount(Records);
        for (int r = 0; r < Records; ++r) {
            SetValue(r, 0, r);
            SetValue(r, 1, RouteOf(r));
            SetValue(r, 2, NameOf(r));
            SetValue(r, 3, FractionOf(r));
            SetValue(r, 4, static_cast<long long>(FareOf(r)));
        }
        EndUpdate();
    }
    ~Routes() override { ClearFields(); }

    // The filter set anew as a program sets it, in the order asked.
    int Filtered(bool distanceFirst) {
        BeginUpdate();
        Filter().RemoveAll();
        const auto distance = [&] {
            Filter().AddCondition(nullptr, GetItem(3), "30", Variant(MinFraction), data::foGreater);
        };
        const auto name = [&] { Filter().AddCondition(nullptr, GetItem(2), "%ово%", Variant("%ово%"), data::foLike); };
        if (distanceFirst) distance();
        name();
        if (!distanceFirst) distance();
        Filter().SetActive(true);
        EndUpdate();
        return RowTotal();
    }

private:
    std::vector<std::unique_ptr<Item>> items_;
};

class RouteModel : public QAbstractTableModel {
public:
    RouteModel() {
        names.reserve(Records);
        distances.reserve(Records);
        for (int r = 0; r < Records; ++r) {
            names.push_back(QString::fromStdString(NameOf(r)));
            distances.push_back(FractionOf(r));
        }
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : Records; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        const int r = index.row();
        switch (index.column()) {
        case 0: return r;
        case 1: return RouteOf(r);
        case 2: return names[r];
        case 3: return distances[r];
        default: return static_cast<qlonglong>(FareOf(r));
        }
    }
    QVector<QString> names;
    QVector<double> distances;
};

class RouteProxy : public QSortFilterProxyModel {
public:
    bool distanceFirst = true;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const QAbstractItemModel* model = sourceModel();
        const auto distance = [&] { return model->data(model->index(row, 3, parent)).toDouble() > MinFraction; };
        const auto name = [&] {
            return model->data(model->index(row, 2, parent)).toString().contains(QStringLiteral("ово"));
        };
        return distanceFirst ? distance() && name() : name() && distance();
    }
};

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The best times of two steps taking turns, so that both meet the same load.
std::pair<double, double> BestInTurns(const std::function<void()>& first, const std::function<void()>& second,
                                      int runs = 2, int blocks = 3) {
    double a = 1e30, b = 1e30;
    for (int block = 0; block < blocks; ++block) {
        a = std::min(a, bench::BestMilliseconds(runs, first));
        b = std::min(b, bench::BestMilliseconds(runs, second));
    }
    return {a, b};
}

}  // namespace

int main() {
    const std::size_t heapAtStart = HeapInUse();
    Controller ours;
    const std::size_t heapOurs = HeapInUse() - heapAtStart;
    Model model;
    const std::size_t heapQt = HeapInUse() - heapAtStart - heapOurs;
    bench::ReportRatio("memory for the 1M records", static_cast<double>(heapOurs) / (1 << 20), "table model",
                       static_cast<double>(heapQt) / (1 << 20), 0.5, "MB");

    // Both sides filter every record afresh, in turns.
    int ourCount = 0, qtCount = 0;
    const auto filterBoth = [&] {
        return BestInTurns(
            [&] {
                ours.Filter().SetActive(false);
                ours.Filter().SetActive(true);
                ourCount = static_cast<int>(ours.Rows().VisibleRecords().size());
            },
            [&] {
                Proxy proxy;
                proxy.setSourceModel(&model);
                qtCount = proxy.rowCount();
            });
    };
    const auto [filterOurs, filterQt] = filterBoth();
    std::printf("filter: %d records pass here, %d in Qt\n", ourCount, qtCount);
    bench::ReportRatio("1M: distance > 500 AND name LIKE '%ово%' (any case)", filterOurs, "QSortFilterProxyModel",
                       filterQt, 0.5);
    // The same conditions stated text first: the filter still asks the
    // number first, so the time stays that of the line above.
    ours.Filter().SetActive(false);
    ours.Filter().RemoveAll();
    ours.Filter().AddCondition(nullptr, ours.GetItem(1), "%ово%", Variant("%ово%"), data::foLike);
    ours.Filter().AddCondition(nullptr, ours.GetItem(0), std::to_string(MinDistance), Variant(MinDistance),
                               data::foGreater);
    const auto [textFirstOurs, textFirstQt] = filterBoth();
    std::printf("filter stated text first: %d records pass here\n", ourCount);
    bench::ReportRatio("1M: name LIKE '%ово%' AND distance > 500", textFirstOurs, "QSortFilterProxyModel",
                       textFirstQt, 0.5);

    // What a folded copy of every name kept beside it could save at most:
    // the LIKE alone over every name, folded in place as the filter folds
    // it, against memmem over copies upper-cased beforehand (which cost
    // the bytes printed beside).
    {
        std::vector<std::string> names, folded;
        std::size_t foldedBytes = 0;
        for (int r = 0; r < Records; ++r) {
            names.push_back(NameOf(r));
            folded.push_back(platform::AnsiUpperCase(names.back()));
            foldedBytes += folded.back().size();
        }
        const data::TcxFoldedPattern pattern("%ОВО%", true, '%', '_');
        const std::string needle = "ОВО";
        int inPlace = 0, copied = 0;
        const auto [likeOurs, likeCopies] = BestInTurns(
            [&] {
                int n = 0;
                for (const std::string& name : names) n += pattern.Matches(name) == 1;
                inPlace = n;
            },
            [&] {
                int n = 0;
                for (const std::string& name : folded)
                    n += memmem(name.data(), name.size(), needle.data(), needle.size()) != nullptr;
                copied = n;
            });
        std::printf("LIKE alone: %d names match folded in place, %d on folded copies (%.1f MB of text)\n", inPlace,
                    copied, static_cast<double>(foldedBytes) / (1 << 20));
        bench::ReportRatio("1M: LIKE '%ово%' folding in place", likeOurs, "memmem on folded copies", likeCopies);
    }

    // The route records, filtered on the fractional distance and the name in
    // its case, the conditions stated in both orders. Qt's proxy filters its
    // source anew once invalidated.
    {
        Routes routes;
        RouteModel routeModel;
        RouteProxy proxy;
        proxy.setSourceModel(&routeModel);
        for (const bool distanceFirst : {true, false}) {
            int ourRows = 0, qtRows = 0;
            proxy.distanceFirst = distanceFirst;
            const auto [routesOurs, routesQt] = BestInTurns([&] { ourRows = routes.Filtered(distanceFirst); },
                                                            [&] {
                                                                proxy.invalidate();
                                                                qtRows = proxy.rowCount();
                                                            });
            std::printf("route filter: %d records pass here, %d in Qt\n", ourRows, qtRows);
            bench::ReportRatio(distanceFirst ? "1M: distance > 30.0 AND name LIKE '%ово%'"
                                             : "1M: name LIKE '%ово%' AND distance > 30.0",
                               routesOurs, "QSortFilterProxyModel::invalidate", routesQt, 0.5);
        }
    }

    ours.Filter().SetActive(false);
    // The last record's name, typed in capitals: only it matches.
    const std::string wanted = platform::AnsiUpperCase(NameOf(Records - 1));
    const QString qtWanted = QString::fromStdString(wanted);
    bool ourFound = false;
    int qtFound = -1;
    const auto [locateOurs, locateQt] = BestInTurns(
        [&] {
            ours.GotoFirst();
            ourFound = ours.Locate(1, wanted);
        },
        [&] {
            const QModelIndexList found =
                model.match(model.index(0, 1), Qt::DisplayRole, qtWanted, 1, Qt::MatchStartsWith);
            qtFound = found.isEmpty() ? -1 : found.first().row();
        },
        3, 3);
    std::printf("locate: found here %s at %d, in Qt at %d\n", ourFound ? "yes" : "no", ours.FocusedRecordIndex(),
                qtFound);
    bench::ReportRatio("Locate ignoring case, 1M Russian names", locateOurs, "QAbstractItemModel::match", locateQt,
                       0.5);
    return 0;
}
