// The look-and-feel object: the kind, native style and skin name a control
// draws with, inherited from a master or from the one root look-and-feel of
// the process and resolved to one painter class; the controller component
// that edits the root; and the start-up of the root.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "platform/rtl/component.h"
#include "platform/rtl/event.h"
#include "ui/foundation/core/interfaces.h"
#include "ui/foundation/core/object_lists.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/foundation/painters/skin_painters.h"
#include "ui/foundation/theme/theme_manager.h"

namespace foundation {

class TcxLookAndFeel;
class TcxSystemPaletteChangedNotifier;

enum TcxLookAndFeelValue { lfvKind = 0, lfvNativeStyle = 1, lfvSkinName = 2 };
// Bit n for value n.
using TcxLookAndFeelValues = std::uint8_t;
constexpr TcxLookAndFeelValues LookAndFeelValueBit(TcxLookAndFeelValue value) {
    return static_cast<TcxLookAndFeelValues>(1u << value);
}
constexpr TcxLookAndFeelValues lfvAll = 7;
using TdxSkinName = std::string;

struct TcxLookAndFeelData {
    TcxLookAndFeelKind kind = lfUltraFlat;
    bool nativeStyle = false;
    TdxSkinName skinName;
    TcxLookAndFeelPainterClass painter = nullptr;
    bool useSkins = true;
};

// Implemented by whatever follows a look-and-feel: other look-and-feel
// objects, the controller, controls and styles.
class IcxLookAndFeelListener {
public:
    virtual platform::TObject* GetObject() = 0;
    virtual void MasterChanged(TcxLookAndFeel* sender, TcxLookAndFeelValues changedValues) = 0;
    virtual void MasterDestroying(TcxLookAndFeel* sender) = 0;

protected:
    ~IcxLookAndFeelListener() = default;
};

class TcxLookAndFeel : public platform::Derive<TcxLookAndFeel, TcxInterfacedPersistent>,
                       public IcxLookAndFeelListener,
                       public IcxLookAndFeelSkinListener {
public:
    using TChangedEvent = platform::TEvent<void(TcxLookAndFeel* sender, TcxLookAndFeelValues changedValues)>;

    // Follows the root at once when there is one.
    explicit TcxLookAndFeel(platform::TPersistent* owner = nullptr);
    ~TcxLookAndFeel() override;
    TcxLookAndFeel(const TcxLookAndFeel&) = delete;
    TcxLookAndFeel& operator=(const TcxLookAndFeel&) = delete;

    TcxLookAndFeelValues AssignedValues() const { return assignedValues_; }
    void SetAssignedValues(TcxLookAndFeelValues values);
    TcxLookAndFeelKind Kind() const { return current_.kind; }
    void SetKind(TcxLookAndFeelKind value);
    bool NativeStyle() const { return current_.nativeStyle; }
    void SetNativeStyle(bool value);
    const TdxSkinName& SkinName() const { return current_.skinName; }
    void SetSkinName(const TdxSkinName& value);

    // The override painter when set, else the resolved painter.
    TcxLookAndFeelPainterClass ActivePainter() const;
    TcxLookAndFeelPainterClass PainterClassFor(TdxThemedObjectType part) const;
    TcxLookAndFeelPainterClass PainterForThemeParts(TdxThemedObjectTypes parts) const;
    TcxLookAndFeelPainterClass OverridePainter() const { return overridePainter_; }
    void SetOverridePainter(TcxLookAndFeelPainterClass painter) { overridePainter_ = painter; }
    TcxLookAndFeelPainterClass SkinPainter() const { return skinPainter_; }
    void SetSkinPainter(TcxLookAndFeelPainterClass painter) { skinPainter_ = painter; }

    // Null follows the root; the root follows nobody.
    void ChangeMaster(TcxLookAndFeel* master);
    TcxLookAndFeel* Master() const { return master_; }
    TcxLookAndFeel* MasterOrRoot() const;
    bool IsRoot() const { return isRoot_; }

    // `object` must answer IcxLookAndFeelListener; a controller is taken
    // only by the root.
    void AddChangeListener(platform::TPersistent* object);
    void RemoveChangeListener(platform::TPersistent* object);
    int ChangeListenerCount() const { return listeners_.Count(); }

    void Refresh();
    void ResetAssignedValues() { SetAssignedValues(0); }
    // 0 flat, 1 standard, 2 ultra-flat, 3 native, 4 Office 11; other
    // numbers are ignored.
    void SetPaintStyle(int style);

    void Assign(platform::TPersistent* source) override;
    void DefineProperties(platform::TFiler* filer) override;

    // IcxLookAndFeelListener.
    platform::TObject* GetObject() override { return this; }
    void MasterChanged(TcxLookAndFeel* sender, TcxLookAndFeelValues changedValues) override;
    void MasterDestroying(TcxLookAndFeel* sender) override;
    // IcxLookAndFeelSkinListener.
    void SkinPaintersChanged(TcxLookAndFeelPainterClass painter) override;

    TChangedEvent OnChanged;

    // Creating and freeing the root (the unit's start-up and shut-down).
    void MarkRoot() { isRoot_ = true; }

protected:
    virtual void UpdateCurrentState();
    virtual TcxLookAndFeelKind EffectiveKind() const;
    virtual bool EffectiveNativeStyle() const;
    virtual TdxSkinName EffectiveSkinName() const;
    virtual TcxLookAndFeelPainterClass EffectiveSkinPainter() const;
    virtual bool FindSkinPainter(const TdxSkinName& name, TcxLookAndFeelPainterClass& painter) const;
    virtual void SystemColorsChanged();

    TcxLookAndFeelKind MasterKind() const;
    bool MasterNativeStyle() const;
    TdxSkinName MasterSkinName() const;
    TcxLookAndFeelPainterClass MasterSkinPainter() const;
    void NotifyChanged(TcxLookAndFeelValues changedValues);
    void SavePreviousState();
    void CheckStateChanges();

private:
    void ResolvePainter();
    void SyncSkinListening();
    bool Listed(platform::TObject* object) const { return listed_.count(object) != 0; }
    // A look and feel answers IcxLookAndFeelListener by its class: one that
    // follows this one is listed without the cross cast, which every
    // control, style and grid item would pay as it is made.
    void AddFollower(TcxLookAndFeel* follower);
    void Enlist(platform::TPersistent* listener);

    TcxLookAndFeelValues assignedValues_ = 0;
    TcxObjectList listeners_{false};
    std::unordered_set<platform::TObject*> listed_;
    TcxLookAndFeelData current_;
    TcxLookAndFeelData data_;
    bool destroying_ = false;
    bool isRoot_ = false;
    TcxLookAndFeel* master_ = nullptr;
    TcxLookAndFeelPainterClass overridePainter_ = nullptr;
    TcxLookAndFeelPainterClass skinPainter_ = nullptr;
    TcxLookAndFeelData previous_;
    std::unique_ptr<TcxSystemPaletteChangedNotifier> notifier_;
    bool skinListening_ = false;
};

// Edits the root look-and-feel; the program's main form carries one.
class TcxLookAndFeelController : public platform::Derive<TcxLookAndFeelController, platform::TComponent>,
                                 public IcxLookAndFeelListener {
public:
    explicit TcxLookAndFeelController(platform::TComponent* owner);
    ~TcxLookAndFeelController() override;

    // Without a root: lfUltraFlat, False and an empty name; writes do
    // nothing.
    TcxLookAndFeelKind Kind() const;
    void SetKind(TcxLookAndFeelKind value);
    bool NativeStyle() const;
    void SetNativeStyle(bool value);
    TdxSkinName SkinName() const;
    void SetSkinName(const TdxSkinName& value);

    platform::TObject* GetObject() override { return this; }
    // Both matter only to a form designer, which the run time has none of.
    void MasterChanged(TcxLookAndFeel* sender, TcxLookAndFeelValues changedValues) override;
    void MasterDestroying(TcxLookAndFeel* sender) override;
    virtual void Reset();
};

// The root of the process; null outside the unit's lifetime.
TcxLookAndFeel* RootLookAndFeelInstance();
// The number of controllers attached to the root.
int LookAndFeelControllerCount();
void CreateRootLookAndFeel();
void FreeRootLookAndFeel();
// Adds the units that create and free the root and register the style
// class for form streaming to the platform's unit registry.
void AddLookAndFeelUnits();

}  // namespace foundation
