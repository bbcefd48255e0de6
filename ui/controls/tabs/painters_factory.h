// The registry of tab painter classes that turns a style number or a
// look-and-feel into a painter. Lookups scan in a fixed direction: a style
// number from the first registered class, the look-and-feel tests from the
// last, so that classes registered later win those.
#pragma once

#include <memory>
#include <vector>

#include "ui/controls/tabs/tab_painter.h"

namespace controls {

class TcxPCPaintersFactory {
public:
    int PainterClassCount() const { return static_cast<int>(classes_.size()); }
    const TcxPCPainterClass* PainterClass(int index) const { return classes_.at(index); }
    const TcxPCPainterClass* GetPainterClassByStyleID(TcxPCStyleID id) const;
    // -1 when no class fits.
    TcxPCStyleID GetStyleIDByLookAndFeel(foundation::TcxLookAndFeel* lookAndFeel) const;
    TcxPCStyleID GetDefaultStyleID(foundation::TcxLookAndFeel* lookAndFeel) const;
    static std::unique_ptr<TcxPCCustomPainter> GetPainterInstance(const TcxPCPainterClass* cls,
                                                                  TcxCustomTabControl* control);
    static void ReleasePainter(std::unique_ptr<TcxPCCustomPainter>& painter) { painter.reset(); }

private:
    friend void RegisterPCPainterClass(const TcxPCPainterClass* cls);
    friend void UnregisterPCPainterClass(const TcxPCPainterClass* cls);
    std::vector<const TcxPCPainterClass*> classes_;
};

void RegisterPCPainterClass(const TcxPCPainterClass* cls);
void UnregisterPCPainterClass(const TcxPCPainterClass* cls);
// None before the first registration and after the last unregistration.
TcxPCPaintersFactory* PaintersFactory();

}  // namespace controls
