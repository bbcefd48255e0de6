// The format controller: recomputation of the formats, listeners and the
// hidden window that hears of regional settings and time changes.
#include "ui/data/locale/format_controller.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/forms/application.h"
#include "platform/forms/utility_window.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/localeinfo.h"
#include "platform/rtl/textcase.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/data/locale/format_masks.h"
#include "ui/data/locale/library_strings.h"
#include "ui/foundation/core/text_helpers.h"

namespace data {

namespace {

// The system's time-change broadcast; the window system has no name for it.
constexpr unsigned cxWmTimeChange = 0x001E;

// Holds the one pointer behind GlobalFormatController. UpdateFormats sets it when it is empty, and
// the destructor clears it if it points to the controller being destroyed.
TcxFormatController*& Global() {
    static TcxFormatController* controller = nullptr;
    return controller;
}

// For a settings change lParam points to the name of the changed area, or is null; "intl" names
// the regional settings. Other messages use lParam differently, so the caller must check the
// message first.
bool IsRegionalSettingsChange(std::intptr_t lParam) {
    const char* area = reinterpret_cast<const char*>(lParam);
    return area && std::strlen(area) == 4 && platform::SameText(area, "intl");
}

}  // namespace

TcxFormatController::TcxFormatController() {
    foundation::ResourceStringsRepository()->AddListener(this);
    UpdateFormats();
}

TcxFormatController::~TcxFormatController() {
    foundation::ResourceStringsRepository()->RemoveListener(this);
    // The window can still exist here, since listeners need not have left before the controller is
    // destroyed.
    if (window_) platform::DeallocateHWnd(window_);
    if (Global() == this) Global() = nullptr;
}

void TcxFormatController::AddListener(IcxFormatControllerListener* listener) {
    if (!listener || slots_.contains(listener)) return;
    // The window comes with the first listener; without one no system message is heard.
    if (!window_) window_ = platform::AllocateHWnd(platform::TWndMethod(this, &TcxFormatController::WndProc));
    // The slot is the index the listener is about to get, so this must come before the push_back.
    slots_.emplace(listener, listeners_.size());
    listeners_.push_back(listener);
}

void TcxFormatController::RemoveListener(IcxFormatControllerListener* listener) {
    const auto slot = slots_.find(listener);
    if (slot == slots_.end()) return;
    // The entry becomes null instead of being erased, because erasing would shift later listeners
    // away from the indexes kept in slots_.
    listeners_[slot->second] = nullptr;
    slots_.erase(slot);
    if (slots_.empty()) {
        listeners_.clear();
        if (window_) {
            platform::DeallocateHWnd(window_);
            window_ = nullptr;
        }
    } else if (listeners_.size() > 2 * slots_.size() + 16) {
        // Packing waits until nulls clearly outnumber listeners: with 10 left, it happens at 37
        // entries. The order stays, but every index must then be written anew.
        std::erase(listeners_, nullptr);
        for (std::size_t i = 0; i < listeners_.size(); ++i) slots_[listeners_[i]] = i;
    }
}

int TcxFormatController::FirstWeekDay() const {
    return firstWeekDay_ >= 0 && firstWeekDay_ <= 6 ? firstWeekDay_ : foundation::FirstDayOfWeek();
}

// Setting the flag to true pins the present value against recomputation. Clearing it recomputes
// all unassigned values at once, but listeners are not told.
void TcxFormatController::Unassign(Assignable& field, bool assigned) {
    field.assigned = assigned;
    if (!assigned) UpdateFormats();
}

void TcxFormatController::ParseDateTimeFormat(const std::string& format, TcxDateTimeFormatInfo& info) {
    cxParseDateTimeFormat(format, platform::FormatSettings(), info);
}

int TcxFormatController::ItemWidth(const TcxDateTimeFormatItem& item) {
    return cxItemWidth(item, platform::FormatSettings());
}

int TcxFormatController::FormatWidth(const TcxDateTimeFormatInfo& info) {
    return cxFormatWidth(info, platform::FormatSettings());
}

bool TcxFormatController::FindFormatItemAtPos(const TcxDateTimeFormatInfo& info, int position,
                                              TcxDateTimeFormatItemKind& kind, int& start, int& width,
                                              TcxTimeSuffixKind& suffixKind) {
    return cxFindFormatItemAtPos(info, position, platform::FormatSettings(), kind, start, width, suffixKind);
}

// Recomputes in order of dependence: the parsed infos come first, since the masks and masked
// display formats are built from them. Assigned values are left alone. Listeners are not told
// here; callers that want that call NotifyListeners afterwards.
void TcxFormatController::UpdateFormats() {
    const platform::TFormatSettings& s = platform::FormatSettings();
    ++generation_;
    locale_ = platform::LocaleFormatSettings();
    calendarType_ = std::atoi(platform::GetLocaleInfoText(platform::LOCALE_ICALENDARTYPE).c_str());
    localeShortDate4_ = cxFourDigitYearFormat(locale_.ShortDateFormat);
    if (!currencyFormat_.assigned) currencyFormat_.value = cxCurrencyFormat(s);
    dateEditFormat_ = cxDateEditFormat(s.ShortDateFormat);
    cxParseDateTimeFormat(s.ShortDateFormat, s, dateInfo_);
    cxParseDateTimeFormat(s.LongTimeFormat, s, timeInfo_);
    cxParseDateTimeFormat(s.ShortDateFormat + " " + s.LongTimeFormat, s, dateTimeInfo_);
    // Kept apart from standardDateMask_, so DateEditMask still follows the settings when a program
    // has assigned its own standard mask.
    dateEditMask_ = cxStandardMask(dateInfo_, mmDate, s);
    if (!standardDateMask_.assigned) standardDateMask_.value = dateEditMask_;
    if (!regExprDateMask_.assigned) {
        regExprDateMask_.value = cxRegExprDateMask(dateInfo_, s);
        AddSmartWordsToMask(regExprDateMask_.value, false);
    }
    if (!regExprDateTimeMask_.assigned) {
        // Only the time stands in the optional group; the space before it is outside.
        std::string mask = cxRegExprDateMask(dateInfo_, s) + "' '(" + cxRegExprTimeMask(timeInfo_, s) + ")?";
        AddSmartWordsToMask(mask, true);
        regExprDateTimeMask_.value = mask;
    }
    if (!standardDateTimeMask_.assigned) standardDateTimeMask_.value = cxStandardMask(dateTimeInfo_, mmDateTime, s);
    maskedDateFormat_ = cxMaskedDisplayFormat(dateInfo_);
    maskedDateTimeFormat_ = cxMaskedDisplayFormat(dateTimeInfo_);
    // Registration comes last, so nothing called above may use GlobalFormatController while the
    // first controller is being built: it would find null and start another.
    if (!Global()) Global() = this;
}

// A listener may leave the list, or free another, while it is told: only
// those still listed are told.
template <class Tell>
void TcxFormatController::TellListeners(Tell tell) {
    // Works on a copy, because a listener may add or remove entries while it is told. One that
    // joins meanwhile is first told in the next round. The slots_ lookup uses only the address, so
    // a freed listener that has left is not touched.
    const std::vector<IcxFormatControllerListener*> listeners = listeners_;
    for (IcxFormatControllerListener* listener : listeners)
        if (listener && slots_.contains(listener)) tell(listener);
}

void TcxFormatController::NotifyListeners() {
    TellListeners([](IcxFormatControllerListener* listener) { listener->FormatChanged(); });
}

void TcxFormatController::TranslationChanged() {
    // A change heard while locked is not kept for later: Unlock only lowers the count, so a caller
    // that needs the new texts must update the formats itself.
    if (lockCount_ > 0) return;
    UpdateFormats();
    NotifyListeners();
}

void TcxFormatController::WndProc(platform::TMessage& message) {
    const bool regional = message.Msg == platform::WM_SETTINGCHANGE && IsRegionalSettingsChange(message.LParam);
    if (!regional && message.Msg != cxWmTimeChange) {
        message.Result = platform::DefWindowProc(window_, message.Msg, message.WParam, message.LParam);
        return;
    }
    // Exceptions from listeners are handled here, since they must not pass through the window
    // system that calls this procedure.
    try {
        if (regional) {
            // The settings are read again first, then the formats derived from them, and only then
            // are listeners told, so they see the new values.
            platform::GetFormatSettings();
            UpdateFormats();
            NotifyListeners();
        } else {
            TellListeners([](IcxFormatControllerListener* listener) {
                // The two listener interfaces are unrelated, so the cast asks the object itself
                // whether it also implements the second.
                if (auto* timed = dynamic_cast<IcxFormatControllerListener2*>(listener)) timed->TimeChanged();
            });
        }
    } catch (...) {
        platform::TApplication::HandleCurrentException(nullptr);
    }
    message.Result = 0;
}

TcxFormatSettingsScope::TcxFormatSettingsScope(const platform::TFormatSettings& settings,
                                               const platform::TFormatSettings& locale) {
    locale_.emplace(locale);
    guard_.emplace(settings);
    GlobalFormatController()->UpdateFormats();
}

TcxFormatSettingsScope::~TcxFormatSettingsScope() {
    // Guards go in the reverse of the order they were set, and both before the update, which would
    // otherwise read the temporary settings. As on entry, formats are recomputed but listeners are
    // not told.
    guard_.reset();
    locale_.reset();
    GlobalFormatController()->UpdateFormats();
}

std::string cxFourDigitYearFormat(const std::string& format) {
    const std::string upper = platform::UpperCase(format);
    const std::size_t at = upper.find("YY");
    if (at == std::string::npos || upper.find("YYY") != std::string::npos) return format;
    // Repeats the two letters as written, which keeps their case: "dd/mm/yy" is cut at 6 into
    // "dd/mm/" + "yy" + "yy", giving "dd/mm/yyyy".
    return format.substr(0, at) + format.substr(at, 2) + format.substr(at);
}

TcxFormatController* GlobalFormatController() {
    // The result of new is not stored here, because the constructor registers the object through
    // UpdateFormats.
    if (!Global()) new TcxFormatController();
    return Global();
}

// Does nothing when there is no controller. The destructor clears the pointer, so a later
// GlobalFormatController call makes a new one with no listeners or assigned values.
void FreeGlobalFormatController() { delete Global(); }

int cxFirstWeekDay() { return GlobalFormatController()->FirstWeekDay(); }

}  // namespace data
