// A key tip as the keyboard navigation shows it: the description an
// element's accessibility helper fills (text, place, alignment, whether it
// is visible and enabled, what runs when it is chosen), and the record that
// keeps a copy of it with the tip's window while the tip is shown.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "ui/bars/core/bar_types.h"

namespace bars {

class TdxBarAccessibilityHelper;

// Alignment codes of a key tip against its base point: 0 none, 1 at the
// start, 2 centred, 3 at the end.
struct TdxBarKeyTipInfo {
    std::string KeyTip;
    platform::TPoint BasePoint;
    int HorzAlign = 0;
    int VertAlign = 0;
    bool Visible = false;
    bool Enabled = false;
    TdxBarAccessibilityHelper* Helper = nullptr;
    // Runs when the tip is chosen (an operation of the element's helper).
    std::function<void(TdxBarAccessibilityHelper* sender)> OnExecute;
};

// Makes and frees the windows of key tips (the bar windows that show them).
class IdxBarKeyTipWindowsManager {
public:
    virtual platform::TObject* CreateKeyTipWindow(const std::string& text, const platform::TPoint& basePoint,
                                                  int horzAlign, int vertAlign, bool enabled) = 0;
    virtual void DestroyKeyTipWindow(platform::TObject* window) = 0;

protected:
    ~IdxBarKeyTipWindowsManager() = default;
};

// Keeps the element's helper while the record lives: the element may go
// while its tip is shown, and its helper then does nothing when chosen.
class TdxBarKeyTipData {
public:
    explicit TdxBarKeyTipData(const TdxBarKeyTipInfo& info);
    ~TdxBarKeyTipData();
    TdxBarKeyTipData(const TdxBarKeyTipData&) = delete;
    TdxBarKeyTipData& operator=(const TdxBarKeyTipData&) = delete;

    const TdxBarKeyTipInfo& Info() const { return info_; }
    void SetKeyTip(const std::string& text) { info_.KeyTip = text; }
    // The tip's text in upper case (whole characters, Cyrillic too): what the
    // typed text is matched against.
    std::string KeyTipText() const;
    // Asks the manager for a window unless the tip has one.
    void ShowKeyTipWindow(IdxBarKeyTipWindowsManager& manager);
    // Gives the window back when there is one.
    void HideKeyTipWindow(IdxBarKeyTipWindowsManager& manager);
    platform::TObject* KeyTipWindow() const { return window_; }

private:
    TdxBarKeyTipInfo info_;
    platform::TObject* window_ = nullptr;
};

using TdxBarKeyTipDataList = std::vector<std::unique_ptr<TdxBarKeyTipData>>;

// Makes the texts of the tips unique: equal tips get the numbers 1, 2, ...
// padded to the width of their count (F, F, F give F1, F2, F3; ten F give F01
// to F10), and a tip that begins another gets "1" (F beside FI gives F1).
void MakeKeyTipsUnique(TdxBarKeyTipDataList& list);
// The number k + 1 padded with "0" to the digits of `total`.
std::string KeyTipSuffix(int total, int k);

}  // namespace bars
