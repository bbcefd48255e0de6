// The hyperlink edit: a text editor whose text is a link, started by a
// double click, a single click (with SingleClick) or the start key, and
// shown with the hand cursor while single clicks start it.
#pragma once

#include "ui/editors/text_edit.h"
#include "ui/editors_ext/hyperlink_edit_properties.h"

namespace ui {

class TcxCustomHyperLinkEdit : public platform::Derive<TcxCustomHyperLinkEdit, editors::TcxCustomTextEdit> {
public:
    explicit TcxCustomHyperLinkEdit(platform::TComponent* owner, bool isInplace = false);
    static void DeclareMessages(platform::TMessageMap<TcxCustomHyperLinkEdit>& map);

    TcxCustomHyperLinkEditProperties* LinkProperties() const;
    // The start handlers run instead of the link when any is set. A link
    // that may not be opened, or whose program does not start, beeps.
    virtual void StartLink();
    void SelectAllText() override;

protected:
    void HandleKeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void DoValidate(platform::Variant& displayValue, std::string& errorText, bool& error) override;
    void PropertiesChanged(platform::TObject* sender) override;
    foundation::TcxContainerStyleClass StyleClass() override;

private:
    void CMMouseEnter(platform::TMessage& message);
    void CMMouseLeave(platform::TMessage& message);
    void SetCursors(platform::TCursor cursor);
    bool InClient(int x, int y);

    platform::TCursor savedCursor_ = 0;
};

class TcxHyperLinkEdit : public platform::Derive<TcxHyperLinkEdit, TcxCustomHyperLinkEdit> {
public:
    using Derive::Derive;
    TcxHyperLinkEditProperties* Properties() const;
};

}  // namespace ui
