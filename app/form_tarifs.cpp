// The default tariff editor: its controls, the mapping between them and the
// working copy, the input check of the values, saving, writing into the
// register and closing.
#include "app/form_tarifs.h"

#include "app/focused_edit.h"
#include "app/main_frame.h"
#include "app/march_controls.h"
#include "app/march_forms.h"
#include "app/message_dialog.h"
#include "app/program_icon.h"
#include "app/running_flag.h"
#include "platform/forms/application.h"
#include "platform/rtl/variant.h"
#include "routes/default_tariffs.h"
#include "routes/kkm_commands.h"
#include "routes/settings_file.h"
#include "routes/vemtar9_dll.h"
#include "ui/controls/buttons/group_box.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/combo_box_properties.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/editors/label.h"
#include "ui/editors_ext/calc_edit.h"
#include "ui/editors_ext/calc_edit_text.h"

namespace app {

using namespace platform;

namespace {

// Edits the program-wide default tariffs and rounding in one window. ReloadDefaults takes the
// global values into copy_ and from there into the edits; FormToCopy brings them back for
// SaveTarifs, which updates the globals and the settings file, and for WriteToKKM, which sends
// them to the register without saving. The edits' modified flags decide whether AskSave asks
// before a reload or a close. exchangeRunning_ holds off a second exchange and the closing of the
// window while the register is being written.
const char* const TarifsCaption = "Тарифы и округление по умолчанию";
const char* const AskSaveTarifs = "Тарифы или округление были изменены. Сохранить изменения?";
const char* const MsgRange = "Ошибка ввода: Значение поля формы \"Тарифы...\" вышло за диапазон";
const char* const MsgModel = "Ошибка ККМ: Данная ККМ не поддерживает эту комманду";
// The largest amount the register stores.
constexpr double MaxTarif = 167772.15;

constexpr int RowHeight = 26, FirstRowTop = 22;
constexpr int LabelWidth = 112, EditWidth = 96;
// Comes to 240: a margin of 8, the label of 112, the edit of 96 and 24 to spare.
constexpr int GroupWidth = 8 + LabelWidth + EditWidth + 24;

// The one open editor, or null. ShowTarifs sets it; closing and destruction clear it, so that a
// window that is gone is not shown again.
TFormTarifs* formTarifs = nullptr;

// An empty edit means 0.
double ValueOf(editors::TcxCalcEdit* edit) { return IsBlank(edit->EditValue()) ? 0.0 : edit->Value(); }

controls::TcxGroupBox* NewGroup(TFormTarifs* form, const char* caption, int left, int top, int width, int rows) {
    auto* group = new controls::TcxGroupBox(form);
    group->SetCaption(caption);
    // The height follows from the row count: 6 rows give 22 + 156 + 6 = 184.
    group->SetBounds(left, top, width, FirstRowTop + rows * RowHeight + 6);
    group->SetParent(form);
    return group;
}

editors::TcxLabel* NewLabel(TComponent* owner, const std::string& caption, TWinControl* parent, int left, int top) {
    auto* label = new editors::TcxLabel(owner);
    label->SetCaption(caption);
    label->SetBounds(left, top + 2, LabelWidth - 6, 17);
    label->SetParent(parent);
    return label;
}

editors::TcxComboBox* NewCombo(TComponent* owner, const char* name, std::initializer_list<const char*> items,
                               TWinControl* parent, int left, int top) {
    auto* combo = new editors::TcxComboBox(owner);
    combo->SetName(name);
    combo->Properties()->SetDropDownListStyle(editors::lsFixedList);
    for (const char* item : items) combo->Properties()->Items()->Add(item);
    combo->SetBounds(left, top, EditWidth, 21);
    combo->SetParent(parent);
    return combo;
}

}  // namespace

TFormTarifs::TFormTarifs(TComponent* owner) : Derive(owner) {
    SetProgramIcon(*this);
    // The border comes before the style that shows the window: the window
    // the child is made with is the fixed one, so it keeps its own size.
    SetBorderStyle(bsSingle);
    SetFormStyle(fsMDIChild);
    // Lets the form's key handler see Enter before the focused edit does.
    SetKeyPreview(true);
    CreateControls();
    // Opened, the editor takes what is typed at once.
    SetActiveControl(EditTarif[0]);
    OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
    OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
    OnKeyDown = [this](TObject* sender, std::uint16_t& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
    // Runs last, because it fills the edits that CreateControls made and goes through their
    // modified flags.
    ReloadDefaults();
}

TFormTarifs::~TFormTarifs() {
    // Compared with this, so that destroying an older window does not clear the pointer to a newer
    // one.
    if (formTarifs == this) formTarifs = nullptr;
}

editors::TcxCalcEdit* TFormTarifs::NewValueEdit(const char* name, TWinControl* parent, int left, int top) {
    auto* edit = new editors::TcxCalcEdit(this);
    edit->SetName(name);
    edit->Properties()->Alignment()->SetHorz(taRightJustify);
    // The handler captures its own edit, since a refusal has to restore the value of that very
    // edit.
    edit->Properties()->OnValidate = [this, edit](TObject*, Variant& value, std::string& text, bool& error) {
        EditTarifsPropertiesValidate(edit, value, text, error);
    };
    edit->SetBounds(left, top, EditWidth, 21);
    edit->SetParent(parent);
    // The order of creation is the index by which FormToCopy and CopyToForm find the baggage
    // edits: the 16 passenger tariffs come first, and the baggage edits start at TarifCountTotal,
    // which therefore has to be 16.
    valueEdits_.push_back(edit);
    dataEdits_.push_back(edit);
    return edit;
}

void TFormTarifs::CreateControls() {
    const int col2 = 8 + GroupWidth + 8;
    // The intercity group spans two columns of the groups below it.
    const int pairWidth = 2 * GroupWidth + 8;
    const int editLeft = 8 + LabelWidth;

    auto* suburban = NewGroup(this, "Пригородные тарифы проезда пассажира", 8, 8, GroupWidth, 6);
    for (int i = 0; i < 6; ++i) {
        const int top = FirstRowTop + i * RowHeight;
        LabelTarif[i] = NewLabel(this, routes::DefTarifNames[i], suburban, 8, top);
        EditTarif[i] = NewValueEdit(("EditTarif" + std::to_string(i)).c_str(), suburban, editLeft, top);
    }
    // Ten tariffs in two columns need five rows; the sixth keeps this group as high as its
    // neighbour.
    auto* intercity = NewGroup(this, "Междугородные тарифы проезда пассажира", col2, 8, pairWidth, 6);
    for (int i = 6; i < 16; ++i) {
        // Tariffs fill the rows from left to right: tariff 9 is the fourth of the group, so it
        // stands in the second row on the right.
        const int top = FirstRowTop + (i - 6) / 2 * RowHeight;
        const int left = (i - 6) % 2 == 0 ? 8 : GroupWidth;
        LabelTarif[i] = NewLabel(this, routes::DefTarifNames[i], intercity, left, top);
        EditTarif[i] = NewValueEdit(("EditTarif" + std::to_string(i)).c_str(), intercity, left + LabelWidth, top);
    }
    for (int i = 0; i < 16; ++i) LabelTarif[i]->SetName("LabelTarif" + std::to_string(i));

    // Comes to 200: the upper groups start at 8 and are 184 high, with a gap of 8 below them.
    const int row2 = 8 + FirstRowTop + 6 * RowHeight + 6 + 8;
    const char* const sizes[3] = {"Маломерный", "Среднемерный", "Крупномерный"};
    auto* bagagPr = NewGroup(this, "Пригородные тарифы провоза багажа", 8, row2, GroupWidth, 3);
    auto* bagagMej = NewGroup(this, "Междугородные тарифы провоза багажа", col2, row2, GroupWidth, 3);
    // Pointers to the members let one loop create and assign each set of three edits.
    editors::TcxCalcEdit** pr[3] = {&EditPrM, &EditPrS, &EditPrK};
    editors::TcxCalcEdit** mej[3] = {&EditMejM, &EditMejS, &EditMejK};
    const char* const prNames[3] = {"EditPrM", "EditPrS", "EditPrK"};
    const char* const mejNames[3] = {"EditMejM", "EditMejS", "EditMejK"};
    for (int i = 0; i < 3; ++i) {
        const int top = FirstRowTop + i * RowHeight;
        NewLabel(this, sizes[i], bagagPr, 8, top);
        *pr[i] = NewValueEdit(prNames[i], bagagPr, editLeft, top);
    }
    // A loop of its own, not joined with the one above: joined, they would mix suburban and
    // intercity edits in valueEdits_, and the baggage tariffs would be stored under the wrong
    // index.
    for (int i = 0; i < 3; ++i) {
        const int top = FirstRowTop + i * RowHeight;
        NewLabel(this, sizes[i], bagagMej, 8, top);
        *mej[i] = NewValueEdit(mejNames[i], bagagMej, editLeft, top);
    }

    const int col3 = col2 + GroupWidth + 8;
    auto* okrug = NewGroup(this, "Округление", col3, row2, GroupWidth, 3);
    NewLabel(this, "Округл. до границы", okrug, 8, FirstRowTop);
    // The position in the list is the stored code, here 0 to 2 and in the list below 0 to 1.
    // Reordering the items would change the meaning of saved settings.
    ComboBoxOkrug = NewCombo(this, "ComboBoxOkrug", {"До 1коп.", "До 10коп.", "До 1р."}, okrug, editLeft, FirstRowTop);
    NewLabel(this, "Округл. в сторону", okrug, 8, FirstRowTop + RowHeight);
    ComboBoxOkrugVec =
        NewCombo(this, "ComboBoxOkrugVec", {"Меньшую", "Большую"}, okrug, editLeft, FirstRowTop + RowHeight);
    // The lists take part in the tracking of changes but hold no amounts, so they stay out of
    // valueEdits_.
    dataEdits_.push_back(ComboBoxOkrug);
    dataEdits_.push_back(ComboBoxOkrugVec);

    // Comes to 752 by 314, which leaves a margin of 8 to the right of and below the groups.
    SetClientSize(col2 + pairWidth + 8, row2 + FirstRowTop + 3 * RowHeight + 6 + 8);
}

void TFormTarifs::FormToCopy() {
    for (int i = 0; i < routes::TarifCountTotal; ++i) copy_.Tarifs.Tarifs[i].Tarif = ValueOf(EditTarif[i]);
    // Bagag[0] to Bagag[2] come from the suburban edits and Bagag[3] to Bagag[5] from the
    // intercity ones: i = 4 reads EditMejS. The cast holds because NewValueEdit puts calculator
    // edits into the list.
    for (int i = 0; i < routes::BagagCountTotal; ++i)
        copy_.Bagag.Bagag[i] = ValueOf(static_cast<editors::TcxCalcEdit*>(valueEdits_[routes::TarifCountTotal + i]));
    // A list with nothing chosen keeps the code that was loaded.
    if (ComboBoxOkrug->ItemIndex() >= 0) copy_.Rounds2 = static_cast<std::uint8_t>(ComboBoxOkrug->ItemIndex());
    if (ComboBoxOkrugVec->ItemIndex() >= 0)
        copy_.Rounds2Vec = static_cast<std::uint8_t>(ComboBoxOkrugVec->ItemIndex());
    // This editor offers no boundary: it always stores none.
    copy_.Rounds2_2Sep = 0;
}

void TFormTarifs::CopyToForm() {
    for (int i = 0; i < routes::TarifCountTotal; ++i) EditTarif[i]->SetValue(copy_.Tarifs.Tarifs[i].Tarif);
    for (int i = 0; i < routes::BagagCountTotal; ++i)
        static_cast<editors::TcxCalcEdit*>(valueEdits_[routes::TarifCountTotal + i])->SetValue(copy_.Bagag.Bagag[i]);
    // A code the list does not offer is shown as no choice; FormToCopy then leaves it in the copy,
    // so saving does not replace it.
    ComboBoxOkrug->SetItemIndex(copy_.Rounds2 < 3 ? copy_.Rounds2 : -1);
    ComboBoxOkrugVec->SetItemIndex(copy_.Rounds2Vec < 2 ? copy_.Rounds2Vec : -1);
}

bool TFormTarifs::IsModified() {
    for (editors::TcxCustomEdit* edit : dataEdits_)
        if (edit->Modified() || edit->EditModified()) return true;
    return false;
}

void TFormTarifs::SetModified(bool value) {
    for (editors::TcxCustomEdit* edit : dataEdits_) {
        edit->SetModifiedFlag(value);
        // Clearing has to reset both flags, because IsModified reports a change when either is
        // set. For marking a change the first one is enough.
        if (!value) edit->SetEditModified(false);
    }
}

// True tells the caller to go on: nothing was changed, the changes were saved, or the user gave
// them up. A failed save returns false like a cancel, so the caller does not discard the values.
bool TFormTarifs::AskSave() {
    if (!IsModified()) return true;
    switch (ShowMessageDlg(AskSaveTarifs, mtConfirmation, mbYesNoCancel, 0)) {
    case mrYes: return SaveTarifs();
    case mrNo: return true;
    default: return false;
    }
}

bool TFormTarifs::ReloadDefaults() {
    // On a cancel or a failed save the edits keep what they show, and nothing is reloaded.
    if (!AskSave()) return false;
    SetCaption(TarifsCaption);
    if (MainFrame()) MainFrame()->UpdateWindowMenu();
    copy_.Tarifs = routes::DefTarifs;
    copy_.Bagag = routes::DefBagagTarifs;
    copy_.Rounds2 = routes::Rounds2;
    copy_.Rounds2Vec = routes::Rounds2Vec;
    copy_.Rounds2_2Sep = routes::Rounds2_2Sep;
    copy_.Rounds2_2 = routes::Rounds2_2;
    copy_.Rounds2_2Vec = routes::Rounds2_2Vec;
    CopyToForm();
    // Follows CopyToForm, so that flags raised by filling the edits do not count as the user's
    // changes.
    SetModified(false);
    return true;
}

bool TFormTarifs::SaveTarifs() {
    // A number still being typed is posted first; otherwise FormToCopy could read the edit's
    // earlier value.
    PostFocusedEdit(this);
    FormToCopy();
    // The globals change before the file is written and keep the new values if that fails. The
    // modified flags then stay set, so closing the window asks again.
    routes::DefTarifs = copy_.Tarifs;
    routes::DefBagagTarifs = copy_.Bagag;
    routes::Rounds2 = copy_.Rounds2;
    routes::Rounds2Vec = copy_.Rounds2Vec;
    routes::Rounds2_2Sep = copy_.Rounds2_2Sep;
    routes::Rounds2_2 = copy_.Rounds2_2;
    routes::Rounds2_2Vec = copy_.Rounds2_2Vec;
    // Saved means in the settings file: a program that ends abnormally
    // later keeps them. A failure has shown its own message.
    const bool written = routes::SaveSettings();
    if (written) {
        SetModified(false);
        ShowInfo("Тарифы и округление сохранены");
    }
    // Runs after a failed write too, because the defaults in memory have changed either way.
    RefreshMarchForms();
    return written;
}

void TFormTarifs::WriteToKKM() {
    // The window's command waits for its exchanges; another one now would
    // start beside it.
    if (exchangeRunning_) {
        ShowError(routes::MsgKKMBusy);
        return;
    }
    PostFocusedEdit(this);
    // The register gets what the form shows, saved or not. The defaults and the modified flags are
    // left alone, so closing still asks about unsaved changes.
    FormToCopy();
    // Lives until the method returns, so the flag covers the whole exchange, including the early
    // returns below.
    TRunning running(exchangeRunning_);
    const std::uint8_t port = MainFrame() ? MainFrame()->GetPortNum() : 0;
    TVemtar9Properties props{};
    // The properties are read first and written back as one record, so that the settings not
    // edited here can go back as they were read.
    if (!routes::ReadPropFromKKM(port, props)) return;
    const std::uint8_t model =
        routes::Vemtar9Dll && routes::Vemtar9Dll->GetTypeKKM ? routes::Vemtar9Dll->GetTypeKKM() : 0;
    // On other models neither the rounding nor the tariffs are written. A driver that cannot name
    // its model gives 0 and ends here as well.
    if (model != 4 && model != 5) {
        ShowError(MsgModel);
        return;
    }
    routes::PutOkrugToProp(model, props, copy_.Rounds2, copy_.Rounds2Vec, copy_.Rounds2_2Sep, copy_.Rounds2_2,
                           copy_.Rounds2_2Vec);
    routes::WritePropToKKM(port, props);
    // Written even when the rounding was not: they are separate records.
    routes::WriteTarifsToKKM(port, copy_.Tarifs, copy_.Bagag);
}

void TFormTarifs::EditTarifsPropertiesValidate(editors::TcxCalcEdit* edit, Variant& displayValue,
                                               std::string& errorText, bool& error) {
    // A blank is accepted and later read as 0 by ValueOf.
    if (IsBlank(displayValue)) return;
    Variant value;
    if (editors::cxCalcParseEditText(displayValue.ToString(), false, false, value) && !value.IsNull()) {
        const double number = value.ToDouble();
        // Both ends are allowed: 0 and 167772.15 pass, 167772.16 is refused. Text that does not
        // parse as a number falls through to the same refusal.
        if (number >= 0 && number <= MaxTarif) return;
    }
    // The value before stays: a refused one must not save as 0.
    RejectInput(edit->Properties(), edit->EditValue(), displayValue, errorText, error, MsgRange);
}

// Asked before the window closes, and by the main window of every child
// before any of them closes, so that "Отмена" keeps them all.
void TFormTarifs::FormCloseQuery(TObject*, bool& canClose) {
    // Its register command still works in this window until it returns.
    if (exchangeRunning_) {
        ShowError(routes::MsgKKMBusy);
        canClose = false;
        return;
    }
    // Brings this window forward first, so that the user sees which values the question is about.
    if (IsModified()) ShowInFront(this);
    canClose = AskSave();
}

void TFormTarifs::FormClose(TObject*, TCloseAction& action) {
    // Closing destroys the window instead of hiding it. The pointer is cleared right away, so a
    // ShowTarifs call before the destruction creates a new editor and does not revive this one.
    action = caFree;
    if (formTarifs == this) formTarifs = nullptr;
}

void TFormTarifs::FormDestroy(TObject*) {
    if (formTarifs == this) formTarifs = nullptr;
    // The main window may already be gone when the program ends, hence the test.
    if (MainFrame()) MainFrame()->UpdateWindowMenu();
}

void TFormTarifs::FormKeyDown(TObject*, std::uint16_t& key, TShiftState) {
    // Enter moves the focus to the next tab stop, so a column of tariffs can be typed without the
    // mouse.
    if (key != 13) return;
    // The key goes on to the control that had it.
    SelectNext(ActiveControl(), true, true);
}

TFormTarifs* ShowTarifs() {
    // An editor that is already open is reused as it is, without a reload, so values being edited
    // are kept.
    if (!formTarifs) formTarifs = Application->CreateForm<TFormTarifs>();
    // Show alone is not relied on to bring back a minimized window, so its normal state is
    // restored first.
    if (formTarifs->WindowState() == wsMinimized) formTarifs->SetWindowState(wsNormal);
    formTarifs->Show();
    return formTarifs;
}

// Null while no editor is open; unlike ShowTarifs it does not create one.
TFormTarifs* FormTarifs() { return formTarifs; }

}  // namespace app
