// What the program's bar managers share: the look (XP style, the system
// font), no customizing, no layout storage, no menu animation, and bars that
// stay docked where the window put them.
#pragma once

#include <string>

namespace platform {
class TCustomForm;
}

namespace bars {
class TdxBar;
class TdxBarManager;
}  // namespace bars

namespace app {

bars::TdxBarManager* NewWindowBarManager(platform::TCustomForm* form);
// A bar docked at the top in the row, neither closed, customized nor reset
// by the user; the caller shows it once its links are there.
bars::TdxBar* NewTopBar(bars::TdxBarManager* manager, const std::string& name, const char* caption, int row);

}  // namespace app
