// The tab painter registry.
#include "ui/controls/tabs/painters_factory.h"

#include <algorithm>

#include "ui/controls/tabs/pc_strings.h"

namespace controls {

namespace {
// Created by the first registration and reset when the last class leaves, so a pointer from
// PaintersFactory() must not be kept across an unregistration.
std::unique_ptr<TcxPCPaintersFactory> factory;
constexpr const char* kFactory = "TcxPCPaintersFactory";
}  // namespace

TcxPCPaintersFactory* PaintersFactory() { return factory.get(); }

void RegisterPCPainterClass(const TcxPCPainterClass* cls) {
    if (!factory) factory = std::make_unique<TcxPCPaintersFactory>();
    auto& list = factory->classes_;
    // A class already listed keeps its first place, so registering it twice neither duplicates it
    // nor changes which class the scans meet first. The list holds bare pointers, so a class must
    // outlive its registration.
    if (std::find(list.begin(), list.end(), cls) == list.end()) list.push_back(cls);
}

void UnregisterPCPainterClass(const TcxPCPainterClass* cls) {
    if (!factory) return;
    auto& list = factory->classes_;
    list.erase(std::remove(list.begin(), list.end(), cls), list.end());
    if (list.empty()) factory.reset();
}

const TcxPCPainterClass* TcxPCPaintersFactory::GetPainterClassByStyleID(TcxPCStyleID id) const {
    for (const TcxPCPainterClass* cls : classes_)
        if (cls->StyleID() == id) return cls;
    return nullptr;
}

TcxPCStyleID TcxPCPaintersFactory::GetStyleIDByLookAndFeel(foundation::TcxLookAndFeel* lookAndFeel) const {
    // The reverse scan lets the class registered last win when several fit.
    for (auto it = classes_.rbegin(); it != classes_.rend(); ++it)
        if ((*it)->FitsLookAndFeel(lookAndFeel)) return (*it)->StyleID();
    return -1;
}

TcxPCStyleID TcxPCPaintersFactory::GetDefaultStyleID(foundation::TcxLookAndFeel* lookAndFeel) const {
    if (classes_.empty())
        RaisePCError(kFactory, "GetDefaultStyleID", foundation::ResolveResString(scxPCNoRegisteredStyles));
    for (auto it = classes_.rbegin(); it != classes_.rend(); ++it)
        if ((*it)->IsNativeStyle(lookAndFeel)) return (*it)->StyleID();
    // With no native style, the fallback is the class registered first, the opposite end from
    // where the scan began. The check for an empty list above is what makes front() valid.
    return classes_.front()->StyleID();
}

std::unique_ptr<TcxPCCustomPainter> TcxPCPaintersFactory::GetPainterInstance(const TcxPCPainterClass* cls,
                                                                             TcxCustomTabControl* control) {
    if (cls == nullptr)
        RaisePCError(kFactory, "GetPainterInstance", foundation::ResolveResString(scxPCPainterClassError));
    auto painter = cls->Create(control);
    // The painter is told its class after construction, so constructors cannot rely on it.
    painter->SetPainterClass(cls);
    return painter;
}

}  // namespace controls
