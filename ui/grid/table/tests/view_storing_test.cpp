// Remembered filters and the stored properties of table views: what a
// storage saves, what it restores, and damaged values refused whole.
#include <gtest/gtest.h>

#include <climits>

#include "platform/rtl/stringlist.h"
#include "ui/data/controller/data_summary.h"
#include "ui/data/controller/summary_groups.h"
#include "ui/data/rows/data_filter_criteria.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/editors_ext/default_editors.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/data/tests/table_view_test_support.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/table/view_filtering.h"

namespace grid::testing {
namespace {

using platform::Variant;

// What a storage keeps: each object's name and its values in listed order.
using Values = std::vector<std::pair<std::string, Variant>>;
using Saved = std::vector<std::pair<std::string, Values>>;

// The saved tree as texts, to compare two saves.
std::vector<std::string> AsTexts(const Saved& saved) {
    // Each value becomes one line, such as "1.Width=77" for a column stored as "1", in saved
    // order. Comparing two results therefore also compares the order of objects and names. An
    // object that lists no values leaves no line.
    std::vector<std::string> texts;
    // The text carries no type, so a string and a number that read the same compare as equal.
    for (const auto& [object, values] : saved)
        for (const auto& [name, value] : values)
            texts.push_back(object + "." + name + "=" + (value.IsStr() ? value.ToString() : platform::VarToStr(value)));
    return texts;
}

// Fixture for the storing tests. StopsTable builds a view, FilterOn sets its filter, and Save
// plays the part of a storage by asking the view and its children for their names and values.
// Restoring is written out in the tests, because they differ in what they feed back.
class ViewStoringTest : public TableViewTest {
protected:
    // The stops table: name, distance, fare; six stops. Names end in
    // `suffix`, so that two tables can share the form.
    TcxGridTableView* StopsTable(const std::string& suffix = {}) {
        auto* view = new TcxGridTableView(form);
        view->AfterConstruction();
        view->SetControl(grid);
        grid->AddLevel()->SetGridView(view);
        // Without a storing name, a view's errors and its columns' stored names use these
        // component names, so tests can look up "colKm". Once SetStoringName is called, columns
        // are stored by ID instead.
        view->SetName("StopsView" + suffix);
        const char* names[] = {"colName", "colKm", "colFare"};
        const char* types[] = {"String", "Float", "Integer"};
        for (int i = 0; i < 3; ++i) {
            TcxGridColumn* column = view->AddColumn();
            column->SetName(names[i] + suffix);
            column->DataBinding()->SetValueType(types[i]);
        }
        // The records must exist before SetValue can address them by index.
        view->DataController()->SetRecordCount(6);
        for (int i = 0; i < 6; ++i) {
            // The names repeat as 0, 1, 2, 0, 1, 2, so a filter on one name keeps two rows.
            // Distances run from 0 to 7.5 and fares from 0 to 50, without repeats.
            view->DataController()->SetValue(i, 0, Variant("Остановка " + std::to_string(i % 3)));
            view->DataController()->SetValue(i, 1, Variant(1.5 * i));
            view->DataController()->SetValue(i, 2, Variant(10 * i));
        }
        return view;
    }

    // The view's filter: column `item` equal to `value`.
    static void FilterOn(TcxGridTableView* view, int item, const Variant& value) {
        // Clearing first leaves exactly one condition, so each call replaces the previous filter
        // instead of narrowing it. The value need not occur in any record; some tests filter on
        // fares no stop has.
        data::TcxDataFilterCriteria& filter = view->GridDataController()->Filter();
        filter.RemoveAll();
        filter.AddCondition(filter.TopGroup(), view->ColumnAt(item), "", value, data::foEqual);
        filter.SetActive(true);
    }

    static void SaveObject(IcxGridStoredObject* object, Saved& saved) {
        platform::TStringList names;
        // Names come first and values are then asked for one by one, so an object must be able to
        // answer for each name it lists.
        object->GetStoredObjectProperties(&names);
        Values values;
        for (int i = 0; i < names.Count(); ++i) {
            // A fresh variant for each name keeps a value the object leaves unset from showing the
            // previous one.
            Variant value;
            object->GetStoredPropertyValue(names[i], value);
            values.emplace_back(names[i], value);
        }
        saved.emplace_back(object->GetStoredObjectName(), values);
    }

    static Saved Save(TcxGridTableView* view) {
        // The view comes first and its children follow in the order it gives them. Tests rely on
        // this: entry 0 is the view, and the columns start at entry 1.
        Saved saved;
        SaveObject(view, saved);
        std::vector<platform::TObject*> children;
        view->GetStoredChildren(children);
        // Children arrive as plain objects, and each must implement IcxGridStoredObject, since
        // SaveObject uses the cast result directly.
        for (platform::TObject* child : children) SaveObject(dynamic_cast<IcxGridStoredObject*>(child), saved);
        return saved;
    }
};

// Twelve different filters, fares 0 to 110, go into a list with its default count.
TEST_F(ViewStoringTest, TheMRUListKeepsOneMoreThanItOffersAndPromotesWithoutDuplicates) {
    TcxGridTableView* view = StopsTable();
    TcxGridTableFiltering* filtering = view->Filtering();
    for (int i = 0; i < 12; ++i) {
        FilterOn(view, 2, Variant(10 * i));
        filtering->AddCurrentFilterToMRU();
    }
    // The list holds one entry more than the ten it offers, so that leaving out the filter in
    // effect still gives a full ten.
    EXPECT_EQ(filtering->MRUItemTotal(), 11);
    // The filter in effect is listed but not offered.
    EXPECT_EQ(filtering->VisibleMRUItemTotal(), 10);
    // After "(All)" the active filter is no longer there to leave out:
    // still at most the count is offered.
    view->GridDataController()->Filter().RemoveAll();
    // All eleven entries are now candidates, yet the offer stays at ten.
    EXPECT_EQ(filtering->VisibleMRUItemTotal(), 10);
    // Applying a listed filter moves it to the front.
    FilterOn(view, 2, Variant(50));
    // Fare 50 was added in the first loop, so this moves an entry and the total stays at 11. Being
    // active, it is skipped in the offer, which is why the first visible item differs from the
    // first stored one.
    filtering->AddCurrentFilterToMRU();
    EXPECT_EQ(filtering->MRUItemTotal(), 11);
    EXPECT_EQ(filtering->MRUItemAt(0)->Caption(), filtering->MRUItemAt(0)->Filter()->CaptionText());
    EXPECT_NE(filtering->VisibleMRUItemAt(0), filtering->MRUItemAt(0));
    // An empty filter is not remembered; 0 keeps every filter.
    view->GridDataController()->Filter().RemoveAll();
    filtering->AddCurrentFilterToMRU();
    EXPECT_EQ(filtering->MRUItemTotal(), 11);
    // With the limit lifted, the 11 entries stay and 20 more join them, giving 31. Fares from 1000
    // up repeat none of the earlier ones, so no addition is merged into an old entry.
    filtering->SetMRUItemsListCount(0);
    for (int i = 1000; i < 1020; ++i) {
        FilterOn(view, 2, Variant(i));
        filtering->AddCurrentFilterToMRU();
    }
    EXPECT_EQ(filtering->MRUItemTotal(), 31);
    // The largest count does not overflow the list's capacity.
    filtering->SetMRUItemsListCount(INT_MAX);
    // Keeping one more than the count would need INT_MAX + 1, which an int cannot hold, so the
    // capacity stops at INT_MAX.
    EXPECT_EQ(filtering->MRUItems()->MaxCount(), INT_MAX);
    EXPECT_EQ(filtering->MRUItemTotal(), 31);
}

TEST_F(ViewStoringTest, RemovingAColumnDropsTheFiltersMadeOnlyOfIt) {
    TcxGridTableView* view = StopsTable();
    TcxGridTableFiltering* filtering = view->Filtering();
    FilterOn(view, 2, Variant(20));
    filtering->AddCurrentFilterToMRU();
    FilterOn(view, 1, Variant(3.0));
    filtering->AddCurrentFilterToMRU();
    ASSERT_EQ(filtering->MRUItemTotal(), 2);
    // Only the remembered fare filter uses this column; the filter in effect is on the distance.
    // Losing its single condition leaves the fare filter empty, so it goes, while the distance
    // filter stays whole.
    delete view->ColumnAt(2);
    ASSERT_EQ(filtering->MRUItemTotal(), 1);
    EXPECT_FALSE(filtering->MRUItemAt(0)->Filter()->Empty());
}

TEST_F(ViewStoringTest, WithoutStorageOptionsATableViewListsItsFourValuesAndTheVersion) {
    TcxGridTableView* view = StopsTable();
    platform::TStringList names;
    view->GetStoredObjectProperties(&names);
    std::vector<std::string> listed;
    for (int i = 0; i < names.Count(); ++i) listed.push_back(names[i]);
    // The comparison is exact, so an extra name, a missing one or a changed order fails it.
    EXPECT_EQ(listed, (std::vector<std::string>{"Footer", "GroupByBox", "GroupFooters", "NewItemRow", "Version"}));
}

TEST_F(ViewStoringTest, ARoundTripRestoresFilterMRUAndItemsByIDAfterReordering) {
    TcxGridTableView* source = StopsTable();
    // With this option the view also stores its filter and the remembered filters.
    source->SetStorageOptions(gsoUseFilter);
    // The storing name has the columns saved under their IDs, "0" to "2", which stay the same when
    // columns move.
    source->SetStoringName("stops");
    TcxGridColumn* name = source->ColumnAt(0);
    FilterOn(source, 2, Variant(40));
    source->Filtering()->AddCurrentFilterToMRU();
    FilterOn(source, 0, Variant("Остановка 1"));
    source->Filtering()->AddCurrentFilterToMRU();
    source->ColumnAt(1)->SetWidth(77);
    source->ColumnAt(2)->SetSortOrder(data::TcxDataSortOrder::soDescending);
    // The order of IDs goes from 0, 1, 2 to 1, 2, 0. After the view itself, the save therefore
    // starts with "1" and ends with "0".
    source->ChangeItemIndex(name, 2);
    source->OptionsView()->SetFooter(true);
    const Saved saved = Save(source);
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[1].first, "1");
    EXPECT_EQ(saved[3].first, "0");

    const std::vector<std::string> savedTexts = AsTexts(saved);
    const std::string mruCaption = source->Filtering()->MRUItemAt(0)->Caption();

    // The user changes the view; restoring brings it back.
    source->GridDataController()->Filter().RemoveAll();
    source->Filtering()->MRUItems()->RemoveAll();
    // The name column stands at index 2 by now, so this puts it back in front and undoes the saved
    // order.
    source->ChangeItemIndex(source->ColumnAt(2), 0);
    source->FindItemByStoredName("1")->SetWidth(40);
    source->FindItemByStoredName("2")->ChangeSortOrder(data::TcxDataSortOrder::soNone);
    source->OptionsView()->SetFooter(false);
    // Guards the test: if the changes did not show in a save, the comparison after restoring would
    // pass without anything being restored.
    ASSERT_NE(AsTexts(Save(source)), savedTexts);
    // The values of all objects go in between this call and AfterRestoring, which makes them one
    // restore.
    source->BeforeRestoring();
    for (const auto& [object, values] : saved) {
        // Looking columns up by ID finds the right one although its position has changed since the
        // save.
        IcxGridStoredObject* stored = object == "stops" ? static_cast<IcxGridStoredObject*>(source)
                                                        : source->FindItemByStoredName(object);
        ASSERT_NE(stored, nullptr) << object;
        // Here `name` is the property's name and hides the column pointer declared above.
        for (const auto& [name, value] : values) stored->SetStoredPropertyValue(name, value);
    }
    source->AfterRestoring();
    EXPECT_EQ(AsTexts(Save(source)), savedTexts);
    // The name column is back at index 2, where it stood when saved.
    EXPECT_EQ(source->ColumnAt(2)->Name(), "colName");
    EXPECT_EQ(source->FindItemByStoredName("1")->Width(), 77);
    EXPECT_TRUE(source->GridDataController()->Filter().Active());
    ASSERT_EQ(source->Filtering()->MRUItemTotal(), 2);
    EXPECT_EQ(source->Filtering()->MRUItemAt(0)->Caption(), mruCaption);
    // Records 1 and 4 hold the filtered name, so two rows show that the restored filter acts on
    // the data and is not just listed.
    EXPECT_EQ(source->GridDataController()->RowTotal(), 2);
}

TEST_F(ViewStoringTest, EachDamagedValueIsRefusedNamingItAndLeavesTheViewAsItWas) {
    TcxGridTableView* view = StopsTable();
    view->SetStorageOptions(gsoUseFilter);
    FilterOn(view, 2, Variant(20));
    view->Filtering()->AddCurrentFilterToMRU();
    // The reference for every case. As each case must leave the view equal to it, the cases do not
    // depend on each other.
    const Saved before = Save(view);
    // An empty `object` means the view itself; otherwise it is the stored name of a column.
    struct Case {
        const char* object;
        const char* name;
        Variant value;
    };
    // The values fail in different ways: texts that are no boolean, filter texts that cannot be
    // read, numbers outside a setting's range, and positions such as 42 or 99 that a table of
    // three columns does not have.
    const Case cases[] = {
        {"", "Footer", Variant("maybe")},
        {"", "GroupByBox", Variant(2)},
        {"", "GroupFooters", Variant(7)},
        {"", "GroupFooters", Variant("yes")},
        {"", "NewItemRow", Variant("")},
        {"", "FilterActive", Variant("perhaps")},
        {"", "Filter", Variant("Hex:0")},
        {"", "Filter", Variant("Hex:FFFF0000")},
        {"", "FilterMRUItem0", Variant("Hex:ZZ")},
        {"colKm", "Index", Variant(INT_MAX)},
        {"colKm", "Index", Variant(-1)},
        {"colKm", "GroupIndex", Variant(99)},
        {"colKm", "Width", Variant(-5)},
        {"colKm", "AlignmentHorz", Variant(3)},
        {"colKm", "SortOrder", Variant(5)},
        {"colKm", "SortIndex", Variant(42)},
        {"colKm", "Visible", Variant("nope")},
        {"colKm", "WasVisibleBeforeGrouping", Variant(1.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + "." + c.name);
        IcxGridStoredObject* object = *c.object ? static_cast<IcxGridStoredObject*>(view->FindItemByStoredName(c.object))
                                                : static_cast<IcxGridStoredObject*>(view);
        view->BeforeRestoring();
        // A good value before the damaged one is not applied either.
        view->SetStoredPropertyValue("Footer", Variant(true));
        // The error may come from setting the value or only from AfterRestoring, so both calls
        // stand inside the try.
        try {
            object->SetStoredPropertyValue(c.name, c.value);
            view->AfterRestoring();
            ADD_FAILURE() << "no error";
        } catch (const EcxGridError& e) {
            // The message must name both the property and its object, so that a user can find the
            // damaged entry.
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(*c.object ? c.object : "StopsView"), std::string::npos) << e.what();
        }
        // The failure itself ends the restore; the caller does not have to close it.
        EXPECT_FALSE(view->IsRestoring());
        // A caller may still make its closing call after an error. It must do nothing then, or the
        // footer set above would be applied after all.
        view->AfterRestoring();
        EXPECT_EQ(AsTexts(Save(view)), AsTexts(before));
    }
}

TEST_F(ViewStoringTest, SummariesAreChildrenNamedByTheViewAndNameTheirColumns) {
    TcxGridTableView* source = StopsTable();
    source->SetStorageOptions(gsoUseSummary);
    source->SetStoringName("stops");
    data::TcxDataSummary& summary = source->GridDataController()->Summary();
    // Footer items arise in two ways: added to the summary directly, as here, or through a
    // column's footer kind, as in the next line. Both end up in the same numbered list.
    summary.FooterSummaryItems().Add()->LinkTo(source->ColumnAt(0));
    source->ColumnAt(1)->Summary()->SetFooterKind(data::TcxSummaryKind::skSum);
    source->ColumnAt(2)->Summary()->SetGroupKind(data::TcxSummaryKind::skMax);
    data::TcxDataSummaryGroup* group = summary.SummaryGroups().Add();
    group->SummaryItems().Add()->LinkTo(source->ColumnAt(1));
    group->Links().Add()->LinkTo(source->ColumnAt(0));
    std::vector<platform::TObject*> children;
    source->GetStoredChildren(children);
    std::vector<std::pair<std::string, std::string>> saved;  // name, column
    for (platform::TObject* child : children) {
        // Columns are children too, but only the summary objects matter here.
        if (dynamic_cast<TcxCustomGridTableItem*>(child)) continue;
        Variant column;
        dynamic_cast<IcxGridStoredObject*>(child)->GetStoredPropertyValue("Column", column);
        // The view names these children by their place in the summary, while the column is given
        // by its ID. A group has no column, so its variant stays empty and is noted as "-".
        saved.emplace_back(source->StoredChildName(child), column.IsEmpty() ? "-" : column.ToString());
    }
    // A group comes before its items and links. Creating children in this order needs that, since
    // an item of a group that does not exist cannot be made.
    EXPECT_EQ(saved, (std::vector<std::pair<std::string, std::string>>{{"FooterSummaryItem0", "0"},
                                                                       {"FooterSummaryItem1", "1"},
                                                                       {"DefaultGroupSummaryItem0", "2"},
                                                                       {"SummaryGroup0", "-"},
                                                                       {"SummaryGroup0_Item0", "1"},
                                                                       {"SummaryGroup0_Link0", "0"}}));

    // These columns are named colName2 and so on, so the links below can only be restored through
    // the IDs, not through component names.
    TcxGridTableView* target = StopsTable("2");
    target->SetStorageOptions(gsoUseSummary);
    target->SetStoringName("stops2");
    for (const auto& [name, column] : saved) {
        // The same class name is passed for groups and links as well, so it is the child's name
        // that decides what is created.
        platform::TObject* child = target->CreateChild(name, "TcxGridTableSummaryItem");
        ASSERT_NE(child, nullptr) << name;
        if (column != "-") dynamic_cast<IcxGridStoredObject*>(child)->SetStoredPropertyValue("Column", Variant(column));
    }
    data::TcxDataSummary& restored = target->GridDataController()->Summary();
    ASSERT_EQ(restored.FooterSummaryItems().Count(), 2);
    // Column "1" was saved from the other view, yet the link leads to this view's own column.
    EXPECT_EQ(restored.FooterSummaryItems().SummaryItemAt(1)->LinkedItem(), target->ColumnAt(1));
    ASSERT_EQ(restored.SummaryGroups().Count(), 1);
    EXPECT_EQ(restored.SummaryGroups().SummaryGroupAt(0)->Links().LinkAt(0)->LinkedItem(), target->ColumnAt(0));
    // A group number that is no number, or no such group, gives no child;
    // an unknown column unlinks.
    EXPECT_EQ(target->CreateChild("SummaryGroupX_Item0", ""), nullptr);
    EXPECT_EQ(target->CreateChild("SummaryGroup7_Link0", ""), nullptr);
    std::vector<platform::TObject*> targetChildren;
    target->GetStoredChildren(targetChildren);
    // The three columns take places 0 to 2, so place 3 is the first footer item, linked to column
    // "0" until now.
    auto* first = dynamic_cast<IcxGridStoredObject*>(targetChildren[3]);
    first->SetStoredPropertyValue("Column", Variant("nothing"));
    Variant column;
    first->GetStoredPropertyValue("Column", column);
    EXPECT_EQ(column.ToString(), "");
}

TEST_F(ViewStoringTest, GroupFootersReadsATextAsABooleanAndANumberAsTheMode) {
    TcxGridTableView* view = StopsTable();
    // No restore is open here, so each value takes effect at once and can be checked straight
    // away.
    view->SetStoredPropertyValue("GroupFooters", Variant("True"));
    EXPECT_EQ(view->OptionsView()->GroupFooters(), gfVisibleWhenExpanded);
    view->SetStoredPropertyValue("GroupFooters", Variant(2));
    EXPECT_EQ(view->OptionsView()->GroupFooters(), gfAlwaysVisible);
    // Starting from gfAlwaysVisible makes the change visible, and the capitals show that case does
    // not matter.
    view->SetStoredPropertyValue("GroupFooters", Variant("FALSE"));
    EXPECT_EQ(view->OptionsView()->GroupFooters(), gfInvisible);
}

TEST_F(ViewStoringTest, RestoringAnAlignmentGivesTheColumnItsOwnEditorAndLeavesTheDefaultOne) {
    TcxGridTableView* view = StopsTable();
    TcxGridColumn* name = view->ColumnAt(0);
    ASSERT_EQ(name->Properties(), nullptr);
    // Without properties of its own, the column resolves to a default object, kept here to check
    // that it stays untouched.
    editors::TcxCustomEditProperties* shared = name->ResolvedProperties();
    const platform::TAlignment sharedAlignment = shared->Alignment()->Horz();
    name->SetStoredPropertyValue("AlignmentHorz", Variant(static_cast<int>(platform::taCenter)));
    // A different alignment makes the column get its own properties, and only those are changed.
    ASSERT_NE(name->Properties(), nullptr);
    EXPECT_EQ(name->Properties()->Alignment()->Horz(), platform::taCenter);
    EXPECT_EQ(shared->Alignment()->Horz(), sharedAlignment);
    // The value already in effect changes nothing.
    TcxGridColumn* km = view->ColumnAt(1);
    // The value is read from the column itself, so it is equal by definition and no own properties
    // may be created.
    km->SetStoredPropertyValue("AlignmentHorz",
                               Variant(static_cast<int>(km->ResolvedProperties()->Alignment()->Horz())));
    EXPECT_EQ(km->Properties(), nullptr);
}

// A column's own stored values: its names follow the built-in ones, and
// its value events hear only names the view does not take, on saving and
// on restoring alike.
TEST_F(ViewStoringTest, AnItemsOwnValuesTravelThroughItsEvents) {
    TcxGridTableView* view = StopsTable();
    TcxGridColumn* km = view->ColumnAt(1);
    int shownDigits = 2;
    std::vector<std::string> heard;
    // The handler adds to the list that already holds the built-in names, which puts its own name
    // last.
    km->OnGetStoredProperties = [](platform::TObject*, platform::TStrings* names) { names->Add("ShownDigits"); };
    km->OnGetStoredPropertyValue = [&](platform::TObject* sender, const std::string& name, Variant& value) {
        EXPECT_EQ(sender, km);
        heard.push_back("get " + name);
        if (name == "ShownDigits") value = Variant(shownDigits);
    };
    km->OnSetStoredPropertyValue = [&](platform::TObject*, const std::string& name, const Variant& value) {
        heard.push_back("set " + name);
        if (name == "ShownDigits") shownDigits = value.ToInteger();
    };
    const Saved saved = Save(view);
    // Entry 0 is the view and entry 1 is colName, so colKm is entry 2.
    const Values& values = saved[2].second;
    ASSERT_EQ(saved[2].first, "colKm");
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back().first, "ShownDigits");
    EXPECT_EQ(values.back().second.ToInteger(), 2);
    // Built-in names such as Width never reached the handler, though they were saved in the same
    // pass.
    EXPECT_EQ(heard, std::vector<std::string>{"get ShownDigits"});

    heard.clear();
    // A value other than the saved 2 is needed, or the restore could not be seen to work.
    shownDigits = 0;
    view->BeforeRestoring();
    // All values go through the same call, the built-in ones too; the column sorts out which ones
    // its event gets.
    for (const auto& [name, value] : values) km->SetStoredPropertyValue(name, value);
    view->AfterRestoring();
    EXPECT_EQ(shownDigits, 2);
    EXPECT_EQ(heard, std::vector<std::string>{"set ShownDigits"});
    // This save calls the get handler again, so what was heard has to be checked before it.
    EXPECT_EQ(AsTexts(Save(view)), AsTexts(saved));

    // A copy of the column takes the events along.
    TcxGridColumn* copy = view->AddColumn();
    copy->Assign(km);
    platform::TStringList names;
    copy->GetStoredObjectProperties(&names);
    // The copy has no handler set directly, so the last name can only come from the one taken over
    // by Assign.
    EXPECT_EQ(names[names.Count() - 1], "ShownDigits");
}

}  // namespace
}  // namespace grid::testing
