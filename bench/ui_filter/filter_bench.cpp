// Times the filter control over 1 000 conditions in 100 groups: rows from
// the criteria with the layout (at most 30 ms), painting the visible rows
// (at most 5 ms), and saving and loading the filter (at most 30 ms); loading
// a flat filter of 64 000 conditions against one of 16 000 (at most 5x: the
// load grows linearly); and reading 1 MB of "Hex:" text against a plain
// table-driven decoder (at most 2x).
#include "bench/common/bench_timing.h"

#include <array>
#include <cstdio>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/units.h"
#include "ui/controls/filter/filter_control.h"
#include "ui/controls/filter/filter_control_criteria.h"
#include "ui/controls/filter/filter_view_info.h"
#include "ui/controls/filter/stored_value_text.h"
#include "ui/data/filter/tests/test_criteria.h"
#include "ui/data/values/value_types.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"

using namespace platform;
using namespace controls;

namespace {

// Ten filterable columns, alternately texts and numbers.
class View : public Derive<View, TComponent>, public IcxFilterControl {
public:
    // The first argument of AddField runs from 1 to 10, while the methods below take indices from
    // 0 to 9: index 3 is the field made with 4 and named "Column3".
    explicit View(TComponent* owner) : Derive(owner) {
        for (int i = 0; i < 10; ++i) criteria.AddField(i + 1, "Column" + std::to_string(i));
    }
    std::string GetCaption(int index) override { return criteria.fields[index]->caption; }
    int GetCount() override { return static_cast<int>(criteria.fields.size()); }
    data::TcxFilterCriteria* GetCriteria() override { return &criteria; }
    // The criteria keep the field behind a smart pointer and this hands out a bare one, so a link
    // must not be used once the view is gone.
    TObject* GetItemLink(int index) override { return criteria.fields[index].get(); }
    int GetItemLinkID(int index) override { return criteria.fields[index]->id; }
    std::string GetItemLinkName(int index) override { return criteria.fields[index]->name; }
    std::string GetFieldName(int index) override { return criteria.fields[index]->name; }
    editors::TcxCustomEditProperties* GetProperties(int) override { return nullptr; }
    // Odd indices are integers and even ones texts. Fill and FillFlat choose their values by the
    // same parity, so a change here has to be made there too.
    data::TcxValueTypeClass GetValueType(int index) override {
        return index % 2 ? data::TcxIntegerValueType::Class() : data::TcxStringValueType::Class();
    }
    data::test::TestCriteria criteria;
};

// Builds 100 groups of ten conditions, one for each column, with And for even groups and Or for
// odd ones. Nesting the conditions gives the layout groups to work through as well as plain rows.
void Fill(View& view) {
    for (int g = 0; g < 100; ++g) {
        auto* group = view.criteria.TopGroup()->AddGroup(g % 2 ? data::TcxFilterGroupOperator::Or
                                                               : data::TcxFilterGroupOperator::And);
        for (int c = 0; c < 10; ++c) {
            auto* field = view.criteria.fields[static_cast<std::size_t>(c)].get();
            // In group 7, Column3 gets the number 73 with foGreater, while the five even columns
            // all get "Text 7" with foLike.
            if (c % 2)
                view.criteria.AddCondition(group, field, std::to_string(g * 10 + c), Variant(g * 10 + c),
                                           data::foGreater);
            else
                view.criteria.AddCondition(group, field, "Text " + std::to_string(g),
                                           Variant("Text " + std::to_string(g)), data::foLike);
        }
    }
}

// count conditions straight under the top group, Russian texts and numbers.
void FillFlat(View& view, int count) {
    view.criteria.LockChanges();
    for (int i = 0; i < count; ++i) {
        // As 10 is even, i % 10 has the same parity as i, so an odd i lands on a number column: i
        // = 13 puts 13 on Column3, and i = 14 puts a text on Column4.
        auto* field = view.criteria.fields[static_cast<std::size_t>(i % 10)].get();
        if (i % 2)
            view.criteria.AddCondition(view.criteria.TopGroup(), field, std::to_string(i), Variant(i), data::foGreater);
        else
            view.criteria.AddCondition(view.criteria.TopGroup(), field, "Остановка " + std::to_string(i),
                                       Variant("Остановка " + std::to_string(i)), data::foLike);
    }
    view.criteria.UnlockChanges();
}

// The time to load a flat filter of count conditions into a control.
double FlatLoadMilliseconds(TForm* form, int count) {
    auto* view = new View(form);
    FillFlat(*view, count);
    auto* control = new TcxFilterControl(form);
    control->SetParent(form);
    control->SetBounds(0, 0, 800, 600);
    control->SetLinkComponent(view);
    control->RowsFromCriteria();
    TMemoryStream stream;
    control->SaveToStream(stream);
    // Only loading is timed; filling the criteria, building the rows and saving the stream are
    // done beforehand.
    const double ms = bench::BestMilliseconds(2, [&] {
        // Saving leaves the position at the end of the stream, and so does a load that reads it
        // through, so every run has to rewind first.
        stream.SetPosition(0);
        control->LoadFromStream(stream);
    }, false);
    // The form owns both objects but would free them only at its own end. Deleting them here keeps
    // the smaller filter from staying on the form while the larger one is timed. The control goes
    // first because it is linked to the view.
    delete control;
    delete view;
    return ms;
}

// Gives 0 to 15 for a hex digit of either case and -1 for other characters. The table is built
// once, on the first call.
int HexValue(char c) {
    static const std::array<signed char, 256> table = [] {
        std::array<signed char, 256> t{};
        // Zero is the value of the digit '0', so the zeroed array can't mark non-digits and is
        // overwritten with -1 first.
        t.fill(-1);
        for (int i = 0; i < 10; ++i) t['0' + i] = static_cast<signed char>(i);
        for (int i = 0; i < 6; ++i) t['A' + i] = t['a' + i] = static_cast<signed char>(10 + i);
        return t;
    }();
    // Where char is signed, a byte above 127 would be a negative index without the cast.
    return table[static_cast<unsigned char>(c)];
}

// The reference: one table look-up per digit, no checks beyond that.
void PlainDecode(const std::string& text, TMemoryStream& stream) {
    // Two digits make one byte, and the halving drops an odd digit at the end.
    std::string bytes(text.size() / 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(HexValue(text[2 * i]) * 16 + HexValue(text[2 * i + 1]));
    stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

}  // namespace

int main() {
    // The backend is set before the forms are initialised, and the units are added before
    // InitializeUnits. The end of main undoes this in reverse.
    HeadlessBackend screen(1024, 768);
    SetBackend(&screen);
    InitializeForms();
    foundation::ComputePlatformFlags();
    foundation::AddPainterUnits();
    foundation::AddLookAndFeelUnits();
    InitializeUnits();

    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, 820, 640);
    form->Show();
    auto* view = new View(form);
    Fill(*view);
    auto* control = new TcxFilterControl(form);
    control->SetParent(form);
    control->SetBounds(0, 0, 800, 600);
    control->SetLinkComponent(view);
    std::printf("%zu rows\n", control->Rows().size());

    const double rows = bench::BestMilliseconds(10, [&] { control->RowsFromCriteria(); });
    // The fixed target stands in as the reference time with a limit of 1, so 24 ms against 30
    // gives a ratio of 0.8 and passes.
    bench::ReportRatio("rows from 1 000 conditions + layout", rows, "target", 30, 1);
    const double paint = bench::BestMilliseconds(20, [&] { control->ViewInfo()->Paint(); });
    bench::ReportRatio("painting the visible rows", paint, "target", 5, 1);
    const double saveLoad = bench::BestMilliseconds(10, [&] {
        TMemoryStream stream;
        control->SaveToStream(stream);
        stream.SetPosition(0);
        control->LoadFromStream(stream);
    });
    bench::ReportRatio("save and load 1 000 conditions", saveLoad, "target", 30, 1);

    const double small = FlatLoadMilliseconds(form, 16000);
    const double large = FlatLoadMilliseconds(form, 64000);
    // Four times the conditions should take about four times as long, so the limit of 5 leaves a
    // quarter to spare, while quadratic growth would give about 16.
    bench::ReportRatio("loading 64 000 flat conditions", large, "16 000", small, 5);

    std::string text = "Hex:";
    // 1 << 20 rounds of two digits decode to 1 MB. The first digit takes lower case as well: round
    // 16 appends "a0".
    for (int i = 0; i < 1 << 20; ++i) text += "0123456789ABCDEFabcdef"[i % 22], text += "0123456789ABCDEF"[i % 16];
    // PlainDecode knows no prefix and would decode "Hex:" as two bytes of its own.
    const std::string digits = text.substr(4);
    const double ours = bench::BestMilliseconds(10, [&] {
        TMemoryStream stream;
        HexTextToStream(text, &stream);
    });
    const double plain = bench::BestMilliseconds(10, [&] {
        TMemoryStream stream;
        PlainDecode(digits, stream);
    });
    bench::ReportRatio("HexTextToStream, 1 MB", ours, "table-driven decoder", plain, 2);

    // Frees the view and the control with the form, while the units and the backend are still
    // there. The backend is unset last, before the local screen it points to goes out of scope.
    delete form;
    FinalizeUnits();
    FinalizeForms();
    SetBackend(nullptr);
    return 0;
}
