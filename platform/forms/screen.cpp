// The screen, the mouse and the start-up of the class library's GUI objects.
#include "platform/forms/screen.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/cursors.h"
#include "platform/forms/graphics_objects.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/units.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

namespace platform {

// Provides the global screen and mouse objects and creates and frees them together with the
// application object. The screen resolves cursor numbers to handles, reports display measurements
// and tracks the forms. Forms enter through AddForm, move to the front of the lists through
// SetFocused and leave through RemoveForm, which also clears the active pointers that refer to
// them. InitializeForms must run before the globals are used, and FinalizeForms undoes it.
TScreen* Screen = nullptr;
TMouse* Mouse = nullptr;

namespace {

// Returns 0 for a number with no standard cursor, which Cursors uses to tell a real match from its
// fallback.
int StandardCursorId(TCursor cursor) {
    switch (cursor) {
        case crArrow: return IDC_ARROW;
        case crCross: return IDC_CROSS;
        case crIBeam: return IDC_IBEAM;
        case crSizeNESW: return IDC_SIZENESW;
        case crSizeNS: return IDC_SIZENS;
        case crSizeNWSE: return IDC_SIZENWSE;
        case crSizeWE: return IDC_SIZEWE;
        case crUpArrow: return IDC_UPARROW;
        case crHourGlass: return IDC_WAIT;
        case crNo: return IDC_NO;
        case crAppStart: return IDC_APPSTARTING;
        case crHelp: return IDC_HELP;
        case crHandPoint: return IDC_HAND;
        case crSizeAll: return IDC_SIZEALL;
        case crSQLWait: return IDC_ARROW;
        default: return 0;
    }
}

}  // namespace

TScreen::TScreen(TComponent* owner)
    : Derive(owner),
      iconFont_(std::make_unique<TFont>()),
      menuFont_(std::make_unique<TFont>()),
      hintFont_(std::make_unique<TFont>()) {
    iconFont_->SetName("Tahoma");
    menuFont_->SetName("Tahoma");
    hintFont_->SetName("Tahoma");
    hintFont_->SetColor(clInfoText);
}

TScreen::~TScreen() {
    // Another screen object may be the global one, so the pointer is cleared only if it refers to
    // this one.
    if (Screen == this) Screen = nullptr;
}

void TScreen::SetCursor(TCursor cursor) {
    if (cursor == cursor_) return;
    cursor_ = cursor;
    // The default means that the window under the mouse chooses. It is sent WM_SETCURSOR as if the
    // mouse had moved in its client area, so the new cursor appears without waiting for a real
    // move.
    if (cursor == crDefault) {
        POINT p;
        GetCursorPos(&p);
        if (HWND w = WindowFromPoint(p))
            SendMessage(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(w), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    } else {
        ::platform::SetCursor(Cursors(cursor));
    }
}

// Looks in the table first, so a cursor set with SetCursors wins over the library's own and the
// standard ones. What is found is stored for the next call.
HCURSOR TScreen::Cursors(TCursor index) {
    if (index == crNone) return nullptr;
    auto it = cursors_.find(index);
    if (it != cursors_.end()) return it->second;
    if (HCURSOR own = LibraryCursor(index)) return cursors_[index] = own;
    const int id = StandardCursorId(index);
    HCURSOR cursor = LoadCursor(nullptr, id ? id : IDC_ARROW);
    if (id) cursors_[index] = cursor;
    return cursor;
}

// Null drops the entry, and the next lookup falls back to the library or standard cursor. The old
// handle is not destroyed here.
void TScreen::SetCursors(TCursor index, HCURSOR cursor) {
    if (cursor)
        cursors_[index] = cursor;
    else
        cursors_.erase(index);
}

int TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }
int TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }

TRect TScreen::WorkAreaRect() const {
    RECT r;
    // If the system can't report the work area, the full screen is used.
    if (!SystemParametersInfo(SPI_GETWORKAREA, 0, &r, 0)) r = Rect(0, 0, Width(), Height());
    return r;
}

// Filled with a fixed set of names on the first request; the screen keeps ownership of the list.
TStringList* TScreen::Fonts() {
    if (!fonts_) {
        fonts_ = std::make_unique<TStringList>();
        for (const char* name : {"Arial", "Courier New", "MS Sans Serif", "Tahoma", "Times New Roman"})
            fonts_->Add(name);
    }
    return fonts_.get();
}

// Every form enters the general list, but only TForm descendants enter the second one.
void TScreen::AddForm(TCustomForm* form) {
    customForms_.push_back(form);
    if (auto* f = dynamic_cast<TForm*>(form)) forms_.push_back(f);
}

void TScreen::RemoveForm(TCustomForm* form) {
    std::erase(customForms_, form);
    // The form may be half destroyed: compare addresses, not classes.
    std::erase_if(forms_, [form](TForm* f) { return static_cast<TCustomForm*>(f) == form; });
    if (focusedForm_ == form) focusedForm_ = nullptr;
    // These three are set together by SetFocused, so they are cleared together, or the active form
    // or control could outlast its form.
    if (activeCustomForm_ == form) {
        activeCustomForm_ = nullptr;
        activeForm_ = nullptr;
        activeControl_ = nullptr;
    }
}

void TScreen::SetFocused(TCustomForm* form, TWinControl* control) {
    // Compared before the fields are overwritten, since the events below depend on the old values.
    const bool formChanged = activeCustomForm_ != form;
    const bool controlChanged = activeControl_ != control;
    activeControl_ = control;
    activeCustomForm_ = form;
    // Taking the form out and putting it in front keeps the lists ordered by latest activation,
    // without duplicates.
    std::erase(customForms_, form);
    customForms_.insert(customForms_.begin(), form);
    activeForm_ = dynamic_cast<TForm*>(form);
    if (activeForm_) {
        std::erase(forms_, activeForm_);
        forms_.insert(forms_.begin(), activeForm_);
    }
    // Fired after all fields and lists are updated, so handlers see the new state; the form event
    // comes before the control event.
    if (formChanged && OnActiveFormChange) OnActiveFormChange(this);
    if (controlChanged && OnActiveControlChange) OnActiveControlChange(this);
}

TPoint TMouse::CursorPos() const {
    POINT p;
    GetCursorPos(&p);
    return p;
}

void TMouse::SetCursorPos(TPoint p) { ::platform::SetCursorPos(p.X, p.Y); }

HWND TMouse::Capture() const { return GetCapture(); }

void TMouse::SetCapture(HWND window) {
    if (window)
        ::platform::SetCapture(window);
    else
        ReleaseCapture();
}

int TMouse::WheelScrollLines() const {
    // The value 3 remains if the query fails. The system's setting for scrolling a page at a time,
    // WHEEL_PAGESCROLL, comes out as -1.
    UINT lines = 3;
    SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    return static_cast<int>(lines);
}

// Creates only what is still missing, so a repeated call keeps the existing objects.
void InitializeForms() {
    RegisterLibraryCursors();
    if (!Mouse) Mouse = new TMouse();
    if (!Screen) Screen = new TScreen(nullptr);
    if (!Application) Application = new TApplication(nullptr);
}

// Frees in the reverse order of creation, so the screen and mouse still exist while the
// application object is destroyed. Clearing the pointers lets InitializeForms build them anew.
void FinalizeForms() {
    delete Application;
    Application = nullptr;
    delete Screen;
    Screen = nullptr;
    delete Mouse;
    Mouse = nullptr;
}

void AddFormsUnits() { AddUnit("Forms", &InitializeForms, &FinalizeForms); }

}  // namespace platform
