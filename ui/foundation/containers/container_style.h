// Container styles: the dress of a container or popup per visual state
// (border, background, edges, font, text colour and style, hot tracking,
// shadow, transparent border, look-and-feel), each value taken from the
// style, from a shared style controller (which may follow another) or from
// a default by state and look-and-feel; the four styles of a container; the
// style controller component.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/forms/color_names.h"
#include "platform/forms/graphics_objects.h"
#include "platform/rtl/component.h"
#include "platform/rtl/event.h"
#include "ui/foundation/containers/container_utils.h"
#include "ui/foundation/core/interfaces.h"

namespace platform {
class TControl;
}

namespace foundation {

class TcxLookAndFeel;
class TcxStyleController;

enum : int {
    csvBorderColor, csvBorderStyle, csvColor, csvEdges, csvFont, csvHotTrack, csvShadow, csvTextColor,
    csvTextStyle, csvTransparentBorder,
};
using TcxContainerStyleValue = int;
// Bit n for value n.
using TcxContainerStyleValues = std::uint32_t;
constexpr TcxContainerStyleValues StyleValueBit(TcxContainerStyleValue value) { return 1u << value; }

enum TcxContainerStateItem : std::uint8_t { cxStyleNormal, cxStyleFocused, cxStyleDisabled, cxStyleHot };

// What a style asks of the container (or popup) that owns it.
class IcxStyleContainer {
public:
    // The control whose ParentColor, ParentFont and parent the style reads.
    virtual platform::TControl* StyleHostControl() = 0;
    virtual bool DefaultParentColor() = 0;
    virtual bool IsEmbedded() = 0;
    // Whether the property of a style is shown (so stored): `extended` for a
    // state style.
    virtual bool IsStylePropertyAssigned(const std::string& propertyName, bool extended) = 0;

protected:
    ~IcxStyleContainer() = default;
};

class TcxContainerStyle;
using TcxContainerStyleClass = TcxContainerStyle* (*)(platform::TPersistent* owner, bool directAccess,
                                                      TcxContainerStyle* parentStyle, TcxContainerStateItem state);
template <class T>
TcxContainerStyle* NewContainerStyle(platform::TPersistent* owner, bool directAccess, TcxContainerStyle* parentStyle,
                                     TcxContainerStateItem state) {
    return new T(owner, directAccess, parentStyle, state);
}

class TcxContainerStyle : public platform::Derive<TcxContainerStyle, TcxInterfacedPersistent> {
public:
    // The normal style has no parent style; state styles have the normal one.
    TcxContainerStyle(platform::TPersistent* owner, bool directAccess, TcxContainerStyle* parentStyle,
                      TcxContainerStateItem state);
    ~TcxContainerStyle() override;

    TcxContainerStateItem State() const { return state_; }
    TcxContainerStyle* ParentStyle() const { return parentStyle_; }
    bool IsBaseStyle() const { return parentStyle_ == nullptr; }
    TcxContainerStyle* BaseStyle() { return parentStyle_ ? parentStyle_ : this; }
    bool DirectAccess() const { return directAccess_; }
    // The owning container, when the owner is one.
    IcxStyleContainer* Container() const;

    TcxContainerStyleValues AssignedValues() const;
    void SetAssignedValues(TcxContainerStyleValues values);

    platform::TColor GetBorderColor();
    void SetBorderColor(platform::TColor value);
    TcxContainerBorderStyle GetBorderStyle();
    void SetBorderStyle(TcxContainerBorderStyle value);
    platform::TColor GetColor();
    void SetColor(platform::TColor value);
    TcxBorders GetEdges();
    void SetEdges(TcxBorders value);
    platform::TFont* GetFont();
    void SetFont(platform::TFont* value);
    bool GetHotTrack();
    void SetHotTrack(bool value);
    bool GetShadow();
    void SetShadow(bool value);
    platform::TColor GetTextColor();
    void SetTextColor(platform::TColor value);
    platform::TFontStyles GetTextStyle();
    void SetTextStyle(platform::TFontStyles value);
    bool GetTransparentBorder();
    void SetTransparentBorder(bool value);
    TcxLookAndFeel* GetLookAndFeel();
    void SetLookAndFeel(TcxLookAndFeel* value);
    // Null while the default controller is in use.
    TcxStyleController* GetStyleController();
    void SetStyleController(TcxStyleController* value);
    // The controller the lookups follow (the default one included).
    TcxStyleController* ActiveStyleController();

    // The lookup first, then the parent's colour, then the default.
    virtual platform::TColor EffectiveColor();
    // The font with the effective text colour and style, in the style's own
    // font object.
    platform::TFont* EffectiveFont();
    // Whether the value is found in the style or its controller chain.
    virtual bool ValueAssigned(TcxContainerStyleValue value);

    void LockUpdate();
    // Never below zero; a pending change is told once.
    void UnlockUpdate();

    virtual int StyleValueCount() { return 10; }
    virtual std::string StyleValueName(TcxContainerStyleValue value);
    // The value index of a property name (ignoring case); -1 for none.
    TcxContainerStyleValue FindStyleValue(const std::string& propertyName);
    virtual bool ShowsBorder() { return GetBorderStyle() != cbsNone; }
    // Whether a state style shows the property.
    bool IsExtendedPropertyShown(const std::string& propertyName);
    // Whether the value is stored with the form: assigned and shown.
    bool IsValueStored(TcxContainerStyleValue value);
    virtual void ResetToDefaults();
    void SyncFont();

    void Assign(platform::TPersistent* source) override;
    void DefineProperties(platform::TFiler* filer) override;

    platform::TNotifyEvent OnChanged;

protected:
    friend class TcxStyleController;
    virtual void MarkChanged();
    virtual void ControllerModified(TcxStyleController* controller);
    virtual void ControllerRemoved(TcxStyleController* controller);
    virtual platform::TColor BorderColorDefault();
    virtual TcxContainerBorderStyle BorderStyleDefault();
    virtual platform::TColor ColorDefault();
    virtual TcxBorders EdgesDefault() { return cxBordersAll; }
    virtual bool HotTrackDefault() { return true; }
    virtual bool ShadowDefault() { return false; }
    virtual platform::TColor TextColorDefault();
    virtual platform::TFontStyles TextStyleDefault();
    virtual bool TransparentBorderDefault() { return true; }
    virtual void FontModified();
    virtual TcxStyleController* DefaultController();
    virtual TcxContainerStyleValues HiddenExtendedValues();
    // The assigned-value bits as kept, also in direct-access mode, for
    // descendants that add values of their own.
    TcxContainerStyleValues StoredAssignedValues() const { return assignedValues_; }
    void IncludeStoredValue(TcxContainerStyleValue value) { Include(value); }

private:
    // The value found in the style or in its controller chain (the style of
    // the same state in each controller).
    template <class T>
    bool Lookup(TcxContainerStyleValue value, T TcxContainerStyle::*field, T& result);
    bool LookupFont(platform::TFont*& font);
    // The parent's colour for the normal style of a container whose
    // ParentColor is on and that has a parent.
    bool ParentColorOfContainer(platform::TColor& color, bool unlessEmbedded);
    void FlushChanges();
    void LookAndFeelChanged(TcxLookAndFeel* sender, std::uint8_t changedValues);
    bool Includes(TcxContainerStyleValue value) const { return (assignedValues_ & StyleValueBit(value)) != 0; }
    void Include(TcxContainerStyleValue value) { assignedValues_ |= StyleValueBit(value); }
    // True when the controller chain from `controller` reaches this style.
    bool ControllerChainLoops(TcxStyleController* controller);

    platform::TColor borderColor_ = platform::clWindowFrame;
    TcxContainerBorderStyle borderStyle_ = cbsNone;
    TcxBorders edges_ = cxBordersAll;
    bool hotTrack_ = true, shadow_ = false, transparentBorder_ = true;
    bool directAccess_;
    int fontFlagLock_ = 0;
    bool destroying_ = false;
    std::unique_ptr<TcxLookAndFeel> lookAndFeel_;
    bool modified_ = false;
    TcxContainerStyle* parentStyle_;
    TcxContainerStateItem state_;
    platform::TFontStyles textStyle_ = 0;
    int updateCount_ = 0;
    std::unique_ptr<platform::TFont> effectiveFont_;
    TcxContainerStyleValues assignedValues_ = 0;
    TcxStyleController* styleController_ = nullptr;
    platform::TColor color_ = platform::clWindow;
    // Owned by the normal style; borrowed in direct-access mode.
    platform::TFont* font_ = nullptr;
    std::unique_ptr<platform::TFont> ownFont_;
    platform::TColor textColor_ = platform::clWindowText;
    // The owner as Container() last found it, with the owner's type then:
    // the cast is the same while the owner is the same object of the same
    // type (a control's colour asks for it at every layout).
    mutable const platform::TPersistent* containerOwner_ = nullptr;
    mutable const std::type_info* containerOwnerType_ = nullptr;
    mutable IcxStyleContainer* container_ = nullptr;
};

// The four styles of a container, in state order.
class TcxContainerStyles : public platform::Derive<TcxContainerStyles, platform::TObject> {
public:
    TcxContainerStyles(platform::TPersistent* owner, TcxContainerStyleClass styleClass);
    ~TcxContainerStyles() override;

    TcxContainerStyle* StyleOfState(TcxContainerStateItem state) const { return styles_[state]; }
    TcxContainerStyle* NormalStyle() const { return styles_[cxStyleNormal]; }
    TcxContainerStyle* FocusedStyle() const { return styles_[cxStyleFocused]; }
    TcxContainerStyle* DisabledStyle() const { return styles_[cxStyleDisabled]; }
    TcxContainerStyle* HotStyle() const { return styles_[cxStyleHot]; }
    void AssignState(TcxContainerStateItem state, TcxContainerStyle* style) { styles_[state]->Assign(style); }
    void AssignNormal(TcxContainerStyle* style) { AssignState(cxStyleNormal, style); }
    void AssignFocused(TcxContainerStyle* style) { AssignState(cxStyleFocused, style); }
    void AssignDisabled(TcxContainerStyle* style) { AssignState(cxStyleDisabled, style); }
    void AssignHot(TcxContainerStyle* style) { AssignState(cxStyleHot, style); }
    void BindChangeHandler(const platform::TNotifyEvent& handler);

private:
    TcxContainerStyle* styles_[4] = {};
};

class TcxStyleController : public platform::Derive<TcxStyleController, platform::TComponent> {
public:
    explicit TcxStyleController(platform::TComponent* owner);
    ~TcxStyleController() override;

    TcxContainerStyles* Styles() const { return styles_.get(); }
    TcxContainerStyle* Style() const { return styles_->NormalStyle(); }
    // Reads the normal style's controller; writing does nothing.
    TcxStyleController* FakeStyleController() { return Style()->GetStyleController(); }
    bool IsDestroying() const { return destroying_; }
    int PixelsPerInch() const { return pixelsPerInch_; }
    // Run when the stored value is read: scales the assigned fonts from the
    // stored pixels per inch to the screen's.
    void SetPixelsPerInch(int value);
    int ScaleFontHeight(int height) const;
    const std::vector<TcxContainerStyle*>& AttachedStyles() const { return attached_; }

    virtual void AttachStyle(TcxContainerStyle* style);
    virtual void DetachStyle(TcxContainerStyle* style);
    void NotifyStyles();

    void Loaded() override;
    void DefineProperties(platform::TFiler* filer) override;

    platform::TNotifyEvent OnStyleChanged;

protected:
    virtual TcxContainerStyleClass StyleClass() { return &NewContainerStyle<TcxContainerStyle>; }
    // Descendants that change StyleClass make their styles again with it.
    void CreateStyles();

private:
    bool destroying_ = false;
    std::vector<TcxContainerStyle*> attached_;
    int pixelsPerInch_ = 0;
    std::unique_ptr<TcxContainerStyles> styles_;
};

// Made by the editor framework at its start-up; null before.
extern TcxStyleController* DefaultStyleControllerInstance;

}  // namespace foundation
