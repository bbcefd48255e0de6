// The blob editor control: its popup memo and popup image, the OK and
// Cancel buttons by the grip, the popup keys, saving the popup's data and
// painting the icon.
#include "ui/editors_ext/blob_edit.h"

#include <algorithm>

#include "platform/base/intmath.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/control_types.h"
#include "platform/forms/picture.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/variant.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/system.h"
#include "ui/controls/buttons/button.h"
#include "ui/editors/edit_data_binding.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/inner_text_edit.h"
#include "ui/editors_ext/blob_edit_view.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/screen_canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/core/resource_strings.h"

namespace editors {

using namespace platform;

// Edits a memo or picture value in a popup control that is made at the first opening and kept for
// later ones. DoInitPopup loads the value and creates the buttons, and SetupPopupWindow places
// them by the grip. Keys and button clicks meet in ClosePopupWithResult, which only passes on a
// close reason; PopupWindowClosed then copies the value back through SavePopupData. The popup
// control's EditModified flag ties these steps together: loading clears it, and saving does
// nothing without it.
int cxBlobPopupKeyAction(std::uint16_t& key, TShiftState shift, bool enterAccepts, bool alwaysSaveData) {
    int result = 0;
    const bool alt = shift & ssAlt;
    // Alt+F4 matches none of these tests, so it gives 0 and the key stays as it was for the
    // caller's normal handling.
    if ((key == VK_F4 && !alt) || key == VK_ESCAPE || (alt && (key == VK_UP || key == VK_DOWN)))
        result = alwaysSaveData && key != VK_ESCAPE ? 1 : 2;
    else if (key == VK_RETURN && (enterAccepts || (shift & ssCtrl)))
        result = 1;
    // The key is passed by reference, so zeroing it hides it from whatever handles it next.
    if (result) key = 0;
    return result;
}

// --- the popup controls --------------------------------------------------------------------

TcxPopupMemo::TcxPopupMemo(TComponent* owner, TcxCustomBlobEdit* blobEdit) : Derive(owner), blobEdit_(blobEdit) {}

// Enter accepts only when the memo does not want returns; with WantReturns on, plain Enter goes to
// the memo as a line break and Ctrl+Enter accepts.
void TcxPopupMemo::KeyDown(std::uint16_t& key, TShiftState shift) {
    const int result = cxBlobPopupKeyAction(key, shift, !ActiveProperties()->WantReturns(),
                                            blobEdit_->ActiveProperties()->AlwaysSaveData());
    if (result == 0) {
        Derive::KeyDown(key, shift);
        return;
    }
    // The character the consumed key would type must not reach the memo.
    if (TWinControl* inner = InnerControl(); inner && inner->HandleAllocated()) {
        MSG msg;
        // TranslateMessage has already queued the WM_CHAR when the key-down is handled, so
        // clearing the key is not enough; the empty loop removes what is waiting for the inner
        // control.
        while (PeekMessage(&msg, inner->Handle(), WM_CHAR, WM_CHAR, PM_REMOVE)) {
        }
    }
    blobEdit_->ClosePopupWithResult(result);
}

TcxPopupImage::TcxPopupImage(TComponent* owner, TcxCustomBlobEdit* blobEdit) : Derive(owner), blobEdit_(blobEdit) {}

// A picture has no line breaks to type, so Enter always accepts here. The base handler runs in
// either case, but sees key 0 after a consumed key.
void TcxPopupImage::HandleKeyDown(std::uint16_t& key, TShiftState shift) {
    const int result = cxBlobPopupKeyAction(key, shift, true, blobEdit_->ActiveProperties()->AlwaysSaveData());
    if (result) blobEdit_->ClosePopupWithResult(result);
    Derive::HandleKeyDown(key, shift);
}

void TcxBlobEditPopupWindow::SendCharToFocused(char16_t ch) {
    auto* blob = static_cast<TcxCustomBlobEdit*>(Edit());
    TcxPopupMemo* memo = blob->PopupMemo();
    // A read-only memo, or one without MemoAutoReplace, takes the character the base way.
    if (memo && !memo->ActiveProperties()->ReadOnly() && blob->ActiveProperties()->MemoAutoReplace()) {
        if (memo->InnerEdit()) memo->InnerEdit()->SetEditValue(Variant(std::u16string(1, ch)));
        // The caret goes behind the single character, so that further typing continues after it:
        // opening with "x" and typing "y" gives "xy".
        memo->SetSelStart(1);
        // SavePopupData skips a memo without this flag, and the replaced text would be lost on
        // closing.
        memo->SetEditModified(true);
        return;
    }
    Derive::SendCharToFocused(ch);
}

// --- the editor ----------------------------------------------------------------------------

TcxCustomBlobEdit::TcxCustomBlobEdit(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    UseDropDownProperties(std::make_unique<TcxCustomBlobEditProperties>(this));
    // With csSetCaption, naming the control would also set its text, and in the designer
    // SetTextByMessage stores that text as the edit value.
    SetControlStyle(ControlStyle() & ~csSetCaption);
    SetTabStop(true);
}

// The popup is cancelled and its control given back before the controls are deleted, so that the
// window is not showing a control that is going away.
TcxCustomBlobEdit::~TcxCustomBlobEdit() {
    if (PopupWindow()) PopupWindow()->CancelShow();
    RestorePopupControl();
    DestroyPopupControls();
}

TcxCustomBlobEditProperties* TcxCustomBlobEdit::Properties() const {
    return static_cast<TcxCustomBlobEditProperties*>(TcxCustomPopupEdit::Properties());
}

TcxCustomBlobEditProperties* TcxCustomBlobEdit::ActiveProperties() const {
    return static_cast<TcxCustomBlobEditProperties*>(TcxCustomPopupEdit::ActiveProperties());
}

// Null both before the first opening and when the popup control is an image, since dynamic_cast of
// null gives null. It tells which control exists, not which kind the properties ask for now.
TcxPopupMemo* TcxCustomBlobEdit::PopupMemo() const { return dynamic_cast<TcxPopupMemo*>(popupControl_); }
TcxPopupImage* TcxCustomBlobEdit::PopupImage() const { return dynamic_cast<TcxPopupImage*>(popupControl_); }

TcxGraphicClass TcxCustomBlobEdit::GetGraphicClass(bool pasting) {
    if (IsEditInplace()) return ActiveProperties()->GetGraphicClass(this, -1, pasting);
    TcxGraphicClass result = cxGraphicClassOrDefault(ActiveProperties()->PictureGraphicClass(), pasting);
    if (OnGetGraphicClass) OnGetGraphicClass(this, pasting, result);
    return result;
}

bool TcxCustomBlobEdit::IsPopupReadOnly() { return ActiveProperties()->ReadOnly() || !DataBinding()->HasDataAccess(); }

// Connected to the popup control's OnEditing, so the blob editor's own CanModify decides whether
// an edit may begin in the popup.
void TcxCustomBlobEdit::PopupControlEditing(TObject*, bool& canEdit) { canEdit = CanModify(); }

// The first change in the popup control makes OK available. A read-only popup has no OK button,
// hence the test.
void TcxCustomBlobEdit::PopupControlChanged(TObject*) {
    if (okButton_) {
        okButton_->SetEnabled(true);
        okButton_->SetDefault(true);
    }
}

// False until InitializePopupControl has made a control; a kind that is neither memo nor picture
// makes none.
bool TcxCustomBlobEdit::CanDropDown() { return popupControl_ != nullptr && ActiveProperties()->PopupControl(); }

void TcxCustomBlobEdit::GetPopupContentSize(TSize& size) {
    if (TcxPopupImage* image = PopupImage(); image && ActiveProperties()->PictureAutoSize()) {
        // The popup is the picture plus 4 pixels each way: a 100 by 60 picture asks for 104 by 64.
        size = {image->Picture()->Width() + 4, image->Picture()->Height() + 4};
        return;
    }
    TcxCustomPopupEdit::GetPopupContentSize(size);
}

TWinControl* TcxCustomBlobEdit::GetPopupFocusedControl() {
    return popupControl_ ? popupControl_ : TcxCustomPopupEdit::GetPopupFocusedControl();
}

void TcxCustomBlobEdit::DoInitPopup() {
    // The control must exist and be set in the properties before the base prepares the popup.
    InitializePopupControl();
    TcxCustomPopupEdit::DoInitPopup();
}

// Gives the popup control as a C, making it only when there is none of that type. What is set
// below the creation block is renewed at every opening, because read-only state and properties may
// have changed since.
template <class C>
C* TcxCustomBlobEdit::EnsurePopupControl() {
    // After a change of kind the old control is of the other type; it is deleted together with the
    // buttons. This check is also what makes the static_cast below valid.
    if (popupControl_ && !dynamic_cast<C*>(popupControl_)) DestroyPopupControls();
    if (!popupControl_) {
        // Created without an owner, so DestroyPopupControls has to delete it.
        auto* control = new C(nullptr, this);
        control->OnEditing = [this](TObject* sender, bool& canEdit) { PopupControlEditing(sender, canEdit); };
        control->GetStyle()->SetBorderStyle(foundation::cbsNone);
        control->Properties()->OnChange = TNotifyEvent(this, &TcxCustomBlobEdit::PopupControlChanged);
        popupControl_ = control;
    }
    auto* control = static_cast<C*>(popupControl_);
    control->Properties()->SetReadOnly(!CanModify());
    Properties()->SetPopupControl(control);
    // The active properties can be another object than the editor's own; both must point at the
    // control, and DestroyPopupControls clears both.
    if (ActiveProperties() != Properties()) ActiveProperties()->SetPopupControl(control);
    Properties()->SetPopupSysPanelStyle(true);
    control->SetParent(PopupWindow());
    return control;
}

void TcxCustomBlobEdit::InitializePopupControl() {
    TcxCustomBlobEditProperties* props = ActiveProperties();
    // The kind has to be resolved before the branches below read it.
    props->ResolveBlobEditKind();
    if (props->BlobEditKind() == bekMemo) {
        TcxPopupMemo* memo = EnsurePopupControl<TcxPopupMemo>();
        TcxCustomMemoProperties* mp = memo->Properties();
        mp->SetCharCase(props->MemoCharCase());
        mp->SetMaxLength(props->MemoMaxLength());
        mp->SetOEMConvert(props->MemoOEMConvert());
        mp->SetScrollBars(props->MemoScrollBars());
        mp->SetWantReturns(props->MemoWantReturns());
        mp->SetWantTabs(props->MemoWantTabs());
        mp->SetWordWrap(props->MemoWordWrap());
        props->SetPopupAutoSize(false);
        memo->SetEditValue(EditValue());
        // Loading the value is not a change by the user, so both flags are cleared after it.
        // CreatePopupButtons must follow, as it enables OK from EditModified.
        memo->SetModifiedFlag(false);
        memo->SetEditModified(false);
        memo->GetStyle()->GetLookAndFeel()->ChangeMaster(GetStyle()->GetLookAndFeel());
        memo->GetStyle()->SetFont(StateFont());
        memo->GetStyle()->SetColor(ViewInfo()->BackgroundColor);
        CreatePopupButtons();
    } else if (props->BlobEditKind() == bekPict) {
        TcxPopupImage* image = EnsurePopupControl<TcxPopupImage>();
        TcxCustomImageProperties* ip = image->Properties();
        ip->SetShowFocusRect(false);
        ip->SetStretch(true);
        ip->SetCustomFilter(props->PictureFilter());
        ip->SetGraphicTransparency(props->PictureTransparency());
        ip->OnClosePopup = [this](TObject*, int reason) {
            // While the blob popup is open, its own closing saves the data; only outside it does
            // the image's closing save and raise the editor's event here.
            if (DroppedDown()) return;
            if (reason == crAccepted) SavePopupData();
            if (Properties()->OnClosePopup) Properties()->OnClosePopup(this, reason);
        };
        TcxPopupMenuItems items = 0;
        if (props->ShowPicturePopup()) {
            items = ip->PopupMenuLayout()->MenuItems();
            // Load and Save depend on ShowExPopupItems alone: both bits are set here whatever the
            // layout held, then cleared again unless the extra items are shown. Without
            // ShowPicturePopup the menu stays at 0 items.
            items |= PopupMenuItemBit(pmiLoad) | PopupMenuItemBit(pmiSave);
            if (!props->ShowExPopupItems())
                items &= static_cast<TcxPopupMenuItems>(~(PopupMenuItemBit(pmiLoad) | PopupMenuItemBit(pmiSave)));
        }
        ip->PopupMenuLayout()->SetMenuItems(items);
        ip->SetGraphicClass(props->PictureGraphicClass());
        // The image's event and its properties' event both lead to the editor's GetGraphicClass,
        // so they cannot give different classes. Each handler keeps its own copy of this lambda,
        // which holds only the editor pointer and so outlives the call.
        auto graphicClass = [this](TcxGraphicClass& c, bool pasting) { c = GetGraphicClass(pasting); };
        image->OnGetGraphicClass = [graphicClass](TObject*, bool pasting, TcxGraphicClass& c) { graphicClass(c, pasting); };
        ip->OnGetGraphicClass = [graphicClass](TObject*, int, bool pasting, TcxGraphicClass& c) {
            graphicClass(c, pasting);
        };
        image->SetEditValue(EditValue());
        image->SetModifiedFlag(false);
        image->SetEditModified(false);
        image->GetStyle()->GetLookAndFeel()->ChangeMaster(GetStyle()->GetLookAndFeel());
        props->SetPopupAutoSize(props->PictureAutoSize());
        CreatePopupButtons();
    }
}

// The properties let go of the control before it is deleted, so neither set keeps a dangling
// pointer. Deleting null does nothing and each pointer is reset, so this may run with no controls
// made or more than once.
void TcxCustomBlobEdit::DestroyPopupControls() {
    Properties()->SetPopupControl(nullptr);
    if (ActiveProperties() != Properties()) ActiveProperties()->SetPopupControl(nullptr);
    delete okButton_;
    okButton_ = nullptr;
    delete cancelButton_;
    cancelButton_ = nullptr;
    delete popupControl_;
    popupControl_ = nullptr;
}

// Existing buttons are reused, and captions, look and parent are set anew at each opening. A
// read-only popup has nothing to accept: it loses its OK button, and the other one reads Close.
void TcxCustomBlobEdit::CreatePopupButtons() {
    const bool readOnly = IsPopupReadOnly();
    TcxCustomEditPopupWindow* window = PopupWindow();
    if (ActiveProperties()->PopupFontSize()) window->Font()->SetSize(StateFont()->Size());
    const std::string cancelCaption =
        foundation::ResolveResString(readOnly ? cxSBlobButtonClose : cxSBlobButtonCancel);
    auto make = [&](controls::TcxButton*& button, const std::string& caption) {
        if (!button) button = new controls::TcxButton(nullptr);
        button->SetUseSystemPaint(false);
        button->SetCaption(caption);
        button->LookAndFeel()->ChangeMaster(GetStyle()->GetLookAndFeel());
        button->SetParent(window);
    };
    make(cancelButton_, cancelCaption);
    cancelButton_->SetCancel(true);
    cancelButton_->OnClick = [this](TObject*) { ClosePopupWithResult(2); };
    if (readOnly) {
        delete okButton_;
        okButton_ = nullptr;
    } else {
        make(okButton_, foundation::ResolveResString(cxSBlobButtonOK));
        // OK starts disabled for a freshly loaded value; PopupControlChanged enables it.
        okButton_->SetEnabled(popupControl_ && popupControl_->EditModified());
        okButton_->OnClick = [this](TObject*) { ClosePopupWithResult(1); };
    }
    SizePopupButtons(window->Font());
}

// Needs cancelButton_, whose caption is measured. The OK caption is measured even when there is no
// OK button, so both buttons share the wider width, with "00" as side room.
bool TcxCustomBlobEdit::SizePopupButtons(TFont* font) {
    foundation::TcxCanvas* canvas = foundation::SharedScreenCanvas();
    canvas->AssignFont(font);
    const std::string ok = foundation::ResolveResString(cxSBlobButtonOK);
    const int w = std::max(canvas->WidthOfText(ok + "00"), canvas->WidthOfText(cancelButton_->Caption() + "00"));
    // Height grows with the font at 20 to 13, rounded by MulDiv: text 13 high gives 20, text 16
    // high gives 25.
    const int h = MulDiv(canvas->HeightOfText("Wg"), 20, 13);
    // Compared before buttonWidth_ and the buttons take the new size; afterwards the difference
    // would be gone.
    const bool changed = w != buttonWidth_ || h != cancelButton_->Height();
    buttonWidth_ = w;
    for (controls::TcxButton* button : {okButton_, cancelButton_})
        if (button) button->SetBounds(button->Left(), button->Top(), w, h);
    PopupWindow()->EditViewInfo()->MinSysPanelHeight = h + h / 3;
    const int scrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    // Room for the grip, a gap and a width for each button, and some margin. With scroll width 17,
    // h 20 and w 50, two buttons need 17 + (6 + 50) * 2 + 10 = 139, one needs 83.
    ActiveProperties()->SetPopupMinWidth(scrollWidth + (h / 3 + w) * (okButton_ ? 2 : 1) + h / 2);
    return changed;
}

void TcxCustomBlobEdit::CopyPopupSettings() {
    TcxCustomPopupEdit::CopyPopupSettings();
    // The popup's own Cancel or Close button takes the place of the window's close button. This
    // follows the base call so that the copied settings do not override it.
    if (cancelButton_) PopupWindow()->ShowCloseButton = false;
}

void TcxCustomBlobEdit::SetupPopupWindow() {
    // The base goes first because the grip rectangle and the window width are read below.
    TcxCustomPopupEdit::SetupPopupWindow();
    if (!cancelButton_) return;
    TcxCustomEditPopupWindow* window = PopupWindow();
    const int h = cancelButton_->Height(), w = buttonWidth_;
    const TRect grip = window->EditViewInfo()->GripRect;
    const int panel = window->EditViewInfo()->MinSysPanelHeight;
    const int width = window->Width();
    const bool gripRight = !window->EditViewInfo()->GripAtLeft();
    // The distance from the window's right edge to the left edge of Cancel. With width 200, h 20,
    // w 50 and a right grip starting at 184, d is 3 + 50 + 16 = 69, so Cancel spans 131 to 181, 3
    // short of the grip. With a left grip at 0, d is 56 and Cancel ends 6 before the right edge.
    const int d = gripRight ? h / 6 + w + (width - grip.Left) : std::max(w + 2 * (h / 6), grip.Left + w);
    const bool top = window->EditViewInfo()->GripAtTop();
    // Centred in the panel, then moved 2 pixels towards the window's edge: with h 20 and panel 26
    // the top is grip.Top + 1, or grip.Bottom - 21 for a bottom grip.
    const int y = top ? grip.Top + (panel - h) / 2 - 2 : grip.Bottom - h - (panel - h) / 2 + 2;
    // Anchored to the right and to the grip's edge, the buttons keep their place while the popup
    // is resized.
    const TAnchors anchors = top ? TAnchors(akTop | akRight) : TAnchors(akRight | akBottom);
    cancelButton_->SetBounds(width - d, y, w, h);
    cancelButton_->SetAnchors(anchors);
    cancelButton_->SetVisible(true);
    if (okButton_) {
        // OK stands h / 3 to the left of Cancel; in the example above it spans 75 to 125.
        okButton_->SetBounds(width - d - h / 3 - w, y, w, h);
        okButton_->SetAnchors(anchors);
        okButton_->SetVisible(true);
    }
}

void TcxCustomBlobEdit::ClosePopupWithResult(int modalResult) {
    // Any result other than 1 counts as Cancel.
    ClosePopupLater(modalResult == 1 ? crAccepted : crCancelled);
}

void TcxCustomBlobEdit::PopupWindowClosed() {
    // Inner changes are locked while the value is written back. If saving throws, the lock is
    // released first and the exception goes on, skipping the base's closing and the repaint.
    LockInnerChange(true);
    try {
        SavePopupData();
    } catch (...) {
        LockInnerChange(false);
        throw;
    }
    LockInnerChange(false);
    TcxCustomPopupEdit::PopupWindowClosed();
    Invalidate();
}

void TcxCustomBlobEdit::SavePopupData() {
    if (!popupControl_) return;
    // Only a popup control the user changed has anything to save: going
    // through it otherwise would send a memo's bytes through text (cut at a
    // NUL, re-encoded) and mark the editor modified for nothing.
    if (!popupControl_->EditModified()) return;
    const int reason = CloseReason();
    // Cancel discards even with AlwaysSaveData; a reason that is neither accepted nor cancelled
    // keeps the data only with it.
    const bool keep = reason == crAccepted || (reason != crCancelled && ActiveProperties()->AlwaysSaveData());
    if (!keep || !CanPostValue()) return;
    if (TcxPopupMemo* memo = PopupMemo()) {
        InternalSetEditValue(Variant(memo->Text()));
    } else if (TcxPopupImage* image = PopupImage()) {
        InternalSetEditValue(image->EditValue());
    }
    SetModifiedFlag(true);
    SetEditModified(true);
    // The change is now in the editor, so a second call for the same change returns early.
    popupControl_->SetEditModified(false);
    if (TcxPopupImage* image = PopupImage()) {
        if (Properties()->OnAssignPicture) Properties()->OnAssignPicture(this, image->Picture());
        // The comparison keeps one handler from being told twice when the active properties are
        // the editor's own.
        if (ActiveProperties() != Properties() && ActiveProperties()->OnAssignPicture)
            ActiveProperties()->OnAssignPicture(this, image->Picture());
    }
    // Posting comes last, when the new value and the modified flags are in place, and only if the
    // value validates.
    if (ActiveProperties()->ImmediatePost() && IsDataBound() && ValidateAndPost(true)) PostEditValue(false);
}

void TcxCustomBlobEdit::PropertiesChanged(TObject* sender) {
    if (HasState(csDestroying)) return;
    TcxCustomPopupEdit::PropertiesChanged(sender);
    // A kept popup image takes a new graphic class at once; the other picture settings are copied
    // at the next opening.
    if (TcxPopupImage* image = PopupImage()) image->Properties()->SetGraphicClass(ActiveProperties()->PictureGraphicClass());
    Invalidate();
}

std::string TcxCustomBlobEdit::GetCurrentDisplayText() {
    if (ActiveProperties()->BlobEditKind() == bekMemo) {
        if (TcxPopupMemo* memo = PopupMemo()) return memo->Text();
        return VarToStr(EditValue());
    }
    return TcxCustomPopupEdit::GetCurrentDisplayText();
}

Variant TcxCustomBlobEdit::GetEditingValue() {
    if (DroppedDown() && popupControl_ && popupControl_->EditModified()) {
        // The kind is tested as well as the control, since a control of the former kind stays
        // until the next opening after the kind changes.
        if (TcxPopupMemo* memo = PopupMemo(); memo && IsMemoKind()) return Variant(memo->Text());
        if (TcxPopupImage* image = PopupImage(); image && ActiveProperties()->BlobEditKind() == bekPict)
            return image->EditValue();
    }
    return EditValue();
}

std::string TcxCustomBlobEdit::GetTextForMessage() {
    if (HasState(csDesigning)) return VarToStr(EditValue());
    if (!IsMemoKind()) return {};
    if (TcxPopupMemo* memo = PopupMemo(); memo && DroppedDown()) return memo->Text();
    const Variant& value = EditValue();
    // At run time a memo value that is not a string gives an empty text; only the designer
    // converts it.
    return value.IsStr() ? value.ToString() : std::string();
}

// False tells the caller that the text was not taken, as for a picture at run time. With the popup
// closed this sets the value without marking it modified, unlike SetTextByUser.
bool TcxCustomBlobEdit::SetTextByMessage(const std::string& text) {
    if (HasState(csDesigning)) {
        SetEditValue(Variant(text));
        return true;
    }
    if (!IsMemoKind()) return false;
    if (PopupMemo() && DroppedDown())
        SetPopupMemoTextByUser(text);
    else
        SetEditValue(Variant(text));
    return true;
}

void TcxCustomBlobEdit::SetTextByUser(const std::string& text) {
    if (!IsMemoKind()) return;
    if (PopupMemo() && DroppedDown()) {
        SetPopupMemoTextByUser(text);
        return;
    }
    // An editor that may not post leaves its value and flags as they are.
    if (!CanPostValue()) return;
    SetEditValue(Variant(text));
    SetModifiedFlag(true);
    SetEditModified(true);
}

// The popup memo's text as the user's change: saved as any typing would be.
void TcxCustomBlobEdit::SetPopupMemoTextByUser(const std::string& text) {
    // Callers have checked that there is a popup memo; it is used here without a test.
    TcxPopupMemo* memo = PopupMemo();
    // A memo that may not post or is read-only drops the text silently.
    if (!memo->CanPostValue() || memo->ActiveProperties()->ReadOnly()) return;
    memo->SetEditValue(Variant(text));
    memo->SetModifiedFlag(true);
    memo->SetEditModified(true);
}

void TcxCustomBlobEdit::StyleChanged(TObject* style) {
    TcxCustomPopupEdit::StyleChanged(style);
    // A closed popup needs nothing now: InitializePopupControl copies font, colour and look at the
    // next opening.
    if (HasState(csDestroying) || !DroppedDown()) return;
    if (TcxPopupMemo* memo = PopupMemo()) {
        memo->GetStyle()->SetColor(BackgroundColor());
        memo->GetStyle()->SetFont(StateFont());
    }
    for (controls::TcxButton* button : {okButton_, cancelButton_})
        if (button) button->Font()->Assign(StateFont());
    // The buttons are placed again only when their size changed, and the new size must be set
    // before SetupPopupWindow reads it.
    if (cancelButton_ && SizePopupButtons(StateFont())) SetupPopupWindow();
}

void TcxCustomBlobEdit::Paint() {
    TcxCustomPopupEdit::Paint();
    const int icon = cxBlobIconIndex(ActiveProperties(), EditValue());
    // A negative index means there is no icon for this value, and what the base painted stays.
    // Otherwise the client area is filled over and the icon drawn on it.
    if (icon < 0) return;
    const TRect client = ViewInfo()->ClientRect;
    foundation::TcxCanvas* canvas = Canvas();
    canvas->FillWithColor(client, ViewInfo()->BackgroundColor);
    cxBlobDrawIcon(canvas, client, icon, Enabled(), ViewInfo()->BackgroundColor, false);
    // An in-place editor draws no focus rectangle here, nor does one whose popup is open.
    if (Focused() && !IsEditInplace() && !DroppedDown()) {
        const TRect r{client.Left + 1, client.Top + 1, client.Right - 1, client.Bottom - 1};
        canvas->SetBrushColor(clBlack);
        canvas->SetFontColor(clWhite);
        canvas->Canvas()->DrawFocusRect(r);
    }
}

TcxBlobEdit::TcxBlobEdit(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    // Replaces the properties the base constructor installed, so that the cast in Properties()
    // below finds a TcxBlobEditProperties.
    UseDropDownProperties(std::make_unique<TcxBlobEditProperties>(this));
}

TcxBlobEditProperties* TcxBlobEdit::Properties() const {
    return static_cast<TcxBlobEditProperties*>(TcxCustomBlobEdit::Properties());
}

}  // namespace editors
