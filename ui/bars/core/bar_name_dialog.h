// The bar name dialog the manager shows when it makes or renames a bar; the
// customization side supplies it.
#pragma once

#include <string>

namespace bars {

class TdxBar;
class TdxBarManager;

// Shows the dialog with `caption` (none of `bar` when a new bar is named);
// true when the user confirmed, `caption` then holding the new text.
bool AskBarName(TdxBarManager* manager, TdxBar* bar, std::string& caption);

}  // namespace bars
