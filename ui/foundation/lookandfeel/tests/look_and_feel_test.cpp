// The look-and-feel tree: inherited values, painter resolution with and
// without visual styles, the controller, notifications to followers that
// join or leave while they are told, skin names, the stored "SkinName" and
// the system-colour broadcast.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/filer.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/units.h"
#include "platform/user/messages.h"
#include "platform/user/system.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/lookandfeel/styles.h"
#include "ui/foundation/painters/flat_painter.h"
#include "ui/foundation/painters/native_painter.h"
#include "ui/foundation/painters/office11_painter.h"
#include "ui/foundation/painters/painter_resources.h"
#include "ui/foundation/painters/palette_notifier.h"
#include "ui/foundation/painters/radio_images.h"
#include "ui/foundation/painters/standard_painter.h"
#include "ui/foundation/painters/ultraflat_painter.h"
#include "ui/foundation/theme/office11_colors.h"
#include "ui/foundation/theme/tests/recording_theme_provider.h"

namespace foundation::testing {
namespace {

using namespace platform;

// Starts the painter and look-and-feel units for each test and finalises them afterwards.
// InitializeUnits makes the root look: controllers write to it, looks without a master read from
// it, and the tests watch the values arrive through followers, logs and painter classes.
class LookAndFeelTest : public ThemeTest {
protected:
    void SetUp() override {
        ThemeTest::SetUp();
        AddPainterUnits();
        AddLookAndFeelUnits();
        InitializeUnits();
    }
    void TearDown() override {
        FinalizeUnits();
        ThemeTest::TearDown();
    }
    // The listed parts open; a track bar or a tab does not, which the per-part test depends on. A
    // failed ASSERT here ends this helper and not the calling test.
    void ThemesOn() {
        provider.openable = {"Button", "ScrollBar", "Header", "Window", "Edit"};
        UseProvider(&provider);
        ASSERT_TRUE(AreVisualStylesAvailable());
    }
};

// Follows a look-and-feel and records what it is told; `onChanged` runs
// inside each change notification.
class Follower : public Derive<Follower, TPersistent>, public IcxLookAndFeelListener {
public:
    TObject* GetObject() override { return this; }
    void MasterChanged(TcxLookAndFeel* sender, TcxLookAndFeelValues values) override {
        changes.push_back(values);
        if (onChanged) onChanged(sender);
    }
    void MasterDestroying(TcxLookAndFeel*) override { ++destroying; }

    std::vector<TcxLookAndFeelValues> changes;
    int destroying = 0;
    std::function<void(TcxLookAndFeel*)> onChanged;
};

// Listens to a look-and-feel's OnChanged.
struct ChangeLog {
    // Takes over the look's OnChanged handler and captures this object, so a look has one log at a
    // time and must not change after the log is gone.
    explicit ChangeLog(TcxLookAndFeel& laf) {
        laf.OnChanged = [this](TcxLookAndFeel*, TcxLookAndFeelValues v) { values.push_back(v); };
    }
    std::vector<TcxLookAndFeelValues> values;
};

// Masks for the expected lists: {Kind | Native} is one notice carrying both values, {Native,
// Native} is two notices.
constexpr TcxLookAndFeelValues Kind = LookAndFeelValueBit(lfvKind);
constexpr TcxLookAndFeelValues Native = LookAndFeelValueBit(lfvNativeStyle);
constexpr TcxLookAndFeelValues Skin = LookAndFeelValueBit(lfvSkinName);

// Native style set by the controller gives the WinXP painter where themes are available and the
// painter of the kind, lfFlat, where they are not. Themes alone change nothing, as the second row
// shows.
TEST_F(LookAndFeelTest, PainterOfAControlFollowsTheRootAndTheMainFormController) {
    struct Case {
        const char* name;
        bool themes;
        bool controller;
        TcxLookAndFeelPainterClass expected;
    };
    const Case cases[] = {
        {"no settings, no themes", false, false, TcxUltraFlatLookAndFeelPainter::Class()},
        {"no settings, themes", true, false, TcxUltraFlatLookAndFeelPainter::Class()},
        {"main form controller, no themes", false, true, TcxFlatLookAndFeelPainter::Class()},
        {"main form controller, themes", true, true, TcxWinXPLookAndFeelPainter::Class()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.themes) ThemesOn();
        // Made before the controller, so the row shows an existing look picking up the root's new
        // values.
        TcxLookAndFeel control;
        {
            TcxLookAndFeelController controller(nullptr);
            if (c.controller) {
                controller.SetKind(lfFlat);
                controller.SetNativeStyle(true);
            }
            EXPECT_EQ(control.ActivePainter(), c.expected);
            EXPECT_EQ(control.Kind(), c.controller ? lfFlat : lfUltraFlat);
        }
        EXPECT_EQ(control.ActivePainter(), TcxUltraFlatLookAndFeelPainter::Class());
        // Turns themes off again for the next row, since a row without themes does not do so
        // itself.
        UseProvider(nullptr);
    }
}

TEST_F(LookAndFeelTest, NativeLookDrawsOnePartWithItsKindWhenThatPartDoesNotOpen) {
    ThemesOn();
    TcxLookAndFeel laf;
    laf.SetKind(lfStandard);
    laf.SetNativeStyle(true);
    // ThemesOn lists "Button", so this part is drawn natively; the track bar is not listed and
    // takes the painter of lfStandard.
    EXPECT_EQ(laf.PainterClassFor(totButton), TcxWinXPLookAndFeelPainter::Class());
    EXPECT_EQ(laf.PainterClassFor(totTrackBar), TcxStandardLookAndFeelPainter::Class());
    // One part of the set that does not open, here the tab, is enough to send the whole set to the
    // kind's painter.
    EXPECT_EQ(laf.PainterForThemeParts(ThemePartBit(totButton) | ThemePartBit(totTab)),
              TcxStandardLookAndFeelPainter::Class());
    laf.SetOverridePainter(TcxOffice11LookAndFeelPainter::Class());
    EXPECT_EQ(laf.ActivePainter(), TcxOffice11LookAndFeelPainter::Class());
}

TEST_F(LookAndFeelTest, AnAssignedValueSurvivesControllerChangesAndOthersStillArrive) {
    TcxLookAndFeelController controller(nullptr);
    TcxLookAndFeel control;
    // Assigning false, the value already shown, is what shields the look from the controller's
    // true below.
    control.SetNativeStyle(false);
    Follower follower;
    control.AddChangeListener(&follower);

    controller.SetNativeStyle(true);
    EXPECT_FALSE(control.NativeStyle());
    EXPECT_TRUE(follower.changes.empty());

    controller.SetKind(lfOffice11);
    EXPECT_EQ(control.Kind(), lfOffice11);
    EXPECT_EQ(follower.changes, (std::vector<TcxLookAndFeelValues>{Kind}));
    EXPECT_EQ(control.ActivePainter(), TcxOffice11LookAndFeelPainter::Class());
    // The follower is declared after the look and so destroyed before it; it has to leave first.
    control.RemoveChangeListener(&follower);
}

TEST_F(LookAndFeelTest, SettingTheShownValueMarksItAssignedAndTellsNobody) {
    TcxLookAndFeelController controller(nullptr);
    controller.SetKind(lfStandard);
    TcxLookAndFeel control;
    // The log starts before SetKind, and the list checked below holds just Native, so assigning
    // the inherited kind sent nothing.
    ChangeLog log(control);
    control.SetKind(lfStandard);
    EXPECT_EQ(control.AssignedValues(), Kind);
    control.SetNativeStyle(true);
    EXPECT_EQ(log.values, (std::vector<TcxLookAndFeelValues>{Native}));
    log.values.clear();

    // Clearing reports only what changes: the kind stays lfStandard.
    control.SetAssignedValues(0);
    EXPECT_EQ(log.values, (std::vector<TcxLookAndFeelValues>{Native}));
    EXPECT_EQ(control.Kind(), lfStandard);
}

TEST_F(LookAndFeelTest, DestroyingTheLastControllerResetsTheRootAndTellsFollowers) {
    auto first = std::make_unique<TcxLookAndFeelController>(nullptr);
    auto second = std::make_unique<TcxLookAndFeelController>(nullptr);
    EXPECT_EQ(LookAndFeelControllerCount(), 2);
    // The controllers share the root: what the first one set stays in force while the second is
    // alive.
    first->SetKind(lfFlat);
    first->SetNativeStyle(true);
    TcxLookAndFeel control;
    ChangeLog log(control);

    first.reset();
    EXPECT_EQ(control.Kind(), lfFlat);
    EXPECT_TRUE(log.values.empty());

    second.reset();
    EXPECT_EQ(LookAndFeelControllerCount(), 0);
    EXPECT_EQ(RootLookAndFeelInstance()->AssignedValues(), 0);
    EXPECT_EQ(control.Kind(), lfUltraFlat);
    EXPECT_FALSE(control.NativeStyle());
    // Both values go back in one reset, so the look hears one notice with both bits.
    EXPECT_EQ(log.values, (std::vector<TcxLookAndFeelValues>{Kind | Native}));
}

// Constructing the controller registers it, which makes the count 1. An ordinary look refuses it,
// and offering it to the root again does not count it twice.
TEST_F(LookAndFeelTest, AControllerIsTakenOnlyByTheRoot) {
    TcxLookAndFeel laf;
    TcxLookAndFeelController controller(nullptr);
    laf.AddChangeListener(&controller);
    EXPECT_EQ(laf.ChangeListenerCount(), 0);
    EXPECT_EQ(LookAndFeelControllerCount(), 1);
    RootLookAndFeelInstance()->AddChangeListener(&controller);
    EXPECT_EQ(LookAndFeelControllerCount(), 1);
}

TEST_F(LookAndFeelTest, DestroyingAMasterMakesItsChildrenFollowTheRoot) {
    TcxLookAndFeelController controller(nullptr);
    controller.SetKind(lfStandard);
    auto master = std::make_unique<TcxLookAndFeel>();
    master->SetKind(lfOffice11);
    master->SetNativeStyle(true);
    TcxLookAndFeel child;
    child.ChangeMaster(master.get());
    EXPECT_EQ(child.Kind(), lfOffice11);
    EXPECT_EQ(child.MasterOrRoot(), master.get());
    ChangeLog log(child);

    master.reset();
    EXPECT_EQ(child.MasterOrRoot(), RootLookAndFeelInstance());
    EXPECT_EQ(child.Kind(), lfStandard);
    // The child moves from lfOffice11 and true to the root's lfStandard and false, which arrives
    // as a single notice.
    EXPECT_EQ(log.values, (std::vector<TcxLookAndFeelValues>{Kind | Native}));

    controller.SetKind(lfFlat);
    EXPECT_EQ(child.Kind(), lfFlat);
}

// Followers are told in the order they were added: a, b, c, grower. In the first round a leaves
// after its notice, b adds late and removes c before c's turn, and grower adds a follower; neither
// newcomer is told in that round.
TEST_F(LookAndFeelTest, FollowersThatLeaveOrJoinDuringANotificationAreEachToldAtMostOnce) {
    TcxLookAndFeel laf;
    Follower a, b, c, late;
    int lateJoins = 0;
    a.onChanged = [&](TcxLookAndFeel* sender) { sender->RemoveChangeListener(&a); };
    b.onChanged = [&](TcxLookAndFeel* sender) {
        sender->AddChangeListener(&late);
        ++lateJoins;
        sender->RemoveChangeListener(&c);
    };
    // Keeps adding a new follower each time it is told.
    std::vector<std::unique_ptr<Follower>> added;
    Follower grower;
    grower.onChanged = [&](TcxLookAndFeel* sender) {
        // Held by pointer, because the follower's address must stay the same while the vector
        // grows.
        added.push_back(std::make_unique<Follower>());
        sender->AddChangeListener(added.back().get());
    };
    laf.AddChangeListener(&a);
    laf.AddChangeListener(&b);
    laf.AddChangeListener(&c);
    laf.AddChangeListener(&grower);

    laf.SetKind(lfStandard);
    EXPECT_EQ(a.changes.size(), 1u);
    EXPECT_EQ(b.changes.size(), 1u);
    EXPECT_TRUE(c.changes.empty());
    EXPECT_EQ(grower.changes.size(), 1u);
    EXPECT_TRUE(late.changes.empty());
    EXPECT_EQ(added.size(), 1u);
    EXPECT_EQ(lateJoins, 1);

    // In the second round b offers late again, which is already in the list, and late is still
    // told once; grower adds its second follower.
    laf.SetKind(lfFlat);
    EXPECT_EQ(a.changes.size(), 1u);
    EXPECT_EQ(b.changes.size(), 2u);
    EXPECT_EQ(late.changes.size(), 1u);
    EXPECT_EQ(added.size(), 2u);
    for (auto& f : added) laf.RemoveChangeListener(f.get());
    laf.RemoveChangeListener(&b);
    laf.RemoveChangeListener(&late);
    laf.RemoveChangeListener(&grower);
}

TEST_F(LookAndFeelTest, TheUnitsMakeTheRootAndRegisterTheStyleClass) {
    ASSERT_NE(RootLookAndFeelInstance(), nullptr);
    EXPECT_TRUE(RootLookAndFeelInstance()->IsRoot());
    // The class can be looked up by its name and creates a real TcxStyle, owned here by the local
    // component.
    const TClassInfo* style = GetClass("TcxStyle");
    ASSERT_NE(style, nullptr);
    TComponent owner(nullptr);
    EXPECT_NE(dynamic_cast<TcxStyle*>(CreateObject(style, &owner)), nullptr);
}

TEST_F(LookAndFeelTest, AnObjectThatIsNoListenerIsNotAdded) {
    TcxLookAndFeel laf;
    TPersistent plain;
    // A plain TPersistent does not implement the listener interface and is dropped without an
    // error; a follower added twice is listed once.
    laf.AddChangeListener(&plain);
    EXPECT_EQ(laf.ChangeListenerCount(), 0);
    Follower f;
    laf.AddChangeListener(&f);
    laf.AddChangeListener(&f);
    EXPECT_EQ(laf.ChangeListenerCount(), 1);
    laf.RemoveChangeListener(&f);
}

TEST_F(LookAndFeelTest, SkinNamesResolveThroughTheRegistryAndNeverForANativeLook) {
    ASSERT_NE(SkinPainterRegistry(), nullptr);
    SkinPainterRegistry()->Register("Caramel", TcxStandardLookAndFeelPainter::Class(), nullptr);
    TcxLookAndFeel laf;
    laf.SetSkinName("Lilian");
    EXPECT_EQ(laf.SkinPainter(), nullptr);
    EXPECT_EQ(laf.ActivePainter(), TcxUltraFlatLookAndFeelPainter::Class());

    TcxLookAndFeel child;
    child.ChangeMaster(&laf);
    // Differs from the registered name in letter case, so the match ignores case. The child has no
    // name of its own and resolves the inherited one.
    laf.SetSkinName("caramel");
    EXPECT_EQ(laf.SkinPainter(), TcxStandardLookAndFeelPainter::Class());
    EXPECT_EQ(child.SkinPainter(), TcxStandardLookAndFeelPainter::Class());
    EXPECT_EQ(child.ActivePainter(), TcxStandardLookAndFeelPainter::Class());
    // The look and its child both show the skin and both listen. After Unregister the count is
    // back to 0, so a look stops listening once it has no skin painter.
    EXPECT_EQ(SkinPainterRegistry()->ListenerCount(), 2);

    // The painter leaving the registry reaches every look that used it.
    SkinPainterRegistry()->Unregister("Caramel");
    EXPECT_EQ(laf.SkinPainter(), nullptr);
    EXPECT_EQ(child.ActivePainter(), TcxUltraFlatLookAndFeelPainter::Class());
    EXPECT_EQ(SkinPainterRegistry()->ListenerCount(), 0);

    SkinPainterRegistry()->Register("Caramel", TcxStandardLookAndFeelPainter::Class(), nullptr);
    laf.Refresh();
    // The name is registered and still set on the look, so native style is what keeps the skin
    // painter away.
    laf.SetNativeStyle(true);
    EXPECT_EQ(laf.SkinPainter(), nullptr);

    // A look made while the root shows a skin also hears it leave.
    TcxLookAndFeelController controller(nullptr);
    controller.SetSkinName("Caramel");
    TcxLookAndFeel late;
    EXPECT_EQ(late.ActivePainter(), TcxStandardLookAndFeelPainter::Class());
    SkinPainterRegistry()->Unregister("Caramel");
    EXPECT_EQ(late.ActivePainter(), TcxUltraFlatLookAndFeelPainter::Class());
}

TEST_F(LookAndFeelTest, PaintStyleNumbersOutsideTheTableAreIgnored) {
    struct Case {
        int style;
        TcxLookAndFeelKind kind;
        bool native;
    };
    // Number 3 is the native entry and leaves the kind at its default; the other four set a kind
    // and no native style.
    const Case cases[] = {{0, lfFlat, false}, {1, lfStandard, false}, {2, lfUltraFlat, false},
                          {4, lfOffice11, false}, {3, lfUltraFlat, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        TcxLookAndFeel laf;
        laf.SetPaintStyle(c.style);
        EXPECT_EQ(laf.Kind(), c.kind);
        EXPECT_EQ(laf.NativeStyle(), c.native);
    }
    TcxLookAndFeel laf;
    // Starts from a kind other than the default, so a reset would show. -1 and 5 lie just outside
    // the range 0 to 4.
    laf.SetKind(lfOffice11);
    for (int style : {-1, 5, 1000}) {
        laf.SetPaintStyle(style);
        EXPECT_EQ(laf.Kind(), lfOffice11);
        EXPECT_FALSE(laf.NativeStyle());
    }
}

TEST_F(LookAndFeelTest, AssignCopiesTheOwnValuesAndTheMaster) {
    TcxLookAndFeel master;
    master.SetKind(lfStandard);
    TcxLookAndFeel source;
    source.ChangeMaster(&master);
    source.SetNativeStyle(true);
    TcxLookAndFeel copy;
    copy.Assign(&source);
    EXPECT_EQ(copy.MasterOrRoot(), &master);
    // Just the native bit is copied: the kind stays unassigned and reaches the copy from the
    // shared master.
    EXPECT_EQ(copy.AssignedValues(), Native);
    EXPECT_TRUE(copy.NativeStyle());
    EXPECT_EQ(copy.Kind(), lfStandard);
}

TEST_F(LookAndFeelTest, AnAssignedEmptySkinNameIsStoredAndReadBack) {
    TcxLookAndFeelController controller(nullptr);
    // With "Caramel" inherited, an assigned empty name and an unassigned one read differently, so
    // losing the assignment in the stream would show.
    controller.SetSkinName("Caramel");
    TcxLookAndFeel stored;
    stored.SetSkinName("");
    TMemoryStream stream;
    {
        TWriter writer(stream);
        writer.WriteProperties(&stored);
    }
    // One byte is what a look that writes no property leaves, as the last check shows, so more
    // than one means the empty name was stored.
    EXPECT_GT(stream.Size(), 1);

    stream.SetPosition(0);
    TcxLookAndFeel read;
    EXPECT_EQ(read.SkinName(), "Caramel");
    {
        TReader reader(stream);
        reader.ReadProperties(&read);
    }
    EXPECT_EQ(read.AssignedValues(), Skin);
    EXPECT_EQ(read.SkinName(), "");

    // Any other value is no custom property.
    TcxLookAndFeel named;
    named.SetSkinName("Caramel");
    TMemoryStream other;
    {
        TWriter writer(other);
        writer.WriteProperties(&named);
    }
    EXPECT_EQ(other.Size(), 1);
}

TEST_F(LookAndFeelTest, TheSystemColourBroadcastRunsPrimaryNotifiersFirstAndTellsLooks) {
    std::vector<std::string> order;
    // Made before the primary one, so the order checked below comes from the flag and not from
    // creation.
    TcxSystemPaletteChangedNotifier ordinary(false);
    ordinary.OnSystemColorsChanged = [&] {
        order.push_back("ordinary");
        // By the time an ordinary notifier runs, the radio images have been built again, from 1 to
        // 2.
        EXPECT_EQ(RadioButtonImages()->BuildCount(), 2);
    };
    TcxSystemPaletteChangedNotifier primary(true);
    primary.OnSystemColorsChanged = [&] { order.push_back("primary"); };
    ASSERT_EQ(RadioButtonImages()->BuildCount(), 1);
    TcxLookAndFeel laf;
    ChangeLog log(laf);

    const int highlight = COLOR_HIGHLIGHT;
    const COLORREF before = Office11Colors(Office11SelectionFrameColor);
    const COLORREF changed = RGB(10, 120, 30);
    ASSERT_NE(before, changed);
    ASSERT_TRUE(ChangeSysColors(1, &highlight, &changed));
    EXPECT_EQ(Office11Colors(Office11SelectionFrameColor), changed);
    EXPECT_EQ(order, (std::vector<std::string>{"primary", "ordinary"}));
    // Once from its own notifier and once through the root's.
    EXPECT_EQ(log.values, (std::vector<TcxLookAndFeelValues>{Native, Native}));
}

TEST_F(LookAndFeelTest, LooksMadeOrFreedDuringTheBroadcastAreToldAtMostOnce) {
    auto doomed = std::make_unique<TcxLookAndFeel>();
    doomed->SetNativeStyle(true);
    ChangeLog doomedLog(*doomed);
    std::unique_ptr<TcxLookAndFeel> born;
    int bornChanges = 0;
    TcxSystemPaletteChangedNotifier maker(false);
    maker.OnSystemColorsChanged = [&] {
        // Frees a look that has not been told yet; its empty log confirms that it is not called
        // afterwards. On the second broadcast this reset does nothing.
        doomed.reset();
        if (!born) {
            born = std::make_unique<TcxLookAndFeel>();
            // Set before OnChanged is hooked, so this call is not counted. A native style of its
            // own also keeps the root's Native notice out, which leaves at most one notice per
            // broadcast.
            born->SetNativeStyle(true);
            born->OnChanged = [&](TcxLookAndFeel*, TcxLookAndFeelValues) { ++bornChanges; };
        }
    };
    const int index = COLOR_WINDOW;
    const COLORREF value = RGB(240, 240, 230);
    ASSERT_TRUE(ChangeSysColors(1, &index, &value));
    EXPECT_EQ(doomed, nullptr);
    EXPECT_TRUE(doomedLog.values.empty());
    ASSERT_NE(born, nullptr);
    // The new look may take the freed one's place in the list (and then
    // hear this change), but never twice.
    const int first = bornChanges;
    EXPECT_LE(first, 1);

    // Setting the same colour again still runs the broadcast, and born, listed since the first
    // one, is now told exactly once.
    ASSERT_TRUE(ChangeSysColors(1, &index, &value));
    EXPECT_EQ(bornChanges, first + 1);
}

}  // namespace
}  // namespace foundation::testing
