// The bars' texts and their registration.
#include "ui/bars/core/bar_texts.h"

#include <iterator>

namespace bars {

using foundation::TResString;

// Each text is a constant with static storage, so its address stays valid while the program runs
// and kEntries can keep it. A const at namespace scope is private to its file unless an extern
// declaration came before it, so a new text needs one in bar_texts.h to be usable elsewhere, and a
// row in kEntries to be registered.
const TResString dxSBAR_LOOKUPDIALOGCAPTION{"Select value"};
const TResString dxSBAR_LOOKUPDIALOGOK{"OK"};
const TResString dxSBAR_LOOKUPDIALOGCANCEL{"Cancel"};
// The same word as dxSBAR_LOOKUPDIALOGOK and dxSBAR_OK, but a separate object registered under its
// own identifier, so a change to one of them does not reach the others.
const TResString dxSBAR_DIALOGOK{"OK"};
const TResString dxSBAR_DIALOGCANCEL{"Cancel"};
const TResString dxSBAR_COLORAUTOTEXT{"(automatic)"};
const TResString dxSBAR_COLORCUSTOMTEXT{"(custom)"};
const TResString dxSBAR_DATETODAY{"Today"};
const TResString dxSBAR_DATECLEAR{"Clear"};
const TResString dxSBAR_DATEDIALOGCAPTION{"Select the date"};
const TResString dxSBAR_TREEVIEWDIALOGCAPTION{"Select item"};
const TResString dxSBAR_IMAGEDIALOGCAPTION{"Select item"};
const TResString dxSBAR_IMAGEINDEX{"Image Index"};
const TResString dxSBAR_IMAGETEXT{"Text"};
// The trailing blank belongs to the text: it is the start of a phrase, and whatever is appended
// would otherwise run into "the".
const TResString dxSBAR_PLACEFORCONTROL{"The place for the "};
// The class name is written out in the text instead of coming through a %s, so renaming the class
// means editing this message too. The same holds for the other messages that spell out a Tdx
// class.
const TResString dxSBAR_CANTASSIGNCONTROL{"You cannot assign the same control to more than one TdxBarControlContainerItem"};
const TResString dxSBAR_CXEDITVALUEDIALOGCAPTION{"Enter value"};
// The suffixes run from 0 to 15 without a gap, and the order carries meaning. From 1 to 6 the dark
// shade sits eight places before its bright one: 1 Maroon and 9 Red, 2 Green and 10 Lime, 4 Navy
// and 12 Blue. Reordering the names would put them beside the wrong colours wherever they are
// picked by number.
const TResString dxSBAR_COLOR_STR_0{"Black"};
const TResString dxSBAR_COLOR_STR_1{"Maroon"};
const TResString dxSBAR_COLOR_STR_2{"Green"};
const TResString dxSBAR_COLOR_STR_3{"Olive"};
const TResString dxSBAR_COLOR_STR_4{"Navy"};
const TResString dxSBAR_COLOR_STR_5{"Purple"};
const TResString dxSBAR_COLOR_STR_6{"Teal"};
const TResString dxSBAR_COLOR_STR_7{"Gray"};
const TResString dxSBAR_COLOR_STR_8{"Silver"};
const TResString dxSBAR_COLOR_STR_9{"Red"};
const TResString dxSBAR_COLOR_STR_10{"Lime"};
const TResString dxSBAR_COLOR_STR_11{"Yellow"};
const TResString dxSBAR_COLOR_STR_12{"Blue"};
const TResString dxSBAR_COLOR_STR_13{"Fuchsia"};
const TResString dxSBAR_COLOR_STR_14{"Aqua"};
const TResString dxSBAR_COLOR_STR_15{"White"};
// The %s takes the toolbar's name at the place of use, and the quotes around it are part of the
// text. A reworded or translated version must keep exactly one %s, because the arguments are
// supplied elsewhere and do not adapt to the text.
const TResString dxSBAR_WANTTORESETTOOLBAR{"Are you sure you want to reset the changes made to the '%s' toolbar?"};
// One string holds both the explanation and the question, parted by three blanks and no line
// break, so any wrapping is left to whatever displays it.
const TResString dxSBAR_WANTTORESETUSAGEDATA{"This will delete the record of the commands you've used in this application and restore the default set of visible commands to the menus and toolbars. It will not undo any explicit customizations.   Are you sure you want to proceed?"};
const TResString dxSBAR_BARMANAGERMORETHANONE{"A control should contain only a single TdxBarManager"};
const TResString dxSBAR_BARMANAGERBADOWNER{"TdxBarManager should have TWinControl as its Owner"};
const TResString dxSBAR_NOBARMANAGERS{"There are no TdxBarManagers available"};
const TResString dxSBAR_WANTTODELETETOOLBAR{"Are you sure you want to delete the '%s' toolbar?"};
// Unlike dxSBAR_WANTTODELETETOOLBAR this one has no %s, so it is shown as it stands; exchanging
// the two also means changing the arguments that go with them.
const TResString dxSBAR_WANTTODELETETOOLBARS{"Are you sure you want to delete selected toolbars?"};
const TResString dxSBAR_WANTTODELETECATEGORY{"Are you sure you want to delete the '%s' category?"};
const TResString dxSBAR_WANTTOCLEARCOMMANDS{"Are you sure you want to delete all commands in the '%s' category?"};
const TResString dxSBAR_RECURSIVEMENUS{"You cannot create recursive menus"};
const TResString dxSBAR_COMMANDNAMECANNOTBEBLANK{"A command name cannot be blank. Please enter a name."};
// The %s is in the first sentence only: for a toolbar called Tools the message reads "A toolbar
// named 'Tools' already exists. Type another name."
const TResString dxSBAR_TOOLBAREXISTS{"A toolbar named '%s' already exists. Type another name."};
const TResString dxSBAR_RECURSIVEGROUPS{"You cannot create recursive groups"};
const TResString dxSBAR_WANTTODELETECOMPLEXITEM{"One of the selected objects is an item which has several links. Are you sure you want to delete these links?"};
const TResString dxSBAR_CANTPLACEQUICKACCESSGROUPBUTTON{"You can place TdxRibbonQuickAccessGroupButton only on TdxRibbonQuickAccessToolbar"};
const TResString dxSBAR_QUICKACCESSGROUPBUTTONTOOLBARNOTDOCKEDINRIBBON{"Quick Access Group Button's Toolbar is not docked in the Ribbon"};
const TResString dxSBAR_QUICKACCESSALREADYHASGROUPBUTTON{"The Quick Access Toolbar already contains GroupButton with the same toolbar"};
const TResString dxSBAR_CANTPLACESEPARATOR{"A separator item cannot be placed on the specified toolbar"};
const TResString dxSBAR_CANTPLACERIBBONGALLERY{"You can place TdxRibbonGalleryItem only on the Ribbon"};
const TResString dxSBAR_CANTMERGEBARMANAGER{"You cannot merge with the specified bar manager"};
const TResString dxSBAR_CANTMERGETOOLBAR{"You cannot merge with the specified toolbar"};
const TResString dxSBAR_CANTMERGEWITHMERGEDTOOLBAR{"You cannot merge a toolbar with a toolbar that is already merged"};
const TResString dxSBAR_CANTUNMERGETOOLBAR{"You cannot unmerge the specified toolbar"};
const TResString dxSBAR_ONEOFTOOLBARSALREADYMERGED{"One of the toolbars of the specified bar manager is already merged"};
const TResString dxSBAR_ONEOFTOOLBARSHASMERGEDTOOLBARS{"One of the toolbars of the specified bar manager has merged toolbars"};
const TResString dxSBAR_TOOLBARHASMERGEDTOOLBARS{"The '%s' toolbar has merged toolbars"};
// Two plain %s are filled in order: first the toolbar that is already merged, then the one it is
// merged with. A translation that turns the sentence round would swap the names, so it has to keep
// this order. dxSBAR_TOOLBARSARENOTMERGED follows the same rule.
const TResString dxSBAR_TOOLBARSALREADYMERGED{"The '%s' toolbar is already merged with the '%s' toolbar"};
const TResString dxSBAR_TOOLBARSARENOTMERGED{"The '%s' toolbar is not merged with the '%s' toolbar"};
const TResString dxSBAR_DEFAULTCATEGORYNAME{"Default"};
const TResString dxSBAR_NEWBUTTONCAPTION{"New Button"};
const TResString dxSBAR_NEWITEMCAPTION{"New Item"};
const TResString dxSBAR_NEWRIBBONGALLERYITEMCAPTION{"New Gallery"};
const TResString dxSBAR_NEWSEPARATORCAPTION{"New Separator"};
const TResString dxSBAR_NEWSUBITEMCAPTION{"New SubItem"};
// In Windows captions the ampersand is not shown as such but marks the next letter as the access
// key: "Add &SubItem" answers to S, "Add L&argeButton" to A and "Add Gro&upButton" to U. Code that
// compares or displays these texts outside a menu or label has to allow for the extra character.
const TResString dxSBAR_CP_ADDSUBITEM{"Add &SubItem"};
const TResString dxSBAR_CP_ADDBUTTON{"Add &Button"};
const TResString dxSBAR_CP_ADDLARGEBUTTON{"Add L&argeButton"};
const TResString dxSBAR_CP_ADDSEPARATOR{"Add &Separator"};
const TResString dxSBAR_CP_ADDDXITEM{"Add &Item"};
const TResString dxSBAR_CP_ADDCXITEM{"Add &cxEditItem"};
const TResString dxSBAR_CP_ADDGROUPBUTTON{"Add Gro&upButton"};
// This text and dxSBAR_CP_DELETELINK carry no ampersand and so define no access key of their own.
const TResString dxSBAR_CP_DELETEITEM{"Delete Item"};
const TResString dxSBAR_CP_DELETELINK{"Delete Link"};
// From here to dxSBAR_CP_MOSTRECENTLYUSED the access keys are R, D, N, C, S, U, T, O, A, G, V and
// M, with no letter used twice. A reworded caption should take a letter that is still free, since
// a repeated one no longer picks a single command.
const TResString dxSBAR_CP_RESET{"&Reset"};
const TResString dxSBAR_CP_DELETE{"&Delete"};
const TResString dxSBAR_CP_NAME{"&Name:"};
const TResString dxSBAR_CP_CAPTION{"&Caption:"};
const TResString dxSBAR_CP_BUTTONPAINTSTYLEMENU{"Button Paint &Style"};
const TResString dxSBAR_CP_DEFAULTSTYLE{"Defa&ult style"};
const TResString dxSBAR_CP_TEXTONLYALWAYS{"&Text Only (Always)"};
const TResString dxSBAR_CP_TEXTONLYINMENUS{"Text &Only (in Menus)"};
const TResString dxSBAR_CP_IMAGEANDTEXT{"Image &and Text"};
const TResString dxSBAR_CP_BEGINAGROUP{"Begin a &Group"};
const TResString dxSBAR_CP_VISIBLE{"&Visible"};
const TResString dxSBAR_CP_MOSTRECENTLYUSED{"&Most recently used"};
const TResString dxSBAR_CP_DISTRIBUTED{"Dis&tributed"};
const TResString dxSBAR_CP_POSITIONMENU{"&Position"};
const TResString dxSBAR_CP_VIEWLEVELSMENU{"View&Levels"};
const TResString dxSBAR_CP_ALLVIEWLEVELS{"All"};
// A suffix with its own leading blank: put after a level called Large it gives "Large ONLY".
// Trimming the text would join the two words.
const TResString dxSBAR_CP_SINGLEVIEWLEVELITEMSUFFIX{" ONLY"};
const TResString dxSBAR_CP_BUTTONGROUPMENU{"ButtonG&roup"};
const TResString dxSBAR_CP_BUTTONGROUP{"Group"};
const TResString dxSBAR_CP_BUTTONUNGROUP{"Ungroup"};
// By Windows convention the three dots tell the user that the command asks for more input before
// it acts, so they belong to the meaning of the caption.
const TResString dxSBAR_ADDEX{"Add..."};
const TResString dxSBAR_RENAMEEX{"Rename..."};
// Plain wording without an access key; dxSBAR_CP_DELETE and dxSBAR_TDELETE are the variants with D
// marked. They are not interchangeable where the ampersand matters.
const TResString dxSBAR_DELETE{"Delete"};
const TResString dxSBAR_CLEAR{"Clear"};
const TResString dxSBAR_VISIBLE{"Visible"};
const TResString dxSBAR_OK{"OK"};
const TResString dxSBAR_CANCEL{"Cancel"};
const TResString dxSBAR_SUBMENUEDITOR{"SubMenu Editor..."};
// Worded as a title, without the dots that dxSBAR_SUBMENUEDITOR carries as the text of a command.
const TResString dxSBAR_SUBMENUEDITORCAPTION{"Kolbrin SubMenu Editor"};
const TResString dxSBAR_INSERTEX{"Insert..."};
const TResString dxSBAR_MOVEUP{"Move Up"};
const TResString dxSBAR_MOVEDOWN{"Move Down"};
const TResString dxSBAR_POPUPMENUEDITOR{"PopupMenu Editor..."};
// The blanks on both sides of the three tab captions are part of the texts and widen the tabs, so
// a comparison with the bare word "Toolbars" fails.
const TResString dxSBAR_TABSHEET1{" Toolbars "};
const TResString dxSBAR_TABSHEET2{" Commands "};
const TResString dxSBAR_TABSHEET3{" Options "};
// This label and the four captions after it use A, N, E, D and R, again without a repeat. Rename
// takes E because R belongs to Reset.
const TResString dxSBAR_TOOLBARS{"Toolb&ars:"};
const TResString dxSBAR_TNEW{"&New..."};
const TResString dxSBAR_TRENAME{"R&ename..."};
const TResString dxSBAR_TDELETE{"&Delete"};
const TResString dxSBAR_TRESET{"&Reset..."};
const TResString dxSBAR_CLOSE{"Close"};
const TResString dxSBAR_CAPTION{"Customize"};
// The colon marks a label. An access key in a label conventionally moves the focus to the control
// it describes, here with G, and with D for dxSBAR_COMMANDS.
const TResString dxSBAR_CATEGORIES{"Cate&gories:"};
const TResString dxSBAR_COMMANDS{"Comman&ds:"};
// The two trailing blanks are kept in the text, as they are in dxSBAR_PERSMENUSANDTOOLBARS and
// dxSBAR_OTHEROPTIONS; they leave a gap after the words where the caption is drawn.
const TResString dxSBAR_DESCRIPTION{"Description  "};
// Ends in a blank so that it can serve as the first part of a name: followed by 1 it gives "Custom
// 1".
const TResString dxSBAR_TOOLBARNEWNAME{"Custom "};
const TResString dxSBAR_CATEGORYADD{"Add Category"};
const TResString dxSBAR_CATEGORYINSERT{"Insert Category"};
const TResString dxSBAR_CATEGORYRENAME{"Rename Category"};
const TResString dxSBAR_TOOLBARADD{"Add Toolbar"};
const TResString dxSBAR_TOOLBARRENAME{"Rename Toolbar"};
const TResString dxSBAR_CATEGORYNAME{"&Category name:"};
const TResString dxSBAR_TOOLBARNAME{"&Toolbar name:"};
const TResString dxSBAR_CUSTOMIZINGFORM{"Customization Form..."};
const TResString dxSBAR_MODIFY{"... modify"};
const TResString dxSBAR_PERSMENUSANDTOOLBARS{"Personalized Menus and Toolbars  "};
// From here to dxSBAR_MENUANIMATIONS, leaving out the caption without an ampersand, the access
// keys are N, U, R, L, T, H and M, each used once. That is why this text marks the n in Menus: M
// is used by "&Menu animations:".
const TResString dxSBAR_MENUSSHOWRECENTITEMS{"Me&nus show recently used commands first"};
const TResString dxSBAR_SHOWFULLMENUSAFTERDELAY{"Show f&ull menus after a short delay"};
const TResString dxSBAR_RESETUSAGEDATA{"&Reset my usage data"};
const TResString dxSBAR_OTHEROPTIONS{"Other  "};
const TResString dxSBAR_LARGEICONS{"&Large icons"};
const TResString dxSBAR_HINTOPT1{"Show Tool&Tips on toolbars"};
const TResString dxSBAR_HINTOPT2{"Show s&hortcut keys in ToolTips"};
const TResString dxSBAR_MENUANIMATIONS{"&Menu animations:"};
// The animation names count from 1, unlike the colour names, which count from 0. Code that turns a
// zero-based choice into one of them has to add one: choice 0 is "(None)" and choice 4 is "Fade",
// the fifth.
const TResString dxSBAR_MENUANIM1{"(None)"};
const TResString dxSBAR_MENUANIM2{"Random"};
const TResString dxSBAR_MENUANIM3{"Unfold"};
const TResString dxSBAR_MENUANIM4{"Slide"};
const TResString dxSBAR_MENUANIM5{"Fade"};
const TResString dxSBAR_MDIMINIMIZE{"Minimize Window"};
const TResString dxSBAR_MDIRESTORE{"Restore Window"};
const TResString dxSBAR_MDICLOSE{"Close Window"};
const TResString dxSBAR_CUSTOMIZE{"&Customize..."};
const TResString dxSBAR_ADDREMOVEBUTTONS{"&Add or Remove Buttons"};
const TResString dxSBAR_MOREBUTTONS{"More Buttons"};
const TResString dxSBAR_RESETTOOLBAR{"&Reset Toolbar"};
// The key is only mentioned here, not bound, so the wording has to be changed together with the
// code that handles the key.
const TResString dxSBAR_EXPAND{"Expand (Ctrl-Down)"};
const TResString dxSBAR_DRAGTOMAKEMENUFLOAT{"Drag to make this menu float"};
const TResString dxSBAR_MORECOMMANDS{"&More Commands..."};
// Differs from dxSBAR_SHOWABOVERIBBON in a single word and shares its access key S, so the two
// suit one command whose caption follows the current position, not two commands side by side.
const TResString dxSBAR_SHOWBELOWRIBBON{"&Show Quick Access Toolbar Below the Ribbon"};
const TResString dxSBAR_SHOWABOVERIBBON{"&Show Quick Access Toolbar Above the Ribbon"};
const TResString dxSBAR_MINIMIZERIBBON{"Mi&nimize the Ribbon"};
const TResString dxSBAR_ADDTOQAT{"&Add to Quick Access Toolbar"};
// The text has both an access key and a %s. With Paste filled in it becomes "&Add Paste to Quick
// Access Toolbar"; a name that brings its own ampersand would put a second mark into the caption.
const TResString dxSBAR_ADDTOQATITEMNAME{"&Add %s to Quick Access Toolbar"};
const TResString dxSBAR_REMOVEFROMQAT{"&Remove from Quick Access Toolbar"};
const TResString dxSBAR_CUSTOMIZEQAT{"Customize Quick Access Toolbar"};
const TResString dxSBAR_ADDGALLERYNAME{"Gallery"};
const TResString dxSBAR_SHOWALLGALLERYGROUPS{"Show all groups"};
const TResString dxSBAR_HIDEALLGALLERYGROUPS{"Hide all groups"};
const TResString dxSBAR_CLEARGALLERYFILTER{"Clear filter"};
const TResString dxSBAR_GALLERYEMPTYFILTERCAPTION{"<empty>"};
// The %s stands for the name of the component, so this message and the two after it can serve more
// than one class; TCustomForm, by contrast, is fixed in the wording of those two.
const TResString dxSBAR_RIBBONMORETHANONE{"There should be only one %s instance on the form"};
const TResString dxSBAR_RIBBONBADOWNER{"%s should have TCustomForm as its Owner"};
const TResString dxSBAR_RIBBONBADPARENT{"%s should have TCustomForm as its Parent"};
const TResString dxSBAR_RIBBONADDTAB{"Add Tab"};
const TResString dxSBAR_RIBBONDELETETAB{"Delete Tab"};
const TResString dxSBAR_RIBBONADDEMPTYGROUP{"Add Empty Group"};
const TResString dxSBAR_RIBBONADDGROUPWITHTOOLBAR{"Add Group With Toolbar"};
const TResString dxSBAR_RIBBONDELETEGROUP{"Delete Group"};
const TResString dxSBAR_ACCESSIBILITY_RIBBONNAME{"Ribbon"};
const TResString dxSBAR_ACCESSIBILITY_RIBBONTABCOLLECTIONNAME{"Ribbon Tabs"};
const TResString dxSBAR_CANTFINDBARMANAGERFORSTATUSBAR{"A bar manager cannot be found for the status bar"};
const TResString dxSBAR_BUTTONDEFAULTACTIONDESCRIPTION{"Press"};
// The one text without the dxSBAR_ prefix. It is registered as "SBlob", so a search for
// identifiers by prefix does not find it.
const TResString SBlob{"(Blob)"};
// Begins with the %s, so the name filled in opens the sentence and should be given as it is to
// appear there.
const TResString dxSBAR_GDIPLUSNEEDED{"%s requires the Microsoft GDI+ library to be installed"};

namespace {

// Pairs a text with the name it is registered under. Neither pointer is owned: both lead to
// objects with static storage, so entries can be copied freely and nothing is released.
struct Entry {
    // Points to a string literal made from the constant's own name by BAR_STRING.
    const char* identifier;
    // Points to the constant itself and not to a copy, so the address matches the one that other
    // code gets by naming the constant.
    const TResString* text;
};

// Writes the name once and uses it twice, as a string and as an address, so identifier and text
// cannot drift apart: BAR_STRING(SBlob) becomes Entry{"SBlob", &SBlob}. Renaming a constant
// therefore also changes the identifier it is registered under. The macro is undefined after the
// table to keep it out of the rest of the file.
#define BAR_STRING(name) Entry{#name, &name}

// The 182 rows follow the order of the definitions above, and a row's position is the index the
// functions below take: row 0 is dxSBAR_LOOKUPDIALOGCAPTION, row 17 dxSBAR_COLOR_STR_0 and row 181
// dxSBAR_GDIPLUSNEEDED. A row added in the middle shifts every later index. The compiler does not
// notice a text left out here; it still works by name but is neither counted nor registered.
const Entry kEntries[] = {
    BAR_STRING(dxSBAR_LOOKUPDIALOGCAPTION),
    BAR_STRING(dxSBAR_LOOKUPDIALOGOK),
    BAR_STRING(dxSBAR_LOOKUPDIALOGCANCEL),
    BAR_STRING(dxSBAR_DIALOGOK),
    BAR_STRING(dxSBAR_DIALOGCANCEL),
    BAR_STRING(dxSBAR_COLORAUTOTEXT),
    BAR_STRING(dxSBAR_COLORCUSTOMTEXT),
    BAR_STRING(dxSBAR_DATETODAY),
    BAR_STRING(dxSBAR_DATECLEAR),
    BAR_STRING(dxSBAR_DATEDIALOGCAPTION),
    BAR_STRING(dxSBAR_TREEVIEWDIALOGCAPTION),
    BAR_STRING(dxSBAR_IMAGEDIALOGCAPTION),
    BAR_STRING(dxSBAR_IMAGEINDEX),
    BAR_STRING(dxSBAR_IMAGETEXT),
    BAR_STRING(dxSBAR_PLACEFORCONTROL),
    BAR_STRING(dxSBAR_CANTASSIGNCONTROL),
    BAR_STRING(dxSBAR_CXEDITVALUEDIALOGCAPTION),
    BAR_STRING(dxSBAR_COLOR_STR_0),
    BAR_STRING(dxSBAR_COLOR_STR_1),
    BAR_STRING(dxSBAR_COLOR_STR_2),
    BAR_STRING(dxSBAR_COLOR_STR_3),
    BAR_STRING(dxSBAR_COLOR_STR_4),
    BAR_STRING(dxSBAR_COLOR_STR_5),
    BAR_STRING(dxSBAR_COLOR_STR_6),
    BAR_STRING(dxSBAR_COLOR_STR_7),
    BAR_STRING(dxSBAR_COLOR_STR_8),
    BAR_STRING(dxSBAR_COLOR_STR_9),
    BAR_STRING(dxSBAR_COLOR_STR_10),
    BAR_STRING(dxSBAR_COLOR_STR_11),
    BAR_STRING(dxSBAR_COLOR_STR_12),
    BAR_STRING(dxSBAR_COLOR_STR_13),
    BAR_STRING(dxSBAR_COLOR_STR_14),
    BAR_STRING(dxSBAR_COLOR_STR_15),
    BAR_STRING(dxSBAR_WANTTORESETTOOLBAR),
    BAR_STRING(dxSBAR_WANTTORESETUSAGEDATA),
    BAR_STRING(dxSBAR_BARMANAGERMORETHANONE),
    BAR_STRING(dxSBAR_BARMANAGERBADOWNER),
    BAR_STRING(dxSBAR_NOBARMANAGERS),
    BAR_STRING(dxSBAR_WANTTODELETETOOLBAR),
    BAR_STRING(dxSBAR_WANTTODELETETOOLBARS),
    BAR_STRING(dxSBAR_WANTTODELETECATEGORY),
    BAR_STRING(dxSBAR_WANTTOCLEARCOMMANDS),
    BAR_STRING(dxSBAR_RECURSIVEMENUS),
    BAR_STRING(dxSBAR_COMMANDNAMECANNOTBEBLANK),
    BAR_STRING(dxSBAR_TOOLBAREXISTS),
    BAR_STRING(dxSBAR_RECURSIVEGROUPS),
    BAR_STRING(dxSBAR_WANTTODELETECOMPLEXITEM),
    BAR_STRING(dxSBAR_CANTPLACEQUICKACCESSGROUPBUTTON),
    BAR_STRING(dxSBAR_QUICKACCESSGROUPBUTTONTOOLBARNOTDOCKEDINRIBBON),
    BAR_STRING(dxSBAR_QUICKACCESSALREADYHASGROUPBUTTON),
    BAR_STRING(dxSBAR_CANTPLACESEPARATOR),
    BAR_STRING(dxSBAR_CANTPLACERIBBONGALLERY),
    BAR_STRING(dxSBAR_CANTMERGEBARMANAGER),
    BAR_STRING(dxSBAR_CANTMERGETOOLBAR),
    BAR_STRING(dxSBAR_CANTMERGEWITHMERGEDTOOLBAR),
    BAR_STRING(dxSBAR_CANTUNMERGETOOLBAR),
    BAR_STRING(dxSBAR_ONEOFTOOLBARSALREADYMERGED),
    BAR_STRING(dxSBAR_ONEOFTOOLBARSHASMERGEDTOOLBARS),
    BAR_STRING(dxSBAR_TOOLBARHASMERGEDTOOLBARS),
    BAR_STRING(dxSBAR_TOOLBARSALREADYMERGED),
    BAR_STRING(dxSBAR_TOOLBARSARENOTMERGED),
    BAR_STRING(dxSBAR_DEFAULTCATEGORYNAME),
    BAR_STRING(dxSBAR_NEWBUTTONCAPTION),
    BAR_STRING(dxSBAR_NEWITEMCAPTION),
    BAR_STRING(dxSBAR_NEWRIBBONGALLERYITEMCAPTION),
    BAR_STRING(dxSBAR_NEWSEPARATORCAPTION),
    BAR_STRING(dxSBAR_NEWSUBITEMCAPTION),
    BAR_STRING(dxSBAR_CP_ADDSUBITEM),
    BAR_STRING(dxSBAR_CP_ADDBUTTON),
    BAR_STRING(dxSBAR_CP_ADDLARGEBUTTON),
    BAR_STRING(dxSBAR_CP_ADDSEPARATOR),
    BAR_STRING(dxSBAR_CP_ADDDXITEM),
    BAR_STRING(dxSBAR_CP_ADDCXITEM),
    BAR_STRING(dxSBAR_CP_ADDGROUPBUTTON),
    BAR_STRING(dxSBAR_CP_DELETEITEM),
    BAR_STRING(dxSBAR_CP_DELETELINK),
    BAR_STRING(dxSBAR_CP_RESET),
    BAR_STRING(dxSBAR_CP_DELETE),
    BAR_STRING(dxSBAR_CP_NAME),
    BAR_STRING(dxSBAR_CP_CAPTION),
    BAR_STRING(dxSBAR_CP_BUTTONPAINTSTYLEMENU),
    BAR_STRING(dxSBAR_CP_DEFAULTSTYLE),
    BAR_STRING(dxSBAR_CP_TEXTONLYALWAYS),
    BAR_STRING(dxSBAR_CP_TEXTONLYINMENUS),
    BAR_STRING(dxSBAR_CP_IMAGEANDTEXT),
    BAR_STRING(dxSBAR_CP_BEGINAGROUP),
    BAR_STRING(dxSBAR_CP_VISIBLE),
    BAR_STRING(dxSBAR_CP_MOSTRECENTLYUSED),
    BAR_STRING(dxSBAR_CP_DISTRIBUTED),
    BAR_STRING(dxSBAR_CP_POSITIONMENU),
    BAR_STRING(dxSBAR_CP_VIEWLEVELSMENU),
    BAR_STRING(dxSBAR_CP_ALLVIEWLEVELS),
    BAR_STRING(dxSBAR_CP_SINGLEVIEWLEVELITEMSUFFIX),
    BAR_STRING(dxSBAR_CP_BUTTONGROUPMENU),
    BAR_STRING(dxSBAR_CP_BUTTONGROUP),
    BAR_STRING(dxSBAR_CP_BUTTONUNGROUP),
    BAR_STRING(dxSBAR_ADDEX),
    BAR_STRING(dxSBAR_RENAMEEX),
    BAR_STRING(dxSBAR_DELETE),
    BAR_STRING(dxSBAR_CLEAR),
    BAR_STRING(dxSBAR_VISIBLE),
    BAR_STRING(dxSBAR_OK),
    BAR_STRING(dxSBAR_CANCEL),
    BAR_STRING(dxSBAR_SUBMENUEDITOR),
    BAR_STRING(dxSBAR_SUBMENUEDITORCAPTION),
    BAR_STRING(dxSBAR_INSERTEX),
    BAR_STRING(dxSBAR_MOVEUP),
    BAR_STRING(dxSBAR_MOVEDOWN),
    BAR_STRING(dxSBAR_POPUPMENUEDITOR),
    BAR_STRING(dxSBAR_TABSHEET1),
    BAR_STRING(dxSBAR_TABSHEET2),
    BAR_STRING(dxSBAR_TABSHEET3),
    BAR_STRING(dxSBAR_TOOLBARS),
    BAR_STRING(dxSBAR_TNEW),
    BAR_STRING(dxSBAR_TRENAME),
    BAR_STRING(dxSBAR_TDELETE),
    BAR_STRING(dxSBAR_TRESET),
    BAR_STRING(dxSBAR_CLOSE),
    BAR_STRING(dxSBAR_CAPTION),
    BAR_STRING(dxSBAR_CATEGORIES),
    BAR_STRING(dxSBAR_COMMANDS),
    BAR_STRING(dxSBAR_DESCRIPTION),
    BAR_STRING(dxSBAR_TOOLBARNEWNAME),
    BAR_STRING(dxSBAR_CATEGORYADD),
    BAR_STRING(dxSBAR_CATEGORYINSERT),
    BAR_STRING(dxSBAR_CATEGORYRENAME),
    BAR_STRING(dxSBAR_TOOLBARADD),
    BAR_STRING(dxSBAR_TOOLBARRENAME),
    BAR_STRING(dxSBAR_CATEGORYNAME),
    BAR_STRING(dxSBAR_TOOLBARNAME),
    BAR_STRING(dxSBAR_CUSTOMIZINGFORM),
    BAR_STRING(dxSBAR_MODIFY),
    BAR_STRING(dxSBAR_PERSMENUSANDTOOLBARS),
    BAR_STRING(dxSBAR_MENUSSHOWRECENTITEMS),
    BAR_STRING(dxSBAR_SHOWFULLMENUSAFTERDELAY),
    BAR_STRING(dxSBAR_RESETUSAGEDATA),
    BAR_STRING(dxSBAR_OTHEROPTIONS),
    BAR_STRING(dxSBAR_LARGEICONS),
    BAR_STRING(dxSBAR_HINTOPT1),
    BAR_STRING(dxSBAR_HINTOPT2),
    BAR_STRING(dxSBAR_MENUANIMATIONS),
    BAR_STRING(dxSBAR_MENUANIM1),
    BAR_STRING(dxSBAR_MENUANIM2),
    BAR_STRING(dxSBAR_MENUANIM3),
    BAR_STRING(dxSBAR_MENUANIM4),
    BAR_STRING(dxSBAR_MENUANIM5),
    BAR_STRING(dxSBAR_MDIMINIMIZE),
    BAR_STRING(dxSBAR_MDIRESTORE),
    BAR_STRING(dxSBAR_MDICLOSE),
    BAR_STRING(dxSBAR_CUSTOMIZE),
    BAR_STRING(dxSBAR_ADDREMOVEBUTTONS),
    BAR_STRING(dxSBAR_MOREBUTTONS),
    BAR_STRING(dxSBAR_RESETTOOLBAR),
    BAR_STRING(dxSBAR_EXPAND),
    BAR_STRING(dxSBAR_DRAGTOMAKEMENUFLOAT),
    BAR_STRING(dxSBAR_MORECOMMANDS),
    BAR_STRING(dxSBAR_SHOWBELOWRIBBON),
    BAR_STRING(dxSBAR_SHOWABOVERIBBON),
    BAR_STRING(dxSBAR_MINIMIZERIBBON),
    BAR_STRING(dxSBAR_ADDTOQAT),
    BAR_STRING(dxSBAR_ADDTOQATITEMNAME),
    BAR_STRING(dxSBAR_REMOVEFROMQAT),
    BAR_STRING(dxSBAR_CUSTOMIZEQAT),
    BAR_STRING(dxSBAR_ADDGALLERYNAME),
    BAR_STRING(dxSBAR_SHOWALLGALLERYGROUPS),
    BAR_STRING(dxSBAR_HIDEALLGALLERYGROUPS),
    BAR_STRING(dxSBAR_CLEARGALLERYFILTER),
    BAR_STRING(dxSBAR_GALLERYEMPTYFILTERCAPTION),
    BAR_STRING(dxSBAR_RIBBONMORETHANONE),
    BAR_STRING(dxSBAR_RIBBONBADOWNER),
    BAR_STRING(dxSBAR_RIBBONBADPARENT),
    BAR_STRING(dxSBAR_RIBBONADDTAB),
    BAR_STRING(dxSBAR_RIBBONDELETETAB),
    BAR_STRING(dxSBAR_RIBBONADDEMPTYGROUP),
    BAR_STRING(dxSBAR_RIBBONADDGROUPWITHTOOLBAR),
    BAR_STRING(dxSBAR_RIBBONDELETEGROUP),
    BAR_STRING(dxSBAR_ACCESSIBILITY_RIBBONNAME),
    BAR_STRING(dxSBAR_ACCESSIBILITY_RIBBONTABCOLLECTIONNAME),
    BAR_STRING(dxSBAR_CANTFINDBARMANAGERFORSTATUSBAR),
    BAR_STRING(dxSBAR_BUTTONDEFAULTACTIONDESCRIPTION),
    BAR_STRING(SBlob),
    BAR_STRING(dxSBAR_GDIPLUSNEEDED),
};

#undef BAR_STRING

}  // namespace

// Taken from the array's length at compile time, so it follows the table without upkeep. Valid
// indexes for the two functions below run from 0 to this count less one, at present 0 to 181.
int BarsResourceStringCount() { return static_cast<int>(std::size(kEntries)); }

// The index is used unchecked, so the caller must keep it within the range given by
// BarsResourceStringCount. The result is a literal that the caller must not free.
const char* BarsResourceStringName(int index) { return kEntries[index].identifier; }

// Reads the same row as BarsResourceStringName, under the same limits on the index, so equal
// indexes give a matching pair: 17 yields "dxSBAR_COLOR_STR_0" from one and the text "Black" from
// the other.
const TResString* BarsResourceString(int index) { return kEntries[index].text; }

// Has the form of the callback that AddBarsResourceStrings hands to the repository, so its
// signature has to stay in step with what AddProduct accepts. The product to fill comes in as the
// argument; nothing is stored here, and each call goes through the whole table in order.
void RegisterBarsResourceStrings(foundation::TdxProductResourceStrings* product) {
    // Hands on the stored pointers, not copies; what they lead to has static storage and outlasts
    // this call.
    for (const Entry& entry : kEntries) foundation::InvokeOwnerHandler(product, entry.identifier, entry.text);
}

// Passes the repository a function and not the texts themselves, with the product key as the name
// under which RemoveBarsResourceStrings can take the entry out again.
void AddBarsResourceStrings() {
    foundation::ResourceStringsRepository()->AddProduct(dxBarsProductKey, &RegisterBarsResourceStrings);
}

// The counterpart of AddBarsResourceStrings. It must use the same key, as the key is all that ties
// the two calls together. The constants and the table stay as they are, so the texts can still be
// used by name and added again later.
void RemoveBarsResourceStrings() { foundation::ResourceStringsRepository()->RemoveProduct(dxBarsProductKey); }

}  // namespace bars
