// The built-in skin: its registration as "UserSkin" at start-up and its
// removal at shut-down (also when the name is taken, and without the image
// library), the look-and-feels that choose it, the values it holds, and the
// generator that draws it (the same bytes each run, equal to the
// description).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/rtl/streams.h"
#include "platform/user/system.h"
#include "ui/foundation/graphics/gdiplus_binding.h"
#include "ui/foundation/graphics/png_image.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/skin_painters.h"
#include "ui/skins/skin_bar_painter.h"
#include "ui/skins/skin_info.h"
#include "ui/skins/skin_painter.h"
#include "ui/skins/user_skin.h"
#include "userskin_description.h"
#include "skin_test_support.h"

namespace skins::testing {
namespace {

using namespace platform;
using foundation::SkinPainterRegistry;

// Follows the built-in skin from registration through its first reading to its removal, and
// compares what was read with fixed values and with a skin built anew from the description.
// SetUp() prepares the registry, the root look-and-feel and the resource, and TearDown() clears up
// in reverse order. The painter itself is left to the tests, since some must first occupy its name
// or take the image library away. UserSkinInfo() is the shared way to the table; its first call
// after registration reads the skin, so a test that wants the unread table must go through the
// registry.
class UserSkinTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        foundation::CreateSkinPainterRegistry();
        foundation::CreateRootLookAndFeel();
        RegisterUserSkinResource();
    }
    void TearDown() override {
        // Runs while the registry still exists, as it looks the registry up to remove the entry.
        // It also clears the state kept in user_skin.cpp, so the next test starts with a null
        // table. Without an entry of ours it only resets that state.
        UnregisterUserSkinPainter();
        foundation::FreeRootLookAndFeel();
        foundation::FreeSkinPainterRegistry();
        SkinTest::TearDown();
    }
    // Reads the skin on first use, since it goes through UserSkinInfo(). Both pointers are
    // dereferenced unchecked, so call it only after a successful RegisterUserSkinPainter().
    TdxSkin& Skin() { return *UserSkinInfo()->Skin(); }
};

std::vector<std::uint8_t> ResourceBytes() {
    TResourceStream stream("DefaultUserSkinData", "DXSKINS");
    const auto* bytes = static_cast<const std::uint8_t*>(stream.Memory());
    return {bytes, bytes + stream.Size()};
}

// Keeps nothing between calls, so comparing two calls compares two full runs of the generator. A
// description that cannot be opened gives no lines, and so the bytes of an empty skin.
std::vector<std::uint8_t> GeneratedBytes() {
    std::ifstream description(USERSKIN_DESCRIPTION);
    TdxSkin skin;
    userskin::BuildSkin(skin, description);
    return SkinBytes(skin);
}

TEST_F(UserSkinTest, StartUpRegistersUserSkinAndShutDownRemovesIt) {
    RegisterUserSkinPainter();
    ASSERT_NE(UserSkinInfo(), nullptr);
    foundation::TcxLookAndFeelPainterClass painter = nullptr;
    ASSERT_TRUE(SkinPainterRegistry()->PainterByName("UserSkin", painter));
    EXPECT_EQ(painter, TdxSkinsUserSkinPainter::Class());
    TObject* data = nullptr;
    EXPECT_TRUE(SkinPainterRegistry()->DataOfPainter(painter, data));
    EXPECT_EQ(data, UserSkinInfo());
    // A painter class is itself an object here, so the class value can be cast and asked for its
    // table. The answer must be the table that was registered with it.
    EXPECT_EQ(static_cast<const TdxSkinLookAndFeelPainter*>(painter)->SkinInfo(), UserSkinInfo());
    EXPECT_EQ(static_cast<const TdxSkinLookAndFeelPainter*>(painter)->UnitName(), "dxSkinsDefaultPainters");
    // The common base has no table at this point because nothing is registered for it;
    // ANameClashFreesOursAndKeepsTheOther registers one with it and then expects SkinInfo() to
    // return that one.
    auto* base = static_cast<const TdxSkinLookAndFeelPainter*>(TdxSkinLookAndFeelPainter::Class());
    EXPECT_EQ(base->SkinInfo(), nullptr);
    EXPECT_EQ(base->UnitName(), "dxSkinsLookAndFeelPainter");

    EXPECT_EQ(Skin().DisplayName(), "UserSkin");
    EXPECT_EQ(Skin().Name(), "defaultuserskindata");
    EXPECT_DOUBLE_EQ(Skin().Version(), 1.03);

    UnregisterUserSkinPainter();
    EXPECT_FALSE(SkinPainterRegistry()->PainterByName("UserSkin", painter));
    EXPECT_EQ(UserSkinInfo(), nullptr);
}

// Start-up registers the built-in skin without decoding its pictures, which
// a program whose look uses no skin never needs: the painters read it when
// they first ask for its table.
TEST_F(UserSkinTest, StartUpLeavesTheSkinUnreadUntilAPainterAsksForIt) {
    RegisterUserSkinPainter();
    TObject* data = nullptr;
    // Asks the registry and not UserSkinInfo(), which would read the skin and spoil the check.
    ASSERT_TRUE(SkinPainterRegistry()->DataOfPainter(TdxSkinsUserSkinPainter::Class(), data));
    auto* table = dynamic_cast<TdxSkinInfo*>(data);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Skin(), nullptr);
    EXPECT_EQ(table->PageControl.TabPane, nullptr);

    // A bar painter built on the user-skin class asks for the table, and that triggers the
    // reading. The table stays the same object and is filled in place, so the pointer taken before
    // is still good and now shows the skin and its elements.
    const TdxBarSkinPainter bars(TdxSkinsUserSkinPainter::Class());
    EXPECT_EQ(bars.SkinInfo(), table);
    ASSERT_NE(table->Skin(), nullptr);
    EXPECT_NE(table->PageControl.TabPane, nullptr);
}

TEST_F(UserSkinTest, LookAndFeelsNamingUserSkinUseItUnlessNativeStyleIsOn) {
    RegisterUserSkinPainter();
    for (const char* name : {"UserSkin", "userskin", "USERSKIN"}) {
        foundation::TcxLookAndFeel lookAndFeel;
        lookAndFeel.SetNativeStyle(false);
        lookAndFeel.SetSkinName(name);
        EXPECT_EQ(lookAndFeel.ActivePainter(), TdxSkinsUserSkinPainter::Class()) << name;
        lookAndFeel.SetNativeStyle(true);
        EXPECT_NE(lookAndFeel.ActivePainter(), TdxSkinsUserSkinPainter::Class()) << name;
    }
    // A change of the skin makes every look-and-feel repaint.
    int announced = 0;
    // The handler counts in a local variable captured by reference, so it has to be taken off
    // before the test returns; TearDown() frees the root look-and-feel only later.
    foundation::RootLookAndFeelInstance()->OnChanged = [&](foundation::TcxLookAndFeel*, foundation::TcxLookAndFeelValues) {
        ++announced;
    };
    // One colour change must give exactly one announcement. The count also covers the
    // UserSkinInfo() call in this statement, which would read the skin if nothing had asked for it
    // before.
    UserSkinInfo()->PageControl.TabPane->SetColor(0x00FFFFFF);
    EXPECT_EQ(announced, 1);
    foundation::RootLookAndFeelInstance()->OnChanged = nullptr;
}

// When another painter holds the name, ours is freed at once and shut-down
// leaves the other alone.
TEST_F(UserSkinTest, ANameClashFreesOursAndKeepsTheOther) {
    auto* other = new TdxSkinLookAndFeelPainterInfo(nullptr);
    // The name differs in case from the "UserSkin" registered next, so the clash is found only if
    // the registry ignores case.
    ASSERT_TRUE(SkinPainterRegistry()->Register("userskin", TdxSkinLookAndFeelPainter::Class(), other));
    RegisterUserSkinPainter();
    EXPECT_EQ(UserSkinInfo(), nullptr);
    // Unregistering goes by name, so a call made without checking who registered it would remove
    // the other painter; the entry must still be found below.
    UnregisterUserSkinPainter();
    foundation::TcxLookAndFeelPainterClass painter = nullptr;
    ASSERT_TRUE(SkinPainterRegistry()->PainterByName("UserSkin", painter));
    EXPECT_EQ(painter, TdxSkinLookAndFeelPainter::Class());
    EXPECT_EQ(static_cast<const TdxSkinLookAndFeelPainter*>(painter)->SkinInfo(), other);
}

TEST_F(UserSkinTest, WithoutTheImageLibraryThereIsNoSkin) {
    SetOptionalFunctionPresent("gdiplus", false);
    foundation::UnloadGdiPlus();
    RegisterUserSkinPainter();
    EXPECT_EQ(UserSkinInfo(), nullptr);
    foundation::TcxLookAndFeelPainterClass painter = nullptr;
    EXPECT_FALSE(SkinPainterRegistry()->PainterByName("UserSkin", painter));
}

TEST_F(UserSkinTest, TheSkinHoldsItsColoursGroupsAndProperties) {
    RegisterUserSkinPainter();
    TdxSkin& skin = Skin();
    // Colours are written as 0x00BBGGRR: SelectionColor 0x00C56A31 has blue 0xC5, green 0x6A and
    // red 0x31.
    const std::pair<const char*, TColor> colors[] = {
        {"ContainerBorderColor", 0x009C9C9C}, {"ContainerHighlightBorderColor", 0x00898989},
        {"ContentColor", 0x00F2F1F0},         {"ContentEvenColor", 0x00FFF8F2},
        {"ContentOddColor", 0x00F4FCF5},      {"ContentTextColor", 0},
        {"DockControlHiddenBarTextColor", 0}, {"DockControlHiddenBarTextHotColor", 0},
        {"HeaderBackgroundColor", 0x008B8887}, {"HeaderBackgroundTextColor", 0x00757170},
        {"LayoutControlColor", 0x00F2F1F0},   {"SelectionColor", 0x00C56A31},
        {"SelectionTextColor", 0x00FFFFFF}};
    // The count together with the thirteen lookups below fixes the whole set: with a colour too
    // many the count fails, with one missing its lookup does.
    EXPECT_EQ(skin.Colors().Count(), 13);
    for (const auto& [name, value] : colors) {
        ASSERT_NE(skin.FindColor(name), nullptr) << name;
        EXPECT_EQ(skin.FindColor(name)->Value(), value) << name;
    }
    // Kept in name order, because the loop compares by position with the skin's sorted groups; a
    // new group has to be inserted at its place.
    const std::pair<const char*, int> groups[] = {
        {"Bars", 33},   {"Common", 22}, {"Docking", 12},     {"Editors", 27},        {"Form", 12},
        {"Grid", 23},   {"NavBar", 6},  {"NavPane", 17},     {"PageControl", 5},     {"PrintingSystem", 2},
        {"Ribbon", 64}, {"Scheduler", 17}, {"VerticalGrid", 4}};
    // The counts are the description's: the table added no placeholder.
    ASSERT_EQ(skin.GroupCount(), 13);
    for (int i = 0; i < 13; ++i) {
        TdxSkinControlGroup* group = skin.Groups(i);
        EXPECT_EQ(group->Name(), groups[i].first);
        EXPECT_EQ(group->Count(), groups[i].second) << group->Name();
        // Strictly less for each neighbouring pair means both sorted and free of names that
        // compare equal.
        for (int e = 1; e < group->Count(); ++e)
            EXPECT_LT(CompareSkinNames(group->Items(e - 1)->Name(), group->Items(e)->Name()), 0) << group->Name();
    }
    EXPECT_EQ(skin.FindGroup("Scheduler")->FindElement("TimeGridCurrentTimeIndicator"), nullptr);

    struct Property {
        const char* group;
        const char* name;
        TColor color;
    } colorProperties[] = {
        {"Bars", "DisabledTextColor", 0x008D8D8D}, {"Docking", "TabHeaderTextColor", 0},
        {"Docking", "TabHeaderTextColorActive", 0}, {"Editors", "TextColor", 0},
        {"Editors", "TextDisabledColor", 0x008D8D8D}, {"Editors", "TextInactiveColor", clNone},
        {"Editors", "TextReadOnlyColor", clNone},  {"Editors", "BackgroundColor", 0x00FFFFFF},
        {"Editors", "BackgroundDisabledColor", 0x00D7D7D7}, {"Editors", "BackgroundInactiveColor", clNone},
        {"Editors", "BackgroundReadOnlyColor", 0x00EDECEB}, {"Editors", "HyperLinkTextColor", 0x00A3471F},
        {"Editors", "CalcEditDigitTextColor", 0x00A3471F}, {"Form", "TextColorInactive", 0x00DCDCDC},
        {"Form", "TextShadowColor", clNone},        {"Scheduler", "NavigatorColor", 0x00F2F1F0}};
    for (const Property& p : colorProperties) {
        // The cast gives null for a missing property as well as for one of another type, so the
        // check below covers both. An entry of clNone is different: the property exists and holds
        // that value.
        auto* color = dynamic_cast<TdxSkinColor*>(skin.FindGroup(p.group)->FindProperty(p.name));
        ASSERT_NE(color, nullptr) << p.name;
        EXPECT_EQ(color->Value(), p.color) << p.name;
    }
    int editorColors = 0;
    for (int i = 0; i < skin.FindGroup("Editors")->Properties().Count(); ++i)
        editorColors += skin.FindGroup("Editors")->Properties().Items(i)->Is<TdxSkinColor>();
    EXPECT_EQ(editorColors, 24);
    struct Integer {
        const char* group;
        const char* name;
        int value;
    } integers[] = {{"Docking", "ActiveTabHeaderDownGrow", 1}, {"Docking", "ActiveTabHeaderHGrow", 2},
                    {"Docking", "ActiveTabHeaderUpGrow", 0},   {"Ribbon", "SpaceBetweenTabGroups", 1},
                    {"Ribbon", "TabHeaderDownGrow", 2}};
    for (const Integer& p : integers) {
        auto* value = dynamic_cast<TdxSkinIntegerProperty*>(skin.FindGroup(p.group)->FindProperty(p.name));
        ASSERT_NE(value, nullptr) << p.name;
        EXPECT_EQ(value->Value(), p.value) << p.name;
    }
    int rects = 0;
    for (int i = 0; i < skin.FindGroup("Grid")->Properties().Count(); ++i)
        rects += skin.FindGroup("Grid")->Properties().Items(i)->Is<TdxSkinRectProperty>();
    EXPECT_EQ(rects, 12);
    auto* overlap = dynamic_cast<TdxSkinBooleanProperty*>(skin.FindGroup("NavPane")->FindProperty("OverlapGroupBorders"));
    ASSERT_NE(overlap, nullptr);
    EXPECT_TRUE(overlap->Value());
    for (const char* empty : {"Common", "NavBar", "PrintingSystem", "VerticalGrid"})
        EXPECT_EQ(skin.FindGroup(empty)->Properties().Count(), 0) << empty;
    EXPECT_EQ(UserSkinInfo()->PageControl.Indents, (std::array<int, 8>{3, 3, 1, 0, 2, 0, 3, 4}));
}

TEST_F(UserSkinTest, TheTellingElementsHoldTheirValues) {
    RegisterUserSkinPainter();
    TdxSkinInfo& info = *UserSkinInfo();
    // The texture holds one frame for each state and image. Button has 6 states and 1 image, so
    // its 126 rows are 6 frames of 21; ScrollButton has 4 states and 4 images, so its 272 rows are
    // 16 frames of 17; TabHeader has 5 states, so its 105 rows are 5 frames of 21.
    struct Case {
        TdxSkinElement* element;
        TColor color;
        TRect offset;
        TSize minSize, texture;
        TdxSkinImageLayout layout;
        TdxSkinElementStates states;
        TRect margins;
        int imageCount;
    } cases[] = {
        {info.Common.Button, clNone, {2, 2, 2, 2}, {16, 20}, {34, 126}, ilVertical,
         StateBit(esNormal) | StateBit(esHot) | StateBit(esPressed) | StateBit(esDisabled) | StateBit(esActive) |
             StateBit(esChecked),
         {6, 10, 6, 3}, 1},
        {info.Common.ScrollButton, 0x00F2F1F0, {}, {}, {17, 272}, ilVertical,
         StateBit(esNormal) | StateBit(esHot) | StateBit(esPressed) | StateBit(esDisabled), {8, 8, 3, 3}, 4},
        {info.PageControl.TabHeader, clDefault, {4, 3, 4, 2}, {}, {35, 105}, ilVertical,
         StateBit(esNormal) | StateBit(esHot) | StateBit(esPressed) | StateBit(esDisabled) | StateBit(esActive),
         {4, 10, 5, 2}, 1},
        {info.PageControl.TabPane, clDefault, {2, 2, 5, 5}, {}, {51, 51}, ilVertical, StateBit(esNormal), {2, 2, 5, 5}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element->Name());
        EXPECT_EQ(c.element->Color(), c.color);
        EXPECT_EQ(c.element->ContentOffset().Rect(), c.offset);
        EXPECT_EQ(c.element->MinSize().AsSize(), c.minSize);
        EXPECT_EQ(c.element->Image().Texture().Width(), c.texture.cx);
        EXPECT_EQ(c.element->Image().Texture().Height(), c.texture.cy);
        EXPECT_EQ(c.element->Image().ImageLayout(), c.layout);
        EXPECT_EQ(c.element->Image().States(), c.states);
        EXPECT_EQ(c.element->Image().Stretch(), smStretch);
        EXPECT_EQ(c.element->Image().MarginsRect(), c.margins);
        EXPECT_EQ(c.element->ImageCount(), c.imageCount);
    }
    EXPECT_EQ(info.Common.Button->FrameSize(), (TSize{34, 21}));
    EXPECT_EQ(info.Common.ButtonDisabledText->Value(), 0x008D8D8D);
    // The arrows share the button's states and image count, so their 144 rows are 16 frames of 9.
    // They carry smNoResize, while the button's face carries smStretch.
    TdxSkinImage& arrows = info.Common.ScrollButton->Glyph();
    EXPECT_EQ(arrows.Texture().Width(), 9);
    EXPECT_EQ(arrows.Texture().Height(), 144);
    EXPECT_EQ(arrows.States(), info.Common.ScrollButton->Image().States());
    EXPECT_EQ(arrows.Stretch(), smNoResize);
    EXPECT_EQ(info.PageControl.TextColor->Value(), 0x00363636);
    EXPECT_EQ(info.PageControl.TextColorHot->Value(), 0x00363636);
    EXPECT_EQ(info.PageControl.TextColorSelected->Value(), 0);
    EXPECT_EQ(info.PageControl.TextColorDisabled->Value(), 0x008D8D8D);
    EXPECT_EQ(info.PageControl.TabPane->Image().GradientBeginColor(), 0x00EAEAEA);
    EXPECT_TRUE(info.Bars.PopupMenu->Image().IsEmpty());
    EXPECT_EQ(info.Bars.PopupMenu->Color(), 0x00FAFAFA);
    EXPECT_EQ(info.Bars.PopupMenu->TextColor(), 0x00464646);
    for (int side = 0; side < 4; ++side) {
        EXPECT_EQ(info.Bars.PopupMenu->Borders().Items(side).Color(), 0x00868686);
        EXPECT_EQ(info.Bars.PopupMenu->Borders().Items(side).Thin(), 1);
    }
    EXPECT_TRUE(info.Form.FormContent->Image().IsEmpty());
    EXPECT_EQ(info.Form.FormContent->Color(), 0x00F2F1F0);
    EXPECT_EQ(info.Form.FormContent->TextColor(), 0);
}

// Compares three things in turn: two runs of the generator, the bytes built into the program
// against a run made now, and the skin read back from those bytes against one built directly. The
// second fails when the description changed without the resource being generated again, the third
// when writing and reading do not agree.
TEST_F(UserSkinTest, TheGeneratorGivesTheSameBytesAndTheDescribedSkin) {
    const std::vector<std::uint8_t> first = GeneratedBytes();
    EXPECT_EQ(GeneratedBytes(), first);
    EXPECT_EQ(ResourceBytes(), first);
    RegisterUserSkinPainter();
    std::ifstream description(USERSKIN_DESCRIPTION);
    TdxSkin described;
    userskin::BuildSkin(described, description);
    EXPECT_TRUE(Skin().SameAs(described));
}

}  // namespace
}  // namespace skins::testing
