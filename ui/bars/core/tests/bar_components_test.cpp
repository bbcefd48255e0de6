// Groups, categories and the item-kind registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/std_edit.h"
#include "platform/rtl/filer.h"
#include "platform/user/message_box.h"
#include "platform/rtl/object.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/textcase.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_categories.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/tests/bars_test_support.h"
#include "ui/bars/core/tests/recording_bar_seams.h"
#include "ui/bars/customize/bar_designer.h"
#include "ui/bars/customize/design_dialogs.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/core/exception.h"

namespace bars::testing {
namespace {

// A form designer that keeps one selection, records the operations asked
// of it, names components and refuses to delete one component.
class RecordingDesigner : public IdxBarDesigner {
public:
    // While kept is null, as it is by default, any real component may be deleted.
    bool CanDeleteComponent(platform::TComponent* component) override { return component != kept; }
    // The selection is appended, so whatever the caller's list already held stays in front.
    void FillSelection(TdxComponentVector& list) override { list.insert(list.end(), selection.begin(), selection.end()); }
    bool SelectedState(platform::TComponent* component) override { return HasInSelection(component); }
    bool HasInSelection(platform::TComponent* component) override {
        return std::find(selection.begin(), selection.end(), component) != selection.end();
    }
    // The operation number is only recorded. Whatever its value, the component becomes the whole
    // selection, so a test can check the number passed and the resulting selection separately.
    void ChangeSelection(platform::TComponent* component, int operation) override {
        operations.push_back(operation);
        selection = {component};
    }
    void ReplaceSelection(const TdxComponentVector& list) override { selection = list; }
    void DesignerRequest(platform::TComponent*) override {}
    // The fixed prefix and the 7 make a designer's name recognisable: in these tests the manager's
    // own counting gives names such as "Bar1".
    std::string UniqueComponentName(const std::string& base) override { return "Form1" + base + "7"; }

    TdxComponentVector selection;
    std::vector<int> operations;
    platform::TComponent* kept = nullptr;
};

class BarComponentsTest : public BarsTest {
protected:
    // The seams are installed before the form and the manager are built, so that they are already
    // in place during construction.
    void SetUp() override {
        BarsTest::SetUp();
        SetBarSeams(&seams);
        form = MakeForm();
        manager = new TdxBarManager(form);
    }
    // The form owns the manager and the items and groups made by the helpers below, so freeing it
    // frees what a test left. The seams are withdrawn after that, because the objects may still
    // call them while being destroyed.
    void TearDown() override {
        platform::TObject::Free(form);
        SetBarSeams(nullptr);
        BarsTest::TearDown();
    }
    // The item gets its manager before its category, and the category may be a number that has no
    // name yet; ItemsFollowTheirCategories depends on that. The form is the owner, so a name can
    // be used again only once the earlier item is freed.
    TTestItem* NewItem(const std::string& name, int category) {
        auto* item = new TTestItem(form);
        item->SetName(name);
        item->SetBarManager(manager);
        item->SetCategoryField(category);
        manager->ItemList()->Add(item);
        return item;
    }
    // Setting the parent component is what enters the group in the manager's group list; the
    // constructor is given only the owner.
    TdxBarGroup* NewGroup(const std::string& name) {
        auto* group = new TdxBarGroup(form);
        group->SetName(name);
        group->SetParentComponent(manager);
        return group;
    }
    TdxBarManagerCategories& Categories() { return *manager->CategoryList(); }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 0; i < Categories().Count(); ++i) names.push_back(Categories().Get(i));
        return names;
    }

    RecordingBarSeams seams;
    platform::TForm* form = nullptr;
    TdxBarManager* manager = nullptr;
};

TEST_F(BarComponentsTest, AGroupThatWouldHoldItselfIsRefused) {
    TdxBarGroup* outer = NewGroup("Outer");
    TdxBarGroup* inner = NewGroup("Inner");
    TdxBarGroup* innermost = NewGroup("Innermost");
    outer->AddMember(inner);
    inner->AddMember(innermost);
    // The three targets close rings of different length: innermost would hold outer two levels
    // down, inner would hold its direct holder, and outer would hold itself.
    for (TdxBarGroup* target : {innermost, inner, outer}) {
        SCOPED_TRACE(target->Name());
        try {
            target->AddMember(outer);
            // This is reached only when AddMember returns normally. It records a failure and lets
            // the loop go on to the next target.
            ADD_FAILURE() << "no error";
        } catch (const foundation::EdxException& error) {
            EXPECT_STREQ(error.what(), "You cannot create recursive groups");
        }
    }
    // A refused member must leave no trace, so the check has to come before any partial insertion
    // could pass for a valid one.
    EXPECT_EQ(innermost->Count(), 0);
    // Adding a direct member again is not an error like the recursive case; it is simply ignored.
    outer->AddMember(inner);
    EXPECT_EQ(outer->Count(), 1) << "a member is added once";
    EXPECT_EQ(manager->GroupList()->Count(), 3);
}

TEST_F(BarComponentsTest, DisablingAGroupDisablesNestedMembers) {
    TdxBarGroup* outer = NewGroup("Outer");
    TdxBarGroup* inner = NewGroup("Inner");
    TTestItem* a = NewItem("ItemA", 0);
    TTestItem* b = NewItem("ItemB", 0);
    outer->AddMember(a);
    outer->AddMember(inner);
    inner->AddMember(b);
    // ItemB is a member of inner only, so its state can change here only if the call passes down
    // through the nested group.
    outer->SetEnabled(false);
    EXPECT_FALSE(a->Enabled());
    EXPECT_FALSE(b->Enabled());
    EXPECT_FALSE(inner->Enabled());
    outer->SetVisible(ivNever);
    EXPECT_EQ(b->Visible(), ivNever);
    // The item is freed directly, without being taken out of inner first. The group has to drop
    // its pointer by itself, or it would keep the address of a dead object.
    platform::TObject::Free(b);
    EXPECT_EQ(inner->Count(), 0) << "a freed member leaves its groups";
}

TEST_F(BarComponentsTest, ItemsFollowTheirCategories) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // they get the categories as their argument.
        void (*change)(TdxBarManagerCategories& categories);
        std::vector<std::string> names;
        // The categories of items A (in 0), B (in 1), C (in 2), or -2 when freed.
        std::vector<int> items;
    };
    // In "move 0 to 2" File goes to the end, so item A follows from 0 to 2 while B slides from 1
    // to 0 and C from 2 to 1. In "delete 1" item B is freed together with its category and C moves
    // from 2 to 1. The bad indexes must change neither the names nor the items.
    const Case cases[] = {
        {"insert at 1", [](TdxBarManagerCategories& c) { c.Insert(1, "New"); }, {"File", "New", "Port", "Help"}, {0, 2, 3}},
        {"append", [](TdxBarManagerCategories& c) { c.Add("New"); }, {"File", "Port", "Help", "New"}, {0, 1, 2}},
        {"delete 1", [](TdxBarManagerCategories& c) { c.Delete(1); }, {"File", "Help"}, {0, -2, 1}},
        {"exchange 0 and 2", [](TdxBarManagerCategories& c) { c.Exchange(0, 2); }, {"Help", "Port", "File"}, {2, 1, 0}},
        {"move 0 to 2", [](TdxBarManagerCategories& c) { c.Move(0, 2); }, {"Port", "Help", "File"}, {2, 0, 1}},
        {"move 2 to 0", [](TdxBarManagerCategories& c) { c.Move(2, 0); }, {"Help", "File", "Port"}, {1, 2, 0}},
        {"sort", [](TdxBarManagerCategories& c) {
             c.CustomSort([](platform::TStringList& l, int a, int b) { return l.Get(a).compare(l.Get(b)); });
         }, {"File", "Help", "Port"}, {0, 2, 1}},
        {"bad indexes", [](TdxBarManagerCategories& c) { c.Delete(7); c.Exchange(0, 9); c.Move(-1, 1); },
         {"File", "Port", "Help"}, {0, 1, 2}},
    };
    // Items given their categories before the names exist, as a form
    // being read gives them, follow as well as items given them after.
    for (const bool itemsFirst : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (itemsFirst ? ", items first" : ""));
            // Each row starts without names, whether they come from the row before or are the
            // "Default" that a new manager has.
            Categories().Clear();
            std::vector<TTestItem*> items;
            // At this point the categories 0, 1 and 2 do not exist yet. The items must become tied
            // to them as the names are added below.
            if (itemsFirst) items = {NewItem("ItemA", 0), NewItem("ItemB", 1), NewItem("ItemC", 2)};
            Categories().Add("File");
            Categories().Add("Port");
            Categories().Add("Help");
            if (!itemsFirst) items = {NewItem("ItemA", 0), NewItem("ItemB", 1), NewItem("ItemC", 2)};
            c.change(Categories());
            EXPECT_EQ(Names(), c.names);
            // A second change still reaches every item.
            Categories().Insert(0, "First");
            for (std::size_t i = 0; i < items.size(); ++i) {
                // The item is looked up by name because deleting a category frees its items, which
                // leaves a dangling pointer in the items vector. Only the size of that vector is
                // used here.
                TTestItem* alive = dynamic_cast<TTestItem*>(form->FindComponent(std::string("Item") + char('A' + i)));
                // The inserted "First" pushed every category up by one, so one is taken off before
                // comparing with the table: item A in "exchange 0 and 2" now reads 3 and is
                // compared as 2.
                EXPECT_EQ(alive ? alive->Category() - 1 : -2, c.items[i]) << "item " << char('A' + i);
                // The form must not keep these items, since the next row creates new ones with the
                // same three names.
                platform::TObject::Free(alive);
            }
        }
}

TEST_F(BarComponentsTest, AnItemTakingItsCategorysRecordChangesNoName) {
    Categories().Clear();
    for (const char* name : {"File", "Port"}) Categories().Add(name);
    int changes = 0;
    Categories().OnChange = [&](platform::TObject*) { ++changes; };
    // The item joins an existing category. That is bookkeeping between the two and must not look
    // like a change to the list of names.
    TTestItem* item = NewItem("ItemA", 1);
    EXPECT_EQ(changes, 0);
    // The exchange is a real change, so the handler runs, and the item follows Port from 1 to 0.
    Categories().Exchange(0, 1);
    EXPECT_GT(changes, 0);
    EXPECT_EQ(item->Category(), 0);
    // The handler refers to the local counter, while the manager lives on until TearDown, so it
    // has to be removed before the test returns.
    Categories().OnChange = nullptr;
}

TEST_F(BarComponentsTest, CategoriesTakenFromAnotherManagerCopyItsCategoriesData) {
    Categories().Clear();
    for (const char* name : {"File", "Port"}) Categories().Add(name);
    manager->SetCategoryVisible(1, false);
    platform::TForm* otherForm = MakeForm();
    auto* other = new TdxBarManager(otherForm);
    // Assigning the categories brings over the visibility set above as well as the names: Port
    // arrives hidden.
    other->SetCategories(manager->Categories());
    EXPECT_EQ(other->Categories()->ToVector(), (std::vector<std::string>{"File", "Port"}));
    EXPECT_FALSE(other->CategoryVisible(1));
    other->SetCategoryVisible(1, true);
    EXPECT_FALSE(manager->CategoryVisible(1)) << "each manager keeps its own";
    // Each frees its own data.
    platform::TObject::Free(otherForm);
    // This reads the first manager's data after the second manager is gone, which would go wrong
    // if the two had shared one record.
    EXPECT_FALSE(manager->CategoryVisible(1));
}

// Unique captions and names take the first free number; items are named
// after their class in any case; the sort by category keeps the order
// within a category; the form's children come as bars, items with a
// category, groups, and their stored order puts them back.
TEST_F(BarComponentsTest, NamesAndTheOrderOfTheItems) {
    for (const char* caption : {"Custom 1", "Custom 3"}) manager->Bars()->Add()->SetCaption(caption);
    manager->Bars()->Items(0)->SetName("Bar1");
    // "Custom 1" and "Custom 3" are taken, so the gap at 2 is filled before the count goes on to
    // 4.
    EXPECT_EQ(manager->UniqueBarCaption("Custom "), "Custom 2");
    EXPECT_EQ(manager->UniqueBarCaption("custom "), "custom 1") << "captions compare exactly";
    // Only the first bar was named by hand; the second already carries "Bar2". With 1 and 2 both
    // in use, the next free name is "Bar3".
    ASSERT_EQ(manager->Bars()->Items(1)->Name(), "Bar2");
    EXPECT_EQ(manager->UniqueBarName("Bar"), "Bar3");

    struct Order {
        const char* name;
        int category;
    };
    std::vector<TTestItem*> items;
    // The categories are out of order, with two pairs of equals, B and D in 0 and A and E in 2, to
    // show whether the sort is stable. F has -1, meaning no category.
    for (const Order& o : {Order{"A", 2}, Order{"B", 0}, Order{"C", 1}, Order{"D", 0}, Order{"E", 2}, Order{"F", -1}})
        items.push_back(NewItem(o.name, o.category));
    // The single-letter names are joined in list order, so one short string shows the whole order.
    // This works only while each item has its letter as its name.
    const auto names = [this] {
        std::string result;
        for (int i = 0; i < manager->ItemList()->Count(); ++i) result += manager->ItemList()->Items(i)->Name();
        return result;
    };
    // The first character of the class name is dropped, which is also what UniqueItemName is
    // expected to do when it forms a name.
    const std::string base = items[0]->ClassName().substr(1);
    EXPECT_EQ(manager->UniqueItemName(items[0]), base + "1");
    items[1]->SetName(base + "1");
    // The upper-case name blocks number 2 just as the exact spelling would, so with 1 taken as
    // well the result ends in 3.
    items[2]->SetName(platform::AnsiUpperCase(base) + "2");
    EXPECT_EQ(manager->UniqueItemName(items[0]), base + "3") << "names compare in any case";
    // B and C get their letters back because the order checks below read the names.
    for (std::size_t i = 1; i < 3; ++i) items[i]->SetName(std::string(1, char('A' + i)));

    // By category F is at -1, B and D at 0, C at 1, A and E at 2, which gives FBDCAE. B stays
    // before D and A before E, as they were in the list.
    manager->SortItemsByCategory();
    EXPECT_EQ(names(), "FBDCAE");
    // The entry is taken out and put in at the last place, so F goes to the end and the other five
    // each move up by one.
    manager->MoveItem(0, 5);
    EXPECT_EQ(names(), "BDCAEF");
    manager->MoveItem(7, 0);
    EXPECT_EQ(names(), "BDCAEF") << "an index outside the list moves nothing";

    TdxBarGroup* group = NewGroup("G");
    std::vector<std::string> children;
    // The children are collected by name through the callback. The items appear in their present
    // list order, B D C A E, between the two bars and the group.
    manager->GetChildren([&](platform::TComponent* child) { children.push_back(child->Name()); }, form);
    EXPECT_EQ(children, (std::vector<std::string>{"Bar1", "Bar2", "B", "D", "C", "A", "E", "G"}))
        << "F has no category";
    EXPECT_EQ(manager->GetChildOwner(), form);
    // Order 2 less the two bars is index 0 among the items, so A comes to the front and the others
    // keep their order.
    manager->SetChildOrder(items[0], 2);
    EXPECT_EQ(names(), "ABDCEF") << "orders count the two bars first";
    // Two bars and the six entries of the item list make 8, so this order points at the start of
    // the groups.
    manager->SetChildOrder(group, 8);
    EXPECT_EQ(manager->GroupList()->IndexOf(group), 0);
}

// A new bar is "Custom N", docked at the top and shown: a toolbar on a row
// of its own, or the main menu on row 0. The usage reset asks first, No
// being the default.
TEST_F(BarComponentsTest, NewBarsAndTheUsageResetQuestion) {
    // The first argument asks for a main menu and the second for the name dialog. With the second
    // false, the proposed caption is used without asking.
    TdxBar* toolbar = manager->AddNewBar(false, false);
    TdxBar* menu = manager->AddNewBar(true, false);
    ASSERT_TRUE(toolbar && menu);
    EXPECT_EQ(toolbar->Caption(), "Custom 1");
    EXPECT_EQ(menu->Caption(), "Custom 2");
    for (TdxBar* bar : {toolbar, menu}) {
        EXPECT_EQ(bar->DockingStyle(), dsTop);
        EXPECT_TRUE(bar->Visible());
        EXPECT_FALSE(bar->OneOnRow());
    }
    EXPECT_FALSE(toolbar->IsMainMenu());
    EXPECT_TRUE(menu->IsMainMenu());
    EXPECT_EQ(menu->Row(), 0);

    // The vector is static so that the message box procedure can reach it without capturing
    // anything. Being static it outlives one run of the test, hence the clear that follows.
    static std::vector<std::pair<std::string, platform::UINT>> asked;
    asked.clear();
    // The replacement records the question and answers No at once, so no real box opens and waits
    // for a user.
    platform::TApplication::SetMessageBoxProc(
        [](platform::HWND, const std::string& text, const std::string&, platform::UINT flags) -> int {
            asked.emplace_back(text, flags);
            return platform::IDNO;
        });
    manager->ResetUsageDataWithConfirmation();
    // The procedure is put back before the assertions, because a failing ASSERT leaves the test at
    // once and would otherwise leave it installed.
    platform::TApplication::SetMessageBoxProc(nullptr);
    ASSERT_EQ(asked.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this compares the
    // beginning of the text and leaves the rest of the wording open.
    EXPECT_EQ(asked[0].first.rfind("This will delete the record of the commands you've used", 0), 0u);
    // MB_DEFBUTTON2 makes the second button the default, which in a Yes/No box is No.
    EXPECT_EQ(asked[0].second, platform::MB_YESNO | platform::MB_DEFBUTTON2 | platform::MB_ICONEXCLAMATION);
}

// A new bar floats left of its form, or right of it where that would leave
// the work area, and level with it, or just inside the work area.
TEST_F(BarComponentsTest, NewBarsFloatBesideTheirForm) {
    // The work area is taken from the monitor under a point just inside the form. Its origin need
    // not be 0, so the table holds offsets from it and the checks add work.Left and work.Top back.
    const platform::TRect work = foundation::MonitorAreaAtPoint({form->Left() + 10, form->Top() + 10});
    struct Case {
        const char* name;
        int left, top;
        int floatLeft, floatTop;
    };
    // With the form at 300 the bar goes to 250, which is 50 to its left. At 20 the same step would
    // give -30, outside the work area, so the bar goes past the right edge: 20 plus the width of
    // 400 plus 10 is 430. A form top of -30 is replaced by 10.
    const Case cases[] = {
        {"room on the left", 300, 40, 250, 40},
        {"too near the left edge", 20, 40, 20 + 400 + 10, 40},
        {"above the work area", 300, -30, 250, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The width of 400 set here is the one used in the table's second row, so the two have to
        // change together.
        form->SetBounds(work.Left + c.left, work.Top + c.top, 400, 300);
        TdxBar* bar = manager->AddNewBar(false, false);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->FloatLeft(), work.Left + c.floatLeft);
        EXPECT_EQ(bar->FloatTop(), work.Top + c.floatTop);
    }
}

// The name dialog proposes "Custom N" for a new bar and the caption for a
// renamed one; Cancel makes no bar and renames nothing.
TEST_F(BarComponentsTest, BarsAreNamedAndRenamedThroughTheNameDialog) {
    std::vector<std::string> proposed;
    std::string answer;
    platform::TModalResult result = platform::mrOk;
    // The runner takes the place of showing the dialog: it notes the proposed text, types the
    // answer and returns the chosen result. It holds references to the three locals above, so it
    // must be removed before they go out of scope.
    SetDesignDialogRunner([&](platform::TCustomForm* dialog) -> platform::TModalResult {
        auto* editor = dynamic_cast<TdxBarNameEd*>(dialog);
        EXPECT_NE(editor, nullptr);
        // The lambda returns a value, so an ASSERT, which returns nothing, cannot be used in it.
        // The check is followed by a return of Cancel instead.
        if (!editor) return platform::mrCancel;
        // The proposal has to be read before the next statement overwrites it with the answer.
        proposed.push_back(editor->EName->Text());
        editor->EName->SetText(answer);
        return result;
    });
    answer = "Маршруты";
    TdxBar* bar = manager->AddNewBar(false, true);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Caption(), "Маршруты");
    answer = "Порты";
    manager->RenameBar(bar);
    EXPECT_EQ(bar->Caption(), "Порты");
    // From here the dialog is cancelled although a new text has been typed, so both calls below
    // must throw that text away.
    result = platform::mrCancel;
    answer = "Окна";
    EXPECT_EQ(manager->AddNewBar(false, true), nullptr);
    manager->RenameBar(bar);
    SetDesignDialogRunner(nullptr);
    // There is one entry per dialog shown. The third is "Custom 1" again, because the only bar now
    // has another caption and the number is still free. The fourth is the bar's current caption.
    EXPECT_EQ(proposed, (std::vector<std::string>{"Custom 1", "Маршруты", "Custom 1", "Порты"}));
    EXPECT_EQ(bar->Caption(), "Порты");
    // The cancelled call must not leave a half-made bar in the collection.
    EXPECT_EQ(manager->Bars()->Count(), 1);
}

// While designing, renaming the manager renames the items named after it;
// a name the form refuses is left alone.
TEST_F(BarComponentsTest, RenamingTheManagerWhileDesigningRenamesItsItems) {
    manager->SetName("BarManager1");
    for (const char* name : {"BarManager1Button1", "barmanager1Button2", "Button3", "BarsButton4", "BarManager1Button4"})
        NewItem(name, 0);
    // This item has no owner and therefore no form, though it is in the manager's list like the
    // others. It shows that the list alone is not enough for an item to be renamed.
    auto* other = new TTestItem(nullptr);
    other->SetName("BarManager1Button5");
    other->SetBarManager(manager);
    manager->ItemList()->Add(other);
    manager->SetName("Manager");
    EXPECT_EQ(manager->ItemList()->Items(0)->Name(), "BarManager1Button1") << "at run time nothing follows";
    manager->SetDesigning(true, false);
    // The change is now from "Manager" to "Bars". No item name begins with "Manager", so nothing
    // is renamed even though the manager is being designed.
    manager->SetName("Bars");
    std::vector<std::string> names;
    for (int i = 0; i < manager->ItemList()->Count(); ++i) names.push_back(manager->ItemList()->Items(i)->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"BarManager1Button1", "barmanager1Button2", "Button3", "BarsButton4",
                                               "BarManager1Button4", "BarManager1Button5"}))
        << "the old name was Manager";
    // Designing is switched off so that the manager can take its first name back without touching
    // the items; the rename that follows then starts from "BarManager1".
    manager->SetDesigning(false, false);
    manager->SetName("BarManager1");
    manager->SetDesigning(true, false);
    manager->SetName("Bars");
    names.clear();
    for (int i = 0; i < manager->ItemList()->Count(); ++i) names.push_back(manager->ItemList()->Items(i)->Name());
    // The old name is matched in any case, so "barmanager1Button2" becomes "BarsButton2".
    // "BarManager1Button4" would become "BarsButton4", a name already in use, and so keeps its
    // own.
    EXPECT_EQ(names, (std::vector<std::string>{"BarsButton1", "BarsButton2", "Button3", "BarsButton4",
                                               "BarManager1Button4", "BarManager1Button5"}))
        << "BarsButton4 exists; Button5 belongs to no form";
    // With no owner, this item is not freed along with the form and has to be freed here.
    platform::TObject::Free(other);
}

// While designing the designer names new bars and items; without one, or
// at run time, the manager counts.
TEST_F(BarComponentsTest, WhileDesigningTheDesignerNamesNewBarsAndItems) {
    RecordingDesigner designer;
    TTestItem* item = NewItem("Open", 0);
    const std::string base = item->ClassName().substr(1);
    SetBarDesigner(manager, &designer);
    // The designer is attached but the manager is not being designed, so the designer is not asked
    // and the count starts at 1.
    EXPECT_EQ(manager->UniqueBarName("Bar"), "Bar1");
    EXPECT_EQ(manager->UniqueItemName(item), base + "1");
    manager->SetDesigning(true, false);
    EXPECT_EQ(manager->UniqueBarName("Bar"), "Form1Bar7");
    EXPECT_EQ(manager->UniqueItemName(item), "Form1" + base + "7");
    // The manager is still in design state after this, so the next check shows that a missing
    // designer alone brings back the counting. It also withdraws the pointer to a local object
    // before that object ends.
    SetBarDesigner(manager, nullptr);
    EXPECT_EQ(manager->UniqueBarName("Bar"), "Bar1");
}

// The manager's designer holds the selection and says what may be
// deleted; a new bar becomes its selection. Without a designer nothing is
// selected and everything may go.
TEST_F(BarComponentsTest, TheDesignerSelectsNewBarsAndAnswersForTheManager) {
    TTestItem* kept = NewItem("Open", 0);
    TTestItem* other = NewItem("Save", 0);
    // No designer is attached yet, so these two checks show the answers an item gives on its own.
    EXPECT_EQ(kept->GetSelectionState(), 0);
    EXPECT_TRUE(kept->CanDeleteSelection(false));
    RecordingDesigner designer;
    designer.kept = kept;
    SetBarDesigner(manager, &designer);
    TdxBar* bar = manager->AddNewBar(false, false);
    // Adding the bar selected it in place of whatever was selected before, and it did so with
    // operation 0.
    EXPECT_EQ(designer.selection, (TdxComponentVector{bar}));
    EXPECT_EQ(designer.operations, (std::vector<int>{0}));
    // The item hands its operation number on unchanged, and the recording designer then makes the
    // item its selection, so the state checks below see it as selected.
    other->ApplySelectionOperation(2);
    EXPECT_EQ(designer.operations, (std::vector<int>{0, 2}));
    EXPECT_EQ(other->GetSelectionState(), 1);
    EXPECT_TRUE(other->IsSelectedInDesigner());
    EXPECT_EQ(kept->GetSelectionState(), 0);
    EXPECT_FALSE(kept->CanDeleteSelection(false));
    EXPECT_TRUE(other->CanDeleteSelection(false));
    EXPECT_FALSE(manager->CanDeleteComponent(kept));
    // The designer object still has the item in its selection, but once it is detached the item
    // must no longer ask it and reports 0.
    SetBarDesigner(manager, nullptr);
    EXPECT_EQ(other->GetSelectionState(), 0);
}

// Hidden categories are skipped at run time; while designing the index is
// the number itself.
TEST_F(BarComponentsTest, VisibleCategoryIndexSkipsHiddenOnes) {
    Categories().Clear();
    for (const char* name : {"File", "Port", "Help"}) Categories().Add(name);
    manager->SetCategoryVisible(1, false);
    // With Port hidden, the visible categories are File at 0 and Help at 2. So number 1 gives 2,
    // while number 2 asks for a third visible one and gives -1, as a negative number does.
    for (const auto& [n, index] : std::vector<std::pair<int, int>>{{0, 0}, {1, 2}, {2, -1}, {-1, -1}})
        EXPECT_EQ(manager->VisibleCategoryIndex(n), index) << n;
}

TEST_F(BarComponentsTest, DeletingTheLastCategoryLeavesDefault) {
    // A new manager starts with this one category, so the deletion below removes the only entry
    // and the name has to be there again afterwards.
    ASSERT_EQ(Names(), (std::vector<std::string>{"Default"}));
    Categories().Delete(0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Default"}));
    Categories().Data(0, true)->Visible = false;
    // The hidden state set above serves as a mark: moving a category onto its own place must keep
    // its data, not replace it with a fresh record.
    Categories().Move(0, 0);
    EXPECT_FALSE(Categories().Data(0, false)->Visible);
}

// A stored "Items" property as a damaged form may hold it.
class TStoredItems : public platform::Derive<TStoredItems, platform::TPersistent> {
public:
    explicit TStoredItems(std::vector<std::string> names) : names_(std::move(names)) {}
    // Only a writer is given, because this class is used just to produce a stream; the stream is
    // then read into a real group. That allows member names which a group would not have accepted.
    void DefineProperties(platform::TFiler* filer) override {
        filer->DefineProperty(
            "Items", nullptr,
            [this](platform::TWriter& writer) {
                writer.WriteListBegin();
                for (const std::string& name : names_) writer.WriteString(name);
                writer.WriteListEnd();
            },
            true);
    }

private:
    std::vector<std::string> names_;
};

TEST_F(BarComponentsTest, StoredMembersThatWouldMakeACycleOrNameNothingAreSkipped) {
    platform::TMemoryStream outer, inner;
    {
        // "Missing" stands between two good names, so the reading must pass over it and still
        // reach "ItemA".
        TStoredItems outerItems({"Inner", "Missing", "ItemA"});
        platform::TWriter(outer).WriteProperties(&outerItems);
        TStoredItems innerItems({"Outer"});
        platform::TWriter(inner).WriteProperties(&innerItems);
    }
    TTestItem* a = NewItem("ItemA", 0);
    TdxBarGroup* outerGroup = nullptr;
    TdxBarGroup* innerGroup = nullptr;
    {
        // Both groups are created before either stream is read, so each can be found by name. The
        // bracket ends before the checks, when the form has left its loading state.
        platform::TLoadingBracket loading(form);
        outerGroup = NewGroup("Outer");
        innerGroup = NewGroup("Inner");
        // Writing left both streams at their end, so they are set back to the start before being
        // read.
        outer.SetPosition(0);
        inner.SetPosition(0);
        platform::TReader(outer).ReadProperties(outerGroup);
        platform::TReader(inner).ReadProperties(innerGroup);
    }
    // Two of the three stored names remain, in their stored order. Outer is read first and takes
    // Inner, so Inner's stored member "Outer" is the one that would close the ring and is dropped.
    EXPECT_EQ(outerGroup->Count(), 2);
    EXPECT_EQ(outerGroup->Members(0), innerGroup);
    EXPECT_EQ(outerGroup->Members(1), a);
    EXPECT_EQ(innerGroup->Count(), 0) << "the group that would hold its holder stays empty";
    // ItemA was stored after the name that leads nowhere; that it is disabled with the group shows
    // it became a full member.
    outerGroup->SetEnabled(false);
    EXPECT_FALSE(a->Enabled());
}

// A stored "ItemsVisibles"/"Visibles" pair as a damaged form may hold it.
class TStoredVisibility : public platform::Derive<TStoredVisibility, platform::TPersistent> {
public:
    // The values are taken as plain integers, so the stream can carry numbers that the enumeration
    // does not have.
    TStoredVisibility(std::vector<std::int64_t> itemsVisibles, std::vector<bool> visibles)
        : itemsVisibles_(std::move(itemsVisibles)), visibles_(std::move(visibles)) {}
    // The two properties are written as separate lists, so their lengths can differ from each
    // other and from the number of categories.
    void DefineProperties(platform::TFiler* filer) override {
        filer->DefineProperty(
            "ItemsVisibles", nullptr,
            [this](platform::TWriter& writer) {
                writer.WriteListBegin();
                for (std::int64_t value : itemsVisibles_) writer.WriteInteger(value);
                writer.WriteListEnd();
            },
            true);
        filer->DefineProperty(
            "Visibles", nullptr,
            [this](platform::TWriter& writer) {
                writer.WriteListBegin();
                for (bool value : visibles_) writer.WriteBoolean(value);
                writer.WriteListEnd();
            },
            true);
    }

private:
    std::vector<std::int64_t> itemsVisibles_;
    std::vector<bool> visibles_;
};

TEST_F(BarComponentsTest, StoredCategoryVisibilityOutsideItsValuesIsSkipped) {
    Categories().Clear();
    for (const char* name : {"File", "Port", "Window", "Help"}) Categories().Add(name);
    platform::TMemoryStream stream;
    {
        // Five values for four categories; 7 and -1 name no visibility.
        TStoredVisibility stored({ivNever, 7, -1, ivInCustomizing, ivNever}, {false, true});
        platform::TWriter(stream).WriteProperties(&stored);
    }
    stream.SetPosition(0);
    platform::TReader(stream).ReadProperties(&Categories());
    // Each value belongs to the category at its own position. The unusable 7 and -1 leave
    // categories 1 and 2 at ivAlways without shifting what follows, so ivInCustomizing still
    // reaches category 3. The fifth value has no category to go to.
    EXPECT_EQ(manager->CategoryItemsVisible(0), ivNever);
    EXPECT_EQ(manager->CategoryItemsVisible(1), ivAlways);
    EXPECT_EQ(manager->CategoryItemsVisible(2), ivAlways);
    EXPECT_EQ(manager->CategoryItemsVisible(3), ivInCustomizing);
    // Only two values were stored here: false for category 0 and true for category 1. Category 2
    // has none and stays visible.
    EXPECT_FALSE(manager->CategoryVisible(0));
    EXPECT_TRUE(manager->CategoryVisible(1));
    EXPECT_TRUE(manager->CategoryVisible(2));
}

// Bar components and the lists holding them, against a plain model through
// random adds (a component may be listed twice), removals, changes, frees
// and lists freed before their components: every list holds what the model
// says, a change reaches each listening list once, and a freed component
// leaves every place it had.
TEST_F(BarComponentsTest, ListsAndTheirComponentsStayPairedThroughRandomChanges) {
    // The seed is fixed and the generator is local, so each run takes the same steps and a failing
    // step number can be reproduced.
    unsigned seed = 65;
    // Unsigned overflow wraps, which the generator relies on. The upper bits are used because the
    // low bits of such a generator repeat after a short cycle. The bound must not be 0, since it
    // is a divisor.
    const auto next = [&seed](std::size_t bound) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::size_t>((seed >> 16) % bound);
    };
    std::unique_ptr<TdxBarComponentList> lists[2];
    std::vector<TdxBarComponent*> held[2];
    std::vector<std::pair<platform::TObject*, platform::TComponent*>> changes;
    // The assignment destroys the list that was there, which may still hold living components.
    // They have to forget it, so the model is emptied at the same time.
    const auto makeList = [&](std::size_t l) {
        lists[l] = std::make_unique<TdxBarComponentList>();
        held[l].clear();
        lists[l]->OnChange = [&changes](platform::TObject* sender, platform::TComponent* component,
                                        foundation::TcxComponentListChangeType action) {
            // Only notices of a changed component are recorded, so other kinds of action reported
            // by the list do not disturb the comparison.
            if (action == foundation::clctChanged) changes.emplace_back(sender, component);
        };
    };
    makeList(0);
    makeList(1);
    std::vector<TdxBarComponent*> alive;
    for (int step = 0; step < 3000; ++step) {
        // Keeping at least three components alive means that the random choice below is never made
        // from an empty vector. A component just created is in no list, so the checks can be
        // skipped for this step.
        if (alive.size() < 3 || next(8) == 0) {
            // About half of the components belong to the form and half have no owner, so both
            // kinds go through the same changes.
            alive.push_back(new TTestItem(next(2) ? form : nullptr));
            continue;
        }
        TdxBarComponent* a = alive[next(alive.size())];
        const std::size_t l = next(2);
        TdxBarComponentList& list = *lists[l];
        // Of the nine numbers two add, one removes, one deletes by index, one notifies, one may
        // replace a list and the remaining three free the component. Only the free ends a
        // component's life during the loop.
        switch (next(9)) {
            case 0:
            case 1:
                list.Add(a);
                held[l].push_back(a);
                break;
            case 2:
                list.Remove(a);
                // Remove takes out one place, the first, so a component listed twice is still
                // listed once afterwards. A component that is not in the list changes nothing.
                if (const auto at = std::find(held[l].begin(), held[l].end(), a); at != held[l].end()) held[l].erase(at);
                break;
            case 3:
                if (!held[l].empty()) {
                    const std::size_t at = next(held[l].size());
                    list.Delete(static_cast<int>(at));
                    held[l].erase(held[l].begin() + static_cast<std::ptrdiff_t>(at));
                }
                break;
            case 4: {
                changes.clear();
                a->NotifyContainingLists(false);
                std::vector<std::pair<platform::TObject*, platform::TComponent*>> expected;
                // Each list is entered at most once, even when it holds the component twice,
                // because a change is to be reported once per list.
                for (std::size_t k = 0; k < 2; ++k)
                    if (std::find(held[k].begin(), held[k].end(), a) != held[k].end()) expected.emplace_back(lists[k].get(), a);
                // Both sides are sorted because the order in which the lists are told is not part
                // of the check.
                std::sort(changes.begin(), changes.end());
                std::sort(expected.begin(), expected.end());
                ASSERT_EQ(expected, changes) << "step " << step;
                break;
            }
            case 5:
                // The further draw makes this rare, so that the lists usually have time to fill
                // before one is destroyed with its contents.
                if (next(30) == 0) makeList(l);
                break;
            default:
                std::erase(alive, a);
                platform::TObject::Free(a);
                // Unlike a single Remove, freeing must clear every place the component had, in
                // both lists.
                for (auto& components : held) std::erase(components, a);
        }
        for (std::size_t k = 0; k < 2; ++k) {
            ASSERT_EQ(held[k].size(), static_cast<std::size_t>(lists[k]->Count())) << "step " << step;
            for (std::size_t i = 0; i < held[k].size(); ++i)
                ASSERT_EQ(held[k][i], lists[k]->Component(static_cast<int>(i))) << "step " << step;
        }
        // The count is of lists and not of places: a component held twice by the first list and
        // once by the second gives 2.
        for (TdxBarComponent* component : alive) {
            int holding = 0;
            for (const auto& components : held)
                holding += std::find(components.begin(), components.end(), component) != components.end() ? 1 : 0;
            ASSERT_EQ(holding, component->ContainingListCount()) << "step " << step;
        }
    }
    // The lists are still alive while the last components are freed, so both must end up empty
    // without any call to remove.
    for (TdxBarComponent* component : alive) platform::TObject::Free(component);
    EXPECT_EQ(lists[0]->Count(), 0);
    EXPECT_EQ(lists[1]->Count(), 0);
}

// Sixteen kinds, nine offered to the user, in the registration order.
class RegistryTest : public ::testing::Test {};

// Each number makes a separate class with its own class information, so the registry can be filled
// with distinct kinds without writing them out.
template <int N>
class TKind : public platform::Derive<TKind<N>, platform::TObject> {};

TEST_F(RegistryTest, OnlyOfferedKindsAreListedAndEveryKindStreams) {
    // The true entries are at 0 to 7 and at 10, nine in all. The gap at 8 and 9 makes the position
    // among the offered kinds differ from the position in the registry.
    const bool offered[] = {true, true, true, true, true, true, true, true, false, false, true, false, false, false, false, false};
    const platform::TClassInfo* classes[] = {
        &TKind<0>::StaticClass(), &TKind<1>::StaticClass(), &TKind<2>::StaticClass(), &TKind<3>::StaticClass(),
        &TKind<4>::StaticClass(), &TKind<5>::StaticClass(), &TKind<6>::StaticClass(), &TKind<7>::StaticClass(),
        &TKind<8>::StaticClass(), &TKind<9>::StaticClass(), &TKind<10>::StaticClass(), &TKind<11>::StaticClass(),
        &TKind<12>::StaticClass(), &TKind<13>::StaticClass(), &TKind<14>::StaticClass(), &TKind<15>::StaticClass()};
    {
        // The inner block limits the life of the registry, so that the check after it sees the
        // state once the registry is destroyed.
        TdxBarItemList list;
        for (int i = 0; i < 16; ++i) list.Register(*classes[i], TKind<99>::StaticClass(), offered[i]);
        EXPECT_EQ(list.VisibleCount(), 9);
        EXPECT_EQ(list.VisibleItemClass(0), classes[0]);
        // Position 8 among the offered kinds skips the two hidden ones and lands on the class
        // registered at 10. Position 9 is one past the end and gives null, as -1 does.
        EXPECT_EQ(list.VisibleItemClass(8), classes[10]);
        EXPECT_EQ(list.VisibleItemClass(9), nullptr);
        EXPECT_EQ(list.VisibleItemClass(-1), nullptr);
        EXPECT_EQ(platform::GetClass(classes[9]->name), classes[9]) << "a kind not offered still streams";
        EXPECT_EQ(list.RecordOfClass(*classes[3])->ControlClass, &TKind<99>::StaticClass());
    }
    EXPECT_EQ(platform::GetClass(classes[9]->name), nullptr) << "freeing the registry unregisters the kinds";
}

TEST_F(RegistryTest, StartUpIsCountedAndRegistersTheBars) {
    // These classes are registered by the start-up itself and are not among the sixteen item
    // kinds, so they are looked up by name and not in the registry.
    const char* const streamed[] = {"TdxBar",
                                    "TdxBarGroup",
                                    "TdxBarScreenTip",
                                    "TdxBarScreenTipBand",
                                    "TdxBarScreenTipCollection",
                                    "TdxBarApplicationMenuButtons",
                                    "TdxBarApplicationMenuButton"};
    InitBarsUnit();
    InitBarsUnit();
    // Two starts need two ends. After the first end one start is still open, so the classes must
    // remain registered.
    DoneBarsUnit();
    EXPECT_FALSE(IsBarsUnitShuttingDown());
    for (const char* name : streamed) EXPECT_NE(platform::GetClass(name), nullptr) << name;
    DoneBarsUnit();
    EXPECT_TRUE(IsBarsUnitShuttingDown());
    EXPECT_EQ(BarItemList(), nullptr) << "no registry is made while shutting down";
    for (const char* name : streamed) EXPECT_EQ(platform::GetClass(name), nullptr) << name;
    // Starting again after a full shutdown must make a new registry. The end that follows balances
    // this start, so that the count is back at zero for the next test.
    InitBarsUnit();
    EXPECT_NE(BarItemList(), nullptr);
    DoneBarsUnit();
}

// The start-up's own table: every kind streams, nine are offered.
TEST_F(RegistryTest, StartUpRegistersTheSixteenKindsInTheirOrder) {
    // Each row pairs an item class with the class of its control, and the position in the table is
    // the expected index in the registry. A control class may serve several kinds:
    // TdxBarContainerItemControl appears three times and TdxBarSubItemControl twice.
    const struct {
        const char* item;
        const char* control;
        bool offered;
    } kinds[] = {
        {"TdxBarButton", "TdxBarButtonControl", true},
        {"TdxBarLargeButton", "TdxBarLargeButtonControl", true},
        {"TdxBarEdit", "TdxBarEditControl", true},
        {"TCustomdxBarCombo", "TCustomdxBarComboControl", true},
        {"TdxBarCombo", "TdxBarComboControl", true},
        {"TdxBarSubItem", "TdxBarSubItemControl", true},
        {"TdxBarListItem", "TdxBarContainerItemControl", true},
        {"TdxBarContainerItem", "TdxBarContainerItemControl", true},
        {"TdxBarExtraPaneListItem", "TdxBarContainerItemControl", false},
        {"TdxBarLabel", "TdxBarCustomStaticControl", false},
        {"TdxBarSeparator", "TdxBarSeparatorControl", true},
        {"TdxBarApplicationMenuButtonItem", "TdxBarApplicationMenuButtonControl", false},
        {"TdxBarQuickCustExtButton", "TdxBarQuickCustExtButtonControl", false},
        {"TdxBarQuickCustItem", "TdxBarQuickCustItemControl", false},
        {"TdxBarQuickAccessItem", "TdxBarSubItemControl", false},
        {"TSystemMenuSubItem", "TSystemMenuSubItemControl", false},
    };
    // Passing null puts no registration of the test's own in place, so the start-up fills the
    // registry from its own table. It has to be set before InitBarsUnit, which does the
    // registering.
    SetBarItemKindsRegistration(nullptr);
    InitBarsUnit();
    TdxBarItemList* list = BarItemList();
    // This is an ASSERT because the loop below reads sixteen records by index and must not run on
    // a shorter list.
    ASSERT_EQ(list->Count(), 16);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(kinds[i].item);
        EXPECT_EQ(list->Records(i)->ItemClass->name, kinds[i].item);
        EXPECT_EQ(list->Records(i)->ControlClass->name, kinds[i].control);
        EXPECT_EQ(list->Records(i)->Visible, kinds[i].offered);
        // The class found by name must be the very one in the record, so that a stored form
        // creates the same kind of item that the registry describes.
        EXPECT_EQ(platform::GetClass(kinds[i].item), list->Records(i)->ItemClass);
    }
    EXPECT_EQ(list->VisibleCount(), 9);
    DoneBarsUnit();
    // The names come from the local table because the registry, and with it the records, may no
    // longer be used after the last end.
    for (const auto& kind : kinds) EXPECT_EQ(platform::GetClass(kind.item), nullptr) << kind.item;
}

}  // namespace
}  // namespace bars::testing
