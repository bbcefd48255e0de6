// The items of a list box or combo box as a string list: in the window
// while it exists (through its LB_ or CB_ messages), kept in the control
// while it has none, and carried over when the window is made or destroyed.
#pragma once

#include <functional>
#include <string>
#include <vector>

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

// Moves a kept item index as OnKeptShift tells (-1 when its item went).
void ShiftKeptIndex(int& kept, int index, int delta);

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

    // Whether items added without a window go where a sorted window puts
    // them. Sorts the kept items; returns where each went.
    std::vector<int> SetSorted(bool sorted);
    // Told when a kept item is inserted (+1) or deleted (-1) at an index, or
    // all are cleared (index -1), so that a kept selection moves as the
    // window's would.
    std::function<void(int index, int delta)> OnKeptShift;

    // The control made its window: the kept items go into it. Returns where
    // each kept item went (a sorted window orders them anew).
    std::vector<int> WindowCreated();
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
    bool sorted_ = false;
};

}  // namespace platform
