// The texts of the engine's limits and of the standard mask's blank check.
#include "ui/editors/mask_strings.h"

namespace editors {

using foundation::TResString;

// Holds the message texts for the regular-expression engine's limits and for a standard mask whose
// blank could be typed, and offers them to the resource strings repository as one product.
// Registering passes the repository a callback that adds each string to the product under its own
// name. Unregistering goes by the same product key, so it takes out just what registering put in.
const TResString scxRegExprEscapeAtEnd{"A character is expected after '\\'"};
const TResString scxRegExprTooDeep{"Groups and quantifiers are nested more than 200 levels deep"};
const TResString scxRegExprTooBigBound{"A quantifier bound cannot exceed 1000"};
const TResString scxRegExprTooComplex{"The regular expression needs more than 20000 states"};
const TResString scxMaskEditBlankAccepted{"The blank character '%s' is one that the mask accepts"};

namespace {

// A text added above needs its own line here too, or the product goes without it.
void AddMaskStrings(foundation::TdxProductResourceStrings* product) {
    foundation::InvokeOwnerHandler(product, "scxRegExprEscapeAtEnd", &scxRegExprEscapeAtEnd);
    foundation::InvokeOwnerHandler(product, "scxRegExprTooDeep", &scxRegExprTooDeep);
    foundation::InvokeOwnerHandler(product, "scxRegExprTooBigBound", &scxRegExprTooBigBound);
    foundation::InvokeOwnerHandler(product, "scxRegExprTooComplex", &scxRegExprTooComplex);
    foundation::InvokeOwnerHandler(product, "scxMaskEditBlankAccepted", &scxMaskEditBlankAccepted);
}

}  // namespace

void RegisterMaskStrings() { foundation::ResourceStringsRepository()->AddProduct(cxMaskEditProductKey, &AddMaskStrings); }

void UnregisterMaskStrings() { foundation::ResourceStringsRepository()->RemoveProduct(cxMaskEditProductKey); }

}  // namespace editors
