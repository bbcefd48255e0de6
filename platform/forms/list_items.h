// The items of a list box or combo box as a string list: in the window
// while it exists (through its LB_ or CB_ messages), kept in the control
// while it has none, and carried over when the window is made or destroyed.
#pragma once

#include <string>

#include "platform/forms/wincontrol.h"
#include "platform/rtl/stringlist.h"

namespace platform {

// The messages of one kind of list window.
struct TListMessages {
    UINT addString, insertString, deleteString, resetContent, getCount, getText, getTextLen,
        getItemData, setItemData, getCurSel, setCurSel;
};

extern const TListMessages ListBoxMessages;
extern const TListMessages ComboBoxMessages;

class TListWindowStrings : public Derive<TListWindowStrings, TStrings> {
public:
    TListWindowStrings(TWinControl* control, const TListMessages& messages);

    int Count() const override;
    std::string Get(int index) const override;
    TObject* GetObject(int index) const override;
    // Keeps the object of the entry.
    void Put(int index, const std::string& text) override;
    void PutObject(int index, TObject* object) override;
    void Insert(int index, const std::string& text) override;
    void InsertObject(int index, const std::string& text, TObject* object) override;
    // In a sorted list: at the sorted position.
    int Add(const std::string& text) override;
    int AddObject(const std::string& text, TObject* object) override;
    void Delete(int index) override;
    void Clear() override;

    // Whether the items kept without a window are sorted as the window sorts.
    void SetSorted(bool sorted);
    // The control made its window: the kept items go into it.
    void WindowCreated();
    // The control is about to destroy its window: its items are kept.
    void WindowDestroying();

protected:
    void SetUpdateState(bool updating) override;

private:
    HWND Window() const;
    void CheckIndex(int index, int limit) const;

    TWinControl* control_;
    const TListMessages& messages_;
    TStringList kept_;
};

}  // namespace platform
