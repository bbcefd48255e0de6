// Number editors: the display text of 10 000 fares through the currency
// edit's properties (the route format, as an unfocused field shows them)
// against FormatFloat of the same values and pattern.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/numformat.h"
#include "platform/rtl/variant.h"
#include "ui/editors_ext/currency_edit.h"

using namespace platform;

int main() {
    TFormatSettingsGuard russian(DefaultFormatSettings());
    const char* format = ",0.00р.;(,0.00р.)";
    std::vector<double> fares;
    for (int i = 0; i < 10000; ++i) fares.push_back((i * 7919 % 200000) / 100.0 - (i % 17 == 0 ? 500 : 0));
    std::vector<Variant> values(fares.begin(), fares.end());

    editors::TcxCurrencyEditProperties props(nullptr);
    props.SetDisplayFormat(format);
    std::size_t sink = 0;
    const double ours = bench::BestMilliseconds(5, [&] {
        std::string text;
        for (const Variant& v : values) {
            props.ConvertValueToText(v, false, text);
            sink += text.size();
        }
    });
    const double ref = bench::BestMilliseconds(5, [&] {
        for (double v : fares) sink += FormatFloat(format, v).size();
    });
    bench::ReportRatio("currency display text, 10 000 fares", ours, "FormatFloat", ref, 1.5);
    std::printf("(%zu characters)\n", sink);
    return 0;
}
