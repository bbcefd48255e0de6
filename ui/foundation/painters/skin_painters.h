// The registry of extended (skin) painters: one painter class per skin name,
// with the skin's data object, and the look-and-feel objects that want to
// hear when a skin painter comes or goes.
#pragma once

#include <string>
#include <vector>

#include "ui/foundation/core/object_lists.h"
#include "ui/foundation/painters/custom_painter.h"

namespace foundation {

// Implemented by look-and-feel objects.
class IcxLookAndFeelSkinListener {
public:
    virtual void SkinPaintersChanged(TcxLookAndFeelPainterClass painter) = 0;

protected:
    ~IcxLookAndFeelSkinListener() = default;
};

class TcxExtendedStylePainterInfo : public platform::Derive<TcxExtendedStylePainterInfo, platform::TObject> {
public:
    // Takes ownership of `data`.
    TcxExtendedStylePainterInfo(const std::string& name, TcxLookAndFeelPainterClass painter, platform::TObject* data);
    ~TcxExtendedStylePainterInfo() override;

    const std::string& Name() const { return name_; }
    TcxLookAndFeelPainterClass Painter() const { return painter_; }
    platform::TObject* Data() const { return data_; }

private:
    std::string name_;
    TcxLookAndFeelPainterClass painter_;
    platform::TObject* data_;
};

class TcxExtendedStylePainters : public platform::Derive<TcxExtendedStylePainters, TcxObjectList> {
public:
    TcxExtendedStylePainters() = default;

    // False, and `data` stays the caller's, when the name (in any letter
    // case) is taken; otherwise the registration owns `data`.
    bool Register(const std::string& name, TcxLookAndFeelPainterClass painter, platform::TObject* data);
    // Frees the registration and its data; false for an unknown name.
    bool Unregister(const std::string& name);
    bool PainterByName(const std::string& name, TcxLookAndFeelPainterClass& painter) const;
    // The index of the first registration of the name ignoring case, or -1.
    int FindInfoByName(const std::string& name, TcxExtendedStylePainterInfo*& info) const;
    bool DataOfPainter(TcxLookAndFeelPainterClass painter, platform::TObject*& data) const;

    void AddListener(IcxLookAndFeelSkinListener* listener);
    void RemoveListener(IcxLookAndFeelSkinListener* listener);
    // Last to first, over the listeners registered when it starts, so a
    // listener may join or leave from its handler; one that has left is
    // not told.
    void NotifyListeners(TcxLookAndFeelPainterClass painter);
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    TcxExtendedStylePainterInfo* Items(int index) const { return At<TcxExtendedStylePainterInfo>(index); }

private:
    void SortByName();

    std::vector<IcxLookAndFeelSkinListener*> listeners_;
};

// The registry of the process (null outside the painter unit's lifetime).
TcxExtendedStylePainters* SkinPainterRegistry();
void CreateSkinPainterRegistry();
void FreeSkinPainterRegistry();

}  // namespace foundation
