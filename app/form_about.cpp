// The About box.
#include "app/form_about.h"

#include <dlfcn.h>

#include <algorithm>

#include "platform/forms/control_canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/label.h"
#include "routes/kkm_commands.h"
#include "routes/vemtar9_dll.h"
#include "ui/controls/buttons/button.h"

namespace app {

using namespace platform;

// Composes the texts of the About box and lays them out in a dialog as wide as the longest one
// needs. The constructor calls VersionText and DriverText twice, first to measure and then to fill
// the labels, so both calls have to give the same text.
std::string VersionText() { return std::string("Версия ") + TREVANTO_VERSION; }

std::string DriverText() {
    if (!routes::Vemtar9Dll || !routes::Vemtar9Dll->GetErrorDesc) return routes::MsgNoDriver;
    // The file the binding loaded, found from one of its entries.
    Dl_info info{};
    // When dladdr finds no library for the address it returns 0, and the text then goes without a
    // path.
    if (dladdr(reinterpret_cast<void*>(routes::Vemtar9Dll->GetErrorDesc), &info) && info.dli_fname)
        return std::string("Драйвер ККМ загружен: ") + info.dli_fname;
    return "Драйвер ККМ загружен";
}

TFormAbout::TFormAbout(TComponent* owner) : Derive(owner) {
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetCaption("О программе");

    // As wide as the longest line, the library's path included.
    TScreenCanvas canvas;
    canvas.Font()->Assign(Font());
    // The labels are 32 narrower than the window, so the added 56 leaves 24 to spare. A text 400
    // wide gives a window of 456 and labels of 424; up to 244 the minimum of 300 holds.
    const int width = std::max(300, std::max(canvas.TextWidth(VersionText()), canvas.TextWidth(DriverText())) + 56);
    SetClientSize(width, 140);
    auto label = [this, width](const char* name, const std::string& text, int top, int height) {
        auto* l = new TLabel(this);
        l->SetName(name);
        l->SetAutoSize(false);
        l->SetCaption(text);
        l->SetBounds(16, top, width - 32, height);
        l->SetParent(this);
        return l;
    };
    LabelProduct = label("LabelProduct", "Trevanto", 12, 28);
    LabelProduct->Font()->SetSize(14);
    LabelProduct->Font()->SetStyle(fsBold);
    LabelVersion = label("LabelVersion", VersionText(), 48, 20);
    LabelDriver = label("LabelDriver", DriverText(), 72, 20);

    btnOK = new controls::TcxButton(this);
    btnOK->SetName("btnOK");
    btnOK->SetCaption("OK");
    btnOK->SetDefault(true);
    btnOK->SetCancel(true);
    btnOK->SetModalResult(mrOk);
    btnOK->SetBounds((width - 75) / 2, 104, 75, 25);
    btnOK->SetParent(this);
}

}  // namespace app
