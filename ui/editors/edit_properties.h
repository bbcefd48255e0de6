// The root of every editor kind's properties: the settings shared by the
// controls, repository items and grid columns that use them, delivered
// through one change protocol (an update count with one pending change and
// a change lock); and the registry of editor kinds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/forms/control_types.h"
#include "platform/rtl/event.h"
#include "platform/rtl/shortcut.h"
#include "platform/rtl/variant.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/core/interfaces.h"

namespace foundation {
class TcxCanvas;
class TcxFreeNotificator;
class TcxRegisteredClasses;
}  // namespace foundation

namespace platform {
class TComponent;
}

namespace editors {

class TcxEditButtons;
class TcxCustomEdit;
class TcxCustomEditStyle;
class TcxCustomEditViewData;
class TcxCustomEditViewInfo;

// What a size measurement may use: a height or width to keep (-1 none)
// and the most lines a text may take.
struct TcxEditSizeProperties {
    int Height = -1;
    int MaxLineCount = 0;
    int Width = -1;
};

using TcxEditButtonClickEvent = platform::TEvent<void(platform::TObject* sender, int buttonIndex)>;
using TcxEditValidateEvent = platform::TEvent<void(platform::TObject* sender, platform::Variant& displayValue,
                                                   std::string& errorText, bool& error)>;
using TcxEditClosePopupEvent = platform::TEvent<void(platform::TObject* sender, int reason)>;

enum TcxEditButtonsViewStyle : std::uint8_t { bvsNormal, bvsButtonsOnly, bvsButtonsAutoWidth };

class TcxCustomEditProperties : public platform::Derive<TcxCustomEditProperties, foundation::TcxInterfacedPersistent> {
public:
    explicit TcxCustomEditProperties(platform::TPersistent* owner);
    ~TcxCustomEditProperties() override;

    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool value);
    bool BeepOnError() const { return beepOnError_; }
    void SetBeepOnError(bool value) { beepOnError_ = value; }
    TcxEditButtons* Buttons() const { return buttons_.get(); }
    void SetButtons(TcxEditButtons* value);
    TcxEditButtonsViewStyle ButtonsViewStyle() const { return buttonsViewStyle_; }
    void SetButtonsViewStyle(TcxEditButtonsViewStyle value);
    platform::TShortCut ClearKey() const { return clearKey_; }
    void SetClearKey(platform::TShortCut value) { clearKey_ = value; }
    platform::TShortCut ClickKey() const { return clickKey_; }
    void SetClickKey(platform::TShortCut value) { clickKey_ = value; }
    bool ImmediatePost() const { return immediatePost_; }
    void SetImmediatePost(bool value) { immediatePost_ = value; }
    double MaxValue() { return ResolveMaxValue(); }
    void SetMaxValue(double value);
    double MinValue() { return ResolveMinValue(); }
    void SetMinValue(double value);
    // The assigned value; else the provider's default; else False.
    bool ReadOnly();
    void SetReadOnly(bool value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    bool UseLeftAlignmentOnEditing() const { return useLeftAlignmentOnEditing_; }
    void SetUseLeftAlignmentOnEditing(bool value);
    bool UseMouseWheel() const { return useMouseWheel_; }
    void SetUseMouseWheel(bool value) { useMouseWheel_ = value; }
    bool ValidateOnEnter() const { return validateOnEnter_; }
    void SetValidateOnEnter(bool value) { validateOnEnter_ = value; }

    // The facade: the stored values, with the default horizontal alignment
    // in place of an unassigned one. A change through it stores all its
    // values.
    TcxEditAlignment* Alignment();
    virtual void WriteAlignment(TcxEditAlignment* value);
    // The values actually assigned.
    TcxEditAlignment* StoredAlignment() const { return storedAlignment_.get(); }
    TcxCustomEditPropertiesValues* AssignedValues() const { return assignedValues_.get(); }
    void SetAssignedValues(TcxCustomEditPropertiesValues* value) { assignedValues_->Assign(value); }

    bool ChangeLock() const { return changeLock_; }
    void SetChangeLock(bool value) { changeLock_ = value; }
    // Takes on the source's settings under the change lock: the editor
    // they belong to is told nothing (an in-place editor being prepared).
    void AssignQuietly(TcxCustomEditProperties* source);
    bool IsChanging() const { return changingLevel_ > 0; }
    int UpdateCount() const { return updateCount_; }
    bool HasPendingChange() const { return pendingChange_; }
    // Grows with every change of a setting, also one an update or the change
    // lock holds back: what was laid out under another count may look
    // different now. The default values provider is not a setting (shared
    // properties take each user's in turn).
    unsigned ChangeCount() const { return changeCount_; }
    IcxEditDefaultValuesProvider* DefaultValuesProvider() const { return provider_; }
    void SetDefaultValuesProvider(IcxEditDefaultValuesProvider* value);
    virtual void ClearDefaultValuesProvider() { provider_ = nullptr; }
    bool IsEditable();
    bool UsesDataDisplayFormatWhenUnfocused();

    virtual bool CanValidate() { return false; }
    virtual bool DefaultUseLeftAlignmentOnEditing() { return true; }
    virtual void NotifyPropertiesChanged();
    virtual platform::TAlignment GetDefaultHorzAlignment();
    virtual std::uint8_t GetDisplayFormatOptions() { return 0; }
    virtual double ResolveMaxValue();
    virtual double ResolveMinValue();
    virtual std::string GetDefaultErrorText(int errorKind);
    virtual bool UsesDataDisplayFormat(bool editFocused);
    virtual bool HasDisplayValue() { return false; }
    virtual bool WantsTabKey() { return false; }
    virtual bool IsDisplayFocusDependent() { return true; }
    virtual bool CanCompareEditValue() { return false; }
    virtual void CopyStateTo(TcxCustomEditProperties*) {}
    virtual bool CompareDisplayValues(const platform::Variant& a, const platform::Variant& b);
    virtual void GetDisplayTextOfValue(const platform::Variant& value, std::u16string& text, bool editFocused);
    virtual std::uint8_t GetEditModeFlags() { return 0; }
    virtual std::uint16_t GetFeatureFlags();
    virtual bool IsActivationChar(char) { return false; }
    virtual bool IsEditValueValid(platform::Variant&, bool) { return true; }
    virtual bool CanResetEditValue() { return false; }
    virtual void EditToDisplayValue(const platform::Variant& displayValue, platform::Variant& editValue,
                                    bool editFocused);
    virtual void ResetAssignedValues();
    virtual bool IsDisplayFormatted(bool) { return false; }
    // The editor control class of the kind, and a new editor of it.
    virtual const platform::TClassInfo& GetContainerClass();
    virtual TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace);
    // The class of the kind's editor styles (TcxEditStyle here), for the
    // editor to make its styles of.
    virtual foundation::TcxContainerStyleClass GetEditStyleClass();
    // The kind's view data for one style and in-place flag (the preview
    // flag is kept in it), and the kind's empty view info; the caller owns
    // both.
    virtual TcxCustomEditViewData* CreateViewData(TcxCustomEditStyle* style, bool isInplace, bool previewMode = false);
    virtual TcxCustomEditViewInfo* CreateViewInfo();
    // A new object of the same class, without owner, nothing assigned.
    TcxCustomEditProperties* CreateBlankCopy();
    // The content size of a value, through a view data of its own.
    platform::TSize MeasureContentSize(foundation::TcxCanvas* canvas, TcxCustomEditStyle* style, bool isInplace,
                                       const platform::Variant& value, const TcxEditSizeProperties& sizeProperties);

    // Forwards the free notifications of the components it watches to
    // HandleFreeNotification.
    foundation::TcxFreeNotificator* FreeNotificator() const { return freeNotificator_.get(); }
    virtual void HandleFreeNotification(platform::TComponent*) {}

    // Which values are stored with a form: the alignment when something is
    // assigned in it, the bounds and ReadOnly while assigned, the left
    // alignment on editing when it differs from the kind's default, and
    // Transparent unless the kind never stores it.
    bool IsAlignmentStored() const;
    bool IsMaxValueStored() const { return assignedValues_->MaxValue(); }
    bool IsMinValueStored() const { return assignedValues_->MinValue(); }
    bool IsReadOnlyStored() const { return assignedValues_->ReadOnly(); }
    bool IsUseLeftAlignmentOnEditingStored();
    virtual bool IsTransparentStored() const { return true; }
    // Whether the kind publishes a property of that name (the bounds of the
    // text kinds); none in the base.
    virtual bool PublishesProperty(const std::string&) const { return false; }

    // Copies the settings and the public handlers (not the internal ones)
    // inside one update.
    void Assign(platform::TPersistent* source) override;
    platform::TPersistent* GetOwner() override { return owner_; }

    TcxEditButtonClickEvent OnButtonClick;
    platform::TNotifyEvent OnChange;
    TcxEditClosePopupEvent OnClosePopup;
    platform::TNotifyEvent OnEditValueChanged;
    TcxEditValidateEvent OnValidate;
    // Set by the owner (an editor or a repository item).
    platform::TNotifyEvent OnPropertiesChanged;

protected:
    // A kind's constructor puts the assigned values of its kind in place of
    // the base ones (the flags already set are copied over).
    void ReplaceAssignedValues(std::unique_ptr<TcxCustomEditPropertiesValues> values);
    virtual void AlignmentChanged(platform::TObject* sender);
    virtual void ButtonsChanged(platform::TObject* sender);

private:
    friend void cxPersistentBeginUpdate(TcxCustomEditProperties* p);
    friend void cxPersistentEndUpdate(TcxCustomEditProperties* p, bool firePending);
    friend void cxPersistentChanged(TcxCustomEditProperties* p);

    platform::TPersistent* owner_;
    bool autoSelect_ = true;
    bool beepOnError_ = false;
    std::unique_ptr<TcxEditButtons> buttons_;
    TcxEditButtonsViewStyle buttonsViewStyle_ = bvsNormal;
    bool pendingChange_ = false;
    unsigned changeCount_ = 0;
    platform::TShortCut clearKey_ = 0;
    platform::TShortCut clickKey_ = 16397;
    bool immediatePost_ = false;
    std::unique_ptr<TcxEditAlignment> storedAlignment_;
    int changingLevel_ = 0;
    double maxValue_ = 0;
    double minValue_ = 0;
    bool readOnly_ = false;
    bool transparent_ = false;
    int updateCount_ = 0;
    bool useLeftAlignmentOnEditing_ = true;
    bool useMouseWheel_ = true;
    bool validateOnEnter_ = false;
    std::unique_ptr<TcxEditAlignment> alignment_;
    std::unique_ptr<TcxCustomEditPropertiesValues> assignedValues_;
    bool changeLock_ = false;
    IcxEditDefaultValuesProvider* provider_ = nullptr;
    std::unique_ptr<foundation::TcxFreeNotificator> freeNotificator_;
};

// The screen cursor an in-place editor shows while the wheel scrolls.
inline constexpr platform::TCursor crcxEditMouseWheel = 4101;

void cxPersistentBeginUpdate(TcxCustomEditProperties* p);
void cxPersistentEndUpdate(TcxCustomEditProperties* p, bool firePending = true);
void cxPersistentChanged(TcxCustomEditProperties* p);
bool cxIsUpdateLocked(TcxCustomEditProperties* p);

// An update of the properties for the life of the scope (the end fires the
// pending change, also when an exception leaves the scope).
class TcxPropertiesUpdateScope {
public:
    explicit TcxPropertiesUpdateScope(TcxCustomEditProperties* p) : p_(p) { cxPersistentBeginUpdate(p_); }
    ~TcxPropertiesUpdateScope() { cxPersistentEndUpdate(p_, true); }
    TcxPropertiesUpdateScope(const TcxPropertiesUpdateScope&) = delete;
    TcxPropertiesUpdateScope& operator=(const TcxPropertiesUpdateScope&) = delete;

private:
    TcxCustomEditProperties* p_;
};

// The list of every live properties object exists between the editors'
// start-up and shut-down.
void CreateEditPropertiesList();
void FreeEditPropertiesList();

// The editor kinds: properties classes with "Name|description" texts.
foundation::TcxRegisteredClasses* EditPropertiesRegistry();
void FreeEditPropertiesRegistry();

}  // namespace editors
