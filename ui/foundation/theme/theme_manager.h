// The theme manager: one open theme handle per theme part for the whole
// process, whether visual styles are on, and the listeners told when the
// theme or the system colours change.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/event.h"
#include "ui/foundation/theme/theme_binding.h"

namespace foundation {

enum TdxThemedObjectType {
    totButton, totClock, totComboBox, totEdit, totExplorerBar, totHeader, totListBox, totListView, totMenu,
    totPage, totProgress, totRebar, totScrollBar, totSpin, totStartPanel, totStatus, totTab, totTaskBand,
    totTaskBar, totToolBar, totToolTip, totTrackBar, totTrayNotify, totTreeView, totWindow,
};
constexpr int ThemedObjectTypeCount = 25;
// A set of parts: bit n for part n.
using TdxThemedObjectTypes = std::uint32_t;
constexpr TdxThemedObjectTypes ThemePartBit(TdxThemedObjectType part) { return 1u << part; }

// Start-up (after the binding) and shut-down of the manager.
void InitThemeManager();
void FinalizeThemeManager();

// The library is bound and the system reports an active theme.
bool AreVisualStylesAvailable();
bool IsThemePartAvailable(TdxThemedObjectType part);
// With the empty set: whether visual styles are available, opening nothing.
bool ThemesAvailableForParts(TdxThemedObjectTypes parts);
// The part's cached handle, opened with the given class list (null: the
// list it last used, else its default) when none is open or the given
// list differs (ignoring case); 0 without visual styles or when opening
// fails.
HTHEME ThemeHandleOfPart(TdxThemedObjectType part, const std::string* classList = nullptr);
void CloseThemePart(TdxThemedObjectType part);
// The class lists stay, so the next open uses the same list.
void CloseAllThemeHandles();
// The current theme file is the stock XP one (Luna or Royale).
bool IsStockXPTheme();
// The window that hears WM_THEMECHANGED and WM_SYSCOLORCHANGE; null
// without the library.
platform::HWND ThemeChangeReceiverWindow();

// Told when the theme or the system colours change; listed while it lives
// (only when the library is bound).
class TdxThemeChangedNotificator {
public:
    TdxThemeChangedNotificator();
    virtual ~TdxThemeChangedNotificator();
    TdxThemeChangedNotificator(const TdxThemeChangedNotificator&) = delete;
    TdxThemeChangedNotificator& operator=(const TdxThemeChangedNotificator&) = delete;

    virtual void NotifyThemeChanged();
    platform::TEvent<void()> OnThemeChanged;

private:
    friend class ThemeListenerList;
    std::uint64_t serial_;
};

}  // namespace foundation
