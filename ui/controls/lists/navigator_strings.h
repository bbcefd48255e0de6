// The data navigator's texts: the default hints of its sixteen buttons and
// the delete confirmation.
#pragma once

#include "ui/foundation/core/resource_strings.h"

namespace controls {

// Declares the navigator's texts as constants, one hint for each button and the question asked
// before a delete. The navigator code passes them to ResolveResString at the moment a text is
// needed. Hints are reached through the index table, so a new one also needs an entry there.
extern const foundation::TResString cxNavigatorHint_First;
extern const foundation::TResString cxNavigatorHint_PriorPage;
extern const foundation::TResString cxNavigatorHint_Prior;
extern const foundation::TResString cxNavigatorHint_Next;
extern const foundation::TResString cxNavigatorHint_NextPage;
extern const foundation::TResString cxNavigatorHint_Last;
extern const foundation::TResString cxNavigatorHint_Insert;
extern const foundation::TResString cxNavigatorHint_Append;
extern const foundation::TResString cxNavigatorHint_Delete;
extern const foundation::TResString cxNavigatorHint_Edit;
extern const foundation::TResString cxNavigatorHint_Post;
extern const foundation::TResString cxNavigatorHint_Cancel;
extern const foundation::TResString cxNavigatorHint_Refresh;
extern const foundation::TResString cxNavigatorHint_SaveBookmark;
extern const foundation::TResString cxNavigatorHint_GotoBookmark;
extern const foundation::TResString cxNavigatorHint_Filter;
// Used directly, not through the table: RunButtonAction shows it with OK and Cancel when
// ConfirmDelete is on.
extern const foundation::TResString cxNavigator_DeleteRecordQuestion;

// The hints by button index.
extern const foundation::TResString* const NavigatorHints[16];

}  // namespace controls
