// The demo's forms, built in code.
#include "tests/forms_demo/demo_forms.h"

#include <cstdio>

#include "platform/forms/action_list.h"
#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/drag_image_list.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/label.h"
#include "platform/forms/menus.h"
#include "platform/forms/panel.h"
#include "platform/forms/standard_actions.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/std_buttons.h"
#include "platform/forms/std_combo.h"
#include "platform/forms/std_edit.h"
#include "platform/forms/std_listbox.h"
#include "platform/forms/std_memo.h"
#include "platform/forms/tool_bar.h"
#include "platform/user/keys.h"
#include "platform/user/message_box.h"

namespace demo {

using namespace platform;

namespace {

// The pictures of the card's commands, 16 x 16 on a fuchsia mask.
enum Picture { kSavePicture, kDriverPicture, kDeletePicture, kOpenPicture };

// The whole square is filled with fuchsia first because MakeImages passes that colour as the mask:
// whatever a picture leaves unpainted becomes transparent. No picture may therefore use fuchsia as
// a visible colour.
void DrawPicture(TCanvas* c, Picture picture) {
    c->Brush()->SetColor(clFuchsia);
    c->FillRect(TRect{0, 0, 16, 16});
    c->Pen()->SetColor(clBlack);
    switch (picture) {
        case kSavePicture:
            c->Brush()->SetColor(clNavy);
            c->Rectangle(1, 1, 15, 15);
            c->Brush()->SetColor(clWhite);
            c->Rectangle(4, 2, 12, 7);
            c->Brush()->SetColor(clSilver);
            c->Rectangle(5, 10, 11, 15);
            break;
        case kDriverPicture:
            c->Brush()->SetColor(clYellow);
            c->Ellipse(4, 1, 12, 9);
            c->Brush()->SetColor(clGreen);
            c->RoundRect(2, 9, 14, 16, 4, 4);
            break;
        case kOpenPicture:
            c->Brush()->SetColor(clOlive);
            c->Rectangle(1, 4, 13, 14);
            c->Brush()->SetColor(clYellow);
            // The yellow front is drawn after the olive back, so it covers the back's lower part
            // and leaves its top edge showing.
            c->Polygon({TPoint{3, 14}, TPoint{6, 7}, TPoint{15, 7}, TPoint{12, 14}});
            break;
        case kDeletePicture:
            c->Pen()->SetColor(clRed);
            // The wide red pen is not put back. That does no harm to the other pictures, since
            // MakeImages gives each one a bitmap and canvas of its own.
            c->Pen()->SetWidth(3);
            c->MoveTo(3, 3);
            c->LineTo(13, 13);
            c->MoveTo(13, 3);
            c->LineTo(3, 13);
            break;
    }
}

// Builds the list whose indexes the actions use as image numbers.
TImageList* MakeImages(TComponent* owner) {
    auto* images = new TImageList(owner);
    images->SetSize(16, 16);
    // The order here must match the enum, because AddAction is given the enum value as the index:
    // save 0, driver 1, delete 2, open 3. The order of the cases in DrawPicture does not matter.
    for (Picture p : {kSavePicture, kDriverPicture, kDeletePicture, kOpenPicture}) {
        TBitmap bitmap;
        bitmap.SetSize(16, 16);
        DrawPicture(bitmap.Canvas(), p);
        images->AddMasked(&bitmap, clFuchsia);
    }
    return images;
}

// Makes a control whose owner and visual parent are the same window. The bounds are relative to
// that parent, so a control in a group box is placed from the box's corner, not the form's.
template <class T>
T* Put(TWinControl* parent, int left, int top, int width, int height) {
    auto* control = new T(parent);
    control->SetBounds(left, top, width, height);
    control->SetParent(parent);
    return control;
}

// The label points at the control it describes, so the letter after `&` in the caption moves the
// focus there. The control has to exist first, which is why callers make the field and then its
// label.
TLabel* PutLabel(TWinControl* parent, int left, int top, const std::string& caption, TWinControl* focus) {
    auto* label = Put<TLabel>(parent, left, top, 90, 16);
    label->SetCaption(caption);
    label->SetFocusControl(focus);
    return label;
}

// The button gets its caption, picture and click from the action, so nothing else is set on it.
// The action must therefore be complete before the button is made.
TToolButton* PutToolButton(TToolBar* bar, TAction* action) {
    auto* button = new TToolButton(bar);
    button->SetParent(bar);
    button->SetAction(action);
    return button;
}

TStatusBar* PutStatusLine(TWinControl* parent) {
    auto* status = new TStatusBar(parent);
    // Bottom-aligned controls stack from the lowest up: this one goes below
    // any other.
    status->SetTop(parent->Height());
    status->SetParent(parent);
    // One plain text in place of separate panels; the handlers write their messages to it with
    // SetSimpleText.
    status->SetSimplePanel(true);
    // Shows the hint of whatever is under the pointer, using the part after the bar in
    // "short|long".
    status->SetAutoHint(true);
    return status;
}

// Makes an action owned by its list. `hint` has the form "short|long": the short part goes to the
// popup hint, the long one to the status line. `image` is an index into the images set on the
// list, and `execute` is moved in, so the caller's copy is spent.
TAction* AddAction(TActionList* list, const std::string& caption, const std::string& hint, TShortCut shortCut,
                   int image, TNotifyEvent execute) {
    auto* action = new TAction(list);
    action->SetActionList(list);
    action->SetCaption(caption);
    action->SetHint(hint);
    action->SetShortCut(shortCut);
    action->SetImageIndex(image);
    action->SetOnExecute(std::move(execute));
    return action;
}

// An item that runs the action and shows its caption, shortcut and
// picture; a separator line without one.
void AddMenuItem(TPopupMenu* menu, TAction* action) {
    auto* item = new TMenuItem(menu);
    menu->Items()->Add(item);
    if (!action) {
        item->SetCaption("-");
        return;
    }
    // These values are read once, when the item is made. A caption or shortcut changed on the
    // action later does not reach the item through this code, so set the action up first.
    item->SetCaption(action->Caption());
    item->SetShortCut(action->ShortCut());
    item->SetImageIndex(action->ImageIndex());
    item->SetHint(action->Hint());
    // Keeps the bare action pointer, so the action must live as long as the menu. Here both belong
    // to the card, the action by way of its list.
    item->OnClick = [action](TObject*) { action->Execute(); };
}

// For the ready-made window commands: the action class brings its own behaviour for the MDI
// children, so no handler, shortcut or picture is given, unlike in AddAction.
template <class A>
A* AddWindowAction(TActionList* list, const std::string& caption, const std::string& hint) {
    auto* action = new A(list);
    action->SetActionList(list);
    action->SetCaption(caption);
    action->SetHint(hint);
    return action;
}

// Builds the MDI frame: the form first, then the window actions, then the tool bar whose buttons
// take those actions, and the status line that the notes' close handler writes to.
void MakeFrame(DemoForms& f) {
    f.frame = Application->CreateForm<TForm>();
    f.frame->SetName("Frame");
    f.frame->SetCaption("Trevanto: демонстрация форм");
    f.frame->SetBounds(10, 10, 560, 440);
    f.frame->SetShowHint(true);
    f.frame->SetFormStyle(fsMDIForm);

    f.windowActions = new TActionList(f.frame);
    f.cascade = AddWindowAction<TWindowCascade>(f.windowActions, "Каскадом", "Каскадом|Расставляет окна каскадом");
    f.tileHorizontal = AddWindowAction<TWindowTileHorizontal>(f.windowActions, "Сверху вниз",
                                                              "Сверху вниз|Располагает окна одно под другим");
    f.tileVertical = AddWindowAction<TWindowTileVertical>(f.windowActions, "Слева направо",
                                                          "Слева направо|Располагает окна рядом");
    f.minimizeAll = AddWindowAction<TWindowMinimizeAll>(f.windowActions, "Свернуть все",
                                                        "Свернуть все|Сворачивает все окна");
    f.closeChild = AddWindowAction<TWindowClose>(f.windowActions, "Закрыть", "Закрыть|Закрывает активное окно");

    f.frameBar = new TToolBar(f.frame);
    f.frameBar->SetParent(f.frame);
    f.frameBar->SetShowCaptions(true);
    f.frameBar->SetFlat(true);
    f.cascadeButton = PutToolButton(f.frameBar, f.cascade);
    f.tileHorizontalButton = PutToolButton(f.frameBar, f.tileHorizontal);
    f.tileVerticalButton = PutToolButton(f.frameBar, f.tileVertical);
    f.minimizeAllButton = PutToolButton(f.frameBar, f.minimizeAll);
    f.closeChildButton = PutToolButton(f.frameBar, f.closeChild);
    f.frameStatus = PutStatusLine(f.frame);
}

// Makes a bare window that is still an ordinary form. MakeChildren fills it and then turns it into
// an MDI child. It is built with `new` rather than CreateForm, and the application owns it.
TForm* MakeChild(const std::string& name, const std::string& caption) {
    auto* child = new TForm(Application);
    child->SetName(name);
    child->SetCaption(caption);
    child->SetBounds(0, 0, 300, 200);
    return child;
}

void MakeChildren(DemoForms& f) {
    // Children are made through the frame's client window.
    f.frame->HandleNeeded();
    f.timetable = MakeChild("Timetable", "Расписание");
    f.times = new TListBox(f.timetable);
    f.times->SetAlign(alClient);
    f.times->SetParent(f.timetable);
    // A day of departures every half hour: more than the window shows.
    const char* const stops[] = {"Вокзал", "Рынок", "Школа", "Больница"};
    for (int i = 0; i < 32; ++i) {
        // Minutes since midnight, starting at 06:10. For i = 0 that is 370, giving "06:10 Вокзал";
        // for i = 31 it is 1300, giving "21:40 Больница". The day ends before midnight, so `% 24`
        // changes nothing with 32 rows, but it would wrap the hour if more were added.
        const int minutes = 6 * 60 + 10 + 30 * i;
        char time[8];
        std::snprintf(time, sizeof time, "%02d:%02d", minutes / 60 % 24, minutes % 60);
        f.times->Items()->Add(std::string(time) + " " + stops[i % 4]);
    }
    // The style changes last, once the list is filled and aligned, so the window joins the frame
    // complete.
    f.timetable->SetFormStyle(fsMDIChild);

    f.notes = MakeChild("Notes", "Заметки");
    f.notesMemo = new TMemo(f.notes);
    f.notesMemo->SetAlign(alClient);
    f.notesMemo->SetScrollBars(ssVertical);
    f.notesMemo->SetParent(f.notes);
    f.notesMemo->Lines()->Add("Проверить тарифы");
    // Counts each time the window is asked to close and refuses while the memo has unsaved edits.
    // The refusal count is also how the frame's OnClose learns that a child stayed. Capturing `f`
    // by reference works because it is the static object from Forms().
    f.notes->OnCloseQuery = [&f](TObject*, bool& canClose) {
        ++f.notesCloseQueries;
        if (f.notesMemo->Modified()) {
            canClose = false;
            ++f.closeRefusals;
            f.frameStatus->SetSimpleText("Заметки не сохранены: окно не закрыто");
        }
    };
    f.notes->SetFormStyle(fsMDIChild);

    // caFree destroys a child when it closes; an MDI child would otherwise just be minimized by
    // default.
    for (TForm* child : {f.timetable, f.notes})
        child->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    // Closing the frame closes its children, the last first; one that
    // refuses keeps the frame open.
    f.frame->OnClose = [&f](TObject*, TCloseAction& action) {
        // Close gives no answer here, so a refusal is noticed by comparing the counter before and
        // after. With edited notes it goes from 0 to 1 and caNone keeps the frame open.
        const int refusals = f.closeRefusals;
        // Counting down keeps the remaining indexes valid as children leave the list. A refusal
        // does not stop the loop, so the other children still close even when the frame stays.
        for (int i = f.frame->MDIChildCount() - 1; i >= 0; --i) f.frame->MDIChildren(i)->Close();
        if (f.closeRefusals != refusals) action = caNone;
    };
}

// Builds the driver dialog once; RunDriverDialog shows the same form again each time, so whatever
// it does not reset carries over between showings.
void MakeDialog(DemoForms& f) {
    f.dialog = Application->CreateForm<TForm>();
    f.dialog->SetName("DriverDialog");
    f.dialog->SetCaption("Водитель");
    f.dialog->SetBorderStyle(bsDialog);
    f.dialog->SetPosition(poScreenCenter);
    f.dialog->SetBounds(0, 0, 320, 150);
    f.dialogName = Put<TEdit>(f.dialog, 100, 12, 200, 21);
    PutLabel(f.dialog, 12, 15, "&Фамилия:", f.dialogName);
    f.dialogPhone = Put<TEdit>(f.dialog, 100, 42, 200, 21);
    PutLabel(f.dialog, 12, 45, "&Телефон:", f.dialogPhone);
    auto* ok = Put<TButton>(f.dialog, 140, 80, 75, 25);
    ok->SetCaption("OK");
    // Enter presses this button, and its modal result is what ends ShowModal with mrOk.
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    // Refuses OK while the surname is empty and puts the focus back in that field. The modal
    // result is tested first so that Cancel can still leave with an empty field. The phone is not
    // checked.
    f.dialog->OnCloseQuery = [&f](TObject*, bool& canClose) {
        if (f.dialog->ModalResult() == mrOk && f.dialogName->Text().empty()) {
            canClose = false;
            ++f.dialogRefusals;
            f.dialogName->SetFocus();
        }
    };
    auto* cancel = Put<TButton>(f.dialog, 225, 80, 75, 25);
    cancel->SetCaption("Отмена");
    // Esc presses this button, so it closes the dialog the same way as a click, with mrCancel.
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
}

// Builds the form of standard controls. Pictures and actions come first because the tool bar, the
// buttons and the popup menu take their settings from them. The action handlers reach the status
// line, the stops and the name field through `f` when they run, so those controls may be made
// later in this method.
void MakeCard(DemoForms& f, const std::string& routesFolder) {
    f.card = Application->CreateForm<TForm>();
    f.card->SetName("Card");
    f.card->SetCaption("Карточка маршрута");
    f.card->SetBounds(580, 10, 430, 470);
    f.card->SetShowHint(true);

    f.images = MakeImages(f.card);
    f.cardActions = new TActionList(f.card);
    // Gives the actions' image numbers their meaning. The tool bar and the popup menu are given
    // the same list below, so one number shows one picture in both.
    f.cardActions->SetImages(f.images);
    f.saveAction = AddAction(f.cardActions, "Сохранить", "Сохранить|Сохраняет карточку маршрута",
                             ShortCut('S', scCtrl), kSavePicture, [&f](TObject*) {
                                 ++f.saves;
                                 f.cardStatus->SetSimpleText("Карточка сохранена");
                             });
    f.driverAction = AddAction(f.cardActions, "Водитель...", "Водитель|Назначает водителя маршрута",
                               ShortCut('D', scCtrl), kDriverPicture, [](TObject*) { RunDriverDialog(); });
    f.deleteAction = AddAction(f.cardActions, "Удалить остановку", "Удалить|Удаляет выбранную остановку",
                               ShortCut(VK_DELETE, scCtrl), kDeletePicture, [&f](TObject*) {
                                   // The index is -1 with nothing selected. The test is needed
                                   // although OnUpdate disables the action, because the popup item
                                   // calls Execute directly and Get and Delete need a valid row.
                                   const int i = f.stops->ItemIndex();
                                   if (i < 0) return;
                                   const std::string question = "Удалить остановку «" + f.stops->Items()->Get(i) + "»?";
                                   // The stop goes only when the answer is Yes; No or closing the
                                   // box leaves the list as it was.
                                   if (Application->MessageBox(question, "Удаление остановки",
                                                               MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
                                       f.stops->Items()->Delete(i);
                               });
    f.openDialog = new TOpenDialog(f.card);
    f.openDialog->SetTitle("Открыть маршрут");
    f.openDialog->SetFilter("Файлы маршрутов|*.mrc");
    f.openDialog->SetDefaultExt("mrc");
    f.openDialog->SetInitialDir(routesFolder);
    // Adds to the dialog's default options instead of replacing them. ofNoChangeDir keeps browsing
    // from moving the program's current directory, which a relative --output path depends on.
    f.openDialog->SetOptions(f.openDialog->Options() | ofFileMustExist | ofNoChangeDir);
    f.openAction = AddAction(f.cardActions, "Открыть...", "Открыть|Открывает файл маршрута", ShortCut('O', scCtrl),
                             kOpenPicture, [&f](TObject*) {
                                 // False means the dialog was cancelled, and the card stays
                                 // untouched.
                                 if (!f.openDialog->Execute()) return;
                                 std::string name = f.openDialog->FileName();
                                 // Drops the folder. Without a slash find_last_of gives npos, and
                                 // npos + 1 wraps to 0, so the whole name is kept.
                                 name = name.substr(name.find_last_of('/') + 1);
                                 // Cuts at the last dot, so "routes/Город.mrc" ends as "Город" and
                                 // a name like "a.b.mrc" as "a.b"; without a dot the full name
                                 // stays. Just the name is used: the file's contents are not read.
                                 f.name->SetText(name.substr(0, name.rfind('.')));
                                 f.cardStatus->SetSimpleText("Открыт файл " + f.openDialog->FileName());
                             });
    // Follows the selection, so the action's buttons grey out when no stop is chosen. Row 0 counts
    // as a selection, hence `>= 0`.
    f.deleteAction->OnUpdate = [&f](TObject*) { f.deleteAction->SetEnabled(f.stops->ItemIndex() >= 0); };

    f.cardBar = new TToolBar(f.card);
    f.cardBar->SetParent(f.card);
    f.cardBar->SetImages(f.images);
    f.cardBar->SetShowCaptions(true);
    f.cardBar->SetButtonWidth(70);
    // Tall enough for the 16-pixel picture with its caption; the bar's own height below leaves a
    // little room around the button.
    f.cardBar->SetButtonHeight(38);
    f.cardBar->SetHeight(42);
    f.openButton = PutToolButton(f.cardBar, f.openAction);
    f.saveButton = PutToolButton(f.cardBar, f.saveAction);
    f.driverButton = PutToolButton(f.cardBar, f.driverAction);
    PutToolButton(f.cardBar, f.deleteAction);
    f.cardStatus = PutStatusLine(f.card);

    // A second bottom-aligned strip. The status line was placed at the form's full height, so it
    // stays at the very bottom and this panel sits above it.
    auto* buttons = new TPanel(f.card);
    buttons->SetAlign(alBottom);
    buttons->SetHeight(40);
    buttons->SetBevelOuter(bvNone);
    buttons->SetParent(f.card);
    auto* save = Put<TButton>(buttons, 220, 8, 95, 25);
    // Shares the action with the tool bar button and the menu, so all of them run one handler and
    // raise the same `saves` count.
    save->SetAction(f.saveAction);
    auto* driver = Put<TButton>(buttons, 322, 8, 95, 25);
    driver->SetAction(f.driverAction);

    auto* fields = new TPanel(f.card);
    // Takes the space the aligned neighbours leave. The card is 430 wide and the stops list takes
    // 120, leaving about 310 less the borders; the fields end at 100 + 170 = 270, so they fit.
    // Widen the list or the fields with that in mind.
    fields->SetAlign(alClient);
    fields->SetBevelOuter(bvLowered);
    fields->SetParent(f.card);
    f.name = Put<TEdit>(fields, 100, 10, 170, 21);
    f.name->SetHint("Название маршрута|Название, которое печатает касса");
    PutLabel(fields, 10, 13, "&Название:", f.name);
    f.remarks = Put<TMemo>(fields, 100, 40, 170, 60);
    PutLabel(fields, 10, 43, "&Примечания:", f.remarks);
    f.kind = Put<TComboBox>(fields, 100, 110, 170, 21);
    for (const char* k : {"Городской", "Пригородный", "Междугородный"}) f.kind->Items()->Add(k);
    f.kind->SetItemIndex(0);
    PutLabel(fields, 10, 113, "&Вид:", f.kind);
    f.active = Put<TCheckBox>(fields, 100, 140, 170, 20);
    f.active->SetCaption("&Действует");
    // The group box is the radio buttons' parent, which makes them one group: checking one clears
    // the other. Their positions count from the box, not from the panel.
    auto* schedule = Put<TGroupBox>(fields, 100, 166, 170, 70);
    schedule->SetCaption("Расписание");
    f.daily = Put<TRadioButton>(schedule, 10, 18, 150, 20);
    f.daily->SetCaption("&Ежедневно");
    f.daily->SetChecked(true);
    f.weekdays = Put<TRadioButton>(schedule, 10, 42, 150, 20);
    f.weekdays->SetCaption("По &будням");
    f.driverLabel = Put<TLabel>(fields, 10, 246, 260, 16);
    f.driverLabel->SetCaption("Водитель: не назначен");

    f.stopsMenu = new TPopupMenu(f.card);
    // The items carry image numbers copied from the actions, so the menu needs the same list to
    // draw them.
    f.stopsMenu->SetImages(f.images);
    AddMenuItem(f.stopsMenu, f.deleteAction);
    AddMenuItem(f.stopsMenu, nullptr);
    AddMenuItem(f.stopsMenu, f.saveAction);

    f.stops = new TListBox(f.card);
    // Left-aligned between the tool bar and the bottom strips; the height comes from the
    // alignment, so just the width is set.
    f.stops->SetAlign(alLeft);
    f.stops->SetWidth(120);
    f.stops->SetParent(f.card);
    f.stops->SetHint("Остановки|Правая кнопка открывает меню остановок");
    for (const char* s : {"Вокзал", "Рынок", "Школа", "Больница", "Парк"}) f.stops->Items()->Add(s);
    f.stops->SetPopupMenu(f.stopsMenu);

    // Done last, when the edit already sits in the card through its panel; a form accepts as
    // active only a control it contains.
    f.card->SetActiveControl(f.name);
}

}  // namespace

// The single shared record of the demo's forms, made on the first call and kept until the program
// exits. The event handlers hold references to it, so it must stay one object that is not moved or
// replaced.
DemoForms& Forms() {
    static DemoForms forms;
    return forms;
}

void CreateDemoForms(const std::string& routesFolder) {
    DemoForms& f = Forms();
    // The frame goes first: the first form made through CreateForm becomes the main form, and
    // MakeChildren needs the frame's window and status line.
    MakeFrame(f);
    MakeChildren(f);
    MakeCard(f, routesFolder);
    MakeDialog(f);
}

void ShowDemoForms() {
    Forms().frame->Show();
    Forms().card->Show();
}

void RunDriverDialog() {
    DemoForms& f = Forms();
    // Starts from the last accepted name, so text typed before a Cancel is forgotten. The phone
    // field is not reset and keeps what was typed.
    f.dialogName->SetText(f.driver);
    // Without this a second showing could open with the focus where it was left, for example on a
    // button.
    f.dialog->SetActiveControl(f.dialogName);
    // Returns when the dialog closes, running its own message loop meanwhile. The result is stored
    // for Cancel as well, so a check can read how the dialog ended.
    f.dialogResult = f.dialog->ShowModal();
    // The dialog's OnCloseQuery refuses OK with an empty surname, so the name stored here has at
    // least one character.
    if (f.dialogResult == mrOk) {
        f.driver = f.dialogName->Text();
        f.driverLabel->SetCaption("Водитель: " + f.driver);
    }
}

}  // namespace demo
