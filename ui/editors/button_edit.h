// The button editor: a mask editor with embedded buttons, by default one
// ellipsis button that is the default button (Ctrl+Enter clicks it). Buttons
// given while a form is built replace that default one.
#pragma once

#include "ui/editors/mask_edit.h"

namespace editors {

class TcxCustomButtonEditProperties
    : public platform::Derive<TcxCustomButtonEditProperties, TcxCustomMaskEditProperties> {
public:
    explicit TcxCustomButtonEditProperties(platform::TPersistent* owner);

    const platform::TClassInfo& GetContainerClass() override;
    TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;
};

class TcxButtonEditProperties : public platform::Derive<TcxButtonEditProperties, TcxCustomButtonEditProperties> {
public:
    using Derive::Derive;
};

class TcxCustomButtonEdit : public platform::Derive<TcxCustomButtonEdit, TcxCustomMaskEdit> {
public:
    using Derive::Derive;
    // The buttons' style, transparency and gradient apply again.
    foundation::TcxContainerStyleValues ExcludedStyleValues() override;
};

class TcxButtonEdit : public platform::Derive<TcxButtonEdit, TcxCustomButtonEdit> {
public:
    explicit TcxButtonEdit(platform::TComponent* owner, bool isInplace = false);
    TcxButtonEditProperties* Properties() const;

protected:
    // The default button goes when the form being built gave buttons.
    void Loaded() override;

private:
    int defaultButtonId_ = -1;  // while loading: the button the properties made
    bool buttonsCleared_ = false;
};

}  // namespace editors
