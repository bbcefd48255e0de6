// The main window's bars: the pictures of its commands, the bar manager, the
// main menu and the toolbar with their buttons bound to the actions, and the
// child-window part of the "Окно" menu rebuilt as windows come and go.
#include <cstdint>
#include <string>

#include "app/main_form.h"
#include "app/window_bars.h"
#include "platform/forms/action_list.h"
#include "platform/forms/actions.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/image_list.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/component.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/stringlist.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"

// Generated from the picture strip by the build.
void RegisterToolbarResources();

namespace app {

using namespace platform;
using bars::TdxBar;
using bars::TdxBarButton;
using bars::TdxBarItemLinks;
using bars::TdxBarSubItem;

namespace {

// The categories of the manager, in the order of their indexes.
enum Category { catFile, catPort, catWindow, catHelp };

// The fixed commands that lead the "Окно" menu; the child windows follow.
constexpr int FixedWindowLinks = 4;

// The strip of 16 x 16 pictures, magenta where see-through, one per command
// that has a picture (ImageIndex on the actions).
void LoadPictures(TCustomImageList* list) {
    RegisterToolbarResources();
    ResourceData resource;
    if (!FindResourceData("TOOLBAR", "PNG", resource)) return;
    std::string error;
    HBITMAP strip = DecodePNG(static_cast<const std::uint8_t*>(resource.data), resource.size, &error);
    if (!strip) return;
    TBitmap bitmap;
    bitmap.SetHandle(strip);
    list->AddMasked(&bitmap, static_cast<TColor>(RGB(255, 0, 255)));
}

void AddLinks(TdxBarItemLinks* links, std::initializer_list<TdxBarButton*> buttons, bool groupStart = false) {
    for (TdxBarButton* button : buttons) {
        links->AddItem(button)->SetBeginGroup(groupStart);
        groupStart = false;
    }
}

}  // namespace

void TMainForm::CreateBars() {
    // Built as a form description loads: the bars dock once all is there,
    // on the window of the frame.
    HandleNeeded();
    TLoadingBracket loading(this);
    ImageList = new TCustomImageList(this, 16, 16);
    ImageList->SetName("ImageList");
    LoadPictures(ImageList);
    ActionList->SetImages(ImageList);
    int picture = 0;
    for (TAction* action :
         {FileNew, FileOpen, FileSave, Tarifs, Manager, PrintMarch, ReadInPort, SaveToPort, DeleteMarch, ClearMarch})
        action->SetImageIndex(picture++);

    BarManager = NewWindowBarManager(this);
    for (const char* category : {"File", "Port", "Window", "Help"}) BarManager->Categories()->Add(category);
    BarManager->SetImages(ImageList);

    auto button = [this](TBasicAction* action, int category) {
        auto* item = new TdxBarButton(this);
        item->SetName("btn" + action->Name());
        item->SetCategory(category);
        item->SetAction(action);
        return item;
    };
    TdxBarButton* fileNew = button(FileNew, catFile);
    TdxBarButton* fileOpen = button(FileOpen, catFile);
    TdxBarButton* fileClose = button(FileClose, catFile);
    TdxBarButton* fileSave = button(FileSave, catFile);
    TdxBarButton* fileSaveAs = button(FileSaveAs, catFile);
    TdxBarButton* tarifs = button(Tarifs, catFile);
    TdxBarButton* manager = button(Manager, catFile);
    TdxBarButton* convert = button(Convert, catFile);
    TdxBarButton* print = button(PrintMarch, catFile);
    TdxBarButton* readInPort = button(ReadInPort, catFile);
    TdxBarButton* saveToPort = button(SaveToPort, catFile);
    TdxBarButton* deleteMarch = button(DeleteMarch, catFile);
    TdxBarButton* clearMarch = button(ClearMarch, catFile);
    TdxBarButton* fileExit = button(FileExit, catFile);
    // The register's commands say on the toolbar what they do.
    for (TdxBarButton* item : {readInPort, saveToPort, deleteMarch, clearMarch}) item->SetPaintStyle(bars::psCaptionGlyph);

    auto subItem = [this](const char* name, const char* caption, int category) {
        auto* item = new TdxBarSubItem(this);
        item->SetName(name);
        item->SetCaption(caption);
        item->SetCategory(category);
        return item;
    };
    MenuMarch = subItem("MenuMarch", "Маршрут", catFile);
    MenuPort = subItem("MenuPort", "Порт", catPort);
    MenuWindow = subItem("MenuWindow", "Окно", catWindow);
    MenuHelp = subItem("MenuHelp", "Справка", catHelp);

    TdxBarItemLinks* march = MenuMarch->ItemLinks();
    AddLinks(march, {fileNew, fileOpen, fileClose});
    AddLinks(march, {fileSave, fileSaveAs}, true);
    AddLinks(march, {tarifs, manager, convert}, true);
    AddLinks(march, {print}, true);
    AddLinks(march, {readInPort, saveToPort, deleteMarch, clearMarch}, true);
    AddLinks(march, {fileExit}, true);
    for (TAction* action : PortCOM) {
        TdxBarButton* port = button(action, catPort);
        port->SetButtonStyle(bars::bsChecked);
        // Choosing a port leaves the menu open.
        port->SetCloseSubMenuOnClick(false);
        AddLinks(MenuPort->ItemLinks(), {port});
    }
    AddLinks(MenuWindow->ItemLinks(), {button(WindowCascade, catWindow), button(WindowTileHorizontal, catWindow),
                                       button(WindowTileVertical, catWindow), button(WindowMinimizeAll, catWindow)});
    AddLinks(MenuHelp->ItemLinks(), {button(HelpAbout, catHelp)});

    MenuBar = NewTopBar(BarManager, "BarManagerBarMenu", "Menu", 0);
    MenuBar->SetIsMainMenu(true);
    MenuBar->SetWholeRow(true);
    MenuBar->SetMultiLine(true);
    for (TdxBarSubItem* menu : {MenuMarch, MenuPort, MenuWindow, MenuHelp}) MenuBar->ItemLinks()->AddItem(menu);
    ToolBar = NewTopBar(BarManager, "BarManagerBarBar", "Bar", 1);
    TdxBarItemLinks* tools = ToolBar->ItemLinks();
    AddLinks(tools, {fileNew, fileOpen, fileSave});
    AddLinks(tools, {tarifs, manager}, true);
    AddLinks(tools, {print}, true);
    for (TdxBarButton* item : {readInPort, saveToPort, deleteMarch, clearMarch}) AddLinks(tools, {item}, true);
    MenuBar->SetVisible(true);
    ToolBar->SetVisible(true);
}

void TMainForm::UpdateWindowMenu() {
    TdxBarItemLinks* links = MenuWindow->ItemLinks();
    // Freeing an item removes its links.
    for (int i = links->Count() - 1; i >= FixedWindowLinks; --i) delete links->LinkAt(i)->Item();
    windowMenuForms_.clear();
    bool first = true;
    for (int i = MDIChildCount() - 1; i >= 0; --i) {
        TCustomForm* child = MDIChildren(i);
        if (child->HasState(csDestroying)) continue;
        auto* entry = new TdxBarButton(BarManager);
        entry->SetCaption(child->Caption());
        entry->SetCategory(catWindow);
        // Windows may share a caption: each entry raises its own.
        entry->OnClick = [this, child](TObject*) { WindowMenuClick(child); };
        links->AddItem(entry)->SetBeginGroup(first);
        windowMenuForms_.push_back(child);
        first = false;
    }
}

}  // namespace app
