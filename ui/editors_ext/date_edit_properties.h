// The date edit's properties: the kind (date, or date and time), the input
// kind and its mask from the format controller, the popup's buttons and
// options, what an unreadable text becomes, the saved time, the range
// limits where 0 is none, and the texts of a date while editing and shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/data/locale/calendar_table.h"
#include "ui/editors/mask_edit_mode.h"
#include "ui/editors/popup_edit.h"
#include "ui/editors_ext/calendar.h"
#include "ui/editors_ext/time_edit_properties.h"

namespace editors {

enum TDateOnError : std::uint8_t { deNoChange, deToday, deNull };
enum TcxInputKind : std::uint8_t { ikStandard, ikMask, ikRegExpr };
// Sets of btnClear, btnNow and btnToday; btnOk never belongs.
using TDateButtons = TCalendarButtons;

using data::NullDate;
// A date or a number equal to NullDate.
bool cxIsNullDateValue(const platform::Variant& value);
// The time format and hour mode a date-time format shows.
void cxGetLocaleTimeFormat(const data::TcxDateTimeFormatInfo& info, TcxTimeEditTimeFormat& format, bool& use24Hour);

class TcxDateEditPropertiesValues
    : public platform::Derive<TcxDateEditPropertiesValues, TcxTextEditPropertiesValues> {
public:
    using Derive::Derive;
    bool DateButtons() const { return dateButtons_; }
    void SetDateButtons(bool value);
    bool InputKind() const { return inputKind_; }
    void SetInputKind(bool value);
    bool MaxDate() const { return MaxValue(); }
    bool MinDate() const { return MinValue(); }
    void ResetAssignedValues() override;
    void Assign(platform::TPersistent* source) override;

private:
    bool dateButtons_ = false;
    bool inputKind_ = false;
};

class TcxCustomDateEditProperties
    : public platform::Derive<TcxCustomDateEditProperties, TcxCustomPopupEditProperties> {
public:
    explicit TcxCustomDateEditProperties(platform::TPersistent* owner);

    TcxDateEditPropertiesValues* AssignedValues() const;

    bool ArrowsForYear() const { return arrowsForYear_; }
    void SetArrowsForYear(bool value);
    // The stored set while assigned, else the kind's default.
    TDateButtons DateButtons();
    void SetDateButtons(TDateButtons value);
    TDateOnError DateOnError() const { return dateOnError_; }
    void SetDateOnError(TDateOnError value);
    // Standard under a calendar other than the Gregorian one; else the
    // stored kind while assigned, else the kind's default.
    TcxInputKind InputKind();
    void SetInputKind(TcxInputKind value);
    TcxCalendarKind Kind() const { return kind_; }
    void SetKind(TcxCalendarKind value);
    bool SaveTime() const { return saveTime_; }
    void SetSaveTime(bool value);
    bool ShowTime() const { return showTime_; }
    void SetShowTime(bool value);
    bool WeekNumbers() const { return weekNumbers_; }
    void SetWeekNumbers(bool value);
    bool YearsInMonthList() const { return yearsInMonthList_; }
    void SetYearsInMonthList(bool value);
    bool PostPopupValueOnTab() const { return postPopupValueOnTab_; }
    void SetPostPopupValueOnTab(bool value) { postPopupValueOnTab_ = value; }
    platform::TDateTime MaxDate() { return MaxValue(); }
    void SetMaxDate(platform::TDateTime value) { SetMaxValue(value); }
    platform::TDateTime MinDate() { return MinValue(); }
    void SetMinDate(platform::TDateTime value) { SetMinValue(value); }

    virtual char32_t GetBlankCharAt(int position);
    // A time item at a 1-based position of a date-and-time mask.
    virtual bool GetTimeItemInfoAt(int position, TcxTimeItemInfo& info);
    void UpdateEditMask();
    std::string GetEmptyDateText(bool adjusted);
    // Null when the text is empty or unreadable (DateOnError deToday gives
    // today or now instead).
    void TextToDateValue(const std::string& text, platform::Variant& value);
    bool IsTimePartShown(bool editing, double date);
    // The editing text of a date: the year in four digits whenever the
    // short form would read back as another date.
    std::string EditingText(double date);

    void NotifyPropertiesChanged() override;
    std::uint8_t GetDisplayFormatOptions() override { return 3; }
    bool IsDisplayFormatted(bool focused) override { return UsesDataDisplayFormat(focused); }
    bool IsNumeric() override { return true; }
    bool IsRangeLimitActive(int which) override;
    bool IsEditValueValid(platform::Variant& value, bool editFocused) override;
    bool IsValueValid(platform::Variant& value) override;
    void EditToDisplayValue(const platform::Variant& value, platform::Variant& text, bool editing) override;
    std::unique_ptr<TcxMaskEditCustomMode> CreateMode(TcxEditMaskKind kind, IcxMaskEditModeHost* host) override;
    bool PostsAfterClose() override { return true; }
    bool KeepsPopupOnScreen() override { return false; }
    TcxCustomEditPopupWindow* CreatePopupWindow(TcxCustomDropDownEdit* edit) override;
    const platform::TClassInfo& GetContainerClass() override;
    TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;
    void Assign(platform::TPersistent* source) override;

private:
    bool arrowsForYear_ = true;
    TDateButtons dateButtons_ = 0;
    TDateOnError dateOnError_ = deNoChange;
    TcxInputKind inputKind_ = ikStandard;
    TcxCalendarKind kind_ = ckDate;
    bool saveTime_ = true;
    bool showTime_ = true;
    bool weekNumbers_ = false;
    bool yearsInMonthList_ = true;
    bool postPopupValueOnTab_ = false;
    bool updatingMask_ = false;
};

class TcxDateEditProperties : public platform::Derive<TcxDateEditProperties, TcxCustomDateEditProperties> {
public:
    using Derive::Derive;
};

// The standard mask mode whose blanks come from the properties: "0" in the
// time positions of a date-and-time mask.
class TcxDateEditMaskStandardMode : public TcxMaskEditStandardMode {
public:
    TcxDateEditMaskStandardMode(IcxMaskEditModeHost* host, TcxCustomDateEditProperties* properties)
        : TcxMaskEditStandardMode(host), properties_(properties) {}
    char32_t BlankChar(int position) override;

private:
    TcxCustomDateEditProperties* properties_;
};

}  // namespace editors
