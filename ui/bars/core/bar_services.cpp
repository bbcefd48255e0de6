// The replaceable services of the bars and the painter classes by style.
#include "ui/bars/core/bar_services.h"

#include <map>

#include "ui/bars/hooks/bar_hooks.h"

namespace bars {

namespace {

// Built on the first call, so it is ready even for code that runs during static initialization.
// SetBarServices never leaves it holding null.
std::unique_ptr<TdxBarServices>& Installed() {
    static std::unique_ptr<TdxBarServices> services = std::make_unique<TdxBarServices>();
    return services;
}

// A function-local map, so a painter may register from a static initializer of another file,
// whatever the order of files.
std::map<TdxBarRealStyle, TdxBarPainterClass>& PainterClasses() {
    static std::map<TdxBarRealStyle, TdxBarPainterClass> classes;
    return classes;
}

}  // namespace

void TdxBarServices::InstallHooks() { InstallBarHooks(); }

void TdxBarServices::RemoveHooks() { RemoveBarHooks(); }

void TdxBarServices::CreateHintWindow() { CreateSharedHintWindow(); }

void TdxBarServices::FreeHintWindow() { FreeSharedHintWindow(); }

TdxBarServices* BarServices() { return Installed().get(); }

// The assignment destroys the former object, so a pointer taken earlier from BarServices must not
// be used afterwards.
void SetBarServices(std::unique_ptr<TdxBarServices> services) {
    Installed() = services ? std::move(services) : std::make_unique<TdxBarServices>();
}

void RegisterBarPainterClass(TdxBarRealStyle style, const TdxBarPainterClass& painterClass) {
    PainterClasses()[style] = painterClass;
}

void UnregisterBarPainterClass(TdxBarRealStyle style) { PainterClasses().erase(style); }

TdxBarPainterClass BarPainterClass(TdxBarRealStyle style) {
    // Looked up with find, since operator[] would add an empty class for an unregistered style and
    // hide the fallback.
    const auto& classes = PainterClasses();
    if (auto it = classes.find(style); it != classes.end()) return it->second;
    if (auto it = classes.find(brsStandard); it != classes.end()) return it->second;
    return {};
}

}  // namespace bars
