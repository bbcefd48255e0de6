// The customization dialog test fixture.
#include "ui/bars/customize/tests/customize_test_support.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/std_listbox.h"
#include "platform/user/message_box.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_categories.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/items/bar_buttons.h"

namespace bars::testing {

// Builds the bars, commands and categories that the dialog tests work on and replaces the parts
// that would need a user. SetUp fills the manager and routes message boxes to a recorder that
// answers at once; Design adds a fake designer that keeps the selection it is given. Open and
// CloseDialog switch the dialog on and off with a Pump after each. The recorder's state is static,
// so SetUp resets it for each test.
std::vector<std::string> RecordedBoxes::texts;
int RecordedBoxes::answer = platform::IDOK;

namespace {

// Returns immediately with the prepared answer, so a question never stops a test to wait for
// input.
int RecordBox(platform::HWND, const std::string& text, const std::string&, platform::UINT) {
    RecordedBoxes::texts.push_back(text);
    return RecordedBoxes::answer;
}

}  // namespace

// Everything can be deleted unless a test has put it in `undeletable`.
bool FakeDesigner::CanDeleteComponent(platform::TComponent* component) {
    return std::find(undeletable.begin(), undeletable.end(), component) == undeletable.end();
}

bool FakeDesigner::HasInSelection(platform::TComponent* component) {
    return std::find(selection.begin(), selection.end(), component) != selection.end();
}

void FakeDesigner::ReplaceSelection(const TdxComponentVector& list) {
    selection = list;
    ++replacements;
}

void CustomizeTest::SetUp() {
    WindowsTest::SetUp();
    // The real dialog behind the customizing switch.
    seams.realCustomizationForm = true;
    RecordedBoxes::texts.clear();
    RecordedBoxes::answer = platform::IDOK;
    platform::TApplication::SetMessageBoxProc(&RecordBox);
    manager->SetName("BarManager1");
    // Emptied first so that the four names get the numbers 0 to 3, which the commands below refer
    // to.
    manager->CategoryList()->Clear();
    for (const char* name : {"Файл", "Правка", "Вид", "Сервис"}) manager->CategoryList()->Add(name);
    const char* captions[] = {"Создать", "Открыть", "Сохранить", "Печать", "Вырезать", "Копировать",
                              "Вставить", "Удалить", "Найти", "Заменить", "Масштаб", "Линейка",
                              "Сетка", "Панели", "Параметры", "Настройка", "Макросы", "Словарь",
                              "Орфография", "Статистика", "Закрыть", "Выход", "Отменить", "Вернуть",
                              "Обновить", "Экспорт", "Импорт", "Справка", "Сведения", "Окно"};
    // Neighbouring commands fall into different categories, so each category is spread over the
    // whole list. Categories 0 and 1 get eight commands, 2 and 3 get seven.
    for (int i = 0; i < 30; ++i) {
        auto* button = new TdxBarButton(form);
        button->SetName("Button" + std::to_string(i + 1));
        button->SetCaption(captions[i]);
        button->SetCategory(i % 4);
        if (i % 3 == 0) button->SetImageIndex(i % 10);
        items.push_back(button);
    }
    for (const char* caption : {"Стандартная", "Форматирование", "Рисование"}) {
        TdxBar* bar = manager->Bars()->Add();
        bar->SetCaption(caption);
        bars.push_back(bar);
    }
}

void CustomizeTest::TearDown() {
    // The dialog is closed while the designer and the message recorder are still in place, and
    // before the base class takes down the rest.
    if (bars::CustomizationFormExists()) CloseDialog();
    SetBarDesigner(manager, nullptr);
    platform::TApplication::SetMessageBoxProc(nullptr);
    WindowsTest::TearDown();
}

void CustomizeTest::Design() {
    manager->SetDesigning(true, false);
    SetBarDesigner(manager, &designer);
}

TdxBarCustomizationForm* CustomizeTest::Open() {
    manager->SetCustomizing(true);
    Pump();
    // The cast gives null when no dialog came up or it is of another class, so callers can check
    // for that.
    return dynamic_cast<TdxBarCustomizationForm*>(CustomizationForm());
}

void CustomizeTest::CloseDialog() {
    if (TdxBarCustomCustomizationForm* dialog = CustomizationForm()) dialog->Close();
    Pump();
}

std::vector<std::string> CustomizeTest::Rows(platform::TCustomListBox* list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list->Count(); ++i) rows.push_back(list->Items()->Get(i));
    return rows;
}

// Reads the manager and not the dialog, which gives the tests an independent list to compare the
// rows with.
std::vector<std::string> CustomizeTest::CategoryCaptions(int category) {
    std::vector<std::string> captions;
    for (int i = 0; i < manager->ItemCount(); ++i)
        if (manager->Items(i)->Category() == category) captions.push_back(manager->Items(i)->Caption());
    return captions;
}

void CustomizeTest::SaveWindow(platform::TWinControl* control, const std::string& name) {
    Pump();
    screen->SaveWindowScreenshot(control->Handle(), OutputPath(name));
}

}  // namespace bars::testing
