// The name editor, the submenu editor, the item add editor and the
// group-items chooser.
#include "ui/bars/customize/design_dialogs.h"

#include <memory>

#include "platform/base/colors.h"
#include "platform/forms/application.h"
#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/label.h"
#include "platform/forms/panel.h"
#include "platform/forms/std_buttons.h"
#include "platform/forms/std_combo.h"
#include "platform/forms/std_edit.h"
#include "platform/forms/std_listbox.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/rtl/numformat.h"
#include "platform/user/message_box.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_categories.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/customize/customization_form_base.h"
#include "ui/bars/customize/list_helpers.h"
#include "ui/bars/customize/margin_panel.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/foundation/core/components.h"

namespace bars {

using platform::TObject;
using platform::TRect;

namespace {

// The runner sits in a function-local static, so it is constructed on first use and can be set
// from other static initialisers without depending on their order.
TdxDesignDialogRunner& Runner() {
    static TdxDesignDialogRunner runner;
    return runner;
}

std::string Res(const foundation::TResString& text) { return foundation::ResolveResString(text); }

// The parent is also passed to the constructor as owner, so the control's lifetime is tied to it
// and callers keep plain pointers.
template <class Control>
Control* Place(platform::TWinControl* parent, int left, int top, int width, int height) {
    auto* control = new Control(parent);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

platform::TLabel* PlaceLabel(platform::TWinControl* parent, int left, int top, const std::string& caption) {
    auto* label = new platform::TLabel(parent);
    label->SetParent(parent);
    label->SetLeft(left);
    label->SetTop(top);
    label->SetCaption(caption);
    return label;
}

// The modal result also decides the keyboard role: the mrOk button answers Enter, the mrCancel
// button answers Esc. Width and height start at 75 by 23, and a caller may change them afterwards.
platform::TButton* PlaceButton(platform::TWinControl* parent, int left, int top, const std::string& caption,
                               platform::TModalResult result) {
    auto* button = Place<platform::TButton>(parent, left, top, 75, 23);
    button->SetCaption(caption);
    button->SetModalResult(result);
    button->SetDefault(result == platform::mrOk);
    button->SetCancel(result == platform::mrCancel);
    return button;
}

// Without an Application object nothing is shown. Callers therefore set canClose to false
// themselves before calling, and do not rely on the message to stop the dialog.
void ShowError(const std::string& text) {
    const std::string title = platform::Application ? platform::Application->Title() : std::string();
    if (platform::Application) platform::Application->MessageBox(text, title, platform::MB_OK | platform::MB_ICONERROR);
}

}  // namespace

// Replaces the way the dialogs of this unit are run; passing an empty runner brings ShowModal
// back.
void SetDesignDialogRunner(TdxDesignDialogRunner runner) { Runner() = std::move(runner); }

// The dialog functions below go through here, so an installed runner receives the fully built form
// and its return value counts as the user's answer. The caller still owns the form and frees it
// afterwards.
platform::TModalResult RunDesignDialog(platform::TCustomForm* form) {
    if (Runner()) return Runner()(form);
    return form->ShowModal();
}

// ---- Name editor --------------------------------------------------------------------

TdxBarNameEd::TdxBarNameEd(int kind, int mode, TdxBar* bar, TdxBarManager* manager, const std::string& name)
    : Derive(nullptr), kind_(kind), manager_(manager), bar_(bar) {
    SetBorderStyle(platform::bsDialog);
    SetBorderIcons(0);
    SetFormStyle(platform::fsStayOnTop);
    SetPosition(platform::poScreenCenter);
    SetClientSize(266, 87);
    // Just the face and the charset come from the manager; the size stays the form's own, which
    // the fixed coordinates below depend on.
    Font()->SetName(manager->Font()->Name());
    Font()->SetCharset(manager->Font()->Charset());
    LName = PlaceLabel(this, 8, 8, "");
    LName->SetTransparent(true);
    EName = Place<platform::TEdit>(this, 8, 27, 251, 21);
    BOK = PlaceButton(this, 106, 58, Res(dxSBAR_OK), platform::mrOk);
    // Narrowed from 75 so that both buttons fit the edit box above: Cancel ends at 186 + 73 = 259,
    // and the edit box ends at 8 + 251 = 259.
    BOK->SetWidth(73);
    BCancel = PlaceButton(this, 186, 58, Res(dxSBAR_CANCEL), platform::mrCancel);
    static const foundation::TResString* toolbarCaptions[] = {&dxSBAR_TOOLBARADD, &dxSBAR_TOOLBARRENAME};
    static const foundation::TResString* categoryCaptions[] = {&dxSBAR_CATEGORYADD, &dxSBAR_CATEGORYINSERT,
                                                               &dxSBAR_CATEGORYRENAME};
    // Kind 0 names a toolbar, any other kind a category. A mode outside the table falls back to
    // the first caption: for a toolbar, mode 2 gives the add caption, and for a category mode 5
    // does the same.
    if (kind == 0) {
        SetCaption(Res(*toolbarCaptions[mode == 1 ? 1 : 0]));
        LName->SetCaption(Res(dxSBAR_TOOLBARNAME));
    } else {
        SetCaption(Res(*categoryCaptions[mode >= 0 && mode <= 2 ? mode : 0]));
        LName->SetCaption(Res(dxSBAR_CATEGORYNAME));
    }
    EName->SetText(name);
    EName->OnChange = platform::TNotifyEvent(this, &TdxBarNameEd::ENameChange);
    // Called by hand because the handler was attached after the text was set; this gives OK its
    // proper state for the initial name, disabled when that name is empty.
    ENameChange(nullptr);
    OnCloseQuery = platform::TCloseQueryEvent(this, &TdxBarNameEd::FormCloseQuery);
    SetActiveControl(EName);
}

void TdxBarNameEd::ENameChange(TObject*) { BOK->SetEnabled(!EName->Text().empty()); }

// Checks for duplicates just when a toolbar name is confirmed, so Cancel and category names pass
// straight through. The comparison is exact, including case. The bar being renamed is skipped,
// which lets it keep its own caption; with a null bar_, as when adding, each existing bar is
// compared.
void TdxBarNameEd::FormCloseQuery(TObject*, bool& canClose) {
    if (ModalResult() != platform::mrOk || kind_ != 0) return;
    const std::string text = EName->Text();
    for (int i = 0; i < manager_->Bars()->Count(); ++i) {
        TdxBar* other = manager_->Bars()->Items(i);
        if (other != bar_ && other->Caption() == text) {
            canClose = false;
            ShowError(platform::Format(Res(dxSBAR_TOOLBAREXISTS), {text}));
            return;
        }
    }
}

// The name goes in as the initial text and is overwritten only after OK; on cancel it keeps its
// old value. The text has to be read before the form is freed, since the edit box goes with it.
bool EditBarOrCategoryName(std::string& name, int kind, int mode, TdxBar* bar, TdxBarManager* manager) {
    std::unique_ptr<TdxBarNameEd> form(new TdxBarNameEd(kind, mode, bar, manager, name));
    const bool confirmed = RunDesignDialog(form.get()) == platform::mrOk;
    if (confirmed) name = form->EName->Text();
    TObject::Free(form.release());
    return confirmed;
}

// ---- Submenu editor --------------------------------------------------------------------

namespace {

// The single open editor, or null. FormDestroy, the destructor and FreeSubMenuEditor clear it, so
// ShowSubMenuEditor knows when to create a new one.
TdxBarSubMenuEditor* subMenuEditor = nullptr;

}  // namespace

TdxBarSubMenuEditor::TdxBarSubMenuEditor(platform::TComponent* owner)
    : Derive(owner), notificator_(std::make_unique<foundation::TcxFreeNotificator>()) {
    SetTag(100);
    SetBorderStyle(platform::bsSingle);
    SetBorderIcons(platform::biSystemMenu);
    SetCaption(Res(dxSBAR_SUBMENUEDITORCAPTION));
    SetClientSize(196, 4);
    OnActivate = platform::TNotifyEvent(this, &TdxBarSubMenuEditor::FormActivate);
    OnClose = platform::TCloseEvent(this, &TdxBarSubMenuEditor::FormClose);
    OnDestroy = platform::TNotifyEvent(this, &TdxBarSubMenuEditor::FormDestroy);
    // The notificator watches the owner of the shown links. If that component dies while the
    // editor is open, the callback lets go of the links before they are used again.
    notificator_->OnFreeNotification = [this](platform::TComponent* component) { OwnerFreed(component); };
}

TdxBarSubMenuEditor::~TdxBarSubMenuEditor() {
    // A null linksOwner_ means that nothing is being watched, either because no links were set or
    // because OwnerFreed has already run.
    if (linksOwner_) notificator_->Unwatch(linksOwner_);
    if (subMenuEditor == this) subMenuEditor = nullptr;
}

void TdxBarSubMenuEditor::CreateParams(platform::TCreateParams& params) {
    TForm::CreateParams(params);
    // The style is replaced outright, which leaves a captioned popup with a system menu, while the
    // extended and class styles are added to what the base class chose. This must follow the base
    // call, or the base would overwrite it.
    params.Style = platform::WS_POPUP | platform::WS_CAPTION | platform::WS_SYSMENU;
    params.ExStyle |= platform::WS_EX_DLGMODALFRAME | platform::WS_EX_WINDOWEDGE;
    params.WindowClass.style |= platform::CS_OWNDC | platform::CS_SAVEBITS;
    // A popup's parent window acts as its owner, so the editor stays above the customization
    // dialog. The handle is used only if it exists already, so that this call does not force the
    // dialog's window into being.
    if (TdxBarCustomCustomizationForm* form = CustomizationForm())
        if (form->HandleAllocated()) params.WndParent = form->Handle();
}

// Moves the editor to other links and moves the watch with them: the old owner is released before
// the new one is recorded. Null links end the editor, so a caller must not touch the form after
// passing null.
void TdxBarSubMenuEditor::SetItemLinks(TdxBarItemLinks* links) {
    if (links == links_) return;
    if (linksOwner_) notificator_->Unwatch(linksOwner_);
    links_ = links;
    linksOwner_ = nullptr;
    if (!links) {
        // A form that is already being destroyed must not be freed a second time. With a window
        // handle, Release puts the deletion off until pending messages are done; without one, no
        // message can be in progress and the form is freed at once.
        if (!HasState(platform::csDestroying)) {
            if (HandleAllocated())
                Release();
            else
                TObject::Free(this);
        }
        return;
    }
    IdxBarLinksOwner* owner = links->LinksOwner();
    linksOwner_ = owner ? owner->OwnerInstance() : nullptr;
    notificator_->Watch(linksOwner_);
}

void TdxBarSubMenuEditor::OwnerFreed(platform::TComponent* component) {
    if (component != linksOwner_) return;
    // Both pointers are cleared before Close, because closing leads to FormDestroy, which would
    // otherwise call into links whose owner is going away. It also keeps the destructor from
    // unwatching a dead component.
    linksOwner_ = nullptr;
    links_ = nullptr;
    Close();
}

// Opens the submenu's bar control under the caption when the editor is activated. If an item is
// being dragged that the links' owner does not accept, the menu stays closed; the refusal text is
// fetched but not shown.
void TdxBarSubMenuEditor::FormActivate(TObject*) {
    if (!links_) return;
    TdxBarManager* manager = links_->BarManager();
    if (manager && manager->IsDragging() && manager->DraggingItem()) {
        IdxBarLinksOwner* owner = links_->LinksOwner();
        std::string refusal;
        if (owner && !owner->AllowsItem(manager->DraggingItem(), refusal)) return;
    }
    // An existing control is reused, so repeated activation does not create a second menu.
    if (!links_->BarControl()) {
        links_->CreateBarControl();
        FollowWithMenu();
    }
    if (TCustomdxBarControl* menu = links_->BarControl()) {
        // The remembered width is what WndProc uses to pin the form to the menu. A width of zero
        // leaves the form as it is.
        menuWidth_ = menu->Width();
        if (menuWidth_ > 0) SetWidth(menuWidth_);
    }
}

void TdxBarSubMenuEditor::FollowWithMenu() {
    TCustomdxBarControl* menu = links_ ? links_->BarControl() : nullptr;
    if (!menu || !HandleAllocated()) return;
    // The menu's top edge goes to the form's bottom edge: a form at left 100, top 50 with height
    // 30 puts the menu at 100, 80. SWP_NOSIZE makes the two zeros irrelevant, and SWP_NOACTIVATE
    // keeps the focus where it is.
    platform::SetWindowPos(menu->Handle(), nullptr, Left(), Top() + Height(), 0, 0,
                           platform::SWP_NOSIZE | platform::SWP_NOACTIVATE | platform::SWP_NOZORDER |
                               platform::SWP_SHOWWINDOW);
}

void TdxBarSubMenuEditor::WndProc(platform::TMessage& message) {
    if (message.Msg == platform::WM_GETMINMAXINFO) {
        TForm::WndProc(message);
        auto* info = reinterpret_cast<platform::MINMAXINFO*>(message.LParam);
        // Equal minimum and maximum values stop the user from resizing the form. The base class
        // runs first, because it fills in the same structure and would undo these values. The
        // width is pinned only once a menu has been measured.
        info->ptMinTrackSize.Y = info->ptMaxTrackSize.Y = info->ptMaxSize.Y = Height();
        if (menuWidth_ > 0) info->ptMinTrackSize.X = info->ptMaxTrackSize.X = info->ptMaxSize.X = menuWidth_;
        return;
    }
    TForm::WndProc(message);
    // Runs after the base class has handled the message, so that Left, Top and Height are up to
    // date when the menu is placed.
    if (message.Msg == platform::WM_MOVE || message.Msg == platform::WM_WINDOWPOSCHANGED) FollowWithMenu();
}

// The form is created with new and has no owner, so closing must free it; hiding alone would leave
// the instance in subMenuEditor.
void TdxBarSubMenuEditor::FormClose(TObject*, platform::TCloseAction& action) { action = platform::caFree; }

void TdxBarSubMenuEditor::FormDestroy(TObject*) {
    // The menu window belongs to the links, not to this form, so it has to be taken down
    // explicitly. After OwnerFreed links_ is null and this step is skipped.
    if (links_) links_->FreeBarControl();
    if (subMenuEditor == this) subMenuEditor = nullptr;
}

void ShowSubMenuEditor(TdxBarItemLinks* links) {
    if (!links) return;
    TdxBarManager* manager = links->BarManager();
    // Customizing is switched on first, since the test below asks for that state before it brings
    // the commands page forward.
    if (manager) manager->SetCustomizing(true);
    if (manager && manager->IsCustomizingOrDesigning())
        if (TdxBarCustomCustomizationForm* form = CustomizationForm()) form->ActivateCommandsPage();
    if (!subMenuEditor) subMenuEditor = new TdxBarSubMenuEditor(nullptr);
    // A client height of zero leaves just the caption, with the menu hanging below it. The links
    // must be set before Show, because activation runs FormActivate, which does nothing without
    // links.
    subMenuEditor->SetClientHeight(0);
    subMenuEditor->SetItemLinks(links);
    subMenuEditor->Show();
}

TdxBarSubMenuEditor* SubMenuEditor() { return subMenuEditor; }

void FreeSubMenuEditor() {
    if (subMenuEditor) TObject::Free(subMenuEditor);
    subMenuEditor = nullptr;
}

// ---- Item add editor ------------------------------------------------------------------

std::string ProposeComponentName(platform::TComponent* owner, const std::string& className) {
    std::string base = className;
    // Drops the leading T of a class name, so TdxBarButton gives dxBarButton1, or dxBarButton2 if
    // the first is taken. A name that is just "T" is kept, so the base does not become empty.
    if (base.size() > 1 && base[0] == 'T') base.erase(0, 1);
    for (int n = 1;; ++n) {
        const std::string name = base + std::to_string(n);
        // Without an owner there is nothing to clash with, and the name ending in 1 is returned
        // straight away.
        if (!owner || !owner->FindComponent(name)) return name;
    }
}

TdxBarItemAddEditor::TdxBarItemAddEditor(TdxBarManager* manager, int categoryIndex)
    : Derive(nullptr), manager_(manager) {
    SetBorderStyle(platform::bsDialog);
    SetFormStyle(platform::fsStayOnTop);
    SetPosition(platform::poScreenCenter);
    SetCaption("Add New Kolbrin Item");
    SetClientSize(263, 150);
    if (TdxBarCustomCustomizationForm* form = CustomizationForm()) Font()->Assign(form->Font());
    LName = PlaceLabel(this, 8, 12, "Name:");
    LCaption = PlaceLabel(this, 8, 40, "Caption:");
    LType = PlaceLabel(this, 8, 68, "Type:");
    LCategory = PlaceLabel(this, 8, 96, "Category:");
    Edit1 = Place<platform::TEdit>(this, 72, 8, 183, 21);
    Edit2 = Place<platform::TEdit>(this, 72, 36, 183, 21);
    Edit2->SetText("New Item");
    ComboBox1 = Place<platform::TComboBox>(this, 72, 64, 183, 21);
    ComboBox1->SetDropDownCount(100);
    ComboBox2 = Place<platform::TComboBox>(this, 72, 92, 183, 21);
    BOk = PlaceButton(this, 100, 120, "OK", platform::mrOk);
    BCancel = PlaceButton(this, 180, 120, "Cancel", platform::mrCancel);
    BOk->OnClick = platform::TNotifyEvent(this, &TdxBarItemAddEditor::BOkClick);
    OnShow = platform::TNotifyEvent(this, &TdxBarItemAddEditor::FormShow);
    TdxBarManagerCategories* categories = manager->CategoryList();
    for (int i = 0; i < categories->Count(); ++i) ComboBox2->Items()->Add(categories->Get(i));
    // Rows are added in category order, so the row index doubles as the category index that
    // BOkClick passes to SetCategory. An index out of range selects row 0.
    ComboBox2->SetItemIndex(categories->IndexInRange(categoryIndex) ? categoryIndex : 0);
    // The rows follow the order of the registered item classes, and BOkClick uses the row index to
    // look up the class. Sorting or filtering this combo would create the wrong kind of item.
    if (TdxBarItemList* list = BarItemList())
        for (int i = 0; i < list->Count(); ++i) ComboBox1->Items()->Add(list->ItemClass(i)->name);
    ComboBox1->SetItemIndex(0);
    ComboBox1->OnChange = platform::TNotifyEvent(this, &TdxBarItemAddEditor::ComboBox1Click);
    // The handler was attached after the first row was selected, so it is called directly to
    // propose a name for that row.
    ComboBox1Click(nullptr);
}

void TdxBarItemAddEditor::FormShow(TObject*) {
    if (Edit1->CanFocus()) Edit1->SetFocus();
}

// Replaces the name with a free one for the selected class, so a name typed before the class is
// changed is lost. An empty list has index -1 and leaves the name alone.
void TdxBarItemAddEditor::ComboBox1Click(TObject*) {
    const int index = ComboBox1->ItemIndex();
    if (index < 0) return;
    Edit1->SetText(ProposeComponentName(manager_->Owner(), ComboBox1->Items()->Get(index)));
}

void TdxBarItemAddEditor::BOkClick(TObject*) {
    TdxBarItemList* list = BarItemList();
    const int index = ComboBox1->ItemIndex();
    if (!list || index < 0 || index >= list->Count()) return;
    // The item is created with the manager's owner as its owner, not the dialog, so it survives
    // when the dialog is freed.
    auto* item = dynamic_cast<TdxBarItem*>(list->ItemClass(index)->factory(manager_->Owner()));
    if (!item) return;
    try {
        item->SetName(Edit1->Text());
        item->SetCategory(ComboBox2->ItemIndex());
        item->SetCaption(Edit2->Text());
    } catch (const std::exception&) {
        // A setter that throws leaves a half-configured item, which is removed here. Then a fresh
        // name is proposed, and resetting the modal result cancels the close that the OK button
        // started, so the user can try again.
        TObject::Free(item);
        ComboBox1Click(nullptr);
        SetModalResult(platform::mrNone);
        return;
    }
    // Reached only when the name, category and caption were all accepted; AddBarItem hands this
    // pointer on.
    createdItem_ = item;
}

// Returns null on cancel. The item pointer is taken out before the form is freed, because the form
// holds it.
TdxBarItem* AddBarItem(TdxBarManager* manager, int categoryIndex) {
    std::unique_ptr<TdxBarItemAddEditor> form(new TdxBarItemAddEditor(manager, categoryIndex));
    const bool confirmed = RunDesignDialog(form.get()) == platform::mrOk;
    TdxBarItem* item = confirmed ? form->CreatedItem() : nullptr;
    TObject::Free(form.release());
    return item;
}

// ---- Group-items chooser ----------------------------------------------------------

TfrmAddGroupItems::TfrmAddGroupItems(TdxBarGroup* group) : Derive(nullptr), group_(group) {
    SetCaption("Add Group Items");
    SetBorderStyle(platform::bsSizeable);
    SetPosition(platform::poScreenCenter);
    SetBounds(0, 0, 364, 400);
    const auto margin = [this](platform::TAlign align, int size) { return AddMarginPanel(this, align, size); };
    platform::TPanel* bottom = margin(platform::alBottom, 36);
    margin(platform::alLeft, 8);
    margin(platform::alRight, 8);
    margin(platform::alTop, 8);
    lbGroupItems = new platform::TListBox(this);
    lbGroupItems->SetParent(this);
    lbGroupItems->SetAlign(platform::alClient);
    lbGroupItems->SetStyle(platform::lbOwnerDrawVariable);
    // Several rows can be selected at once; FormCloseQuery gathers them.
    lbGroupItems->SetMultiSelect(true);
    lbGroupItems->SetItemHeight(16);
    lbGroupItems->OnDrawItem = platform::TDrawItemEvent(this, &TfrmAddGroupItems::lbGroupItemsDrawItem);
    lbGroupItems->OnMeasureItem = platform::TMeasureItemEvent(this, &TfrmAddGroupItems::lbGroupItemsMeasureItem);
    btnOk = PlaceButton(bottom, 196, 6, "OK", platform::mrOk);
    btnCancel = PlaceButton(bottom, 276, 6, "Cancel", platform::mrCancel);
    OnCloseQuery = platform::TCloseQueryEvent(this, &TfrmAddGroupItems::FormCloseQuery);
    Fill();
}

// Lists the other groups first, then the items under their category names. Each selectable row
// carries its component as the row object, which is what drawing and FormCloseQuery work from.
void TfrmAddGroupItems::Fill() {
    TdxBarManager* manager = group_->BarManager();
    if (!manager) return;
    Font()->Assign(manager->Font());
    platform::TStrings* rows = lbGroupItems->Items();
    rows->BeginUpdate();
    // Headers are rows without an object, so no item caption reads as one.
    if (manager->GroupCount() > 1) {
        // With a single group the list would hold nothing but the edited group, which is left out
        // below, so the header appears from two groups on.
        rows->AddObject("< Groups >", nullptr);
        for (int i = 0; i < manager->GroupCount(); ++i)
            if (manager->Groups(i) != group_) rows->AddObject(manager->Groups(i)->Name(), manager->Groups(i));
    }
    for (int category = 0; category < manager->Categories()->Count(); ++category) {
        std::vector<TdxBarItem*> items;
        manager->ItemsOfCategory(category, items);
        // A category without items gets no header.
        if (items.empty()) continue;
        rows->AddObject(manager->Categories()->Get(category), nullptr);
        for (TdxBarItem* item : items) rows->AddObject(item->Caption(), item);
    }
    rows->EndUpdate();
}

void TfrmAddGroupItems::lbGroupItemsMeasureItem(platform::TWinControl*, int, int& height) {
    // The two extra pixels match the drawing code, which starts header and name text one pixel
    // below the top of the row.
    height = TextHeightOf(lbGroupItems, "Qq") + 2;
}

void TfrmAddGroupItems::lbGroupItemsDrawItem(platform::TWinControl*, int index, TRect rect,
                                             platform::TOwnerDrawState state) {
    platform::TCanvas* canvas = lbGroupItems->Canvas();
    TObject* object = lbGroupItems->Items()->GetObject(index);
    std::string text = lbGroupItems->Items()->Get(index);
    // No object means a header row: it is painted in button colours and does not show the
    // selection.
    if (!object) {
        canvas->Brush()->SetColor(platform::clBtnFace);
        canvas->Font()->SetColor(platform::clBtnText);
        canvas->TextRect(rect, rect.Left + 2, rect.Top + 1, text);
    } else {
        auto* component = dynamic_cast<TdxBarComponent*>(object);
        auto* item = dynamic_cast<TdxBarItem*>(object);
        // Components that already belong to the group are drawn in the button face colour, which
        // makes them look greyed; selection colours take precedence over that.
        const bool member = component && group_->IndexOfMember(component) >= 0;
        const bool selected = (state & platform::odSelected) != 0;
        canvas->Brush()->SetColor(selected ? platform::clHighlight : platform::clWindow);
        canvas->Font()->SetColor(selected ? platform::clHighlightText
                                          : (member ? platform::clBtnFace : platform::clWindowText));
        TRect textRect = rect;
        const int middle = (rect.Left + rect.Right) / 2;
        // Items split the row in two, caption on the left and component name on the right; groups
        // use the full width. For a row from 0 to 300 the middle is 150, the divider is drawn
        // there and the name starts at 153.
        if (item) textRect.Right = middle;
        canvas->FillRect(textRect);
        platform::SetBkMode(canvas->Handle(), platform::TRANSPARENT);
        // DrawText works on the raw device context, so the text colour and font are put there by
        // hand. The transparent mode keeps the background just filled.
        platform::SetTextColor(canvas->Handle(), platform::ColorToRGB(canvas->Font()->Color()));
        platform::SelectObject(canvas->Handle(), canvas->Font()->Handle());
        std::string shown = "   " + text;
        platform::DrawText(canvas->Handle(), shown, &textRect,
                           platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_NOPREFIX);
        if (item) {
            // The brush still holds the colour chosen above, so this matches the selected state
            // and keeps the divider visible on a highlighted row.
            const bool highlighted = canvas->Brush()->Color() == platform::clHighlight;
            canvas->Pen()->SetColor(highlighted ? platform::clHighlightText : platform::clWindowText);
            canvas->MoveTo(middle, rect.Top);
            canvas->LineTo(middle, rect.Bottom);
            const TRect nameRect{middle + 1, rect.Top, rect.Right, rect.Bottom};
            canvas->TextRect(nameRect, middle + 1 + 2, rect.Top + 1, item->Name());
        }
    }
    // Drawing is requested per row, so the empty area below the last row is filled while that row
    // is painted. Nothing is filled when the rows reach the bottom of the list.
    if (index == lbGroupItems->Count() - 1) {
        const TRect client = lbGroupItems->ClientRect();
        if (rect.Bottom < client.Bottom) {
            canvas->Brush()->SetColor(platform::clBtnFace);
            canvas->FillRect({client.Left, rect.Bottom, client.Right, client.Bottom});
        }
    }
}

void TfrmAddGroupItems::FormCloseQuery(TObject*, bool& canClose) {
    // Cancelling, or running without a result list, collects nothing.
    if (ModalResult() != platform::mrOk || !result_) return;
    TdxComponentVector chosen;
    for (int row = 0; row < lbGroupItems->Count(); ++row)
        if (lbGroupItems->Selected(row))
            if (auto* component = dynamic_cast<TdxBarComponent*>(lbGroupItems->Items()->GetObject(row)))
                chosen.push_back(component);
    // All or nothing: a group that holds the edited one refuses the lot.
    for (platform::TComponent* component : chosen)
        if (group_->WouldRecurse(static_cast<TdxBarComponent*>(component))) {
            // chosen is a local list, so a refusal leaves the caller's list as it was and the
            // dialog stays open with its selection.
            canClose = false;
            ShowError(Res(dxSBAR_RECURSIVEGROUPS));
            return;
        }
    // Appends behind whatever the caller's list already holds, and only after each chosen
    // component has passed the recursion check.
    result_->insert(result_->end(), chosen.begin(), chosen.end());
}

bool ChooseGroupItems(TdxBarGroup* group, TdxComponentVector& list) {
    std::unique_ptr<TfrmAddGroupItems> form(new TfrmAddGroupItems(group));
    // Must come before the dialog runs, because FormCloseQuery writes through this pointer while
    // the dialog is closing.
    form->SetResultList(&list);
    platform::TModalResult result = platform::mrCancel;
    try {
        result = RunDesignDialog(form.get());
    } catch (...) {
        // The form is freed on the failure path as well, and the exception then goes on to the
        // caller.
        TObject::Free(form.release());
        throw;
    }
    TObject::Free(form.release());
    return result == platform::mrOk;
}

}  // namespace bars
