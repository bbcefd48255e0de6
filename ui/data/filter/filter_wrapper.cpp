// The wrapped form of filter criteria: the published properties that
// differ from their defaults, then the criteria's own defined properties,
// each under the "Filter." prefix.
#include "ui/data/filter/filter_wrapper.h"

#include "platform/rtl/filer.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/data/values/data_strings.h"

namespace data {

namespace {

// Hands every definition on with the property's path in front of its name.
class TPrefixFiler : public platform::TFiler {
public:
    TPrefixFiler(platform::TFiler& inner, std::string prefix)
        : TFiler(inner.Stream()), inner_(inner), prefix_(std::move(prefix)) {}

    void DefineProperty(const std::string& name, const platform::TReaderProc& read,
                        const platform::TWriterProc& write, bool hasData) override {
        inner_.DefineProperty(prefix_ + name, read, write, hasData);
    }
    void DefineBinaryProperty(const std::string& name, const platform::TStreamProc& read,
                              const platform::TStreamProc& write, bool hasData) override {
        inner_.DefineBinaryProperty(prefix_ + name, read, write, hasData);
    }

private:
    platform::TFiler& inner_;
    std::string prefix_;
};

// A wildcard is stored as a text of one character.
char ReadWildcard(platform::TReader& reader) {
    const std::string text = reader.ReadString();
    if (text.size() != 1) RaiseReadError();
    return text[0];
}

}  // namespace

void TFilterWrapper::DefineProperties(platform::TFiler* filer) {
    TcxFilterCriteria* filter = filter_;
    if (!filter) return;
    filer->DefineProperty(
        "Filter.MaxValueListCount",
        [filter](platform::TReader& r) { filter->SetMaxValueListCount(static_cast<int>(r.ReadInteger())); },
        [filter](platform::TWriter& w) { w.WriteInteger(filter->MaxValueListCount()); },
        filter->MaxValueListCount() != 0);
    filer->DefineProperty(
        "Filter.Options",
        [filter](platform::TReader& r) {
            filter->SetOptions(static_cast<TcxFilterCriteriaOptions>(r.ReadInteger()) & 31u);
        },
        [filter](platform::TWriter& w) { w.WriteInteger(filter->Options()); }, filter->Options() != 0);
    filer->DefineProperty(
        "Filter.PercentWildcard", [filter](platform::TReader& r) { filter->SetPercentWildcard(ReadWildcard(r)); },
        [filter](platform::TWriter& w) { w.WriteString(std::string(1, filter->PercentWildcard())); },
        filter->PercentWildcard() != '%');
    filer->DefineProperty(
        "Filter.UnderscoreWildcard",
        [filter](platform::TReader& r) { filter->SetUnderscoreWildcard(ReadWildcard(r)); },
        [filter](platform::TWriter& w) { w.WriteString(std::string(1, filter->UnderscoreWildcard())); },
        filter->UnderscoreWildcard() != '_');
    TPrefixFiler prefixed(*filer, "Filter.");
    filter->DefineProperties(&prefixed);
}

void TcxFilterCriteria::WriteWrapped(platform::TStream& stream) {
    TFilterWrapper wrapper(nullptr);
    wrapper.SetFilter(this);
    inWrapperSave_ = true;
    try {
        platform::TWriter writer(stream);
        writer.WriteProperties(&wrapper);
    } catch (...) {
        inWrapperSave_ = false;
        throw;
    }
    inWrapperSave_ = false;
}

void TcxFilterCriteria::ReadWrapped(platform::TStream& stream) {
    TFilterWrapper wrapper(nullptr);
    wrapper.SetFilter(this);
    LockChanges();
    try {
        platform::TReader reader(stream);
        reader.ReadProperties(&wrapper);
    } catch (...) {
        UnlockChanges();
        throw;
    }
    UnlockChanges();
}

}  // namespace data
