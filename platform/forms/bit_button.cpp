// The bitmap button.
#include "platform/forms/bit_button.h"

#include "platform/forms/graphics_objects.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/user/button.h"
#include "platform/user/messages.h"

namespace platform {

namespace {

// Turns a push button into an owner-drawn one with a glyph, and fills in its properties from a
// chosen kind. CreateParams gives the window the owner-draw style, so CNDrawItem paints the whole
// button for each CN_DRAWITEM. That style leaves no room for the default-button style, so
// showsDefault_ carries the role, set at window creation and then by BM_SETSTYLE.
struct KindDefaults {
    const char* caption;
    TModalResult result;
    bool isDefault;
    bool isCancel;
};

KindDefaults DefaultsOf(TBitBtnKind kind) {
    switch (kind) {
        case bkOK: return {"OK", mrOk, true, false};
        case bkCancel: return {"Cancel", mrCancel, false, true};
        case bkHelp: return {"&Help", mrNone, false, false};
        case bkYes: return {"&Yes", mrYes, true, false};
        case bkNo: return {"&No", mrNo, false, true};
        // No modal result here: Click closes the form itself.
        case bkClose: return {"&Close", mrNone, false, false};
        case bkAbort: return {"Abort", mrAbort, false, true};
        case bkRetry: return {"&Retry", mrRetry, false, false};
        case bkIgnore: return {"&Ignore", mrIgnore, false, false};
        case bkAll: return {"&All", mrAll, true, false};
        default: return {"", mrNone, false, false};
    }
}

}  // namespace

TBitBtn::TBitBtn(TComponent* owner) : Derive(owner) {
    glyph_.OnChange = [this] {
        // Before the window exists there is nothing to repaint.
        if (HandleAllocated()) Invalidate();
    };
}

// The handler captures this, so it is taken off before the glyph is destroyed.
TBitBtn::~TBitBtn() { glyph_.OnChange = nullptr; }

void TBitBtn::DeclareMessages(TMessageMap<TBitBtn>& map) {
    map.On<&TBitBtn::CNDrawItem>(CN_DRAWITEM);
    map.On<&TBitBtn::BMSetStyle>(BM_SETSTYLE);
}

void TBitBtn::CreateParams(TCreateParams& params) {
    TButton::CreateParams(params);
    // The type bits hold one value, not separate flags, so they are cleared before BS_OWNERDRAW
    // goes in.
    params.Style = (params.Style & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW;
    showsDefault_ = Default();
}

// The push button would turn the window back into a plain push button
// when it becomes or stops being the default one; the face stays ours and
// only the frame follows.
void TBitBtn::BMSetStyle(TMessage& m) {
    showsDefault_ = (m.WParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    Invalidate();
    m.Result = 0;
}

void TBitBtn::CNDrawItem(TMessage& m) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam);
    HDC dc = item->hDC;
    const bool down = item->itemState & ODS_SELECTED;
    const bool focused = item->itemState & ODS_FOCUS;
    const bool disabled = item->itemState & ODS_DISABLED;
    TRect rect = item->rcItem;
    const int saved = SaveDC(dc);
    if (focused || showsDefault_) {
        HBRUSH frame = CreateSolidBrush(ColorToRGB(clWindowFrame));
        FrameRect(dc, &rect, frame);
        DeleteObject(frame);
        // The frame takes one pixel on each side: a 75x25 button leaves 73x23 for the push button.
        InflateRect(&rect, -1, -1);
    }
    // DFCS_ADJUSTRECT shrinks rect to the inside of the edge; the face and the focus rectangle are
    // measured from there.
    DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (down ? DFCS_PUSHED : 0u));
    TRect face = rect;
    if (down) OffsetRect(&face, 1, 1);
    // Disabled wins over pressed.
    DrawButtonFace(dc, glyph_.Face(Caption(), Font()), face, disabled ? bsDisabled : down ? bsDown : bsUp);
    if (focused) {
        TRect focus = rect;
        InflateRect(&focus, -2, -2);
        DrawFocusRect(dc, &focus);
    }
    RestoreDC(dc, saved);
    m.Result = 1;
}

void TBitBtn::Click() {
    if (kind_ == bkClose) {
        // Without a parent form a Close button clicks like an ordinary one.
        if (TCustomForm* form = GetParentForm(this)) {
            form->Close();
            return;
        }
    }
    TButton::Click();
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    if (kind == kind_) return;
    kind_ = kind;
    // Going back to custom keeps the caption, result and roles of the previous kind.
    if (kind == bkCustom) return;
    const KindDefaults d = DefaultsOf(kind);
    // These overwrite earlier settings, so a caption of one's own must be set after the kind.
    SetCaption(d.caption);
    SetModalResult(d.result);
    SetDefault(d.isDefault);
    SetCancel(d.isCancel);
}

}  // namespace platform
