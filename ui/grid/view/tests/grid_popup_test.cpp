// The popup list: a check toggles and keeps the popup open, another item
// closes it; a scroll bar's width when not all items show; a list of a
// hundred thousand values stays within the work area; and a sheet of a
// popup list with checks and a separator in each look.
#include <gtest/gtest.h>

#include "platform/forms/list_items.h"
#include "platform/forms/screen.h"
#include "platform/user/system.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/view/grid_popup.h"
#include "ui/grid/view/tests/view_test_support.h"

namespace grid::testing {
namespace {

using platform::TPoint;
using platform::TRect;

// The first three entries can be checked; a "-" entry is a separator line.
class TTestPopupListBox : public platform::Derive<TTestPopupListBox, TcxGridPopupListBox> {
public:
    using Derive::Derive;
    bool IsItemCheckable(int index) override { return index < 3; }
    void DrawItemText(foundation::TcxCanvas* canvas, int index, platform::TOwnerDrawState state,
                      const TRect& r) override {
        if (Items()->Get(index) != "-") {
            TcxGridPopupListBox::DrawItemText(canvas, index, state, r);
            return;
        }
        canvas->FillWithColor(r, Color());
        InnerBox()->LookAndFeel()->ActivePainter()->PaintSeparator(
            canvas, {r.Left + 2, (r.Top + r.Bottom) / 2 - 1, r.Right - 2, (r.Top + r.Bottom) / 2 + 1}, false);
    }
};

class PopupTest : public ViewTest {
protected:
    // A popup owned by a cell of a new view, holding a list of `entries`.
    TTestPopupListBox* OpenList(const std::vector<std::string>& entries, TcxGrid* target = nullptr) {
        TTestView* view = NewCellsView(target);
        popup = new TcxCustomGridPopup(view);
        auto* list = new TTestPopupListBox(popup);
        list->SetShowChecks(true);
        for (const std::string& entry : entries) list->Items()->Add(entry);
        list->OnItemClick = [this](platform::TObject*, int index) { clicked.push_back(index); };
        TTestCell* cell = view->TestViewInfo()->Cell(1, 0);
        cell->popup = popup;
        cell->SetState(gcsHot);
        cell->SetState(gcsPressed);
        list->AdjustSize();
        popup->CalculateSize();
        Pump();
        return list;
    }
    void ClickItem(TTestPopupListBox* list, int index) {
        const TRect r = list->ItemRect(index);
        const TPoint p = list->ClientToScreen({r.Left + 10, (r.Top + r.Bottom) / 2});
        screen->MoveMouse(p.X, p.Y);
        Pump();
        screen->Click(p.X, p.Y);
        Pump();
    }
    TcxCustomGridPopup* popup = nullptr;
    std::vector<int> clicked;
};

TEST_F(PopupTest, ACheckTogglesAndKeepsThePopupOpenAnotherItemClosesIt) {
    TTestPopupListBox* list = OpenList({"Москва", "Тверь", "Клин", "(Все)", "(Пустые)"});
    ASSERT_TRUE(popup->IsShown());
    ClickItem(list, 1);
    EXPECT_TRUE(list->IsChecked(1));
    EXPECT_TRUE(popup->IsShown());
    ClickItem(list, 1);
    EXPECT_FALSE(list->IsChecked(1));
    EXPECT_TRUE(popup->IsShown());
    ClickItem(list, 3);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(clicked, (std::vector<int>{1, 1, 3}));
    // Changing whether checks show forgets them.
    list->SetChecked(0, true);
    list->SetShowChecks(false);
    list->SetShowChecks(true);
    EXPECT_FALSE(list->IsChecked(0));
    platform::TObject::Free(popup);
}

TEST_F(PopupTest, NotAllItemsShownAddsTheScrollBarsWidth) {
    std::vector<std::string> entries(10, "Остановка Центральный рынок");
    TTestPopupListBox* list = OpenList(entries);
    const int all = list->Width();
    EXPECT_EQ(list->Height(), 10 * list->CalculateItemHeight());
    list->SetMaxVisibleItemCount(3);
    list->AdjustSize();
    EXPECT_EQ(list->Height(), 3 * list->CalculateItemHeight());
    EXPECT_EQ(list->Width(), all + platform::GetSystemMetrics(platform::SM_CXVSCROLL));
    // Never narrower than what the popup asks for.
    list->SetMaxWidth(5);
    list->AdjustSize();
    EXPECT_EQ(list->Width(), std::max(list->MinWidth(), 5 + platform::GetSystemMetrics(platform::SM_CXVSCROLL)));
    platform::TObject::Free(popup);
}

// With no limit on the visible count a list is as tall as its items; a
// hundred thousand values would make it over a million pixels high. It
// stays within the work area of its monitor and scrolls instead.
TEST_F(PopupTest, AHundredThousandValuesStayWithinTheWorkArea) {
    std::vector<std::string> entries;
    entries.reserve(100000);
    for (int i = 0; i < 100000; ++i) entries.push_back("Значение " + std::to_string(i));
    TTestPopupListBox* list = OpenList(entries);
    const TRect workArea = foundation::MonitorAreaAtPoint({0, 0});
    EXPECT_LE(popup->Height(), workArea.Height());
    EXPECT_GT(list->Height(), workArea.Height() / 2);
    EXPECT_EQ(list->Height() % list->CalculateItemHeight(), 0);
    std::vector<std::string> few{"Значение 1"};
    platform::TStringList shortList;
    shortList.Add("Значение 99999");
    list->AdjustSize(&shortList);
    EXPECT_EQ(list->Height(), list->CalculateItemHeight());
    platform::TObject::Free(popup);
}

TEST_F(PopupTest, SheetOfPopupListsWithChecksAndASeparator) {
    form->SetClientSize(760, 300);
    grid->SetVisible(false);
    constexpr foundation::TcxLookAndFeelKind looks[] = {foundation::lfStandard, foundation::lfFlat,
                                                        foundation::lfUltraFlat, foundation::lfOffice11};
    // A popup that opens closes the others: each is copied into the sheet
    // while it shows.
    std::vector<std::uint32_t> sheet;
    std::vector<TcxCustomGridPopup*> popups;
    for (int i = 0; i < 4; ++i) {
        auto* target = new TcxGrid(form);
        target->SetParent(form);
        target->SetBounds(5 + i * 189, 5, 184, 60);
        target->LookAndFeel()->SetNativeStyle(false);
        target->LookAndFeel()->SetKind(looks[i]);
        TTestPopupListBox* list = OpenList({"Москва", "Тверь", "Клин", "-", "(Все)", "(Пустые)"}, target);
        list->SetChecked(0, true);
        list->SetChecked(2, true);
        list->SetItemIndex(1);
        popups.push_back(popup);
        Pump();
        const std::vector<std::uint32_t> shot = screen->ComposeScreen();
        if (sheet.empty()) sheet = shot;
        const TRect r = popup->BoundsRect();
        for (int y = std::max(r.Top, 0); y < std::min<int>(r.Bottom, screen->height()); ++y)
            for (int x = std::max(r.Left, 0); x < std::min<int>(r.Right, screen->width()); ++x)
                sheet[static_cast<std::size_t>(y * screen->width() + x)] = shot[static_cast<std::size_t>(y * screen->width() + x)];
    }
    const std::vector<std::uint32_t> last = screen->ComposeScreen();
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < screen->width(); ++x)
            sheet[static_cast<std::size_t>(y * screen->width() + x)] = last[static_cast<std::size_t>(y * screen->width() + x)];
    ASSERT_TRUE(platform::WritePng(OutputPath("grid_popup_lists.png"), sheet.data(), screen->width(), screen->height(), false));
    for (TcxCustomGridPopup* p : popups) platform::TObject::Free(p);
}

}  // namespace
}  // namespace grid::testing
