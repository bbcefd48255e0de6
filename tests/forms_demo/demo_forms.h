// The demo's forms: an MDI frame (the main form) with a tool bar of the
// window commands, a status line and two children; a form of the standard
// controls with aligned panels, hints, a popup menu and an action list with
// shortcuts and pictures; and the modal dialog it opens.
#pragma once

#include <string>

namespace platform {
class TAction;
class TActionList;
class TButton;
class TCheckBox;
class TComboBox;
class TCustomForm;
class TEdit;
class TForm;
class TImageList;
class TLabel;
class TListBox;
class TMemo;
class TOpenDialog;
class TPopupMenu;
class TRadioButton;
class TStatusBar;
class TToolBar;
class TToolButton;
class TWindowCascade;
class TWindowClose;
class TWindowMinimizeAll;
class TWindowTileHorizontal;
class TWindowTileVertical;
}  // namespace platform

namespace demo {

struct DemoForms {
    // The frame and its window commands.
    platform::TForm* frame = nullptr;
    platform::TToolBar* frameBar = nullptr;
    platform::TStatusBar* frameStatus = nullptr;
    platform::TActionList* windowActions = nullptr;
    platform::TWindowCascade* cascade = nullptr;
    platform::TWindowTileHorizontal* tileHorizontal = nullptr;
    platform::TWindowTileVertical* tileVertical = nullptr;
    platform::TWindowMinimizeAll* minimizeAll = nullptr;
    platform::TWindowClose* closeChild = nullptr;
    platform::TToolButton* cascadeButton = nullptr;
    platform::TToolButton* tileHorizontalButton = nullptr;
    platform::TToolButton* tileVerticalButton = nullptr;
    platform::TToolButton* minimizeAllButton = nullptr;
    platform::TToolButton* closeChildButton = nullptr;

    // The children: a timetable list and notes that refuse to close unsaved.
    platform::TForm* timetable = nullptr;
    platform::TListBox* times = nullptr;
    platform::TForm* notes = nullptr;
    platform::TMemo* notesMemo = nullptr;
    int notesCloseQueries = 0;
    // Closes the notes refused; the frame stays open after one.
    int closeRefusals = 0;

    // The form of standard controls.
    platform::TForm* card = nullptr;
    platform::TImageList* images = nullptr;
    platform::TActionList* cardActions = nullptr;
    platform::TAction* saveAction = nullptr;
    platform::TAction* driverAction = nullptr;
    platform::TAction* deleteAction = nullptr;
    platform::TAction* openAction = nullptr;
    platform::TOpenDialog* openDialog = nullptr;
    platform::TPopupMenu* stopsMenu = nullptr;
    platform::TToolBar* cardBar = nullptr;
    platform::TToolButton* saveButton = nullptr;
    platform::TToolButton* driverButton = nullptr;
    platform::TToolButton* openButton = nullptr;
    platform::TListBox* stops = nullptr;
    platform::TEdit* name = nullptr;
    platform::TMemo* remarks = nullptr;
    platform::TComboBox* kind = nullptr;
    platform::TCheckBox* active = nullptr;
    platform::TRadioButton* daily = nullptr;
    platform::TRadioButton* weekdays = nullptr;
    platform::TLabel* driverLabel = nullptr;
    platform::TStatusBar* cardStatus = nullptr;
    int saves = 0;

    // The modal dialog and what it gave last.
    platform::TForm* dialog = nullptr;
    platform::TEdit* dialogName = nullptr;
    platform::TEdit* dialogPhone = nullptr;
    int dialogResult = 0;
    // OK with no surname is refused, and counted here.
    int dialogRefusals = 0;
    std::string driver;
};

DemoForms& Forms();
// Makes every form; the frame becomes the application's main form. The
// open dialog starts in `routesFolder` (empty: the current directory).
void CreateDemoForms(const std::string& routesFolder);
// Shows the frame, then the card, which is active at the start.
void ShowDemoForms();
// Opens the driver dialog modally and keeps what it gave.
void RunDriverDialog();

}  // namespace demo
