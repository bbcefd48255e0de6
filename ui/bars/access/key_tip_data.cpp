// Key-tip records.
#include "ui/bars/access/key_tip_data.h"

#include "platform/rtl/textcase.h"

namespace bars {

std::string TdxBarKeyTipData::KeyTipText() const { return platform::AnsiUpperCase(info_.KeyTip); }

void TdxBarKeyTipData::ShowKeyTipWindow(IdxBarKeyTipWindowsManager& manager) {
    if (window_) return;
    window_ = manager.CreateKeyTipWindow(KeyTipText(), info_.BasePoint, info_.HorzAlign, info_.VertAlign,
                                         info_.Enabled);
}

void TdxBarKeyTipData::HideKeyTipWindow(IdxBarKeyTipWindowsManager& manager) {
    if (!window_) return;
    platform::TObject* window = window_;
    window_ = nullptr;
    manager.DestroyKeyTipWindow(window);
}

}  // namespace bars
