// The filter control test fixture.
#include "ui/controls/filter/tests/filter_fixture.h"

#include <filesystem>
#include <sstream>

#include "platform/rtl/streams.h"
#include "platform/rtl/units.h"
#include "ui/data/values/value_types.h"
#include "ui/editors/text_edit.h"
#include "ui/editors/units.h"

namespace controls::testing {

// Builds the form, the view with its three items and the folder for files, in that order, on top
// of the base fixture. Editor units are added before InitializeUnits runs, and both come before
// the first control. The form owns the view and the controls from MakeControl, so deleting it ends
// them all. The helpers turn rows, criteria and the open editor into strings that tests can
// compare.
void FilterTest::SetUp() {
    ControlsTest::SetUp();
    editors::AddEditorUnits();
    platform::InitializeUnits();
    form = MakeForm();
    view = new TestView(form);
    name = view->AddItem(1, "Name", "Name", data::TcxStringValueType::Class());
    count = view->AddItem(2, "Count", "Count", data::TcxIntegerValueType::Class());
    city = view->AddItem(3, "City", "City", data::TcxStringValueType::Class());
    tempDir = OutputPath("filter_files");
    std::filesystem::create_directories(tempDir);
}

// The form goes before the base fixture is torn down. A derived fixture may have deleted it
// already and set it to null, which delete accepts.
void FilterTest::TearDown() {
    delete form;
    ControlsTest::TearDown();
}

TcxFilterControl* FilterTest::MakeControl(int width, int height) {
    auto* control = new TcxFilterControl(form);
    control->SetParent(form);
    control->SetBounds(0, 0, width, height);
    // Linked last, when the control already has its parent and size.
    control->SetLinkComponent(view);
    return control;
}

std::string FilterTest::Dump(TcxCustomFilterControl* control) {
    std::ostringstream out;
    for (TcxCustomRowViewInfo* row : control->Rows()) {
        out << row->depth << ' ';
        if (row->IsGroup()) {
            out << "G " << static_cast<TcxGroupViewInfo*>(row)->boolOperator;
        } else {
            auto* condition = static_cast<TcxConditionViewInfo*>(row);
            out << "C " << condition->itemText << ' ' << condition->operatorText << " [";
            for (int i = 0; i < condition->values->Count(); ++i)
                out << (i ? "|" : "") << condition->ValueDisplayText(i);
            out << ']';
        }
        out << '\n';
    }
    return out.str();
}

std::string FilterTest::CriteriaBytes(data::TcxFilterCriteria* criteria) {
    // Always writes version 3, whatever version the criteria are set to, so two results can be
    // compared.
    platform::TMemoryStream stream;
    criteria->WriteBinary(stream, 3);
    return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

std::string FilterTest::EditorText(TcxCustomFilterControl* control) {
    // No open editor and an editor that is not a text edit both end as null here and give an empty
    // string.
    auto* text = dynamic_cast<editors::TcxCustomTextEdit*>(control->ValueEditor());
    return text ? text->DisplayText() : std::string();
}

void FilterTest::Type(const std::string& text) {
    screen->TypeText(text);
    Pump();
}

void FilterTest::Press(std::uint16_t key) {
    screen->PressKey(key);
    Pump();
}

std::string FilterTest::TempPath(const std::string& file) const { return tempDir + "/" + file; }

}  // namespace controls::testing
