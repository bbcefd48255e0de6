// The bar manager's construction, destruction, published properties, hints,
// queries, category visibility, selection and fonts.
#include "ui/bars/core/bar_manager.h"

#include <algorithm>
#include <utility>

#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/form.h"
#include "platform/forms/graphics_objects.h"
#include "platform/base/intmath.h"
#include "platform/forms/change_link.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/lists.h"
#include "platform/user/system.h"
#include "ui/bars/core/bar_fonts.h"
#include "ui/bars/core/bar_colors.h"
#include "ui/bars/core/bar_lookup.h"
#include "ui/bars/core/bar_manager_list.h"
#include "ui/bars/core/bar_options.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/items/bar_item.h"
#include "ui/foundation/core/exception.h"
#include "ui/foundation/core/object_links.h"
#include "ui/foundation/core/object_lists.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/theme/theme_manager.h"

namespace bars {

using platform::TComponent;

namespace {

// The owner a manager may take: null stands for the main form; it must be a
// windowed control without a manager of its own.
TComponent* CheckedOwner(TComponent* owner) {
    // The main form may be missing as well; the owner is then still null and the next test rejects
    // it.
    if (!owner && platform::Application) owner = platform::Application->MainForm();
    if (!owner || !owner->Is<platform::TWinControl>())
        throw foundation::EdxException(foundation::ResolveResString(dxSBAR_BARMANAGERBADOWNER));
    if (owner->Is<TdxBarManager>() || TdxBarManagerList::ManagerOfOwner(owner))
        throw foundation::EdxException(foundation::ResolveResString(dxSBAR_BARMANAGERMORETHANONE));
    return owner;
}

}  // namespace

// CheckedOwner runs before the base is constructed, so a refused owner throws while there is
// nothing to undo.
TdxBarManager::TdxBarManager(TComponent* owner) : Derive(CheckedOwner(owner)) {
    try {
        registered_ = true;
        TdxBarManagerList::Add(this);
        CreateSubObjects();
    } catch (...) {
        // A manager that failed half-way must not stay where the hooks find it.
        destroying_ = true;
        // No destructor runs for an object whose constructor throws, so the handler does that work
        // itself. `registered_` is cleared after the removal to match the list.
        FreeSubObjects();
        TdxBarManagerList::Remove(this);
        registered_ = false;
        throw;
    }
}

void TdxBarManager::CreateSubObjects() {
    backgrounds_ = std::make_unique<TdxBarBackgrounds>(this);
    lookAndFeel_ = std::make_unique<foundation::TcxLookAndFeel>(this);
    lookAndFeel_->OnChanged = foundation::TcxLookAndFeel::TChangedEvent(this, &TdxBarManager::LookAndFeelChanged);
    // This list owns its items, while the popup menu list below is created without ownership;
    // FreeSubObjects turns that on just before it deletes the list.
    internalItems_ = std::make_unique<platform::TComponentList>(true);
    CreateItemLists();
    popupMenus_ = std::make_unique<platform::TComponentList>(false);
    CreateBarCollection();
    readIniFileHandlers_ = std::make_unique<foundation::TcxEventHandlerCollection>();
    writeIniFileHandlers_ = std::make_unique<foundation::TcxEventHandlerCollection>();
    mdiStateHandlers_ = std::make_unique<foundation::TcxEventHandlerCollection>();
    systemFontHandlers_ = std::make_unique<foundation::TcxEventHandlerCollection>();
    captionFont_ = std::make_unique<platform::TFont>();
    editFont_ = std::make_unique<platform::TFont>();
    font_ = std::make_unique<platform::TFont>();
    // FontChanged uses the edit font, the caption font and the system font handlers without
    // testing them, so all three have to exist before the font can report a change.
    font_->OnChange = platform::TNotifyEvent(this, &TdxBarManager::FontChanged);
    CreateGroupList();
    ownedObjects_ = std::make_unique<platform::TComponentList>(true);
    helpButtonGlyph_ = std::make_unique<platform::TBitmap>();
    helpButtonGlyph_->OnChange = platform::TNotifyEvent(this, &TdxBarManager::HelpButtonGlyphChanged);
    themeListener_ = std::make_unique<foundation::TdxThemeChangedNotificator>();
    themeListener_->OnThemeChanged = [this] { StyleChanged(); };

    // The field is set directly because SetStyle would call StyleChanged while the brushes and the
    // painter are not made yet.
    style_ = bmsEnhanced;
    CalcRecentUseCount();
    // Called after the font handler is connected, so that loading the menu font also runs
    // FontChanged and fills the fonts derived from it.
    SetUseSystemFont(true);

    popupMenuLinks_ = std::make_unique<TdxBarPopupMenuLinks>(this);
    CreateBrushes();
    RecreatePainter();
    RefreshAll();
    imageOptions_ = std::make_unique<TdxBarImageOptions>(this);
    imageOptions_->OnChange = platform::TNotifyEvent(this, &TdxBarManager::ImageOptionsChanged);
    imageOptions_->OnLargeIconsChanged = platform::TNotifyEvent(this, &TdxBarManager::LargeIconsChanged);
    // A link tells the list, not itself: one list may fill several slots,
    // so each link knows the kind it stands for.
    const std::pair<platform::TChangeLink*, TdxBarImageKind> links[] = {
        {imageOptions_->ImagesChangeLink(), TdxBarImageKind::Small},
        {imageOptions_->DisabledImagesChangeLink(), TdxBarImageKind::Small},
        {imageOptions_->LargeImagesChangeLink(), TdxBarImageKind::Large},
        {imageOptions_->DisabledLargeImagesChangeLink(), TdxBarImageKind::Large},
        {imageOptions_->HotImagesChangeLink(), TdxBarImageKind::Hot}};
    // The init capture copies the kind into the handler, which is called long after the local
    // array is gone. `this` is captured too, so the links must not outlive the manager.
    for (const auto& [link, kind] : links)
        link->OnChange = [this, kind = kind](platform::TObject*) { ImageListChanged(kind); };

    // At design time the pointer stays null, so code that reads the saved layout has to allow for
    // that.
    if (!IsDesigning()) savedLayout_ = std::make_unique<platform::TMemIniFile>(std::string());
}

TdxBarManager::~TdxBarManager() {
    // Raised before anything is freed, as in the constructor's handler, so that code called during
    // the teardown can tell that the manager is going.
    destroying_ = true;
    Destroying();
    foundation::DropLinksToObject(this);
    FreeSubObjects();
    if (registered_) TdxBarManagerList::Remove(this);
}

// Hints and customizing go first, while everything they touch still exists;
// the manager leaves the live list last, so the hooks never meet it half
// freed.
void TdxBarManager::FreeSubObjects() {
    // This also runs for a manager whose construction failed at some step, so members that are
    // used here, and not merely reset, are tested for null first.
    hintObject_ = nullptr;
    if (registered_) BarSeams().StopHintTimers(this);
    if (isCustomizing_) SetCustomizing(false);
    // The items the design controller made for this manager go while it
    // is still whole.
    if (TdxBarDesignController* controller = BarDesignController()) controller->FreeInternalItemsOf(this);
    if (popupMenus_) {
        // With ownership on, deleting the list deletes the menus. reset() clears the pointer
        // before it deletes, so a menu that calls RemovePopupMenu while dying finds no list and
        // changes nothing.
        popupMenus_->SetOwnsObjects(true);
        popupMenus_.reset();
    }
    FreeBarCollection();
    FreeItemsAndGroups();
    internalItems_.reset();
    ownedObjects_.reset();
    helpButtonGlyph_.reset();
    savedLayout_.reset();
    imageOptions_.reset();
    themeListener_.reset();
    if (lookAndFeel_) lookAndFeel_->OnChanged = nullptr;
    lookAndFeel_.reset();
    // The handler goes before the font does, so no late change can run FontChanged, which works on
    // the fonts and handler lists freed next.
    if (font_) font_->OnChange = nullptr;
    font_.reset();
    editFont_.reset();
    captionFont_.reset();
    systemFontHandlers_.reset();
    mdiStateHandlers_.reset();
    writeIniFileHandlers_.reset();
    readIniFileHandlers_.reset();
    // Only the list is emptied; the dock controls themselves are not deleted here.
    dockControls_.clear();
    FreeCategories();
    barRestoring_.reset();
    popupMenuLinks_.reset();
    backgrounds_.reset();
    FreeBrushes();
    FreePainter();
}

// ---- Published properties ----------------------------------------------

void TdxBarManager::SetAutoAlignBars(bool value) {
    if (autoAlignBars_ == value) return;
    autoAlignBars_ = value;
    BarSeams().BarWindowsChanged(this, TdxBarWindowsChange::Refresh);
}

void TdxBarManager::RefreshDockControlsColor() {
    for (TdxDockControl* control : dockControls_)
        BarSeams().DockControlChanged(control, TdxDockControlChange::Color);
}

void TdxBarManager::SetAutoDockColor(bool value) {
    if (autoDockColor_ == value) return;
    autoDockColor_ = value;
    RefreshDockControlsColor();
}

void TdxBarManager::SetAutoHideEmptyBars(bool value) {
    if (autoHideEmptyBars_ == value) return;
    autoHideEmptyBars_ = value;
    // The mark is what lets SetCategoryItemsVisible show a bar again. With the marks cleared, a
    // bar hidden for being empty keeps its present visibility until something else changes it.
    if (!value)
        for (int i = 0; i < BarCount(); ++i) SetBarHiddenWhenEmpty(BarAt(i), false);
}

void TdxBarManager::SetScaled(bool value) {
    if (scaled_ == value) return;
    scaled_ = value;
    // The system font already has the system height, so only a font of the application's own needs
    // it. Its other attributes stay, and the height change reaches the bars through FontChanged.
    if (scaled_ && !useSystemFont_) {
        platform::NONCLIENTMETRICS metrics;
        platform::SystemParametersInfo(platform::SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        font_->SetHeight(metrics.lfMenuFont.lfHeight);
    }
}

// The manager keeps its own font object and assigns into it, so the OnChange handler set in
// CreateSubObjects stays connected. The backgrounds, help button glyph, look and feel and popup
// menu links are set in the same way.
void TdxBarManager::SetFont(platform::TFont* value) { font_->Assign(value); }

void TdxBarManager::SetBackgrounds(TdxBarBackgrounds* value) { backgrounds_->Assign(value); }

void TdxBarManager::SetButtonArrowWidth(int value) {
    // A width below 2 is ignored, not raised to 2, so the old width stays.
    if (value == buttonArrowWidth_ || value < 2) return;
    buttonArrowWidth_ = value;
    BarSeams().BarWindowsChanged(this, TdxBarWindowsChange::Refresh);
}

platform::TColor TdxBarManager::DockColor() const {
    // The automatic color is the owner's. If the owner is not a control the stored color serves
    // even in automatic mode.
    if (autoDockColor_) {
        if (const auto* owner = dynamic_cast<const platform::TControl*>(Owner())) return owner->Color();
    }
    return dockColor_;
}

void TdxBarManager::SetDockColor(platform::TColor value) {
    // DockColor() gives the color in effect, which in automatic mode is the owner's. Setting that
    // very color must still store it and end automatic mode, so equality alone is no reason to
    // return.
    if (value == DockColor() && !autoDockColor_) return;
    dockColor_ = value;
    autoDockColor_ = false;
    RefreshDockControlsColor();
}

void TdxBarManager::RefreshMainMenuBarControl() {
    BarSeams().BarWindowsChanged(this, TdxBarWindowsChange::MainMenuChanged);
}

void TdxBarManager::SetFlatCloseButton(bool value) {
    if (flatCloseButton_ == value) return;
    flatCloseButton_ = value;
    RefreshMainMenuBarControl();
}

void TdxBarManager::SetHelpButtonGlyph(platform::TBitmap* value) { helpButtonGlyph_->Assign(value); }

void TdxBarManager::HelpButtonGlyphChanged(platform::TObject*) {
    BarSeams().RefreshCustomizationFormHelpButton();
}

void TdxBarManager::SetHideFloatingBarsWhenInactive(bool value) {
    if (hideFloatingBarsWhenInactive_ == value) return;
    hideFloatingBarsWhenInactive_ = value;
    // Without hiding, the floating bars show as for an active application.
    if (!IsLoading() && !IsDestroying()) ApplyFormActivity(mainFormActive_ || !value, false, nullptr);
}

// The image properties from here on are kept by `imageOptions_`. These accessors do not test it,
// so they may be used only between its creation late in CreateSubObjects and its release in
// FreeSubObjects.
platform::TCustomImageList* TdxBarManager::DisabledImages() const { return imageOptions_->DisabledImages(); }
void TdxBarManager::SetDisabledImages(platform::TCustomImageList* value) { imageOptions_->SetDisabledImages(value); }
platform::TCustomImageList* TdxBarManager::DisabledLargeImages() const {
    return imageOptions_->DisabledLargeImages();
}
void TdxBarManager::SetDisabledLargeImages(platform::TCustomImageList* value) {
    imageOptions_->SetDisabledLargeImages(value);
}
platform::TCustomImageList* TdxBarManager::HotImages() const { return imageOptions_->HotImages(); }
void TdxBarManager::SetHotImages(platform::TCustomImageList* value) { imageOptions_->SetHotImages(value); }
platform::TCustomImageList* TdxBarManager::Images() const { return imageOptions_->Images(); }
void TdxBarManager::SetImages(platform::TCustomImageList* value) { imageOptions_->SetImages(value); }
platform::TCustomImageList* TdxBarManager::LargeImages() const { return imageOptions_->LargeImages(); }
void TdxBarManager::SetLargeImages(platform::TCustomImageList* value) { imageOptions_->SetLargeImages(value); }
platform::TColor TdxBarManager::ImageListBkColor() const { return imageOptions_->ImageListBkColor(); }
void TdxBarManager::SetImageListBkColor(platform::TColor value) { imageOptions_->SetImageListBkColor(value); }
bool TdxBarManager::LargeIcons() const { return imageOptions_->LargeIcons(); }
void TdxBarManager::SetLargeIcons(bool value) { imageOptions_->SetLargeIcons(value); }
bool TdxBarManager::MakeDisabledImagesFaded() const { return imageOptions_->MakeDisabledImagesFaded(); }
void TdxBarManager::SetMakeDisabledImagesFaded(bool value) { imageOptions_->SetMakeDisabledImagesFaded(value); }
bool TdxBarManager::StretchGlyphs() const { return imageOptions_->StretchGlyphs(); }
void TdxBarManager::SetStretchGlyphs(bool value) { imageOptions_->SetStretchGlyphs(value); }
bool TdxBarManager::UseLargeImagesForLargeIcons() const { return imageOptions_->UseLargeImagesForLargeIcons(); }
void TdxBarManager::SetUseLargeImagesForLargeIcons(bool value) {
    imageOptions_->SetUseLargeImagesForLargeIcons(value);
}

void TdxBarManager::SetLargeButtonArrowWidth(int value) {
    if (value == largeButtonArrowWidth_ || value < 2) return;
    largeButtonArrowWidth_ = value;
    BarSeams().BarWindowsChanged(this, TdxBarWindowsChange::LargeArrowWidth);
}

void TdxBarManager::SetLookAndFeel(foundation::TcxLookAndFeel* value) { lookAndFeel_->Assign(value); }

// Common end of the option setters that the customization form shows: the change is recorded
// first, then the form's options are refreshed.
void TdxBarManager::ModifiedWithOptions() {
    DesignerModified();
    BarSeams().RefreshCustomizationFormOptions();
}

void TdxBarManager::SetMenuAnimations(TdxBarMenuAnimations value) {
    if (menuAnimations_ == value) return;
    menuAnimations_ = value;
    ModifiedWithOptions();
}

void TdxBarManager::SetMenusShowRecentItemsFirst(bool value) {
    if (menusShowRecentItemsFirst_ == value) return;
    menusShowRecentItemsFirst_ = value;
    ModifiedWithOptions();
}

void TdxBarManager::SetMostRecentItemsPercents(int value) {
    // Limited before the comparison, so setting 150 when 100 is stored counts as no change and the
    // use count is not worked out again.
    if (value > 100) value = 100;
    if (value < 0) value = 0;
    if (mostRecentItemsPercents_ == value) return;
    mostRecentItemsPercents_ = value;
    CalcRecentUseCount();
}

void TdxBarManager::SetNotDocking(TdxBarDockingStyles value) {
    if (notDocking_ == value) return;
    notDocking_ = value;
    StyleChanged();
}

void TdxBarManager::SetPopupMenuLinks(TdxBarPopupMenuLinks* value) { popupMenuLinks_->Assign(value); }

void TdxBarManager::SetRegistryPath(const std::string& value) {
    registryPath_ = value;
    // An empty path stays empty, and the return also keeps front() and back() off an empty string.
    if (registryPath_.empty()) return;
    // The stored path begins and ends with a backslash: "Software\App" becomes "\Software\App\". A
    // lone "\" passes both tests and stays a single one.
    if (registryPath_.front() != '\\') registryPath_.insert(registryPath_.begin(), '\\');
    if (registryPath_.back() != '\\') registryPath_.push_back('\\');
}

void TdxBarManager::SetShowCloseButton(bool value) {
    if (showCloseButton_ == value) return;
    showCloseButton_ = value;
    RefreshMainMenuBarControl();
}

void TdxBarManager::SetShowFullMenusAfterDelay(bool value) {
    if (showFullMenusAfterDelay_ == value) return;
    showFullMenusAfterDelay_ = value;
    ModifiedWithOptions();
}

void TdxBarManager::SetShowHelpButton(bool value) {
    if (showHelpButton_ == value) return;
    showHelpButton_ = value;
    BarSeams().RefreshCustomizationFormHelpButton();
}

void TdxBarManager::SetShowHint(bool value) {
    if (showHint_ == value) return;
    showHint_ = value;
    ModifiedWithOptions();
}

void TdxBarManager::SetShowShortCutInHint(bool value) {
    if (showShortCutInHint_ == value) return;
    showShortCutInHint_ = value;
    ModifiedWithOptions();
}

void TdxBarManager::SetStyle(TdxBarManagerStyle value) {
    if (style_ == value) return;
    style_ = value;
    StyleChanged();
}

void TdxBarManager::SetSunkenBorder(bool value) {
    if (sunkenBorder_ == value) return;
    sunkenBorder_ = value;
    for (TdxDockControl* control : dockControls_)
        BarSeams().DockControlChanged(control, TdxDockControlChange::Border);
}

void TdxBarManager::SetUseSystemFont(bool value) {
    if (useSystemFont_ == value) return;
    useSystemFont_ = value;
    // Turning the flag off leaves the font as it is; only turning it on loads the system's menu
    // font.
    if (useSystemFont_) UpdateSystemFont();
}

void TdxBarManager::SetWaitForDockingTime(int value) {
    // Negative times are ignored and the old one stays; 0 is accepted.
    if (value >= 0) waitForDockingTime_ = value;
}

// ---- Events -----------------------------------------------------------------

void TdxBarManager::DoClickItem(TdxBarItem* item) {
    if (OnClickItem) OnClickItem(this, item);
}

bool TdxBarManager::BarCanDock(TdxBar* bar, TdxBarDockingStyle style, TdxDockControl* dockControl) {
    TdxBarSeams& seams = BarSeams();
    bool canDock = true;
    // The first rule that applies decides: a ban by the bar itself, then the dock control's own
    // rule if it is not an automatic site, and last the manager's mask. So the manager's mask has
    // no say over a separate dock control.
    if (bar && (bar->NotDocking() & DockingStyleBit(style))) canDock = false;
    else if (dockControl && !seams.IsAutomaticDockSite(dockControl)) canDock = seams.DockSiteCanDockBar(dockControl, bar);
    else canDock = (notDocking_ & DockingStyleBit(style)) == 0;
    // Raised after every rule, a refusal included, with the answer found so far.
    if (OnDocking) OnDocking(bar, style, dockControl, canDock);
    return canDock;
}

void TdxBarManager::DoBarAfterReset(TdxBar* bar) {
    if (OnBarAfterReset) OnBarAfterReset(this, bar);
}
void TdxBarManager::DoBarBeforeReset(TdxBar* bar) {
    if (OnBarBeforeReset) OnBarBeforeReset(this, bar);
}
void TdxBarManager::DoBarClose(TdxBar* bar) {
    if (OnBarClose) OnBarClose(this, bar);
}
void TdxBarManager::DoBarDockingStyleChange(TdxBar* bar) {
    // While loaded bars are put in place the style changes are part of the load, so they raise no
    // event and do not count as a modification.
    if (IsPlacingLoadedBars()) return;
    if (OnBarDockingStyleChange) OnBarDockingStyleChange(this, bar);
    DesignerModified();
}
void TdxBarManager::DoCloseButtonClick() {
    if (OnCloseButtonClick) OnCloseButtonClick(this);
}
void TdxBarManager::DoHelpButtonClick() {
    if (OnHelpButtonClick) OnHelpButtonClick(this);
}
void TdxBarManager::DoShowCustomizingPopup(TdxBarItemLinks* links) {
    if (OnShowCustomizingPopup) OnShowCustomizingPopup(this, links);
}
void TdxBarManager::DoShowToolbarsPopup(TdxBarItemLinks* links) {
    if (OnShowToolbarsPopup) OnShowToolbarsPopup(this, links);
}
void TdxBarManager::DoItemLinkChange(TdxBarItemLink* link) {
    if (!IsLoading() && OnItemLinkChange) OnItemLinkChange(this, link);
}
void TdxBarManager::DoMergeItemLink(TdxBarItemLinks* destination, TdxBarItemLinks* source,
                                    TdxBarItemLink* sourceLink, TdxBarItemMergeKind& kind, int& mergeIndex) {
    // The kind and the index are the caller's own variables; without a handler they keep the
    // values the caller chose.
    if (OnMergeItemLink) OnMergeItemLink(this, destination, source, sourceLink, kind, mergeIndex);
}

// ---- Hints --------------------------------------------------------------------

void TdxBarManager::ActivateHint(bool show, const std::string& hint, platform::TObject* hintObject) {
    // This test comes before `show` is looked at, so during customizing, or with hints off, a
    // request to hide is dropped just like one to show.
    if (IsCustomizingOrDesigning() || !showHint_) return;
    if (show && BarSeams().IsHintWindowShowing()) BarSeams().HideHintWindow();
    hintText_ = hint;
    hintObject_ = hintObject;
    BarSeams().ShowHint(this, show, hint, hintObject);
}

// ---- Queries --------------------------------------------------------------

TdxDockControl* TdxBarManager::DockControls(int index) const {
    if (index < 0 || index >= DockControlCount()) return nullptr;
    return dockControls_[static_cast<std::size_t>(index)];
}

TdxBar* TdxBarManager::BarRestoring(int index) const {
    if (index < 0 || index >= BarRestoringCount()) return nullptr;
    return (*barRestoring_)[static_cast<std::size_t>(index)];
}

bool TdxBarManager::IsDragging() const { return draggingItem_ != nullptr || draggingItemLink_ != nullptr; }
TdxBarItem* TdxBarManager::DraggingItem() const { return draggingItem_; }
TdxBarItemLink* TdxBarManager::DraggingItemLink() const { return draggingItemLink_; }
void TdxBarManager::SetDraggingItem(TdxBarItem* item) { draggingItem_ = item; }
void TdxBarManager::SetDraggingItemLink(TdxBarItemLink* link) { draggingItemLink_ = link; }

// The value 16 stands in while there are no image options: before CreateSubObjects makes them and
// after FreeSubObjects has released them.
int TdxBarManager::GlyphSize() const { return imageOptions_ ? imageOptions_->GlyphSize() : 16; }

// The three form queries differ in where the climb from the owner stops. For an owner that is an
// MDI child, this one goes on to the frame, while the other two answer with the child itself.
platform::TCustomForm* TdxBarManager::MainForm() const { return FormOfBarManager(this, fskMainForm); }
platform::TCustomForm* TdxBarManager::MainOrMDIChildForm() const {
    return FormOfBarManager(this, fskMainOrMDIChild);
}
platform::TCustomForm* TdxBarManager::AnyForm() const { return FormOfBarManager(this, fskAnyForm); }

TCustomdxBarControl* TdxBarManager::MainMenuBarControl() const {
    if (!mainMenuBar_) return nullptr;
    TCustomdxBarControl* control = BarSeams().BarControlOfBar(mainMenuBar_);
    return control && BarSeams().IsMainMenuControl(control) ? control : nullptr;
}

TdxBarManager* TdxBarManager::ParentBarManager() const {
    auto* owner = dynamic_cast<platform::TWinControl*>(Owner());
    if (!owner || !owner->HandleAllocated()) return nullptr;
    // The search has to start above the owner's window, since starting at the owner would find
    // this manager again. A top-level owner has nothing above it that is searched, and the answer
    // is none.
    return LocateBarManager(ParentPlatformControlOfWindow(owner->WindowHandle()));
}

TdxBarItemVisible TdxBarManager::CategoryItemsVisible(int index) const {
    if (index < 0 || index >= CategoryCount()) return ivNever;
    const TdxBarCategoryData* data = CategoryData(index, false);
    // A category without data reads as ivAlways here and as visible in CategoryVisible; only an
    // index out of range reads as hidden.
    return data ? data->ItemsVisible : ivAlways;
}

bool TdxBarManager::CategoryVisible(int index) const {
    if (index < 0 || index >= CategoryCount()) return false;
    const TdxBarCategoryData* data = CategoryData(index, false);
    return data ? data->Visible : true;
}

TdxBarItemLink* TdxBarManager::SelectedLinkOfThisManager() const {
    TdxBarDesignController* controller = BarDesignController();
    return controller ? controller->SelectedLinkOf(this) : nullptr;
}

void TdxBarManager::NotifyIniFileHandlers(foundation::TcxEventHandlerCollection* handlers,
                                          platform::TCustomIniFile* iniFile, const std::string& baseSection,
                                          bool registry) {
    if (!handlers) return;
    // The data lives on the stack for the length of the call, so a handler must copy what it needs
    // and not keep the pointer.
    TdxBarIniFileEventData data;
    data.IniFile = iniFile;
    data.BaseSection = baseSection;
    data.Delimiter = LayoutKeyDelimiter(registry);
    data.Registry = registry;
    handlers->InvokeAll(this, &data);
}

// ---- Category visibility and selection ------------------------------------

void TdxBarManager::SetCategoryItemsVisible(int index, TdxBarItemVisible value) {
    if (index < 0 || index >= CategoryCount()) return;
    TdxBarCategoryData* data = CategoryData(index, true);
    if (!data) return;
    const TdxBarItemVisible oldValue = data->ItemsVisible;
    // During loading the value is only noted, with a flag that tells a loaded value from none. The
    // items and `ItemsVisible` stay untouched, and nothing is reported as modified.
    if (IsLoading()) {
        data->HasLoadedItemsVisible = true;
        data->LoadedItemsVisible = value;
        return;
    }
    data->ItemsVisible = value;
    if (!IsDesigning()) {
        // Taken before any item changes, so that the pass below can tell a bar emptied by this
        // call from one that was empty already.
        std::vector<TdxBar*> emptyBefore;
        if (autoHideEmptyBars_)
            for (int i = 0; i < BarCount(); ++i)
                if (BarSeams().BarLinkCount(BarAt(i)) == 0) emptyBefore.push_back(BarAt(i));
        BeginUpdate();
        try {
            std::vector<TdxBarItem*> items;
            ItemsOfCategory(index, items);
            const auto apply = [&](TdxBarItem* item) {
                // Only items that still have the category's old visibility follow it; an item that
                // was given a different one keeps it.
                if (ItemVisible(item) == oldValue) SetItemVisible(item, value);
            };
            // Showing walks the items backwards and hiding walks them forwards, so items come back
            // in the reverse of the order in which they went.
            if (value == ivAlways)
                for (auto it = items.rbegin(); it != items.rend(); ++it) apply(*it);
            else
                for (TdxBarItem* item : items) apply(item);
            if (autoHideEmptyBars_) {
                for (int i = 0; i < BarCount(); ++i) {
                    TdxBar* bar = BarAt(i);
                    const bool hasLinks = BarSeams().BarLinkCount(bar) > 0;
                    const bool wasEmpty = std::find(emptyBefore.begin(), emptyBefore.end(), bar) != emptyBefore.end();
                    // If a category held the only links of a bar, hiding it leaves 0 links, and
                    // the bar is hidden and marked. Setting ivAlways later gives it links again,
                    // and the mark gets it shown and is cleared. An empty bar that was empty
                    // before is not marked, and an unmarked bar is not shown here.
                    if (value == ivNever && !hasLinks && !wasEmpty) {
                        SetBarVisible(bar, false);
                        SetBarHiddenWhenEmpty(bar, true);
                    } else if (value == ivAlways && hasLinks && BarHiddenWhenEmpty(bar)) {
                        SetBarVisible(bar, true);
                        SetBarHiddenWhenEmpty(bar, false);
                    }
                }
            }
        } catch (...) {
            // The update opened above has to be closed on this path too, or the manager would stay
            // locked after an exception.
            EndUpdate();
            throw;
        }
        EndUpdate();
    }
    if (value != oldValue) DesignerModified();
}

void TdxBarManager::SetCategoryVisible(int index, bool value) {
    if (index < 0 || index >= CategoryCount()) return;
    TdxBarCategoryData* data = CategoryData(index, true);
    if (!data) return;
    // As with the items' visibility, a loaded value is only noted beside the current one.
    if (IsLoading()) {
        data->HasLoadedVisible = true;
        data->LoadedVisible = value;
        return;
    }
    if (data->Visible == value) return;
    data->Visible = value;
    DesignerModified();
}

void TdxBarManager::SetSelectedItem(TdxBarItemControl* control) {
    if (control == selectedItem_) return;
    if (IsCustomizingOrDesigning() && selectedItem_) {
        TCustomdxBarControl* oldBar = BarSeams().ToolbarOfItemControl(selectedItem_);
        TCustomdxBarControl* newBar = control ? BarSeams().ToolbarOfItemControl(control) : nullptr;
        // Moving the selection within one bar needs no clearing of the old one. When it leaves the
        // bar or ends, the old bar drops it; an item that is on no toolbar has its submenu editor
        // closed instead.
        if (!control || oldBar != newBar) {
            TdxBarItemControl* old = selectedItem_;
            if (oldBar) BarSeams().DeselectOnBarControl(oldBar);
            else BarSeams().CloseSubMenuEditorFor(old);
        }
    }
    // Assigned last, so the calls above run while the old control is still recorded as the
    // selection.
    selectedItem_ = control;
}

// ---- Fonts ----------------------------------------------------------------

void TdxBarManager::UpdateSystemFont() {
    if (!font_) return;
    platform::NONCLIENTMETRICS metrics;
    platform::SystemParametersInfo(platform::SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    if (useSystemFont_) {
        platform::HFONT menuFont = platform::CreateFontIndirect(&metrics.lfMenuFont);
        // The flag tells FontChanged that this change comes from the system font, so
        // `useSystemFont_` stays on. The earlier value is put back rather than false, so a nested
        // call does not end the outer one's protection.
        const bool wasInternal = internalFontChange_;
        internalFontChange_ = true;
        try {
            font_->SetHandle(menuFont);
        } catch (...) {
            internalFontChange_ = wasInternal;
            platform::DeleteObject(menuFont);
            throw;
        }
        internalFontChange_ = wasInternal;
        // The created handle belongs to this function, which deletes it here and on the exception
        // path.
        platform::DeleteObject(menuFont);
    } else if (scaled_) {
        // A font of the application's own takes just the system's height, and only while scaling
        // is on.
        font_->SetHeight(metrics.lfMenuFont.lfHeight);
    }
}

void TdxBarManager::FontChanged(platform::TObject*) {
    // A change that did not come from UpdateSystemFont is a choice of font by somebody else, such
    // as SetFont, and ends the use of the system font.
    if (!internalFontChange_) useSystemFont_ = false;
    if (scaled_) {
        // UpdateSystemFont changes the font once more, which would call this handler again from
        // within itself. It is therefore detached for the call and put back on both ways out.
        const platform::TNotifyEvent handler = font_->OnChange;
        font_->OnChange = nullptr;
        try {
            UpdateSystemFont();
        } catch (...) {
            font_->OnChange = handler;
            throw;
        }
        font_->OnChange = handler;
    }
    // The derived fonts are made only now, when the font has its final height, and before anyone
    // is told, so the handlers and bars below meet matching fonts.
    BarEditFont(font_.get(), editFont_.get(), scaled_);
    platform::HFONT caption = BarCaptionFont(font_.get(), useSystemFont_);
    // The caption handle is released by this function as soon as the font object has been given
    // it.
    captionFont_->SetHandle(caption);
    platform::DeleteObject(caption);
    systemFontHandlers_->InvokeAll(this, nullptr);
    for (int i = 0; i < BarCount(); ++i) BarSeams().SetBarFont(BarAt(i));
    for (int i = 0; i < PopupMenuCount(); ++i) BarSeams().SetPopupMenuFont(PopupMenus(i));
    // The windows come last because their bars and popup menus must have the new font by then.
    BarSeams().BarWindowsChanged(this, TdxBarWindowsChange::FontChanged);
}

namespace {

platform::COLORREF ScaledComponent(platform::COLORREF c, int shift, int numerator, int denominator) {
    // One color byte is taken out at `shift`, scaled and put back in its place. The numerator must
    // not exceed the denominator, or the result could pass 255 and spill into the next component.
    const int value = static_cast<int>((c >> shift) & 0xFF);
    return static_cast<platform::COLORREF>(platform::MulDiv(value, numerator, denominator)) << shift;
}

}  // namespace

platform::TColor TdxBarManager::FlatToolbarBorderColor() const {
    const platform::COLORREF shadow = platform::GetSysColor(platform::COLOR_BTNSHADOW);
    // Each component drops to 8/10 of the shadow color: A0A0A0 (160 each) gives 808080 (128 each).
    const platform::COLORREF mixed =
        ScaledComponent(shadow, 0, 8, 10) | ScaledComponent(shadow, 8, 8, 10) | ScaledComponent(shadow, 16, 8, 10);
    return NearestColor(mixed);
}

platform::TColor TdxBarManager::FlatToolbarFaceColor() const {
    const platform::COLORREF face = platform::GetSysColor(platform::COLOR_BTNFACE);
    platform::COLORREF result = 0;
    for (int shift : {0, 8, 16}) {
        const int c = static_cast<int>((face >> shift) & 0xFF);
        // Moves each component 16 percent of the way to 255, so it cannot overflow: 240 gets
        // MulDiv(15, 16, 100) = 2 and becomes 242, while 0 becomes 41.
        result |= static_cast<platform::COLORREF>(c + platform::MulDiv(255 - c, 16, 100)) << shift;
    }
    return NearestColor(result);
}

platform::TColor TdxBarManager::FlatToolbarMixColor1() const { return LightColor(11, 9, 73); }
platform::TColor TdxBarManager::FlatToolbarMixColor2() const { return LightColor(14, 44, 40); }
platform::TColor TdxBarManager::FlatToolbarMixColor3() const { return LightColor(-2, 30, 72); }

// ---- Designer notification ----------------------------------------------

void TdxBarManager::DesignerModified() {
    // Changes during loading or destruction are dropped for good, whereas those under a lock are
    // remembered for the unlock, so the order of these two tests matters.
    if (IsLoadingOrFinishingLoad() || IsDestroying()) return;
    if (designerModifiedLock_ > 0) {
        designerModifiedPending_ = true;
        return;
    }
    // Set at run time as well; only the notice to the designer is limited to design time.
    modified_ = true;
    if (!IsDesigning()) return;
    // Out of line: at run time every item and link change comes here, and
    // without it the common path needs no frame.
    const auto tellDesigner = [this]() __attribute__((noinline)) {
        // These states only hold back the notice to the designer; `modified_` has been set by then
        // and stays set.
        if (HasState(platform::csUpdating) || IsPlacingLoadedBars() || IsRestoringBars() || IsOwnerWindowCreating())
            return;
        if (imageOptions_ && imageOptions_->AnyImageListLoading()) return;
        if (TdxBarDesignController* controller = BarDesignController()) controller->NotifyFormModified(AnyForm());
    };
    tellDesigner();
}

void TdxBarManager::LockDesignerModified(bool lock, bool notify) {
    if (lock) {
        // Only the outermost lock clears the note, so a change left over from an earlier lock
        // released without notice is not reported by this one.
        if (designerModifiedLock_ == 0) designerModifiedPending_ = false;
        ++designerModifiedLock_;
        return;
    }
    // An unlock without a lock is ignored, which keeps the count from going below 0.
    if (designerModifiedLock_ == 0) return;
    // Only the unlock that brings the count to 0 may report, and its own `notify` decides. After
    // two locks and three changes, the first unlock goes from 2 to 1 and is silent; the second
    // reaches 0 and reports once for all three.
    if (--designerModifiedLock_ == 0 && notify && designerModifiedPending_) {
        designerModifiedPending_ = false;
        DesignerModified();
    }
}

// ---- Items --------------------------------------------------------------------

void TdxBarManager::ForEachItem(TdxBarItemProc proc, void* data) {
    // While loading or being destroyed no item is visited, so a caller cannot count on `proc`
    // having run.
    if (IsLoading() || IsDestroying()) return;
    BeginUpdate();
    try {
        // The count is read again on each pass, so the loop follows changes that `proc` makes to
        // it.
        for (int i = 0; i < ItemCount(); ++i) proc(this, Items(i), data);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TdxBarManager::ItemsOfCategory(int index, std::vector<TdxBarItem*>& list) const {
    // Emptied before the index is checked, so a bad index leaves an empty list and not the
    // caller's old content.
    list.clear();
    if (index < 0 || index >= CategoryCount()) return;
    for (int i = 0; i < ItemCount(); ++i)
        if (TdxBarItem* item = Items(i); ItemCategory(item) == index) list.push_back(item);
}

void TdxBarManager::VisibleItemsOfCategory(int index, std::vector<TdxBarItem*>& list) const {
    ItemsOfCategory(index, list);
    // The designer gets every item of the category; at run time those not listed for the user are
    // taken out.
    if (IsDesigning()) return;
    std::erase_if(list, [](TdxBarItem* item) { return !item->IsListedForUser(); });
}

// ---- Popup menus ----------------------------------------------------------

int TdxBarManager::PopupMenuCount() const { return popupMenus_ ? popupMenus_->Count() : 0; }

platform::TComponent* TdxBarManager::PopupMenus(int index) const {
    if (index < 0 || index >= PopupMenuCount()) return nullptr;
    return popupMenus_->Items(index);
}

void TdxBarManager::AddPopupMenu(platform::TComponent* menu) {
    // Null and menus already listed are ignored, so each menu is in the list once and is deleted
    // once at the end. The list itself must exist here.
    if (menu && popupMenus_->IndexOf(menu) < 0) popupMenus_->Add(menu);
}

void TdxBarManager::RemovePopupMenu(platform::TComponent* menu) {
    // The test is needed during teardown, when menus are deleted after the pointer to the list has
    // been cleared.
    if (popupMenus_) popupMenus_->Remove(menu);
}

}  // namespace bars
