// The hyperlink edit control: starting the link by key or click, the hand
// cursor, and the prefix added when the value is validated.
#include "ui/editors_ext/hyperlink_edit.h"

#include "platform/forms/control_messages.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/open_link.h"
#include "ui/editors/inner_text_edit.h"
#include "ui/editors/repository.h"
#include "ui/foundation/controls/control_utils.h"

namespace ui {

using namespace platform;

TcxCustomHyperLinkEdit::TcxCustomHyperLinkEdit(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    ReplaceProperties(std::make_unique<TcxHyperLinkEditProperties>(this));
}

void TcxCustomHyperLinkEdit::DeclareMessages(TMessageMap<TcxCustomHyperLinkEdit>& map) {
    map.On<&TcxCustomHyperLinkEdit::CMMouseEnter>(CM_MOUSEENTER);
    map.On<&TcxCustomHyperLinkEdit::CMMouseLeave>(CM_MOUSELEAVE);
}

TcxCustomHyperLinkEditProperties* TcxCustomHyperLinkEdit::LinkProperties() const {
    return dynamic_cast<TcxCustomHyperLinkEditProperties*>(ActiveProperties());
}

TcxHyperLinkEditProperties* TcxHyperLinkEdit::Properties() const {
    return static_cast<TcxHyperLinkEditProperties*>(Derive::Properties());
}

foundation::TcxContainerStyleClass TcxCustomHyperLinkEdit::StyleClass() {
    return &foundation::NewContainerStyle<TcxHyperLinkStyle>;
}

void TcxCustomHyperLinkEdit::StartLink() {
    auto* own = dynamic_cast<TcxCustomHyperLinkEditProperties*>(Properties());
    TcxCustomHyperLinkEditProperties* active = LinkProperties();
    bool handled = false;
    if (own && own->OnStartClick) {
        own->OnStartClick(this);
        handled = true;
    }
    if (active && active != own && active->OnStartClick) {
        active->OnStartClick(this);
        handled = true;
    }
    if (handled || !active) return;
    const std::string link = active->LinkOf(DisplayText());
    if (link.empty()) return;
    // Only web and mail links go to the desktop; anything else (a path, a
    // file: URL, an option-like text) is refused, as is a failed start.
    if (!OpenLink(link)) MessageBeep(0);
}

void TcxCustomHyperLinkEdit::SelectAllText() {
    if (IsEditInplace() && LinkProperties()->SingleClick()) return;
    Derive::SelectAllText();
}

void TcxCustomHyperLinkEdit::HandleKeyDown(std::uint16_t& key, TShiftState shift) {
    if (LinkProperties()->StartKey() != 0 && editors::ShortCutOf(key, shift) == LinkProperties()->StartKey()) {
        StartLink();
        key = 0;
        return;
    }
    Derive::HandleKeyDown(key, shift);
}

bool TcxCustomHyperLinkEdit::InClient(int x, int y) {
    const TRect r = ClientRect();
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

void TcxCustomHyperLinkEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    Derive::MouseDown(button, shift, x, y);
    if (button == mbLeft && InClient(x, y) && !LinkProperties()->SingleClick() && (shift & ssDouble))
        StartLink();
}

void TcxCustomHyperLinkEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    Derive::MouseUp(button, shift, x, y);
    if (button == mbLeft && InClient(x, y) && LinkProperties()->SingleClick() && SelLength() == 0) StartLink();
}

// The control and its inner edit show the cursor whenever the mouse is
// over them; the screen's cursor stays the application's.
void TcxCustomHyperLinkEdit::SetCursors(TCursor cursor) {
    if (InnerTextEditControl()) InnerTextEditControl()->SetCursor(cursor);
    SetCursor(cursor);
}

void TcxCustomHyperLinkEdit::CMMouseEnter(TMessage& message) {
    InheritedMessage(message);
    if (LinkProperties()->SingleClick() && Cursor() == crDefault) {
        savedCursor_ = Cursor();
        SetCursors(foundation::crdxHandPoint);
    }
}

void TcxCustomHyperLinkEdit::CMMouseLeave(TMessage& message) {
    InheritedMessage(message);
    // A leave notice of the inner edit while the mouse is still over the
    // editor is no leave of the editor.
    POINT at{};
    if (GetCursorPos(&at)) {
        const TPoint p = ScreenToClient(at);
        if (InClient(p.X, p.Y)) return;
    }
    if (LinkProperties()->SingleClick() && Cursor() == foundation::crdxHandPoint) SetCursors(savedCursor_);
}

void TcxCustomHyperLinkEdit::DoValidate(Variant& displayValue, std::string& errorText, bool& error) {
    TcxCustomHyperLinkEditProperties* p = LinkProperties();
    if (p->UsePrefix() == upAlways) displayValue = Variant(p->AddPrefix(VarToStr(displayValue)));
    Derive::DoValidate(displayValue, errorText, error);
}

void TcxCustomHyperLinkEdit::PropertiesChanged(TObject* sender) {
    Derive::PropertiesChanged(sender);
    if (!LinkProperties()->SingleClick() && Cursor() == foundation::crdxHandPoint) SetCursors(savedCursor_);
    StyleChanged(GetStyle());
}

}  // namespace ui
