// The time edit's properties: the time format and hour mode with their
// display formats and edit masks, the items of a time text (hours, minutes,
// seconds, the AM/PM designator) and the typing corrections inside them,
// the time texts of a value, and the listener that rebuilds the 12-hour
// masks when the locale changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/datetime.h"
#include "ui/data/locale/format_controller.h"
#include "ui/editors/mask_edit_mode.h"
#include "ui/editors_ext/spin_edit_properties.h"

namespace editors {

enum TcxTimeEditTimeFormat : std::uint8_t { tfHourMinSec, tfHourMin, tfHour };

// The item of a time text: 0 hours, 1 minutes, 2 seconds, 3 designator.
struct TcxTimeItemInfo {
    int Item = 0;
    int Start = 1;  // 1-based
    int Length = 2;
    int DesignatorKind = 2;
    bool Use24HourFormat = true;
};

// The display format and edit mask of a format and hour mode.
const std::string& TimeDisplayFormat(TcxTimeEditTimeFormat format, bool use24Hour);
const std::string& TimeEditMask(TcxTimeEditTimeFormat format, bool use24Hour);
// Rebuilds the designator part of the three 12-hour masks from the locale.
void BuildTimeMasks();

// The AM and PM texts of a designator kind: 0 "A"/"P", 1 "AM"/"PM", 2 the
// locale's; a locale without them gives those of kind 1.
void TimeDesignators(int kind, std::string& am, std::string& pm);
// The format settings with the designators of kind 2 filled in.
platform::TFormatSettings TimeFormatSettings();

// How a typed character ends inside a time item: written as (possibly
// changed) at the caret, already written with the caret moved, or refused.
enum class TcxTimeTyping { Accept, Handled, Refuse };
// `caret` is 0-based within `text`; a Handled result leaves the new text
// and caret in them.
TcxTimeTyping TypeTimeItemChar(std::u32string& text, int& caret, char32_t& c, const TcxTimeItemInfo& info);

// Runs TypeTimeItemChar for a mask editor's mode at a 0-based position:
// true lets the mode write the (possibly changed) character; false means the
// text was changed here or the character was refused with a beep.
bool TypeTimeItemCharAt(IcxMaskEditModeHost& host, char32_t& c, int position, const TcxTimeItemInfo& info);

// Blank "0" in hour, minute and second positions, none in the designator.
// A cleared digit reads as zero, so the digit blank is no typing hazard
// here and the masks keep it.
class TcxTimeEditMaskMode : public TcxMaskEditStandardMode {
public:
    using TcxMaskEditStandardMode::TcxMaskEditStandardMode;
    char32_t BlankChar(int position) override;
    void SetMask(const std::string& text) override;
};

class TcxCustomTimeEditProperties
    : public platform::Derive<TcxCustomTimeEditProperties, TcxCustomSpinEditProperties> {
public:
    explicit TcxCustomTimeEditProperties(platform::TPersistent* owner);

    bool AutoCorrectHours() const { return autoCorrectHours_; }
    void SetAutoCorrectHours(bool value) { autoCorrectHours_ = value; }
    bool ShowDate() const { return showDate_; }
    void SetShowDate(bool value);
    TcxTimeEditTimeFormat TimeFormat() const { return timeFormat_; }
    void SetTimeFormat(TcxTimeEditTimeFormat value);
    bool Use24HourFormat() const { return use24HourFormat_; }
    void SetUse24HourFormat(bool value);
    bool UseTimeFormatWhenUnfocused() const { return useTimeFormatWhenUnfocused_; }
    void SetUseTimeFormatWhenUnfocused(bool value);

    const std::string& DisplayFormat() const { return TimeDisplayFormat(timeFormat_, use24HourFormat_); }
    // The item at a 1-based position of the text.
    int GetTimeItem(int position);
    virtual void GetTimeItemInfo(int position, TcxTimeItemInfo& info);
    virtual int GetTimeItemLength(int) { return 2; }
    virtual int GetTimeItemStart(int item);
    virtual int GetDesignatorKind() { return 2; }
    // Characters before the designator: 8, 5 or 2.
    int DigitsLength() const { return 8 - 3 * timeFormat_; }

    // The text of a value (a fraction of a day): the display format while
    // editing; unfocused the date and time, the display format or the long
    // time. Trailing blanks go.
    std::string TimeText(platform::TDateTime value, bool editing);
    // The time of a text, 0 when the locale cannot read it.
    platform::TDateTime TextToTime(const std::string& text);
    // Seconds since midnight read from the characters of the text.
    int TextToSeconds(const std::string& text);

    void EditToDisplayValue(const platform::Variant& value, platform::Variant& text, bool editing) override;
    bool IsEditValueValid(platform::Variant& value, bool editFocused) override;
    bool IsDisplayFormatted(bool focused) override { return UsesDataDisplayFormat(focused); }
    std::uint8_t GetDisplayFormatOptions() override { return 3; }
    void FormatSettingsChanged() override;
    void GetEmptyEditValue(platform::Variant& value) override;
    bool IsNumeric() override { return false; }
    bool IsValueValid(platform::Variant& value) override;
    std::unique_ptr<TcxMaskEditCustomMode> CreateMode(TcxEditMaskKind kind, IcxMaskEditModeHost* host) override;
    const platform::TClassInfo& GetContainerClass() override;
    TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;
    void Assign(platform::TPersistent* source) override;

private:
    void UpdateEditMask();
    bool autoCorrectHours_ = true;
    bool showDate_ = false;
    TcxTimeEditTimeFormat timeFormat_ = tfHourMinSec;
    bool use24HourFormat_ = true;
    bool useTimeFormatWhenUnfocused_ = true;
};

class TcxTimeEditProperties : public platform::Derive<TcxTimeEditProperties, TcxCustomTimeEditProperties> {
public:
    using Derive::Derive;
};

// Rebuilds the 12-hour masks whenever the format controller reports a
// change; one lives from the unit's start to its end.
class TcxTimeEditFormatListener : public data::IcxFormatControllerListener {
public:
    TcxTimeEditFormatListener();
    ~TcxTimeEditFormatListener();
    TcxTimeEditFormatListener(const TcxTimeEditFormatListener&) = delete;
    TcxTimeEditFormatListener& operator=(const TcxTimeEditFormatListener&) = delete;
    void FormatChanged() override { BuildTimeMasks(); }
};

}  // namespace editors
