// The window shown while the register exchanges: a progress bar and an abort
// button, which the user cannot close.
#pragma once

#include <functional>

#include "platform/forms/form.h"

namespace platform {
class TButton;
}

namespace ui {
class TcxProgressBar;
}

namespace routes {

class TFormProgress : public platform::Derive<TFormProgress, platform::TForm> {
public:
    explicit TFormProgress(platform::TComponent* owner);

    ui::TcxProgressBar* ProgressBar;
    platform::TButton* btnAbort;
    // The stop operation of the running job.
    std::function<void()> Stop;

private:
    void btnAbortClick(platform::TObject* sender);
    void FormClose(platform::TObject* sender, platform::TCloseAction& action);
};

} // namespace routes
