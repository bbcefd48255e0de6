// The texts of the list controls.
#include "ui/controls/lists/list_strings.h"

namespace controls {

using foundation::TResString;

const TResString cxNavigatorHint_First{"First record"};
const TResString cxNavigatorHint_PriorPage{"Prior page"};
const TResString cxNavigatorHint_Prior{"Prior record"};
const TResString cxNavigatorHint_Next{"Next record"};
const TResString cxNavigatorHint_NextPage{"Next page"};
const TResString cxNavigatorHint_Last{"Last record"};
const TResString cxNavigatorHint_Insert{"Insert record"};
const TResString cxNavigatorHint_Append{"Append record"};
const TResString cxNavigatorHint_Delete{"Delete record"};
const TResString cxNavigatorHint_Edit{"Edit record"};
const TResString cxNavigatorHint_Post{"Post edit"};
const TResString cxNavigatorHint_Cancel{"Cancel edit"};
const TResString cxNavigatorHint_Refresh{"Refresh data"};
const TResString cxNavigatorHint_SaveBookmark{"Save Bookmark"};
const TResString cxNavigatorHint_GotoBookmark{"Goto Bookmark"};
const TResString cxNavigatorHint_Filter{"Filter data"};
const TResString cxNavigator_DeleteRecordQuestion{"Delete record?"};
// The blank after "number" is a no-break space.
const TResString cxSCheckListBoxItemLimit{
    "The number\u00A0of items cannot be greater than 64, if the EditValueFormat is cvfInteger"};

const TResString* const NavigatorHints[16] = {
    &cxNavigatorHint_First,  &cxNavigatorHint_PriorPage, &cxNavigatorHint_Prior,        &cxNavigatorHint_Next,
    &cxNavigatorHint_NextPage, &cxNavigatorHint_Last,    &cxNavigatorHint_Insert,       &cxNavigatorHint_Append,
    &cxNavigatorHint_Delete, &cxNavigatorHint_Edit,      &cxNavigatorHint_Post,         &cxNavigatorHint_Cancel,
    &cxNavigatorHint_Refresh, &cxNavigatorHint_SaveBookmark, &cxNavigatorHint_GotoBookmark, &cxNavigatorHint_Filter,
};

}  // namespace controls
