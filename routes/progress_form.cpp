// The exchange's progress window.
#include "routes/progress_form.h"

#include "platform/forms/std_buttons.h"
#include "ui/editors_ext/progress_bar.h"

namespace routes {

using namespace platform;

// Builds a fixed dialog in code and routes its events: the abort button calls Stop, and every
// request to close is refused. Stop is empty until the creator sets it.
TFormProgress::TFormProgress(TComponent* owner) : Derive(owner)
{
    SetBorderStyle(bsDialog);
    SetPosition(poDesktopCenter);
    SetClientSize(342, 100);

    ProgressBar = new ui::TcxProgressBar(this);
    ProgressBar->SetName("ProgressBar");
    ProgressBar->SetBounds(10, 20, 321, 21);
    ProgressBar->SetParent(this);

    btnAbort = new TButton(this);
    btnAbort->SetName("btnAbort");
    btnAbort->SetCaption("Прервать");
    btnAbort->SetBounds(134, 60, 75, 25);
    btnAbort->SetParent(this);
    btnAbort->OnClick = [this](TObject* sender) { btnAbortClick(sender); };

    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

void TFormProgress::btnAbortClick(TObject*)
{
    // Calling an empty std::function would throw.
    if (Stop)
        Stop();
}

void TFormProgress::FormClose(TObject*, TCloseAction& action)
{
    // Hiding or freeing the window here would pull it away from the polling thread; TProgress
    // frees it instead.
    action = caNone;
}

} // namespace routes
