// The theme binding and manager against the recording provider, and the
// composition binding.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/rtl/exceptions.h"
#include "platform/user/message_loop.h"
#include "platform/user/system.h"
#include "ui/foundation/theme/composition.h"
#include "ui/foundation/theme/tests/recording_theme_provider.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace foundation::testing {
namespace {

using namespace platform;

// No provider is installed here. Even the empty set of parts is unavailable, whereas it is
// available once a theme is active.
TEST_F(ThemeTest, WithoutAProviderEveryTestIsFalseAndEveryHandle0) {
    EXPECT_FALSE(IsOptionalFunctionPresent("uxtheme"));
    EXPECT_FALSE(ThemeLibraryBound());
    EXPECT_FALSE(AreVisualStylesAvailable());
    EXPECT_FALSE(ThemesAvailableForParts(0));
    EXPECT_FALSE(ThemesAvailableForParts(ThemePartBit(totButton)));
    EXPECT_FALSE(IsThemePartAvailable(totComboBox));
    EXPECT_EQ(ThemeHandleOfPart(totComboBox), nullptr);
    EXPECT_FALSE(IsStockXPTheme());
    EXPECT_EQ(ThemeChangeReceiverWindow(), nullptr);
    EXPECT_FALSE(CallIsThemeActive());
    EXPECT_EQ(CallDrawThemeBackground(nullptr, nullptr, 1, 1, RECT{0, 0, 4, 4}), E_FAIL);
    EXPECT_FALSE(CallIsThemeBackgroundPartiallyTransparent(nullptr, 1, 1));
    // The size starts with a recognisable value, because a failed call must leave the caller's
    // variable alone.
    SIZE size{7, 7};
    EXPECT_EQ(CallGetThemePartSize(nullptr, nullptr, 1, 1, TS_TRUE, &size), E_FAIL);
    EXPECT_EQ(size, (SIZE{7, 7}));
    // The opposite holds for the buffered paint DC: it starts as non-null and must be cleared on
    // failure, so that a caller cannot draw on a stale handle.
    HDC paintDC = reinterpret_cast<HDC>(1);
    EXPECT_EQ(CallBeginBufferedPaint(nullptr, RECT{}, 0, &paintDC), nullptr);
    EXPECT_EQ(paintDC, nullptr);

    // Registering a listener does not call it; only a broadcast does.
    int told = 0;
    TdxThemeChangedNotificator notificator;
    notificator.OnThemeChanged = [&] { ++told; };
    EXPECT_EQ(told, 0);
}

// A part keeps one handle together with the class list it was opened with. The same list in other
// letters finds it again, while a different list closes it and opens a new one.
TEST_F(ThemeTest, AClassListDifferingOnlyInCaseUsesTheCachedHandle) {
    provider.openable = {"ComboBox", "Edit"};
    UseProvider(&provider);
    ASSERT_TRUE(ThemeLibraryBound());
    ASSERT_TRUE(AreVisualStylesAvailable());

    HTHEME combo = ThemeHandleOfPart(totComboBox);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(provider.opens, (std::vector<std::string>{"ComboBox"}));
    const std::string upper = "COMBOBOX";
    EXPECT_EQ(ThemeHandleOfPart(totComboBox, &upper), combo);
    EXPECT_EQ(provider.opens.size(), 1u);

    const std::string other = "Edit";
    HTHEME edit = ThemeHandleOfPart(totComboBox, &other);
    EXPECT_NE(edit, nullptr);
    // One close shows that the ComboBox handle was released when the part switched to Edit, not
    // kept beside the new one.
    EXPECT_EQ(provider.closes, 1);
    EXPECT_EQ(provider.opens.back(), "Edit");
    EXPECT_TRUE(IsThemePartAvailable(totEdit));
    EXPECT_FALSE(IsThemePartAvailable(totTreeView));
    // A set is available only if all its parts are. Edit opens but TreeView does not, so the pair
    // fails.
    EXPECT_FALSE(ThemesAvailableForParts(ThemePartBit(totEdit) | ThemePartBit(totTreeView)));
}

TEST_F(ThemeTest, AfterAThemeChangeAPartReopensWithTheListItLastUsed) {
    provider.openable = {"Window", "ComboBox"};
    UseProvider(&provider);
    const std::string list = "Window;ComboBox";
    ASSERT_NE(ThemeHandleOfPart(totComboBox, &list), nullptr);

    // SendMessage returns after the handler has run, so the closed handle can be checked at once.
    SendMessage(ThemeChangeReceiverWindow(), WM_THEMECHANGED, 0, 0);
    EXPECT_EQ(provider.closes, 1);
    EXPECT_TRUE(provider.openHandles.empty());

    // Clearing the record leaves only the reopening to be seen. No list is passed, and the part
    // must use "Window;ComboBox" from before rather than its own default, "ComboBox".
    provider.opens.clear();
    EXPECT_NE(ThemeHandleOfPart(totComboBox), nullptr);
    EXPECT_EQ(provider.opens, (std::vector<std::string>{"Window;ComboBox"}));
}

// An empty set asks for no class, so with an active theme the answer is true without opening
// anything.
TEST_F(ThemeTest, TheEmptySetOpensNothing) {
    provider.openable = {"Button"};
    UseProvider(&provider);
    EXPECT_TRUE(ThemesAvailableForParts(0));
    EXPECT_TRUE(provider.opens.empty());
    provider.active = false;
    // The message lets the manager take up the changed activity. From then on a part gives null
    // without the provider being asked, although Button could be opened.
    SendMessage(ThemeChangeReceiverWindow(), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_FALSE(ThemesAvailableForParts(0));
    EXPECT_EQ(ThemeHandleOfPart(totButton), nullptr);
    EXPECT_TRUE(provider.opens.empty());
}

TEST_F(ThemeTest, ACallTheProviderLeavesOutFailsAndDrawsNothing) {
    provider.openable = {"Button"};
    // Has to be set before the provider is installed, because the entries are bound during the
    // restart in UseProvider.
    provider.leftOut = {ThemeCall::DrawThemeBackground};
    UseProvider(&provider);
    EXPECT_EQ(ThemeEntryNameCount(), 52);
    EXPECT_FALSE(ThemeEntryBound("DrawThemeBackground"));
    EXPECT_TRUE(ThemeEntryBound("OpenThemeData"));
    EXPECT_FALSE(ThemeEntryBound("DrawThemeIcon"));
    HTHEME button = ThemeHandleOfPart(totButton);
    ASSERT_NE(button, nullptr);
    // The handle is valid, so the failure comes from the unbound entry, and the empty record shows
    // that the provider was never reached.
    EXPECT_EQ(CallDrawThemeBackgroundClipped(button, nullptr, 1, 2, RECT{0, 0, 5, 5}, nullptr), E_FAIL);
    EXPECT_TRUE(provider.draws.empty());

    provider.leftOut.clear();
    RestartThemeUnits();
    // The manager was restarted, so the handle is requested again instead of using the earlier
    // one.
    button = ThemeHandleOfPart(totButton);
    const RECT clip{0, 0, 2, 2};
    EXPECT_EQ(CallDrawThemeBackgroundClipped(button, nullptr, 1, 2, RECT{0, 0, 5, 5}, &clip), S_OK);
    ASSERT_EQ(provider.draws.size(), 1u);
    EXPECT_EQ(provider.draws[0].classList, "Button");
    EXPECT_EQ(provider.draws[0].state, 2);
    EXPECT_TRUE(provider.draws[0].clipped);
}

// The recording provider selects the system font and leaves it there. The wrapper has to restore
// the font that the DC had before the call.
TEST_F(ThemeTest, ParentBackgroundKeepsTheFontOfTheDC) {
    UseProvider(&provider);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    SelectObject(dc, font);
    EXPECT_EQ(CallDrawThemeParentBackground(nullptr, dc, nullptr), S_OK);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    DeleteDC(dc);
}

// The first listener destroys the second and creates a new one while the broadcast is running. The
// destroyed one must not be called, the third must not be skipped, and the new one waits for the
// next broadcast.
TEST_F(ThemeTest, AListenerFreeingAnotherDuringTheBroadcastLeavesEachLiveOneCalledOnce) {
    UseProvider(&provider);
    std::map<std::string, int> calls;
    auto first = std::make_unique<TdxThemeChangedNotificator>();
    auto second = std::make_unique<TdxThemeChangedNotificator>();
    auto third = std::make_unique<TdxThemeChangedNotificator>();
    std::unique_ptr<TdxThemeChangedNotificator> created;
    first->OnThemeChanged = [&] {
        ++calls["first"];
        second.reset();
        // Without this test the second broadcast would replace the listener made in the first, and
        // its count would not come out as 1.
        if (!created) {
            created = std::make_unique<TdxThemeChangedNotificator>();
            created->OnThemeChanged = [&] { ++calls["created"]; };
        }
    };
    second->OnThemeChanged = [&] { ++calls["second"]; };
    third->OnThemeChanged = [&] { ++calls["third"]; };

    SendMessage(ThemeChangeReceiverWindow(), WM_THEMECHANGED, 0, 0);
    EXPECT_EQ(calls, (std::map<std::string, int>{{"first", 1}, {"third", 1}}));

    SendMessage(ThemeChangeReceiverWindow(), WM_THEMECHANGED, 0, 0);
    EXPECT_EQ(calls, (std::map<std::string, int>{{"created", 1}, {"first", 2}, {"third", 2}}));
}

// The listener registers after UseProvider, so only the second installation is counted. Installing
// the same provider again still broadcasts, exactly once.
TEST_F(ThemeTest, InstallingAProviderBroadcastsTheChange) {
    UseProvider(&provider);
    int told = 0;
    TdxThemeChangedNotificator notificator;
    notificator.OnThemeChanged = [&] { ++told; };
    InstallThemeProvider(&provider);
    EXPECT_EQ(told, 1);
}

// The exception must not leave the window procedure. It is shown through the application's message
// box, which adds the full stop, and the message still returns 0. The broadcast ends at the
// failing listener, so the one registered after it is not called.
TEST_F(ThemeTest, AnErrorOfAListenerGoesToTheApplication) {
    UseProvider(&provider);
    int later = 0;
    TdxThemeChangedNotificator failing;
    failing.OnThemeChanged = [] { throw Exception("Theme listener failed"); };
    TdxThemeChangedNotificator after;
    after.OnThemeChanged = [&] { ++later; };
    EXPECT_EQ(SendMessage(ThemeChangeReceiverWindow(), WM_THEMECHANGED, 0, 0), 0);
    EXPECT_EQ(errorBoxes, (std::vector<std::string>{"Theme listener failed."}));
    EXPECT_EQ(later, 0);
}

// Only the last part of the path counts, and letter case is ignored: a bare "luna.msstyles" is
// enough. The name is read at each call, so no restart is needed between the cases.
TEST_F(ThemeTest, StockXPThemesAreLunaAndRoyale) {
    UseProvider(&provider);
    const struct {
        std::u16string file;
        bool stock;
    } cases[] = {
        {u"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", true},
        {u"C:\\WINDOWS\\Resources\\Themes\\Royale\\royale.MSSTYLES", true},
        {u"luna.msstyles", true},
        {u"C:\\Themes\\Zune\\Zune.msstyles", false},
    };
    for (const auto& c : cases) {
        provider.fileName = c.file;
        EXPECT_EQ(IsStockXPTheme(), c.stock);
    }
}

// The library being present is not sufficient: the first binding fails under the default system
// version and succeeds once version 6 is set.
TEST_F(ThemeTest, CompositionIsBoundOnlyFromVersion6) {
    SetOptionalFunctionPresent("dwmapi", true);
    BindCompositionApi();
    EXPECT_FALSE(CompositionApiBound());
    EXPECT_FALSE(IsDesktopCompositionEnabled());

    SetSystemVersion(6, 0);
    BindCompositionApi();
    EXPECT_TRUE(CompositionApiBound());
    EXPECT_TRUE(CompositionEntryBound("DwmIsCompositionEnabled"));
    // Entries are bound one by one, so a bound library can still lack one of them. Being bound
    // also does not mean that composition is switched on, as the next check shows.
    EXPECT_FALSE(CompositionEntryBound("DwmExtendFrameIntoClientArea"));
    EXPECT_FALSE(cxIsCompositionEnabled());

    // Binding again starts afresh: with the library gone, the earlier binding must not survive.
    SetOptionalFunctionPresent("dwmapi", false);
    BindCompositionApi();
    EXPECT_FALSE(CompositionApiBound());
}

}  // namespace
}  // namespace foundation::testing
