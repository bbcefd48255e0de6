// Criteria for the tests: fields with an identifier, a name, a caption and a
// column of values, conditions that read those columns, and counts of the
// change notices and value reads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/filer.h"
#include "platform/rtl/textcase.h"
#include "ui/data/filter/filter_criteria.h"

namespace data::test {

class TestField : public platform::Derive<TestField, platform::TObject> {
public:
    TestField(int id, std::string name, std::string caption = {}, std::vector<platform::Variant> values = {})
        : id(id), name(std::move(name)), caption(std::move(caption)), values(std::move(values)) {}
    int id;
    std::string name;
    std::string caption;
    std::vector<platform::Variant> values;
    int reads = 0;
};

class TestCondition : public platform::Derive<TestCondition, TcxFilterCriteriaItem> {
public:
    using Derive::Derive;
    void RecordValue(int recordIndex, platform::Variant& value) override {
        auto* field = static_cast<TestField*>(Link());
        ++field->reads;
        value = field->values.at(static_cast<std::size_t>(recordIndex));
    }
    std::string FieldCaption() override { return Link() ? static_cast<TestField*>(Link())->caption : std::string(); }
    std::string FieldName() override { return Link() ? static_cast<TestField*>(Link())->name : std::string(); }
};

class TestCriteria : public platform::Derive<TestCriteria, TcxFilterCriteria> {
public:
    // Adds a field the criteria know; it lives as long as the criteria.
    TestField* AddField(int id, const std::string& name, const std::string& caption = {},
                        std::vector<platform::Variant> values = {}) {
        fields.push_back(std::make_unique<TestField>(id, name, caption.empty() ? name : caption, std::move(values)));
        return fields.back().get();
    }

    int LinkIdentifier(platform::TObject* link) override { return link ? static_cast<TestField*>(link)->id : -1; }
    std::string LinkName(platform::TObject* link) override {
        return link ? static_cast<TestField*>(link)->name : std::string();
    }
    platform::TObject* LinkOfIdentifier(int identifier) override {
        for (auto& field : fields)
            if (field->id == identifier) return field.get();
        return nullptr;
    }
    platform::TObject* LinkOfName(const std::string& name) override {
        for (auto& field : fields)
            if (platform::SameText(field->name, name)) return field.get();
        return nullptr;
    }
    void FireChanged() override {
        ++changes;
        TcxFilterCriteria::FireChanged();
    }
    platform::ClassRef<TcxFilterCriteriaItem> ConditionClass() override {
        return platform::ClassOf<TestCondition>();
    }
    // As the data controller's criteria do: the binary form as the
    // property "Criteria".
    void DefineProperties(platform::TFiler* filer) override {
        filer->DefineBinaryProperty(
            "Criteria", [this](platform::TStream& s) { ReadBinary(s); },
            [this](platform::TStream& s) { StoreToStream(s); }, CriteriaStored());
    }

    std::vector<std::unique_ptr<TestField>> fields;
    int changes = 0;
};

}  // namespace data::test
