// The collection that assigns in place and the abstract data binding.
#include <gtest/gtest.h>

#include <memory>

#include "platform/rtl/component.h"
#include "ui/data/values/data_binding.h"
#include "ui/data/values/data_collection.h"

namespace data {
namespace {

// Pins down how TcxCollection assigns and what TcxCustomDataBinding does by default. NumberItem
// copies a value and Numbers counts notices for the collection as a whole, so the assignment test
// can tell reused items from new ones and one notice from several. The binding test uses plain
// components and counts callbacks to show that setting the same state again is silent.
class NumberItem : public platform::Derive<NumberItem, platform::TCollectionItem> {
public:
    using Derive::Derive;
    int value = 0;
    int assigned = 0;
    void Assign(platform::TPersistent* source) override {
        if (auto* other = dynamic_cast<NumberItem*>(source)) {
            value = other->value;
            ++assigned;
            return;
        }
        TCollectionItem::Assign(source);
    }
};

class Numbers : public platform::Derive<Numbers, TcxCollection> {
public:
    Numbers() : Derive(platform::ClassRef<platform::TCollectionItem>::Of<NumberItem>()) {}
    int updates = 0;
    NumberItem* At(int i) const { return static_cast<NumberItem*>(Items(i)); }
    void Fill(std::initializer_list<int> values) {
        for (int v : values) static_cast<NumberItem*>(Add())->value = v;
    }

protected:
    void Update(platform::TCollectionItem* item) override {
        // A null item means the collection as a whole changed; notices for a single item are left
        // out of the count.
        if (!item) ++updates;
    }
};

TEST(DataCollection, AssignmentUpdatesItemsInPlace) {
    Numbers source, target;
    source.Fill({1, 2});
    target.Fill({9, 9, 9, 9, 9});
    NumberItem* first = target.At(0);
    const int idOfFirst = first->ID();
    // Filling the target may have raised notices of its own, so the count starts again just before
    // the assignment.
    target.updates = 0;
    target.Assign(&source);
    ASSERT_EQ(target.Count(), 2);
    // The same pointer and ID show that the item was assigned into, not deleted and made anew. The
    // three surplus items go.
    EXPECT_EQ(target.At(0), first);
    EXPECT_EQ(target.At(0)->ID(), idOfFirst);
    EXPECT_EQ(target.At(0)->value, 1);
    EXPECT_EQ(target.At(1)->value, 2);
    EXPECT_EQ(target.updates, 1);

    Numbers longer;
    longer.Fill({4, 5, 6});
    target.Assign(&longer);
    ASSERT_EQ(target.Count(), 3);
    EXPECT_EQ(target.At(0), first);
    EXPECT_EQ(target.At(2)->value, 6);

    Numbers empty;
    target.updates = 0;
    empty.Assign(&empty);
    Numbers alsoEmpty;
    alsoEmpty.Assign(&empty);
    // Nothing changed from empty to empty, so no notice is due.
    EXPECT_EQ(alsoEmpty.updates, 0);
    target.Assign(&empty);
    EXPECT_EQ(target.Count(), 0);

    platform::TComponent notACollection(nullptr);
    EXPECT_THROW(target.Assign(&notACollection), platform::EConvertError);
}

TEST(DataBinding, DefaultsAndNotices) {
    platform::TComponent owner(nullptr), data(nullptr), control(nullptr);
    TcxCustomDataBinding binding(&owner, &data);
    EXPECT_EQ(binding.GetOwner(), &owner);
    EXPECT_EQ(binding.DataComponent(), &data);
    EXPECT_TRUE(binding.HasData());
    EXPECT_TRUE(binding.CanModify());
    EXPECT_TRUE(binding.GetStoredValue().IsNull());
    EXPECT_FALSE(binding.ExecuteAction(nullptr));
    EXPECT_EQ(binding.GetDataSource(), nullptr);

    int changes = 0;
    binding.OnDataSetChange = [&](int, int) { ++changes; };
    binding.SetReadOnly(true);
    binding.SetReadOnly(true);
    // Two calls with the same value raise one notice: only a real change counts.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(binding.IsReadOnly());
    EXPECT_FALSE(binding.CanModify());
    EXPECT_FALSE(binding.CanPostEditorValue());

    struct Watching : TcxCustomDataBinding {
        using TcxCustomDataBinding::TcxCustomDataBinding;
        // Counts calls of the virtual hook, which runs when the control becomes another one, not
        // at every set.
        int controlChanges = 0;
        void VisualControlChanged() override { ++controlChanges; }
    } watching(&owner, &data);
    watching.SetVisualControl(&control);
    watching.SetVisualControl(&control);
    EXPECT_EQ(watching.controlChanges, 1);
    EXPECT_EQ(watching.VisualControl(), &control);

    int updates = 0;
    binding.OnUpdateData = [&](platform::TObject* sender) {
        EXPECT_EQ(sender, &binding);
        ++updates;
    };
    binding.UpdateData();
    EXPECT_EQ(updates, 1);
}

}  // namespace
}  // namespace data
