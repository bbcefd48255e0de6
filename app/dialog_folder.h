// The folder the open and save dialogs start in: the current directory,
// which a dialog moves to the folder of the file the user chose. A save
// that fails moves it back, so that the next dialog starts where the last
// file was taken, not where none could be written.
#pragma once

#include <filesystem>
#include <system_error>

namespace app {

class TDialogFolderKept {
public:
    TDialogFolderKept() : folder_(std::filesystem::current_path(error_)) {}
    ~TDialogFolderKept() {
        if (!kept_ && !error_) std::filesystem::current_path(folder_, error_);
    }
    TDialogFolderKept(const TDialogFolderKept&) = delete;
    TDialogFolderKept& operator=(const TDialogFolderKept&) = delete;

    // The file was taken: the dialogs start in its folder from now on.
    void Taken() { kept_ = true; }

private:
    std::error_code error_;
    std::filesystem::path folder_;
    bool kept_ = false;
};

}  // namespace app
