// The open, save and picture dialogs: their properties turned into the
// window system's dialog request and its answer read back.
#include "platform/forms/dialogs.h"

#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/picture.h"
#include "platform/forms/screen.h"
#include "platform/rtl/textcase.h"
#include "platform/user/file_dialog.h"

namespace platform {

namespace {

// "Name|pattern|..." as the window system's "Name\0pattern\0...\0\0".
std::string DialogFilter(const std::string& filter) {
    // Bars are replaced in place, so "Text|*.txt" keeps its length and becomes "Text\0*.txt"
    // before the ending is added.
    std::string out = filter;
    for (char& c : out)
        if (c == '|') c = '\0';
    // The first zero ends the last pattern and the second is the empty string that closes the
    // list. Both count in the string's length, so c_str() hands over the whole list.
    out.push_back('\0');
    out.push_back('\0');
    return out;
}

struct OptionFlag {
    TOpenOption option;
    DWORD flag;
};

// Run adds the flag of each pair whose option is set. An option reaches the dialog's request only
// through a row here.
constexpr OptionFlag kOptionFlags[] = {
    {ofReadOnly, OFN_READONLY},           {ofOverwritePrompt, OFN_OVERWRITEPROMPT},
    {ofHideReadOnly, OFN_HIDEREADONLY},   {ofNoChangeDir, OFN_NOCHANGEDIR},
    {ofPathMustExist, OFN_PATHMUSTEXIST}, {ofFileMustExist, OFN_FILEMUSTEXIST},
    {ofEnableSizing, OFN_ENABLESIZING},
};

// Room for any path the dialog may return.
constexpr std::size_t kPathRoom = 32768;

}  // namespace

TOpenDialog::TOpenDialog(TComponent* owner) : Derive(owner), files_(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

// Only one leading dot goes, so ".txt" is kept as "txt". Run passes this form to the dialog and
// later compares it with an extension that has no dot either.
void TOpenDialog::SetDefaultExt(const std::string& value) {
    defaultExt_ = !value.empty() && value.front() == '.' ? value.substr(1) : value;
}

bool TOpenDialog::Execute() { return Run(false); }

// The results are read back only after the user confirms. A cancelled dialog leaves the name, file
// list, filter index and options as they were.
bool TOpenDialog::Run(bool save) {
    const std::string filter = DialogFilter(filter_);
    // The buffer carries the offered name in and the chosen path out. It is zero-filled and at
    // least one byte longer than the name, so the copied name is terminated.
    std::vector<char> path(std::max(kPathRoom, fileName_.size() + 1), '\0');
    fileName_.copy(path.data(), fileName_.size());
    OPENFILENAME ofn;
    // HandleAllocated is asked first so that a form without a window is passed over, and the
    // application's window becomes the owner instead.
    if (Screen && Screen->ActiveForm() && Screen->ActiveForm()->HandleAllocated())
        ofn.hwndOwner = Screen->ActiveForm()->WindowHandle();
    else if (Application)
        ofn.hwndOwner = Application->Handle();
    // The test is on filter_ because the converted text is not empty even for an empty filter: it
    // still holds its two closing zeros.
    ofn.lpstrFilter = filter_.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(std::max(0, filterIndex_));
    ofn.lpstrFile = path.data();
    ofn.nMaxFile = static_cast<DWORD>(path.size());
    ofn.lpstrInitialDir = initialDir_.empty() ? nullptr : initialDir_.c_str();
    ofn.lpstrTitle = title_.empty() ? nullptr : title_.c_str();
    ofn.lpstrDefExt = defaultExt_.empty() ? nullptr : defaultExt_.c_str();
    for (const OptionFlag& f : kOptionFlags)
        if (options_ & f.option) ofn.Flags |= f.flag;

    FireEvent(OnShow, this);
    if (Application) Application->ModalStarted();
    bool chosen = false;
    try {
        chosen = save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
    } catch (...) {
        // ModalFinished must follow ModalStarted on this path too, or the application would stay
        // in its modal state after the exception.
        if (Application) Application->ModalFinished();
        throw;
    }
    if (Application) Application->ModalFinished();
    FireEvent(OnClose, this);
    if (!chosen) return false;

    fileName_ = path.data();
    files_->Clear();
    files_->Add(fileName_);
    filterIndex_ = static_cast<int>(ofn.nFilterIndex);
    // Both bits describe the last answer, so they are cleared before this answer sets them again.
    options_ &= ~static_cast<TOpenOptions>(ofReadOnly | ofExtensionDifferent);
    if (ofn.Flags & OFN_READONLY) options_ |= ofReadOnly;
    // nFileExtension is the offset just past the dot: for "C:\a\b.txt" it is 7, which gives "txt".
    // Zero stands for no extension.
    const std::string extension = ofn.nFileExtension ? fileName_.substr(ofn.nFileExtension) : std::string();
    if (!AnsiSameText(extension, defaultExt_)) options_ |= ofExtensionDifferent;
    return true;
}

bool TSaveDialog::Execute() { return Run(true); }

TOpenPictureDialog::TOpenPictureDialog(TComponent* owner) : Derive(owner) {
    // TSavePictureDialog inherits this constructor, so it gets the same filter and replaces only
    // Execute.
    SetFilter(TPicture::GraphicFilter(ClassRef<TGraphic>::Of<TGraphic>()));
}

bool TSavePictureDialog::Execute() { return Run(true); }

}  // namespace platform
