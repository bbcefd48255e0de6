// The fixture of the filter control tests: a served view whose filterable
// items are the fields of test criteria (captions, IDs, names and value
// types), the headless screen, and a filter control linked to the view on a
// form; with a text dump of the rows to compare states.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/rtl/component.h"
#include "ui/controls/filter/filter_control.h"
#include "ui/controls/filter/filter_control_criteria.h"
#include "ui/data/filter/tests/test_criteria.h"
#include "ui/foundation/controls/tests/controls_test_support.h"

namespace controls::testing {

class TestView : public platform::Derive<TestView, platform::TComponent>, public IcxFilterControl {
public:
    explicit TestView(platform::TComponent* owner) : Derive(owner) {}
    data::test::TestField* AddItem(int id, const std::string& name, const std::string& caption,
                                   data::TcxValueTypeClass type) {
        types.push_back(type);
        return criteria.AddField(id, name, caption);
    }
    std::string GetCaption(int index) override { return criteria.fields[index]->caption; }
    int GetCount() override { return static_cast<int>(criteria.fields.size()); }
    data::TcxFilterCriteria* GetCriteria() override { return &criteria; }
    platform::TObject* GetItemLink(int index) override { return criteria.fields[index].get(); }
    int GetItemLinkID(int index) override { return criteria.fields[index]->id; }
    std::string GetItemLinkName(int index) override { return criteria.fields[index]->name; }
    std::string GetFieldName(int index) override { return criteria.fields[index]->name; }
    editors::TcxCustomEditProperties* GetProperties(int index) override {
        return index < static_cast<int>(properties.size()) ? properties[index] : nullptr;
    }
    data::TcxValueTypeClass GetValueType(int index) override { return types[index]; }

    data::test::TestCriteria criteria;
    std::vector<data::TcxValueTypeClass> types;
    // The items' editor properties by index; none beyond the list.
    std::vector<editors::TcxCustomEditProperties*> properties;
};

// A component that offers no filter interface.
class PlainComponent : public platform::Derive<PlainComponent, platform::TComponent> {
public:
    using Derive::Derive;
};

class FilterTest : public foundation::testing::ControlsTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A control of 400 x 200 on the form, linked to the view.
    TcxFilterControl* MakeControl(int width = 400, int height = 200);
    // One line per row: depth, then "G <operator>" or
    // "C <item> <operator> [values]".
    static std::string Dump(TcxCustomFilterControl* control);
    static std::string CriteriaBytes(data::TcxFilterCriteria* criteria);
    std::string TempPath(const std::string& name) const;
    // The text the open value editor shows.
    static std::string EditorText(TcxCustomFilterControl* control);
    // Types into the focused window and delivers the messages.
    void Type(const std::string& text);
    void Press(std::uint16_t key);

    platform::TForm* form = nullptr;
    TestView* view = nullptr;
    data::test::TestField* name = nullptr;   // string, ID 1
    data::test::TestField* count = nullptr;  // integer, ID 2
    data::test::TestField* city = nullptr;   // string, ID 3
    std::string tempDir;
};

}  // namespace controls::testing
