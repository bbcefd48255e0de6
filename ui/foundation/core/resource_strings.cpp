// The resource strings repository and its products.
#include "ui/foundation/core/resource_strings.h"

#include <algorithm>

#include "platform/rtl/textcase.h"
#include "platform/user/ui_text.h"

namespace foundation {

namespace {
// Keeps localisable texts grouped by product in one process-wide repository. AddProduct constructs
// a product, whose constructor runs the given callback at once, and the callback fills the product
// through AddResString, which keeps identifiers sorted and unique. Reading a text bypasses the
// repository: ResolveResString takes the string itself to the platform's language catalogue, so
// removing a product does not stop its texts from resolving.
std::unique_ptr<TdxResourceStringsRepository>& Repository() {
    static std::unique_ptr<TdxResourceStringsRepository> repository;
    return repository;
}
}  // namespace

std::string ResStringText(const TResString& resString) {
    return resString.Text ? std::string(platform::UiTextIn("component library", resString.Text)) : std::string();
}

std::string ResolveResString(const TResString& resString) { return ResStringText(resString); }

TdxProductResourceStrings::TdxProductResourceStrings(const std::string& name,
                                                     TdxAddResourceStringsProcedure initialize)
    : name_(name), initialize_(initialize) {
    if (initialize_) initialize_(this);
}

void TdxProductResourceStrings::AddResString(const std::string& identifier, const TResString* resString) {
    auto at = std::lower_bound(names_.begin(), names_.end(), identifier, [](const Entry& e, const std::string& id) {
        return platform::AnsiCompareText(e.identifier, id) < 0;
    });
    // The search stops at the first entry not below the identifier, so a duplicate can only be
    // here. The first registration stays: after "sOk", a later "SOK" is dropped.
    if (at != names_.end() && platform::AnsiCompareText(at->identifier, identifier) == 0) return;
    names_.insert(at, Entry{identifier, resString});
}

// Keys are not checked for duplicates, so a key added twice needs two removals, each taking the
// first match.
void TdxResourceStringsRepository::AddProduct(const std::string& name, TdxAddResourceStringsProcedure initialize) {
    products_.push_back(std::make_unique<TdxProductResourceStrings>(name, initialize));
}

void TdxResourceStringsRepository::RemoveProduct(const std::string& name) {
    const int index = FindProduct(name);
    if (index >= 0) products_.erase(products_.begin() + index);
}

int TdxResourceStringsRepository::FindProduct(const std::string& name) const {
    for (int i = 0; i < ProductCount(); ++i)
        if (products_[i]->Name() == name) return i;
    return -1;
}

void TdxResourceStringsRepository::AddListener(IdxLocalizerListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void TdxResourceStringsRepository::RemoveListener(IdxLocalizerListener* listener) {
    std::erase(listeners_, listener);
}

TdxResourceStringsRepository* ResourceStringsRepository() {
    // After FreeResourceStringsRepository the next call builds a new, empty repository, and
    // pointers obtained earlier are dangling.
    if (!Repository()) Repository() = std::make_unique<TdxResourceStringsRepository>();
    return Repository().get();
}

void FreeResourceStringsRepository() { Repository().reset(); }

}  // namespace foundation
