// The image editor control: its value is a picture's stream (Null for no
// picture), shown through the image view pair, with clipboard keys, a
// context menu (cut, copy, paste, delete, load, save, a custom item) and
// scroll bars for an unscaled picture larger than the client area. Bytes
// that cannot be read as a picture stay the value until the user loads,
// pastes or deletes a picture; meanwhile the editor shows its caption.
#pragma once

#include <memory>

#include "ui/editors/edit_control.h"
#include "ui/foundation/controls/scroll_bar_view_info.h"
#include "ui/editors_ext/image_edit_properties.h"

namespace platform {
class TPicture;
class TPopupMenu;
class TCustomImageList;
}  // namespace platform

namespace editors {

class TcxImageViewInfo;

// Menu action identities, in the menu's order (separators left out).
enum TcxImageMenuCommand { imcCut, imcCopy, imcPaste, imcDelete, imcLoad, imcSave, imcCustom };

class TcxCustomImage : public platform::Derive<TcxCustomImage, TcxCustomEdit> {
public:
    explicit TcxCustomImage(platform::TComponent* owner, bool isInplace = false);
    ~TcxCustomImage() override;

    TcxCustomImageProperties* ImageProperties() const;
    platform::TPicture* Picture() const { return picture_.get(); }
    // Copies the picture.
    void SetPicture(platform::TPicture* value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    TcxImageViewInfo* ViewInfo() const { return viewInfo_.get(); }
    // True while the value holds bytes that could not be read as a picture.
    bool HasUnreadableValue() const { return unreadable_; }
    // The scroll offsets of an unscaled picture larger than the client area,
    // each limited to 0 .. picture size - client size; a line is 8 pixels.
    int HScrollPos() const;
    int VScrollPos() const;
    void SetScrollPos(int x, int y);
    void ScrollLines(int dx, int dy) { SetScrollPos(HScrollPos() + dx * 8, VScrollPos() + dy * 8); }

    void ClipboardCopy() override;
    void ClipboardCut() override;
    void ClipboardPaste() override;
    // The graphic class's clipboard format is offered.
    virtual bool CanPasteFromClipboard();
    virtual void FireCustomClick();
    // In place the properties' class; stand-alone the properties' class when
    // set, else TBitmap when pasting; then OnGetGraphicClass.
    virtual TcxGraphicClass GetGraphicClass(bool pasting);

    // The context menu, made on first use, with its items' states for now.
    platform::TPopupMenu* ContextMenu();
    void UpdateContextMenu();
    // Runs a menu action as the user would.
    void RunMenuCommand(TcxImageMenuCommand command);
    // Picture file dialogs: the path chosen, or "" when cancelled. A host
    // or a test may put other dialogs in place.
    using TcxPictureFileQuery = platform::TEvent<std::string(bool save, const std::string& filter,
                                                             const std::string& defaultExt)>;
    TcxPictureFileQuery OnQueryPictureFile;

    bool CanFocusOnClick() override { return true; }
    // Also true while a picture dialog of the editor is open, so that the
    // editor keeps its focused look behind the dialog. The window's own
    // answer is not virtual: callers that hold the editor as a plain window
    // get only the window's focus.
    bool Focused();

    TcxImageEditGraphicClassEvent OnGetGraphicClass;

protected:
    void AssignEditValue(const platform::Variant& value) override;
    void HandleKeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void HandleKeyPress(char16_t& key) override;
    void PropertiesChanged(platform::TObject* sender) override;
    void UpdateDisplay() override;
    bool IsAutoSizeActive() override;
    bool IsAutoWidth() override { return true; }
    bool CanAutoHeight() override { return true; }
    void MeasureContent(int& width, int& height) override;
    void DoContextPopup(platform::TPoint mousePos, bool& handled) override;
    void DoEnter() override;
    void DoExit() override;
    void Paint() override;
    void Resize() override;
    // A stand-alone image has bars; they show inside the frame while an
    // unscaled picture is larger than the client area and Center is off.
    bool HasScrollBars() override { return !IsEditInplace(); }
    void InitScrollBarsParameters() override;
    void Scroll(foundation::TScrollBarKind kind, foundation::TScrollCode code, int& position) override;
    platform::TRect GetHScrollBarBounds() override;
    platform::TRect GetVScrollBarBounds() override;

private:
    // With the user-change flag the value follows the picture and is
    // modified; otherwise it only follows.
    void PictureChanged(platform::TObject* sender);
    void FireClosePopup(int reason);
    void LoadPicture();
    void SavePicture();
    // Standalone, not auto-sized, with a picture, not centred and not scaled.
    bool IsScrollable();
    void UpdateBars();
    void Layout();

    std::unique_ptr<platform::TPicture> picture_;
    std::unique_ptr<TcxImageViewInfo> viewInfo_;
    platform::TPopupMenu* menu_ = nullptr;
    bool transparent_ = false;
    bool settingValue_ = false;
    bool userChange_ = false;
    bool unreadable_ = false;
    bool dialogOpen_ = false;
};

class TcxImage : public platform::Derive<TcxImage, TcxCustomImage> {
public:
    using Derive::Derive;
    TcxImageProperties* Properties() const;
};

// The six menu pictures ("CXMENUIMAGE_CUT" ... "CXMENUIMAGE_SAVE"), 16 x 16,
// drawn once on first use.
platform::TCustomImageList* ImageMenuImages();
void FreeImageMenuImages();

}  // namespace editors
