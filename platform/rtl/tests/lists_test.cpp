// Lists, collections and string lists.
#include "platform/rtl/collection.h"
#include "platform/rtl/component.h"
#include "platform/rtl/lists.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/textcase.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/rtl/exceptions.h"

namespace platform {
namespace {

// Checks ordering, ownership, change notices and refusal of bad input in collections, pointer
// lists and string lists. The collection tests run on a subclass whose hooks record what they are
// told: a notice with the item concerned, and an update call that carries null when the whole
// collection changed. A typical test fills the collection, resets the counters so that setup does
// not count, makes one change, then compares order, indexes and counts. Refusal tests also check
// that a rejected call moved nothing and reported nothing. Frees are counted in an int that lives
// outside the freed objects.
class TCountedItem : public Derive<TCountedItem, TCollectionItem> {
public:
    using Derive::Derive;
    int value = 0;
    void Assign(TPersistent* source) override {
        // A source of another type, or null, makes the cast yield null and goes on to the base
        // class.
        if (auto* other = dynamic_cast<TCountedItem*>(source)) {
            value = other->value;
            return;
        }
        TCollectionItem::Assign(source);
    }
    // Raises a change notice without altering the value, so a test can set one off on its own.
    void Touch() { Changed(false); }
};

class TCountingCollection : public Derive<TCountingCollection, TCollection> {
public:
    // The class passed here is what Add creates, which is why the tests may static_cast an added
    // item to TCountedItem.
    TCountingCollection() : Derive(ClassOf<TCountedItem>()) {}
    // Whole updates are counted in both, so equal numbers mean that no update named a single item.
    int updates = 0, wholeUpdates = 0;
    std::vector<TCollectionNotification> notes;
    // Runs parallel to notes, entry for entry. An item may be freed after it is recorded, so
    // compare these pointers but don't dereference them.
    std::vector<TCollectionItem*> noted;

protected:
    void Update(TCollectionItem* item) override {
        ++updates;
        if (!item) ++wholeUpdates;
    }
    void Notify(TCollectionItem* item, TCollectionNotification action) override {
        notes.push_back(action);
        noted.push_back(item);
    }
};

TEST(Collection, UpdateBracketFiresOnce) {
    TCountingCollection c;
    c.BeginUpdate();
    c.BeginUpdate();
    for (int i = 0; i < 3; ++i) static_cast<TCountedItem*>(c.Add())->value = i;
    static_cast<TCountedItem*>(c.Items(0))->Touch();
    c.Delete(1);
    c.EndUpdate();
    // Two brackets are open, so the first EndUpdate only brings the nesting down to one. The five
    // changes made so far (three adds, a touch, a delete) stay pending until the second.
    EXPECT_EQ(c.updates, 0);
    c.EndUpdate();
    EXPECT_EQ(c.updates, 1);
    EXPECT_EQ(c.wholeUpdates, 1);
    EXPECT_EQ(c.Count(), 2);
    using N = TCollectionNotification;
    // Notices are not held back by the bracket as updates are: each add and the delete has its
    // own. Deleting through the collection gives two, cnDeleting and then cnExtracting.
    EXPECT_EQ(c.notes, (std::vector<N>{N::cnAdded, N::cnAdded, N::cnAdded, N::cnDeleting, N::cnExtracting}));
    c.updates = 0;
    static_cast<TCountedItem*>(c.Items(0))->Touch();
    EXPECT_EQ(c.updates, 1);
    c.Clear();  // one bracket around the whole clear
    EXPECT_EQ(c.updates, 2);
}

TEST(Collection, ItemsKnowIndexIdAndMove) {
    TCountingCollection c;
    auto* a = c.Add();
    auto* b = c.Add();
    auto* d = c.Add();
    // IDs are handed out from 0 in order of creation, so a, b and d have 0, 1 and 2.
    EXPECT_EQ(b->ID(), 1);
    d->SetIndex(0);
    EXPECT_EQ(c.Items(0), d);
    EXPECT_EQ(a->Index(), 1);
    // The ID stays with the item when it moves: d is now at index 0 but is still found under 2.
    EXPECT_EQ(c.FindItemID(2), d);
    delete b;  // an item freed directly leaves its collection
    EXPECT_EQ(c.Count(), 2);
    // The ID of a freed item is not reused: b had 1 and two items remain, yet the next one gets 3.
    EXPECT_EQ(c.Add()->ID(), 3);
    EXPECT_THROW(c.Items(5), EListError);
    // Inserted items, and the one last before them, know where they stand.
    auto* first = c.Insert(0);
    auto* middle = c.Insert(2);
    // An index equal to the count is allowed and appends. Five items are there by now, so this one
    // lands at index 5.
    auto* last = c.Insert(c.Count());
    for (int i = 0; i < c.Count(); ++i) EXPECT_EQ(c.Items(i)->Index(), i);
    EXPECT_EQ(first->Index(), 0);
    EXPECT_EQ(middle->Index(), 2);
    EXPECT_EQ(last->Index(), c.Count() - 1);
}

TEST(Collection, SetOrderPutsEveryItemInPlaceWithOneNotice) {
    TCountingCollection c;
    std::vector<TCollectionItem*> items;
    for (int i = 0; i < 6; ++i) items.push_back(c.Add());
    c.updates = c.wholeUpdates = 0;
    // A shuffle with no item left at its old index, so a slot that was skipped would show.
    const std::vector<TCollectionItem*> order = {items[5], items[0], items[3], items[1], items[4], items[2]};
    c.SetOrder(order);
    for (int i = 0; i < c.Count(); ++i) {
        EXPECT_EQ(c.Items(i), order[static_cast<std::size_t>(i)]);
        EXPECT_EQ(order[static_cast<std::size_t>(i)]->Index(), i);
    }
    EXPECT_EQ(c.updates, 1);
    EXPECT_EQ(c.wholeUpdates, 1);
    c.BeginUpdate();
    c.SetOrder(items);
    // Still 1 from the first SetOrder: inside a bracket the notice waits for EndUpdate.
    EXPECT_EQ(c.updates, 1);
    c.EndUpdate();
    EXPECT_EQ(c.updates, 2);
    EXPECT_EQ(c.Items(3), items[3]);
}

TEST(Collection, SetOrderRefusesAListThatIsNotItsItemsOnce) {
    TCountingCollection c, other;
    std::vector<TCollectionItem*> items;
    for (int i = 0; i < 3; ++i) items.push_back(c.Add());
    TCollectionItem* stranger = other.Add();
    const std::vector<std::vector<TCollectionItem*>> bad = {
        {items[0], items[1]},                      // one missing
        {items[0], items[1], items[2], items[0]},  // one too many
        {items[0], items[1], items[1]},            // a repeat in place of one
        {items[0], items[1], stranger},            // another collection's item
        {items[0], items[1], nullptr},
    };
    c.updates = 0;
    for (const auto& order : bad) {
        EXPECT_THROW(c.SetOrder(order), EListError);
        // The order must be intact after each refusal, so the whole list has to be checked before
        // the first item is moved.
        for (int i = 0; i < c.Count(); ++i) EXPECT_EQ(c.Items(i), items[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(c.updates, 0);
    EXPECT_EQ(other.Items(0), stranger);
}

// Builds the expected order by inserting one item at a time into a plain vector, then wants the
// same from a single call. Each position counts the items placed before it. With r0 to r3 present,
// {1, 1, 3} gives r0 a0 r1 r2 r3, then r0 a1 a0 r1 r2 r3, then r0 a1 a0 a2 r1 r2 r3.
TEST(Collection, PlaceLastItemsPutsEachWhereInsertWouldHave) {
    std::vector<std::vector<int>> cases = {
        {1, 3, 5},        // each after the one before: one pass
        {0, 1, 2, 7},     // at the front in turn, then at the end
        {4, 5},           // at the end
        {3, 1, 0},        // each before the one before
        {1, 1, 3},        // a tie: the second goes before the first
        {2, 2, 0, 6, 1},  // mixed, with ties
        {0},
        {},
    };
    // More than a menu's worth, each after the one before, among the others.
    cases.emplace_back();
    // Positions run 0 to 19, then 21 to 40, and so on, up to 93 for k = 89. The gaps at 20, 41, 62
    // and 83 are where the four items already present end up. No position exceeds 4 + k, the
    // number of items before the one being placed.
    for (int k = 0; k < 90; ++k) cases.back().push_back(k + std::min(k / 20, 4));
    for (const std::vector<int>& positions : cases) {
        TCountingCollection c, expected;
        std::vector<TCollectionItem*> reference;
        for (int i = 0; i < 4; ++i) reference.push_back(c.Add());
        std::vector<TCollectionItem*> added;
        for (std::size_t k = 0; k < positions.size(); ++k) added.push_back(c.Add());
        for (std::size_t k = 0; k < positions.size(); ++k)
            reference.insert(reference.begin() + positions[k], added[k]);
        c.updates = c.wholeUpdates = 0;
        c.PlaceLastItems(positions);
        SCOPED_TRACE(testing::PrintToString(positions));
        ASSERT_EQ(c.Count(), static_cast<int>(reference.size()));
        for (int i = 0; i < c.Count(); ++i) {
            EXPECT_EQ(c.Items(i), reference[static_cast<std::size_t>(i)]);
            EXPECT_EQ(reference[static_cast<std::size_t>(i)]->Index(), i);
        }
        // Holds for the empty list of positions too: placing nothing still reports one whole
        // update.
        EXPECT_EQ(c.updates, 1);
        EXPECT_EQ(c.wholeUpdates, 1);
    }
}

// A position may equal the number of items before the one being placed, but not exceed it. With
// five items and two positions, the first may be at most 3 and the second at most 4.
TEST(Collection, PlaceLastItemsRefusesAPositionPastTheItemsBeforeIt) {
    TCountingCollection c;
    std::vector<TCollectionItem*> items;
    for (int i = 0; i < 5; ++i) items.push_back(c.Add());
    const std::vector<std::vector<int>> bad = {
        {4, 4},         // the first of two past the three before it
        {0, 5},         // the second past the four before it
        {-1},           // before the first
        {0, 0, 0, 0, 0, 0},  // more positions than items
    };
    c.updates = 0;
    for (const std::vector<int>& positions : bad) {
        EXPECT_THROW(c.PlaceLastItems(positions), EListError);
        for (int i = 0; i < c.Count(); ++i) EXPECT_EQ(c.Items(i), items[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(c.updates, 0);
}

TEST(Collection, ExtractItemsTakesThemOutTogetherWithoutFreeingThem) {
    TCountingCollection c, other;
    std::vector<TCollectionItem*> items;
    for (int i = 0; i < 6; ++i) items.push_back(c.Add());
    TCollectionItem* stranger = other.Add();
    c.notes.clear();
    c.noted.clear();
    c.updates = c.wholeUpdates = 0;
    // Nothing is taken when one of them is not the collection's.
    for (TCollectionItem* bad : {stranger, static_cast<TCollectionItem*>(nullptr)}) {
        // The good item comes first, so a call that took items out while still checking would show
        // up in the count.
        EXPECT_THROW(c.ExtractItems({items[0], bad}), EListError);
        EXPECT_EQ(c.Count(), 6);
    }
    EXPECT_TRUE(c.notes.empty());
    EXPECT_EQ(c.updates, 0);
    // Told in the order given, a repeat once, then one change.
    c.ExtractItems({items[4], items[1], items[4], items[5]});
    using N = TCollectionNotification;
    EXPECT_EQ(c.notes, (std::vector<N>{N::cnExtracting, N::cnExtracting, N::cnExtracting}));
    // items[4] is listed twice but told once, at its first place; the order is that of the
    // argument, not of the indexes.
    EXPECT_EQ(c.noted, (std::vector<TCollectionItem*>{items[4], items[1], items[5]}));
    EXPECT_EQ(c.updates, 1);
    EXPECT_EQ(c.wholeUpdates, 1);
    ASSERT_EQ(c.Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.Items(i)->Index(), i);
    EXPECT_EQ(c.Items(0), items[0]);
    EXPECT_EQ(c.Items(1), items[2]);
    EXPECT_EQ(c.Items(2), items[3]);
    for (TCollectionItem* item : {items[1], items[4], items[5]}) {
        // An extracted item has no collection and belongs to the caller, so deleting it here
        // leaves the count at 3.
        EXPECT_EQ(item->Collection(), nullptr);
        EXPECT_EQ(item->Index(), -1);
        delete item;
    }
    EXPECT_EQ(c.Count(), 3);
}

// A collection that makes some items itself and tells itself of them.
class TSelfFilingCollection : public Derive<TSelfFilingCollection, TCountingCollection> {
public:
    TCollectionItem* AddOwn() {
        // Built with a null collection, the item stays outside until AppendUntold files it. From
        // then on it counts as a member, with an index and an ID.
        auto* item = new TCountedItem(nullptr);
        AppendUntold(item);
        return item;
    }
    // The items taken out are not freed; the caller has to delete them.
    void TakeOwn(const std::vector<TCollectionItem*>& items) { ExtractUntold(items); }
};

TEST(Collection, AnItemAppendedUntoldJoinsWithoutNoticeOrChange) {
    TSelfFilingCollection c;
    TCollectionItem* first = c.Add();
    c.notes.clear();
    c.noted.clear();
    c.updates = 0;
    // Outside an update too: the caller reports the change.
    TCollectionItem* own = c.AddOwn();
    TCollectionItem* last = c.Add();
    // Only the ordinary Add shows up in the records. The item filed untold left neither a notice
    // nor an update.
    EXPECT_EQ(c.notes, std::vector<TCollectionNotification>{TCollectionNotification::cnAdded});
    EXPECT_EQ(c.noted, std::vector<TCollectionItem*>{last});
    EXPECT_EQ(c.updates, 1);
    ASSERT_EQ(c.Count(), 3);
    EXPECT_EQ(own->Collection(), &c);
    EXPECT_EQ(own->Index(), 1);
    // It takes the next ID, and the items after it the ones after that.
    EXPECT_EQ(first->ID(), 0);
    EXPECT_EQ(own->ID(), 1);
    EXPECT_EQ(last->ID(), 2);
    EXPECT_EQ(c.FindItemID(1), own);
    // Once in, it leaves as any item does.
    c.notes.clear();
    c.noted.clear();
    delete own;
    // Deleting the item directly gives cnExtracting alone, whereas Delete on the collection gives
    // cnDeleting first.
    EXPECT_EQ(c.notes, std::vector<TCollectionNotification>{TCollectionNotification::cnExtracting});
    ASSERT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Items(1), last);
}

TEST(Collection, ItemsExtractedUntoldLeaveTogetherWithoutNoticeOrChange) {
    TSelfFilingCollection c;
    TCountingCollection other;
    std::vector<TCollectionItem*> items;
    for (int i = 0; i < 6; ++i) items.push_back(c.Add());
    TCollectionItem* stranger = other.Add();
    c.notes.clear();
    c.updates = 0;
    for (TCollectionItem* bad : {stranger, static_cast<TCollectionItem*>(nullptr)}) {
        EXPECT_THROW(c.TakeOwn({items[2], bad}), EListError);
        ASSERT_EQ(c.Count(), 6);
        // The good item must still be tied to the collection, not merely counted in it.
        EXPECT_EQ(items[2]->Collection(), &c);
    }
    // Outside an update too, and a repeat leaves once.
    c.TakeOwn({items[5], items[0], items[3], items[0]});
    EXPECT_TRUE(c.notes.empty());
    EXPECT_EQ(c.updates, 0);
    ASSERT_EQ(c.Count(), 3);
    // The survivors keep their relative order and close the gaps: old indexes 1, 2 and 4 become 0,
    // 1 and 2.
    const std::vector<TCollectionItem*> kept{items[1], items[2], items[4]};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.Items(i), kept[static_cast<std::size_t>(i)]);
        EXPECT_EQ(kept[static_cast<std::size_t>(i)]->Index(), i);
    }
    for (TCollectionItem* item : {items[0], items[3], items[5]}) {
        EXPECT_EQ(item->Collection(), nullptr);
        EXPECT_EQ(item->Index(), -1);
        delete item;
    }
    EXPECT_EQ(c.Count(), 3);
}

TEST(Collection, AssignCopiesItems) {
    TCountingCollection a, b;
    static_cast<TCountedItem*>(a.Add())->value = 7;
    static_cast<TCountedItem*>(a.Add())->value = 8;
    b.Add();
    b.updates = 0;
    // Replaces what b held: its one earlier item is gone and the two copies remain, reported as a
    // single update.
    b.Assign(&a);
    ASSERT_EQ(b.Count(), 2);
    EXPECT_EQ(static_cast<TCountedItem*>(b.Items(1))->value, 8);
    EXPECT_EQ(b.updates, 1);
    TComponent owner(nullptr);
    owner.SetName("Grid");
    TOwnedCollection owned(&owner, ClassOf<TCountedItem>());
    EXPECT_EQ(owned.GetOwner(), &owner);
    // The path is made of the owner's name, the class name of the collection and the item's index
    // in brackets.
    EXPECT_EQ(owned.Add()->GetNamePath(), "Grid.TOwnedCollection[0]");
}

// Counts its frees.
struct TCounted : Derive<TCounted, TObject> {
    // Must point to an int that outlives the object, since the destructor writes through it.
    int* freed;
    explicit TCounted(int* f) : freed(f) {}
    ~TCounted() override { ++*freed; }
};

TEST(Lists, ObjectListOwnsAndComponentListForgetsFreed) {
    int freed = 0;
    {
        TObjectList owning;
        owning.Add(new TCounted(&freed));
        auto* kept = new TCounted(&freed);
        owning.Add(kept);
        owning.Add(new TCounted(&freed));
        owning.Delete(0);
        EXPECT_EQ(freed, 1);
        // Extract hands the object back without freeing it, so the test deletes it. The count of 3
        // is one from Delete, one from that delete and one from the list's destructor.
        EXPECT_EQ(owning.Extract(kept), kept);
        delete kept;
    }
    EXPECT_EQ(freed, 3);

    TComponentList components(false);
    auto* c1 = new TComponent(nullptr);
    auto* c2 = new TComponent(nullptr);
    components.Add(c1);
    components.Add(c2);
    // This list does not own its components, yet a component freed elsewhere drops out of it, so
    // no dangling pointer stays behind.
    delete c1;
    EXPECT_EQ(components.Count(), 1);
    EXPECT_EQ(components.Items(0), c2);
    components.Remove(c2);
    delete c2;
    EXPECT_EQ(components.Count(), 0);
    {
        TComponentList owning(true);
        owning.Add(new TComponent(nullptr));
    }
}

TEST(Lists, SortSurvivesAnInconsistentComparison) {
    TList list;
    // Sized up front because the list stores the addresses of the elements; growing the vector
    // later would invalidate them.
    std::vector<int> values(200);
    for (int i = 0; i < 200; ++i) {
        // Values repeat after 101 steps (3 and 104 both give 10), so the sort also meets ties.
        // They stay within 0 to 100, so the subtraction in the comparison can't overflow.
        values[i] = (i * 37) % 101;
        list.Add(&values[i]);
    }
    list.Sort([](void* a, void* b) { return *static_cast<int*>(a) - *static_cast<int*>(b); });
    for (int i = 1; i < 200; ++i) EXPECT_LE(*list.At<int>(i - 1), *list.At<int>(i));
    int calls = 0;
    // The answers cycle through 0, 1 and -1 whatever the arguments are. No order can satisfy that,
    // so only the count is checked; std::sort would have undefined behaviour with such a
    // comparison.
    list.Sort([&](void*, void*) { return (++calls % 3) - 1; });
    EXPECT_EQ(list.Count(), 200);
    EXPECT_THROW(list.Get(200), EListError);
}

TEST(StringList, CyrillicSortsByLocale) {
    SetCollationLocale("ru");
    TStringList list;
    list.SetText("Яблоко\nёж\nжук\nЕль\nабрикос\nZebra\nапельсин");
    list.SetSorted(true);
    // By code point, ё comes after я and capitals come before small letters. The locale puts ёж
    // next to Ель, because ё ranks with е and ж precedes л, and mixes the cases.
    EXPECT_EQ(list.ToVector(),
              (std::vector<std::string>{"Zebra", "абрикос", "апельсин", "ёж", "Ель", "жук", "Яблоко"}));
    int index;
    EXPECT_TRUE(list.Find("ЖУК", index));
    EXPECT_EQ(index, 5);
    // The return value is the index of the entry already there, Ель, and not that of a new one.
    EXPECT_EQ(list.Add("ель"), 4);  // a duplicate ignoring case: ignored
    EXPECT_EQ(list.Count(), 7);
    list.SetDuplicates(TDuplicates::dupError);
    EXPECT_THROW(list.Add("ЁЖ"), EStringListError);
    list.SetCaseSensitive(true);
    list.SetDuplicates(TDuplicates::dupAccept);
    list.Add("ЁЖ");
    EXPECT_EQ(list.Count(), 8);
    // A sorted list chooses the place itself, so inserting at a given index is refused.
    EXPECT_THROW(list.Insert(0, "x"), EStringListError);
    // The locale is set outside the list and would outlast it, so it is not left at "ru" for later
    // tests. EXPECT carries on after a failure, so this line is still reached.
    SetCollationLocale("");
}

TEST(StringList, CustomSortObjectsAndNames) {
    TStringList list;
    // Declared after the list and so destroyed before it: the list must not own these objects.
    TObject o1, o2, o3;
    list.AddObject("b=2", &o2);
    list.AddObject("c=3", &o3);
    list.AddObject("a=1", &o1);
    // The callback gets two indexes into the list, not strings, and has to fetch the entries
    // itself.
    list.CustomSort([](TStringList& l, int x, int y) {
        return -l.CompareStrings(l.Get(x), l.Get(y));  // descending
    });
    EXPECT_EQ(list.Get(0), "c=3");
    EXPECT_EQ(list.GetObject(0), &o3);
    EXPECT_EQ(list.Values("A"), "1");
    EXPECT_EQ(list.Names(1), "b");
    // The line becomes "b=two=2". Only the first equals sign separates name from value, so the
    // value may contain more.
    list.SetValue("b", "two=2");
    EXPECT_EQ(list.Values("b"), "two=2");
    list.SetValue("b", "");
    EXPECT_EQ(list.IndexOfName("b"), -1);
    // The line for b is gone altogether, not kept with a blank value: c=3 is at 0 and a=1 at 1,
    // each still with its object.
    EXPECT_EQ(list.IndexOfObject(&o1), 1);
}

TEST(StringList, TextFormsAndChangeEvents) {
    TStringList list;
    int changes = 0;
    list.OnChange = TNotifyEvent([&](TObject*) { ++changes; });
    list.BeginUpdate();
    // Covers a space after a comma, a quoted field with a space, doubled quotes standing for one,
    // and an empty field between two commas.
    list.SetCommaText("a, \"b c\",\"say \"\"hi\"\"\",,last");
    list.EndUpdate();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"a", "b c", "say \"hi\"", "", "last"}));
    EXPECT_EQ(list.CommaText(), R"(a,"b c","say ""hi""",,last)");
    list.SetText("one\r\ntwo\rthree\n");
    // All three kinds of line break are accepted and written back as CR LF, after the last line
    // too. The final break in the input does not start a fourth, empty line.
    EXPECT_EQ(list.Text(), "one\r\ntwo\r\nthree\r\n");
    TStringList copy;
    copy.Assign(&list);
    EXPECT_TRUE(copy.Equals(list));
    TMemoryStream stream;
    stream.WriteBuffer("head", 4);
    list.SaveToStream(stream);
    // Saving began at the current position, after the four bytes, and loading also starts where
    // the stream stands. From 0 the first line would read "headone".
    stream.SetPosition(4);
    TStringList loaded;
    loaded.LoadFromStream(stream);
    EXPECT_EQ(loaded.ToVector(), (std::vector<std::string>{"one", "two", "three"}));
}

TEST(StringList, MoveKeepsAnOwnedObjectAlive) {
    int freed = 0;
    {
        TStringList list;
        list.SetOwnsObjects(true);
        auto* moved = new TCounted(&freed);
        list.AddObject("a", moved);
        list.AddObject("b", new TCounted(&freed));
        list.Move(0, 1);
        // The list owns its objects, so a Move done as a delete and an insert would free the one
        // it carries. Both are freed only when the list goes out of scope.
        EXPECT_EQ(freed, 0);
        EXPECT_EQ(list.Get(1), "a");
        EXPECT_EQ(list.GetObject(1), moved);
    }
    EXPECT_EQ(freed, 2);
}

}  // namespace
}  // namespace platform
