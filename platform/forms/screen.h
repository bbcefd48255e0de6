// The screen and the mouse as the class library sees them: the cursor and the
// cursor table, the screen and work area sizes (one monitor), the forms and
// the active form and control, pixels per inch and the font names; the mouse
// position, capture and wheel settings.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control_types.h"
#include "platform/rtl/component.h"
#include "platform/user/types.h"

namespace platform {

class TCustomForm;
class TForm;
class TWinControl;
class TFont;
class TStringList;

class TScreen : public Derive<TScreen, TComponent> {
public:
    explicit TScreen(TComponent* owner);
    ~TScreen() override;

    TCursor Cursor() const { return cursor_; }
    // crDefault gives each window its own cursor back.
    void SetCursor(TCursor cursor);
    // The cursor of a table entry; an unknown index gives the arrow.
    HCURSOR Cursors(TCursor index);
    // The table keeps `cursor` (null removes the entry).
    void SetCursors(TCursor index, HCURSOR cursor);

    int Width() const;
    int Height() const;
    TRect DesktopRect() const { return Rect(0, 0, Width(), Height()); }
    TRect WorkAreaRect() const;
    int WorkAreaLeft() const { return WorkAreaRect().Left; }
    int WorkAreaTop() const { return WorkAreaRect().Top; }
    int WorkAreaWidth() const { return WorkAreaRect().Width(); }
    int WorkAreaHeight() const { return WorkAreaRect().Height(); }
    int MonitorCount() const { return 1; }
    int PixelsPerInch() const { return 96; }

    TWinControl* ActiveControl() const { return activeControl_; }
    TCustomForm* ActiveCustomForm() const { return activeCustomForm_; }
    TForm* ActiveForm() const { return activeForm_; }
    int CustomFormCount() const { return static_cast<int>(customForms_.size()); }
    TCustomForm* CustomForms(int index) const { return customForms_[static_cast<std::size_t>(index)]; }
    int FormCount() const { return static_cast<int>(forms_.size()); }
    TForm* Forms(int index) const { return forms_[static_cast<std::size_t>(index)]; }

    // The names of the fonts forms may ask for.
    TStringList* Fonts();
    TFont* IconFont() const { return iconFont_.get(); }
    TFont* MenuFont() const { return menuFont_.get(); }
    TFont* HintFont() const { return hintFont_.get(); }

    TNotifyEvent OnActiveControlChange;
    TNotifyEvent OnActiveFormChange;

private:
    friend class TCustomForm;
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    // The form that got the focus and its focused control, most recent first.
    void SetFocused(TCustomForm* form, TWinControl* control);
    TCustomForm* focusedForm_ = nullptr;

    TCursor cursor_ = crDefault;
    std::map<TCursor, HCURSOR> cursors_;
    TWinControl* activeControl_ = nullptr;
    TCustomForm* activeCustomForm_ = nullptr;
    TForm* activeForm_ = nullptr;
    std::vector<TCustomForm*> customForms_;
    std::vector<TForm*> forms_;
    std::unique_ptr<TStringList> fonts_;
    std::unique_ptr<TFont> iconFont_, menuFont_, hintFont_;
};

class TMouse {
public:
    TPoint CursorPos() const;
    void SetCursorPos(TPoint p);
    HWND Capture() const;
    void SetCapture(HWND window);
    bool MousePresent() const { return true; }
    bool WheelPresent() const { return true; }
    int WheelScrollLines() const;
    bool DragImmediate() const { return dragImmediate_; }
    void SetDragImmediate(bool value) { dragImmediate_ = value; }
    int DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(int value) { dragThreshold_ = value; }

private:
    bool dragImmediate_ = true;
    int dragThreshold_ = 5;
};

extern TScreen* Screen;
extern TMouse* Mouse;

// Makes the application, the screen and the mouse objects (once) and frees them.
void InitializeForms();
void FinalizeForms();
// Adds the class library's GUI unit to the unit registry.
void AddFormsUnits();

}  // namespace platform
