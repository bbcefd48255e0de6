// Menus: menu items (a caption with "&" marking the mnemonic, "-" for a
// separator line, check marks and radio groups, a default item, a shortcut
// shown after the caption, a hint, sub-items), the menu that holds them,
// and the popup menu shown through the window system's popup tracking.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control_drawing.h"
#include "platform/forms/control_types.h"
#include "platform/rtl/component.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/shortcut.h"
#include "platform/user/menu.h"

namespace platform {

class TBitmap;
class TCanvas;
class TCustomImageList;
class TMenu;

class EMenuError : public Exception {
public:
    using Exception::Exception;
};

// Where an item starts a new column of its menu: not at all, plainly, or
// with a line between the columns.
enum TMenuBreak { mbNone, mbBreak, mbBarBreak };

using TMenuMeasureItemEvent = TEvent<void(TObject* sender, TCanvas* canvas, int& width, int& height)>;

class TMenuItem : public Derive<TMenuItem, TComponent> {
public:
    explicit TMenuItem(TComponent* owner);
    // Leaves the parent item and frees the sub-items.
    ~TMenuItem() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    // A caption of "-" makes the item a separator line.
    bool IsLine() const { return caption_ == "-"; }
    bool Checked() const { return checked_; }
    // Checking a radio item clears the other radio items of its group.
    void SetChecked(bool value);
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value);
    bool Default() const { return default_; }
    void SetDefault(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    // The picture of ImageIndex in the menu's Images; it wins over Bitmap.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    // The image list of the menu the item is in (null when none).
    TCustomImageList* GetImageList() const;
    // Whether the menu's image list holds a picture at ImageIndex.
    bool HasListImage() const;
    // Made on first use; shown beside the caption when not empty.
    TBitmap* Bitmap();
    void SetBitmap(TBitmap* bitmap);
    bool HasBitmap() const;
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut value);
    TMenuBreak Break() const { return break_; }
    void SetBreak(TMenuBreak value);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint) { hint_ = hint; }

    int Count() const { return static_cast<int>(items_.size()); }
    // Raises EMenuError for an index out of range.
    TMenuItem* Items(int index) const;
    void Add(TMenuItem* item);
    // Raises EMenuError for an item that already has a parent.
    void Insert(int index, TMenuItem* item);
    // Takes the item out of this one without freeing it.
    void Delete(int index);
    void Remove(TMenuItem* item);
    // Frees every sub-item.
    void Clear();
    int IndexOf(const TMenuItem* item) const;
    TMenuItem* Parent() const { return parent_; }
    int MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }
    // The menu at the root of this item's tree (null while it is in none).
    TMenu* GetParentMenu() const;
    // The item's command number in the window system's menus (unique while
    // the item lives).
    UINT Command() const { return command_; }
    // The window system's menu of the sub-items, built on first use.
    HMENU Handle();

    // Runs OnClick when the item is enabled.
    virtual void Click();
    // The size of a drawn item in the canvas's font: the library's own
    // measure, which OnMeasureItem may change.
    virtual void MeasureItem(TCanvas* canvas, int& width, int& height);
    // Whether the library draws the item: its menu is owner-drawn, or the
    // item shows a picture.
    bool IsDrawn() const;
    TNotifyEvent OnClick;
    TMenuMeasureItemEvent OnMeasureItem;

private:
    friend class TMenu;
    friend class TPopupMenu;
    // Throws the window system's menus of this tree away; they are built
    // again from the items when next needed.
    void DropHandle();
    void BuildHandle();
    void TurnSiblingsOff();
    void Changed();

    std::string caption_;
    bool checked_ = false;
    bool radioItem_ = false;
    int groupIndex_ = 0;
    bool default_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    int imageIndex_ = -1;
    std::unique_ptr<TBitmap> bitmap_;
    TShortCut shortCut_ = 0;
    TMenuBreak break_ = mbNone;
    std::string hint_;
    UINT command_ = 0;
    HMENU handle_ = nullptr;
    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr;  // set on a menu's root item only
    std::vector<TMenuItem*> items_;
};

class TMenu : public Derive<TMenu, TComponent> {
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    // The root item: the menu's items are its sub-items.
    TMenuItem* Items() const { return items_; }
    // The pictures of the items (by ImageIndex); null for none.
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);
    // Whether every item is drawn (and measured) by the library.
    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool value);
    // The window that hears of the menu's commands.
    HWND WindowHandle() const { return windowHandle_; }
    void SetWindowHandle(HWND window) { windowHandle_ = window; }
    // The window system's menu of the items.
    HMENU Handle() { return items_->Handle(); }
    // The item with this command, in the whole tree.
    TMenuItem* FindItem(UINT command) const;
    // The first item with this shortcut, depth first.
    TMenuItem* FindShortCut(TShortCut shortCut) const;
    // A key message (WM_KEYDOWN, WM_SYSKEYDOWN and their CN_ forms): when an
    // item has the key with the Shift, Ctrl and Alt state as its shortcut,
    // the key is the menu's: the item is clicked (when it and its parents
    // are enabled) and the answer is true.
    bool IsShortCut(const TMessage& message);
    // Clicks the item with this command; false when there is none.
    bool DispatchCommand(UINT command);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TMenuItem* items_;
    TCustomImageList* images_ = nullptr;
    bool ownerDraw_ = false;
    HWND windowHandle_ = nullptr;
};

// Which point of the menu a popup point gives: its left edge, right edge
// or middle.
enum TPopupAlignment { paLeft, paRight, paCenter };

class TPopupMenu : public Derive<TPopupMenu, TMenu> {
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;

    // Runs OnPopup, then shows the menu with its top at the screen point
    // (its left edge, right edge or middle there by Alignment) and tracks it
    // until it closes; the chosen item's OnClick runs when its command
    // message arrives.
    virtual void Popup(int x, int y);
    TPopupAlignment Alignment() const { return alignment_; }
    void SetAlignment(TPopupAlignment value) { alignment_ = value; }
    // The component the menu was last shown for.
    TComponent* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(TComponent* component);
    TPoint PopupPoint() const { return popupPoint_; }
    // Whether a control shows the menu by itself on a context-menu request.
    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool value) { autoPopup_ = value; }

    TNotifyEvent OnPopup;

protected:
    virtual void DoPopup(TObject* sender);
    void Notification(TComponent* component, TOperation operation) override;

private:
    TComponent* popupComponent_ = nullptr;
    TPoint popupPoint_{-1, -1};
    bool autoPopup_ = true;
    TPopupAlignment alignment_ = paLeft;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

// Whether a popup menu is being tracked now.
bool PopupMenuOpen();

}  // namespace platform
