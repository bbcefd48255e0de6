// The image editor control: its value and picture, clipboard, keys,
// scrolling offsets, automatic size and painting.
#include "ui/editors_ext/image_edit.h"

#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/control_types.h"
#include "platform/forms/icon.h"
#include "platform/forms/image_formats.h"
#include "platform/forms/picture.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/variant.h"
#include "platform/user/clipboard.h"
#include "platform/user/keys.h"
#include "ui/editors/edit_scopes.h"
#include "ui/editors/edit_style.h"
#include "ui/editors_ext/image_edit_picture.h"
#include "ui/editors_ext/image_edit_view.h"
#include "ui/editors_ext/metafile.h"
#include "ui/foundation/graphics/canvas.h"

namespace editors {

using namespace platform;

namespace {

// The program's own picture format: the graphic's class name, a NUL, then
// the graphic's stream. Any graphic class travels through it.
UINT PictureClipboardFormat() { return RegisterClipboardFormat("Trevanto Picture"); }

// Opens the clipboard for the life of the object and closes it when the block is left, early
// returns included. Opening fails while another program holds the clipboard, so callers test
// `open` before they touch the data.
struct ClipboardScope {
    ClipboardScope() : open(OpenClipboard(nullptr)) {}
    ~ClipboardScope() {
        if (open) CloseClipboard();
    }
    bool open;
};

}  // namespace

TcxCustomImage::TcxCustomImage(TComponent* owner, bool isInplace)
    : Derive(owner, isInplace), picture_(std::make_unique<TPicture>()), viewInfo_(std::make_unique<TcxImageViewInfo>()) {
    // The properties go in before the picture's handler is set, because PictureChanged reads them
    // as soon as it runs.
    ReplaceProperties(std::make_unique<TcxImageProperties>(this));
    picture_->OnChange = TNotifyEvent(this, &TcxCustomImage::PictureChanged);
    viewInfo_->ShowPicture(picture_.get());
    SetAutoSize(false);
    SetBounds(Left(), Top(), 140, 100);
}

// The picture is a member and outlives this body, so its handler is taken off first; otherwise a
// late notice would call into an editor that is already partly destroyed.
TcxCustomImage::~TcxCustomImage() { picture_->OnChange = nullptr; }

// The cast is unchecked: the active properties of this editor must be image properties, as those
// made in the constructor are.
TcxCustomImageProperties* TcxCustomImage::ImageProperties() const {
    return static_cast<TcxCustomImageProperties*>(ActiveProperties());
}

TcxImageProperties* TcxImage::Properties() const {
    return static_cast<TcxImageProperties*>(TcxCustomEdit::Properties());
}

// The change comes back through PictureChanged. As userChange_ is normally off here, the value
// follows the picture without the steps of a user's edit.
void TcxCustomImage::SetPicture(TPicture* value) { picture_->Assign(value); }

void TcxCustomImage::SetTransparent(bool value) {
    if (value == transparent_) return;
    transparent_ = value;
    Invalidate();
}

TcxGraphicClass TcxCustomImage::GetGraphicClass(bool pasting) {
    if (IsEditInplace()) return ImageProperties()->GetGraphicClass(this, -1, pasting);
    TcxGraphicClass result = cxGraphicClassOrDefault(ImageProperties()->GraphicClass(), pasting);
    // The event runs last and can replace the class found so far. The result may be empty, so
    // callers test it before they rely on it.
    if (OnGetGraphicClass) OnGetGraphicClass(this, pasting, result);
    return result;
}

// --- value ---------------------------------------------------------------------------------

void TcxCustomImage::AssignEditValue(const Variant& value) {
    // PictureChanged sets this flag while it hands over a user's picture as the value; a value
    // arriving then is not loaded back into the picture it came from.
    if (!settingValue_) {
        // Loading fires the picture's change notice. The flag tells PictureChanged that the value
        // is the source, so it does not save the picture again over the bytes given here.
        TcxFlagScope setting(settingValue_, true);
        unreadable_ = !cxImageLoadPicture(picture_.get(), GetGraphicClass(false), value);
    }
    // The value stays as given: the picture may have read it only in part
    // (or not at all), and a post must not write back less than it got.
    const std::string* bytes = value.StringData();
    // Without bytes, or with an empty byte string, the stored value is Null, the same form
    // PictureChanged uses for no picture.
    TcxCustomEdit::AssignEditValue(bytes && !bytes->empty() ? value : Variant::Null());
    if (!UserEditing()) SetModifiedFlag(false);
    Layout();
    Invalidate();
}

// The meeting point of all picture changes, whether from a value, code, the clipboard or the menu.
// settingValue_ means the value is already known and only the view needs refreshing; otherwise the
// picture is saved to bytes, and userChange_ decides between a full user edit and a plain store.
void TcxCustomImage::PictureChanged(TObject*) {
    if (!HasState(csDestroying)) {
        if (TGraphic* graphic = picture_->Graphic();
            graphic && ImageProperties()->GraphicTransparency() != gtDefault) {
            const TNotifyEvent handler = graphic->OnChange;
            // The graphic's own handler is taken off while its transparency is set, so that this
            // change does not lead back into this method.
            graphic->OnChange = nullptr;
            graphic->SetTransparent(ImageProperties()->GraphicTransparency() == gtTransparent);
            graphic->OnChange = handler;
        }
        // Old offsets mean nothing for a new picture, so the view returns to the top left corner.
        if (!HasState(csLoading)) SetScrollPos(0, 0);
        if (!settingValue_) {
            // From here on the value is made from the picture itself, so bytes that could not be
            // read no longer stand behind it.
            unreadable_ = false;
            const std::string bytes = cxImageSavePicture(picture_.get());
            const Variant value = bytes.empty() ? Variant::Null() : Variant(bytes);
            if (userChange_) {
                // Set before the value is passed on, so that AssignEditValue keeps the picture as
                // it is.
                TcxFlagScope setting(settingValue_, true);
                UserEditValue(value);
                if (auto* own = dynamic_cast<TcxCustomImageProperties*>(Properties()))
                    own->FireAssignPicture(this, picture_.get());
                // With a repository item the active properties differ from the editor's own, and
                // both get the event; when they are the same object it fires once.
                if (ActiveProperties() != Properties()) ImageProperties()->FireAssignPicture(this, picture_.get());
                HandleChange();
                if (ActiveProperties()->ImmediatePost() && CanPostValue()) ValidateAndPost(false);
            } else {
                StoreEditValue(value);
            }
        }
    }
    // The layout comes before the bars, since they take their page and range from the client
    // rectangle it sets.
    Layout();
    UpdateBars();
    Invalidate();
}

// --- clipboard -----------------------------------------------------------------------------

bool TcxCustomImage::CanPasteFromClipboard() {
    // With no class set, only the program's own format will do. Icons are never pasted, bitmaps
    // and JPEG pictures need a standard bitmap on the clipboard, and other classes need the own
    // format again.
    const TcxGraphicClass graphicClass = GetGraphicClass(true);
    if (!graphicClass) return IsClipboardFormatAvailable(PictureClipboardFormat());
    if (graphicClass.InheritsFrom<TIcon>()) return false;
    if (graphicClass.InheritsFrom<TBitmap>() || graphicClass.InheritsFrom<TJPEGImage>())
        return IsClipboardFormatAvailable(CF_BITMAP);
    return IsClipboardFormatAvailable(PictureClipboardFormat());
}

void TcxCustomImage::ClipboardCopy() {
    TGraphic* graphic = picture_->Graphic();
    // Leaving before the clipboard is emptied means that copying with no picture keeps what was
    // there.
    if (!graphic || graphic->Empty()) return;
    ClipboardScope clipboard;
    if (!clipboard.open) return;
    EmptyClipboard();
    TStringStream stream;
    graphic->SaveToStream(stream);
    // A class name of 7 letters puts the NUL at offset 7 and the stream at offset 8;
    // ClipboardPaste splits the data at the first NUL.
    SetClipboardBytes(PictureClipboardFormat(), graphic->ClassName() + std::string(1, '\0') + stream.DataString());
    // A second, flattened copy lets other programs paste the picture. It is drawn on white, so
    // transparent parts come out white there.
    if (cxIsDrawableGraphic(graphic)) {
        TBitmap bitmap;
        bitmap.SetPixelFormat(pf24bit);
        bitmap.SetSize(graphic->Width(), graphic->Height());
        bitmap.Canvas()->Brush()->SetColor(clWhite);
        bitmap.Canvas()->FillRect({0, 0, bitmap.Width(), bitmap.Height()});
        bitmap.Canvas()->Draw(0, 0, graphic);
        // The handle is released from the local bitmap, whose destructor would otherwise delete
        // what the clipboard now holds.
        SetClipboardBitmap(bitmap.ReleaseHandle());
    }
}

void TcxCustomImage::ClipboardCut() {
    ClipboardCopy();
    // The copy is already made at this point, so when posting is refused a cut acts as a plain
    // copy.
    if (!CanPostValue()) return;
    TcxFlagScope user(userChange_, true);
    picture_->SetGraphic(nullptr);
}

void TcxCustomImage::ClipboardPaste() {
    // Asking which formats are offered does not need an open clipboard, so both checks come before
    // it is opened.
    if (!CanPasteFromClipboard() || !CanPostValue()) return;
    TcxFlagScope user(userChange_, true);
    ClipboardScope clipboard;
    if (!clipboard.open) return;
    const TcxGraphicClass graphicClass = GetGraphicClass(true);
    if (HBITMAP handle = GetClipboardBitmap(); handle && (!graphicClass || graphicClass.InheritsFrom<TBitmap>() ||
                                                          graphicClass.InheritsFrom<TJPEGImage>())) {
        TBitmap bitmap;
        // The clipboard keeps ownership of its handle; the local bitmap gets a copy that it can
        // free.
        bitmap.SetHandle(static_cast<HBITMAP>(CopyImage(handle, IMAGE_BITMAP, 0, 0, 0)));
        if (graphicClass && graphicClass.InheritsFrom<TJPEGImage>()) {
            TJPEGImage jpeg;
            jpeg.Assign(&bitmap);
            TStringStream compressed;
            jpeg.SaveToStream(compressed);
            // Saving leaves the position at the end of the stream, so it goes back to 0 before the
            // compressed picture is read again.
            compressed.SetPosition(0);
            jpeg.LoadFromStream(compressed);
            picture_->SetGraphic(&jpeg);
        } else {
            picture_->SetGraphic(&bitmap);
        }
        return;
    }
    std::string data;
    if (!GetClipboardBytes(PictureClipboardFormat(), &data)) return;
    const auto nul = data.find('\0');
    if (nul == std::string::npos) return;
    // Data without a NUL, or with a class name that is not registered, is ignored and the picture
    // stays.
    TcxGraphicClass stored = GetGraphicClassByName(data.substr(0, nul));
    if (!stored) return;
    try {
        // The graphic is read aside and handed to the picture only after the whole stream has
        // loaded, so an exception on the way leaves the old picture in place.
        std::unique_ptr<TGraphic> graphic(stored.Create(nullptr));
        TStringStream stream(data.substr(nul + 1));
        graphic->LoadFromStream(stream);
        picture_->SetGraphic(graphic.get());
    } catch (const std::exception&) {
        // A damaged clipboard picture changes nothing.
    }
}

// --- keys ----------------------------------------------------------------------------------

void TcxCustomImage::HandleKeyDown(std::uint16_t& key, TShiftState shift) {
    // The base class sees the key first; a key of 0 afterwards means it has been used up.
    TcxCustomEdit::HandleKeyDown(key, shift);
    if (key == 0) return;
    TcxFlagScope user(userChange_, true);
    // Other state bits, such as mouse buttons, are masked out, but the three modifiers must match
    // exactly: Ctrl+Shift+Insert does nothing here.
    const TShiftState mods = shift & (ssShift | ssCtrl | ssAlt);
    if (key == VK_INSERT && mods == ssShift) {
        ClipboardPaste();
        key = 0;
    } else if (key == VK_INSERT && mods == ssCtrl) {
        ClipboardCopy();
        key = 0;
    } else if (key == VK_DELETE && mods == ssShift) {
        ClipboardCut();
        key = 0;
    }
}

void TcxCustomImage::HandleKeyPress(char16_t& key) {
    TcxCustomEdit::HandleKeyPress(key);
    TcxFlagScope user(userChange_, true);
    // Ctrl with a letter arrives as the letter's place in the alphabet: C is 3, V is 22 and X is
    // 24. Setting the key to 0 stops further handling.
    switch (key) {
        case 3:
            ClipboardCopy();
            key = 0;
            break;
        case 22:
            ClipboardPaste();
            key = 0;
            break;
        case 24:
            ClipboardCut();
            key = 0;
            break;
        default:
            break;
    }
}

// --- layout and painting -------------------------------------------------------------------

bool TcxCustomImage::IsScrollable() {
    TGraphic* graphic = picture_->Graphic();
    if (IsEditInplace() || IsAutoSizeActive() || !cxIsDrawableGraphic(graphic) || ImageProperties()->Center())
        return false;
    const TRect client = viewInfo_->ClientRect;
    if (client.Width() <= 0 || client.Height() <= 0) return false;
    return !cxImageIsScaled({graphic->Width(), graphic->Height()}, {client.Width(), client.Height()},
                            ImageProperties()->Stretch(), ImageProperties()->Proportional());
}

int TcxCustomImage::HScrollPos() const { return viewInfo_->HScrollOffset; }
int TcxCustomImage::VScrollPos() const { return viewInfo_->VScrollOffset; }

void TcxCustomImage::SetScrollPos(int x, int y) {
    int hx = 0, vy = 0;
    if (IsScrollable()) {
        const TRect client = viewInfo_->ClientRect;
        // A picture 300 wide in a client area of 120 gives a range of 0 to 180, so a request for
        // 250 ends at 180. A smaller picture gives 0.
        hx = std::clamp(x, 0, std::max(0, picture_->Width() - client.Width()));
        vy = std::clamp(y, 0, std::max(0, picture_->Height() - client.Height()));
    }
    // Unchanged offsets end here, without touching the bars or repainting.
    if (hx == viewInfo_->HScrollOffset && vy == viewInfo_->VScrollOffset) return;
    viewInfo_->HScrollOffset = hx;
    viewInfo_->VScrollOffset = vy;
    UpdateBars();
    Invalidate();
}

void TcxCustomImage::UpdateBars() {
    if (HandleAllocated() && !IsEditInplace() && HScrollBar()) UpdateScrollBars();
}

void TcxCustomImage::InitScrollBarsParameters() {
    Layout();
    if (IsScrollable()) {
        const TRect client = viewInfo_->ClientRect;
        // The range is inclusive and the page is the client size. For a width of 300 and a client
        // of 120 the last position is 299 - 120 + 1 = 180, the same limit SetScrollPos keeps.
        ApplyScrollBarParams(foundation::sbHorizontal, 0, picture_->Width() - 1, 8, client.Width(), HScrollPos(),
                             true, true);
        ApplyScrollBarParams(foundation::sbVertical, 0, picture_->Height() - 1, 8, client.Height(), VScrollPos(),
                             true, true);
    } else {
        // A page of 1 covers the whole range of 0 to 0, which leaves nothing to scroll.
        ApplyScrollBarParams(foundation::sbHorizontal, 0, 0, 8, 1, 0, true, true);
        ApplyScrollBarParams(foundation::sbVertical, 0, 0, 8, 1, 0, true, true);
    }
}

TRect TcxCustomImage::GetHScrollBarBounds() {
    // Taken from the container's view info, because this editor's own client rectangle already has
    // the bars cut off. Each bar stops short of the other, so they do not overlap in the corner.
    const TRect c = TcxCustomEdit::ViewInfo()->ClientRect;
    const int right = c.Right - (VScrollBarVisible() ? VScrollBar()->Width() : 0);
    return {c.Left, c.Bottom - HScrollBar()->Height(), right, c.Bottom};
}

TRect TcxCustomImage::GetVScrollBarBounds() {
    const TRect c = TcxCustomEdit::ViewInfo()->ClientRect;
    const int bottom = c.Bottom - (HScrollBarVisible() ? HScrollBar()->Height() : 0);
    return {c.Right - VScrollBar()->Width(), c.Top, c.Right, bottom};
}

void TcxCustomImage::Scroll(foundation::TScrollBarKind kind, foundation::TScrollCode code, int& position) {
    const bool horizontal = kind == foundation::sbHorizontal;
    const int page = horizontal ? viewInfo_->ClientRect.Width() : viewInfo_->ClientRect.Height();
    // The new value may fall outside the range, as with scBottom, which asks for the full picture
    // size; SetScrollPos limits it.
    int value = horizontal ? HScrollPos() : VScrollPos();
    switch (code) {
        case foundation::scLineUp: value -= 8; break;
        case foundation::scLineDown: value += 8; break;
        case foundation::scPageUp: value -= page; break;
        case foundation::scPageDown: value += page; break;
        case foundation::scTrack:
        case foundation::scPosition: value = position; break;
        case foundation::scTop: value = 0; break;
        case foundation::scBottom: value = horizontal ? picture_->Width() : picture_->Height(); break;
        case foundation::scEndScroll: break;
    }
    if (horizontal)
        SetScrollPos(value, VScrollPos());
    else
        SetScrollPos(HScrollPos(), value);
    // The limited offset goes back to the bar, so that its thumb agrees with the picture.
    position = horizontal ? HScrollPos() : VScrollPos();
}

// Without a picture the measured content would have no size, so the editor keeps its bounds until
// there is one.
bool TcxCustomImage::IsAutoSizeActive() {
    return TcxCustomEdit::IsAutoSizeActive() && picture_->Graphic() && !picture_->Graphic()->Empty();
}

void TcxCustomImage::MeasureContent(int& width, int& height) {
    TcxCustomEdit::MeasureContent(width, height);
    width += picture_->Width();
    height += picture_->Height();
}

// Recomputes the view info from the current properties, style and state. It needs a window handle
// for the canvas and does nothing before there is one.
void TcxCustomImage::Layout() {
    auto* style = dynamic_cast<TcxCustomEditStyle*>(ActiveStyle());
    if (!style || !HandleAllocated()) return;
    TcxImageViewData data(ImageProperties(), style, IsEditInplace());
    data.Edit = this;
    data.Enabled = Enabled();
    data.Focused = Focused();
    // The offsets are kept aside across CalculateLayout and put back below if the picture can
    // still scroll.
    const int hx = viewInfo_->HScrollOffset, vy = viewInfo_->VScrollOffset;
    data.CalculateLayout(Canvas(), ClientRect(), {-1, -1}, false, viewInfo_.get(), false);
    // The container draws the frame; the picture fills what it and the
    // bars leave.
    viewInfo_->ClientRect = TcxCustomEdit::ViewInfo()->ClientRect;
    if (HScrollBarVisible()) viewInfo_->ClientRect.Bottom -= HScrollBar()->Height();
    if (VScrollBarVisible()) viewInfo_->ClientRect.Right -= VScrollBar()->Width();
    viewInfo_->Transparent = viewInfo_->Transparent || transparent_;
    viewInfo_->ShowPicture(picture_.get());
    // This test comes after the client rectangle is reduced by the bars, because it reads that
    // rectangle.
    if (IsScrollable()) {
        viewInfo_->HScrollOffset = hx;
        viewInfo_->VScrollOffset = vy;
    } else {
        viewInfo_->HScrollOffset = viewInfo_->VScrollOffset = 0;
    }
}

void TcxCustomImage::PropertiesChanged(TObject* sender) {
    if (HasState(csDestroying)) return;
    TcxCustomEdit::PropertiesChanged(sender);
    // Stretch, Center and similar settings decide whether the picture can scroll, so layout and
    // bars are both worked out again.
    Layout();
    UpdateBars();
    Invalidate();
}

void TcxCustomImage::UpdateDisplay() {
    Layout();
    Invalidate();
}

bool TcxCustomImage::Focused() { return dialogOpen_ || TcxCustomEdit::Focused(); }

void TcxCustomImage::DoEnter() {
    TcxCustomEdit::DoEnter();
    Invalidate();
}

void TcxCustomImage::DoExit() {
    TcxCustomEdit::DoExit();
    Invalidate();
}

void TcxCustomImage::Resize() {
    TcxCustomEdit::Resize();
    Layout();
    // A larger client area shortens the range: with a picture of 300, growing from 120 to 200
    // moves an offset of 180 back to 100.
    SetScrollPos(HScrollPos(), VScrollPos());
    // Needed even after SetScrollPos, which skips the bars when the offsets stay the same though
    // the page size has changed.
    UpdateBars();
}

void TcxCustomImage::Paint() {
    if (!dynamic_cast<TcxCustomEditStyle*>(ActiveStyle())) {
        TcxCustomEdit::Paint();
        return;
    }
    TcxCustomEdit::Paint();
    // The base class has painted first, so the picture goes on top; laying out again here picks up
    // the present focus and enabled state.
    Layout();
    viewInfo_->PaintContent(Canvas());
}

void TcxCustomImage::FireCustomClick() {
    if (Properties()->Is<TcxCustomImageProperties>()) {
        auto* own = static_cast<TcxCustomImageProperties*>(Properties());
        if (own->OnCustomClick) own->OnCustomClick(this);
    }
    // The repository item's properties get the click as well, after the editor's own, and only
    // when they are a different object.
    if (RepositoryItem() && ActiveProperties() != Properties()) {
        if (ImageProperties()->OnCustomClick) ImageProperties()->OnCustomClick(this);
    }
}

// Tells the editor's own properties first, then the active ones if they differ. LoadPicture passes
// 4 after a picture was loaded and 3 otherwise.
void TcxCustomImage::FireClosePopup(int reason) {
    if (Properties()->OnClosePopup) Properties()->OnClosePopup(this, reason);
    if (ActiveProperties() != Properties() && ActiveProperties()->OnClosePopup)
        ActiveProperties()->OnClosePopup(this, reason);
}

}  // namespace editors
