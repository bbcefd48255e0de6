// The filter control's in-place value editor: an editor of the focused
// value's own kind, taken from the control's in-place editor list, opened
// over the value and closed by its keys or by leaving it.
#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/user/keys.h"
#include "ui/controls/filter/filter_control.h"
#include "ui/controls/filter/filter_control_criteria.h"
#include "ui/controls/filter/filter_view_info.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/filter_edit_helper.h"
#include "ui/editors/filter_operators.h"
#include "ui/editors/text_edit_properties.h"

namespace controls {

// Opens an editor over the focused value and brings what was typed back into the row.
// ShowValueEditor loads the editor and records it with its row and index, and the closing steps
// work from that record and not from the current focus. Keys and loss of focus lead to
// HideValueEditor, which stores or discards the value and then calls ReleaseValueEditor. When a
// check fails, the exception leaves the editor open, and the handlers try to give it the focus
// again.
editors::TcxCustomEditProperties* TcxCustomFilterControl::GetDefaultValueProperties() {
    return defaultValueProperties_.get();
}

// Mode 1 passes on the key that opened the editor, mode 2 the mouse position kept in the focus,
// and other modes just activate it. Nothing happens while an editor is already open.
void TcxCustomFilterControl::ShowValueEditor(int mode, char16_t key) {
    TcxConditionViewInfo* condition = FocusedCondition();
    if (!HasItems() || !condition || focus_.part != fcpValue || valueEditor_) return;
    if (focus_.valueIndex < 0 || focus_.valueIndex >= condition->values->Count()) return;
    // Done before valueRect is read, so that the editor is placed by the layout this call leaves.
    MakeFocusVisible();
    editors::TcxCustomEditProperties* properties = condition->ItemProperties();
    editors::TcxCustomEdit* editor =
        editors::ObtainFilterValueEditor(condition->helper, properties, inplaceEditors_.get());
    if (!editor) return;
    const TcxValueInfo& value = condition->values->values[static_cast<std::size_t>(focus_.valueIndex)];
    // The base helper puts nothing into the editor: the value goes in first
    // so that every kind opens on the value the row shows.
    editor->SetEditValue(value.value);
    condition->helper->PutFilterValue(editor, properties, value.value);
    if (condition->operatorCode == editors::fcoLike || condition->operatorCode == editors::fcoNotLike) {
        if (auto* text = dynamic_cast<editors::TcxCustomTextEditProperties*>(editor->ActiveProperties())) {
            // The pattern operators need their wildcards typed even where the editor's character
            // set lacks them. The cast to unsigned char keeps the index from going negative for
            // characters above 127.
            text->AcceptedChars().set(static_cast<unsigned char>(criteria_->PercentWildcard()));
            text->AcceptedChars().set(static_cast<unsigned char>(criteria_->UnderscoreWildcard()));
        }
    }
    editor->SetParent(this);
    editor->SetStyle(valueStyle_.get());
    editor->GetStyle()->SetColor(platform::clWindow);
    platform::TRect bounds = value.valueRect;
    // Only the right edge moves: a value from 100 to 110 with a minimum width of 84 gets an editor
    // from 100 to 184.
    bounds.Right = std::max(bounds.Right, bounds.Left + viewInfo_->minValueWidth);
    editor->SetBoundsRect(bounds);
    editor->OnKeyDown = platform::TKeyEvent(this, &TcxCustomFilterControl::ValueEditorKeyDown);
    editor->OnAfterKeyDown = editors::TcxEditAfterKeyDownEvent(this, &TcxCustomFilterControl::ValueEditorAfterKeyDown);
    editor->OnExit = platform::TNotifyEvent(this, &TcxCustomFilterControl::ValueEditorExit);
    // The record is complete before activation, because the handlers attached above read it if
    // activation calls them.
    openList_ = folValueEditor;
    editRow_ = condition;
    editIndex_ = focus_.valueIndex;
    valueEditor_ = editor;
    editor->SendToBack();
    if (mode == 1)
        editor->ActivateByKey(key);
    else if (mode == 2)
        editor->ActivateByMouse(focus_.shift, focus_.mousePos.X, focus_.mousePos.Y);
    else
        editor->ActivateInPlace();
    // The value's rectangle holds its text and no more: the frame that the
    // focused editor draws goes around it, so no row of the text is cut off
    // and the text stays where the value showed it.
    if (valueEditor_ == editor) {
        // Skipped if activation has already closed the editor. With a frame of 2 on each side, an
        // editor from 100 to 184 becomes one from 98 to 186.
        const platform::TRect frame = editor->FrameExtent();
        editor->SetBoundsRect({bounds.Left - frame.Left, bounds.Top - frame.Top, bounds.Right + frame.Right,
                               bounds.Bottom + frame.Bottom});
    }
}

// Throws if an accepted value fails its checks. The editor, its row and its index then stay
// recorded, and the row keeps its former value.
void TcxCustomFilterControl::HideValueEditor(bool accept) {
    valueError_ = false;
    if (!valueEditor_) {
        if (openList_ == folValueEditor) openList_ = folNone;
        return;
    }
    // If the row has lost values and the index is now past the end, neither branch applies and the
    // editor is just released.
    if (accept && editIndex_ < editRow_->values->Count()) {
        std::string text;
        platform::Variant value;
        try {
            // A refused deactivation takes the same path as a failed check, so valueError_ is set
            // for it too.
            if (!valueEditor_->DeactivateInPlace()) throw platform::EAbort();
            editRow_->helper->GetFilterValue(valueEditor_, editRow_->ItemProperties(), text, value);
            editors::ValidateFilterValue(value, editRow_->operatorCode, editRow_->valueType, editRow_->helper);
            // A pattern such as a% is text and need not fit the item's type, so the pattern
            // operators skip this conversion, as does Null.
            if (!value.IsNull() && editRow_->valueType && editRow_->operatorCode != editors::fcoLike &&
                editRow_->operatorCode != editors::fcoNotLike)
                editRow_->valueType->AcceptVariant(value);
        } catch (...) {
            valueError_ = true;
            throw;
        }
        // Reached only after the checks have passed, so value and text change together.
        TcxValueInfo& stored = editRow_->values->values[static_cast<std::size_t>(editIndex_)];
        stored.value = value;
        stored.valueText = value.IsNull() ? std::string() : text;
    } else if (editIndex_ < editRow_->values->Count()) {
        // Discarded: the editor leaves with the row's value, so leaving it
        // does not check what was typed.
        valueEditor_->SetEditValue(editRow_->values->values[static_cast<std::size_t>(editIndex_)].value);
    }
    ReleaseValueEditor();
    // The new text can change the width of the value and the place of what follows it, so the
    // layout is redone before the focus is shown.
    viewInfo_->Calculate();
    MakeFocusVisible();
}

// Requires an open editor. The record and the handlers are cleared first, because moving the focus
// or hiding the editor can raise its exit event, which would start closing it again.
void TcxCustomFilterControl::ReleaseValueEditor() {
    editors::TcxCustomEdit* editor = valueEditor_;
    // Read before anything is hidden or detached, since that would take the focus away.
    const bool hadFocus = editor->HandleAllocated() && editor->Focused();
    valueEditor_ = nullptr;
    editRow_ = nullptr;
    editIndex_ = -1;
    openList_ = folNone;
    editor->OnKeyDown = nullptr;
    editor->OnAfterKeyDown = nullptr;
    editor->OnExit = nullptr;
    if (hadFocus) {
        editor->SetModifiedFlag(false);
        if (CanFocus()) SetFocus();
    }
    editor->SetVisible(false);
    // The editor is detached and not deleted here.
    editor->SetParent(nullptr);
}

// Returns only when the editor has closed. On failure it throws, so the callers' next steps, such
// as moving the focus, do not run.
bool TcxCustomFilterControl::CloseEditorFromKey(bool accept) {
    // HideValueEditor clears valueEditor_ on success, so the pointer is kept in a local for the
    // failure path.
    editors::TcxCustomEdit* editor = valueEditor_;
    try {
        HideValueEditor(accept);
    } catch (...) {
        if (editor && editor->CanFocus()) editor->SetFocus();
        throw;
    }
    if (CanFocus()) SetFocus();
    return true;
}

void TcxCustomFilterControl::ValueEditorKeyDown(platform::TObject*, std::uint16_t& key, platform::TShiftState shift) {
    switch (key) {
    case platform::VK_TAB:
        if (!wantTabs_) break;
        CloseEditorFromKey(true);
        key = 0;
        // The move comes after closing, so the next part is found from the layout with the
        // accepted value.
        if (shift & platform::ssShift)
            FocusPrevPart(true);
        else
            FocusNextPart(true);
        break;
    case platform::VK_RETURN:
        CloseEditorFromKey(true);
        key = 0;
        break;
    case platform::VK_ESCAPE:
        CloseEditorFromKey(false);
        key = 0;
        break;
    case platform::VK_DELETE:
        if (!(shift & platform::ssCtrl)) break;
        // The value is about to be removed, so the typed text is discarded; accepting it could
        // fail a check and block the removal.
        CloseEditorFromKey(false);
        key = 0;
        RemoveFocused();
        break;
    default: break;
    }
}

void TcxCustomFilterControl::ValueEditorAfterKeyDown(platform::TObject*, std::uint16_t& key,
                                                     platform::TShiftState shift) {
    if (key != platform::VK_UP && key != platform::VK_DOWN) return;
    // `key` is zeroed to mark it as handled, so the control's own KeyDown gets a copy. The row
    // focus thus moves with the arrow once the value is accepted.
    std::uint16_t replayed = key;
    CloseEditorFromKey(true);
    key = 0;
    KeyDown(replayed, shift);
}

void TcxCustomFilterControl::ValueEditorExit(platform::TObject*) {
    editors::TcxCustomEdit* editor = valueEditor_;
    // ReleaseValueEditor clears valueEditor_ before it moves the focus, so an exit raised by the
    // closing itself ends here.
    if (!editor) return;
    try {
        HideValueEditor(true);
    } catch (...) {
        if (editor->CanFocus()) editor->SetFocus();
        throw;
    }
}

}  // namespace controls
