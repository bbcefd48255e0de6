// The concrete customization dialog: its pages (toolbars, commands,
// options, and at design time all commands and groups) built in code, the
// option boxes that edit the manager's menu and hint settings, the
// all-commands columns, the groups page and the key-tips tree.
#pragma once

#include <array>

#include "ui/bars/customize/customization_form_base.h"

namespace platform {
// Only pointers to these controls are kept in the class, so their names are enough here. Code that
// calls a member of a control has to include the header that defines it.
class TBevel;
class TBitBtn;
class TButton;
class TCheckBox;
class TComboBox;
class TGroupBox;
class TLabel;
class TListBox;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
class TToolBar;
class TTreeView;
}  // namespace platform

namespace bars {

class TdxBarGroup;

// The base class owns the life cycle, the saved selection and the chained manager events, and it
// reaches this class through the overrides below. Its CompleteConstruction asks for the list
// boxes, then calls InitializeControls and finally ApplyManagerStyle, so the controls behind those
// overrides must exist before CompleteConstruction runs.
class TdxBarCustomizationForm : public platform::Derive<TdxBarCustomizationForm, TdxBarCustomCustomizationForm> {
public:
    explicit TdxBarCustomizationForm(TdxBarManager* manager);
    ~TdxBarCustomizationForm() override;

    // This and the next two accessors must give real boxes once CompleteConstruction runs: the
    // list helpers are built on them, and ApplyManagerStyle sets colours on all three without a
    // null test.
    platform::TCustomListBox* BarListBox() override;
    platform::TCustomListBox* CategoryListBox() override;
    platform::TCustomListBox* ItemListBox() override;
    // The base calls this from ItemsChanged, after the developer's own handler has run. The base
    // version refreshes the item list box alone, so an override has to keep that refresh as well
    // as bring its further lists up to date.
    void ItemListChanged(platform::TComponent* item, TdxListChange change) override;
    // ApplyManagerStyle calls this each time the style is refreshed, not just when the dialog
    // opens, so it has to stand being repeated while rows are selected.
    void SynchronizeAllLists() override;
    // Runs once the manager's events are chained and, at run time, the selection controller is
    // installed, but before the first ApplyManagerStyle fills the lists and sets their colours.
    void InitializeControls() override;
    void SetDescriptionText(const std::string& text) override;
    // At run time the selection controller reports here. Its callback is set before the first
    // toolbar is selected in CompleteConstruction, so a call can arrive before InitializeControls
    // has run.
    void DesignerSelectionModified() override;
    void ActivatePage(int index) override;
    void ActivateCommandsPage() override;
    void UpdateHelpButton() override;
    // Called first in ApplyManagerStyle and also by RefreshCustomizationFormOptions while the
    // dialog is open, so it must be repeatable and take its values from the manager rather than
    // from the boxes.
    void UpdateOptionsFromManager() override;

    // ---- Controls ----------------------------------------------------------------
    platform::TBitBtn* BHelp = nullptr;
    platform::TButton* BClose = nullptr;
    platform::TPageControl* PageControl = nullptr;
    platform::TTabSheet* tsToolbars = nullptr;
    platform::TTabSheet* tsItems = nullptr;
    platform::TTabSheet* tsOptions = nullptr;
    platform::TTabSheet* tsCommands = nullptr;
    platform::TTabSheet* tsGroups = nullptr;
    platform::TTabSheet* TabSheet1 = nullptr;
    platform::TLabel* LabelToobars = nullptr;
    platform::TListBox* lbBarsList = nullptr;
    platform::TButton* BBarNew = nullptr;
    platform::TButton* BBarRename = nullptr;
    platform::TButton* BBarDelete = nullptr;
    platform::TButton* BBarReset = nullptr;
    platform::TLabel* LabelCategories = nullptr;
    platform::TLabel* LabelCommands = nullptr;
    platform::TControl* CategoriesPopupButtonPlace = nullptr;
    platform::TControl* CommandsPopupButtonPlace = nullptr;
    platform::TListBox* lbCategories = nullptr;
    platform::TListBox* lbItems = nullptr;
    platform::TLabel* LabelDescription = nullptr;
    platform::TBevel* Bevel1 = nullptr;
    platform::TLabel* DescriptionLabel = nullptr;
    platform::TPanel* StandardOptionsPanel = nullptr;
    platform::TPanel* EnhancedOptionsPanel = nullptr;
    platform::TCheckBox* CBLargeIcons = nullptr;
    platform::TCheckBox* CBHint1 = nullptr;
    platform::TCheckBox* CBHint2 = nullptr;
    platform::TLabel* LabelMenuAnimations = nullptr;
    platform::TComboBox* ComboBoxMenuAnimations = nullptr;
    platform::TLabel* Label3 = nullptr;
    platform::TBevel* Bevel3 = nullptr;
    platform::TCheckBox* CBMenusShowRecentItemsFirst = nullptr;
    platform::TCheckBox* CBShowFullMenusAfterDelay = nullptr;
    platform::TButton* BResetUsageData = nullptr;
    platform::TLabel* Label2 = nullptr;
    platform::TBevel* Bevel2 = nullptr;
    // The controls ending in Ex offer the same large-icon, hint and animation choices as the plain
    // ones, so a change to one of these options has to consider both sets.
    platform::TCheckBox* CBLargeIconsEx = nullptr;
    platform::TCheckBox* CBHint1Ex = nullptr;
    platform::TCheckBox* CBHint2Ex = nullptr;
    platform::TLabel* Label1 = nullptr;
    platform::TComboBox* ComboBoxMenuAnimationsEx = nullptr;
    platform::TListBox* LAllCommands = nullptr;
    platform::TCheckBox* CBShowCommandsWithShortCut = nullptr;
    platform::TGroupBox* gbGroups = nullptr;
    platform::TGroupBox* gpGroupItems = nullptr;
    platform::TToolBar* tbGroups = nullptr;
    platform::TToolBar* tbGroupItems = nullptr;
    platform::TListBox* lbGroups = nullptr;
    platform::TListBox* lbGroupItems = nullptr;
    platform::TTreeView* tvKeyTips = nullptr;
    platform::TActionList* alGroupCustomize = nullptr;
    // The group actions are held as TCustomAction, the type that GroupListKeyDown takes. One key
    // routine can therefore serve both lists, each call passing that list's own up, down, add and
    // delete actions.
    platform::TCustomAction* aAddGroup = nullptr;
    platform::TCustomAction* aDeleteGroup = nullptr;
    platform::TCustomAction* aMoveUpGroup = nullptr;
    platform::TCustomAction* aMoveDownGroup = nullptr;
    platform::TCustomAction* aAddGroupItem = nullptr;
    platform::TCustomAction* aDeleteGroupItem = nullptr;
    platform::TCustomAction* aMoveUpGroupItem = nullptr;
    platform::TCustomAction* aMoveDownGroupItem = nullptr;

    // ---- Handlers ---------------------------------------------------------------
    void BCloseClick(platform::TObject* sender);
    void BHelpClick(platform::TObject* sender);
    void CBMenusShowRecentItemsFirstClick(platform::TObject* sender);
    void CBShowFullMenusAfterDelayClick(platform::TObject* sender);
    void BResetUsageDataClick(platform::TObject* sender);
    void CBLargeIconsClick(platform::TObject* sender);
    void CBHint1Click(platform::TObject* sender);
    void CBHint1ExClick(platform::TObject* sender);
    void CBHint2Click(platform::TObject* sender);
    void ComboBoxMenuAnimationsClick(platform::TObject* sender);
    void lbItemsDrawItem(platform::TWinControl* control, int index, platform::TRect rect,
                         platform::TOwnerDrawState state);
    void LAllCommandsClick(platform::TObject* sender);
    void LAllCommandsDrawItem(platform::TWinControl* control, int index, platform::TRect rect,
                              platform::TOwnerDrawState state);
    // The key is passed by reference, as in the platform's other key events, so that a handler can
    // set it to 0 to keep the control from acting on it too.
    void LAllCommandsKeyDown(platform::TObject* sender, std::uint16_t& key, platform::TShiftState shift);
    void CBShowCommandsWithShortCutClick(platform::TObject* sender);
    void lbGroupsClick(platform::TObject* sender);
    void lbGroupsDrawItem(platform::TWinControl* control, int index, platform::TRect rect,
                          platform::TOwnerDrawState state);
    void lbGroupsKeyDown(platform::TObject* sender, std::uint16_t& key, platform::TShiftState shift);
    void lbGroupsMeasureItem(platform::TWinControl* control, int index, int& height);
    void lbGroupItemsClick(platform::TObject* sender);
    void lbGroupItemsDrawItem(platform::TWinControl* control, int index, platform::TRect rect,
                              platform::TOwnerDrawState state);
    void lbGroupItemsKeyDown(platform::TObject* sender, std::uint16_t& key, platform::TShiftState shift);
    void aAddGroupItemExecute(platform::TObject* sender);
    void aDeleteGroupItemExecute(platform::TObject* sender);
    void aAddGroupExecute(platform::TObject* sender);
    void aDeleteGroupExecute(platform::TObject* sender);
    // Moving has a single handler for each list, although each list has an up and a down action.
    // The signature leaves only sender to tell the two directions apart.
    void aMoveGroupExecute(platform::TObject* sender);
    void aMoveGroupItemExecute(platform::TObject* sender);

    // The all-commands list's column widths: name, caption, links, short-cut.
    const std::array<int, 4>& ColumnWidths() const { return columnWidths_; }
    TdxBarGroup* SelectedGroup();

private:
    void BuildControls();
    void BuildToolbarsPage();
    void BuildCommandsPage();
    void BuildOptionsPage();
    void BuildAllCommandsPage();
    void BuildGroupsPage();
    void BuildAnimationCombo(platform::TLabel* label, platform::TComboBox* combo);
    void PlaceBevelAfter(platform::TLabel* label, platform::TBevel* bevel);
    void AllCommandsWndProc(platform::TMessage& message);
    void GroupsWndProc(platform::TMessage& message);
    void GroupItemsWndProc(platform::TMessage& message);
    void GroupsChanged(platform::TObject* sender, platform::TComponent* component,
                       foundation::TcxComponentListChangeType action);
    // The link event `event` (add, change, delete) came.
    void ItemLinkChanged(std::size_t event, TdxBarManager* sender, TdxBarItemLink* link);
    void UpdateGroupItemActions();
    void RefillSelectedGroupItems();
    void RecalcColumnWidths();
    void FillKeyTips();
    void GroupListKeyDown(std::uint16_t& key, platform::TShiftState shift, platform::TCustomAction* up,
                          platform::TCustomAction* down, platform::TCustomAction* add, platform::TCustomAction* del);

    // These are plain pointers that don't own their components. An entry must be dropped before
    // its component is freed elsewhere, or it is left dangling.
    TdxComponentVector selectedGroupItems_;
    // The widths have the order that ColumnWidths documents, and all four are 0 until they are
    // first computed.
    std::array<int, 4> columnWidths_{};
    platform::TWndMethod allCommandsProc_;
    platform::TWndMethod groupsProc_;
    platform::TWndMethod groupItemsProc_;
    foundation::TcxComponentList::TChangeEvent savedGroupsChange_;
    // A separate flag is needed because the saved event may itself be empty, so an empty
    // savedGroupsChange_ can't tell that nothing was taken over.
    bool groupsChained_ = false;
    // The developer's link handlers, called before the dialog's own and
    // given back on close.
    std::array<platform::TEvent<void(TdxBarManager*, TdxBarItemLink*)>, 3> savedLinkEvents_;
    // One flag covers all three link events, so they have to be taken over together and given back
    // together.
    bool linkEventsChained_ = false;
};

// SetCustomizationFormVisible falls back on this factory when no other has been set. It does
// nothing but store the result and call Show, so the form returned must already be through
// CompleteConstruction. The form is freed when it closes, so the caller doesn't own it for good.
TdxBarCustomCustomizationForm* MakeConcreteCustomizationForm(TdxBarManager* manager);

}  // namespace bars
