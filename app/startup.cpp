// The program's start-up and shut-down.
#include "app/startup.h"

#include "app/main_form.h"
#include "app/message_dialog.h"
#include "platform/backend/startup.h"
#include "app/services.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/units.h"
#include "ui/bars/core/units.h"
#include "ui/controls/buttons/radio_group.h"
#include "ui/controls/tabs/tab_painters_unit.h"
#include "ui/data/filter/filter_texts.h"
#include "ui/data/locale/locale_units.h"
#include "ui/data/values/values_units.h"
#include "ui/editors/check_box.h"
#include "ui/editors/units.h"
#include "ui/editors_ext/default_editors.h"
#include "ui/editors_ext/image_combo_box.h"
#include "ui/editors_ext/numeric_filter_helpers.h"
#include "ui/editors_ext/progress_bar_properties.h"
#include "ui/foundation/containers/container_utils.h"
#include "ui/foundation/containers/custom_popup_window.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/core/units.h"
#include "ui/foundation/fading/fader.h"
#include "ui/foundation/graphics/png_image.h"
#include "ui/foundation/graphics/text_layout.h"
#include "ui/foundation/graphics/units.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"
#include "ui/foundation/theme/units.h"
#include "ui/grid/core/grid_units.h"
#include "ui/skins/user_skin.h"

namespace app {

namespace {

// Brings up the GUI library, the units of the control libraries and the program's services, and
// takes them down in the reverse order. RunEditor starts the backend, builds a TProgram as a local
// object, creates the main form and runs the message loop; the shut-down is that object's
// destructor. The services object is owned by TProgram, and the route data is handed a plain
// pointer to it.
const char* const ProgramTitle = "Trevanto";

// The calls stand in dependency order, from the foundation up to the grid, the bars and the skins;
// a new library's call belongs after those it builds on.
void AddProgramUnits() {
    foundation::ComputePlatformFlags();
    foundation::AddCoreUnits();
    foundation::AddThemeUnits();
    foundation::AddGraphicsUnits();
    foundation::AddPNGImageUnits();
    foundation::AddTextLayoutUnits();
    foundation::AddPainterUnits();
    foundation::AddLookAndFeelUnits();
    foundation::AddControlsUnits();
    foundation::AddFadingUnits();
    foundation::AddContainerUtilityUnits();
    foundation::AddPopupWindowUnits();
    data::AddDataValueUnits();
    data::AddLocaleUnits();
    data::AddFilterTextUnits();
    editors::AddEditorUnits();
    editors::AddCheckBoxUnits();
    editors::AddNumberEditorUnits();
    ui::AddProgressBarUnit();
    ui::AddImageComboBoxUnit();
    controls::AddButtonsUnits();
    controls::AddTabPainterUnits();
    grid::AddGridUnits();
    bars::AddBarsUnits();
    skins::AddSkinUnits();
}

}  // namespace

TProgram::TProgram() {
    platform::InitializeForms();
    AddProgramUnits();
    // Comes after AddProgramUnits, so that the list of units is complete by now.
    platform::InitializeUnits();
    // Grid columns without their own editor take the defaults.
    editors::RegisterDefaultEditors();
    // services_ keeps the ownership, so the pointer handed out on the next line stays valid until
    // the destructor withdraws it.
    services_ = std::make_unique<TProgramServices>();
    routes::SetAppServices(services_.get());
    platform::Application->SetTitle(ProgramTitle);
    // Errors that reach the message loop are shown in the program's own box.
    platform::Application->OnException = [](platform::TObject*, platform::Exception* e) { ShowError(e->what()); };
    // The look of the library's controls: flat, native where themes exist.
    if (foundation::TcxLookAndFeel* root = foundation::RootLookAndFeelInstance()) {
        root->SetKind(foundation::lfFlat);
        root->SetNativeStyle(true);
    }
}

TProgram::~TProgram() {
    // The windows go first, while their boxes and the settings still work:
    // the main window frees the binding and saves the settings as it goes.
    if (platform::Application) {
        // The exception handler stays set while the windows are destroyed and is dropped after
        // them.
        platform::Application->DestroyComponents();
        platform::Application->OnException = nullptr;
    }
    // Withdrawn before the reset below, so that the route data is not left with a pointer to a
    // deleted object.
    routes::SetAppServices(nullptr);
    services_.reset();
    editors::UnregisterDefaultEditors();
    platform::FinalizeUnits();
    platform::FinalizeForms();
}

int RunEditor() {
    platform::StartBackendOrExit("trevanto");
    // Built after the backend has started and destroyed after Run has returned.
    TProgram program;
    platform::Application->CreateForm<TMainForm>();
    platform::Application->Run();
    return 0;
}

}  // namespace app
