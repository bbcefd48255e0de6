// The manager's option objects, stored with the form as nested properties:
// the image options (image lists and how glyphs are drawn), the bar
// backgrounds, and the popup-menu links that replace a control's context
// menu by a bar popup menu and run its shortcuts.
#pragma once

#include <memory>

#include "platform/forms/color_names.h"
#include "platform/rtl/collection.h"
#include "platform/rtl/event.h"
#include "platform/rtl/message.h"
#include "platform/rtl/persistent.h"
#include "platform/rtl/shortcut.h"
#include "ui/bars/core/bar_types.h"

namespace platform {
// Holds a bar manager's settings in objects that lead back to it by plain pointer: the option
// classes through a shared base, a popup link through the collection it belongs to. Image lists,
// controls and popup menus are only borrowed, while bitmaps, change links and the free notificator
// are owned through unique_ptr. Image options tell listeners about changes through two public
// events. A popup link takes part in its control's message handling, passing messages along a
// chain of continuations, and offers an event whose handler can adjust or refuse the popup.
class TChangeLink;
struct TPoint;
}  // namespace platform

namespace foundation {
class TcxFreeNotificator;
}

namespace bars {

class TdxBarPersistent : public platform::Derive<TdxBarPersistent, platform::TPersistent> {
public:
    // The pointer is stored as given, without a null check or ownership, so the manager must
    // outlive every use of BarManager().
    explicit TdxBarPersistent(TdxBarManager* manager) : manager_(manager) {}
    TdxBarManager* BarManager() const { return manager_; }
    platform::TPersistent* GetOwner() override;

private:
    TdxBarManager* manager_;
};

class TdxBarImageOptions : public platform::Derive<TdxBarImageOptions, TdxBarPersistent> {
public:
    explicit TdxBarImageOptions(TdxBarManager* manager);
    // Defined out of line because TChangeLink and TcxFreeNotificator are only forward declared
    // here, and unique_ptr needs the complete types to delete them. An inline or defaulted
    // destructor in this header would not compile for units that lack those definitions.
    ~TdxBarImageOptions() override;

    bool CacheGlyphs() const { return cacheGlyphs_; }
    // Only stores the flag and raises no event, so a caller that wants bars redrawn must ask for
    // it separately. SetSmoothGlyphs and SetStretchGlyphs behave the same way.
    void SetCacheGlyphs(bool value) { cacheGlyphs_ = value; }
    platform::TCustomImageList* DisabledImages() const { return disabledImages_; }
    void SetDisabledImages(platform::TCustomImageList* value);
    platform::TCustomImageList* DisabledLargeImages() const { return disabledLargeImages_; }
    void SetDisabledLargeImages(platform::TCustomImageList* value);
    platform::TCustomImageList* HotImages() const { return hotImages_; }
    void SetHotImages(platform::TCustomImageList* value);
    platform::TColor ImageListBkColor() const { return imageListBkColor_; }
    void SetImageListBkColor(platform::TColor value);
    platform::TCustomImageList* Images() const { return images_; }
    void SetImages(platform::TCustomImageList* value);
    platform::TCustomImageList* LargeImages() const { return largeImages_; }
    void SetLargeImages(platform::TCustomImageList* value);
    bool LargeIcons() const { return largeIcons_; }
    void SetLargeIcons(bool value);
    bool MakeDisabledImagesFaded() const { return makeDisabledImagesFaded_; }
    void SetMakeDisabledImagesFaded(bool value);
    bool SmoothGlyphs() const { return smoothGlyphs_; }
    void SetSmoothGlyphs(bool value) { smoothGlyphs_ = value; }
    bool StretchGlyphs() const { return stretchGlyphs_; }
    void SetStretchGlyphs(bool value) { stretchGlyphs_ = value; }
    bool UseLargeImagesForLargeIcons() const { return useLargeImagesForLargeIcons_; }
    void SetUseLargeImagesForLargeIcons(bool value);
    bool UseLeftBottomPixelAsTransparent() const { return useLeftBottomPixelAsTransparent_; }
    void SetUseLeftBottomPixelAsTransparent(bool value);

    bool AnyImageListLoading() const;
    // Needs both the flag and an assigned list: with the flag on and largeImages_ null the answer
    // is false. largeIcons_ is not consulted, so this can be true while large icons are switched
    // off.
    bool UsesLargeImageList() const { return useLargeImagesForLargeIcons_ && largeImages_ != nullptr; }
    // Returns the stored size without measuring anything; it is 16 until a member of this class
    // changes it.
    int GlyphSize() const { return glyphSize_; }
    void UpdateGlyphSize();
    void Assign(platform::TPersistent* source) override;

    // The change links of the five lists, in the order images, large
    // images, hot images, disabled images, disabled large images.
    platform::TChangeLink* ImagesChangeLink() const { return imagesLink_.get(); }
    platform::TChangeLink* LargeImagesChangeLink() const { return largeImagesLink_.get(); }
    platform::TChangeLink* HotImagesChangeLink() const { return hotImagesLink_.get(); }
    platform::TChangeLink* DisabledImagesChangeLink() const { return disabledImagesLink_.get(); }
    platform::TChangeLink* DisabledLargeImagesChangeLink() const { return disabledLargeImagesLink_.get(); }

    platform::TNotifyEvent OnChange;
    platform::TNotifyEvent OnLargeIconsChanged;

private:
    void Changed();
    void LargeIconsChanged();
    // One list may be assigned to several of the five image list fields, so a single freed
    // component can concern more than one of them.
    void ListFreed(platform::TComponent* component);

    bool cacheGlyphs_ = true;
    // Borrowed, like the other four list pointers: destroying the options does not delete the
    // lists.
    platform::TCustomImageList* disabledImages_ = nullptr;
    platform::TCustomImageList* disabledLargeImages_ = nullptr;
    platform::TCustomImageList* hotImages_ = nullptr;
    platform::TColor imageListBkColor_ = platform::clFuchsia;
    platform::TCustomImageList* images_ = nullptr;
    platform::TCustomImageList* largeImages_ = nullptr;
    bool largeIcons_ = false;
    bool makeDisabledImagesFaded_ = false;
    bool smoothGlyphs_ = false;
    bool stretchGlyphs_ = true;
    bool useLargeImagesForLargeIcons_ = false;
    bool useLeftBottomPixelAsTransparent_ = true;
    int glyphSize_ = 16;
    std::unique_ptr<platform::TChangeLink> imagesLink_;
    std::unique_ptr<platform::TChangeLink> largeImagesLink_;
    std::unique_ptr<platform::TChangeLink> hotImagesLink_;
    std::unique_ptr<platform::TChangeLink> disabledImagesLink_;
    std::unique_ptr<platform::TChangeLink> disabledLargeImagesLink_;
    // Declared last, so it is destroyed first, before the change links above it. Reordering these
    // members changes the teardown order.
    std::unique_ptr<foundation::TcxFreeNotificator> freeNotificator_;
};

// Unlike the image options, this class declares no change event for listeners to subscribe to.
class TdxBarBackgrounds : public platform::Derive<TdxBarBackgrounds, TdxBarPersistent> {
public:
    explicit TdxBarBackgrounds(TdxBarManager* manager);
    ~TdxBarBackgrounds() override;

    platform::TBitmap* Bar() const { return bar_.get(); }
    void SetBar(platform::TBitmap* value);
    platform::TBitmap* SubMenu() const { return subMenu_.get(); }
    void SetSubMenu(platform::TBitmap* value);
    void Assign(platform::TPersistent* source) override;

private:
    void BarChanged(platform::TObject* sender);
    // Owned here, as is subMenu_. Bar() and SubMenu() lend the raw pointers, which callers must
    // not delete or keep beyond a replacement.
    std::unique_ptr<platform::TBitmap> bar_;
    std::unique_ptr<platform::TBitmap> subMenu_;
};

// Declared ahead because the event type names the class, while the class itself holds a member of
// that event type.
class TdxBarPopupMenuLink;
using TdxBarPopupMenuLinkActionEvent =
    platform::TEvent<void(TdxBarPopupMenuLink* sender, int& x, int& y, bool clickedByMouse, bool& allowPopup)>;

class TdxBarPopupMenuLink : public platform::Derive<TdxBarPopupMenuLink, platform::TCollectionItem> {
public:
    explicit TdxBarPopupMenuLink(platform::TCollection* collection);
    ~TdxBarPopupMenuLink() override;

    platform::TControl* Control() const { return control_; }
    // A control outside the manager's owner control becomes none.
    void SetControl(platform::TControl* value);
    // The bar popup menu shown (a TdxBarPopupMenu).
    platform::TComponent* PopupMenu() const { return popupMenu_; }
    // The parameter admits any component, so the compiler does not catch one that is not a bar
    // popup menu.
    void SetPopupMenu(platform::TComponent* value);
    bool ProcessChildren() const { return processChildren_; }
    void SetProcessChildren(bool value) { processChildren_ = value; }
    // The handler gets x, y and allowPopup by reference and can change them; clickedByMouse is
    // passed by value and only informs it.
    TdxBarPopupMenuLinkActionEvent OnAction;

    TdxBarManager* BarManager() const;
    void Assign(platform::TPersistent* source) override;
    // `point` in the control's client coordinates; (-1, -1) comes from the
    // keyboard. Whether the menu was allowed to pop up.
    bool PopupAt(platform::TPoint point);
    bool ExecuteShortCut(platform::TShortCut shortCut);

    // The control is being freed: the link forgets it without touching it.
    void ControlFreed();

    // One link's turn in the control's message chain.
    void HandleMessage(platform::TMessage& message, const std::function<void(platform::TMessage&)>& next);

private:
    void ContextPopup(platform::TObject* sender, platform::TPoint mousePos, bool& handled);

    // Borrowed from the form. ControlFreed() exists because this pointer would dangle once the
    // control is destroyed.
    platform::TControl* control_ = nullptr;
    platform::TComponent* popupMenu_ = nullptr;
    bool processChildren_ = true;
    // Takes the same parameters as ContextPopup, so a handler kept here can be called with the
    // arguments that method receives.
    platform::TEvent<void(platform::TObject*, platform::TPoint, bool&)> savedContextPopup_;
    bool handlingContextMenu_ = false;
};

// Its base is TCollection rather than TdxBarPersistent, so it carries its own manager pointer and
// GetOwner override.
class TdxBarPopupMenuLinks : public platform::Derive<TdxBarPopupMenuLinks, platform::TCollection> {
public:
    explicit TdxBarPopupMenuLinks(TdxBarManager* manager);
    TdxBarManager* BarManager() const { return manager_; }
    TdxBarPopupMenuLink* Items(int index) const;
    TdxBarPopupMenuLink* Add();
    platform::TPersistent* GetOwner() override;
    // Runs the shortcut through the links of the control, then of the
    // controls containing it, then through the parent manager's links.
    bool ExecuteShortCutFor(platform::TControl* control, platform::TShortCut shortCut);

private:
    TdxBarManager* manager_;
};

}  // namespace bars
