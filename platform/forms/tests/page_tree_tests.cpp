// Page controls and tree views: pages filling the pane, switched by their
// tabs; tree rows that expand, collapse and select.
#include <gtest/gtest.h>

#include "platform/forms/label.h"
#include "platform/forms/page_control.h"
#include "platform/forms/tree_view.h"
#include "platform/forms/tests/drawn_test_support.h"
#include "platform/user/keys.h"

namespace platform::testing {
namespace {

class PageTreeTest : public DrawnControlTest {
protected:
    TTabSheet* AddPage(TPageControl* control, const std::string& caption) {
        auto* page = new TTabSheet(control->Owner());
        page->SetCaption(caption);
        page->SetPageControl(control);
        return page;
    }
    void ClickAt(TControl* control, TPoint p) {
        const TPoint o = control->ClientOrigin();
        screen->Click(o.X + p.X, o.Y + p.Y);
        Pump();
    }
    static TPoint Middle(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
};

TEST_F(PageTreeTest, PagesFillThePaneAndTheirTabsSwitchThem) {
    TForm* form = MakeForm(360, 240);
    auto* pages = new TPageControl(form);
    pages->SetBounds(6, 8, 340, 220);
    pages->SetParent(form);
    TTabSheet* routes = AddPage(pages, " Маршруты ");
    TTabSheet* fares = AddPage(pages, " Тарифы ");
    TTabSheet* hidden = AddPage(pages, "Скрытая");
    hidden->SetTabVisible(false);
    TTabSheet* settings = AddPage(pages, " Настройки ");
    auto* label = new TLabel(form);
    label->SetCaption("&Остановки:");
    label->SetLeft(8);
    label->SetTop(8);
    label->SetParent(fares);
    std::vector<std::string> events;
    pages->OnChanging = [&](TObject*, bool& allow) {
        events.push_back("changing from " + pages->ActivePage()->Caption());
        allow = pages->ActivePage() != settings;
    };
    pages->OnChange = [&](TObject*) { events.push_back("change to " + pages->ActivePage()->Caption()); };
    form->Show();
    Pump();
    // The first page became active on its own; the others wait hidden.
    EXPECT_EQ(pages->ActivePage(), routes);
    EXPECT_TRUE(routes->Visible());
    EXPECT_FALSE(fares->Visible());
    const int tabs = pages->TabHeight();
    for (TTabSheet* page : {routes, fares, hidden, settings})
        EXPECT_EQ(page->BoundsRect(), Rect(4, tabs + 4, 336, 216)) << page->Caption();
    EXPECT_EQ(hidden->TabIndex(), -1);
    EXPECT_EQ(settings->TabIndex(), 2);
    EXPECT_EQ(pages->TabRect(0).Right, pages->TabRect(1).Left);

    ClickAt(pages, Middle(pages->TabRect(1)));
    EXPECT_EQ(pages->ActivePage(), fares);
    EXPECT_TRUE(fares->Visible());
    EXPECT_FALSE(routes->Visible());
    EXPECT_EQ(events, (std::vector<std::string>{"changing from  Маршруты ", "change to  Тарифы "}));
    Shoot(form, "page_control.png");
    // The active tab overlaps its neighbours and keeps its own right edge.
    const TRect active = pages->TabRect(1);
    const int edgeX = active.Right + 1;
    const TRect edge{edgeX, 2, edgeX + 1, tabs};
    EXPECT_EQ(Count(pages, edge, Sys(cl3DDkShadow)), edge.Height());

    events.clear();
    ClickAt(pages, Middle(pages->TabRect(2)));
    ClickAt(pages, Middle(pages->TabRect(0)));  // refused while on Options
    EXPECT_EQ(pages->ActivePage(), settings);
    EXPECT_EQ(events, (std::vector<std::string>{"changing from  Тарифы ", "change to  Настройки ",
                                                "changing from  Настройки "}));
    // Setting the page by index is the program's own doing: no events, and a
    // page without a tab can be shown that way.
    events.clear();
    pages->SetActivePageIndex(2);
    EXPECT_EQ(pages->ActivePage(), hidden);
    EXPECT_TRUE(events.empty());
    pages->SetActivePageIndex(7);
    EXPECT_EQ(pages->ActivePage(), nullptr);
    EXPECT_FALSE(settings->Visible());
}

TEST_F(PageTreeTest, FreeingOrMovingPagesKeepsTheControlInStep) {
    TForm* form = MakeForm();
    auto* pages = new TPageControl(form);
    pages->SetParent(form);
    TTabSheet* a = AddPage(pages, "A");
    TTabSheet* b = AddPage(pages, "B");
    TTabSheet* c = AddPage(pages, "C");
    form->Show();
    Pump();
    c->SetPageIndex(0);
    EXPECT_EQ(pages->Pages(0), c);
    EXPECT_EQ(a->PageIndex(), 1);
    EXPECT_THROW(a->SetPageIndex(3), EListError);
    pages->SetActivePage(a);
    delete a;
    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->ActivePage(), b);
    EXPECT_TRUE(b->Visible());
    auto* other = new TPageControl(form);
    other->SetParent(form);
    pages->SetActivePage(AddPage(other, "D"));
    EXPECT_EQ(pages->ActivePage(), b);
    auto* plain = new TTestPanel(form);
    plain->SetParent(form);
    EXPECT_THROW(b->SetParent(plain), EInvalidOperation);
    delete pages;
    EXPECT_EQ(other->PageCount(), 1);
}

TEST_F(PageTreeTest, TreeRowsExpandCollapseAndSelect) {
    TForm* form = MakeForm(240, 200, clBtnFace);
    auto* tree = new TTreeView(form);
    tree->SetBounds(10, 10, 200, 160);
    tree->SetParent(form);
    TTreeNodes* items = tree->Items();
    TTreeNode* bar = items->AddChild(nullptr, "Маршрут 101");
    TTreeNode* button = items->AddChild(bar, "Остановки");
    items->AddChild(button, "Вокзал");
    TTreeNode* sub = items->AddChild(bar, "Тарифы");
    TTreeNode* second = items->Add(bar, "Маршрут 102");
    EXPECT_EQ(items->Count(), 5);
    EXPECT_EQ(items->Item(3), sub);
    EXPECT_EQ(sub->Index(), 1);
    EXPECT_EQ(items->Item(2)->Level(), 2);
    std::vector<std::string> changes;
    tree->OnChange = [&](TObject*, TTreeNode* node) { changes.push_back(node ? node->Text() : "none"); };
    form->Show();
    Pump();
    EXPECT_EQ(tree->VisibleNodes(), (std::vector<TTreeNode*>{bar, second}));
    const int row = tree->RowHeight();
    // The button of the first row, then its text.
    ClickAt(tree, {tree->Indent() / 2, row / 2});
    EXPECT_TRUE(bar->Expanded());
    EXPECT_EQ(tree->VisibleNodes(), (std::vector<TTreeNode*>{bar, button, sub, second}));
    EXPECT_EQ(tree->Selected(), nullptr);
    ClickAt(tree, {tree->Indent() * 2 + 20, row + row / 2});
    EXPECT_EQ(tree->Selected(), button);
    const COLORREF highlight = Sys(clHighlight);
    EXPECT_GT(Count(tree, Rect(0, row, 200, 2 * row), highlight), 20);
    EXPECT_EQ(Count(tree, Rect(0, 0, 200, row), highlight), 0);
    Shoot(form, "tree_view.png");
    std::uint16_t key = VK_DOWN;
    tree->Perform(WM_KEYDOWN, key, 0);
    EXPECT_EQ(tree->Selected(), sub);
    // Folding the parent of the selected row selects the parent.
    bar->Collapse(false);
    EXPECT_EQ(tree->Selected(), bar);
    // Deleting the selected node moves the selection on.
    bar->Delete();
    EXPECT_EQ(tree->Selected(), second);
    EXPECT_EQ(items->Count(), 1);
    EXPECT_EQ(changes, (std::vector<std::string>{"Остановки", "Тарифы", "Маршрут 101",
                                                 "Маршрут 102"}));
    items->Clear();
    EXPECT_EQ(tree->Selected(), nullptr);
}

// Dotted lines join a node to its parent and to the siblings after it; the
// focused selection carries a focus frame.
TEST_F(PageTreeTest, LinesJoinTheNodesAndTheFocusedSelectionIsFramed) {
    TForm* form = MakeForm(240, 200, clBtnFace);
    auto* tree = new TTreeView(form);
    tree->SetBounds(10, 10, 200, 160);
    tree->SetParent(form);
    TTreeNodes* items = tree->Items();
    TTreeNode* route = items->AddChild(nullptr, "Маршрут 101");
    items->AddChild(route, "Остановки");
    TTreeNode* fares = items->AddChild(route, "Тарифы");
    items->Add(route, "Маршрут 102");
    route->Expand(false);
    form->Show();
    Pump();
    const int row = tree->RowHeight();
    const COLORREF gray = Sys(clGray);
    // The top level's column passes both child rows (a root follows them);
    // the children's own lines run across to their texts.
    const int rootColumn = (tree->Indent() - 9) / 2 + 4;
    EXPECT_GE(Count(tree, Rect(rootColumn, row, rootColumn + 1, 3 * row), gray), row - 1);
    EXPECT_GT(Count(tree, Rect(tree->Indent(), row + row / 2, 2 * tree->Indent(), row + row / 2 + 1), gray), 2);
    ClickAt(tree, {tree->Indent() * 2 + 20, 2 * row + row / 2});
    ASSERT_EQ(tree->Selected(), fares);
    ASSERT_TRUE(tree->Focused());
    Pump();
    Shoot(form, "tree_view_lines.png");
    // The focus frame breaks the highlight along the selection's top edge.
    const COLORREF highlight = Sys(clHighlight);
    const int textLeft = 2 * tree->Indent() + 2;
    const TRect edge = Rect(textLeft, 2 * row, textLeft + 30, 2 * row + 1);
    const int onEdge = Count(tree, edge, highlight);
    EXPECT_GT(onEdge, 5);
    EXPECT_LT(onEdge, 25);
    tree->SetShowLines(false);
    Pump();
    EXPECT_EQ(Count(tree, Rect(rootColumn, row, rootColumn + 1, 3 * row), gray), 0);
}

}  // namespace
}  // namespace platform::testing
