// Default editors per value type: 1 000 000 ItemForValueType lookups over
// the fourteen value types against std::lower_bound over the same sorted
// (data type, version) pairs.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "bench/common/bench_timing.h"
#include "ui/data/values/value_types.h"
#include "ui/editors_ext/default_editors.h"

using namespace editors;

int main() {
    data::RegisterValueTypes();
    RegisterDefaultEditors();
    TcxEditDataRegisteredRepositoryItems* registry = DefaultEditorsRegistry();
    std::vector<data::TcxValueTypeClass> types;
    for (int i = 0; i < data::cxValueTypeClasses()->Count(); ++i) types.push_back(data::cxValueTypeClasses()->Items(i));
    std::vector<data::TcxValueTypeClass> queries;
    for (int i = 0; i < 1000000; ++i) queries.push_back(types[static_cast<std::size_t>(i * 7 % types.size())]);

    std::vector<std::pair<std::uintptr_t, int>> pairs;
    // The pairs keep the registry's own order and are not sorted here, so the binary search below
    // works only while Entries() is ordered by data type.
    for (const TcxEditRegisteredRepositoryItemsData& e : registry->Entries()) pairs.emplace_back(e.DataType, e.Version);

    std::uintptr_t sink = 0;
    const double ours = bench::BestMilliseconds(5, [&] {
        for (data::TcxValueTypeClass type : queries)
            sink += reinterpret_cast<std::uintptr_t>(registry->ItemForValueType(type));
    });
    const double ref = bench::BestMilliseconds(5, [&] {
        for (data::TcxValueTypeClass type : queries) {
            // The version in the key is a filler: the comparison looks at the data type alone, so
            // the search stops at the first entry of that type whatever its version.
            const auto key = std::make_pair(reinterpret_cast<std::uintptr_t>(type), 0);
            auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                       [](const auto& a, const auto& b) { return a.first < b.first; });
            // The search gives end() when every data type is smaller than the key, and end() must
            // not be dereferenced.
            sink += it == pairs.end() ? 0 : it->first;
        }
    });
    bench::ReportRatio("ItemForValueType, 1 000 000 lookups", ours, "std::lower_bound", ref, 2.0);
    // Printing a byte of the sum keeps the optimiser from dropping the lookups. The sum is built
    // from addresses, so it may differ from run to run.
    std::printf("(%zu)\n", static_cast<std::size_t>(sink & 0xFF));
    UnregisterDefaultEditors();
    FreeSharedEditRepository();
    return 0;
}
