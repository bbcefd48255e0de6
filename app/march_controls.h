// What the route editors' parameter boxes share: the "Параметры" group box
// with its labelled rows, the route number, the editors whose modified flags
// tell of unsaved changes, and the helpers that move values between the
// editors and the route.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/form_march.h"
#include "platform/base/currency.h"

namespace controls {
class TcxGroupBox;
}

namespace platform {
class Variant;
}

namespace editors {
class TcxComboBox;
class TcxCurrencyEdit;
class TcxCustomEdit;
class TcxCustomEditProperties;
class TcxMaskEdit;
class TcxTextEdit;
}  // namespace editors

namespace app {

// The display format of money in the route editors.
extern const char* const MoneyFormat;

// An empty, null or unassigned value: the editor stands for "unset".
bool IsBlank(const platform::Variant& value);
// The editor's text; "" when it is blank.
std::string TextOf(editors::TcxCustomEdit* edit);
// An empty text clears the edit.
void SetEditText(editors::TcxCustomEdit* edit, const std::string& text);
// A number typed or held as a value; none when blank or no number.
std::optional<double> FloatOf(const platform::Variant& value);
// The amount in the edit rounded to the nearest; NotSetMoney when empty.
// Beyond the money range it is the limit on its side, never a wrapped value.
platform::Currency MoneyOf(editors::TcxCurrencyEdit* edit);
// NotSetMoney clears the edit.
void SetMoney(editors::TcxCurrencyEdit* edit, platform::Currency value);
// Rejects typed input with the message. The editor shows again `kept`, the
// value it held (in the text it shows while focused), so that a mistyped
// entry loses nothing: leaving the editor again takes the kept value back.
// A blank `kept` empties the editor; only then may `properties` be null.
void RejectInput(editors::TcxCustomEditProperties* properties, const platform::Variant& kept,
                 platform::Variant& displayValue, std::string& errorText, bool& error, const std::string& message);
// The money check of a fee or a fare of the edit: an empty input means
// unset; one outside 0 (or above 0) to 65535.00, however many digits it has,
// is rejected naming the field and the edit keeps its value.
void CheckMoney(editors::TcxCustomEdit* edit, platform::Variant& displayValue, std::string& errorText, bool& error,
                bool zeroAllowed, const char* field);

editors::TcxCurrencyEdit* NewMoneyEdit(platform::TComponent* owner, const char* name);
editors::TcxTextEdit* NewTextEdit(platform::TComponent* owner, const char* name, int maxLength);
// A right-aligned edit that takes only what the regular expression allows.
editors::TcxMaskEdit* NewMaskEdit(platform::TComponent* owner, const char* name, const char* mask);
// A fixed drop-down list of the items.
editors::TcxComboBox* NewListCombo(platform::TComponent* owner, const char* name,
                                   const std::vector<const char*>& items);
// The rigidity list "Жесткий", "Мягкий".
editors::TcxComboBox* NewTypJestCombo(platform::TComponent* owner);
// The combo's item index as a route byte: 255 when nothing is chosen.
std::uint8_t IndexByte(editors::TcxComboBox* combo);
// A route byte back into the combo: beyond its items nothing is chosen.
void SetIndexByte(editors::TcxComboBox* combo, std::uint8_t value);

class TParamsMarchForm : public platform::Derive<TParamsMarchForm, TFormMarch> {
public:
    TParamsMarchForm(platform::TComponent* owner, std::uint8_t kind, int numMarchLength);

    controls::TcxGroupBox* GroupBox = nullptr;
    editors::TcxTextEdit* EditNumMarch = nullptr;
    // The name lines and the group of the extended kinds; null in the others.
    editors::TcxTextEdit* EditNameMarch1 = nullptr;
    editors::TcxTextEdit* EditNameMarch2 = nullptr;
    editors::TcxMaskEdit* EditGroup = nullptr;

    bool IsModified() override;
    void SetModified(bool value) override;

    // The caption of the label before the editor; "" when it has none.
    std::string LabelCaption(const editors::TcxCustomEdit* edit) const;

protected:
    // A row of the group box: the label (none for nullptr) and the editor,
    // which joins the data editors.
    void AddRow(const char* caption, editors::TcxCustomEdit* edit, int width);
    // Stores a text field; false, with a message naming the field, when the
    // route file's code page lacks one of its characters.
    static bool StoreText(bool stored, const std::string& badChar, const char* field);
    // The route number into the route; false, with its message, as above.
    bool StoreNumMarch();
    // The two name lines (12 characters each) and the group (1 to 8).
    void AddNameAndGroupRows();
    // The name lines and the group into the route: empty and 0 where the
    // kind has none; false, with its message, for a character the route
    // file cannot hold.
    bool StoreNamesAndGroup();
    void LoadNamesAndGroup();
    // The insurance fee's edit with its check (0 to 65535.00).
    editors::TcxCurrencyEdit* NewFeeEdit();
    // The editors whose modified flags tell of unsaved changes.
    std::vector<editors::TcxCustomEdit*> dataEdits_;
    std::vector<std::pair<const editors::TcxCustomEdit*, std::string>> labels_;

private:
    int nextRowTop_;
};

}  // namespace app
