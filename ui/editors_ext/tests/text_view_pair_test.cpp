// Every text kind paints a cell through the text view pair: the view data
// its properties make turns the value into the kind's text, measures it
// and paints it. The cells are drawn into text_view_pair.png.
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/datetext.h"
#include "ui/editors/combo_box_properties.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/mask_edit_properties.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/editors/text_edit_view.h"
#include "ui/editors_ext/calc_edit.h"
#include "ui/editors_ext/currency_edit.h"
#include "ui/editors_ext/date_edit_properties.h"
#include "ui/editors_ext/time_edit_properties.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/containers/container_style.h"

namespace editors::testing {
namespace {

using namespace platform;

// Runs seven kinds of text properties through one and the same path. Each makes its own view data
// and view info; the view data lays out the cell, puts the value's text into the info, and the
// info paints it. The layout comes before the text and the painting last, because the info carries
// the state between these calls. One style and one canvas serve all the kinds.
TEST_F(EditorsTest, TextKindsMeasureAndPaintTheirTextInCells) {
    foundation::TcxContainerStyles styles(nullptr, &foundation::NewContainerStyle<TcxEditStyle>);
    auto* style = static_cast<TcxEditStyle*>(styles.NormalStyle());
    style->SetColor(clWindow);
    // Made ahead of the list because its format has to be set first; the list then takes over the
    // pointer.
    auto currency = std::make_unique<TcxCurrencyEditProperties>(nullptr);
    currency->SetDisplayFormat(",0.00р.;(,0.00р.)");
    // The owning pointer makes a case movable but not copyable, which is why the list is filled by
    // push_back and not from an initializer list.
    struct Case {
        std::unique_ptr<TcxCustomEditProperties> properties;
        Variant value;
        std::string text;
    };
    std::vector<Case> cases;
    cases.push_back({std::make_unique<TcxTextEditProperties>(nullptr), Variant("Лахта"), "Лахта"});
    cases.push_back({std::make_unique<TcxMaskEditProperties>(nullptr), Variant("Ольгино"), "Ольгино"});
    // As a double 2.675 lies just below the tie, yet the text expected is 2,68.
    cases.push_back({std::move(currency), Variant(2.675), "2,68р"});
    cases.push_back({std::make_unique<TcxCalcEditProperties>(nullptr), Variant(12.5), "12,5"});
    cases.push_back({std::make_unique<TcxDateEditProperties>(nullptr), Variant(EncodeDate(2007, 3, 5)), "05.03.2007"});
    cases.push_back({std::make_unique<TcxTimeEditProperties>(nullptr), Variant(EncodeTime(10, 30, 0, 0)), "10:30:00"});
    cases.push_back({std::make_unique<TcxComboBoxProperties>(nullptr), Variant("Горская"), "Горская"});

    const int width = 160, height = 22;
    CanvasSurface sheet(width, height * static_cast<int>(cases.size()));
    int top = 0;
    for (Case& c : cases) {
        // The create calls return bare pointers, and the caller takes ownership of them.
        std::unique_ptr<TcxCustomEditViewData> data(c.properties->CreateViewData(style, true));
        std::unique_ptr<TcxCustomEditViewInfo> info(c.properties->CreateViewInfo());
        auto* textData = dynamic_cast<TcxCustomTextEditViewData*>(data.get());
        auto* textInfo = dynamic_cast<TcxCustomTextEditViewInfo*>(info.get());
        // A kind whose data or info is not of the text family stops the test here, before the null
        // pointers are used.
        ASSERT_TRUE(textData && textInfo) << c.text;
        const TRect cell{0, top, width, top + height};
        data->CalculateLayout(sheet.canvas(), cell, TPoint{-1, -1}, false, info.get(), false);
        data->EditValueToDrawValue(sheet.canvas(), c.value, info.get());
        EXPECT_EQ(textInfo->Text, c.text);
        // Best fit measures the same text.
        sheet.canvas()->AssignFont(style->GetFont());
        // The measured width may include room around the text, so it only has to be no narrower
        // than the text in the style's font.
        const int measured = textData->GetContentSize(sheet.canvas(), c.value, -1, 1).cx;
        EXPECT_GE(measured, sheet.canvas()->WidthOfText(c.text)) << c.text;
        info->Paint(sheet.canvas());
        top += height;
    }
    EXPECT_TRUE(sheet.Save("text_view_pair.png"));
}

}  // namespace
}  // namespace editors::testing
