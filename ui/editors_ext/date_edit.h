// The date edit: a popup editor for a date, or a date and time, read from
// free text or one of the format controller's masks, with the calendar in
// its popup; the popup calendar and window with their keys, the editor's
// validation and saved time, its filter helper and unit.
#pragma once

#include <memory>
#include <string>

#include "ui/editors/drop_down_filter_helper.h"
#include "ui/editors/popup_edit.h"
#include "ui/editors_ext/calendar.h"
#include "ui/editors_ext/date_edit_properties.h"

namespace editors {

class TcxCustomDateEdit;

// The calendar of the date edit's popup: it asks the editor to close and
// handles the popup's own keys.
class TcxPopupCalendar : public platform::Derive<TcxPopupCalendar, TcxCustomCalendar> {
public:
    explicit TcxPopupCalendar(platform::TComponent* owner);
    TcxCustomDateEdit* Edit() const { return edit_; }
    void SetEdit(TcxCustomDateEdit* edit) { edit_ = edit; }
    void UpdateHotHeaderPart() override;
    void FinishPicking(platform::TObject* sender, int reason) override;
    // The calendar's keys, then Tab, Enter, Esc, Alt+Up/Down and F4.
    void HandleKey(std::uint16_t& key, platform::TShiftState shift);

    TcxCalendarCloseRequestEvent OnCloseRequest;

protected:
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;

private:
    TcxCustomDateEdit* edit_ = nullptr;
};

class TcxDateEditPopupWindow : public platform::Derive<TcxDateEditPopupWindow, TcxPopupEditPopupWindow> {
public:
    explicit TcxDateEditPopupWindow(TcxCustomDropDownEdit* edit);
    // Keys the calendar takes while one of its buttons or its unchanged
    // time edit has the focus.
    virtual bool IsCalendarKey(std::uint16_t key, platform::TShiftState shift);

protected:
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
};

class TcxCustomDateEdit : public platform::Derive<TcxCustomDateEdit, TcxCustomPopupEdit> {
    friend class TcxPopupCalendar;

public:
    explicit TcxCustomDateEdit(platform::TComponent* owner, bool isInplace = false);
    ~TcxCustomDateEdit() override;

    TcxCustomDateEditProperties* Properties() const;
    TcxCustomDateEditProperties* ActiveProperties() const override;

    TcxPopupCalendar* Calendar() const { return calendar_; }
    double PopupDate() const { return popupDate_; }
    double SavedTime() const { return savedTime_; }
    // NullDate for no date.
    double Date();
    void SetDate(double value);
    // The date of the text being edited, else Date().
    double GetCurrentDate();
    double TextToDate(const std::string& text);
    // The editing text of a picked date.
    std::string DateToEditingText(double date);

    void DisplayToEditValue(const platform::Variant& displayValue, platform::Variant& editValue) override;
    void ClearEditValue() override;
    void DropDown() override;
    void PopupWindowShown() override;
    void PopupWindowClosed() override;

protected:
    virtual void CreateCalendar();
    virtual void CalendarDateTimeChanged(platform::TObject* sender);
    void AssignEditValue(const platform::Variant& value) override;
    void PostValidatedValue(const platform::Variant& value) override;
    void DoValidate(platform::Variant& displayValue, std::string& errorText, bool& error) override;
    void SetRangeLimits() override;
    bool CanSyncModeText() override { return Focused() || Validating(); }
    bool IsCharValidAt(char32_t& c, int position) override;
    void UpdateMaskedValue() override {}
    void CreatePopupWindow() override;
    void CopyPopupSettings() override;

private:
    TcxPopupCalendar* calendar_ = nullptr;
    double popupDate_ = NullDate;
    double savedTime_ = 0;
};

class TcxDateEdit : public platform::Derive<TcxDateEdit, TcxCustomDateEdit> {
public:
    explicit TcxDateEdit(platform::TComponent* owner, bool isInplace = false);
    TcxDateEditProperties* Properties() const;
};

class TcxFilterDateEditHelper : public platform::Derive<TcxFilterDateEditHelper, TcxFilterDropDownEditHelper> {
public:
    static TcxCustomFilterEditHelperClass Class();
    platform::ClassRef<TcxCustomEditProperties> GetValueEditorPropertiesClass() const override;
    TcxFilterControlOperators GetOfferedOperators(TcxCustomEditProperties* properties,
                                                  const data::TcxValueType* valueType,
                                                  bool extendedSet) const override;
    // After the mask helper: Clear and Today, unreadable text empties, the
    // regular-expression mask, the time kept.
    void PrepareValueProperties(TcxCustomEditProperties* properties, TcxCustomEditProperties* editProperties,
                                bool hasButtons) const override;
};

void RegisterDateEditProperties();
void UnregisterDateEditProperties();
// Adds the unit of the date edit to the start-up list.
void AddDateEditUnit();

}  // namespace editors
