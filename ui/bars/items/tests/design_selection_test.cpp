// Items and links as the objects a designer or a customizing user selects:
// the parent and the next object an item answers through the link being
// customized, the customizing commands each kind offers, and a link
// standing for its place.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/design/design_helpers.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/tests/items_test_support.h"
#include "ui/foundation/core/object_links.h"

namespace bars {
namespace {

// Drives items and links through the selection interface that a designer uses. Much of what they
// answer depends on one shared state: the link last selected in the design controller for a
// manager, which Customize sets. An item looks there for the link that stands for it and takes its
// first link otherwise, and a customizing command copies from that link. The rest depends on
// whether the manager is designing and on whether the designer seam allows deleting.
class DesignSelectionTest : public testing::ItemsTest {
protected:
    // The controller outlives a test, so the selected link is cleared before the base fixture
    // tears down, or it would point to a link that is gone. There may be no controller at all,
    // hence the check.
    void TearDown() override {
        if (TdxBarDesignController* controller = BarDesignController()) controller->SetLastSelectedLink(nullptr, nullptr);
        manager->SetDesigning(false, false);
        ItemsTest::TearDown();
    }
    template <class Item>
    Item* Make(const std::string& caption) {
        auto* item = new Item(form);
        item->SetCaption(caption);
        return item;
    }
    static void Customize(TdxBarItemLink* link, TdxBarManager* manager) {
        BarDesignController()->SetLastSelectedLink(link, manager);
    }
    // Names an object by its kind, so that a wrong kind shows in a failed comparison as well as a
    // wrong object. A link passed here must have an item, as its caption is read through it.
    static std::string CaptionOf(IdxBarSelectableItem* object) {
        if (!object) return "none";
        if (auto* item = dynamic_cast<TdxBarItem*>(object)) return item->Caption();
        if (auto* link = dynamic_cast<TdxBarItemLink*>(object)) return "link of " + link->Item()->Caption();
        return "other";
    }
};

TEST_F(DesignSelectionTest, AnItemAnswersForTheLinkBeingCustomizedElseForItsFirst) {
    auto* file = Make<TdxBarSubItem>("Маршрут");
    auto* window = Make<TdxBarSubItem>("Окно");
    auto* save = Make<TdxBarButton>("Сохранить");
    file->ItemLinks()->AddItem(save);
    file->ItemLinks()->AddItem(Make<TdxBarButton>("Открыть"));
    window->ItemLinks()->AddItem(Make<TdxBarButton>("Каскадом"));
    window->ItemLinks()->AddItem(save);
    // The first of the two links to the button in the second menu, with "Каскадом" before it and
    // one more link to the button after it.
    TdxBarItemLink* saveInWindow = window->ItemLinks()->LinkAt(1);
    window->ItemLinks()->AddItem(save);

    // No link is being customized yet, so the first link stands for the button: its place is in
    // the first menu, and "Открыть" comes next there.
    EXPECT_EQ(save->SelectionLink(), save->FirstLink());
    EXPECT_EQ(save->GetSelectableParent(), file);
    EXPECT_EQ("Открыть", CaptionOf(save->GetNextSelectableItem()));

    // Its own further links stand for the item: the walk wraps past them.
    Customize(saveInWindow, manager);
    EXPECT_EQ(save->SelectionLink(), saveInWindow);
    EXPECT_EQ(save->GetSelectableParent(), window);
    // From index 1 the walk meets the button's own link at 2, skips it and wraps round to index 0.
    EXPECT_EQ("Каскадом", CaptionOf(save->GetNextSelectableItem()));

    // A link of another item being customized changes nothing for this one.
    Customize(file->ItemLinks()->LinkAt(1), manager);
    EXPECT_EQ(save->GetSelectableParent(), file);

    // Nothing else in the list; no links at all: the owner, nothing next.
    auto* lone = Make<TdxBarSubItem>("Справка");
    auto* about = Make<TdxBarButton>("О программе");
    lone->ItemLinks()->AddItem(about);
    lone->ItemLinks()->AddItem(about);
    // Both links in this menu belong to the same item, so the walk comes round without finding
    // another one.
    EXPECT_EQ("none", CaptionOf(about->GetNextSelectableItem()));
    auto* unplaced = Make<TdxBarButton>("Печать");
    EXPECT_EQ(unplaced->GetSelectableParent(), form);
    EXPECT_EQ("none", CaptionOf(unplaced->GetNextSelectableItem()));
}

// The set of commands is compared as a whole in three states: at run time, while designing, and
// while designing with a link being customized. The kinds differ within a state, and the last
// state gives the widest set for all five.
TEST_F(DesignSelectionTest, EachKindOffersItsCustomizingCommands) {
    auto* menu = Make<TdxBarSubItem>("Маршрут");
    auto* other = Make<TdxBarButton>("Открыть");
    menu->ItemLinks()->AddItem(other);
    struct Kind {
        const char* name;
        TdxBarItem* item;
        unsigned runTime, designed, customized;
    };
    const Kind kinds[] = {
        {"button", Make<TdxBarButton>("b"), 0x439, 0x122, 0x1FFF},
        {"large button", Make<TdxBarLargeButton>("l"), 0x419, 0x102, 0x1FDF},
        {"separator", Make<TdxBarSeparator>("s"), 0x419, 0x002, 0x0EDF},
        {"label", Make<TdxBarLabel>("t"), 0x419, 0x002, 0x1EDF},
        {"sub-item", Make<TdxBarSubItem>("m"), 0x419, 0x102, 0x1FDF},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        manager->SetDesigning(false, false);
        EXPECT_EQ(kind.runTime, kind.item->GetSupportedOperations());
        manager->SetDesigning(true, false);
        EXPECT_EQ(kind.designed, kind.item->GetSupportedOperations());
        // The customized link shows another button, not the item being asked. The wider set
        // therefore depends on some link being customized and not on whose link it is.
        Customize(menu->ItemLinks()->LinkAt(0), manager);
        EXPECT_EQ(kind.customized, kind.item->GetSupportedOperations());
        // Cleared at the end of the pass, so that the next kind is again asked first without a
        // customized link.
        BarDesignController()->SetLastSelectedLink(nullptr, nullptr);
    }
    // A link offers its item's commands; an empty one only its deletion.
    EXPECT_EQ(0x122u, menu->ItemLinks()->LinkAt(0)->GetSupportedOperations());
    EXPECT_EQ(0x002u, menu->ItemLinks()->AddLink()->GetSupportedOperations());
}

TEST_F(DesignSelectionTest, ALinkSelectedStandsForItsPlace) {
    manager->SetDesigning(true, false);
    auto* menu = Make<TdxBarSubItem>("Маршрут");
    auto* save = Make<TdxBarButton>("Сохранить");
    TdxBarItemLink* first = menu->ItemLinks()->AddItem(save);
    TdxBarItemLink* second = menu->ItemLinks()->AddItem(Make<TdxBarButton>("Открыть"));
    seams.MakeWindow(menu->ItemLinks());
    first->CreateControl();
    second->CreateControl();

    // Going through TObject makes the cast a run-time lookup, the way a designer that holds just
    // an object would find the interface.
    auto* selectable = dynamic_cast<IdxBarSelectableItem*>(static_cast<platform::TObject*>(second));
    ASSERT_NE(selectable, nullptr);
    EXPECT_EQ(selectable->GetSelectableInstance(), second);
    EXPECT_EQ(selectable->GetSelectableParent(), menu);
    // The second link is the last in the menu, so the walk wraps to the first.
    EXPECT_EQ(selectable->GetNextSelectableItem(), first);
    EXPECT_EQ(first->GetNextSelectableItem(), second);
    TdxObjectList masters;
    selectable->AddMasterObjects(masters);
    EXPECT_EQ(1, masters.Count());
    // The link names its item as the master: the object it depends on and whose place it shows.
    EXPECT_EQ(masters.ItemOrNone(0), second->Item());

    // Selecting a link has two effects: the designer is handed the link's item, since that is what
    // it can select, and the controller remembers the link, so that the place is known as well.
    selectable->ApplySelectionOperation(0);
    ASSERT_EQ(1u, seams.designerSelections.size());
    EXPECT_EQ(seams.designerSelections[0], std::make_pair<platform::TPersistent*>(second->Item(), 0));
    EXPECT_EQ(BarDesignController()->SelectedLinkOf(manager), second);
    // The state follows the controller's link: 1 for the selected link and 0 for its neighbour.
    EXPECT_EQ(1, second->GetSelectionState());
    EXPECT_EQ(0, first->GetSelectionState());
    // Operation 2 selects nothing more: the customized link stays.
    first->ApplySelectionOperation(2);
    EXPECT_EQ(BarDesignController()->SelectedLinkOf(manager), second);

    // Both links have controls, but a change of selection on a link repaints its own alone. An
    // item, in contrast, repaints the controls of all its links.
    testing::ControlLog().clear();
    selectable->SelectionChanged();
    EXPECT_EQ((std::vector<std::string>{"Открыть: Repaint"}), testing::ControlLog());
}

// With items to be deleted the request is about the link's item, so the designer may refuse it and
// then the link stays too. Without items just the link goes, which the designer has no say in. The
// button has two links, so one is left for the last step.
TEST_F(DesignSelectionTest, DeletingASelectedLinkFreesTheLinkOrWithItemsItsItem) {
    manager->SetDesigning(true, false);
    auto* menu = Make<TdxBarSubItem>("Маршрут");
    auto* save = Make<TdxBarButton>("Сохранить");
    menu->ItemLinks()->AddItem(save);
    menu->ItemLinks()->AddItem(save);
    TdxBarItemLink* link = menu->ItemLinks()->LinkAt(0);
    Customize(link, manager);
    // Ref becomes null when the button is freed, which tells a deleted link apart from a deleted
    // item.
    const std::unique_ptr<foundation::TcxObjectLink, void (*)(foundation::TcxObjectLink*)> alive(
        foundation::AcquireObjectLink(save), &foundation::ReleaseObjectLink);
    IdxBarSelectableItem* reference = link;

    seams.designerAllowsDelete = false;
    EXPECT_FALSE(link->CanDeleteSelection(true)) << "the designer keeps the item";
    link->FreeAsSelection(reference, true);
    EXPECT_EQ(2, menu->ItemLinks()->Count());
    EXPECT_EQ(reference, link);

    EXPECT_TRUE(link->CanDeleteSelection(false));
    link->FreeAsSelection(reference, false);
    EXPECT_EQ(reference, nullptr);
    ASSERT_NE(alive->Ref, nullptr);
    EXPECT_EQ(1, save->LinkCount());
    EXPECT_EQ(1, menu->ItemLinks()->Count());
    // The freed link was the one being customized, so the controller has to forget it as well.
    EXPECT_EQ(BarDesignController()->SelectedLinkOf(manager), nullptr);

    seams.designerAllowsDelete = true;
    // The former link is gone and the reference was cleared, so both the reference and the call
    // take the link that is left, now at index 0.
    reference = menu->ItemLinks()->LinkAt(0);
    menu->ItemLinks()->LinkAt(0)->FreeAsSelection(reference, true);
    EXPECT_EQ(reference, nullptr);
    EXPECT_EQ(alive->Ref, nullptr);
    // Freeing the item took its last link along.
    EXPECT_EQ(0, menu->ItemLinks()->Count());
}

// A command run on the link being customized is copied into the single link
// of every other selected item; an item with two links has none that stands
// for it and keeps both as they were.
TEST_F(DesignSelectionTest, ACustomizedPropertyIsCopiedIntoAnItemsSingleLink) {
    auto* menu = Make<TdxBarSubItem>("Маршрут");
    TdxBarItemLink* source = menu->ItemLinks()->AddItem(Make<TdxBarButton>("Открыть"));
    auto* single = Make<TdxBarButton>("Сохранить");
    TdxBarItemLink* target = menu->ItemLinks()->AddItem(single);
    auto* twice = Make<TdxBarButton>("Печать");
    TdxBarItemLink* firstOfTwo = menu->ItemLinks()->AddItem(twice);
    menu->ItemLinks()->AddItem(twice);
    // A row changes the source link with customize, runs the command and compares the links with
    // read. Since read gives text, numbers and captions go through the same check.
    struct Case {
        const char* what;
        int command;
        std::function<void(TdxBarItemLink*)> customize;
        std::function<std::string(TdxBarItemLink*)> read;
    };
    const auto number = [](auto value) { return std::to_string(static_cast<int>(value)); };
    // The rows build on one another, as nothing is undone between them. The reset comes last
    // because it needs flags to clear: the paint style and caption copied earlier have set them on
    // the target.
    const Case cases[] = {
        {"paint style", ccPaintStyle, [](TdxBarItemLink* l) { l->SetUserPaintStyle(psCaptionGlyph); },
         [&](TdxBarItemLink* l) { return number(l->EffectivePaintStyle()); }},
        {"position", ccPosition, [](TdxBarItemLink* l) { l->SetPosition(ipBeginsNewColumn); },
         [&](TdxBarItemLink* l) { return number(l->Position()); }},
        {"view levels", ccViewLevels, [](TdxBarItemLink* l) { l->SetViewLevels(1u << ivlSmallIcon); },
         [&](TdxBarItemLink* l) { return number(l->ViewLevels()); }},
        {"distributed", ccDistributed, [](TdxBarItemLink* l) { l->SetDistributed(false); },
         [&](TdxBarItemLink* l) { return number(l->Distributed()); }},
        {"group start", ccBeginGroup, [](TdxBarItemLink* l) { l->SetBeginGroup(true); },
         [&](TdxBarItemLink* l) { return number(l->StoredBeginGroup()); }},
        {"visible", ccVisible, [](TdxBarItemLink* l) { l->SetVisible(false); },
         [&](TdxBarItemLink* l) { return number(l->Visible()); }},
        {"most recently used", ccMostRecentlyUsed, [](TdxBarItemLink* l) { l->SetMostRecentlyUsed(false); },
         [&](TdxBarItemLink* l) { return number(l->MostRecentlyUsed()); }},
        {"name at run time", ccName, [](TdxBarItemLink* l) { l->SetUserCaption("Записать"); },
         [](TdxBarItemLink* l) { return l->EffectiveCaption(); }},
        {"reset", ccReset, [](TdxBarItemLink* l) { l->SetUserDefine(0); },
         [&](TdxBarItemLink* l) { return number(l->UserDefine()); }},
    };
    Customize(source, manager);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = c.read(target);
        c.customize(source);
        // Guards the row itself: if the source ended up with the value which the target already
        // had, the comparison below would pass without a copy.
        ASSERT_NE(c.read(source), before) << "the case changes nothing";
        const std::string untouched = c.read(firstOfTwo);
        // The command runs on the source's item as well, as it would with all three selected. The
        // source must come out of that unchanged.
        for (TdxBarItem* item : {source->Item(), static_cast<TdxBarItem*>(single), static_cast<TdxBarItem*>(twice)})
            item->ExecuteCustomizationAction(c.command);
        EXPECT_EQ(c.read(target), c.read(source));
        EXPECT_EQ(c.read(firstOfTwo), untouched);
    }
    // Commands that act on the selection itself copy nothing.
    source->SetUserCaption("Закрыть");
    for (int command : {ccDelete, ccDeleteItem, ccDeleteLink, ccButtonGroup}) single->ExecuteCustomizationAction(command);
    // The reset has removed the target's own caption, so it shows its item's, and "Закрыть" from
    // the source has not reached it.
    EXPECT_EQ(target->EffectiveCaption(), "Сохранить");
    // While designing the name is the item's caption.
    manager->SetDesigning(true, false);
    source->Item()->SetCaption("Открыть маршрут");
    // The same command that filled the link's own caption at run time now writes the caption of
    // the item.
    single->ExecuteCustomizationAction(ccName);
    EXPECT_EQ(single->Caption(), "Открыть маршрут");
    EXPECT_EQ(twice->Caption(), "Печать");
    // Without a link being customized there is nothing to copy.
    BarDesignController()->SetLastSelectedLink(nullptr, nullptr);
    source->SetPosition(ipContinuesRow);
    single->ExecuteCustomizationAction(ccPosition);
    // This position was copied in the second row and has outlasted the reset, which clears just
    // what the flags cover. The source has since moved on to another value.
    EXPECT_EQ(target->Position(), ipBeginsNewColumn);
}

}  // namespace
}  // namespace bars
