// The About box: the program's name and version and whether the register
// driver library is loaded, from which file.
#pragma once

#include <string>

#include "platform/forms/form.h"

namespace controls {
class TcxButton;
}

namespace platform {
class TLabel;
}

namespace app {

class TFormAbout : public platform::Derive<TFormAbout, platform::TForm> {
public:
    explicit TFormAbout(platform::TComponent* owner);

    platform::TLabel* LabelProduct;
    platform::TLabel* LabelVersion;
    platform::TLabel* LabelDriver;
    controls::TcxButton* btnOK;
};

// "Версия " and the version of this build.
std::string VersionText();
// The driver library's file when it is loaded; the no-driver text otherwise.
std::string DriverText();

}  // namespace app
