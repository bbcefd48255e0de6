// The texts of the tab and page controls.
#include "ui/controls/tabs/pc_strings.h"

#include "ui/foundation/core/exception.h"

namespace controls {

using foundation::TResString;

// The %d and %s places are filled by whoever raises the error, so a changed text must keep their
// number, kind and order. The table in AddPCStrings holds the addresses of these objects.
const TResString scxPCImageListIndexError{"Index (%d) must be between 0 and %d"};
const TResString scxPCNoBaseImages{"BaseImages is not assigned"};
const TResString scxPCNoRegisteredStyles{"There are no styles registered"};
const TResString scxPCPageIndexError{"%d is an invalid PageIndex value.  PageIndex must be between 0 and %d"};
const TResString scxPCPainterClassError{"PCPainterClass is nil"};
const TResString scxPCStandardStyleError{"%s is an unsupported standard style"};
const TResString scxPCStyleNameError{"%s is an unregistered style name"};
const TResString scxPCTabCountEqualsZero{"Tabs.Count = 0"};
const TResString scxPCTabIndexError{"Tab's index (%d) out of bounds"};
const TResString scxPCTabVisibleIndexOutsOfBounds{"TabVisibleIndex (%d) must be between 0 and %d"};
const TResString scxPCVisibleTabListEmpty{"There are no visible tabs"};
const TResString scxPCAllowRotateError{"%s style does not support rotation of tabs"};

namespace {

constexpr const char* kProductKey = "cxPageControl";
// Number of starts not yet matched by an end; the repository is touched just on the steps from 0
// to 1 and from 1 to 0.
int startCount = 0;

void AddPCStrings(foundation::TdxProductResourceStrings* product) {
    struct Entry {
        const char* id;
        const TResString* text;
    };
    // Pairs each text with the name it is registered under. A text added above needs its own entry
    // here to reach the repository.
    static const Entry entries[] = {
        {"scxPCImageListIndexError", &scxPCImageListIndexError},
        {"scxPCNoBaseImages", &scxPCNoBaseImages},
        {"scxPCNoRegisteredStyles", &scxPCNoRegisteredStyles},
        {"scxPCPageIndexError", &scxPCPageIndexError},
        {"scxPCPainterClassError", &scxPCPainterClassError},
        {"scxPCStandardStyleError", &scxPCStandardStyleError},
        {"scxPCStyleNameError", &scxPCStyleNameError},
        {"scxPCTabCountEqualsZero", &scxPCTabCountEqualsZero},
        {"scxPCTabIndexError", &scxPCTabIndexError},
        {"scxPCTabVisibleIndexOutsOfBounds", &scxPCTabVisibleIndexOutsOfBounds},
        {"scxPCVisibleTabListEmpty", &scxPCVisibleTabListEmpty},
        {"scxPCAllowRotateError", &scxPCAllowRotateError},
    };
    for (const Entry& e : entries) foundation::InvokeOwnerHandler(product, e.id, e.text);
}

}  // namespace

void RegisterPCStrings() {
    // The old value is tested: two starts see 0 and 1, so the first alone adds the product.
    if (startCount++ == 0) foundation::ResourceStringsRepository()->AddProduct(kProductKey, &AddPCStrings);
}

void UnregisterPCStrings() {
    // The first test ignores an end without a start, which would otherwise drive the count below
    // zero and make the next start skip its registration.
    if (startCount > 0 && --startCount == 0) foundation::ResourceStringsRepository()->RemoveProduct(kProductKey);
}

// The message arrives already resolved and formatted. The factory's empty-list error, for
// instance, begins "TcxPCPaintersFactory.GetDefaultStyleID: ".
void RaisePCError(const char* className, const char* routine, const std::string& message) {
    throw foundation::EdxException(std::string(className) + "." + routine + ": " + message);
}

}  // namespace controls
