// The date edit control, its popup calendar and popup window, validation
// and the saved time, the filter helper and the unit.
#include "ui/editors_ext/date_edit.h"

#include <cmath>

#include "platform/forms/form.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetext.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/textcase.h"
#include "platform/rtl/units.h"
#include "platform/user/keys.h"
#include "ui/controls/buttons/button.h"
#include "ui/data/locale/date_text.h"
#include "ui/data/locale/format_controller.h"
#include "ui/data/values/variants.h"
#include "ui/editors/edit_data_binding.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/edit_popup_window.h"
#include "ui/editors/filter_operators.h"
#include "ui/editors_ext/calendar_month_list.h"
#include "ui/editors_ext/time_edit.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/core/registered_classes.h"
#include "ui/foundation/core/resource_strings.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace editors {

using namespace platform;

namespace {

// Dates are doubles with the day in the whole part and the time of day in the fraction. Before day
// 0 the fraction still counts as a positive time, so a time has to be added away from zero: day -3
// with time 0.25 is -3.25, not -2.75. Day 0 counts as positive.
double SignOfDate(double value) { return value < 0 ? -1.0 : 1.0; }
// The time of day as a value from 0 up to but not including 1, whatever the sign of the date: both
// 45000.25 and -3.25 give 0.25.
double TimePartOf(double value) { return std::fabs(value - std::trunc(value)); }
double TodayDate() { return std::floor(platform::Date()); }

// Null and Empty both read as an empty text, so callers can compare texts without testing the
// variant first.
std::string TextOf(const Variant& value) { return value.IsNull() || value.IsEmpty() ? std::string() : value.ToString(); }

}  // namespace

// --- popup calendar -----------------------------------------------------------------------

TcxPopupCalendar::TcxPopupCalendar(TComponent* owner) : Derive(owner) {}

void TcxPopupCalendar::UpdateHotHeaderPart() {
    if (edit_ && edit_->HasOpenPopup())
        TcxCustomCalendar::UpdateHotHeaderPart();
    else
        TrackHotHeaderPart({-1, -1});
}

// The base finishes first; the close request then goes to the handler that CreateCalendar
// installs, which passes the reason to the editor.
void TcxPopupCalendar::FinishPicking(TObject* sender, int reason) {
    TcxCustomCalendar::FinishPicking(sender, reason);
    if (OnCloseRequest) OnCloseRequest(this, reason);
}

void TcxPopupCalendar::KeyDown(std::uint16_t& key, TShiftState shift) { HandleKey(key, shift); }

// Reached from the calendar's own KeyDown and from the popup window when another control in the
// popup has the focus. The base sees the key first and may change it, so the switch works on what
// the base left. Setting key to 0 marks it as used; a branch that leaves it alone lets it travel
// on.
void TcxPopupCalendar::HandleKey(std::uint16_t& key, TShiftState shift) {
    TcxCustomCalendar::KeyDown(key, shift);
    const bool listShown = MonthList() && MonthList()->IsOpen();
    switch (key) {
        case VK_TAB:
            if (edit_ && edit_->ActiveProperties()->Kind() == ckDate) {
                // The picked date is posted before the editor handles Tab, so that the editor's
                // key handling already works with the new value.
                if (edit_->ActiveProperties()->PostPopupValueOnTab()) DoDateTimeChanged();
                edit_->HandleKeyDown(key, shift);
                // The editor can take Tab for itself by changing the key; the popup then stays
                // open and the focus does not move.
                if (key != VK_TAB) break;
                // Tab leaves the editor as it would from its text.
                TcxCustomDateEdit* edit = edit_;
                edit->CloseUp(crTab);
                // From the focused part of the editor (its inner edit), so
                // that the next control is not one of the editor's own.
                if (TCustomForm* form = GetParentForm(edit))
                    form->SelectNext(form->ActiveControl() ? form->ActiveControl() : edit, !(shift & ssShift), true);
                key = 0;
            }
            break;
        case VK_RETURN:
            // With the month list open, Return neither posts a date nor closes the popup here, and
            // the key is left as it is.
            if (listShown) break;
            DoDateTimeChanged();
            FinishPicking(this, crAccepted);
            key = 0;
            break;
        case VK_ESCAPE:
            // Escape works in two stages: the first press closes an open month list, the next one
            // cancels the popup.
            if (listShown) MonthList()->Close();
            else FinishPicking(this, crCancelled);
            key = 0;
            break;
        case VK_UP:
        case VK_DOWN:
            if (shift & ssAlt) {
                FinishPicking(this, crToggled);
                key = 0;
            }
            break;
        case VK_F4:
            // Alt+F4 is left alone because it is the platform's command for closing a window.
            if (!(shift & ssAlt)) {
                FinishPicking(this, crToggled);
                key = 0;
            }
            break;
        default: break;
    }
}

void TcxPopupCalendar::MouseMove(TShiftState shift, int x, int y) {
    TcxCustomCalendar::MouseMove(shift, x, y);
    const TRect client = ClientRect();
    // Only a left-button drag that has left the client area goes on. While a header arrow is
    // repeating, the pointer may leave the calendar without resetting the selection.
    if (!edit_ || !MouseButtonHeld() || !(shift & ssLeft) || ArrowRepeating() || PtInRect(&client, TPoint{x, y}))
        return;
    // Dragged off the calendar: the editor's date is the selection again.
    const double date = edit_->Date();
    // The first shown date is read before the selection changes and written back after it, so the
    // calendar does not scroll under the pointer when the editor's date lies in another month.
    const data::TcxDateTime first = FirstDate();
    Month().SetSelectDate(date == NullDate ? NullDate : std::trunc(date));
    Month().SetFirstDate(first);
    Invalidate();
}

// --- popup window -------------------------------------------------------------------------

TcxDateEditPopupWindow::TcxDateEditPopupWindow(TcxCustomDropDownEdit* edit) : Derive(edit) { SetKeyPreview(true); }

// Decides which keys the window hands to the calendar while another control has the focus. Escape
// qualifies on a button, or in a time edit without unsaved changes; Up and Down need Alt, and F4
// must come without it.
bool TcxDateEditPopupWindow::IsCalendarKey(std::uint16_t key, TShiftState shift) {
    if (key == VK_ESCAPE) {
        TWinControl* active = ActiveControl();
        if (dynamic_cast<controls::TcxButton*>(active)) return true;
        // The focused control may be an inner part of the time edit, so the parents are searched
        // as well as the control itself.
        for (TControl* c = active; c; c = c->Parent())
            if (auto* time = dynamic_cast<TcxTimeEdit*>(c)) return !time->EditModified();
        return false;
    }
    if (key == VK_UP || key == VK_DOWN) return (shift & ssAlt) != 0;
    return key == VK_F4 && !(shift & ssAlt);
}

void TcxDateEditPopupWindow::KeyDown(std::uint16_t& key, TShiftState shift) {
    auto* edit = dynamic_cast<TcxCustomDateEdit*>(Edit());
    TcxPopupCalendar* calendar = edit ? edit->Calendar() : nullptr;
    if (key == VK_ESCAPE) {
        // Escape belongs to the calendar or to the focused control (a time
        // edit with an unsaved change), never to the window's own cancel.
        if (calendar && IsCalendarKey(key, shift)) {
            calendar->HandleKey(key, shift);
            key = 0;
            return;
        }
        foundation::TcxCustomPopupWindow::KeyDown(key, shift);
        return;
    }
    Derive::KeyDown(key, shift);
    // A key the base has already used arrives here as 0 and is skipped. Since Escape has returned
    // above, only Alt+Up, Alt+Down and F4 can get through.
    if (key != 0 && calendar && IsCalendarKey(key, shift)) {
        calendar->HandleKey(key, shift);
        key = 0;
    }
}

// --- editor -------------------------------------------------------------------------------

TcxCustomDateEdit::TcxCustomDateEdit(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    UseDropDownProperties(std::make_unique<TcxCustomDateEditProperties>(this));
}

TcxCustomDateEdit::~TcxCustomDateEdit() {
    // A pending show is cancelled and the popup control restored before the calendar is deleted,
    // because DropDown stores the calendar in the properties as their popup control.
    if (PopupWindow()) PopupWindow()->CancelShow();
    RestorePopupControl();
    delete calendar_;
    calendar_ = nullptr;
}

TcxCustomDateEditProperties* TcxCustomDateEdit::Properties() const {
    return static_cast<TcxCustomDateEditProperties*>(TcxCustomPopupEdit::Properties());
}

TcxCustomDateEditProperties* TcxCustomDateEdit::ActiveProperties() const {
    return static_cast<TcxCustomDateEditProperties*>(TcxCustomPopupEdit::ActiveProperties());
}

// NullDate stands for a blank value and for one of a type that holds no date. A string is read by
// the same conversion as typed text, so it gets the saved time too.
double TcxCustomDateEdit::Date() {
    const Variant& value = EditValue();
    if (value.IsNull() || value.IsEmpty()) return NullDate;
    if (value.IsNumeric() || data::cxVarIsDateType(value)) return value.ToDouble();
    if (value.IsStr()) return TextToDate(value.ToString());
    return NullDate;
}

void TcxCustomDateEdit::SetDate(double value) {
    if (value == NullDate) {
        InternalSetEditValue(Variant::Null());
        return;
    }
    TcxCustomDateEditProperties* props = ActiveProperties();
    double date = value;
    // A date editor fills in the saved time only when the given value has none. With a saved time
    // of 0.25, 45000 becomes 45000.25 and -3 becomes -3.25, while 45000.5 keeps its own time.
    if (props->Kind() == ckDate && TimePartOf(value) == 0)
        date = props->SaveTime() ? std::trunc(value) + SignOfDate(value) * savedTime_ : std::trunc(value);
    InternalSetEditValue(Variant::FromDate(date));
}

double TcxCustomDateEdit::GetCurrentDate() {
    // Text that is typed but not yet validated wins over the stored value, so a popup opened in
    // the middle of typing starts at the date on screen.
    if (Focused() && !Validated() && EditModified()) return TextToDate(DisplayText());
    return Date();
}

double TcxCustomDateEdit::TextToDate(const std::string& text) {
    Variant value;
    DisplayToEditValue(Variant(text), value);
    return value.IsNull() || value.IsEmpty() ? NullDate : value.ToDouble();
}

std::string TcxCustomDateEdit::DateToEditingText(double date) {
    Variant text;
    ActiveProperties()->EditToDisplayValue(date == NullDate ? Variant::Null() : Variant::FromDate(date), text, true);
    return TextOf(text);
}

void TcxCustomDateEdit::DisplayToEditValue(const Variant& displayValue, Variant& editValue) {
    TcxCustomDateEditProperties* props = ActiveProperties();
    props->TextToDateValue(TextOf(displayValue), editValue);
    if (editValue.IsNull()) return;
    double value = editValue.ToDouble();
    // The saved time replaces any time in the text: with 0.25 saved, a text read as 45000.5 gives
    // 45000.25. NullDate is excluded because adding a time would make it differ from the blank
    // marker.
    if (value != NullDate && props->Kind() == ckDate && props->SaveTime())
        value = std::trunc(value) + SignOfDate(value) * savedTime_;
    editValue = data::GlobalFormatController()->UsePlatformDateTimeFormats() ? Variant(value) : Variant::FromDate(value);
}

void TcxCustomDateEdit::ClearEditValue() { SetDate(NullDate); }

// Notes the time of the incoming value before the base stores it, so that later dates without a
// time can get it back: 45000.75 leaves 0.75 saved. Without SaveTime, or when no date can be read,
// the saved time becomes 0. Nothing happens while the component is being destroyed.
void TcxCustomDateEdit::AssignEditValue(const Variant& value) {
    if (ComponentState() & csDestroying) return;
    TcxCustomDateEditProperties* props = ActiveProperties();
    if (props->Kind() == ckDate) {
        double saved = 0;
        if (props->SaveTime()) {
            if (value.IsStr()) {
                data::TcxDateTime date = NullDate;
                const bool smart = !data::GlobalFormatController()->UsePlatformDateTimeFormats();
                if (data::cxTextToDateEx(value.ToString(), smart, date) && date != NullDate) saved = TimePartOf(date);
            } else if (value.IsNumeric() || data::cxVarIsDateType(value)) {
                const double v = value.ToDouble();
                // An infinite value would give a NaN as its time part, which would then spoil each
                // date the saved time is added to.
                if (std::isfinite(v) && v != NullDate) saved = TimePartOf(v);
            }
        }
        savedTime_ = saved;
    }
    Derive::AssignEditValue(value);
}

// Strings take the base route. Other values are set between a push and a pop of the modified
// state, and the pop runs on the exception path too, so that the two stay balanced.
void TcxCustomDateEdit::PostValidatedValue(const Variant& value) {
    if (value.IsStr()) {
        Derive::PostValidatedValue(value);
        return;
    }
    PushModifiedState();
    try {
        InternalSetEditValue(value);
    } catch (...) {
        PopModifiedState();
        throw;
    }
    PopModifiedState();
}

// Works in stages: read the text, let OnValidate or else DateOnError settle the result, turn an
// empty date into the empty text, check the limits, then merge the time and write the normalized
// text back to displayValue. The outcome is in `error`; errorText is filled beforehand and stays
// filled on success.
void TcxCustomDateEdit::DoValidate(Variant& displayValue, std::string& errorText, bool& error) {
    TcxCustomDateEditProperties* props = ActiveProperties();
    const std::string empty = props->GetEmptyDateText(true);
    bool displayChanged = false;
    double date = 0;
    errorText.clear();
    try {
        error = false;
        // The default message is set before the handler runs, so OnValidate receives it and can
        // keep or replace it.
        errorText = foundation::ResolveResString(cxSDateError);
        auto read = [&] {
            data::TcxDateTime d = NullDate;
            error = !data::cxTextToDate(TextOf(displayValue), d);
            date = d;
        };
        // An empty text is not parsed: date stays 0 and error stays false. The emptiness test
        // further down therefore has to compare the text as well as the date.
        if (TextOf(displayValue) != empty) read();
        if (props->OnValidate) {
            // The handler gets a readable date in the editor's own format, not as it was typed;
            // unreadable text reaches it unchanged with error already set.
            if (TextOf(displayValue) != empty && !error) displayValue = Variant(props->EditingText(date));
            const std::string before = TextOf(displayValue);
            props->OnValidate(this, displayValue, errorText, error);
            displayChanged = TextOf(displayValue) != before;
            // The handler may have changed the text, so it is read again to keep date in step.
            // Clearing error while leaving unreadable text sets error again here.
            if (!error && TextOf(displayValue) != empty) read();
        } else if (error) {
            // DateOnError applies only without an OnValidate handler. deToday and deNull turn the
            // failure into a valid result, while deNoChange lets the error stand.
            switch (props->DateOnError()) {
                case deNoChange: break;
                case deToday:
                    date = props->Kind() == ckDateTime ? platform::Now() : TodayDate();
                    error = false;
                    break;
                case deNull:
                    date = NullDate;
                    error = false;
                    break;
            }
        }
    } catch (const std::exception&) {
        error = true;
    }
    if (error) {
        // The current display text is put back unless the handler supplied a text of its own,
        // which is kept.
        if (!displayChanged) displayValue = Variant(GetCurrentDisplayText());
        return;
    }
    if (date == NullDate || TextOf(displayValue) == empty) {
        // An emptied date becomes Null, never its time on day 0; a date
        // editor keeps the saved time for the next date typed.
        if (!(props->Kind() == ckDate && props->SaveTime())) savedTime_ = 0;
        displayValue = Variant(empty);
        return;
    }
    try {
        // The limits are compared before the saved time is added. With MaxDate 45000 and 0.5
        // saved, a typed 45000 passes and becomes 45000.5 below, while a typed 45000.5 is out of
        // range.
        if (props->HasRangeLimits() && ((props->IsRangeLimitActive(0) && date < props->MinDate()) ||
                                        (props->IsRangeLimitActive(1) && date > props->MaxDate()))) {
            error = true;
            errorText = props->GetDefaultErrorText(1);
        } else {
            if (props->Kind() == ckDate) {
                // A time in the date itself becomes the new saved time. A date without one takes
                // the saved time if SaveTime is on, and otherwise clears it: with 0.25 saved,
                // 45000 becomes 45000.25.
                if (TimePartOf(date) != 0)
                    savedTime_ = TimePartOf(date);
                else if (props->SaveTime())
                    date = date >= 0 ? date + savedTime_ : date - savedTime_;
                else
                    savedTime_ = 0;
            }
            displayValue = Variant(props->EditingText(date));
        }
    } catch (const std::exception&) {
        error = true;
    }
    if (error) displayValue = Variant(GetCurrentDisplayText());
}

void TcxCustomDateEdit::SetRangeLimits() {
    const double date = Date();
    if (date == NullDate) return;
    TcxCustomDateEditProperties* props = ActiveProperties();
    // This is a reference to the editor's own flag, so the assignments take effect in the editor.
    // The flag mirrors EditModified while a date outside the limits is moved to the nearer one,
    // and is cleared afterwards.
    bool& userEditing = UserEditingRef();
    userEditing = EditModified();
    if (props->IsRangeLimitActive(0) && props->MinDate() > date)
        SetDate(props->MinDate());
    else if (props->IsRangeLimitActive(1) && props->MaxDate() < date)
        SetDate(props->MaxDate());
    userEditing = false;
}

bool TcxCustomDateEdit::IsCharValidAt(char32_t& c, int position) {
    TcxTimeItemInfo info;
    // The lookup takes a position one higher than the one passed in. Characters outside a time
    // item are accepted here; inside one, TypeTimeItemCharAt decides.
    if (!ActiveProperties()->GetTimeItemInfoAt(position + 1, info)) return true;
    return TypeTimeItemCharAt(*this, c, position, info);
}

// --- popup --------------------------------------------------------------------------------

void TcxCustomDateEdit::CreatePopupWindow() {
    Derive::CreatePopupWindow();
    // Runs after the base call because the window has to exist before its modal loop can be turned
    // off.
    PopupWindow()->SetModalLoop(false);
}

void TcxCustomDateEdit::CreateCalendar() {
    if (!PopupWindow()) CreatePopupWindow();
    calendar_ = new TcxPopupCalendar(this);
    calendar_->SetVisible(false);
    calendar_->SetEdit(this);
    calendar_->SetParent(PopupWindow());
    // The request comes while the calendar is still inside its own key handling, which goes on
    // after FinishPicking returns, so the close is put off instead of done at once.
    calendar_->OnCloseRequest = [this](TObject*, int reason) { ClosePopupLater(reason); };
    calendar_->LookAndFeel()->ChangeMaster(GetStyle()->GetLookAndFeel());
}

void TcxCustomDateEdit::DropDown() {
    // The calendar is built at the first drop-down and kept for later ones.
    if (!calendar_) CreateCalendar();
    Properties()->SetPopupControl(calendar_);
    // The active properties can be a different object from the editor's own; both must name the
    // calendar as popup control.
    if (ActiveProperties() != Properties()) ActiveProperties()->SetPopupControl(calendar_);
    Derive::DropDown();
}

void TcxCustomDateEdit::CopyPopupSettings() {
    Derive::CopyPopupSettings();
    TcxCustomDateEditProperties* props = ActiveProperties();
    calendar_->HandleNeeded();
    calendar_->SetColor(GetStyle()->GetColor());
    calendar_->SetFlatLook(GetStyle()->GetLookAndFeel()->Kind() != foundation::lfStandard);
    calendar_->SetButtons(props->DateButtons());
    // The handler is detached while the calendar is loaded, or filling in the time and date would
    // post them to the editor as if the user had picked them. It is attached again once the date
    // and font are set.
    calendar_->OnDateTimeChanged = nullptr;
    // Kept with its time for CalendarDateTimeChanged. For a blank editor it stays NullDate,
    // although the calendar then opens on today.
    popupDate_ = GetCurrentDate();
    const double date = popupDate_ == NullDate ? TodayDate() : popupDate_;
    if (props->Kind() == ckDateTime) calendar_->TimeEdit()->SetTime(TimePartOf(date));
    calendar_->SetFirstDate(std::trunc(date));
    calendar_->SetSelectDate(std::trunc(date));
    calendar_->Font()->Assign(StateFont());
    // Set after Assign, which copies the colour of the editor's font along with the rest.
    calendar_->Font()->SetColor(clBtnText);
    calendar_->OnDateTimeChanged = TNotifyEvent(this, &TcxCustomDateEdit::CalendarDateTimeChanged);
    calendar_->SetArrowsForYear(props->ArrowsForYear());
    calendar_->SetKind(props->Kind());
    TcxTimeEditTimeFormat format = tfHourMinSec;
    bool use24Hour = true;
    cxGetLocaleTimeFormat(data::GlobalFormatController()->DateTimeFormatInfo(), format, use24Hour);
    calendar_->SetTimeFormat(format);
    calendar_->SetUse24HourFormat(use24Hour);
    calendar_->SetWeekNumbers(props->WeekNumbers());
    calendar_->SetYearsInMonthList(props->YearsInMonthList());
    // Measured last, since the buttons, font, kind and week numbers set above all bear on the
    // space the calendar needs.
    const TSize size = calendar_->GetSize();
    calendar_->SetBounds(calendar_->Left(), calendar_->Top(), size.cx, size.cy);
}

void TcxCustomDateEdit::PopupWindowShown() {
    Derive::PopupWindowShown();
    calendar_->Recalculate();
    calendar_->UpdateHotHeaderPart();
}

void TcxCustomDateEdit::PopupWindowClosed() {
    Derive::PopupWindowClosed();
    // The popup window can exist without a calendar, because CreatePopupWindow does not make one.
    if (calendar_) calendar_->UpdateHotHeaderPart();
}

// Carries the calendar's choice into the editor. The calendar supplies the day; the time comes
// from the time edit, or for a date editor with SaveTime from the date the popup opened with.
// Opened on 45000.25, picking day 45010 gives 45010.25.
void TcxCustomDateEdit::CalendarDateTimeChanged(TObject*) {
    TcxCustomDateEditProperties* props = ActiveProperties();
    SetCloseReason(crAccepted);
    double date = calendar_->SelectDate();
    if (date != NullDate) {
        if (props->Kind() == ckDateTime)
            date = std::trunc(date) + SignOfDate(date) * calendar_->TimeEdit()->Time();
        else if (props->SaveTime())
            date = date >= 0 ? date + TimePartOf(popupDate_) : date - TimePartOf(popupDate_);
    }
    const std::string text = DateToEditingText(date);
    // Both value and text must match to stop here: the stored date may already be right while the
    // editor still shows half-typed text that has to be replaced.
    if (Date() == date && AnsiSameText(DisplayText(), text)) return;
    if (!CanPostValue()) return;
    // Held while value, modified flag and text are changed together, and released on the exception
    // path as well, so the editor is not left locked.
    LockInnerChange(true);
    try {
        SetDate(date);
        SetEditModified(true);
        ShowDisplayValue(Variant(text));
        SelectAllText();
    } catch (...) {
        LockInnerChange(false);
        throw;
    }
    LockInnerChange(false);
}

TcxDateEdit::TcxDateEdit(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    // Replaces the properties object installed by the base constructor; the cast in Properties
    // relies on this type.
    UseDropDownProperties(std::make_unique<TcxDateEditProperties>(this));
}

TcxDateEditProperties* TcxDateEdit::Properties() const {
    return static_cast<TcxDateEditProperties*>(TcxCustomDateEdit::Properties());
}

// --- filter helper and unit ---------------------------------------------------------------

TcxCustomFilterEditHelperClass TcxFilterDateEditHelper::Class() {
    // One shared instance, so registering and unregistering pass the same pointer.
    static const TcxFilterDateEditHelper instance;
    return &instance;
}

ClassRef<TcxCustomEditProperties> TcxFilterDateEditHelper::GetValueEditorPropertiesClass() const {
    return ClassOf<TcxDateEditProperties>();
}

TcxFilterControlOperators TcxFilterDateEditHelper::GetOfferedOperators(TcxCustomEditProperties*,
                                                                       const data::TcxValueType*,
                                                                       bool extendedSet) const {
    TcxFilterControlOperators operators = 0;
    // Both loops rely on the order of the operator constants: a constant placed between the bounds
    // is offered as well.
    for (int op = fcoEqual; op <= fcoGreaterEqual; ++op) operators |= FilterOperatorBit(op);
    operators |= FilterOperatorBit(fcoBlanks) | FilterOperatorBit(fcoNonBlanks);
    if (extendedSet)
        for (int op = fcoBetween; op <= fcoFuture; ++op) operators |= FilterOperatorBit(op);
    return operators;
}

void TcxFilterDateEditHelper::PrepareValueProperties(TcxCustomEditProperties* properties,
                                                     TcxCustomEditProperties* editProperties,
                                                     bool hasButtons) const {
    TcxFilterDropDownEditHelper::PrepareValueProperties(properties, editProperties, hasButtons);
    auto* target = dynamic_cast<TcxCustomDateEditProperties*>(properties);
    // Properties of another kind keep what the base prepared.
    if (!target) return;
    target->SetDateButtons(CalendarButtonBit(btnClear) | CalendarButtonBit(btnToday));
    // With deNull, unreadable text in a filter value becomes a blank date instead of a validation
    // error, as long as no OnValidate handler is set.
    target->SetDateOnError(deNull);
    target->SetInputKind(ikRegExpr);
    target->SetSaveTime(true);
}

void RegisterDateEditProperties() {
    EditPropertiesRegistry()->RegisterItem(TcxDateEditProperties::StaticClass(),
                                           foundation::ResolveResString(scxSEditRepositoryDateItem));
    FilterEditHelperRegistry()->AddPair(TcxDateEditProperties::StaticClass(), TcxFilterDateEditHelper::Class());
}

void UnregisterDateEditProperties() {
    UnregisterFilterEditHelper(TcxDateEditProperties::StaticClass(), TcxFilterDateEditHelper::Class());
}

void AddDateEditUnit() { AddUnit("cxCalendar", &RegisterDateEditProperties, &UnregisterDateEditProperties); }

}  // namespace editors
