// The navigator buttons, their collection with the default hints and the
// actions on the data, and the shared default glyphs.
#include "ui/controls/lists/navigator_buttons.h"

#include "platform/forms/bitmap.h"
#include "platform/forms/change_link.h"
#include "platform/forms/message_dialog.h"
#include "platform/forms/wincontrol.h"
#include "platform/rtl/streams.h"
#include "ui/controls/lists/list_strings.h"
#include "ui/editors/edit_strings.h"
#include "ui/foundation/core/components.h"
#include "ui/foundation/graphics/graphics_helpers.h"
#include "ui/foundation/graphics/image_list.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/custom_painter.h"

// Carries a click on a navigator button to the data and reports setting changes back to the host
// control. A click goes to the button's own handler, or else to the collection's event, and unless
// that event sets its done flag it ends in RunButtonAction, which the data-bound collection passes
// on to the navigator interface. Availability takes the same route in reverse, from the data's
// state to EffectiveEnabled. Default glyphs come from one image list shared by all collections,
// built on first request and kept until FreeNavigatorImages.
void RegisterNavigatorResources();

namespace controls {

using namespace platform;

namespace {

std::unique_ptr<foundation::TcxImageList> navigatorImages;

}  // namespace

// Returns a borrowed pointer; the list stays owned here. After FreeNavigatorImages the next call
// builds a new list, so pointers obtained earlier must not be kept across that call.
TCustomImageList* NavigatorImages() {
    if (!navigatorImages) {
        // Registration precedes the stream, which looks the bitmap up by name.
        RegisterNavigatorResources();
        TBitmap strip;
        TResourceStream stream("CXNAVIGATORBUTTONS", "BITMAP");
        strip.LoadFromStream(stream);
        navigatorImages = std::make_unique<foundation::TcxImageList>(nullptr, 12, 11);
        // The strip is cut into cells 12 pixels wide, so the glyph of button 3 starts at x = 36.
        // Pixels of the mask colour become transparent.
        navigatorImages->AddMasked(&strip, static_cast<TColor>(0x008080));
    }
    return navigatorImages.get();
}

void FreeNavigatorImages() { navigatorImages.reset(); }

// Buttons.

TcxNavigatorButton::TcxNavigatorButton(TcxCustomNavigatorButtons* buttons, int index, bool defaultVisible)
    : buttons_(buttons), index_(index), defaultVisible_(defaultVisible), visible_(defaultVisible) {}

IcxNavigatorOwner* TcxNavigatorButton::Host() const { return buttons_->Host(); }

void TcxNavigatorButton::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // A hidden button takes no part in the layout, so only the notification below is needed for
    // it.
    if (visible_) Host()->RelayoutButtons();
    Host()->ButtonSettingChanged(nctEnabledOrImage);
}

void TcxNavigatorButton::SetImageIndex(int value) {
    if (imageIndex_ == value) return;
    imageIndex_ = value;
    if (visible_) Host()->RelayoutButtons();
    Host()->ButtonSettingChanged(nctEnabledOrImage);
}

void TcxNavigatorButton::SetVisible(bool value) {
    if (visible_ == value) return;
    visible_ = value;
    // Set only on a real change: assigning the value already in force leaves the flag as it was,
    // and switching back to the default later does not clear it.
    visibleAssigned_ = true;
    Host()->RelayoutButtons();
    Host()->ButtonSettingChanged(nctVisibility);
}

void TcxNavigatorButton::SetHint(const std::string& value) {
    hint_ = value;
    Host()->ButtonSettingChanged(nctSettings);
}

void TcxNavigatorButton::SetOnClick(TNotifyEvent handler) {
    onClick_ = std::move(handler);
    Host()->ButtonSettingChanged(nctSettings);
}

// An empty hint means "use the default", so a button cannot be given a blank hint by clearing the
// text.
std::string TcxNavigatorButton::EffectiveHint() const {
    return hint_.empty() ? buttons_->DefaultButtonHint(index_) : hint_;
}

bool TcxNavigatorButton::EffectiveEnabled() const { return enabled_ && buttons_->ButtonAvailable(index_); }

// Both parts are needed: an image index without an image list still shows the default glyph.
bool TcxNavigatorButton::HasCustomGlyph() const { return buttons_->Images() && imageIndex_ >= 0; }

TCustomImageList* TcxNavigatorButton::GlyphImages() const {
    return HasCustomGlyph() ? buttons_->Images() : NavigatorImages();
}

// Has to be paired with GlyphImages, since both make the same choice. With image index 5 on the
// Delete button the result is 5 while Images is set, and 8 without it.
int TcxNavigatorButton::GlyphIndex() const { return HasCustomGlyph() ? imageIndex_ : index_; }

TSize TcxNavigatorButton::GlyphSize() const {
    // A skin's glyph size applies to default glyphs only; custom glyphs keep the size of their own
    // list.
    if (!HasCustomGlyph())
        if (foundation::TcxLookAndFeel* look = Host()->HostLookAndFeel(); look && look->SkinPainter())
            return look->SkinPainter()->NavigatorGlyphExtent();
    TCustomImageList* images = GlyphImages();
    return TSize{images->Width(), images->Height()};
}

void TcxNavigatorButton::Click() {
    // The button's own handler replaces everything else: neither the collection's event nor the
    // built-in action runs after it.
    if (onClick_) {
        onClick_(this);
        return;
    }
    // Starts false, so the built-in action runs when no collection handler is assigned or when the
    // handler leaves the flag alone.
    bool done = false;
    if (buttons_->OnButtonClick()) buttons_->OnButtonClick()(buttons_, index_, done);
    if (!done) buttons_->RunButtonAction(index_);
}

void TcxNavigatorButton::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxNavigatorButton*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Copying through the setters lets the host hear of each changed setting.
    SetEnabled(other->enabled_);
    SetHint(other->hint_);
    SetImageIndex(other->imageIndex_);
    SetVisible(other->visible_);
    // Must follow SetVisible, which sets the flag on a change; the source's own flag then
    // overrides that.
    visibleAssigned_ = other->visibleAssigned_;
    SetOnClick(other->onClick_);
}

TPersistent* TcxNavigatorButton::GetOwner() { return buttons_; }

// The collection.

TcxCustomNavigatorButtons::TcxCustomNavigatorButtons(IcxNavigatorOwner* host)
    : host_(host), imageChangeLink_(std::make_unique<TChangeLink>()),
      imagesWatch_(std::make_unique<foundation::TcxFreeNotificator>()) {
    imageChangeLink_->OnChange = TNotifyEvent(this, &TcxCustomNavigatorButtons::ImagesChanged);
    // Runs when a watched component is freed. The pointer is cleared before the host is told, so a
    // repaint started by the notification falls back to the default glyphs.
    imagesWatch_->OnFreeNotification = [this](TComponent* component) {
        if (component == images_) {
            images_ = nullptr;
            host_->ButtonSettingChanged(nctEnabledOrImage);
        }
    };
    // Append is the one button hidden at first. The buttons receive their index here, which ties
    // array position, hint and default glyph together.
    for (int i = 0; i < NavigatorButtonCount; ++i)
        buttons_[static_cast<std::size_t>(i)] = std::make_unique<TcxNavigatorButton>(this, i, i != NBDI_APPEND);
}

TcxCustomNavigatorButtons::~TcxCustomNavigatorButtons() {
    // Ends the watch while images_ still names the list, so no free notification can reach a
    // collection that is being destroyed.
    imagesWatch_->Unwatch(images_);
    imageChangeLink_.reset();
}

void TcxCustomNavigatorButtons::ImagesChanged(TObject*) { host_->RelayoutButtons(); }

void TcxCustomNavigatorButtons::SetImages(TCustomImageList* value) {
    if (value == images_) return;
    // The old list has to be released before the field is overwritten, and the watch on the new
    // one can start only once the field holds it.
    imagesWatch_->Unwatch(images_);
    foundation::AssignImageListField(value, images_, imageChangeLink_.get(), nullptr);
    imagesWatch_->Watch(images_);
    host_->ButtonSettingChanged(nctEnabledOrImage);
}

void TcxCustomNavigatorButtons::SetConfirmDelete(bool value) {
    confirmDelete_ = value;
    host_->ButtonSettingChanged(nctSettings);
}

void TcxCustomNavigatorButtons::SetOnButtonClick(TcxNavigatorButtonClickEvent handler) {
    onButtonClick_ = std::move(handler);
    host_->ButtonSettingChanged(nctSettings);
}

// The index is ignored at this level: a missing or disabled host control makes all buttons
// unavailable alike.
bool TcxCustomNavigatorButtons::ButtonAvailable(int) {
    TWinControl* control = host_->HostControl();
    return control && control->Enabled();
}

std::string TcxCustomNavigatorButtons::DefaultButtonHint(int index) {
    // Indexes such as -1 or 16 give an empty hint instead of reading past the table.
    if (index < 0 || index >= NavigatorButtonCount) return {};
    return foundation::ResolveResString(*NavigatorHints[index]);
}

void TcxCustomNavigatorButtons::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomNavigatorButtons*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    for (int i = 0; i < NavigatorButtonCount; ++i) Button(i)->Assign(other->Button(i));
    SetConfirmDelete(other->confirmDelete_);
    // The image list is shared, not copied: afterwards both collections refer to the same one, and
    // each watches it for itself.
    SetImages(other->images_);
    SetOnButtonClick(other->onButtonClick_);
}

TPersistent* TcxCustomNavigatorButtons::GetOwner() { return host_->HostOwner(); }

// The buttons of a data control.

bool TcxNavigatorControlButtons::ButtonAvailable(int index) {
    IcxNavigator* data = Navigator();
    if (!data) return false;
    // Filter is exempt from the active-data test, yet it still needs a navigator and an enabled
    // host control. With inactive data, index 15 passes here and index 12 does not.
    const bool base = TcxCustomNavigatorButtons::ButtonAvailable(index) && (data->DataActive() || index == NBDI_FILTER);
    if (!base) return false;
    switch (index) {
        case NBDI_FIRST: case NBDI_PRIORPAGE: case NBDI_PRIOR:
            return !data->AtFirstRecord();
        case NBDI_NEXT: case NBDI_NEXTPAGE: case NBDI_LAST:
            return !data->AtLastRecord();
        case NBDI_INSERT:
            return data->InsertAllowed();
        case NBDI_APPEND:
            return data->AppendAllowed();
        case NBDI_DELETE:
            return data->DeleteAllowed();
        case NBDI_EDIT:
            // Edit and Post/Cancel exclude each other: entering the edit state disables the first
            // and enables the other two.
            return data->EditAllowed() && !data->InEditState();
        case NBDI_POST: case NBDI_CANCEL:
            return data->InEditState();
        case NBDI_GOTOBOOKMARK:
            return data->BookmarkSaved();
        default:
            // Refresh, SaveBookmark and Filter end here, with no condition beyond the common test
            // above.
            return true;
    }
}

void TcxNavigatorControlButtons::RunButtonAction(int index) {
    if (IcxNavigator* data = Navigator()) {
        // The tests short-circuit, so the question appears only for Delete with ConfirmDelete on;
        // any answer but OK skips the action.
        const bool confirmed = index != NBDI_DELETE || !ConfirmDelete() ||
                               MessageDlg(foundation::ResolveResString(editors::cxNavigator_DeleteRecordQuestion),
                                          mtConfirmation, mbOKCancel, 0) == mrOk;
        if (confirmed) data->PerformButtonAction(index);
    }
    // Reached even without data or after a declined delete, so the host must not take this call as
    // proof that something was done.
    Host()->AfterButtonAction();
}

void TcxNavigatorControlButtons::ForgetBookmark() {
    // The data is asked first, so DropBookmark is called only while a bookmark is saved.
    if (IcxNavigator* data = Navigator(); data && data->BookmarkSaved()) data->DropBookmark();
}

}  // namespace controls
