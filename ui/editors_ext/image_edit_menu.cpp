// The image editor's context menu: its pictures, items and their states,
// and the actions behind them (clipboard, delete, load and save through
// the picture file dialogs, the custom item).
#include <memory>
#include <string>

#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/icon.h"
#include "platform/forms/image_list.h"
#include "platform/forms/menus.h"
#include "platform/forms/picture.h"
#include "ui/editors/edit_scopes.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors_ext/image_edit.h"
#include "ui/foundation/core/resource_strings.h"

namespace editors {

using namespace platform;

namespace {

// Holds the shared list in a local static, made when first asked for. The reference lets
// ImageMenuImages fill it and FreeImageMenuImages empty it.
std::unique_ptr<TCustomImageList>& MenuImages() {
    static std::unique_ptr<TCustomImageList> images;
    return images;
}

// Pixels of this colour turn transparent when the picture joins the list, so no drawing below may
// use it for a visible part.
constexpr TColor kMaskColor = 0xFF00FF;

// One 16 x 16 picture per action, drawn on the mask colour.
void DrawMenuPicture(TCanvas* c, TcxImageMenuCommand command) {
    auto rect = [c](TColor color, int l, int t, int r, int b) {
        c->Brush()->SetColor(color);
        c->FillRect({l, t, r, b});
    };
    auto frame = [c](TColor color, int l, int t, int r, int b) {
        c->Brush()->SetColor(color);
        c->FrameRect({l, t, r, b});
    };
    switch (command) {
        case imcCut:  // scissors: two blades crossing, two rings
            c->Pen()->SetColor(0x000000);
            c->MoveTo(5, 1);
            c->LineTo(10, 10);
            c->MoveTo(10, 1);
            c->LineTo(5, 10);
            c->Pen()->SetColor(0x800000);
            // The rings are drawn without a fill, so the blades and the mask colour inside them
            // stay.
            c->Brush()->SetStyle(bsClear);
            c->Ellipse(1, 9, 7, 15);
            c->Ellipse(9, 9, 15, 15);
            break;
        case imcCopy:  // two pages
            rect(clWhite, 1, 1, 10, 12);
            frame(0x808080, 1, 1, 10, 12);
            rect(clWhite, 6, 4, 15, 15);
            frame(0x800000, 6, 4, 15, 15);
            rect(0x800000, 8, 7, 13, 8);
            rect(0x800000, 8, 10, 13, 11);
            break;
        case imcPaste:  // a clipboard with a page
            rect(0x004080, 2, 2, 12, 15);
            rect(0x808080, 5, 1, 9, 4);
            rect(clWhite, 7, 6, 15, 15);
            frame(0x800000, 7, 6, 15, 15);
            break;
        case imcDelete:  // a red cross
            c->Pen()->SetColor(0x0000C0);
            c->Pen()->SetWidth(2);
            c->MoveTo(3, 3);
            c->LineTo(13, 13);
            c->MoveTo(13, 3);
            c->LineTo(3, 13);
            c->Pen()->SetWidth(1);
            break;
        case imcLoad:  // an open folder
            rect(0x00C0E0, 1, 4, 7, 6);
            rect(0x00C0E0, 1, 6, 14, 14);
            frame(0x004080, 1, 6, 14, 14);
            rect(0x80E0FF, 4, 9, 15, 14);
            break;
        case imcSave:  // a disk
            rect(0x804000, 1, 1, 15, 15);
            rect(clWhite, 4, 2, 12, 7);
            rect(0xC0C0C0, 5, 10, 11, 15);
            rect(0x804000, 9, 11, 10, 14);
            break;
        // The custom item has no picture here; UpdateContextMenu takes its glyph from the menu
        // layout.
        case imcCustom:
            break;
    }
}

// The menu item of each command, in the menu's order with the separators.
constexpr int kItemOfCommand[] = {0, 1, 2, 3, 5, 6, 8};
// These are the positions missing from the table above: 0 to 3 are cut to delete, 5 and 6 load and
// save, 8 the custom item. Table, separators and the item count of 9 in ContextMenu must change
// together.
constexpr int kFirstSeparator = 4, kSecondSeparator = 7;

}  // namespace

// Builds the list on the first call and keeps ownership of it; callers must not delete the
// pointer.
TCustomImageList* ImageMenuImages() {
    auto& images = MenuImages();
    if (!images) {
        images = std::make_unique<TCustomImageList>(nullptr, 16, 16);
        // The order must follow the enum, because ContextMenu uses the command's number as the
        // image index: imcCut is 0 and imcSave is 5.
        for (TcxImageMenuCommand command : {imcCut, imcCopy, imcPaste, imcDelete, imcLoad, imcSave}) {
            TBitmap picture;
            picture.SetPixelFormat(pf24bit);
            picture.SetSize(16, 16);
            picture.Canvas()->Brush()->SetColor(kMaskColor);
            picture.Canvas()->FillRect({0, 0, 16, 16});
            DrawMenuPicture(picture.Canvas(), command);
            images->AddMasked(&picture, kMaskColor);
        }
    }
    return images.get();
}

// A later call to ImageMenuImages draws the pictures again.
void FreeImageMenuImages() { MenuImages().reset(); }

TPopupMenu* TcxCustomImage::ContextMenu() {
    if (!menu_) {
        // The editor is the menu's owner and frees it, which is why the destructor does not
        // mention it and the click handlers may hold `this`.
        menu_ = new TPopupMenu(this);
        menu_->SetImages(ImageMenuImages());
        const TcxImageMenuCommand commands[] = {imcCut, imcCopy, imcPaste, imcDelete, imcLoad, imcSave, imcCustom};
        // Counts commands only, while i counts separators too: at i = 5 one separator has passed,
        // so the item takes commands[4], which is imcLoad.
        int next = 0;
        for (int i = 0; i < 9; ++i) {
            auto* item = new TMenuItem(menu_);
            if (i == kFirstSeparator || i == kSecondSeparator) {
                item->SetCaption("-");
            } else {
                const TcxImageMenuCommand command = commands[next++];
                if (command != imcCustom) item->SetImageIndex(command);
                item->OnClick = [this, command](TObject*) { RunMenuCommand(command); };
            }
            menu_->Items()->Add(item);
        }
    }
    // Done on each call, not just the first, as the picture, the clipboard and the properties may
    // have changed since the last opening.
    UpdateContextMenu();
    return menu_;
}

void TcxCustomImage::UpdateContextMenu() {
    if (!menu_) return;
    TcxPopupMenuLayout* layout = ImageProperties()->PopupMenuLayout();
    // Six captions in enum order. The custom command has none in this table, so the loop must
    // treat it apart before indexing.
    static const foundation::TResString* const captions[] = {&cxSMenuItemCaptionCut,    &cxSMenuItemCaptionCopy,
                                                             &cxSMenuItemCaptionPaste,  &cxSMenuItemCaptionDelete,
                                                             &cxSMenuItemCaptionLoad,   &cxSMenuItemCaptionSave};
    TMenuItem* items = menu_->Items();
    for (int c = imcCut; c <= imcCustom; ++c) {
        TMenuItem* item = items->Items(kItemOfCommand[c]);
        // The cast relies on TcxPopupMenuItem listing its members in the same order as the menu
        // commands.
        item->SetVisible(layout->Has(static_cast<TcxPopupMenuItem>(c)));
        if (c == imcCustom) {
            item->SetCaption(layout->CustomMenuItemCaption());
            if (layout->HasCustomMenuItemGlyph() && !layout->CustomMenuItemGlyph()->Empty()) {
                // The glyph is made transparent on a local copy, so the one in the properties
                // stays as it was set.
                TBitmap glyph;
                glyph.Assign(layout->CustomMenuItemGlyph());
                glyph.SetTransparent(true);
                item->SetBitmap(&glyph);
            } else {
                item->SetBitmap(nullptr);
            }
        } else {
            // Captions are looked up again at each update, so replaced resource strings show at
            // the next opening.
            item->SetCaption(foundation::ResolveResString(*captions[c]));
        }
    }
    // A separator shows only when something follows it: the first with load or save, the second
    // with the custom item.
    items->Items(kFirstSeparator)->SetVisible(layout->Has(pmiLoad) || layout->Has(pmiSave));
    items->Items(kSecondSeparator)->SetVisible(layout->Has(pmiCustom));

    TGraphic* graphic = picture_->Graphic();
    const bool hasPicture = graphic && !graphic->Empty();
    // Cut and copy are off for an icon class, in step with CanPasteFromClipboard, which refuses
    // icons.
    const bool isIcon = GetGraphicClass(false).InheritsFrom<TIcon>();
    const bool modifiable = CanModify();
    items->Items(kItemOfCommand[imcCut])->SetEnabled(modifiable && hasPicture && !isIcon);
    items->Items(kItemOfCommand[imcCopy])->SetEnabled(hasPicture && !isIcon);
    items->Items(kItemOfCommand[imcPaste])->SetEnabled(modifiable && CanPasteFromClipboard());
    // Bytes that could not be read count here too, so that the user can remove a value that shows
    // no picture.
    items->Items(kItemOfCommand[imcDelete])->SetEnabled(modifiable && (hasPicture || unreadable_));
    items->Items(kItemOfCommand[imcLoad])->SetEnabled(modifiable);
    items->Items(kItemOfCommand[imcSave])->SetEnabled(hasPicture);
}

void TcxCustomImage::DoContextPopup(TPoint mousePos, bool& handled) {
    // A menu assigned to the editor, or a layout with no items, leaves the request to the base
    // class.
    if (PopupMenu() || ImageProperties()->PopupMenuLayout()->MenuItems() == 0) {
        TcxCustomEdit::DoContextPopup(mousePos, handled);
        return;
    }
    handled = true;
    // A menu asked for by keyboard comes with (-1, -1) instead of a mouse position; it then opens
    // at 10, 10 inside the editor.
    const TPoint client = (mousePos.X == -1 && mousePos.Y == -1) ? TPoint{10, 10} : mousePos;
    const TPoint p = ClientToScreen(client);
    TPopupMenu* menu = ContextMenu();
    menu->SetPopupComponent(this);
    menu->Popup(p.X, p.Y);
}

void TcxCustomImage::RunMenuCommand(TcxImageMenuCommand command) {
    // Holds for the whole command, dialogs included, so a picture change made by the action is
    // treated as the user's edit.
    TcxFlagScope user(userChange_, true);
    switch (command) {
        case imcCut:
            if (CanModify()) ClipboardCut();
            break;
        case imcCopy:
            ClipboardCopy();
            break;
        case imcPaste:
            if (CanModify()) ClipboardPaste();
            break;
        case imcDelete:
            if (CanModify() && CanPostValue()) {
                // Removing a graphic reaches PictureChanged through the picture's notice. With
                // unreadable bytes there is no graphic to remove, so it is called directly; it
                // saves the empty picture as Null and clears unreadable_.
                if (picture_->Graphic()) {
                    picture_->SetGraphic(nullptr);
                } else if (unreadable_) {
                    // The bytes nothing could show go only when the user says so.
                    PictureChanged(this);
                }
            }
            break;
        case imcLoad:
            LoadPicture();
            break;
        case imcSave:
            SavePicture();
            break;
        case imcCustom:
            FireCustomClick();
            break;
    }
}

void TcxCustomImage::LoadPicture() {
    if (!CanModify()) return;
    const TcxGraphicClass graphicClass = GetGraphicClass(false);
    // A custom filter wins. Otherwise the filter covers the editor's graphic class, or every
    // graphic class when none is set.
    const std::string filter = !ImageProperties()->CustomFilter().empty()
                                   ? ImageProperties()->CustomFilter()
                                   : TPicture::GraphicFilter(graphicClass ? graphicClass : ClassOf<TGraphic>());
    std::string fileName;
    {
        // The flag covers just the time the dialog is open, hence the inner block; Focused answers
        // true meanwhile.
        TcxFlagScope open(dialogOpen_, true);
        if (OnQueryPictureFile) {
            fileName = OnQueryPictureFile(false, filter, std::string());
        } else {
            TOpenPictureDialog dialog(nullptr);
            dialog.SetFilter(filter);
            if (dialog.Execute()) fileName = dialog.FileName();
        }
    }
    // Stays 3 when the dialog is cancelled, posting is refused or the file cannot be read, and
    // becomes 4 once the picture has been replaced.
    int reason = 3;
    if (!fileName.empty() && CanPostValue()) {
        // Read aside first: a file that fails halfway leaves the picture as it was.
        TPicture loaded;
        try {
            loaded.LoadFromFile(fileName);
            picture_->SetGraphic(loaded.Graphic());
            reason = 4;
        } catch (const std::exception&) {
            // The error is shown by the application and goes no further, so the close event below
            // still fires.
            if (Application) Application->HandleException(this);
        }
    }
    FireClosePopup(reason);
    // Waiting messages, repaints among them, are handled before the method returns.
    if (Application) Application->ProcessMessages();
}

void TcxCustomImage::SavePicture() {
    TGraphic* graphic = picture_->Graphic();
    if (!graphic || graphic->Empty()) return;
    // Taken from the graphic held now, not from the configured class, so the filter and default
    // extension fit what will be written.
    const TcxGraphicClass graphicClass = TcxGraphicClass::FromInfo(&graphic->ClassType());
    const std::string filter = !ImageProperties()->CustomFilter().empty() ? ImageProperties()->CustomFilter()
                                                                          : TPicture::GraphicFilter(graphicClass);
    const std::string extension = TPicture::GraphicExtension(graphicClass);
    std::string fileName;
    {
        TcxFlagScope open(dialogOpen_, true);
        if (OnQueryPictureFile) {
            fileName = OnQueryPictureFile(true, filter, extension);
        } else {
            TSavePictureDialog dialog(nullptr);
            dialog.SetFilter(filter);
            dialog.SetDefaultExt(extension);
            if (dialog.Execute()) fileName = dialog.FileName();
        }
    }
    // An empty name means cancelled. Unlike loading, saving catches nothing here, so a write error
    // goes on to the caller.
    if (!fileName.empty()) picture_->SaveToFile(fileName);
}

}  // namespace editors
