// The concrete customization dialog: building its pages, its options and
// the command rows.
#include "ui/bars/customize/customization_form.h"

#include <algorithm>

#include "platform/forms/action_list.h"
#include "platform/forms/drag_image_list.h"
#include "platform/forms/actions.h"
#include "platform/forms/application.h"
#include "platform/forms/bevel.h"
#include "platform/forms/bit_button.h"
#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/label.h"
#include "platform/forms/page_control.h"
#include "platform/forms/panel.h"
#include "platform/forms/speed_button.h"
#include "platform/forms/std_buttons.h"
#include "platform/forms/std_combo.h"
#include "platform/forms/std_listbox.h"
#include "platform/forms/tool_bar.h"
#include "platform/forms/tree_view.h"
#include "platform/user/keys.h"
#include "platform/user/message_box.h"
#include "ui/bars/access/bar_accessibility_helper.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/hooks/bar_hook_seams.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/customize/list_helpers.h"
#include "ui/bars/customize/margin_panel.h"
#include "ui/bars/items/bar_item.h"
#include "ui/foundation/controls/control_utils.h"

namespace bars {

using platform::TObject;
using platform::TRect;

namespace {

// Builds the customization dialog of a bar manager and ties its option controls to the manager's
// settings. The constructor first makes the controls with English captions; InitializeControls
// later puts the resource texts over them and hooks the list boxes and the group list, which the
// destructor unhooks. UpdateOptionsFromManager carries the settings into the controls, and the
// click handlers carry them back. Changes of items, groups and links end in the lists being
// synchronized. At design time the dialog also sits in the manager's link events and passes them
// on to the earlier handlers.
std::string Res(const foundation::TResString& text) { return foundation::ResolveResString(text); }

// Gives the new control the owner of its parent, or the parent itself when that has none. Controls
// on a page thus belong to the form, and the caller must not delete the result.
template <class Control>
Control* Make(platform::TWinControl* parent, int left, int top, int width, int height) {
    auto* control = new Control(parent->Owner() ? parent->Owner() : parent);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

// No width is set, since the label takes it from its caption; PlaceBevelAfter relies on that.
platform::TLabel* MakeLabel(platform::TWinControl* parent, int left, int top, const std::string& caption) {
    auto* label = new platform::TLabel(parent->Owner() ? parent->Owner() : parent);
    label->SetParent(parent);
    label->SetLeft(left);
    label->SetTop(top);
    label->SetCaption(caption);
    return label;
}

platform::TCheckBox* MakeCheck(platform::TWinControl* parent, int left, int top, const std::string& caption) {
    auto* box = Make<platform::TCheckBox>(parent, left, top, 300, 17);
    box->SetCaption(caption);
    return box;
}

// An accelerator mark is not drawn as a character, so it must not add to the width.
int TextWidthWithoutAccel(platform::TCanvas* canvas, const std::string& text) {
    return canvas->TextWidth(foundation::RemoveAccelChars(text));
}

}  // namespace

TdxBarCustomCustomizationForm* MakeConcreteCustomizationForm(TdxBarManager* manager) {
    return new TdxBarCustomizationForm(manager);
}

TdxBarCustomizationForm::TdxBarCustomizationForm(TdxBarManager* manager) : Derive(manager) {
    SetCaption("Customize");
    SetBorderIcons(platform::biSystemMenu);
    SetPosition(platform::poScreenCenter);
    SetClientSize(366, 310);
    // The controls come before CompleteConstruction because overrides such as BarListBox hand them
    // out. Both calls stand in this constructor, since a virtual call from a base constructor
    // would not reach the overrides of this class.
    BuildControls();
    CompleteConstruction();
    // The label widths are read at this moment, so the bevels have to be placed after the last
    // change of the captions.
    PlaceBevelAfter(LabelDescription, Bevel1);
    PlaceBevelAfter(Label3, Bevel3);
    PlaceBevelAfter(Label2, Bevel2);
    if (IsDesigning()) {
        // The order add, change, delete gives each event its index in savedLinkEvents_; the
        // destructor puts them back by the same numbers.
        TdxBarItemLinkEvent* events[3] = {&Manager()->OnItemLinkAdd, &Manager()->OnItemLinkChange,
                                          &Manager()->OnItemLinkDelete};
        for (std::size_t i = 0; i < 3; ++i) {
            // The earlier handler is saved before it is replaced, so ItemLinkChanged can still
            // call it.
            savedLinkEvents_[i] = *events[i];
            *events[i] = [this, i](TdxBarManager* sender, TdxBarItemLink* link) { ItemLinkChanged(i, sender, link); };
        }
        linkEventsChained_ = true;
    }
}

TdxBarCustomizationForm::~TdxBarCustomizationForm() {
    // Only set when the constructor chained the events at design time. Handlers assigned while the
    // dialog is open would be lost here, because the saved ones are put back unconditionally.
    if (linkEventsChained_) {
        Manager()->OnItemLinkAdd = savedLinkEvents_[0];
        Manager()->OnItemLinkChange = savedLinkEvents_[1];
        Manager()->OnItemLinkDelete = savedLinkEvents_[2];
    }
    if (groupsChained_) Manager()->GroupList()->OnChange = savedGroupsChange_;
    // A saved procedure shows that InitializeControls hooked this list. It goes back so that late
    // messages to the list do not reach a form that is being destroyed.
    if (allCommandsProc_) LAllCommands->WindowProc = allCommandsProc_;
    if (groupsProc_) lbGroups->WindowProc = groupsProc_;
    if (groupItemsProc_) lbGroupItems->WindowProc = groupItemsProc_;
}

void TdxBarCustomizationForm::ItemLinkChanged(std::size_t event, TdxBarManager* sender, TdxBarItemLink* link) {
    // The earlier handler runs first, and the list is then only posted for synchronizing, so the
    // link change can finish before the list is refilled.
    if (const auto& saved = savedLinkEvents_[event]) saved(sender, link);
    PostSynchronize(LAllCommands);
}

// ---- Building --------------------------------------------------------------------------

void TdxBarCustomizationForm::BuildControls() {
    // The four margin panels take the edges, and the page control, aligned to the client area,
    // fills what they leave.
    const auto margin = [this](platform::TAlign align, int size) { return AddMarginPanel(this, align, size); };
    platform::TPanel* bottom = margin(platform::alBottom, 36);
    margin(platform::alLeft, 6);
    margin(platform::alRight, 6);
    margin(platform::alTop, 8);
    BHelp = Make<platform::TBitBtn>(bottom, 6, 7, 24, 23);
    BHelp->OnClick = platform::TNotifyEvent(this, &TdxBarCustomizationForm::BHelpClick);
    // The right edge is at 285 + 75 = 360, which leaves 6 of the client width of 366.
    // InitializeControls keeps that gap when the caption changes.
    BClose = Make<platform::TButton>(bottom, 285, 7, 75, 23);
    BClose->SetCaption("Close");
    BClose->SetDefault(true);
    BClose->SetCancel(true);
    BClose->SetModalResult(platform::mrOk);
    BClose->OnClick = platform::TNotifyEvent(this, &TdxBarCustomizationForm::BCloseClick);
    PageControl = new platform::TPageControl(this);
    PageControl->SetParent(this);
    PageControl->SetAlign(platform::alClient);
    auto page = [this](const std::string& caption) {
        auto* sheet = new platform::TTabSheet(this);
        sheet->SetPageControl(PageControl);
        sheet->SetCaption(caption);
        return sheet;
    };
    // The order made here is the numbering that ActivatePage uses: 0 for the toolbars, 1 for the
    // commands, 2 for the options.
    tsToolbars = page(" Toolbars ");
    tsItems = page(" Commands ");
    tsOptions = page(" Options ");
    tsCommands = page(" All commands ");
    tsGroups = page("Groups");
    TabSheet1 = page("Key Tips");
    // The tab stays hidden, but FillKeyTips still fills the tree on this page.
    TabSheet1->SetTabVisible(false);
    BuildToolbarsPage();
    BuildCommandsPage();
    BuildOptionsPage();
    BuildAllCommandsPage();
    BuildGroupsPage();
    PageControl->SetActivePage(tsToolbars);
}

void TdxBarCustomizationForm::BuildToolbarsPage() {
    LabelToobars = MakeLabel(tsToolbars, 4, 5, "Toolb&ars:");
    lbBarsList = Make<platform::TListBox>(tsToolbars, 4, 21, 238, 222);
    lbBarsList->SetStyle(platform::lbOwnerDrawFixed);
    lbBarsList->SetItemHeight(13);
    lbBarsList->SetAnchors(platform::akLeft | platform::akTop | platform::akBottom);
    // Each row pairs the address of a button field with its action, so the loop can both create
    // the button and store it. The actions must therefore exist before this page is built.
    const std::pair<platform::TButton**, platform::TCustomAction*> buttons[] = {
        {&BBarNew, aNewToolBar}, {&BBarRename, aRenameToolBar}, {&BBarDelete, aDeleteToolBar},
        {&BBarReset, aResetToolBar}};
    int top = 21;
    for (const auto& [field, action] : buttons) {
        *field = Make<platform::TButton>(tsToolbars, 248, top, 104, 22);
        (*field)->SetAction(action);
        // A step of 28 is the button height of 22 plus a gap of 6, so the tops are 21, 49, 77 and
        // 105.
        top += 28;
    }
}

void TdxBarCustomizationForm::BuildCommandsPage() {
    LabelCategories = MakeLabel(tsItems, 4, 5, "Cate&gories:");
    LabelCommands = MakeLabel(tsItems, 146, 5, "Comman&ds:");
    // These two buttons only mark a position. At design time InitializeControls puts a menu button
    // on the same bounds, and in either case it frees them.
    CategoriesPopupButtonPlace = Make<platform::TSpeedButton>(tsItems, 80, 2, 70, 18);
    CommandsPopupButtonPlace = Make<platform::TSpeedButton>(tsItems, 220, 2, 70, 18);
    lbCategories = Make<platform::TListBox>(tsItems, 4, 21, 135, 156);
    LabelCategories->SetFocusControl(lbCategories);
    lbItems = Make<platform::TListBox>(tsItems, 146, 21, 194, 156);
    lbItems->SetStyle(platform::lbOwnerDrawFixed);
    lbItems->SetItemHeight(22);
    // Matches the button face behind the rows; lbItemsDrawItem fills the space below the last row
    // itself.
    lbItems->SetColor(platform::clBtnFace);
    lbItems->OnDrawItem = platform::TDrawItemEvent(this, &TdxBarCustomizationForm::lbItemsDrawItem);
    LabelDescription = MakeLabel(tsItems, 4, 184, "Description  ");
    Bevel1 = Make<platform::TBevel>(tsItems, 70, 191, 280, 2);
    Bevel1->SetShape(platform::bsTopLine);
    DescriptionLabel = MakeLabel(tsItems, 4, 200, "");
    // Automatic sizing has to be off, or the label would follow its text instead of keeping the
    // 346 by 40 area in which it wraps.
    DescriptionLabel->SetAutoSize(false);
    DescriptionLabel->SetWordWrap(true);
    DescriptionLabel->SetBounds(4, 200, 346, 40);
}

void TdxBarCustomizationForm::BuildOptionsPage() {
    // Both panels fill the whole page and so lie on top of each other; UpdateOptionsFromManager
    // shows the one that fits the manager's style.
    auto panel = [this]() {
        auto* p = new platform::TPanel(this);
        p->SetParent(tsOptions);
        p->SetBevelOuter(platform::bvNone);
        p->SetAlign(platform::alClient);
        return p;
    };
    StandardOptionsPanel = panel();
    CBLargeIcons = MakeCheck(StandardOptionsPanel, 8, 10, "&Large icons");
    CBHint1 = MakeCheck(StandardOptionsPanel, 8, 34, "Show Tool&Tips on toolbars");
    CBHint2 = MakeCheck(StandardOptionsPanel, 8, 58, "Show s&hortcut keys in ToolTips");
    LabelMenuAnimations = MakeLabel(StandardOptionsPanel, 8, 88, "&Menu animations:");
    ComboBoxMenuAnimations = Make<platform::TComboBox>(StandardOptionsPanel, 110, 84, 100, 21);

    EnhancedOptionsPanel = panel();
    Label3 = MakeLabel(EnhancedOptionsPanel, 8, 6, "Personalized Menus and Toolbars  ");
    Bevel3 = Make<platform::TBevel>(EnhancedOptionsPanel, 180, 13, 170, 2);
    Bevel3->SetShape(platform::bsTopLine);
    CBMenusShowRecentItemsFirst = MakeCheck(EnhancedOptionsPanel, 14, 26, "Me&nus show recently used commands first");
    // The indent of 30 against 14 marks an option that depends on the box above it and is disabled
    // when that one is unchecked.
    CBShowFullMenusAfterDelay = MakeCheck(EnhancedOptionsPanel, 30, 48, "Show f&ull menus after a short delay");
    BResetUsageData = Make<platform::TButton>(EnhancedOptionsPanel, 14, 72, 130, 23);
    BResetUsageData->SetCaption("&Reset my usage data");
    Label2 = MakeLabel(EnhancedOptionsPanel, 8, 106, "Other  ");
    Bevel2 = Make<platform::TBevel>(EnhancedOptionsPanel, 50, 113, 300, 2);
    Bevel2->SetShape(platform::bsTopLine);
    CBLargeIconsEx = MakeCheck(EnhancedOptionsPanel, 14, 126, "&Large icons");
    CBHint1Ex = MakeCheck(EnhancedOptionsPanel, 14, 148, "Show Tool&Tips on toolbars");
    CBHint2Ex = MakeCheck(EnhancedOptionsPanel, 30, 170, "Show s&hortcut keys in ToolTips");
    Label1 = MakeLabel(EnhancedOptionsPanel, 14, 198, "&Menu animations:");
    ComboBoxMenuAnimationsEx = Make<platform::TComboBox>(EnhancedOptionsPanel, 120, 194, 100, 21);

    using F = TdxBarCustomizationForm;
    CBMenusShowRecentItemsFirst->OnClick = platform::TNotifyEvent(this, &F::CBMenusShowRecentItemsFirstClick);
    CBShowFullMenusAfterDelay->OnClick = platform::TNotifyEvent(this, &F::CBShowFullMenusAfterDelayClick);
    BResetUsageData->OnClick = platform::TNotifyEvent(this, &F::BResetUsageDataClick);
    // One handler serves the boxes of both panels, as it reads the state from the sender.
    CBLargeIcons->OnClick = CBLargeIconsEx->OnClick = platform::TNotifyEvent(this, &F::CBLargeIconsClick);
    CBHint1->OnClick = platform::TNotifyEvent(this, &F::CBHint1Click);
    // The enhanced box has its own handler because it also enables or disables CBHint2Ex; the
    // standard panel has no such dependency.
    CBHint1Ex->OnClick = platform::TNotifyEvent(this, &F::CBHint1ExClick);
    CBHint2->OnClick = CBHint2Ex->OnClick = platform::TNotifyEvent(this, &F::CBHint2Click);
    ComboBoxMenuAnimations->OnChange = ComboBoxMenuAnimationsEx->OnChange =
        platform::TNotifyEvent(this, &F::ComboBoxMenuAnimationsClick);
}

void TdxBarCustomizationForm::BuildAllCommandsPage() {
    LAllCommands = Make<platform::TListBox>(tsCommands, 4, 4, 348, 214);
    LAllCommands->SetStyle(platform::lbOwnerDrawFixed);
    LAllCommands->SetItemHeight(16);
    LAllCommands->SetMultiSelect(true);
    using F = TdxBarCustomizationForm;
    LAllCommands->OnClick = platform::TNotifyEvent(this, &F::LAllCommandsClick);
    LAllCommands->OnDrawItem = platform::TDrawItemEvent(this, &F::LAllCommandsDrawItem);
    LAllCommands->OnKeyDown = platform::TKeyEvent(this, &F::LAllCommandsKeyDown);
    CBShowCommandsWithShortCut = MakeCheck(tsCommands, 4, 224, "Show commands that may have a shortcut");
    // Checked before the handler is attached, so this first value cannot run the handler while the
    // dialog is still being built.
    CBShowCommandsWithShortCut->SetChecked(true);
    CBShowCommandsWithShortCut->OnClick = platform::TNotifyEvent(this, &F::CBShowCommandsWithShortCutClick);
}

void TdxBarCustomizationForm::BuildGroupsPage() {
    using F = TdxBarCustomizationForm;
    alGroupCustomize = new platform::TActionList(this);
    alGroupCustomize->SetImages(imgGroups);
    // One row for each action. The pointer to member says which field receives the action, so the
    // loop needs no code for a single action.
    struct ActionRow {
        platform::TCustomAction* F::*field;
        const char* name;
        const char* category;
        const char* hint;
        int image;
        int tag;
        void (F::*execute)(TObject*);
    };
    // Up and down share one execute method and differ in the tag, -1 or 1. The image numbers index
    // imgGroups, and both categories use the same four pictures.
    const ActionRow rows[] = {
        {&F::aAddGroup, "aAddGroup", "Groups", "Add Group (Ins)", 0, 0, &F::aAddGroupExecute},
        {&F::aDeleteGroup, "aDeleteGroup", "Groups", "Delete Group (Del)", 1, 0, &F::aDeleteGroupExecute},
        {&F::aMoveUpGroup, "aMoveUpGroup", "Groups", "Move Up Group", 2, -1, &F::aMoveGroupExecute},
        {&F::aMoveDownGroup, "aMoveDownGroup", "Groups", "Move Down Group", 3, 1, &F::aMoveGroupExecute},
        {&F::aAddGroupItem, "aAddGroupItem", "GroupItems", "", 0, 0, &F::aAddGroupItemExecute},
        {&F::aDeleteGroupItem, "aDeleteGroupItem", "GroupItems", "", 1, 0, &F::aDeleteGroupItemExecute},
        {&F::aMoveUpGroupItem, "aMoveUpGroupItem", "GroupItems", "", 2, -1, &F::aMoveGroupItemExecute},
        {&F::aMoveDownGroupItem, "aMoveDownGroupItem", "GroupItems", "", 3, 1, &F::aMoveGroupItemExecute},
    };
    for (const ActionRow& row : rows) {
        auto* action = new platform::TAction(this);
        action->SetName(row.name);
        action->SetCategory(row.category);
        action->SetHint(row.hint);
        action->SetImageIndex(row.image);
        action->SetTag(row.tag);
        action->SetOnExecute(platform::TNotifyEvent(this, row.execute));
        action->SetActionList(alGroupCustomize);
        // The fields have to be filled before the boxes are made below, because the lists of
        // actions copy these pointers.
        this->*row.field = action;
    }
    // The tool bar and the list come in as references to fields, so the lambda sets the form's
    // members as it creates them.
    auto box = [this](const std::string& caption, int left, platform::TToolBar*& bar, platform::TListBox*& list,
                      std::initializer_list<platform::TCustomAction*> actions) {
        auto* group = Make<platform::TGroupBox>(tsGroups, left, 4, 170, 240);
        group->SetCaption(caption);
        bar = new platform::TToolBar(this);
        bar->SetParent(group);
        bar->SetFlat(true);
        bar->SetShowHint(true);
        bar->SetImages(imgGroups);
        int index = 0;
        for (platform::TCustomAction* action : actions) {
            // The separator goes in before the third action, so add and delete stand apart from
            // the two moves.
            if (index++ == 2) {
                auto* separator = new platform::TToolButton(this);
                separator->SetStyle(platform::tbsSeparator);
                separator->SetParent(bar);
            }
            auto* button = new platform::TToolButton(this);
            button->SetParent(bar);
            button->SetAction(action);
        }
        list = Make<platform::TListBox>(group, 4, 44, 162, 190);
        // With rows of variable height the list asks OnMeasureItem for each one, so both lists get
        // that handler below.
        list->SetStyle(platform::lbOwnerDrawVariable);
        list->SetMultiSelect(true);
        list->SetBorderStyle(platform::bsNone);
        return group;
    };
    gbGroups = box(" Groups ", 4, tbGroups, lbGroups, {aAddGroup, aDeleteGroup, aMoveUpGroup, aMoveDownGroup});
    gpGroupItems = box(" Items ", 180, tbGroupItems, lbGroupItems,
                       {aAddGroupItem, aDeleteGroupItem, aMoveUpGroupItem, aMoveDownGroupItem});
    lbGroups->OnClick = platform::TNotifyEvent(this, &F::lbGroupsClick);
    lbGroups->OnDrawItem = platform::TDrawItemEvent(this, &F::lbGroupsDrawItem);
    lbGroups->OnKeyDown = platform::TKeyEvent(this, &F::lbGroupsKeyDown);
    lbGroups->OnMeasureItem = platform::TMeasureItemEvent(this, &F::lbGroupsMeasureItem);
    lbGroupItems->OnClick = platform::TNotifyEvent(this, &F::lbGroupItemsClick);
    lbGroupItems->OnDrawItem = platform::TDrawItemEvent(this, &F::lbGroupItemsDrawItem);
    lbGroupItems->OnKeyDown = platform::TKeyEvent(this, &F::lbGroupItemsKeyDown);
    // The items share the measuring method of the groups, while drawing, clicks and keys have
    // methods of their own.
    lbGroupItems->OnMeasureItem = platform::TMeasureItemEvent(this, &F::lbGroupsMeasureItem);
    tvKeyTips = Make<platform::TTreeView>(TabSheet1, 4, 4, 348, 240);
}

// Stretches the line from the end of the label to the bevel's old right edge. With a bevel at 70
// of width 280 and a label at 4 of width 60, the bevel moves to 64 and becomes 286 wide. A label
// that reaches past the right edge gives width 0, not a negative one.
void TdxBarCustomizationForm::PlaceBevelAfter(platform::TLabel* label, platform::TBevel* bevel) {
    const int right = bevel->Left() + bevel->Width();
    const int left = label->Left() + label->Width();
    bevel->SetBounds(left, bevel->Top(), std::max(0, right - left), bevel->Height());
}

void TdxBarCustomizationForm::BuildAnimationCombo(platform::TLabel* label, platform::TComboBox* combo) {
    label->SetCaption(Res(dxSBAR_MENUANIMATIONS));
    // The combo only moves right, when the label needs the room. A label at 8 of width 95 ends at
    // 103, so a combo at 110 moves to 113.
    combo->SetLeft(std::max(combo->Left(), label->Left() + label->Width() + 10));
    combo->Items()->Clear();
    // The position of a text is the number of its animation kind: UpdateOptionsFromManager and
    // ComboBoxMenuAnimationsClick cast between the two, so the order must follow the enumeration.
    const foundation::TResString* texts[] = {&dxSBAR_MENUANIM1, &dxSBAR_MENUANIM2, &dxSBAR_MENUANIM3,
                                             &dxSBAR_MENUANIM4, &dxSBAR_MENUANIM5};
    platform::TCanvas* canvas = lbBarsList->Canvas();
    // The canvas is borrowed from the toolbar list and keeps the combo's font afterwards, so a
    // caller that goes on measuring there must set its own font again.
    canvas->SetFont(combo->Font());
    int widest = 0;
    for (const foundation::TResString* text : texts) {
        combo->Items()->Add(Res(*text));
        widest = std::max(widest, canvas->TextWidth(Res(*text)));
    }
    // The 54 is room beyond the text; a widest text of 60 gives a combo of 114.
    combo->SetWidth(widest + 54);
}

// ---- Overrides of the shell --------------------------------------------------------

platform::TCustomListBox* TdxBarCustomizationForm::BarListBox() { return lbBarsList; }
platform::TCustomListBox* TdxBarCustomizationForm::CategoryListBox() { return lbCategories; }
platform::TCustomListBox* TdxBarCustomizationForm::ItemListBox() { return lbItems; }

void TdxBarCustomizationForm::SetDescriptionText(const std::string& text) {
    // Without a label the text is dropped.
    if (DescriptionLabel) DescriptionLabel->SetCaption(text);
}

void TdxBarCustomizationForm::ActivatePage(int index) { PageControl->SetActivePageIndex(index); }

void TdxBarCustomizationForm::ActivateCommandsPage() { PageControl->SetActivePage(tsItems); }

// Must run only once: a second call would save the form's own procedures and change handler as the
// earlier ones, and the chain would then lead back into itself.
void TdxBarCustomizationForm::InitializeControls() {
    platform::TCanvas* canvas = lbBarsList->Canvas();
    canvas->SetFont(Font());
    // Usage data belongs to a running program, so there is nothing to reset from the dialog at
    // design time.
    BResetUsageData->SetEnabled(!IsDesigning());
    BClose->SetCaption(Res(dxSBAR_CLOSE));
    const int closeWidth = TextWidthWithoutAccel(canvas, BClose->Caption()) + 49;
    // The button grows to the left and keeps its gap of 6 on the right. A text width of 26 gives
    // 26 + 49 = 75, and at a client width of 366 the left edge is 285.
    BClose->SetBounds(ClientWidth() - 6 - closeWidth, BClose->Top(), closeWidth, BClose->Height());
    UpdateHelpButton();

    // Reset needs a saved layout to return to, so the button shows only at run time, with such a
    // layout and the manager's permission.
    BBarReset->SetVisible(!IsDesigning() && Manager()->SavedLayout() != nullptr && Manager()->AllowReset());
    LabelToobars->SetCaption(Res(dxSBAR_TOOLBARS));
    LabelToobars->SetFocusControl(lbBarsList);
    tsToolbars->SetCaption(Res(dxSBAR_TABSHEET1));

    tsItems->SetCaption(Res(dxSBAR_TABSHEET2));
    LabelCommands->SetFocusControl(lbItems);
    if (IsDesigning()) {
        // Each entry ties a marked position to the label on its left and to the menu that the new
        // button opens.
        const std::pair<platform::TControl*, std::pair<platform::TLabel*, platform::TComponent*>> places[] = {
            {CategoriesPopupButtonPlace, {LabelCategories, CategoriesPopupMenu}},
            {CommandsPopupButtonPlace, {LabelCommands, CommandsPopupMenu}}};
        for (const auto& [place, target] : places) {
            auto* button = new TCheckableButton(this);
            button->SetParent(place->Parent());
            button->SetBoundsRect(place->BoundsRect());
            button->SetCaption(Res(dxSBAR_MODIFY));
            // The label captions are replaced only further down, so at this point the buttons
            // stand next to the captions given when the page was built.
            button->PlaceRightOf(target.first);
            button->SetAttachedMenu(target.second);
        }
    }
    // Freed after the loop has read their parent and bounds, and set to null so that the fields do
    // not point at freed controls.
    TObject::Free(CategoriesPopupButtonPlace);
    TObject::Free(CommandsPopupButtonPlace);
    CategoriesPopupButtonPlace = CommandsPopupButtonPlace = nullptr;
    LabelCategories->SetCaption(Res(dxSBAR_CATEGORIES));
    LabelCommands->SetCaption(Res(dxSBAR_COMMANDS));
    LabelDescription->SetCaption(Res(dxSBAR_DESCRIPTION));

    tsOptions->SetCaption(Res(dxSBAR_TABSHEET3));
    // The same test as in UpdateOptionsFromManager, so the texts go to the panel that will be
    // shown; the other keeps its built-in captions.
    if (Manager()->RealStyleForStore() == bmsStandard) {
        CBLargeIcons->SetCaption(Res(dxSBAR_LARGEICONS));
        CBHint1->SetCaption(Res(dxSBAR_HINTOPT1));
        CBHint2->SetCaption(Res(dxSBAR_HINTOPT2));
        BuildAnimationCombo(LabelMenuAnimations, ComboBoxMenuAnimations);
    } else {
        Label3->SetCaption(Res(dxSBAR_PERSMENUSANDTOOLBARS));
        CBMenusShowRecentItemsFirst->SetCaption(Res(dxSBAR_MENUSSHOWRECENTITEMS));
        CBShowFullMenusAfterDelay->SetCaption(Res(dxSBAR_SHOWFULLMENUSAFTERDELAY));
        BResetUsageData->SetCaption(Res(dxSBAR_RESETUSAGEDATA));
        // Measured before BuildAnimationCombo, which puts the combo's font on this same canvas.
        BResetUsageData->SetWidth(TextWidthWithoutAccel(canvas, BResetUsageData->Caption()) + 17);
        Label2->SetCaption(Res(dxSBAR_OTHEROPTIONS));
        CBLargeIconsEx->SetCaption(Res(dxSBAR_LARGEICONS));
        CBHint1Ex->SetCaption(Res(dxSBAR_HINTOPT1));
        CBHint2Ex->SetCaption(Res(dxSBAR_HINTOPT2));
        BuildAnimationCombo(Label1, ComboBoxMenuAnimationsEx);
    }

    tsCommands->SetTabVisible(IsDesigning());
    // The procedure is saved before it is replaced. It doubles as the sign for the destructor that
    // there is something to restore.
    allCommandsProc_ = LAllCommands->WindowProc;
    LAllCommands->WindowProc = platform::TWndMethod(this, &TdxBarCustomizationForm::AllCommandsWndProc);

    tsGroups->SetTabVisible(IsDesigning());
    groupsProc_ = lbGroups->WindowProc;
    lbGroups->WindowProc = platform::TWndMethod(this, &TdxBarCustomizationForm::GroupsWndProc);
    groupItemsProc_ = lbGroupItems->WindowProc;
    lbGroupItems->WindowProc = platform::TWndMethod(this, &TdxBarCustomizationForm::GroupItemsWndProc);
    savedGroupsChange_ = Manager()->GroupList()->OnChange;
    // From here on the group list reports to this form, and the handler it had is kept in
    // savedGroupsChange_ until the dialog goes.
    Manager()->GroupList()->OnChange =
        foundation::TcxComponentList::TChangeEvent(this, &TdxBarCustomizationForm::GroupsChanged);
    groupsChained_ = true;
    FillKeyTips();
}

namespace {

// A node for each selectable helper under the nearest selectable one above.
void AddKeyTipNodes(platform::TTreeView* tree, TdxBarAccessibilityHelper* helper, platform::TTreeNode* parent) {
    // A helper that is not selectable passes its parent node on. If A holds an unselectable B and
    // B holds C, the node of C lies directly under A.
    platform::TTreeNode* node = parent;
    if (helper->Selectable())
        node = tree->Items()->AddChild(parent, helper->Owner() ? helper->Owner()->ClassName() : std::string());
    for (int i = 0; i < helper->Children(); ++i)
        if (TdxBarAccessibilityHelper* child = helper->BarChild(i)) AddKeyTipNodes(tree, child, node);
}

}  // namespace

void TdxBarCustomizationForm::FillKeyTips() {
    // Cleared first, so the tree stays empty when the manager has no root or the root does not
    // support key tips.
    tvKeyTips->Items()->Clear();
    TdxBarAccessibilityHelper* root = BarHookSeams().RootKeyTipContainer(Manager());
    if (root && BarHookSeams().SupportsKeyTips(root)) AddKeyTipNodes(tvKeyTips, root, nullptr);
}

// Fills the controls of both panels whatever the style is, so the hidden panel is right too if the
// style changes later.
void TdxBarCustomizationForm::UpdateOptionsFromManager() {
    TdxBarManager* manager = Manager();
    const bool standard = manager->RealStyleForStore() == bmsStandard;
    StandardOptionsPanel->SetVisible(standard);
    EnhancedOptionsPanel->SetVisible(!standard);
    // The click handlers write into the manager, so the boxes are filled with the quiet setter, as
    // this is only a display of its values.
    CBMenusShowRecentItemsFirst->SetCheckedQuietly(manager->MenusShowRecentItemsFirst());
    CBShowFullMenusAfterDelay->SetCheckedQuietly(manager->ShowFullMenusAfterDelay());
    // Reads the box just filled, so it has to follow it; the same holds for CBHint2Ex below.
    CBShowFullMenusAfterDelay->SetEnabled(CBMenusShowRecentItemsFirst->Checked());
    for (platform::TCheckBox* box : {CBLargeIcons, CBLargeIconsEx}) box->SetCheckedQuietly(manager->LargeIcons());
    for (platform::TCheckBox* box : {CBHint1, CBHint1Ex}) box->SetCheckedQuietly(manager->ShowHint());
    for (platform::TCheckBox* box : {CBHint2, CBHint2Ex}) box->SetCheckedQuietly(manager->ShowShortCutInHint());
    CBHint2Ex->SetEnabled(CBHint1Ex->Checked());
    for (platform::TComboBox* combo : {ComboBoxMenuAnimations, ComboBoxMenuAnimationsEx})
        combo->SetItemIndex(static_cast<int>(manager->MenuAnimations()));
}

void TdxBarCustomizationForm::UpdateHelpButton() {
    BHelp->SetGlyph(Manager()->HelpButtonGlyph());
    BHelp->SetVisible(Manager()->ShowHelpButton());
}

void TdxBarCustomizationForm::SynchronizeAllLists() {
    // A null object with Modified names no single change, so each list is brought up to date as a
    // whole.
    for (platform::TCustomListBox* list :
         std::initializer_list<platform::TCustomListBox*>{lbBarsList, lbCategories, lbItems, LAllCommands, lbGroups})
        SynchronizeList(list, nullptr, TdxListChange::Modified);
}

void TdxBarCustomizationForm::ItemListChanged(platform::TComponent* item, TdxListChange change) {
    // The shell handles the lists it knows about; the two calls below add the lists that only this
    // form has.
    TdxBarCustomCustomizationForm::ItemListChanged(item, change);
    SynchronizeList(LAllCommands, item, change);
    SynchronizeList(lbGroupItems, item, change);
}

void TdxBarCustomizationForm::DesignerSelectionModified() {
    // While the form or the application is being destroyed, the lists and the objects in them may
    // already be going, so the selection is left alone. A null application is allowed for.
    if (HasState(platform::csDestroying) || (platform::Application && platform::Application->HasState(platform::csDestroying)))
        return;
    for (platform::TCustomListBox* list :
         std::initializer_list<platform::TCustomListBox*>{lbBarsList, lbItems, LAllCommands, lbGroups})
        SelectListObjectsFromDesigner(list);
}

// ---- Option handlers -----------------------------------------------------------------

void TdxBarCustomizationForm::BCloseClick(TObject*) { Close(); }

void TdxBarCustomizationForm::BHelpClick(TObject*) { ShowHelp(); }

void TdxBarCustomizationForm::CBMenusShowRecentItemsFirstClick(TObject*) {
    // The delay only matters when recent commands come first, so its box follows this one at once,
    // without a refresh from the manager.
    CBShowFullMenusAfterDelay->SetEnabled(CBMenusShowRecentItemsFirst->Checked());
    Manager()->SetMenusShowRecentItemsFirst(CBMenusShowRecentItemsFirst->Checked());
}

void TdxBarCustomizationForm::CBShowFullMenusAfterDelayClick(TObject*) {
    Manager()->SetShowFullMenusAfterDelay(CBShowFullMenusAfterDelay->Checked());
}

void TdxBarCustomizationForm::BResetUsageDataClick(TObject*) {
    const std::string title = platform::Application ? platform::Application->Title() : std::string();
    // The second button is the default, so pressing Enter answers No and the usage data stays.
    const int answer = platform::Application->MessageBox(
        Res(dxSBAR_WANTTORESETUSAGEDATA), title,
        platform::MB_YESNO | platform::MB_ICONEXCLAMATION | platform::MB_DEFBUTTON2);
    if (answer == platform::IDYES) Manager()->ResetUsageData();
}

void TdxBarCustomizationForm::CBLargeIconsClick(TObject* sender) {
    // The sender may be the box of either panel; anything that is no check box is ignored.
    if (auto* box = dynamic_cast<platform::TCheckBox*>(sender)) Manager()->SetLargeIcons(box->Checked());
}

void TdxBarCustomizationForm::CBHint1Click(TObject* sender) {
    if (auto* box = dynamic_cast<platform::TCheckBox*>(sender)) Manager()->SetShowHint(box->Checked());
}

void TdxBarCustomizationForm::CBHint1ExClick(TObject* sender) {
    CBHint2Ex->SetEnabled(CBHint1Ex->Checked());
    // The sender is passed on, so the shared handler reads CBHint1Ex and not the box of the
    // standard panel.
    CBHint1Click(sender);
}

void TdxBarCustomizationForm::CBHint2Click(TObject* sender) {
    if (auto* box = dynamic_cast<platform::TCheckBox*>(sender)) Manager()->SetShowShortCutInHint(box->Checked());
}

void TdxBarCustomizationForm::ComboBoxMenuAnimationsClick(TObject* sender) {
    auto* combo = dynamic_cast<platform::TComboBox*>(sender);
    // No item chosen is no animation kind: the manager keeps its own.
    if (!combo || combo->ItemIndex() < 0 || combo->ItemIndex() > maFade) return;
    Manager()->SetMenuAnimations(static_cast<TdxBarMenuAnimations>(combo->ItemIndex()));
}

// ---- Command rows -----------------------------------------------------------------------

void TdxBarCustomizationForm::lbItemsDrawItem(platform::TWinControl*, int index, TRect rect,
                                              platform::TOwnerDrawState state) {
    platform::TCanvas* canvas = lbItems->Canvas();
    TdxBarCustomizationFormPainterClass painter = PainterClass();
    // A row whose object is no bar item gives null. Its entry and focus are then not drawn, but
    // the space below the last row is still filled.
    auto* item = dynamic_cast<TdxBarItem*>(ObjectAtIndex(lbItems, index));
    if (item) item->PaintCustomizingEntry(canvas, rect, (state & platform::odSelected) != 0);
    // The last row also paints the rest of the list. With three rows of 22 from the top and a
    // client height of 152, the strip from 66 to 152 is filled.
    if (index == lbItems->Count() - 1) {
        const TRect client = lbItems->ClientRect();
        // When the rows reach or pass the bottom edge there is no strip left to fill.
        if (rect.Bottom < client.Bottom) {
            canvas->Brush()->SetColor(painter->BackgroundColor(false, item));
            canvas->FillRect({client.Left, rect.Bottom, client.Right, client.Bottom});
        }
    }
    // Drawn last, so the entry painted above does not cover the focus mark.
    if ((state & platform::odFocused) && item) painter->DrawFocus(canvas, rect, item);
}

}  // namespace bars
