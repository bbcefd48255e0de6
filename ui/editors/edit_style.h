// Editor styles: the container style with the button and popup look added
// (button style, button transparency, gradients, popup border), each value
// taken from the style, from its style controller's style of the same state,
// or from the parent (normal) style; and the editor style controller, with
// the library's default one that stand-alone editors fall back to.
#pragma once

#include <string>

#include "ui/editors/edit_types.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/controls/control.h"

namespace editors {

using TcxEditGradientDirection = foundation::TcxDirection;

enum : int {
    evsButtonStyle = 10, evsButtonTransparency, evsPopupBorderStyle, evsGradientButtons, evsGradient,
    evsGradientDirection,
};

class TcxCustomEditStyle : public platform::Derive<TcxCustomEditStyle, foundation::TcxContainerStyle> {
public:
    TcxCustomEditStyle(platform::TPersistent* owner, bool directAccess, foundation::TcxContainerStyle* parentStyle,
                       foundation::TcxContainerStateItem state);

    TcxEditButtonStyle ButtonStyle();
    void SetButtonStyle(TcxEditButtonStyle value);
    // These five live in the normal style: a state style passes a new value
    // on to it.
    TcxEditButtonTransparency ButtonTransparency();
    void SetButtonTransparency(TcxEditButtonTransparency value);
    bool Gradient();
    void SetGradient(bool value);
    bool GradientButtons();
    void SetGradientButtons(bool value);
    TcxEditGradientDirection GradientDirection();
    void SetGradientDirection(TcxEditGradientDirection value);
    TcxEditPopupBorderStyle PopupBorderStyle();
    void SetPopupBorderStyle(TcxEditPopupBorderStyle value);
    bool PopupCloseButton();
    void SetPopupCloseButton(bool value);

    int StyleValueCount() override { return 16; }
    std::string StyleValueName(foundation::TcxContainerStyleValue value) override;

    void Assign(platform::TPersistent* source) override;

protected:
    virtual TcxEditButtonStyle DefaultButtonStyle();
    virtual TcxEditButtonTransparency DefaultButtonTransparency();
    virtual bool DefaultGradient();
    virtual bool DefaultGradientButtons();
    virtual TcxEditGradientDirection DefaultGradientDirection();
    virtual TcxEditPopupBorderStyle DefaultPopupBorderStyle();
    foundation::TcxStyleController* DefaultController() override;
    foundation::TcxContainerStyleValues HiddenExtendedValues() override;

private:
    template <class T>
    T Resolve(foundation::TcxContainerStyleValue value, T TcxCustomEditStyle::*field,
              T (TcxCustomEditStyle::*defaultValue)());
    template <class T>
    void Store(foundation::TcxContainerStyleValue value, T TcxCustomEditStyle::*field, const T& newValue);
    bool Has(foundation::TcxContainerStyleValue value) const;
    TcxCustomEditStyle* Base();

    TcxEditButtonStyle buttonStyle_ = btsDefault;
    TcxEditButtonTransparency buttonTransparency_ = ebtNone;
    bool gradient_ = false;
    bool gradientButtons_ = false;
    TcxEditGradientDirection gradientDirection_ = foundation::dirDown;
    TcxEditPopupBorderStyle popupBorderStyle_ = epbsDefault;
    bool popupCloseButton_ = true;
};

class TcxEditStyle : public platform::Derive<TcxEditStyle, TcxCustomEditStyle> {
public:
    using Derive::Derive;
};

class TcxEditStyleController : public platform::Derive<TcxEditStyleController, foundation::TcxStyleController> {
public:
    explicit TcxEditStyleController(platform::TComponent* owner);

    TcxEditStyle* Style() const;
    void SetStyle(TcxEditStyle* value);
    TcxEditStyle* StyleDisabled() const;
    void SetStyleDisabled(TcxEditStyle* value);
    TcxEditStyle* StyleFocused() const;
    void SetStyleFocused(TcxEditStyle* value);
    TcxEditStyle* StyleHot() const;
    void SetStyleHot(TcxEditStyle* value);

protected:
    foundation::TcxContainerStyleClass StyleClass() override;
};

// The library's default controller (made at the editors' start-up).
TcxEditStyleController* cxDefaultEditStyleController();
void CreateDefaultEditStyleController();
void FreeDefaultEditStyleController();

}  // namespace editors
