// The file open and save dialogs: the window and its controls, browsing
// folders, the checks on the chosen name and the modal loop.
#include "platform/user/file_dialog.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/button.h"
#include "platform/user/combobox.h"
#include "platform/user/cursor.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/file_dialog_model.h"
#include "platform/user/input.h"
#include "platform/user/listbox.h"
#include "platform/user/message_box.h"
#include "platform/user/message_loop.h"
#include "platform/user/static_control.h"
#include "platform/user/system.h"
#include "platform/user/ui_text.h"

namespace platform {
namespace {

namespace fd = file_dialog;

constexpr const char* kDialogClass = "FileDialogWindow";

// Control ids; OK and Cancel keep the standard ones.
enum : int { kFolderLabel = 100, kFolder, kUp, kList, kNameLabel, kName, kTypeLabel, kType };

// One value serves both dialogs. Run clears it first, so after a false result 0 means the user
// cancelled and anything else names the failure.
DWORD& LastError() {
  static DWORD error = 0;
  return error;
}

// Lives on Run's stack for as long as the window does; the window procedure and the helpers all
// work on this one object.
struct Dialog {
  OPENFILENAME* ofn = nullptr;
  bool save = false;
  std::string title;
  std::vector<fd::FileType> types;
  std::string folder;
  // The patterns the list is filtered by, from the chosen type or typed into the name field.
  std::vector<std::string> patterns;
  // In the order of the list box items: item i shows entries[i].
  std::vector<fd::FolderEntry> entries;
  HWND hwnd = nullptr;
  HWND lastFocus = nullptr;
  // Ends the modal loop. It can be set with `chosen` still false, on cancelling or when the path
  // does not fit.
  bool done = false;
  bool chosen = false;
};

Dialog* DialogOf(HWND hwnd) { return reinterpret_cast<Dialog*>(GetWindowLongPtr(hwnd, GWLP_USERDATA)); }

// The brackets are for display only; a selection is looked up by index, so the name is never taken
// back out of this text.
std::string ItemText(const fd::FolderEntry& e) { return e.folder ? "[" + e.name + "]" : e.name; }

// Shows a folder; an unreadable one is reported and the dialog stays where
// it was.
bool Navigate(Dialog& d, const std::string& folder) {
  std::vector<fd::FolderEntry> entries;
  // Lists into a local first, so that on failure the folder, the entries and the list box still
  // agree.
  if (!fd::ListFolder(folder, d.patterns, &entries)) {
    MessageBox(d.hwnd, UiText("%s\nAccess to the folder is denied.", folder), d.title, MB_OK | MB_ICONERROR);
    return false;
  }
  d.folder = folder;
  d.entries = std::move(entries);
  SetWindowText(GetDlgItem(d.hwnd, kFolder), d.folder);
  HWND list = GetDlgItem(d.hwnd, kList);
  SendMessage(list, LB_RESETCONTENT);
  for (const fd::FolderEntry& e : d.entries) {
    std::string text = ItemText(e);
    // Items must keep the order of d.entries, since SelectedEntry uses the list index on it. The
    // list box is therefore made without a sorting style.
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  // The root has no parent to go up to.
  EnableWindow(GetDlgItem(d.hwnd, kUp), d.folder != "/");
  return true;
}

// The pointer is into d.entries and dies with the next successful Navigate, so callers build the
// joined path first and do not use the entry afterwards. Null when nothing is selected.
const fd::FolderEntry* SelectedEntry(const Dialog& d) {
  LRESULT i = SendMessage(GetDlgItem(d.hwnd, kList), LB_GETCURSEL);
  if (i < 0 || static_cast<std::size_t>(i) >= d.entries.size()) return nullptr;
  return &d.entries[static_cast<std::size_t>(i)];
}

std::string FileNameOnly(std::string_view path) { return std::string(fd::BaseName(path)); }

// Writes the chosen path back; false when it does not fit the caller's
// buffer.
bool Deliver(Dialog& d, const std::string& path) {
  OPENFILENAME& ofn = *d.ofn;
  // Counts the terminating null, which the copy below takes along.
  std::size_t need = path.size() + 1;
  if (need > ofn.nMaxFile) {
    if (ofn.nMaxFile >= 2) {
      // Leaves the size needed in the first two bytes, low byte first and capped at 0xFFFF: 300 is
      // 0x012C and is stored as 0x2C, 0x01. A buffer of one byte has no room for it and is left
      // alone.
      auto size = static_cast<std::uint16_t>(std::min<std::size_t>(need, 0xFFFF));
      ofn.lpstrFile[0] = static_cast<char>(size & 0xFF);
      ofn.lpstrFile[1] = static_cast<char>(size >> 8);
    }
    LastError() = FNERR_BUFFERTOOSMALL;
    return false;
  }
  std::memcpy(ofn.lpstrFile, path.c_str(), need);
  std::size_t slash = path.rfind('/');
  std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = path.rfind('.');
  ofn.nFileOffset = static_cast<std::uint16_t>(nameAt);
  // For "/home/a.txt" the name starts at 6 and the extension at 8. The dot must come after the
  // name's first character, so ".profile" or a dot in a folder's name gives 0.
  ofn.nFileExtension = static_cast<std::uint16_t>(dot != std::string::npos && dot > nameAt ? dot + 1 : 0);
  LRESULT type = SendMessage(GetDlgItem(d.hwnd, kType), CB_GETCURSEL);
  // The caller's index counts from 1. With no type selected the result is negative and the index
  // stays as it was.
  if (type >= 0) ofn.nFilterIndex = static_cast<DWORD>(type + 1);
  if (!(ofn.Flags & OFN_NOCHANGEDIR)) {
    // A folder that cannot become current leaves the directory as it was;
    // the name is still the user's choice.
    std::error_code ignored;
    std::filesystem::current_path(fd::ParentFolder(path), ignored);
  }
  return true;
}

// Checks a chosen file against the flags, asking or telling the user;
// true when the dialog may close with it.
bool Accept(Dialog& d, const std::string& path) {
  // The folder is checked before the file so that the message names what is really missing, and
  // the question about replacing comes last, when nothing else can refuse the name.
  DWORD flags = d.ofn->Flags;
  std::string folder = fd::ParentFolder(path);
  // Requiring the file implies requiring its folder.
  if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !fd::IsFolder(folder)) {
    MessageBox(d.hwnd, UiText("%s\nThe path was not found. Check that the path is right.", folder), d.title,
               MB_OK | MB_ICONWARNING);
    return false;
  }
  bool exists = fd::Exists(path);
  if ((flags & OFN_FILEMUSTEXIST) && !exists) {
    MessageBox(d.hwnd, UiText("%s\nThe file was not found. Check that the file name is right.", FileNameOnly(path)),
               d.title, MB_OK | MB_ICONWARNING);
    return false;
  }
  // No is the default button, so a stray Enter does not replace the file; any answer but Yes
  // returns to the dialog.
  if (d.save && (flags & OFN_OVERWRITEPROMPT) && exists &&
      MessageBox(d.hwnd, UiText("%s already exists.\nDo you want to replace it?", FileNameOnly(path)), d.title,
                 MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
    return false;
  }
  // The dialog closes even when the path does not fit: `chosen` is then false, and Run returns
  // false with the error Deliver has set.
  d.chosen = Deliver(d, path);
  d.done = true;
  return true;
}

// Selects the whole name, so that the next typing replaces it.
void SelectName(Dialog& d) {
  HWND edit = GetDlgItem(d.hwnd, kName);
  SendMessage(edit, EM_SETSEL, 0, -1);
  SetDialogFocus(d.hwnd, edit);
}

// OK, Enter or a double click on a file: a folder item opens, a typed
// folder or pattern is shown, a typed file is checked and taken.
void OnOk(Dialog& d) {
  HWND list = GetDlgItem(d.hwnd, kList);
  const fd::FolderEntry* selected = SelectedEntry(d);
  // A selected folder takes precedence only while the list has the focus; from the name field,
  // what is typed there counts.
  if (GetFocus() == list && selected && selected->folder) {
    Navigate(d, fd::JoinPath(d.folder, selected->name));
    return;
  }
  std::string typed = GetWindowText(GetDlgItem(d.hwnd, kName));
  fd::TypedName t = fd::ResolveTypedName(d.folder, typed, d.ofn->lpstrDefExt ? d.ofn->lpstrDefExt : "");
  switch (t.kind) {
    case fd::TypedName::Empty:
      // Reached with the focus off the list, as after a click on the button: with no name typed,
      // the selected folder is still opened.
      if (selected && selected->folder) Navigate(d, fd::JoinPath(d.folder, selected->name));
      return;
    case fd::TypedName::Folder:
      // The name is cleared only once the folder shows; after a failure it stays there to be
      // corrected.
      if (Navigate(d, t.folder)) SetWindowText(GetDlgItem(d.hwnd, kName), "");
      SelectName(d);
      return;
    case fd::TypedName::Patterns: {
      std::vector<std::string> before = d.patterns;
      // Set before Navigate, which lists with d.patterns, and put back if the folder cannot be
      // shown, so that the filter still matches the list on screen.
      d.patterns = t.patterns;
      if (!Navigate(d, t.folder)) d.patterns = before;
      SelectName(d);
      return;
    }
    case fd::TypedName::File:
      if (!Accept(d, t.path)) SelectName(d);
      return;
  }
}

void OnListCommand(Dialog& d, int code) {
  const fd::FolderEntry* selected = SelectedEntry(d);
  if (!selected) return;
  // Selecting a folder leaves the name field alone, so a name already typed survives browsing.
  if (code == LBN_SELCHANGE && !selected->folder) {
    SetWindowText(GetDlgItem(d.hwnd, kName), selected->name);
  } else if (code == LBN_DBLCLK) {
    if (selected->folder) {
      Navigate(d, fd::JoinPath(d.folder, selected->name));
    } else {
      // OnOk takes the file from the name field and not from the list, so the field has to be
      // filled first.
      SetWindowText(GetDlgItem(d.hwnd, kName), selected->name);
      OnOk(d);
    }
  }
}

void OnTypeChange(Dialog& d) {
  LRESULT i = SendMessage(GetDlgItem(d.hwnd, kType), CB_GETCURSEL);
  if (i < 0 || static_cast<std::size_t>(i) >= d.types.size()) return;
  // Replaces any patterns typed into the name field; the same folder is then listed again.
  d.patterns = d.types[static_cast<std::size_t>(i)].patterns;
  Navigate(d, d.folder);
}

LRESULT DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  KeepDialogState(hwnd, msg, lParam);
  // Looked up after KeepDialogState has seen the message. It can still be null, so the cases that
  // use it test it.
  Dialog* d = DialogOf(hwnd);
  switch (msg) {
    case WM_COMMAND: {
      // Once the dialog is done, a late command must not check or deliver a file a second time.
      if (!d || d->done) return 0;
      int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == kList) {
        OnListCommand(*d, code);
      } else if (id == kType) {
        if (code == CBN_SELCHANGE) OnTypeChange(*d);
      } else if (code == BN_CLICKED) {
        if (id == IDOK) OnOk(*d);
        // Only marks the end: `chosen` stays false, so Run returns false and leaves the error at
        // 0.
        if (id == IDCANCEL) d->done = true;
        if (id == kUp) {
          // The user goes on with the name field, as after any other move.
          Navigate(*d, fd::ParentFolder(d->folder));
          SelectName(*d);
        }
      } else if (code == BN_SETFOCUS) {
        SetDialogFocus(hwnd, reinterpret_cast<HWND>(lParam));
      }
      return 0;
    }
    case WM_CLOSE:
      // Returning without DefWindowProc matters: its handling of WM_CLOSE would destroy the window
      // while the modal loop still runs on it.
      if (d) d->done = true;
      return 0;
    case DM_GETDEFID:
      // OK is the default whichever control is asked about, in line with the BS_DEFPUSHBUTTON
      // style MakeControls gives it.
      return MAKELPARAM(IDOK, DC_HASDEFID);
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        // Remembers the control that had the focus when another window, such as a message box,
        // takes over, so that it can be given back.
        if (d) d->lastFocus = GetFocus();
      } else if (d && d->lastFocus && IsWindow(d->lastFocus) && IsChild(hwnd, d->lastFocus)) {
        SetFocus(d->lastFocus);
        // DefWindowProc would move the focus to the dialog window itself and undo this.
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void EnsureFileDialogClass() {
  WNDCLASS existing;
  // The class stays registered after the first dialog, and later ones reuse it.
  if (GetClassInfo(nullptr, kDialogClass, &existing)) return;
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &DialogProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kDialogClass;
  RegisterClass(wc);
}

// Client layout in pixels, for the message font.
constexpr int kWidth = 500, kHeight = 330, kMargin = 10, kButtonW = 90, kRowH = 24;

// Creation order is the tab order, and a label's access key goes to the control after it, so each
// label must be made just before its field.
void MakeControls(Dialog& d, HFONT font) {
  auto make = [&](const char* cls, std::string_view text, DWORD style, int x, int y, int w, int h, int id,
                  DWORD exStyle = 0) {
    HWND c = CreateWindowEx(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, d.hwnd, id);
    SendMessage(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    return c;
  };
  int labelW = 80, fieldX = kMargin + labelW, buttonX = kWidth - kMargin - kButtonW;
  // With the sizes above, fields start at 90, buttons at 400, and a field is 400 - 8 - 90 = 302
  // wide.
  int fieldW = buttonX - 8 - fieldX;
  make("STATIC", UiText("Folder:"), SS_LEFT, kMargin, kMargin + 4, labelW, 18, kFolderLabel);
  // The folder reads as the name field below it does: a field of its height,
  // its text off the border, that can be selected and copied but not typed in.
  make("EDIT", "", DWORD{ES_AUTOHSCROLL | ES_READONLY}, fieldX, kMargin + 1, fieldW, 22, kFolder, WS_EX_CLIENTEDGE);
  make("BUTTON", UiText("&Up"), DWORD{BS_PUSHBUTTON} | WS_TABSTOP | WS_GROUP, buttonX, kMargin, kButtonW, kRowH, kUp);
  // The list takes what the other rows leave: from 10 + 24 + 8 = 42 down to 330 - 10 - 48 - 12 =
  // 260.
  int listTop = kMargin + kRowH + 8, listBottom = kHeight - kMargin - 2 * kRowH - 12;
  make("LISTBOX", "", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP,
       kMargin, listTop, kWidth - 2 * kMargin, listBottom - listTop, kList, WS_EX_CLIENTEDGE);
  // The name row is then at 268 and the type row at 296, which ends at 320, one margin above the
  // bottom.
  int nameY = listBottom + 8, typeY = nameY + kRowH + 4;
  make("STATIC", UiText("File &name:"), SS_LEFT, kMargin, nameY + 4, labelW, 18, kNameLabel);
  make("EDIT", "", DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP | WS_GROUP, fieldX, nameY + 1, fieldW, 22, kName,
       WS_EX_CLIENTEDGE);
  make("BUTTON", UiText(d.save ? "&Save" : "&Open"), DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP | WS_GROUP, buttonX, nameY,
       kButtonW, kRowH, IDOK);
  make("STATIC", UiText("Files of &type:"), SS_LEFT, kMargin, typeY + 4, labelW, 18, kTypeLabel);
  // The height of 160 is for the field together with its dropped list.
  HWND type = make("COMBOBOX", "", CBS_DROPDOWNLIST | WS_TABSTOP | WS_GROUP, fieldX, typeY, fieldW,
                   160, kType);
  make("BUTTON", UiText("Cancel"), DWORD{BS_PUSHBUTTON} | WS_TABSTOP | WS_GROUP, buttonX, typeY, kButtonW, kRowH, IDCANCEL);
  // Added in the order of d.types, because OnTypeChange and the caller's filter index both go by
  // position in the combo box.
  for (const fd::FileType& t : d.types) {
    SendMessage(type, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.name.c_str()));
  }
}

// The folder shown first: the initial folder, else the folder of the
// initial name, else the current directory; the first of them that exists.
std::string StartFolder(const OPENFILENAME& ofn, const std::string& initialName) {
  if (ofn.lpstrInitialDir && *ofn.lpstrInitialDir) {
    std::string dir = fd::NormalizePath(ofn.lpstrInitialDir);
    if (fd::IsFolder(dir)) return dir;
  }
  // A bare name says nothing about a folder, so only one with a slash is considered.
  if (initialName.find('/') != std::string::npos) {
    std::string dir = fd::ParentFolder(fd::NormalizePath(initialName));
    if (fd::IsFolder(dir)) return dir;
  }
  return fd::NormalizePath(".");
}

RECT PlaceFileDialog(HWND top, int width, int height) {
  RECT work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  RECT around = work;
  // A hidden or minimized owner has no useful place on screen, so the dialog is centred on the
  // work area as it is without an owner.
  if (top && IsWindowVisible(top) && !IsIconic(top)) GetWindowRect(top, &around);
  // Centred, then pushed back inside: in a work area from 0 to 1000, a width of 500 over an owner
  // from 800 to 1200 would start at 750 and is moved to 500. The left edge is applied last, so a
  // dialog wider than the work area keeps its left side visible.
  int x = std::max(work.Left, std::min(around.Left + (around.Width() - width) / 2, work.Right - width));
  int y = std::max(work.Top, std::min(around.Top + (around.Height() - height) / 2, work.Bottom - height));
  return Bounds(x, y, width, height);
}

bool Run(OPENFILENAME* ofn, bool save) {
  // The checks that follow each leave their own error and return before any window or font exists,
  // so they have nothing to release.
  LastError() = 0;
  if (!ofn) {
    LastError() = CDERR_INITIALIZATION;
    return false;
  }
  if (ofn->lStructSize != sizeof(OPENFILENAME)) {
    LastError() = CDERR_STRUCTSIZE;
    return false;
  }
  if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
    LastError() = FNERR_INVALIDFILENAME;
    return false;
  }
  HWND owner = ofn->hwndOwner;
  if (owner && !IsWindow(owner)) {
    LastError() = CDERR_DIALOGFAILURE;
    return false;
  }
  EnsureFileDialogClass();

  Dialog d;
  d.ofn = ofn;
  d.save = save;
  d.title = ofn->lpstrTitle && *ofn->lpstrTitle ? ofn->lpstrTitle : UiText(save ? "Save As" : "Open");
  d.types = fd::ParseFilter(ofn->lpstrFilter);
  // Counts from 1 for the caller and from 0 here. With 3 types, 2 selects the second, while 0 or 5
  // falls back to the first.
  std::size_t typeIndex = ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= d.types.size() ? ofn->nFilterIndex - 1 : 0;
  if (!d.types.empty()) d.patterns = d.types[typeIndex].patterns;
  // Bounded by the buffer's size, so a text without a terminating null is not read past its end.
  std::string initialName(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
  std::string start = StartFolder(*ofn, initialName);

  NONCLIENTMETRICS metrics;
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT font = CreateFontIndirect(&metrics.lfMessageFont);
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;
  DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  RECT frame{0, 0, kWidth, kHeight};
  // Turns the client size the layout is made for into the size of the whole window, caption and
  // frame included.
  AdjustWindowRectEx(&frame, style, false, exStyle);
  HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  RECT at = PlaceFileDialog(top, frame.Width(), frame.Height());
  // Hands the window a pointer to `d`, which therefore must stay in place until the modal loop has
  // ended.
  d.hwnd = CreateWindowEx(exStyle, kDialogClass, d.title, style, at.Left, at.Top, at.Width(), at.Height(), top,
                          0, nullptr, &d);
  if (!d.hwnd) {
    DeleteObject(font);
    LastError() = CDERR_DIALOGFAILURE;
    return false;
  }
  // The controls must exist before Navigate, which fills the list and the folder field and sets
  // the Up button.
  MakeControls(d, font);
  // Selecting by message sends no CBN_SELCHANGE, so the folder is not listed here; the first
  // Navigate below does it.
  if (!d.types.empty()) SendMessage(GetDlgItem(d.hwnd, kType), CB_SETCURSEL, typeIndex);
  SetWindowText(GetDlgItem(d.hwnd, kName), std::string(fd::BaseName(initialName)));

  // The owner's top-level window is disabled before the dialog shows, and the result goes to
  // RunModalDialog.
  bool disabledOwner = DisableDialogOwner(top);
  ShowWindow(d.hwnd, SW_SHOW);
  // An unreadable start folder is reported once the dialog shows; the root
  // is the last resort so that the user can still browse.
  if (!Navigate(d, start)) Navigate(d, "/");
  SelectName(d);

  RunModalDialog(d.hwnd, owner, top, disabledOwner, d.done);
  // The controls draw with this font, so it can go only after the modal loop.
  DeleteObject(font);
  return d.chosen;
}

}  // namespace

bool GetOpenFileName(OPENFILENAME* ofn) { return Run(ofn, false); }
bool GetSaveFileName(OPENFILENAME* ofn) { return Run(ofn, true); }
DWORD CommDlgExtendedError() { return LastError(); }

}  // namespace platform
