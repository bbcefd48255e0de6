// The route converter's dialog: choosing the source and its kind, the
// target kinds it offers, the target file, and the conversion.
#include "app/form_convert.h"

#include <filesystem>
#include <memory>

#include "app/form_manager.h"
#include "app/message_dialog.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/variant.h"
#include "routes/convert.h"
#include "routes/march_data.h"
#include "routes/march_file.h"
#include "ui/controls/buttons/button.h"
#include "ui/controls/buttons/group_box.h"
#include "ui/editors/button_edit.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/combo_box_properties.h"
#include "ui/editors/label.h"
#include "ui/editors/text_edit.h"
#include "ui/editors/text_edit_properties.h"

namespace app {

using namespace platform;

namespace {

// Lets the user pick a source route file, offers the kinds it can become, and writes the result to
// a second file. Choosing a source sets sourceTyp_ and fills the combo box from ConvertTargets;
// the chosen index is then looked up in that same list to give destTyp_, so items and list must
// keep one order. The convert button hands both paths and destTyp_ to ConvertMarchFile.
const char* const RouteFilter = "Файлы маршрутов|*.mrc";
constexpr int LabelLeft = 12, EditLeft = 92, EditWidth = 280;

std::string CurrentDir() {
    // This overload reports a failure through the error code instead of throwing, and the result
    // is then an empty path.
    std::error_code error;
    return std::filesystem::current_path(error).string();
}

controls::TcxGroupBox* NewGroup(TFormConvert* form, const char* caption, int top) {
    auto* group = new controls::TcxGroupBox(form);
    group->SetCaption(caption);
    // The height of 84 holds the two rows, at 24 and 52. The groups are placed at 8 and 100, which
    // leaves a gap of 8 between them.
    group->SetBounds(8, top, 384, 84);
    group->SetParent(form);
    return group;
}

// A labelled row of a group: `top` 24 for the first, 52 for the second.
template <class Edit>
Edit* AddRow(TFormConvert* form, controls::TcxGroupBox* group, const char* name, const char* caption, int top) {
    auto* label = new editors::TcxLabel(form);
    label->SetCaption(caption);
    label->SetBounds(LabelLeft, top + 2, EditLeft - LabelLeft - 4, 17);
    label->SetParent(group);
    auto* edit = new Edit(form);
    edit->SetName(name);
    edit->SetBounds(EditLeft, top, EditWidth, 21);
    edit->SetParent(group);
    return edit;
}

controls::TcxButton* NewButton(TFormConvert* form, const char* name, const char* caption, int left, int width) {
    auto* button = new controls::TcxButton(form);
    button->SetName(name);
    button->SetCaption(caption);
    button->SetBounds(left, 192, width, 25);
    button->SetParent(form);
    return button;
}

}  // namespace

const std::vector<std::uint8_t>& ConvertTargets(std::uint8_t sourceKind) {
    // The table is indexed by the source kind, so its rows must follow the numeric order of the
    // kinds. Kind 1 has an empty row and converts into nothing. Being static, the lists outlive
    // the references returned to callers.
    static const std::vector<std::uint8_t> targets[routes::MarchKindCount] = {
        {routes::mkGorodM},
        {},
        {routes::mkPrigorodM, routes::mkMejdugorodM},
        {routes::mkGorod},
        {routes::mkMejdugorod, routes::mkMejdugorodM},
        {routes::mkMejdugorod, routes::mkPrigorodM},
    };
    static const std::vector<std::uint8_t> none;
    // A kind out of range, such as the 255 that sourceTyp_ starts with, gets the empty list, so
    // callers need no check of their own.
    return sourceKind < routes::MarchKindCount ? targets[sourceKind] : none;
}

TFormConvert::TFormConvert(TComponent* owner) : Derive(owner) {
    SetBorderStyle(bsDialog);
    SetPosition(poDesktopCenter);
    SetCaption("Конвертор маршрутов");
    SetClientSize(400, 226);

    auto* source = NewGroup(this, "Источник", 8);
    EditSFileName = AddRow<editors::TcxButtonEdit>(this, source, "EditSFileName", "Имя файла", 24);
    EditSFileName->Properties()->OnButtonClick = [this](TObject* sender, int index) {
        EditSFileNamePropertiesButtonClick(sender, index);
    };
    EditSTyp = AddRow<editors::TcxTextEdit>(this, source, "EditSTyp", "Тип", 52);
    // The kind comes from the chosen file and is only shown here.
    EditSTyp->Properties()->SetReadOnly(true);

    auto* dest = NewGroup(this, "Получатель", 100);
    EditDFileName = AddRow<editors::TcxButtonEdit>(this, dest, "EditDFileName", "Имя файла", 24);
    EditDFileName->Properties()->OnButtonClick = [this](TObject* sender, int index) {
        EditDFileNamePropertiesButtonClick(sender, index);
    };
    ComboDTyp = AddRow<editors::TcxComboBox>(this, dest, "ComboDTyp", "Тип", 52);
    ComboDTyp->Properties()->SetDropDownListStyle(editors::lsFixedList);
    ComboDTyp->Properties()->OnEditValueChanged = [this](TObject* sender) {
        ComboDTypPropertiesEditValueChanged(sender);
    };

    btnConvert = NewButton(this, "btnConvert", "Конвертировать", 122, 110);
    btnConvert->OnClick = [this](TObject* sender) { btnConvertClick(sender); };
    btnCancel = NewButton(this, "btnCancel", "Отмена", 242, 75);
    btnCancel->SetCancel(true);
    btnCancel->SetModalResult(mrCancel);

    OpenDialog = new TOpenDialog(this);
    OpenDialog->SetName("OpenDialog");
    OpenDialog->SetTitle("Выбрать");
    OpenDialog->SetDefaultExt("mrc");
    OpenDialog->SetFilter(RouteFilter);
    OpenDialog->SetOptions(OpenDialog->Options() | ofFileMustExist);
    SaveDialog = new TSaveDialog(this);
    SaveDialog->SetName("SaveDialog");
    SaveDialog->SetDefaultExt("mrc");
    SaveDialog->SetFilter(RouteFilter);
    SaveDialog->SetOptions(SaveDialog->Options() | ofPathMustExist);
}

void TFormConvert::EditSFileNamePropertiesButtonClick(TObject*, int) {
    OpenDialog->SetInitialDir(CurrentDir());
    if (!OpenDialog->Execute()) return;
    const std::string path = OpenDialog->FileName();
    // The kind is read before any control changes, so a file that is refused leaves the earlier
    // source, its target list and the choice in it as they were.
    const std::uint8_t kind = routes::GetMarchFileTyp(path);
    if (kind >= routes::MarchKindCount) {
        ShowError("Тип маршрута не определен");
        return;
    }
    // Set before the combo box is refilled, because its change handler looks the index up in the
    // list of this kind.
    sourceTyp_ = kind;
    EditSFileName->SetEditValue(Variant(path));
    EditSTyp->SetEditValue(Variant(std::string(routes::MarchKindNames[kind])));
    TStringList* items = ComboDTyp->Properties()->Items();
    items->Clear();
    for (std::uint8_t target : ConvertTargets(kind)) items->Add(routes::MarchKindNames[target]);
    // An index of -1 selects nothing when the kind has no targets, and destTyp_ then becomes 255.
    ComboDTyp->SetItemIndex(items->Count() > 0 ? 0 : -1);
    // Called directly because index 0 can be selected both before and after the refill while the
    // list behind it differs. Going from a kind 0 source to a kind 3 source, index 0 changes from
    // mkGorodM to mkGorod, and destTyp_ must follow even if the combo box reports no change.
    ComboDTypPropertiesEditValueChanged(ComboDTyp);
}

void TFormConvert::EditDFileNamePropertiesButtonClick(TObject*, int) {
    SaveDialog->SetInitialDir(CurrentDir());
    if (SaveDialog->Execute()) EditDFileName->SetEditValue(Variant(SaveDialog->FileName()));
}

void TFormConvert::ComboDTypPropertiesEditValueChanged(TObject*) {
    const std::vector<std::uint8_t>& targets = ConvertTargets(sourceTyp_);
    const int index = ComboDTyp->ItemIndex();
    destTyp_ = index >= 0 && index < static_cast<int>(targets.size()) ? targets[index] : 255;
}

void TFormConvert::btnConvertClick(TObject*) {
    // An edit that was never filled may hold a null or empty value; it is passed on as an empty
    // string rather than converted.
    const auto text = [](editors::TcxButtonEdit* edit) {
        const Variant& value = edit->EditValue();
        return value.IsNull() || value.IsEmpty() ? std::string() : value.ToString();
    };
    // When the conversion fails, the dialog stays open with its entries, so the user can change
    // them and try again.
    if (!routes::ConvertMarchFile(text(EditSFileName), text(EditDFileName), destTyp_)) return;
    ShowInfo("Маршрут успешно сконвертирован");
    // The manager is refreshed only if there is one.
    if (TFormManager* manager = FormManager()) manager->RefreshRows();
    SetModalResult(mrOk);
}

void ShowConvert() {
    // The form has Application as its owner, but the unique_ptr frees it as soon as the modal loop
    // ends, also when an exception leaves this function.
    std::unique_ptr<TFormConvert> form(new TFormConvert(Application));
    form->ShowModal();
}

}  // namespace app
