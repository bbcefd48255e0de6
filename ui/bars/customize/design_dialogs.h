// The small dialogs of the customization dialog: the name editor of
// toolbars and categories, the submenu editor (a caption bar above the
// links' menu window), the item add editor and the group-items chooser.
#pragma once

#include <functional>
#include <string>

#include "platform/forms/form.h"
#include "ui/bars/customize/bar_designer.h"

namespace platform {
class TButton;
class TComboBox;
class TEdit;
class TLabel;
class TListBox;
class TPanel;
}  // namespace platform

namespace foundation {
class TcxFreeNotificator;
}

namespace bars {

class TdxBar;
class TdxBarGroup;
class TdxBarItem;
class TdxBarItemLinks;

// Shows a dialog modally; tests put a runner here that plays the user.
using TdxDesignDialogRunner = std::function<platform::TModalResult(platform::TCustomForm* form)>;
void SetDesignDialogRunner(TdxDesignDialogRunner runner);
platform::TModalResult RunDesignDialog(platform::TCustomForm* form);

class TdxBarNameEd : public platform::Derive<TdxBarNameEd, platform::TForm> {
public:
    // Kind 0 toolbar, 1 category; modes: toolbars 0 add, 1 rename;
    // categories 0 add, 1 insert, 2 rename.
    TdxBarNameEd(int kind, int mode, TdxBar* bar, TdxBarManager* manager, const std::string& name);

    platform::TLabel* LName = nullptr;
    platform::TEdit* EName = nullptr;
    platform::TButton* BOK = nullptr;
    platform::TButton* BCancel = nullptr;

    void ENameChange(platform::TObject* sender);
    void FormCloseQuery(platform::TObject* sender, bool& canClose);

private:
    int kind_;
    TdxBarManager* manager_;
    TdxBar* bar_;
};

// True when the user confirmed; `name` then holds the new text.
bool EditBarOrCategoryName(std::string& name, int kind, int mode, TdxBar* bar, TdxBarManager* manager);

class TdxBarSubMenuEditor : public platform::Derive<TdxBarSubMenuEditor, platform::TForm> {
public:
    explicit TdxBarSubMenuEditor(platform::TComponent* owner);
    ~TdxBarSubMenuEditor() override;
    TdxBarItemLinks* ItemLinks() const { return links_; }
    // None closes the editor.
    void SetItemLinks(TdxBarItemLinks* links);

    void FormActivate(platform::TObject* sender);
    void FormClose(platform::TObject* sender, platform::TCloseAction& action);
    void FormDestroy(platform::TObject* sender);

protected:
    void CreateParams(platform::TCreateParams& params) override;
    void WndProc(platform::TMessage& message) override;

private:
    void OwnerFreed(platform::TComponent* component);
    // The links' menu window stands right under the editor.
    void FollowWithMenu();

    int menuWidth_ = 0;
    TdxBarItemLinks* links_ = nullptr;
    platform::TComponent* linksOwner_ = nullptr;
    std::unique_ptr<foundation::TcxFreeNotificator> notificator_;
};

void ShowSubMenuEditor(TdxBarItemLinks* links);
TdxBarSubMenuEditor* SubMenuEditor();
void FreeSubMenuEditor();

class TdxBarItemAddEditor : public platform::Derive<TdxBarItemAddEditor, platform::TForm> {
public:
    TdxBarItemAddEditor(TdxBarManager* manager, int categoryIndex);

    platform::TLabel* LName = nullptr;
    platform::TLabel* LCaption = nullptr;
    platform::TLabel* LType = nullptr;
    platform::TLabel* LCategory = nullptr;
    platform::TEdit* Edit1 = nullptr;
    platform::TEdit* Edit2 = nullptr;
    platform::TComboBox* ComboBox1 = nullptr;
    platform::TComboBox* ComboBox2 = nullptr;
    platform::TButton* BOk = nullptr;
    platform::TButton* BCancel = nullptr;

    TdxBarItem* CreatedItem() const { return createdItem_; }
    void ComboBox1Click(platform::TObject* sender);
    void BOkClick(platform::TObject* sender);
    void FormShow(platform::TObject* sender);

private:
    TdxBarManager* manager_;
    TdxBarItem* createdItem_ = nullptr;
};

// A name for a new component of the class that no component of the
// owner has yet: the class name without its "T" and the first free number.
std::string ProposeComponentName(platform::TComponent* owner, const std::string& className);
// The new item, or none when cancelled.
TdxBarItem* AddBarItem(TdxBarManager* manager, int categoryIndex);

class TfrmAddGroupItems : public platform::Derive<TfrmAddGroupItems, platform::TForm> {
public:
    explicit TfrmAddGroupItems(TdxBarGroup* group);

    platform::TListBox* lbGroupItems = nullptr;
    platform::TButton* btnOk = nullptr;
    platform::TButton* btnCancel = nullptr;

    void SetResultList(TdxComponentVector* list) { result_ = list; }
    void FormCloseQuery(platform::TObject* sender, bool& canClose);
    void lbGroupItemsDrawItem(platform::TWinControl* control, int index, platform::TRect rect,
                              platform::TOwnerDrawState state);
    void lbGroupItemsMeasureItem(platform::TWinControl* control, int index, int& height);

private:
    void Fill();

    TdxBarGroup* group_;
    TdxComponentVector* result_ = nullptr;
};

// True when confirmed; the chosen components are appended to the list.
bool ChooseGroupItems(TdxBarGroup* group, TdxComponentVector& list);

}  // namespace bars
