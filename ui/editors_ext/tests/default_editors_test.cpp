// The repository-item registry by data type and version, the default
// editors per value type, and the item classes of the editor kinds.
#include "ui/editors_ext/default_editors.h"

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <utility>

#include "platform/forms/control.h"
#include "platform/rtl/object.h"
#include "ui/controls/buttons/radio_group.h"
#include "ui/editors/check_box.h"
#include "ui/editors/combo_box_properties.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/editors_ext/blob_edit_properties.h"
#include "ui/editors_ext/currency_edit.h"
#include "ui/editors_ext/image_edit_properties.h"
#include "ui/editors_ext/mru_edit.h"
#include "ui/foundation/core/registered_classes.h"
#include "ui/editors_ext/repository_items.h"

namespace editors::testing {
namespace {

using namespace platform;
using data::TcxValueTypeClass;

// Registries local to a test body are destroyed before this fixture and its repository, so the
// items they point to outlive them. No test deletes the items it makes, except the two that delete
// one on purpose to see the registry react.
class DefaultEditorsTest : public EditorsTest {
protected:
    // Runs after every test here, including those that never call RegisterDefaultEditors, so both
    // calls must cope with nothing being registered. The entries go first because they refer to
    // items that live in the shared repository, which is freed next.
    void TearDown() override {
        UnregisterDefaultEditors();
        FreeSharedEditRepository();
        EditorsTest::TearDown();
    }

    // Each call gives a new item of the same class, so the tests tell items apart by address
    // alone.
    TcxEditRepositoryItem* MakeText() { return repository.MakeItem(ClassOf<TcxEditRepositoryTextItem>()); }

    TcxEditRepository repository{nullptr};
};

// Counts the hook runs.
class CountingRegistry : public Derive<CountingRegistry, TcxEditRegisteredRepositoryItems> {
public:
    using Derive::Derive;
    // Does not call the inherited hook; a test reads the counter to see whether a call altered the
    // registry or was ignored.
    void Changed() override { ++changes; }
    int changes = 0;
};

TEST_F(DefaultEditorsTest, StartupDefaultsAnswerPerValueType) {
    RegisterDefaultEditors();
    TcxEditDataRegisteredRepositoryItems* registry = DefaultEditorsRegistry();
    struct Case {
        TcxValueTypeClass type;
        const TClassInfo& itemClass;
    };
    // Eight value types share four item classes: three answer with text, one with a check box, two
    // with currency and two with date.
    const Case cases[] = {
        {data::TcxIntegerValueType::Class(), TcxEditRepositoryTextItem::StaticClass()},
        {data::TcxStringValueType::Class(), TcxEditRepositoryTextItem::StaticClass()},
        {data::TcxFloatValueType::Class(), TcxEditRepositoryTextItem::StaticClass()},
        {data::TcxBooleanValueType::Class(), TcxEditRepositoryCheckBoxItem::StaticClass()},
        {data::TcxCurrencyValueType::Class(), TcxEditRepositoryCurrencyItem::StaticClass()},
        {data::TcxFMTBcdValueType::Class(), TcxEditRepositoryCurrencyItem::StaticClass()},
        {data::TcxDateTimeValueType::Class(), TcxEditRepositoryDateItem::StaticClass()},
        {data::TcxSQLTimeStampValueType::Class(), TcxEditRepositoryDateItem::StaticClass()},
    };
    for (const Case& c : cases) {
        TcxEditRepositoryItem* item = registry->ItemForValueType(c.type);
        // An assertion rather than an expectation, because the lines below dereference the item.
        ASSERT_NE(item, nullptr) << c.type->TypeName();
        // Comparing the addresses of the class records demands the exact class; a descendant would
        // fail.
        EXPECT_EQ(&item->ClassType(), &c.itemClass) << c.type->TypeName();
        EXPECT_EQ(item->Repository(), cxSharedEditRepository());
    }
    // Both types expect the same item class in the table above, so only comparing the two pointers
    // can show whether they share one item.
    EXPECT_NE(registry->ItemForValueType(data::TcxCurrencyValueType::Class()),
              registry->ItemForValueType(data::TcxFMTBcdValueType::Class()))
        << "each type has its own item";
    EXPECT_TRUE(registry->ItemForValueType(data::TcxBooleanValueType::Class())
                    ->Properties()
                    ->InheritsFrom(TcxCheckBoxProperties::StaticClass()));
}

// Version 0 wins over the startup entry, so the startup defaults must sit at a version below 0. At
// 0 they would hold the pair themselves, and the registration here would be ignored.
TEST_F(DefaultEditorsTest, AHigherVersionAnswersUntilItIsUnregistered) {
    RegisterDefaultEditors();
    TcxEditDataRegisteredRepositoryItems* registry = DefaultEditorsRegistry();
    TcxValueTypeClass boolean = data::TcxBooleanValueType::Class();
    TcxEditRepositoryItem* checkBox = registry->ItemForValueType(boolean);
    TcxEditRepositoryItem* mine = MakeText();

    registry->RegisterItem(boolean, 0, mine);
    EXPECT_EQ(registry->ItemForValueType(boolean), mine);
    // Removes only the pair (boolean, 0). The startup entry was hidden, not replaced, so the very
    // same check box item answers again.
    registry->UnregisterItem(boolean, 0);
    EXPECT_EQ(registry->ItemForValueType(boolean), checkBox);
    EXPECT_EQ(mine->ListenerCount(), 0) << "the registry stops listening";
}

// The first registration holds its pair of data type and version. To put another item under (7,
// 2), the old entry must be unregistered first.
TEST_F(DefaultEditorsTest, ASecondItemUnderTheSamePairIsIgnored) {
    CountingRegistry registry;
    TcxEditRepositoryItem* first = MakeText();
    TcxEditRepositoryItem* second = MakeText();
    registry.RegisterItem(7, 2, first);
    registry.RegisterItem(7, 2, second);
    EXPECT_EQ(registry.ItemForDataType(7), first);
    EXPECT_EQ(registry.Entries().size(), 1u);
    // The registry must not attach itself to an item it did not take in, as no later unregistering
    // would detach it.
    EXPECT_EQ(second->ListenerCount(), 0);
    EXPECT_EQ(registry.changes, 1) << "an ignored insertion changes nothing";
}

// The order among defaults is the reverse of that among entries: for one data type the highest
// version answers, but among defaults the lowest does.
TEST_F(DefaultEditorsTest, LookupsWithoutEntriesFallBackToTheLowestDefault) {
    TcxEditRegisteredRepositoryItems registry;
    EXPECT_EQ(registry.ItemForDataType(5), nullptr);
    TcxEditRepositoryItem* low = MakeText();
    TcxEditRepositoryItem* high = MakeText();
    // The higher version goes in first, so the answer has to come from the version and not from
    // the order of registration. With -1 and 3 present, -1 answers; once -1 is removed, 3 does.
    registry.RegisterDefaultItem(3, high);
    registry.RegisterDefaultItem(-1, low);
    EXPECT_EQ(registry.ItemForDataType(5), low);
    registry.UnregisterDefaultItem(-1);
    EXPECT_EQ(registry.DefaultItem(), high);
    registry.UnregisterDefaultItem(-1);
    EXPECT_EQ(registry.DefaultItem(), high) << "an absent version is ignored";
}

// Deleting an item must clear it from the defaults and from the entries by data type, since a
// pointer left in either would dangle.
TEST_F(DefaultEditorsTest, ADestroyedItemLeavesBothArrays) {
    CountingRegistry registry;
    TcxEditRepositoryItem* gone = MakeText();
    TcxEditRepositoryItem* stays = MakeText();
    registry.RegisterDefaultItem(0, gone);
    registry.RegisterDefaultItem(1, stays);
    registry.RegisterItem(4, 0, gone);
    // Puts two entries of one item next to each other, (4, 0) and (4, 1). A removal loop that
    // steps forward after erasing the first would skip the second.
    registry.RegisterItem(4, 1, gone);
    registry.RegisterItem(9, 0, stays);
    // Three registrations of one item still make a single listener.
    EXPECT_EQ(gone->ListenerCount(), 1);

    // Takes three registrations with it: default 0 and both versions of type 4. Default 1 and the
    // pair (9, 0) remain, one in each array.
    delete gone;
    EXPECT_EQ(registry.DefaultEntries().size(), 1u);
    EXPECT_EQ(registry.Entries().size(), 1u);
    EXPECT_EQ(registry.DefaultItem(), stays);
    EXPECT_EQ(registry.ItemForDataType(4), stays) << "falls back to the default";
    EXPECT_EQ(registry.ItemForDataType(9), stays);
}

// The registry may stop listening to an item only when neither array holds it any more. Detaching
// along with the default would leave the entry for type 4 pointing at a deleted item.
TEST_F(DefaultEditorsTest, AnItemRegisteredTwiceIsStillHeardAfterOneEntryGoes) {
    TcxEditRegisteredRepositoryItems registry;
    TcxEditRepositoryItem* item = MakeText();
    registry.RegisterDefaultItem(0, item);
    registry.RegisterItem(4, 0, item);
    registry.UnregisterDefaultItem(0);
    EXPECT_EQ(item->ListenerCount(), 1) << "its other entry still needs the item-removed call";
    delete item;
    EXPECT_TRUE(registry.Entries().empty());
}

// Identities further apart than 2^31 (and beyond 32 bits) keep their
// order: a subtraction of them would wrap and misplace entries.
TEST_F(DefaultEditorsTest, DistantDataTypesAreFound) {
    TcxEditRegisteredRepositoryItems registry;
    // Registered out of order, so that each insertion has to find its place. As an example of the
    // wrap, 1 - 0x80000002 in 32 bits is 0x7FFFFFFF, which is positive when read as signed and
    // would put 1 after 0x80000002.
    const std::uintptr_t types[] = {1, 0x80000002u, 0x7FFFFFF0u, 0xFFFFFFFFu, 3};
    TcxEditRepositoryItem* items[std::size(types)];
    for (std::size_t i = 0; i < std::size(types); ++i) {
        items[i] = MakeText();
        registry.RegisterItem(types[i], 0, items[i]);
    }
    // Outside a template the skipped branch is still compiled, so the explicit casts keep the wide
    // constant acceptable where the pointer size is 32 bits.
    if constexpr (sizeof(std::uintptr_t) > 4) {
        TcxEditRepositoryItem* wide = MakeText();
        registry.RegisterItem(static_cast<std::uintptr_t>(0x100000000ull + 1), 0, wide);
        EXPECT_EQ(registry.ItemForDataType(static_cast<std::uintptr_t>(0x100000000ull + 1)), wide);
        EXPECT_EQ(registry.ItemForDataType(1), items[0]) << "truncated to 32 bits it would collide with 1";
    }
    for (std::size_t i = 0; i < std::size(types); ++i)
        EXPECT_EQ(registry.ItemForDataType(types[i]), items[i]) << std::hex << types[i];
    // Strictly ascending, because each data type here has just one version; equal neighbours would
    // mean a duplicate. The comparison is unsigned, so 0xFFFFFFFF comes after 0x80000002.
    for (std::size_t i = 1; i < registry.Entries().size(); ++i)
        EXPECT_LT(registry.Entries()[i - 1].DataType, registry.Entries()[i].DataType);
}

// Against a plain map of (data type, version) to item: the highest version
// of a data type answers, else the lowest default, while random entries
// come and go (neighbouring identities, several versions, absent types),
// each asked twice after every change.
TEST_F(DefaultEditorsTest, LookupsFollowAMapOfEveryEntryAsEntriesComeAndGo) {
    TcxEditRegisteredRepositoryItems registry;
    TcxEditRepositoryItem* items[6];
    for (TcxEditRepositoryItem*& item : items) item = MakeText();
    // Holds both ends of the range, close neighbours, and the two values on either side of the
    // signed 32-bit limit.
    const std::uintptr_t types[] = {0, 1, 2, 8, 16, 24, 32, 0x7FFFFFFFu, 0x80000000u, UINTPTR_MAX - 1, UINTPTR_MAX};
    std::map<std::pair<std::uintptr_t, int>, TcxEditRepositoryItem*> entries;
    std::map<int, TcxEditRepositoryItem*> defaults;
    // The fixed seed and the plain remainders below give the same sequence on every run, so a step
    // number in a failure can be reached again. Adding or dropping a draw changes all the steps
    // after it.
    std::mt19937 random(7);
    for (int step = 0; step < 3000; ++step) {
        const std::uintptr_t type = types[random() % std::size(types)];
        // The remainder 0 to 4 becomes a version from -2 to 2. The cast comes before the
        // subtraction, which would otherwise wrap in the generator's unsigned type.
        const int version = static_cast<int>(random() % 5) - 2;
        TcxEditRepositoryItem* item = items[random() % std::size(items)];
        // Entries are added on two of the five outcomes and removed on one, so they tend to build
        // up and many types carry several versions at once.
        switch (random() % 5) {
        case 0:
        case 1:
            registry.RegisterItem(type, version, item);
            // Like the registry, emplace keeps the item already under the key. Assigning through
            // the index operator would replace it, and the two would drift apart.
            entries.emplace(std::make_pair(type, version), item);
            break;
        case 2:
            registry.UnregisterItem(type, version);
            // Erasing an absent key does nothing, which is also what the registry must do for an
            // absent pair.
            entries.erase({type, version});
            break;
        case 3:
            registry.RegisterDefaultItem(version, item);
            defaults.emplace(version, item);
            break;
        default:
            registry.UnregisterDefaultItem(version);
            defaults.erase(version);
            break;
        }
        for (const std::uintptr_t asked : types) {
            // The map is ordered by version, so its first element is the lowest default.
            TcxEditRepositoryItem* expected = defaults.empty() ? nullptr : defaults.begin()->second;
            // Keys run by data type and then by version, so the last match is the highest version.
            // With (8, -1) and (8, 2) present, the item of (8, 2) is what remains in expected,
            // replacing any default.
            for (const auto& [key, entryItem] : entries)
                if (key.first == asked) expected = entryItem;
            // The repeat catches a lookup that leaves something behind which spoils the next
            // answer.
            for (int again = 0; again < 2; ++again)
                ASSERT_EQ(registry.ItemForDataType(asked), expected) << "step " << step << " type " << std::hex << asked;
        }
    }
}

TEST_F(DefaultEditorsTest, ItemClassesGiveTheirKindsPropertiesAndJoinTheControlsGroup) {
    RegisterRepositoryItems();
    // MakeItem returns the base item type; the cast relies on the class reference passed in and
    // gives access to the properties of the kind.
    auto* combo =
        static_cast<TcxEditRepositoryComboBoxItem*>(repository.MakeItem(ClassOf<TcxEditRepositoryComboBoxItem>()));
    EXPECT_TRUE(combo->Properties()->InheritsFrom(TcxComboBoxProperties::StaticClass()));
    auto* radio =
        static_cast<TcxEditRepositoryRadioGroupItem*>(repository.MakeItem(ClassOf<TcxEditRepositoryRadioGroupItem>()));
    EXPECT_NE(radio->Properties(), nullptr);

    TcxComboBoxProperties source(nullptr);
    // Three rows set on a separate properties object must be readable through the item after
    // SetProperties.
    source.SetDropDownRows(3);
    combo->SetProperties(&source);
    EXPECT_EQ(combo->Properties()->DropDownRows(), 3);

    // The names below are looked up with the controls' class group active, so this must come
    // before the first GetClass.
    ActivateClassGroup(TControl::StaticClass());
    EXPECT_EQ(GetClass("TcxEditRepositoryCurrencyItem"), &TcxEditRepositoryCurrencyItem::StaticClass());
    EXPECT_EQ(GetClass("TcxEditRepositoryHyperLinkItem"), &TcxEditRepositoryHyperLinkItem::StaticClass());
    EXPECT_EQ(GetClass("TcxEditRepositoryMRUItem"), &TcxEditRepositoryMRUItem::StaticClass());
    EXPECT_EQ(GetClass("TcxEditRepositoryImageComboBoxItem"), &TcxEditRepositoryImageComboBoxItem::StaticClass());
    EXPECT_EQ(GetClass("TcxEditRepositoryImageItem"), &TcxEditRepositoryImageItem::StaticClass());
    EXPECT_EQ(GetClass("TcxEditRepositoryCalcItem"), &TcxEditRepositoryCalcItem::StaticClass());
    EXPECT_EQ(GetClass("TcxEditRepositoryBlobItem"), &TcxEditRepositoryBlobItem::StaticClass());
    auto* blob = static_cast<TcxEditRepositoryBlobItem*>(repository.MakeItem(ClassOf<TcxEditRepositoryBlobItem>()));
    EXPECT_EQ(blob->Properties()->BlobPaintStyle(), bpsIcon);
    auto* image = static_cast<TcxEditRepositoryImageItem*>(repository.MakeItem(ClassOf<TcxEditRepositoryImageItem>()));
    TcxImageProperties pictureSource(nullptr);
    pictureSource.SetCaption("нет фото");
    image->SetProperties(&pictureSource);
    EXPECT_EQ(image->Properties()->Caption(), "нет фото");
    UnregisterRepositoryItems();
    // Asked while the controls' group is still active, so a null here shows that the class was
    // unregistered, not that the wrong group was searched.
    EXPECT_EQ(GetClass("TcxEditRepositoryCurrencyItem"), nullptr);
    // Leaves the group of TObject active at the end, in place of the one the lookups needed.
    ActivateClassGroup(TObject::StaticClass());
}

// An in-place editor list reuses an editor only for the exact class the
// properties name, so a kind that makes a control of another class gets a
// new editor at every activation and edits in the wrong control.
TEST_F(DefaultEditorsTest, EveryKindMakesTheControlItsPropertiesName) {
    // Written out by hand: a new kind is covered only once it is added here.
    const ClassRef<TcxEditRepositoryItem> items[] = {
        ClassOf<TcxEditRepositoryTextItem>(),
        ClassOf<TcxEditRepositoryButtonItem>(),
        ClassOf<TcxEditRepositoryComboBoxItem>(),
        ClassOf<TcxEditRepositoryMaskItem>(),
        ClassOf<TcxEditRepositoryPopupItem>(),
        ClassOf<TcxEditRepositoryDateItem>(),
        ClassOf<TcxEditRepositoryCurrencyItem>(),
        ClassOf<TcxEditRepositorySpinItem>(),
        ClassOf<TcxEditRepositoryMemoItem>(),
        ClassOf<TcxEditRepositoryImageComboBoxItem>(),
        ClassOf<TcxEditRepositoryImageItem>(),
        ClassOf<TcxEditRepositoryCalcItem>(),
        ClassOf<TcxEditRepositoryBlobItem>(),
        ClassOf<TcxEditRepositoryCheckBoxItem>(),
        ClassOf<TcxEditRepositoryTimeItem>(),
        ClassOf<TcxEditRepositoryMRUItem>(),
        ClassOf<TcxEditRepositoryHyperLinkItem>(),
        ClassOf<TcxEditRepositoryRadioGroupItem>(),
    };
    for (ClassRef<TcxEditRepositoryItem> itemClass : items) {
        TcxCustomEditProperties* properties = repository.MakeItem(itemClass)->Properties();
        // Each kind is tried both as a standalone editor and in place, since the two could be made
        // along different paths.
        for (bool inplace : {false, true}) {
            std::unique_ptr<TcxCustomEdit> edit(properties->CreateContainer(nullptr, inplace));
            // The class records are compared by address, so an editor of a derived class fails as
            // well.
            EXPECT_EQ(&edit->ClassType(), &properties->GetContainerClass())
                << itemClass.Info()->name << " makes " << edit->ClassName() << (inplace ? " in place" : "");
        }
    }
}

TEST_F(DefaultEditorsTest, ThePictureBlobAndRecentItemsKindsRegisterThemselves) {
    RegisterImageEditor();
    RegisterBlobEditor();
    RegisterMRUEditor();
    foundation::TcxRegisteredClasses* registry = EditPropertiesRegistry();
    for (const TClassInfo* kind : {&TcxImageProperties::StaticClass(), &TcxBlobEditProperties::StaticClass(),
                                   &TcxMRUEditProperties::StaticClass()})
        EXPECT_GE(registry->IndexOf(*kind), 0) << kind->name;
    UnregisterMRUEditor();
    UnregisterBlobEditor();
    UnregisterImageEditor();
    // A negative index means the class is absent; all three kinds must be gone from the registry
    // that held them above.
    for (const TClassInfo* kind : {&TcxImageProperties::StaticClass(), &TcxBlobEditProperties::StaticClass(),
                                   &TcxMRUEditProperties::StaticClass()})
        EXPECT_LT(registry->IndexOf(*kind), 0) << kind->name;
}

}  // namespace
}  // namespace editors::testing
