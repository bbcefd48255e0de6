// The wrapped form of filter criteria: the wrapper's one property, Filter,
// holds the criteria's properties as a nested property list.
#include "ui/data/filter/filter_wrapper.h"

#include "platform/rtl/filer.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/data/values/data_strings.h"

namespace data {

namespace {

// A wildcard is stored as a text of one character.
char ReadWildcard(platform::TReader& reader) {
    const std::string text = reader.ReadString();
    // The size counts bytes, so an empty text is refused, and so is a single character that takes
    // several bytes in UTF-8.
    if (text.size() != 1) RaiseReadError();
    return text[0];
}

// The properties of the criteria as the wrapper's Filter stores them: the
// published ones that differ from their defaults, then those the criteria
// define themselves.
class TFilterProperties : public platform::Derive<TFilterProperties, platform::TPersistent> {
public:
    // Borrows the criteria, which have to outlive this object; it is created on the stack for a
    // single read or write.
    explicit TFilterProperties(TcxFilterCriteria* filter) : filter_(filter) {}

    // One definition serves both directions. The last argument of each property tells the writer
    // whether to store it; a value left out at its default is not reset by reading, so the
    // criteria keep what they had.
    void DefineProperties(platform::TFiler* filer) override {
        TcxFilterCriteria* filter = filter_;
        filer->DefineProperty(
            "MaxValueListCount",
            [filter](platform::TReader& r) { filter->SetMaxValueListCount(static_cast<int>(r.ReadInteger())); },
            [filter](platform::TWriter& w) { w.WriteInteger(filter->MaxValueListCount()); },
            filter->MaxValueListCount() != 0);
        filer->DefineProperty(
            "Options",
            [filter](platform::TReader& r) {
                // Keeps the low five bits only, so unknown options in a stored value are dropped:
                // 37 (binary 100101) becomes 5.
                filter->SetOptions(static_cast<TcxFilterCriteriaOptions>(r.ReadInteger()) & 31u);
            },
            [filter](platform::TWriter& w) { w.WriteInteger(filter->Options()); }, filter->Options() != 0);
        filer->DefineProperty(
            "PercentWildcard", [filter](platform::TReader& r) { filter->SetPercentWildcard(ReadWildcard(r)); },
            [filter](platform::TWriter& w) { w.WriteString(std::string(1, filter->PercentWildcard())); },
            filter->PercentWildcard() != '%');
        filer->DefineProperty(
            "UnderscoreWildcard", [filter](platform::TReader& r) { filter->SetUnderscoreWildcard(ReadWildcard(r)); },
            [filter](platform::TWriter& w) { w.WriteString(std::string(1, filter->UnderscoreWildcard())); },
            filter->UnderscoreWildcard() != '_');
        // Comes last, so the criteria's own data are written after the options and wildcards, and
        // a reader meets those settings first.
        filter->DefineProperties(filer);
    }

private:
    TcxFilterCriteria* filter_;
};

}  // namespace

void TFilterWrapper::DefineProperties(platform::TFiler* filer) {
    TcxFilterCriteria* filter = filter_;
    // Without criteria no property is defined at all, so the lambdas below never hold a null
    // pointer.
    if (!filter) return;
    // The binary value is itself a complete property list, handled by a second reader or writer on
    // the inner stream. The constant true stores Filter even if all the criteria's properties are
    // at their defaults.
    filer->DefineBinaryProperty(
        "Filter",
        [filter](platform::TStream& stream) {
            TFilterProperties properties(filter);
            platform::TReader(stream).ReadProperties(&properties);
        },
        [filter](platform::TStream& stream) {
            TFilterProperties properties(filter);
            platform::TWriter(stream).WriteProperties(&properties);
        },
        true);
}

void TcxFilterCriteria::WriteWrapped(platform::TStream& stream) {
    TFilterWrapper wrapper(nullptr);
    wrapper.SetFilter(this);
    // Marks the criteria as being saved through the wrapper. The flag is cleared on both ways out,
    // as a leftover would affect later work on the same criteria.
    inWrapperSave_ = true;
    try {
        // The writer is local to the try block, so it is destroyed before the flag is cleared.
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
    // Holds the change lock over the whole read, so the setters run inside one locked section.
    // Each way out unlocks exactly once; after a failure the properties read so far remain, since
    // nothing is rolled back here.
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
