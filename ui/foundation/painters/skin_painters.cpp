// The skin painter registry.
#include "ui/foundation/painters/skin_painters.h"

#include <algorithm>
#include <memory>

#include "platform/rtl/textcase.h"

namespace foundation {

using platform::TObject;

// Keeps painter registrations in a list sorted by name and tells listeners when one comes or goes.
// Register and Unregister look the name up ignoring case, change the list, and only then notify,
// so a handler already sees the new contents. The lookups scan from the front and stop at the
// first match. One process-wide pointer holds the registry, and it is null before
// CreateSkinPainterRegistry and after FreeSkinPainterRegistry.
TcxExtendedStylePainterInfo::TcxExtendedStylePainterInfo(const std::string& name,
                                                         TcxLookAndFeelPainterClass painter, TObject* data)
    : name_(name), painter_(painter), data_(data) {}

TcxExtendedStylePainterInfo::~TcxExtendedStylePainterInfo() { TObject::Free(data_); }

bool TcxExtendedStylePainters::Register(const std::string& name, TcxLookAndFeelPainterClass painter, TObject* data) {
    TcxExtendedStylePainterInfo* existing = nullptr;
    if (FindInfoByName(name, existing) >= 0) return false;
    // Stored as a TObject pointer because the sort callback casts its untyped pointers back to
    // TObject before going down to the entry type.
    Add(static_cast<TObject*>(new TcxExtendedStylePainterInfo(name, painter, data)));
    SortByName();
    NotifyListeners(painter);
    return true;
}

bool TcxExtendedStylePainters::Unregister(const std::string& name) {
    TcxExtendedStylePainterInfo* info = nullptr;
    const int index = FindInfoByName(name, info);
    if (index < 0) return false;
    Delete(index);
    // The entry has left the list but lives until this guard runs at return, even if a handler
    // throws, so Painter() can still be read below.
    struct FreeAtEnd {
        TObject* object;
        ~FreeAtEnd() { TObject::Free(object); }
    } freeAtEnd{info};
    NotifyListeners(info->Painter());
    return true;
}

bool TcxExtendedStylePainters::PainterByName(const std::string& name, TcxLookAndFeelPainterClass& painter) const {
    TcxExtendedStylePainterInfo* info = nullptr;
    if (FindInfoByName(name, info) < 0) return false;
    painter = info->Painter();
    return true;
}

int TcxExtendedStylePainters::FindInfoByName(const std::string& name, TcxExtendedStylePainterInfo*& info) const {
    for (int i = 0; i < Count(); ++i)
        if (platform::AnsiSameText(Items(i)->Name(), name)) {
            info = Items(i);
            return i;
        }
    return -1;
}

bool TcxExtendedStylePainters::DataOfPainter(TcxLookAndFeelPainterClass painter, TObject*& data) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Painter() == painter) {
            data = Items(i)->Data();
            return true;
        }
    // A miss clears the output here, while PainterByName leaves its output untouched.
    data = nullptr;
    return false;
}

void TcxExtendedStylePainters::AddListener(IcxLookAndFeelSkinListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void TcxExtendedStylePainters::RemoveListener(IcxLookAndFeelSkinListener* listener) {
    std::erase(listeners_, listener);
}

void TcxExtendedStylePainters::NotifyListeners(TcxLookAndFeelPainterClass painter) {
    const std::vector<IcxLookAndFeelSkinListener*> snapshot = listeners_;
    // With listeners A, B, C, if C removes A in its handler, B is still told and A is skipped by
    // the check against the live list.
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        if (std::find(listeners_.begin(), listeners_.end(), *it) != listeners_.end()) (*it)->SkinPaintersChanged(painter);
}

void TcxExtendedStylePainters::SortByName() {
    // This comparison need not agree with the case-insensitive lookup, which is linear and does
    // not rely on the order.
    Sort([](void* a, void* b) {
        return platform::AnsiCompareStr(static_cast<TcxExtendedStylePainterInfo*>(static_cast<TObject*>(a))->Name(),
                                        static_cast<TcxExtendedStylePainterInfo*>(static_cast<TObject*>(b))->Name());
    });
}

namespace {
std::unique_ptr<TcxExtendedStylePainters> registry;
}  // namespace

TcxExtendedStylePainters* SkinPainterRegistry() { return registry.get(); }
void CreateSkinPainterRegistry() { registry = std::make_unique<TcxExtendedStylePainters>(); }
void FreeSkinPainterRegistry() { registry.reset(); }

}  // namespace foundation
