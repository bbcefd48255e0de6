// Container styles, the four styles of a container and the style
// controller.
#include "ui/foundation/containers/container_style.h"

#include <algorithm>

#include "platform/base/intmath.h"
#include "platform/forms/color_names.h"
#include "platform/forms/control.h"
#include "platform/forms/wincontrol.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/textcase.h"
#include "ui/foundation/graphics/graphics_helpers.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace foundation {

using namespace platform;

// Resolves the look of a container from three sources in turn: the style itself, the chain of
// style controllers it follows, and a default worked out from state, parent style and
// look-and-feel. The normal (base) style holds the font, look-and-feel and controller link, and
// the focused, disabled and hot styles reach these through it. Setters store a value with its
// assigned bit and call MarkChanged, which raises OnChanged unless updates are locked. In a
// controller that event runs NotifyStyles, so a change passes down to attached styles, including
// those of other controllers.
TcxStyleController* DefaultStyleControllerInstance = nullptr;

namespace {

// Ten bits, 0 to 9, one for each csv value: (1 << 10) - 1 is 1023.
constexpr TcxContainerStyleValues AllStyleValues = (1u << 10) - 1;
constexpr TcxContainerStyleValues DirectAccessStartValues =
    StyleValueBit(csvColor) | StyleValueBit(csvFont) | StyleValueBit(csvTextColor) | StyleValueBit(csvTextStyle);
// Indexed by the csv value, so the order must match that enumeration.
const char* const StyleValueNames[] = {"BorderColor", "BorderStyle", "Color",     "Edges",     "Font",
                                       "HotTrack",    "Shadow",      "TextColor", "TextStyle", "TransparentBorder"};

}  // namespace

// --- TcxContainerStyle ----------------------------------------------------------

TcxContainerStyle::TcxContainerStyle(TPersistent* owner, bool directAccess, TcxContainerStyle* parentStyle,
                                     TcxContainerStateItem state)
    : Derive(owner), directAccess_(directAccess), parentStyle_(parentStyle), state_(state) {
    // These bits are set from the start, so lookups of these values stop at this style even before
    // a setter has run.
    if (directAccess_) assignedValues_ = DirectAccessStartValues;
    if (!IsBaseStyle()) return;
    if (!directAccess_) {
        ownFont_ = std::make_unique<TFont>();
        font_ = ownFont_.get();
        // An edit made directly on the font object also marks the font as assigned, unless
        // fontFlagLock_ is held.
        font_->OnChange = [this](TObject*) { FontModified(); };
    }
    lookAndFeel_ = std::make_unique<TcxLookAndFeel>(this);
    lookAndFeel_->OnChanged = TcxLookAndFeel::TChangedEvent(this, &TcxContainerStyle::LookAndFeelChanged);
    // Null picks the default controller if there is one. This comes last because attaching changes
    // the master of lookAndFeel_ and the font sync writes to font_.
    SetStyleController(nullptr);
}

TcxContainerStyle::~TcxContainerStyle() {
    destroying_ = true;
    // Detaching resets the master of this style's look-and-feel, so it has to happen before that
    // object is released.
    if (IsBaseStyle() && styleController_) styleController_->DetachStyle(this);
    lookAndFeel_.reset();
    effectiveFont_.reset();
    // The handler captures this style, so it is cut before the font itself is destroyed.
    if (ownFont_) ownFont_->OnChange = nullptr;
}

IcxStyleContainer* TcxContainerStyle::Container() const {
    TPersistent* owner = const_cast<TcxContainerStyle*>(this)->Owner();
    if (!owner) return nullptr;
    const std::type_info* type = &typeid(*owner);
    // The type is compared as well as the address because typeid gives a different answer while
    // the owner is still being constructed or is being destroyed. A cast that failed in a base
    // constructor is thus tried again once the owner is complete. A null result is cached too.
    if (owner != containerOwner_ || type != containerOwnerType_) {
        containerOwner_ = owner;
        containerOwnerType_ = type;
        container_ = dynamic_cast<IcxStyleContainer*>(owner);
    }
    return container_;
}

TcxContainerStyleValues TcxContainerStyle::AssignedValues() const {
    return directAccess_ ? AllStyleValues : assignedValues_;
}

void TcxContainerStyle::SetAssignedValues(TcxContainerStyleValues values) {
    if (values == assignedValues_) return;
    assignedValues_ = values;
    // Clearing the font bit makes the font follow the controller again, or fall back to defaults.
    if (IsBaseStyle()) SyncFont();
    MarkChanged();
}

// Follows one state through the controllers: a hot style asks the hot style of its controller,
// then the hot style of the controller which that one follows. It does not turn to the normal
// style; the default methods do that. On false, result is left untouched. The walk ends because
// SetStyleController refuses loops.
template <class T>
bool TcxContainerStyle::Lookup(TcxContainerStyleValue value, T TcxContainerStyle::*field, T& result) {
    for (TcxContainerStyle* style = this; style;) {
        if (style->Includes(value)) {
            result = style->*field;
            return true;
        }
        // The controller link is kept by base styles only, so a state style asks its base for it.
        TcxStyleController* controller = style->BaseStyle()->styleController_;
        style = controller ? controller->Styles()->StyleOfState(style->state_) : nullptr;
    }
    return false;
}

// Walks normal styles only, since fonts live there whatever the state. The caller gets the found
// style's own font object, not a copy.
bool TcxContainerStyle::LookupFont(TFont*& font) {
    for (TcxContainerStyle* style = BaseStyle(); style;) {
        if (style->Includes(csvFont)) {
            font = style->font_;
            return true;
        }
        TcxStyleController* controller = style->styleController_;
        style = controller ? controller->Style() : nullptr;
    }
    return false;
}

bool TcxContainerStyle::ValueAssigned(TcxContainerStyleValue value) {
    if (value == csvFont) {
        TFont* font = nullptr;
        return LookupFont(font);
    }
    TcxContainerStyle* style = this;
    // Values a state style does not keep for itself, such as edges or shadow, are answered for by
    // the normal style.
    if (!IsBaseStyle() && (HiddenExtendedValues() & StyleValueBit(value))) style = parentStyle_;
    for (; style;) {
        if (style->Includes(value)) return true;
        TcxStyleController* controller = style->BaseStyle()->styleController_;
        style = controller ? controller->Styles()->StyleOfState(style->state_) : nullptr;
    }
    return false;
}

// Fails for state styles, so these get the parent's colour only by way of the normal style's
// GetColor.
bool TcxContainerStyle::ParentColorOfContainer(TColor& color, bool unlessEmbedded) {
    IcxStyleContainer* container = IsBaseStyle() ? Container() : nullptr;
    if (!container || (unlessEmbedded && container->IsEmbedded())) return false;
    TControl* control = container->StyleHostControl();
    if (!control || !control->ParentColor() || !control->Parent()) return false;
    color = control->Parent()->Color();
    return true;
}

TColor TcxContainerStyle::GetBorderColor() {
    if (directAccess_) return clDefault;
    TColor result;
    return Lookup(csvBorderColor, &TcxContainerStyle::borderColor_, result) ? result : BorderColorDefault();
}

TColor TcxContainerStyle::BorderColorDefault() {
    switch (state_) {
        case cxStyleDisabled: return clBtnShadow;
        case cxStyleNormal: return clWindowFrame;
        // Focused and hot follow the normal style's resolved colour, so a colour assigned there
        // shows in both.
        default: return parentStyle_->GetBorderColor();
    }
}

void TcxContainerStyle::SetBorderColor(TColor value) {
    if (Includes(csvBorderColor) && borderColor_ == value) return;
    borderColor_ = value;
    Include(csvBorderColor);
    MarkChanged();
}

TcxContainerBorderStyle TcxContainerStyle::GetBorderStyle() {
    if (directAccess_) return Includes(csvBorderStyle) ? borderStyle_ : BorderStyleDefault();
    TcxContainerBorderStyle result;
    return Lookup(csvBorderStyle, &TcxContainerStyle::borderStyle_, result) ? result : BorderStyleDefault();
}

TcxContainerBorderStyle TcxContainerStyle::BorderStyleDefault() {
    if (IsBaseStyle()) {
        switch (GetLookAndFeel()->Kind()) {
            case lfFlat: return cbsFlat;
            case lfStandard: return cbs3D;
            case lfOffice11: return cbsOffice11;
            default: return cbsUltraFlat;
        }
    }
    TcxContainerBorderStyle b = parentStyle_->GetBorderStyle();
    // With hot tracking on, focus or hover strengthens the border by one step: a normal cbsSingle
    // becomes cbsThick and cbsFlat becomes cbs3D. Other border styles stay as they are.
    if ((state_ == cxStyleFocused || state_ == cxStyleHot) && parentStyle_->GetHotTrack()) {
        switch (b) {
            case cbsNone: return cbsFlat;
            case cbsSingle: return cbsThick;
            case cbsFlat: return cbs3D;
            default: return b;
        }
    }
    return b;
}

void TcxContainerStyle::SetBorderStyle(TcxContainerBorderStyle value) {
    if (Includes(csvBorderStyle) && borderStyle_ == value) return;
    borderStyle_ = value;
    Include(csvBorderStyle);
    MarkChanged();
}

TColor TcxContainerStyle::GetColor() {
    if (directAccess_) return color_;
    TColor result;
    // ParentColor wins here even over an assigned colour. EffectiveColor uses the reverse order
    // and leaves embedded containers out of it.
    if (ParentColorOfContainer(result, false)) return result;
    return Lookup(csvColor, &TcxContainerStyle::color_, result) ? result : ColorDefault();
}

TColor TcxContainerStyle::EffectiveColor() {
    if (directAccess_) return color_;
    TColor result;
    if (Lookup(csvColor, &TcxContainerStyle::color_, result)) return result;
    if (ParentColorOfContainer(result, true)) return result;
    return ColorDefault();
}

// A container that does not default to its parent's colour gets clWindow when normal and clBtnFace
// when disabled. Otherwise the normal default is clBtnFace, and disabled takes the normal style's
// colour, as focused and hot do in both cases.
TColor TcxContainerStyle::ColorDefault() {
    IcxStyleContainer* container = Container();
    bool windowColour = container && !container->DefaultParentColor();
    if (state_ == cxStyleNormal) return windowColour ? clWindow : clBtnFace;
    if (state_ == cxStyleDisabled && windowColour) return clBtnFace;
    return parentStyle_->GetColor();
}

void TcxContainerStyle::SetColor(TColor value) {
    if (Includes(csvColor) && color_ == value) return;
    color_ = value;
    Include(csvColor);
    MarkChanged();
}

TcxBorders TcxContainerStyle::GetEdges() {
    if (directAccess_) return 0;
    // Edges, hot tracking, shadow and transparent border exist once per set of styles, so state
    // styles hand both reads and writes to the normal one.
    if (!IsBaseStyle()) return parentStyle_->GetEdges();
    TcxBorders result;
    return Lookup(csvEdges, &TcxContainerStyle::edges_, result) ? result : EdgesDefault();
}

void TcxContainerStyle::SetEdges(TcxBorders value) {
    if (!IsBaseStyle()) return parentStyle_->SetEdges(value);
    if (Includes(csvEdges) && edges_ == value) return;
    edges_ = value;
    Include(csvEdges);
    MarkChanged();
}

// Can be null in direct-access mode until a font has been set, which is why callers in this class
// test it.
TFont* TcxContainerStyle::GetFont() { return BaseStyle()->font_; }

void TcxContainerStyle::SetFont(TFont* value) {
    if (directAccess_) {
        // Only the pointer is kept, so the caller's font must outlive its use here. No change is
        // announced in this mode.
        font_ = value;
        return;
    }
    TcxContainerStyle* base = BaseStyle();
    base->font_->Assign(value);
    base->Include(csvFont);
    base->MarkChanged();
}

bool TcxContainerStyle::GetHotTrack() {
    if (!IsBaseStyle()) return parentStyle_->GetHotTrack();
    if (directAccess_) return Includes(csvHotTrack) ? hotTrack_ : HotTrackDefault();
    bool result;
    return Lookup(csvHotTrack, &TcxContainerStyle::hotTrack_, result) ? result : HotTrackDefault();
}

void TcxContainerStyle::SetHotTrack(bool value) {
    if (!IsBaseStyle()) return parentStyle_->SetHotTrack(value);
    if (Includes(csvHotTrack) && hotTrack_ == value) return;
    hotTrack_ = value;
    Include(csvHotTrack);
    MarkChanged();
}

bool TcxContainerStyle::GetShadow() {
    if (!IsBaseStyle()) return parentStyle_->GetShadow();
    if (directAccess_) return false;
    bool result;
    return Lookup(csvShadow, &TcxContainerStyle::shadow_, result) ? result : ShadowDefault();
}

void TcxContainerStyle::SetShadow(bool value) {
    if (!IsBaseStyle()) return parentStyle_->SetShadow(value);
    if (Includes(csvShadow) && shadow_ == value) return;
    shadow_ = value;
    Include(csvShadow);
    MarkChanged();
}

TColor TcxContainerStyle::GetTextColor() {
    if (directAccess_) return textColor_;
    TColor result;
    return Lookup(csvTextColor, &TcxContainerStyle::textColor_, result) ? result : TextColorDefault();
}

TColor TcxContainerStyle::TextColorDefault() {
    switch (state_) {
        case cxStyleDisabled: return clBtnShadow;
        // An unassigned text colour follows the font, so changing the font's colour alone is
        // enough to recolour the text.
        case cxStyleNormal: return GetFont() ? GetFont()->Color() : clWindowText;
        default: return parentStyle_->GetTextColor();
    }
}

void TcxContainerStyle::SetTextColor(TColor value) {
    if (Includes(csvTextColor) && GetTextColor() == value) return;
    textColor_ = value;
    Include(csvTextColor);
    MarkChanged();
}

TFontStyles TcxContainerStyle::GetTextStyle() {
    TFontStyles result;
    return Lookup(csvTextStyle, &TcxContainerStyle::textStyle_, result) ? result : TextStyleDefault();
}

TFontStyles TcxContainerStyle::TextStyleDefault() {
    if (state_ == cxStyleNormal) return GetFont() ? GetFont()->Style() : 0;
    return parentStyle_->GetTextStyle();
}

void TcxContainerStyle::SetTextStyle(TFontStyles value) {
    if (Includes(csvTextStyle) && GetTextStyle() == value) return;
    textStyle_ = value;
    Include(csvTextStyle);
    MarkChanged();
}

bool TcxContainerStyle::GetTransparentBorder() {
    if (!IsBaseStyle()) return parentStyle_->GetTransparentBorder();
    if (directAccess_) return true;
    bool result;
    return Lookup(csvTransparentBorder, &TcxContainerStyle::transparentBorder_, result) ? result
                                                                                        : TransparentBorderDefault();
}

void TcxContainerStyle::SetTransparentBorder(bool value) {
    if (!IsBaseStyle()) return parentStyle_->SetTransparentBorder(value);
    if (Includes(csvTransparentBorder) && transparentBorder_ == value) return;
    transparentBorder_ = value;
    Include(csvTransparentBorder);
    MarkChanged();
}

TcxLookAndFeel* TcxContainerStyle::GetLookAndFeel() { return BaseStyle()->lookAndFeel_.get(); }

void TcxContainerStyle::SetLookAndFeel(TcxLookAndFeel* value) { GetLookAndFeel()->Assign(value); }

TcxStyleController* TcxContainerStyle::ActiveStyleController() { return BaseStyle()->styleController_; }

// Assign passes this result to SetStyleController, so a null makes the target take the default
// controller on its own account.
TcxStyleController* TcxContainerStyle::GetStyleController() {
    TcxStyleController* controller = ActiveStyleController();
    return controller == DefaultController() ? nullptr : controller;
}

TcxStyleController* TcxContainerStyle::DefaultController() { return DefaultStyleControllerInstance; }

// Covers two cases: the chain arrives at this style, or comes back to its first controller. If A
// follows B and B's normal style is now given A, the walk goes from A to B, finds this style there
// and returns true. Null gives false.
bool TcxContainerStyle::ControllerChainLoops(TcxStyleController* controller) {
    for (TcxStyleController* c = controller; c;) {
        TcxContainerStyle* normal = c->Style();
        if (normal == this) return true;
        c = normal->styleController_;
        if (c == controller) return true;
    }
    return false;
}

void TcxContainerStyle::SetStyleController(TcxStyleController* value) {
    if (!IsBaseStyle()) return parentStyle_->SetStyleController(value);
    TcxStyleController* defaultController = DefaultController();
    // The default controller's own style follows nobody, so a chain that reaches it ends there.
    if (defaultController && Owner() == defaultController) return;
    if (!value) value = defaultController;
    if (ControllerChainLoops(value)) return;
    if (value == styleController_) return;
    // The old controller lets go first; its detaching clears the look-and-feel master that the
    // attach below then sets.
    if (styleController_) styleController_->DetachStyle(this);
    styleController_ = value;
    if (styleController_) styleController_->AttachStyle(this);
    ControllerModified(styleController_);
}

// Also run by NotifyStyles for every attached style. The font is copied first, so handlers of the
// change event already see the new one.
void TcxContainerStyle::ControllerModified(TcxStyleController*) {
    SyncFont();
    MarkChanged();
}

// Called while a controller is being destroyed. The style moves to the default controller, unless
// that is the one going away or the owner of this style, and is left without a controller in those
// cases.
void TcxContainerStyle::ControllerRemoved(TcxStyleController* controller) {
    if (!IsBaseStyle() || controller != styleController_) return;
    controller->DetachStyle(this);
    styleController_ = nullptr;
    TcxStyleController* defaultController = DefaultController();
    if (defaultController && defaultController != controller && Owner() != defaultController) {
        styleController_ = defaultController;
        defaultController->AttachStyle(this);
    }
    ControllerModified(styleController_);
}

TFont* TcxContainerStyle::EffectiveFont() {
    if (!effectiveFont_) effectiveFont_ = std::make_unique<TFont>();
    // Assign also brings over the font's colour and style, so the resolved ones must be set after
    // it. Each call rewrites the same object, so an earlier result changes with it.
    if (TFont* font = GetFont()) effectiveFont_->Assign(font);
    effectiveFont_->SetColor(GetTextColor());
    effectiveFont_->SetStyle(GetTextStyle());
    return effectiveFont_.get();
}

void TcxContainerStyle::FontModified() {
    // The lock holds back only the assigned bit; the change is still announced.
    if (fontFlagLock_ == 0) Include(csvFont);
    MarkChanged();
}

// Brings an unassigned font up to date: a copy of the first font found along the controllers, else
// a default font when there is no container or its control has ParentFont off. With ParentFont on,
// the present font is kept.
void TcxContainerStyle::SyncFont() {
    if (directAccess_ || !IsBaseStyle() || Includes(csvFont)) return;
    // Without the lock, the copy would count as assigned and the style would stop following its
    // controller's font.
    ++fontFlagLock_;
    TFont* found = nullptr;
    if (LookupFont(found)) {
        font_->Assign(found);
    } else {
        IcxStyleContainer* container = Container();
        TControl* control = container ? container->StyleHostControl() : nullptr;
        if (!container || (control && !control->ParentFont())) {
            TFont defaults;
            font_->Assign(&defaults);
        }
    }
    --fontFlagLock_;
}

void TcxContainerStyle::MarkChanged() {
    modified_ = true;
    FlushChanges();
}

// Between LockUpdate and the last UnlockUpdate changes only set modified_, so three setters under
// one lock raise OnChanged once. Locks nest: two need two unlocks.
void TcxContainerStyle::FlushChanges() {
    if (!modified_ || updateCount_ != 0) return;
    // Cleared before the event, so that a change made by the handler is announced as well instead
    // of being lost.
    modified_ = false;
    if (!destroying_ && !directAccess_ && OnChanged) OnChanged(this);
}

void TcxContainerStyle::LookAndFeelChanged(TcxLookAndFeel*, std::uint8_t) { MarkChanged(); }

void TcxContainerStyle::LockUpdate() { ++updateCount_; }

void TcxContainerStyle::UnlockUpdate() {
    if (updateCount_ > 0) --updateCount_;
    FlushChanges();
}

std::string TcxContainerStyle::StyleValueName(TcxContainerStyleValue value) {
    return value >= 0 && value < 10 ? StyleValueNames[value] : std::string();
}

TcxContainerStyleValue TcxContainerStyle::FindStyleValue(const std::string& propertyName) {
    // Both calls are virtual, so names added by a descendant are found too.
    for (int i = 0; i < StyleValueCount(); ++i)
        if (SameText(StyleValueName(i), propertyName)) return i;
    return -1;
}

// The values a state style leaves to the normal style; border colour, border style, colour, text
// colour and text style remain its own.
TcxContainerStyleValues TcxContainerStyle::HiddenExtendedValues() {
    return StyleValueBit(csvEdges) | StyleValueBit(csvFont) | StyleValueBit(csvHotTrack) | StyleValueBit(csvShadow) |
           StyleValueBit(csvTransparentBorder);
}

bool TcxContainerStyle::IsExtendedPropertyShown(const std::string& propertyName) {
    if (SameText(propertyName, "LookAndFeel") || SameText(propertyName, "StyleController")) return false;
    TcxContainerStyleValue value = FindStyleValue(propertyName);
    // A name that is no style value counts as shown.
    return value < 0 || !(HiddenExtendedValues() & StyleValueBit(value));
}

bool TcxContainerStyle::IsValueStored(TcxContainerStyleValue value) {
    // For a value the state styles do not keep, the normal style's bit decides: asked about edges,
    // a hot style tests its base.
    TcxContainerStyle* keeper = value >= 0 && (HiddenExtendedValues() & StyleValueBit(value)) ? BaseStyle() : this;
    if (!keeper->Includes(value)) return false;
    IcxStyleContainer* container = Container();
    return !container || container->IsStylePropertyAssigned(StyleValueName(value), !IsBaseStyle());
}

void TcxContainerStyle::ResetToDefaults() {
    // Held to the end so that the whole reset is announced once.
    LockUpdate();
    assignedValues_ = 0;
    if (IsBaseStyle()) {
        GetLookAndFeel()->ResetAssignedValues();
        IcxStyleContainer* container = Container();
        TControl* control = container ? container->StyleHostControl() : nullptr;
        if (control) {
            control->SetParentColor(false);
            control->SetParentFont(true);
            TcxStyleController* controller = styleController_;
            bool controllerColour = controller && controller->Style()->ValueAssigned(csvColor);
            // Parent colour comes back on only if the container wants it by default and no
            // controller in the chain supplies a colour, since GetColor would put the parent's
            // colour above the controller's.
            if (container->DefaultParentColor() && !controllerColour) control->SetParentColor(true);
        } else if (!container && !directAccess_) {
            // A style without a container has no ParentFont to follow, so its font is set to
            // defaults here, under the lock so that it stays unassigned.
            TFont defaults;
            ++fontFlagLock_;
            font_->Assign(&defaults);
            --fontFlagLock_;
        }
    }
    MarkChanged();
    UnlockUpdate();
}

void TcxContainerStyle::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxContainerStyle*>(source);
    if (!other) {
        Derive::Assign(source);
        return;
    }
    LockUpdate();
    // State styles have no controller or look-and-feel of their own to copy.
    if (IsBaseStyle()) {
        SetStyleController(other->GetStyleController());
        GetLookAndFeel()->Assign(other->GetLookAndFeel());
    }
    borderColor_ = other->borderColor_;
    borderStyle_ = other->borderStyle_;
    edges_ = other->edges_;
    hotTrack_ = other->hotTrack_;
    shadow_ = other->shadow_;
    transparentBorder_ = other->transparentBorder_;
    color_ = other->color_;
    if (directAccess_) {
        // This borrows the source's effective font, so the source must live as long as it is used
        // here, and its next EffectiveFont call rewrites the font.
        font_ = other->EffectiveFont();
        textColor_ = other->GetTextColor();
    } else {
        if (font_ && other->GetFont()) {
            // Copying must not mark the font as assigned; the source's bits, taken over below,
            // decide that.
            ++fontFlagLock_;
            font_->Assign(other->GetFont());
            if (other->directAccess_) font_->SetColor(other->GetTextColor());
            --fontFlagLock_;
        }
        // The resolved colour and style are copied even where the source has them unassigned; the
        // bits copied below tell whether lookups use them.
        textColor_ = other->GetTextColor();
        textStyle_ = other->GetTextStyle();
    }
    // Set after the values so that the bits end up exactly as the source has them, whatever the
    // steps above marked.
    assignedValues_ = other->assignedValues_;
    MarkChanged();
    UnlockUpdate();
}

void TcxContainerStyle::DefineProperties(TFiler* filer) {
    Derive::DefineProperties(filer);
    filer->DefineProperty(
        "IsFontAssigned",
        [this](TReader& reader) {
            // Only the presence of the property matters. The value is read to move the reader past
            // it and then dropped, so a stored false marks the font as assigned too.
            reader.ReadBoolean();
            BaseStyle()->Include(csvFont);
        },
        [](TWriter& writer) { writer.WriteBoolean(true); }, IsBaseStyle() && IsValueStored(csvFont));
}

// --- TcxContainerStyles ---------------------------------------------------------

TcxContainerStyles::TcxContainerStyles(TPersistent* owner, TcxContainerStyleClass styleClass) {
    // Made first because the other three are given it as their parent style.
    styles_[cxStyleNormal] = styleClass(owner, false, nullptr, cxStyleNormal);
    for (TcxContainerStateItem state : {cxStyleFocused, cxStyleDisabled, cxStyleHot})
        styles_[state] = styleClass(owner, false, styles_[cxStyleNormal], state);
}

TcxContainerStyles::~TcxContainerStyles() {
    // The state styles go before the normal style they point to. The counter is an int so that it
    // can pass below zero and end the loop.
    for (int state = cxStyleHot; state >= cxStyleNormal; --state) TObject::Free(styles_[state]);
}

void TcxContainerStyles::BindChangeHandler(const TNotifyEvent& handler) {
    for (TcxContainerStyle* style : styles_) style->OnChanged = handler;
}

// --- TcxStyleController ---------------------------------------------------------

TcxStyleController::TcxStyleController(TComponent* owner) : Derive(owner) { CreateStyles(); }

// In the constructor the virtual StyleClass call resolves to this class's version, not a
// descendant's. The handler is bound last, so making the styles announces nothing.
void TcxStyleController::CreateStyles() {
    styles_.reset();
    styles_ = std::make_unique<TcxContainerStyles>(this, StyleClass());
    styles_->BindChangeHandler([this](TObject*) { NotifyStyles(); });
}

TcxStyleController::~TcxStyleController() {
    destroying_ = true;
    // ControllerRemoved takes styles out of attached_, so the loop runs over a copy and skips any
    // that have left the list meanwhile.
    std::vector<TcxContainerStyle*> styles = attached_;
    for (auto it = styles.rbegin(); it != styles.rend(); ++it)
        if (std::find(attached_.begin(), attached_.end(), *it) != attached_.end()) (*it)->ControllerRemoved(this);
    if (DefaultStyleControllerInstance == this) DefaultStyleControllerInstance = nullptr;
    styles_.reset();
}

// Attaching twice has no effect. The style's look-and-feel takes the controller's as its master,
// so it follows that as well.
void TcxStyleController::AttachStyle(TcxContainerStyle* style) {
    if (!style || std::find(attached_.begin(), attached_.end(), style) != attached_.end()) return;
    attached_.push_back(style);
    style->GetLookAndFeel()->ChangeMaster(Style()->GetLookAndFeel());
}

void TcxStyleController::DetachStyle(TcxContainerStyle* style) {
    auto it = std::find(attached_.begin(), attached_.end(), style);
    // A style that is not attached is left alone, and its look-and-feel keeps its master.
    if (it == attached_.end()) return;
    attached_.erase(it);
    if (TcxLookAndFeel* lookAndFeel = style->GetLookAndFeel()) lookAndFeel->ChangeMaster(nullptr);
}

void TcxStyleController::NotifyStyles() {
    if (OnStyleChanged) OnStyleChanged(this);
    if (destroying_) return;
    // Handlers may attach or detach styles during the round, so it runs over a copy and checks
    // that each style is still attached before touching it.
    std::vector<TcxContainerStyle*> styles = attached_;
    for (TcxContainerStyle* style : styles)
        if (std::find(attached_.begin(), attached_.end(), style) != attached_.end()) style->ControllerModified(this);
}

void TcxStyleController::Loaded() {
    Derive::Loaded();
    NotifyStyles();
}

int TcxStyleController::ScaleFontHeight(int height) const {
    int screen = ScreenPixelsPerInch().Y;
    // Zero means no value has been read yet. A height of -12 stored at 96 on a screen at 144
    // becomes -12 * 144 / 96 = -18.
    if (pixelsPerInch_ == 0 || pixelsPerInch_ == screen) return height;
    return MulDiv(height, screen, pixelsPerInch_);
}

void TcxStyleController::SetPixelsPerInch(int value) {
    // Repeating the same value does not scale the fonts twice. Fonts must already hold their
    // stored heights, as one set later is not scaled by this call.
    if (value == pixelsPerInch_) return;
    pixelsPerInch_ = value;
    for (int state = cxStyleNormal; state <= cxStyleHot; ++state) {
        TcxContainerStyle* style = styles_->StyleOfState(static_cast<TcxContainerStateItem>(state));
        // Only the normal style passes this test, so the shared font is scaled once and not four
        // times.
        if (style->IsBaseStyle() && style->Includes(csvFont))
            style->GetFont()->SetHeight(ScaleFontHeight(style->GetFont()->Height()));
    }
    NotifyStyles();
}

void TcxStyleController::DefineProperties(TFiler* filer) {
    Derive::DefineProperties(filer);
    // The screen's figure is written and not pixelsPerInch_, because scaled fonts already have
    // their heights in screen terms. Nothing is written when the filer has an ancestor.
    filer->DefineProperty(
        "PixelsPerInch", [this](TReader& reader) { SetPixelsPerInch(static_cast<int>(reader.ReadInteger())); },
        [](TWriter& writer) { writer.WriteInteger(ScreenPixelsPerInch().Y); }, filer->Ancestor() == nullptr);
}

}  // namespace foundation
