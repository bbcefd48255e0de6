// The popup calculator: the editor's text as its display, the editor's look,
// and the keys that close the popup.
#include "ui/editors_ext/popup_calculator.h"

#include "platform/user/keys.h"
#include "platform/user/messages.h"
#include "ui/editors/text_edit.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/containers/container_view_info.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace editors {

using namespace platform;

// Ties a calculator to the text editor whose popup it fills: the display text is read from and
// written to that editor, and change locks are passed on to it. The key handlers let the base
// calculator act first and then ask for the popup to close. Until SetEdit names an editor, the
// base painter is used, the text reads as empty and nothing is stored.
TcxPopupCalculator::TcxPopupCalculator(TComponent* owner) : Derive(owner) { SetPopupMode(true); }

const foundation::TcxCustomLookAndFeelPainter* TcxPopupCalculator::GetPainterClass() {
    if (!edit_) return TcxCustomCalculator::GetPainterClass();
    if (edit_->ViewInfo() && edit_->ViewInfo()->Painter) return edit_->ViewInfo()->Painter;
    return edit_->GetStyle()->GetLookAndFeel()->ActivePainter();
}

std::string TcxPopupCalculator::FetchDisplayText() { return edit_ ? edit_->DisplayText() : std::string(); }

void TcxPopupCalculator::StoreDisplayText(const std::string& text) {
    if (!edit_ || !edit_->CanPostValue() || !edit_->InnerEdit()) return;
    // The text goes into the inner edit; the outer editor is then marked as modified.
    edit_->InnerEdit()->SetEditValue(Variant(text));
    edit_->SetEditModified(true);
}

void TcxPopupCalculator::LockChange(bool lock, bool invokeChanged) {
    if (edit_) edit_->LockInnerChange(lock, invokeChanged);
}

void TcxPopupCalculator::KeyDown(std::uint16_t& key, TShiftState shift) {
    TcxCustomCalculator::KeyDown(key, shift);
    const bool alt = (shift & ssAlt) != 0;
    switch (key) {
        // Tab is handed on to the editor, which must already have a window to receive the message.
        case VK_TAB:
            if (edit_ && edit_->HandleAllocated()) edit_->Perform(WM_KEYDOWN, key, 0);
            break;
        case VK_RETURN: RequestClose(this, cxcrAccepted); break;
        case VK_ESCAPE: RequestClose(this, cxcrCancelled); break;
        case VK_UP:
        case VK_DOWN:
            if (alt) RequestClose(this, cxcrClosed);
            break;
        // Alt+F4 is left alone, as the system uses it to close the window.
        case VK_F4:
            if (!alt) RequestClose(this, cxcrClosed);
            break;
        case VK_INSERT:
            if (shift & ssShift)
                PasteNumberFromClipboard();
            else if (shift & ssCtrl)
                CopyDisplayToClipboard();
            break;
        default: break;
    }
}

void TcxPopupCalculator::KeyPress(char16_t& key) {
    // The base takes the key by reference and may change it, so the typed character is kept for
    // the test below.
    const char16_t typed = key;
    TcxCustomCalculator::KeyPress(key);
    if (typed == u'=' && quickClose_) RequestClose(this, cxcrAccepted);
}

}  // namespace editors
