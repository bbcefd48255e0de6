// The skin painter registry: names compared without letter case but ordered
// with it, ownership of the registrants' data, and the listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/foundation/painters/skin_painters.h"
#include "ui/foundation/painters/tests/painter_test_support.h"

namespace foundation::testing {
namespace {

using platform::TObject;

// Painter values only stand for classes here; the registry never calls them.
const int painterTokens[3] = {};
// Each array element has its own address, so the three values compare unequal and the tests can
// tell them apart by pointer alone. They point at ints and must not be dereferenced as painters.
TcxLookAndFeelPainterClass PainterA() { return reinterpret_cast<TcxLookAndFeelPainterClass>(&painterTokens[0]); }
TcxLookAndFeelPainterClass PainterB() { return reinterpret_cast<TcxLookAndFeelPainterClass>(&painterTokens[1]); }
TcxLookAndFeelPainterClass PainterC() { return reinterpret_cast<TcxLookAndFeelPainterClass>(&painterTokens[2]); }

// Counts its own destruction in an int of the caller, which makes a deletion by the registry
// visible to the test. The int has to outlive the object.
class SkinData : public platform::Derive<SkinData, TObject> {
public:
    explicit SkinData(int* freed) : freed_(freed) {}
    ~SkinData() override { ++*freed_; }

private:
    int* freed_;
};

// Listeners that share one log leave their names in the order they were called.
class RecordingListener : public IcxLookAndFeelSkinListener {
public:
    explicit RecordingListener(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void SkinPaintersChanged(TcxLookAndFeelPainterClass) override {
        // Logged before the hook runs, so the entry stands whatever the hook does to the
        // registrations.
        log_->push_back(name_);
        if (onChange) onChange();
    }
    std::function<void()> onChange;

private:
    std::vector<std::string>* log_;
    std::string name_;
};

class SkinRegistryTest : public PainterTest {
protected:
    // Outlives the registry, which frees what is left at shut-down.
    int freed = 0;
};

// The expected order is alphabetical rather than by character code, which would put "Caramel" (C
// is 67) before "blue" (b is 98).
TEST_F(SkinRegistryTest, NamesAreFoundInAnyCaseAndOrderedWithCase) {
    TcxExtendedStylePainters& registry = *SkinPainterRegistry();
    ASSERT_TRUE(registry.Register("lilian", PainterA(), new SkinData(&freed)));
    ASSERT_TRUE(registry.Register("Caramel", PainterB(), new SkinData(&freed)));
    ASSERT_TRUE(registry.Register("blue", PainterC(), nullptr));
    std::vector<std::string> names;
    for (int i = 0; i < registry.Count(); ++i) names.push_back(registry.Items(i)->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"blue", "Caramel", "lilian"}));

    // "LILIAN" differs from "lilian" only in case, so it counts as a duplicate: the call fails,
    // the count stays 3 and the first painter is kept. The data passes to the registry only on
    // success, hence the Free below.
    auto* refused = new SkinData(&freed);
    EXPECT_FALSE(registry.Register("LILIAN", PainterC(), refused));
    EXPECT_EQ(registry.Count(), 3);
    TcxLookAndFeelPainterClass painter = nullptr;
    ASSERT_TRUE(registry.PainterByName("CARAMEL", painter));
    EXPECT_EQ(painter, PainterB());
    TcxExtendedStylePainterInfo* info = nullptr;
    // The result is the position in the ordered list, where "lilian" is third.
    EXPECT_EQ(registry.FindInfoByName("Lilian", info), 2);
    EXPECT_EQ(info->Painter(), PainterA());
    // Preset to a real value to show that a failed name lookup leaves the out parameter as it was.
    TcxLookAndFeelPainterClass untouched = PainterC();
    EXPECT_FALSE(registry.PainterByName("nothing", untouched));
    EXPECT_EQ(untouched, PainterC());
    EXPECT_EQ(freed, 0);
    TObject::Free(refused);  // still the caller's
    EXPECT_EQ(freed, 1);
}

TEST_F(SkinRegistryTest, UnregisteringFreesTheData) {
    TcxExtendedStylePainters& registry = *SkinPainterRegistry();
    auto* data = new SkinData(&freed);
    ASSERT_TRUE(registry.Register("Silver", PainterA(), data));
    TObject* found = nullptr;
    ASSERT_TRUE(registry.DataOfPainter(PainterA(), found));
    EXPECT_EQ(found, data);
    // The out parameter still holds the data of the call before, so the null afterwards shows that
    // this lookup, unlike PainterByName, clears it on failure.
    EXPECT_FALSE(registry.DataOfPainter(PainterB(), found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(registry.Unregister("Gold"));
    // From here on data points at a deleted object.
    EXPECT_TRUE(registry.Unregister("SILVER"));
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(registry.Count(), 0);
    ASSERT_TRUE(registry.Register("Kept", PainterB(), new SkinData(&freed)));
    FreeSkinPainterRegistry();  // shut-down frees what is still registered
    // One for "Silver" and one for "Kept".
    EXPECT_EQ(freed, 2);
    // The local reference dates from before the shut-down, so nothing after it goes through
    // registry.
    CreateSkinPainterRegistry();
}

TEST_F(SkinRegistryTest, ListenersAreToldOnceLastFirstAndMayLeaveMeanwhile) {
    TcxExtendedStylePainters& registry = *SkinPainterRegistry();
    std::vector<std::string> log;
    RecordingListener first(&log, "first"), second(&log, "second"), third(&log, "third");
    registry.AddListener(&first);
    registry.AddListener(&second);
    // Adding a listener again neither creates a second entry nor moves it: the count stays 2 and
    // first is still told last.
    registry.AddListener(&first);
    EXPECT_EQ(registry.ListenerCount(), 2);
    registry.Register("Skin", PainterA(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));

    // A listener that, told, makes another join and the first leave: the
    // walk goes over the listeners of its start and skips the one gone.
    log.clear();
    second.onChange = [&] {
        registry.AddListener(&third);
        registry.RemoveListener(&first);
    };
    registry.Unregister("Skin");
    EXPECT_EQ(log, (std::vector<std::string>{"second"}));
    // Cleared so that the next notification does not change the registrations again.
    second.onChange = nullptr;
    log.clear();
    registry.NotifyListeners(PainterA());
    EXPECT_EQ(log, (std::vector<std::string>{"third", "second"}));
    // The listeners are locals and are registered by address, so those still registered leave
    // before they go out of scope; first already left in the hook.
    registry.RemoveListener(&second);
    registry.RemoveListener(&third);
}

}  // namespace
}  // namespace foundation::testing
