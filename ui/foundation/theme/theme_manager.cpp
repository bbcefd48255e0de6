// The theme manager and its change receiver.
#include "ui/foundation/theme/theme_manager.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/forms/application.h"
#include "platform/forms/utility_window.h"
#include "platform/rtl/textcase.h"
#include "platform/user/window.h"

namespace foundation {

namespace {
// Keeps at most one open theme handle per part for the whole process and renews the handles when
// the theme changes. ThemeHandleOfPart opens a handle on first demand and caches it in
// ManagerState. A window owned by the receiver hears the system's change messages: it closes the
// handles, reads again whether a theme is active and then tells the listeners. InitThemeManager
// must run while the library is bound, and FinalizeThemeManager before it is unbound. Notificators
// list themselves when constructed, so one made before InitThemeManager is not told. This table
// follows the order of TdxThemedObjectType.
constexpr std::array<const char*, ThemedObjectTypeCount> DefaultClassLists = {
    "Button", "Clock", "ComboBox", "Edit", "ExplorerBar", "Header", "ListBox", "ListView", "Menu",
    "Page", "Progress", "Rebar", "ScrollBar", "Spin", "StartPanel", "Status", "Tab", "TaskBand",
    "TaskBar", "ToolBar", "ToolTip", "TrackBar", "TrayNotify", "TreeView", "Window",
};

// One part's cache slot. A null handle with a non-empty list means the handle was closed by
// CloseAllThemeHandles and will be reopened with that list.
struct TdxThemeData {
    HTHEME handle = nullptr;
    std::string classList;
};
}  // namespace

// The listeners, with the serial each was listed under, so that a walk over
// a snapshot can tell a listener freed meanwhile from a new one at the same
// address.
class ThemeListenerList {
public:
    void Add(TdxThemeChangedNotificator* n) {
        // Serials rise and are not reused. If a listener with serial 1 is freed and a new one at
        // the same address gets 2, a snapshot entry holding 1 no longer matches.
        n->serial_ = ++lastSerial_;
        entries_.push_back(n);
    }
    void Remove(TdxThemeChangedNotificator* n) { std::erase(entries_, n); }
    bool Listed(TdxThemeChangedNotificator* n, std::uint64_t serial) const {
        // The pointer is searched for first, so serial_ is read only from a listener that is still
        // listed.
        return std::find(entries_.begin(), entries_.end(), n) != entries_.end() && n->serial_ == serial;
    }
    void NotifyAll() {
        // A handler may create or destroy listeners, which changes entries_; walking a copy keeps
        // the loop valid. Listeners added meanwhile are not called in this round.
        std::vector<std::pair<TdxThemeChangedNotificator*, std::uint64_t>> snapshot;
        for (TdxThemeChangedNotificator* n : entries_) snapshot.emplace_back(n, n->serial_);
        for (const auto& [n, serial] : snapshot)
            if (Listed(n, serial)) n->NotifyThemeChanged();
    }

private:
    std::vector<TdxThemeChangedNotificator*> entries_;
    std::uint64_t lastSerial_ = 0;
};

namespace {
class TdxThemeChangedEventReceiver {
public:
    TdxThemeChangedEventReceiver();
    ~TdxThemeChangedEventReceiver();
    platform::HWND Window() const { return window_; }

private:
    void WndProc(platform::TMessage& message);
    platform::HWND window_ = nullptr;
};

// The receiver and the listeners exist only after an InitThemeManager that found the library
// bound, so users test them for null.
struct ManagerState {
    bool visualStyles = false;
    std::array<TdxThemeData, ThemedObjectTypeCount> parts;
    std::unique_ptr<TdxThemeChangedEventReceiver> receiver;
    std::unique_ptr<ThemeListenerList> listeners;
};

ManagerState& Manager() {
    static ManagerState state;
    return state;
}

TdxThemeChangedEventReceiver::TdxThemeChangedEventReceiver() {
    window_ = platform::AllocateHWnd(platform::TWndMethod(this, &TdxThemeChangedEventReceiver::WndProc));
}

TdxThemeChangedEventReceiver::~TdxThemeChangedEventReceiver() {
    // Without the window no change would be heard, so the styles count as off from here on.
    Manager().visualStyles = false;
    platform::DeallocateHWnd(window_);
}

void TdxThemeChangedEventReceiver::WndProc(platform::TMessage& message) {
    if (message.Msg != platform::WM_THEMECHANGED && message.Msg != platform::WM_SYSCOLORCHANGE) {
        message.Result = platform::DefWindowProc(window_, message.Msg, message.WParam, message.LParam);
        return;
    }
    try {
        // The order matters: old handles go first, then the active flag is read again, and the
        // listeners come last, so that a handle they request is opened under the new theme.
        CloseAllThemeHandles();
        platform::DefWindowProc(window_, message.Msg, message.WParam, message.LParam);
        Manager().visualStyles = CallIsThemeActive();
        if (Manager().listeners) Manager().listeners->NotifyAll();
    } catch (...) {
        // An exception from a listener ends the round and goes to the application's handler
        // instead of leaving the window procedure.
        platform::TApplication::HandleCurrentException(nullptr);
    }
    message.Result = 0;
}

bool SameClassList(const std::string& a, const std::string& b) {
    return platform::AnsiUpperCase(a) == platform::AnsiUpperCase(b);
}
}  // namespace

void InitThemeManager() {
    ManagerState& m = Manager();
    for (int i = 0; i < ThemedObjectTypeCount; ++i) m.parts[i] = TdxThemeData{};
    // Without the library the slots are still reset, but no window and no listener list are made.
    if (!ThemeLibraryBound()) return;
    m.visualStyles = CallIsThemeActive();
    m.receiver = std::make_unique<TdxThemeChangedEventReceiver>();
    m.listeners = std::make_unique<ThemeListenerList>();
}

void FinalizeThemeManager() {
    ManagerState& m = Manager();
    if (ThemeLibraryBound()) {
        // The window goes first, so no change message can arrive while the handles are closed and
        // the list is freed.
        m.receiver.reset();
        CloseAllThemeHandles();
        // Notificators that outlive this find no list in their destructor and leave it alone.
        m.listeners.reset();
    }
    m.visualStyles = false;
    for (TdxThemeData& part : m.parts) part = TdxThemeData{};
}

bool AreVisualStylesAvailable() { return Manager().visualStyles && ThemeLibraryBound(); }

bool IsThemePartAvailable(TdxThemedObjectType part) {
    // Asking has a side effect: the part's handle is opened if it was not open yet.
    return AreVisualStylesAvailable() && ThemeHandleOfPart(part) != nullptr;
}

bool ThemesAvailableForParts(TdxThemedObjectTypes parts) {
    if (!AreVisualStylesAvailable()) return false;
    // Opens the handles of the requested parts until one fails. Bits from 25 upwards are ignored;
    // totEdit, for example, is 3 and is asked for by bit value 8.
    for (int i = 0; i < ThemedObjectTypeCount; ++i)
        if ((parts & (1u << i)) && !ThemeHandleOfPart(static_cast<TdxThemedObjectType>(i))) return false;
    return true;
}

HTHEME ThemeHandleOfPart(TdxThemedObjectType part, const std::string* classList) {
    // The empty set only asks for availability. It makes the loop there skip all parts, so the two
    // functions do not call each other without end.
    if (!ThemesAvailableForParts(0) || part < 0 || part >= ThemedObjectTypeCount) return nullptr;
    TdxThemeData& data = Manager().parts[part];
    if (data.handle) {
        if (!classList || SameClassList(*classList, data.classList)) return data.handle;
        // Reached only with a given list that differs, so clearing the stored one loses nothing
        // needed below.
        CloseThemePart(part);
    }
    std::string list = classList ? *classList : data.classList;
    // An empty list passed by the caller also ends up with the part's default.
    if (list.empty()) list = DefaultClassLists[part];
    data.handle = CallOpenThemeData(nullptr, list);
    // A failed open forgets the list, so a later call without one falls back to the default.
    data.classList = data.handle ? list : std::string();
    return data.handle;
}

void CloseThemePart(TdxThemedObjectType part) {
    // The part must be a valid index, as only ThemeHandleOfPart checks the range.
    if (!AreVisualStylesAvailable()) return;
    TdxThemeData& data = Manager().parts[part];
    if (!data.handle) return;
    CallCloseThemeData(data.handle);
    data.handle = nullptr;
    data.classList.clear();
}

void CloseAllThemeHandles() {
    // Does not ask AreVisualStylesAvailable, because at shut-down the receiver's destructor has
    // already cleared that flag and the handles still have to be closed.
    for (TdxThemeData& data : Manager().parts)
        if (data.handle) {
            CallCloseThemeData(data.handle);
            data.handle = nullptr;
        }
}

bool IsStockXPTheme() {
    if (!AreVisualStylesAvailable()) return false;
    std::u16string file, color, size;
    if (CallGetCurrentThemeName(&file, &color, &size) != platform::S_OK) return false;
    // Keeps what follows the last slash of either kind: a path ending in "\Luna.msstyles" gives
    // "LUNA.MSSTYLES". A name without a slash is used whole.
    const std::size_t slash = file.find_last_of(u"\\/");
    const std::string name =
        platform::AnsiUpperCase(platform::Utf16ToUtf8(slash == std::u16string::npos ? file : file.substr(slash + 1)));
    return name == "LUNA.MSSTYLES" || name == "ROYALE.MSSTYLES";
}

platform::HWND ThemeChangeReceiverWindow() {
    return Manager().receiver ? Manager().receiver->Window() : nullptr;
}

// Serial 0 marks a notificator that was not listed, since the list numbers from 1.
TdxThemeChangedNotificator::TdxThemeChangedNotificator() : serial_(0) {
    if (ThemeLibraryBound() && Manager().listeners) Manager().listeners->Add(this);
}

TdxThemeChangedNotificator::~TdxThemeChangedNotificator() {
    if (ThemeLibraryBound() && Manager().listeners) Manager().listeners->Remove(this);
}

void TdxThemeChangedNotificator::NotifyThemeChanged() {
    if (OnThemeChanged) OnThemeChanged();
}

}  // namespace foundation
