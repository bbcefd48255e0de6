// The texts of the list controls: the navigator's default hints of its
// sixteen buttons and its delete confirmation, and the check list box's
// item limit.
#pragma once

#include "ui/foundation/core/resource_strings.h"

namespace controls {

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
extern const foundation::TResString cxNavigator_DeleteRecordQuestion;
extern const foundation::TResString cxSCheckListBoxItemLimit;

// The hints by button index.
extern const foundation::TResString* const NavigatorHints[16];

}  // namespace controls
