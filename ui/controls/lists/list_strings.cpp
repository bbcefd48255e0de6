// The texts of the list controls.
#include "ui/controls/lists/list_strings.h"

#include "ui/editors/edit_strings.h"

namespace controls {

using foundation::TResString;
using namespace editors;

// The blank after "number" is a no-break space.
const TResString cxSCheckListBoxItemLimit{
    "The number\u00A0of items cannot be greater than 64, if the EditValueFormat is cvfInteger"};

// Entry order has to follow the NBDI_ indexes, because DefaultButtonHint uses the button index as
// the subscript: entry 8 is the Delete hint, matching NBDI_DELETE. The table holds addresses, so a
// text is resolved when a hint is asked for, not when the table is built.
const TResString* const NavigatorHints[16] = {
    &cxNavigatorHint_First,    &cxNavigatorHint_PriorPage, &cxNavigatorHint_Prior,        &cxNavigatorHint_Next,
    &cxNavigatorHint_NextPage, &cxNavigatorHint_Last,      &cxNavigatorHint_Insert,       &cxNavigatorHint_Append,
    &cxNavigatorHint_Delete,   &cxNavigatorHint_Edit,      &cxNavigatorHint_Post,         &cxNavigatorHint_Cancel,
    &cxNavigatorHint_Refresh,  &cxNavigatorHint_SaveBookmark, &cxNavigatorHint_GotoBookmark, &cxNavigatorHint_Filter,
};

}  // namespace controls
