// The button editor's default ellipsis button and its replacement by the
// buttons a form gives.
#include "ui/editors/button_edit.h"

#include "ui/editors/edit_buttons.h"
#include "ui/editors/edit_style.h"

namespace editors {

// Gives a button editor one ellipsis button and takes it away again when the form being loaded
// brings its own. The properties' constructor makes the button, TcxButtonEdit's constructor notes
// its ID if the editor is already loading, and Loaded deletes the item with that ID once there are
// others.
TcxCustomButtonEditProperties::TcxCustomButtonEditProperties(platform::TPersistent* owner) : Derive(owner) {
    TcxEditButton* button = Buttons()->NewButton();
    button->SetKind(bkEllipsis);
    button->SetDefault(true);
}

const platform::TClassInfo& TcxCustomButtonEditProperties::GetContainerClass() { return TcxButtonEdit::StaticClass(); }

TcxCustomEdit* TcxCustomButtonEditProperties::CreateContainer(platform::TComponent* owner, bool isInplace) {
    return new TcxButtonEdit(owner, isInplace);
}

foundation::TcxContainerStyleValues TcxCustomButtonEdit::ExcludedStyleValues() {
    using foundation::StyleValueBit;
    return Derive::ExcludedStyleValues() &
           ~(StyleValueBit(evsButtonStyle) | StyleValueBit(evsButtonTransparency) | StyleValueBit(evsGradientButtons));
}

TcxButtonEdit::TcxButtonEdit(platform::TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    // The properties must be in place before the count below, since their constructor adds the
    // button.
    UseProperties(std::make_unique<TcxButtonEditProperties>(this));
    if (HasState(platform::csLoading) && Properties()->Buttons()->Count() == 1)
        defaultButtonId_ = Properties()->Buttons()->ButtonAt(0)->ID();
}

TcxButtonEditProperties* TcxButtonEdit::Properties() const {
    return static_cast<TcxButtonEditProperties*>(TcxCustomButtonEdit::Properties());
}

void TcxButtonEdit::Loaded() {
    TcxEditButtons* buttons = Properties()->Buttons();
    if (!buttonsCleared_ && defaultButtonId_ >= 0 && buttons->Count() > 1) {
        // The item is found by ID because its index may have changed. With the default and two
        // buttons from the form, three become two.
        if (platform::TCollectionItem* madeByDefault = buttons->FindItemID(defaultButtonId_))
            buttons->Delete(madeByDefault->Index());
        buttonsCleared_ = true;
    }
    defaultButtonId_ = -1;
    TcxCustomButtonEdit::Loaded();
}

}  // namespace editors
