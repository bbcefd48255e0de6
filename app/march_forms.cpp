// Making route windows by kind.
#include "app/march_forms.h"

#include "app/city_editors.h"
#include "app/form_mejdugorod.h"
#include "app/form_prigorod.h"
#include "app/form_prigorod_m.h"
#include "app/main_frame.h"
#include "platform/forms/application.h"
#include "routes/march_data.h"

namespace app {

using namespace platform;

// Chooses the window class for a route kind, and later reaches the open windows through the main
// frame to refresh their tariffs. A new kind needs its own case here; without one the caller gets
// null.
TFormMarch* CreateMarchForm(std::uint8_t kind) {
    switch (kind) {
    case routes::mkGorod: return Application->CreateForm<TFormGorod>();
    case routes::mkPrigorod: return Application->CreateForm<TFormPrigorod>();
    case routes::mkMejdugorod: return Application->CreateForm<TFormMejdugorod>();
    case routes::mkGorodM: return Application->CreateForm<TFormGorodM>();
    case routes::mkPrigorodM: return Application->CreateForm<TFormPrigorodM>();
    case routes::mkMejdugorodM: return Application->CreateForm<TFormMejdugorodM>();
    default: return nullptr;
    }
}

void RefreshMarchForms() {
    TMainFrame* frame = MainFrame();
    // Without a main window there are no children to tell.
    if (!frame) return;
    TCustomForm* form = frame->FrameForm();
    // Other kinds of child window may be open too; the cast passes over them.
    for (int i = 0; i < form->MDIChildCount(); ++i)
        if (auto* march = dynamic_cast<TFormMarch*>(form->MDIChildren(i))) march->RefreshTarifs();
}

}  // namespace app
