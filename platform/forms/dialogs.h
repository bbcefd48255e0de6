// The common dialog components: the open and save dialogs over the window
// system's file dialogs (file name, "Name|pattern" filter, default
// extension, initial folder, title and options), and the picture dialogs
// whose filter comes from the picture file-format registry.
#pragma once

#include <memory>
#include <string>

#include "platform/rtl/component.h"
#include "platform/rtl/stringlist.h"

namespace platform {

enum TOpenOption : unsigned {
    ofReadOnly = 1u << 0, ofOverwritePrompt = 1u << 1, ofHideReadOnly = 1u << 2, ofNoChangeDir = 1u << 3,
    ofShowHelp = 1u << 4, ofNoValidate = 1u << 5, ofAllowMultiSelect = 1u << 6,
    ofExtensionDifferent = 1u << 7, ofPathMustExist = 1u << 8, ofFileMustExist = 1u << 9,
    ofCreatePrompt = 1u << 10, ofShareAware = 1u << 11, ofNoReadOnlyReturn = 1u << 12,
    ofNoTestFileCreate = 1u << 13, ofEnableSizing = 1u << 14,
};
using TOpenOptions = unsigned;

class TCommonDialog : public Derive<TCommonDialog, TComponent> {
public:
    using Derive::Derive;
    // Shows the dialog modally; true when the user confirmed it.
    virtual bool Execute() = 0;

    TNotifyEvent OnShow;
    TNotifyEvent OnClose;
};

class TOpenDialog : public Derive<TOpenDialog, TCommonDialog> {
public:
    explicit TOpenDialog(TComponent* owner);
    ~TOpenDialog() override;

    // The chosen path after Execute; the name offered before it.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& value) { fileName_ = value; }
    // The chosen paths (the one chosen file).
    TStrings* Files() const { return files_.get(); }
    // "Description|pattern;pattern|Description|pattern..."
    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& value) { filter_ = value; }
    // The filter entry shown first, from 1; the one chosen after Execute.
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int value) { filterIndex_ = value; }
    // Added to a name typed without an extension (no dot).
    const std::string& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const std::string& value);
    // The folder shown first; empty for the current directory.
    const std::string& InitialDir() const { return initialDir_; }
    void SetInitialDir(const std::string& value) { initialDir_ = value; }
    // The caption; empty for the window system's own.
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& value) { title_ = value; }
    TOpenOptions Options() const { return options_; }
    void SetOptions(TOpenOptions value) { options_ = value; }

    bool Execute() override;

protected:
    bool Run(bool save);

private:
    std::string fileName_;
    std::unique_ptr<TStringList> files_;
    std::string filter_;
    int filterIndex_ = 1;
    std::string defaultExt_;
    std::string initialDir_;
    std::string title_;
    TOpenOptions options_ = ofHideReadOnly | ofEnableSizing;
};

class TSaveDialog : public Derive<TSaveDialog, TOpenDialog> {
public:
    using Derive::Derive;
    bool Execute() override;
};

// An open dialog whose filter lists the registered picture formats.
class TOpenPictureDialog : public Derive<TOpenPictureDialog, TOpenDialog> {
public:
    explicit TOpenPictureDialog(TComponent* owner);
};

class TSavePictureDialog : public Derive<TSavePictureDialog, TOpenPictureDialog> {
public:
    using Derive::Derive;
    bool Execute() override;
};

}  // namespace platform
