// Editor styles and the editor style controller.
#include "ui/editors/edit_style.h"

namespace editors {

using namespace platform;
using foundation::StyleValueBit;
using foundation::TcxContainerStyle;
using foundation::TcxContainerStyleValue;
using foundation::TcxContainerStyleValues;
using foundation::TcxStyleController;

namespace {

// Works out the button and popup look of an editor style and keeps one shared default controller.
// The getters of values that have a style bit go through Resolve, which searches the style, then
// the controllers' styles of the same state, then a virtual default that asks the parent style.
// The matching setters go through Store, which records the value together with its bit. The
// close-button flag has no bit and is read straight from the base style.
// CreateDefaultEditStyleController has to run before a style can be given the default controller.
const char* const kEditValueNames[] = {"ButtonStyle", "ButtonTransparency", "PopupBorderStyle",
                                       "GradientButtons", "Gradient", "GradientDirection"};

// Owned here: null until CreateDefaultEditStyleController runs and again after
// FreeDefaultEditStyleController.
TcxEditStyleController* defaultController = nullptr;

}  // namespace

// While a base constructor runs, virtual calls do not yet reach this class, so the choice is
// checked again here. The controller is dropped only from a base style that holds the shared
// default although this class's DefaultController answers something else; a controller other than
// the default stays.
TcxCustomEditStyle::TcxCustomEditStyle(TPersistent* owner, bool directAccess, TcxContainerStyle* parentStyle,
                                       foundation::TcxContainerStateItem state)
    : Derive(owner, directAccess, parentStyle, state) {
    // The base constructor chose the controller before this class's
    // DefaultController could answer; an editor in place takes none.
    if (IsBaseStyle() && ActiveStyleController() &&
        ActiveStyleController() == foundation::DefaultStyleControllerInstance &&
        DefaultController() != ActiveStyleController())
        SetStyleController(nullptr);
}

// The fields hold a value from the start, so this bit, not the field's content, tells whether a
// value was set.
bool TcxCustomEditStyle::Has(TcxContainerStyleValue value) const {
    return (StoredAssignedValues() & StyleValueBit(value)) != 0;
}

TcxCustomEditStyle* TcxCustomEditStyle::Base() { return static_cast<TcxCustomEditStyle*>(BaseStyle()); }

// The first style with the bit set wins: this one, then its controller's style of the same state,
// then that style's controller, and so on. The walk ends at a style without a controller or at a
// controller style of another class. Controllers must not form a ring, or a value set nowhere
// would keep the loop running.
template <class T>
T TcxCustomEditStyle::Resolve(TcxContainerStyleValue value, T TcxCustomEditStyle::*field,
                              T (TcxCustomEditStyle::*defaultValue)()) {
    // Direct access skips the controllers: the style's own value or the default decides.
    if (DirectAccess()) return Has(value) ? this->*field : (this->*defaultValue)();
    for (TcxCustomEditStyle* style = this; style;) {
        if (style->Has(value)) return style->*field;
        TcxStyleController* controller = style->ActiveStyleController();
        style = controller ? dynamic_cast<TcxCustomEditStyle*>(controller->Styles()->StyleOfState(style->State()))
                           : nullptr;
    }
    // The default is asked of the style the search began with, so a state style goes on to its own
    // parent, not to the parent of the last controller style.
    return (this->*defaultValue)();
}

template <class T>
void TcxCustomEditStyle::Store(TcxContainerStyleValue value, T TcxCustomEditStyle::*field, const T& newValue) {
    // An equal value is skipped only if its bit is set. SetGradient(false) on a fresh style finds
    // the field already false but still records the bit, and from then on a controller's true no
    // longer wins.
    if (Has(value) && this->*field == newValue) return;
    this->*field = newValue;
    IncludeStoredValue(value);
    MarkChanged();
}

TcxEditButtonStyle TcxCustomEditStyle::ButtonStyle() {
    return Resolve(evsButtonStyle, &TcxCustomEditStyle::buttonStyle_, &TcxCustomEditStyle::DefaultButtonStyle);
}

// Stored in this very style, so the normal, hot, focused and disabled styles can each have their
// own button style.
void TcxCustomEditStyle::SetButtonStyle(TcxEditButtonStyle value) {
    Store(evsButtonStyle, &TcxCustomEditStyle::buttonStyle_, value);
}

TcxEditButtonTransparency TcxCustomEditStyle::ButtonTransparency() {
    return Resolve(evsButtonTransparency, &TcxCustomEditStyle::buttonTransparency_,
                   &TcxCustomEditStyle::DefaultButtonTransparency);
}

// A state style does not keep the value itself. It reads it back because its own search, finding
// nothing, ends in DefaultButtonTransparency, which asks the parent.
void TcxCustomEditStyle::SetButtonTransparency(TcxEditButtonTransparency value) {
    Base()->Store(evsButtonTransparency, &TcxCustomEditStyle::buttonTransparency_, value);
}

bool TcxCustomEditStyle::Gradient() {
    return Resolve(evsGradient, &TcxCustomEditStyle::gradient_, &TcxCustomEditStyle::DefaultGradient);
}

void TcxCustomEditStyle::SetGradient(bool value) { Base()->Store(evsGradient, &TcxCustomEditStyle::gradient_, value); }

bool TcxCustomEditStyle::GradientButtons() {
    return Resolve(evsGradientButtons, &TcxCustomEditStyle::gradientButtons_,
                   &TcxCustomEditStyle::DefaultGradientButtons);
}

void TcxCustomEditStyle::SetGradientButtons(bool value) {
    Base()->Store(evsGradientButtons, &TcxCustomEditStyle::gradientButtons_, value);
}

TcxEditGradientDirection TcxCustomEditStyle::GradientDirection() {
    return Resolve(evsGradientDirection, &TcxCustomEditStyle::gradientDirection_,
                   &TcxCustomEditStyle::DefaultGradientDirection);
}

void TcxCustomEditStyle::SetGradientDirection(TcxEditGradientDirection value) {
    Base()->Store(evsGradientDirection, &TcxCustomEditStyle::gradientDirection_, value);
}

TcxEditPopupBorderStyle TcxCustomEditStyle::PopupBorderStyle() {
    return Resolve(evsPopupBorderStyle, &TcxCustomEditStyle::popupBorderStyle_,
                   &TcxCustomEditStyle::DefaultPopupBorderStyle);
}

void TcxCustomEditStyle::SetPopupBorderStyle(TcxEditPopupBorderStyle value) {
    Base()->Store(evsPopupBorderStyle, &TcxCustomEditStyle::popupBorderStyle_, value);
}

bool TcxCustomEditStyle::PopupCloseButton() { return Base()->popupCloseButton_; }

// With no bit to record, Store cannot be used, so the comparison and the change mark are made here
// on the base style.
void TcxCustomEditStyle::SetPopupCloseButton(bool value) {
    TcxCustomEditStyle* base = Base();
    if (base->popupCloseButton_ == value) return;
    base->popupCloseButton_ = value;
    base->MarkChanged();
}

// A state style runs the parent's full search, controllers included. At the base style btsDefault
// means undecided, and EffectiveButtonStyle in the view data then picks by border or look.
TcxEditButtonStyle TcxCustomEditStyle::DefaultButtonStyle() {
    return IsBaseStyle() ? btsDefault : static_cast<TcxCustomEditStyle*>(ParentStyle())->ButtonStyle();
}

TcxEditButtonTransparency TcxCustomEditStyle::DefaultButtonTransparency() {
    return IsBaseStyle() ? ebtNone : static_cast<TcxCustomEditStyle*>(ParentStyle())->ButtonTransparency();
}

bool TcxCustomEditStyle::DefaultGradient() {
    return IsBaseStyle() ? false : static_cast<TcxCustomEditStyle*>(ParentStyle())->Gradient();
}

bool TcxCustomEditStyle::DefaultGradientButtons() {
    return IsBaseStyle() ? false : static_cast<TcxCustomEditStyle*>(ParentStyle())->GradientButtons();
}

TcxEditGradientDirection TcxCustomEditStyle::DefaultGradientDirection() {
    return IsBaseStyle() ? foundation::dirDown : static_cast<TcxCustomEditStyle*>(ParentStyle())->GradientDirection();
}

TcxEditPopupBorderStyle TcxCustomEditStyle::DefaultPopupBorderStyle() {
    return IsBaseStyle() ? epbsDefault : static_cast<TcxCustomEditStyle*>(ParentStyle())->PopupBorderStyle();
}

// May return null for an ordinary editor too, as long as the default controller has not been
// created.
TcxStyleController* TcxCustomEditStyle::DefaultController() {
    if (DirectAccess()) return nullptr;
    if (auto* editor = dynamic_cast<IcxEditorControl*>(Owner()); editor && editor->IsEditInplace()) return nullptr;
    return defaultController;
}

TcxContainerStyleValues TcxCustomEditStyle::HiddenExtendedValues() { return 0xFA78; }

// The name table must keep the order of the evs constants: evsGradient is 14, so 14 - 10 = 4 picks
// "Gradient".
std::string TcxCustomEditStyle::StyleValueName(TcxContainerStyleValue value) {
    if (value >= evsButtonStyle && value <= evsGradientDirection) return kEditValueNames[value - evsButtonStyle];
    return TcxContainerStyle::StyleValueName(value);
}

void TcxCustomEditStyle::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomEditStyle*>(source);
    if (!other) {
        TcxContainerStyle::Assign(source);
        return;
    }
    // The lock has to be released on both ways out, hence the catch that unlocks and throws again.
    LockUpdate();
    try {
        // The fields are written directly: the setters would set bits and send most values on to
        // the base style.
        buttonStyle_ = other->buttonStyle_;
        buttonTransparency_ = other->buttonTransparency_;
        gradient_ = other->gradient_;
        gradientButtons_ = other->gradientButtons_;
        gradientDirection_ = other->gradientDirection_;
        popupBorderStyle_ = other->popupBorderStyle_;
        popupCloseButton_ = other->popupCloseButton_;
        TcxContainerStyle::Assign(source);
        MarkChanged();
    } catch (...) {
        UnlockUpdate();
        throw;
    }
    UnlockUpdate();
}

// CreateStyles is called from this constructor because a virtual call to StyleClass reaches this
// class only from here on.
TcxEditStyleController::TcxEditStyleController(TComponent* owner) : Derive(owner) { CreateStyles(); }

// The accessors below cast without a check and rely on the styles being made by this factory.
foundation::TcxContainerStyleClass TcxEditStyleController::StyleClass() {
    return &foundation::NewContainerStyle<TcxEditStyle>;
}

TcxEditStyle* TcxEditStyleController::Style() const {
    return static_cast<TcxEditStyle*>(Styles()->StyleOfState(foundation::cxStyleNormal));
}

TcxEditStyle* TcxEditStyleController::StyleDisabled() const {
    return static_cast<TcxEditStyle*>(Styles()->StyleOfState(foundation::cxStyleDisabled));
}

TcxEditStyle* TcxEditStyleController::StyleFocused() const {
    return static_cast<TcxEditStyle*>(Styles()->StyleOfState(foundation::cxStyleFocused));
}

TcxEditStyle* TcxEditStyleController::StyleHot() const {
    return static_cast<TcxEditStyle*>(Styles()->StyleOfState(foundation::cxStyleHot));
}

void TcxEditStyleController::SetStyle(TcxEditStyle* value) { Styles()->AssignNormal(value); }
void TcxEditStyleController::SetStyleDisabled(TcxEditStyle* value) { Styles()->AssignDisabled(value); }
void TcxEditStyleController::SetStyleFocused(TcxEditStyle* value) { Styles()->AssignFocused(value); }
void TcxEditStyleController::SetStyleHot(TcxEditStyle* value) { Styles()->AssignHot(value); }

TcxEditStyleController* cxDefaultEditStyleController() { return defaultController; }

void CreateDefaultEditStyleController() {
    if (defaultController) return;
    // The pointer is set after the constructor returns, so styles made during construction find no
    // default controller and cannot end up referring to their own.
    defaultController = new TcxEditStyleController(nullptr);
    foundation::DefaultStyleControllerInstance = defaultController;
}

void FreeDefaultEditStyleController() {
    // Cleared before the delete so that the foundation does not name an object under destruction.
    // Deleting null does nothing, so the call is harmless without a default controller.
    foundation::DefaultStyleControllerInstance = nullptr;
    delete defaultController;
    defaultController = nullptr;
}

}  // namespace editors
