// The data navigator's button model: sixteen buttons (first record to
// filter) with their hints, glyphs, visibility and availability; the two
// interfaces that tie a navigator to its host control and to the data it
// moves through; the shared list of default glyphs.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/base/geometry.h"
#include "platform/rtl/event.h"
#include "platform/rtl/persistent.h"

namespace platform {
// Models the buttons of a data navigator apart from the control that paints them and the data they
// act on. A collection owns the button objects, and each button keeps a plain pointer back to the
// collection, through which it reaches the host. Setting changes flow out to IcxNavigatorOwner as
// relayout requests and change notices. Availability and actions flow to IcxNavigator, which the
// data-bound collection fetches through an event whenever it needs it. The button index is the
// shared key for buttons, hints, default glyphs and actions.
class TChangeLink;
class TComponent;
class TCustomImageList;
class TWinControl;
}  // namespace platform

namespace foundation {
class TcxCanvas;
class TcxFreeNotificator;
class TcxLookAndFeel;
}  // namespace foundation

namespace controls {

// Button indexes.
enum : int {
    // These values are array positions as well as names: they select the button object, its
    // default hint and its default glyph, and are passed to PerformButtonAction. Renumbering one
    // means reordering the hint table and the glyph strip too.
    NBDI_FIRST = 0, NBDI_PRIORPAGE = 1, NBDI_PRIOR = 2, NBDI_NEXT = 3, NBDI_NEXTPAGE = 4, NBDI_LAST = 5,
    NBDI_INSERT = 6, NBDI_APPEND = 7, NBDI_DELETE = 8, NBDI_EDIT = 9, NBDI_POST = 10, NBDI_CANCEL = 11,
    NBDI_REFRESH = 12, NBDI_SAVEBOOKMARK = 13, NBDI_GOTOBOOKMARK = 14, NBDI_FILTER = 15
};
// Sizes the button array and bounds the loops and the hint lookup, so it must stay one more than
// the highest index, 15 + 1.
inline constexpr int NavigatorButtonCount = 16;

// What a button setting change touches.
enum TcxNavigatorChangeType { nctSettings = 0, nctVisibility = 1, nctEnabledOrImage = 2 };

class TcxCustomNavigatorButtons;

// The control that shows a navigator.
class IcxNavigatorOwner {
public:
    // Called after the new value is stored, so an implementation can read the current state back
    // from the buttons.
    virtual void ButtonSettingChanged(TcxNavigatorChangeType changeType) = 0;
    virtual platform::TRect HostBounds() = 0;
    virtual TcxCustomNavigatorButtons* HostButtons() = 0;
    virtual foundation::TcxCanvas* HostCanvas() = 0;
    // May return null; the base availability test then treats all buttons as unavailable.
    virtual platform::TWinControl* HostControl() = 0;
    virtual bool HostFocused() = 0;
    // May return null, or a look without a skin painter; glyph size then comes from the image
    // list.
    virtual foundation::TcxLookAndFeel* HostLookAndFeel() = 0;
    virtual platform::TComponent* HostOwner() = 0;
    virtual bool HostShowsHints() = 0;
    virtual bool HostTabStop() = 0;
    // Follows a data-bound collection's RunButtonAction, whether or not an action was performed. A
    // click consumed by a handler does not lead here.
    virtual void AfterButtonAction() = 0;
    // Asked for when a visible button's enabled state or image changes, when visibility changes,
    // and when the contents of the assigned image list change.
    virtual void RelayoutButtons() = 0;

protected:
    // Protected and not virtual: a host cannot be deleted through this interface, so holding the
    // pointer never implies ownership.
    ~IcxNavigatorOwner() = default;
};

// The data a navigator moves through and edits.
class IcxNavigator {
public:
    virtual bool AppendAllowed() = 0;
    virtual bool DeleteAllowed() = 0;
    virtual bool EditAllowed() = 0;
    virtual bool InsertAllowed() = 0;
    // While false, the data-bound collection offers no button but Filter.
    virtual bool DataActive() = 0;
    virtual bool AtFirstRecord() = 0;
    virtual bool BookmarkSaved() = 0;
    // Chooses between Edit, offered while this is false, and Post and Cancel, offered while it is
    // true.
    virtual bool InEditState() = 0;
    virtual bool AtLastRecord() = 0;
    virtual void DropBookmark() = 0;
    // Receives an NBDI_ index. Any delete confirmation has already been given, so an
    // implementation that asks again would prompt twice.
    virtual void PerformButtonAction(int buttonIndex) = 0;

protected:
    ~IcxNavigator() = default;
};

using TcxNavigatorButtonClickEvent =
    platform::TEvent<void(platform::TObject* sender, int buttonIndex, bool& done)>;

// One button's settings, with fallbacks to the collection for whatever is not set. The Effective
// and Glyph methods give the values to show, while the plain getters return what was assigned.
class TcxNavigatorButton : public platform::Derive<TcxNavigatorButton, platform::TPersistent> {
public:
    TcxNavigatorButton(TcxCustomNavigatorButtons* buttons, int index, bool defaultVisible);

    TcxCustomNavigatorButtons* Buttons() const { return buttons_; }
    int Index() const { return index_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    // Tells whether visibility was ever changed from its initial value, not whether it differs
    // from it now: hiding and showing a button again leaves this true.
    bool IsVisibleStored() const { return visibleAssigned_; }
    const platform::TNotifyEvent& OnClick() const { return onClick_; }
    void SetOnClick(platform::TNotifyEvent handler);

    // `Hint`, else the collection's default hint of the index.
    std::string EffectiveHint() const;
    // `Enabled` and the collection's availability of the index.
    bool EffectiveEnabled() const;
    // The image list that holds the glyph, and the glyph's index in it.
    platform::TCustomImageList* GlyphImages() const;
    int GlyphIndex() const;
    // Decides for GlyphImages, GlyphIndex and GlyphSize alike, which keeps list, index and size
    // consistent.
    bool HasCustomGlyph() const;
    platform::TSize GlyphSize() const;
    void Click();

    void Assign(platform::TPersistent* source) override;
    platform::TPersistent* GetOwner() override;

private:
    IcxNavigatorOwner* Host() const;

    // Not owned. The collection holds this button in a unique_ptr, so the pointer stays valid for
    // the button's life inside it.
    TcxCustomNavigatorButtons* buttons_;
    int index_;
    bool defaultVisible_;
    bool enabled_ = true;
    // Negative means no custom image; 0 is already a valid custom index.
    int imageIndex_ = -1;
    bool visible_;
    std::string hint_;
    bool visibleAssigned_ = false;
    platform::TNotifyEvent onClick_;
};

// Owns the sixteen buttons and the settings they share. On its own it performs no action and bases
// availability on the host control alone; descendants override the virtual methods to connect
// data.
class TcxCustomNavigatorButtons : public platform::Derive<TcxCustomNavigatorButtons, platform::TPersistent> {
public:
    explicit TcxCustomNavigatorButtons(IcxNavigatorOwner* host);
    ~TcxCustomNavigatorButtons() override;

    IcxNavigatorOwner* Host() const { return host_; }
    // Checked access: an index outside 0 to 15 throws std::out_of_range, and -1 does too, because
    // the cast turns it into a huge value.
    TcxNavigatorButton* Button(int index) const { return buttons_.at(static_cast<std::size_t>(index)).get(); }
    platform::TCustomImageList* Images() const { return images_; }
    void SetImages(platform::TCustomImageList* value);
    bool ConfirmDelete() const { return confirmDelete_; }
    void SetConfirmDelete(bool value);
    const TcxNavigatorButtonClickEvent& OnButtonClick() const { return onButtonClick_; }
    void SetOnButtonClick(TcxNavigatorButtonClickEvent handler);

    // Does nothing here, so a click that no handler takes has no effect in the base collection.
    virtual void RunButtonAction(int index) { (void)index; }
    virtual bool ButtonAvailable(int index);
    virtual std::string DefaultButtonHint(int index);
    virtual int ReservedCount() { return 2; }
    virtual void ForgetBookmark() {}

    void Assign(platform::TPersistent* source) override;
    platform::TPersistent* GetOwner() override;

private:
    void ImagesChanged(platform::TObject* sender);

    // Not owned and used without a null test, so a host must be supplied and must outlive all use
    // of the collection.
    IcxNavigatorOwner* host_;
    std::array<std::unique_ptr<TcxNavigatorButton>, NavigatorButtonCount> buttons_;
    // Not owned; null selects the default glyphs.
    platform::TCustomImageList* images_ = nullptr;
    std::unique_ptr<platform::TChangeLink> imageChangeLink_;
    // Drops `Images` when the list is freed.
    std::unique_ptr<foundation::TcxFreeNotificator> imagesWatch_;
    bool confirmDelete_ = true;
    TcxNavigatorButtonClickEvent onButtonClick_;
};

using TcxNavigatorGetDataEvent = platform::TEvent<IcxNavigator*()>;

// Connects the buttons to the data that OnGetNavigator supplies. Without a handler, or when it
// returns null, all buttons are unavailable and an action only notifies the host.
class TcxNavigatorControlButtons : public platform::Derive<TcxNavigatorControlButtons, TcxCustomNavigatorButtons> {
public:
    using Derive::Derive;

    TcxNavigatorButton* First() const { return Button(NBDI_FIRST); }
    TcxNavigatorButton* PriorPage() const { return Button(NBDI_PRIORPAGE); }
    TcxNavigatorButton* Prior() const { return Button(NBDI_PRIOR); }
    TcxNavigatorButton* Next() const { return Button(NBDI_NEXT); }
    TcxNavigatorButton* NextPage() const { return Button(NBDI_NEXTPAGE); }
    TcxNavigatorButton* Last() const { return Button(NBDI_LAST); }
    TcxNavigatorButton* Insert() const { return Button(NBDI_INSERT); }
    TcxNavigatorButton* Append() const { return Button(NBDI_APPEND); }
    TcxNavigatorButton* Delete() const { return Button(NBDI_DELETE); }
    TcxNavigatorButton* Edit() const { return Button(NBDI_EDIT); }
    TcxNavigatorButton* Post() const { return Button(NBDI_POST); }
    TcxNavigatorButton* Cancel() const { return Button(NBDI_CANCEL); }
    TcxNavigatorButton* Refresh() const { return Button(NBDI_REFRESH); }
    TcxNavigatorButton* SaveBookmark() const { return Button(NBDI_SAVEBOOKMARK); }
    TcxNavigatorButton* GotoBookmark() const { return Button(NBDI_GOTOBOOKMARK); }
    TcxNavigatorButton* Filter() const { return Button(NBDI_FILTER); }

    bool ButtonAvailable(int index) override;
    void RunButtonAction(int index) override;
    void ForgetBookmark() override;

    // The host's way to the data to act on; none without it.
    TcxNavigatorGetDataEvent OnGetNavigator;

private:
    // Asks again on each call and keeps nothing, so the host may switch to other data at any time.
    // Callers must test for null.
    IcxNavigator* Navigator() const { return OnGetNavigator ? OnGetNavigator() : nullptr; }
};

// The default glyphs, 12 x 11, glyph i for button i; loaded on first use.
platform::TCustomImageList* NavigatorImages();
// Frees the default glyphs (shut-down).
void FreeNavigatorImages();

}  // namespace controls
