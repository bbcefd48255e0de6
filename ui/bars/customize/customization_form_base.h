// The customization dialog's shell: the one dialog of the process, opened
// and closed with a manager's customizing mode, chained in front of the
// manager's change events; its lists rebuilt or refreshed only through
// their own window procedures on three registered messages; the designer
// selection pushed into and pulled from the lists; the generic list
// operations (enabling, deleting, moving); and the toolbar, category and
// command operations with their actions and the two design-time popups.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "ui/bars/core/bar_types.h"
#include "ui/bars/customize/bar_designer.h"
#include "ui/bars/customize/customization_painters.h"
#include "ui/foundation/core/component_collection.h"
#include "ui/foundation/core/components.h"

namespace platform {
class TActionList;
class TCustomAction;
class TCustomListBox;
class TDragImageList;
class TImageList;
}  // namespace platform

namespace bars {

class TdxBarCustomizationFormListBoxHelper;
class TdxBarRunTimeSelectionController;

// The three registered messages of the lists.
platform::UINT dxWM_LB_SYNCHRONIZE();
platform::UINT dxWM_LB_SYNCHRONIZESELECTION();
platform::UINT dxWM_LB_UPDATEEVENTS();
// The private message of a collapsed rebuild request.
constexpr platform::UINT WM_DX_POSTSYNCHRONIZE = 0x8000 + 104;

// What changed in a list's source.
enum class TdxListChange { Added, Modified, Removed };

// Where the components a list shows are kept, so that moving rows moves
// them there.
class TdxMovableComponents {
public:
    virtual ~TdxMovableComponents() = default;
    virtual std::vector<platform::TComponent*> Components() = 0;
    // Puts the components in this order (the same set).
    virtual void Reorder(const std::vector<platform::TComponent*>& order) = 0;
};

using TdxDeletabilityTest = bool (*)(platform::TComponent* component, void* data);
using TdxObjectDeleter = void (*)(platform::TComponent* component, void* data);

class TdxBarCustomCustomizationForm : public platform::Derive<TdxBarCustomCustomizationForm, platform::TForm> {
public:
    explicit TdxBarCustomCustomizationForm(TdxBarManager* manager);
    ~TdxBarCustomCustomizationForm() override;

    TdxBarManager* Manager() const { return manager_; }

    // ---- Virtual operations, in slot order ----------------------------------
    virtual void ShowHelp();
    virtual platform::TColor ItemListColor();
    virtual TdxBar* BarAtIndex(int index);
    virtual platform::TCustomListBox* BarListBox() = 0;
    virtual platform::TCustomListBox* CategoryListBox() = 0;
    virtual platform::TCustomListBox* ItemListBox() = 0;
    virtual TdxBarCustomizationFormPainterClass PainterClass();
    virtual void ItemListChanged(platform::TComponent* item, TdxListChange change);
    virtual void SynchronizeAllLists() = 0;
    virtual void InitializeControls() {}
    virtual void RestoreManagerHandlers();
    virtual void SetDescriptionText(const std::string& text) { (void)text; }
    virtual void ApplyManagerStyle();
    virtual void DesignerSelectionModified() = 0;
    virtual void ActivatePage(int index) = 0;
    virtual void ActivateCommandsPage() = 0;
    virtual void UpdateHelpButton() = 0;
    virtual void UpdateOptionsFromManager() = 0;

    // Shows or hides the dialog with the manager's form.
    void FollowOwnerVisibility(platform::UINT flags);

    // ---- Lists ----------------------------------------------------------------------
    void SynchronizeList(platform::TCustomListBox* listBox, platform::TObject* object, TdxListChange change);
    void PostSynchronize(platform::TCustomListBox* listBox);
    void ApplyListSelectionToDesigner(platform::TCustomListBox* listBox);
    void SelectListObjectsFromDesigner(platform::TCustomListBox* listBox);
    void SelectObjectsInList(platform::TCustomListBox* listBox, const TdxComponentVector& list);
    void SelectSingleObjectInList(platform::TCustomListBox* listBox, platform::TObject* object);
    platform::TObject* SelectedObject(platform::TCustomListBox* listBox);
    void CollectSelectedObjects(platform::TCustomListBox* listBox, TdxComponentVector& list);
    platform::TObject* ObjectAtIndex(platform::TCustomListBox* listBox, int index);
    platform::TObject* ObjectToSelectAfterDeletion(platform::TCustomListBox* listBox);
    void DeleteSelectedObjects(platform::TCustomListBox* listBox, bool refocus, TdxObjectDeleter deleter = nullptr,
                               void* data = nullptr);
    void MoveSelectedObjects(platform::TCustomListBox* listBox, TdxMovableComponents& components, int direction);
    void UpdateActionStates(platform::TCustomListBox* listBox, platform::TCustomAction* addAction,
                            TdxDeletabilityTest test, void* testData, platform::TCustomAction* moveDownAction,
                            platform::TCustomAction* moveUpAction, platform::TCustomAction* deleteAction);
    void UpdateToolbarActions();
    void UpdateItemActions();
    TdxBar* SelectedBar();
    TdxBarItem* SelectedItem();
    void ToggleBarVisible(int row);
    void DesignerSelect(platform::TComponent* component);
    void DesignerSelectManager();
    void PopupCategoriesMenu(platform::TPoint screenPoint);
    int VisibleRowCount(platform::TCustomListBox* listBox);
    void ScrollSelectionIntoView(platform::TCustomListBox* listBox);
    IdxBarDesigner* Designer() const;
    // Whether the designer (else the manager) lets the component go.
    bool MayDelete(platform::TComponent* component);
    bool IsDesigning() const;

    // ---- Actions and their handlers ----------------------------------------------
    platform::TImageList* imgGroups = nullptr;
    platform::TActionList* alCustomize = nullptr;
    platform::TCustomAction* aAddItem = nullptr;
    platform::TCustomAction* aNewToolBar = nullptr;
    platform::TCustomAction* aRenameToolBar = nullptr;
    platform::TCustomAction* aDeleteToolBar = nullptr;
    platform::TCustomAction* aResetToolBar = nullptr;
    platform::TCustomAction* aDeleteItem = nullptr;
    platform::TCustomAction* aMoveUpItem = nullptr;
    platform::TCustomAction* aMoveDownItem = nullptr;
    platform::TCustomAction* aSubMenuEditor = nullptr;
    platform::TCustomAction* aClearItemList = nullptr;
    // The dialog's own bar manager with the buttons of the two popups.
    TdxBarManager* BarManager1 = nullptr;
    platform::TComponent* CategoriesPopupMenu = nullptr;
    platform::TComponent* CommandsPopupMenu = nullptr;
    TdxBarItem* CategoriesAdd = nullptr;
    TdxBarItem* CategoriesInsert = nullptr;
    TdxBarItem* CategoriesRename = nullptr;
    TdxBarItem* CategoriesVisible = nullptr;
    TdxBarItem* CategoriesItemsVisible = nullptr;
    TdxBarItem* CategoriesDelete = nullptr;
    TdxBarItem* CommandsAdd = nullptr;
    TdxBarItem* CommandsDelete = nullptr;
    TdxBarItem* CommandsClear = nullptr;
    TdxBarItem* CommandsMoveUp = nullptr;
    TdxBarItem* CommandsMoveDown = nullptr;
    TdxBarItem* CommandsSubMenuEditor = nullptr;

    void aNewToolBarExecute(platform::TObject* sender);
    void aRenameToolBarExecute(platform::TObject* sender);
    void aDeleteToolBarExecute(platform::TObject* sender);
    void aResetToolBarExecute(platform::TObject* sender);
    void aAddItemExecute(platform::TObject* sender);
    void aDeleteItemExecute(platform::TObject* sender);
    void aMoveItemExecute(platform::TObject* sender);
    void aSubMenuEditorExecute(platform::TObject* sender);
    void aClearItemListExecute(platform::TObject* sender);
    void CommandsAddClick(platform::TObject* sender);
    void CommandsDeleteClick(platform::TObject* sender);
    void CommandsClearClick(platform::TObject* sender);
    void CommandsMoveUpClick(platform::TObject* sender);
    void CommandsMoveDownClick(platform::TObject* sender);
    void CommandsSubMenuEditorClick(platform::TObject* sender);
    void CommandsPopupMenuPopup(platform::TObject* sender);
    void CategoriesAddClick(platform::TObject* sender);
    void CategoriesInsertClick(platform::TObject* sender);
    void CategoriesRenameClick(platform::TObject* sender);
    void CategoriesDeleteClick(platform::TObject* sender);
    void CategoriesVisibleClick(platform::TObject* sender);
    void CategoriesItemsVisibleChange(platform::TObject* sender);
    void CategoriesPopupMenuPopup(platform::TObject* sender);
    // The manager's category shown in a row of the category list.
    int CategoryIndexOfRow(int row);
    // Whether the selected category may go: more than one exists and every
    // command of it may be deleted.
    bool CanDeleteSelectedCategory();

    // The saved designer selection (given back on close).
    const TdxComponentVector& SavedSelection() const { return savedSelection_; }
    // Set while the dialog closes itself from its destroy handler.
    static bool ClosingFromManager();

protected:
    void WndProc(platform::TMessage& message) override;
    bool DoMouseWheel(platform::TShiftState shift, int wheelDelta, platform::TPoint mousePos) override;
    void CreateParams(platform::TCreateParams& params) override;
    // Builds the helpers and chains the handlers: the concrete form calls
    // it once its controls exist.
    void CompleteConstruction();
    // The colours of the toolbar and category lists.
    platform::TColor BarListColor();
    platform::TColor BarListFontColor();
    // A confirmation (OK and Cancel, exclamation icon) captioned with the
    // application's title.
    bool Confirm(const std::string& text);

    std::unique_ptr<TdxBarCustomizationFormListBoxHelper> barListHelper_;
    std::unique_ptr<TdxBarCustomizationFormListBoxHelper> categoryListHelper_;
    std::unique_ptr<TdxBarCustomizationFormListBoxHelper> itemListHelper_;

private:
    void CreateActions();
    void CreatePopupMenus();
    void FormShowHandler(platform::TObject* sender);
    void FormHideHandler(platform::TObject* sender);
    // Disables a window while the dialog is shown and remembers it to enable again on hide.
    void DisableWhileShown(platform::HWND window);
    void FormDestroyHandler(platform::TObject* sender);
    void FormCloseHandler(platform::TObject* sender, platform::TCloseAction& action);
    void BarsChanged(platform::TObject* sender, foundation::TcxComponentCollectionItem* item,
                     foundation::TcxComponentCollectionNotification action);
    void ItemsChanged(platform::TObject* sender, platform::TComponent* component,
                      foundation::TcxComponentListChangeType action);
    void ComponentFreed(platform::TComponent* component);
    void WatchSavedSelection();
    int SelectedCategoryIndex();
    // The category's name through the name editor, in a mode (false when
    // cancelled).
    bool AskCategoryName(std::string& name, int mode);

    TdxBarManager* manager_;
    foundation::TcxComponentCollection::TChangeEvent savedBarsChange_;
    foundation::TcxComponentList::TChangeEvent savedItemsChange_;
    bool handlersChained_ = false;
    TdxComponentVector savedSelection_;
    std::unique_ptr<foundation::TcxFreeNotificator> notificator_;
    std::vector<platform::HWND> disabledWindows_;
    platform::TCustomListBox* pushingSelection_ = nullptr;
    std::unique_ptr<TdxBarRunTimeSelectionController> runTimeController_;
    bool forwardingActivation_ = false;
    int designedHeight_ = 0;
};

using TdxBarCustomizationFormFactory = TdxBarCustomCustomizationForm* (*)(TdxBarManager* manager);

// ---- The dialog of the process -----------------------------------------------
TdxBarCustomCustomizationForm* CustomizationForm();
bool CustomizationFormExists();
// The class the dialog is made of (the concrete form unless replaced).
void SetCustomizationFormClass(TdxBarCustomizationFormFactory factory);
TdxBarCustomizationFormFactory CustomizationFormClass();
// Opens or closes the dialog for a manager; the manager's switch of
// customizing mode calls it.
void SetCustomizationFormVisible(TdxBarManager* manager, bool visible);
void RefreshCustomizationFormStyle();
void RefreshCustomizationFormHelpButton();
void RefreshCustomizationFormOptions();

}  // namespace bars
