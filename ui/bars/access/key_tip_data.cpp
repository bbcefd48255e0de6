// Key-tip records.
#include "ui/bars/access/key_tip_data.h"

#include <algorithm>
#include <map>

#include "platform/rtl/textcase.h"
#include "ui/bars/access/bar_accessibility_helper.h"

namespace bars {

TdxBarKeyTipData::TdxBarKeyTipData(const TdxBarKeyTipInfo& info) : info_(info) {
    if (info_.Helper) info_.Helper->_AddRef();
}

TdxBarKeyTipData::~TdxBarKeyTipData() {
    if (info_.Helper) info_.Helper->_Release();
}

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

std::string KeyTipSuffix(int total, int k) {
    const std::string number = std::to_string(k + 1);
    const std::size_t width = std::to_string(total).size();
    return std::string(width > number.size() ? width - number.size() : 0, '0') + number;
}

// Equal tips are grouped and a sorted order finds the tips that begin
// another, so a pass costs a sort rather than a comparison of every pair.
void MakeKeyTipsUnique(TdxBarKeyTipDataList& list) {
    for (bool changed = true; changed;) {
        changed = false;
        std::map<std::string, std::vector<TdxBarKeyTipData*>> groups;
        for (const auto& data : list) groups[data->Info().KeyTip].push_back(data.get());
        for (auto& [text, group] : groups) {
            if (group.size() < 2) continue;
            const int total = static_cast<int>(group.size());
            for (int k = 0; k < total; ++k) group[static_cast<std::size_t>(k)]->SetKeyTip(text + KeyTipSuffix(total, k));
            changed = true;
        }
        if (changed) continue;
        // Unique texts now: in sorted order a text that begins others is
        // directly followed by one of them.
        for (auto it = groups.begin(); it != groups.end(); ++it) {
            auto next = std::next(it);
            if (next == groups.end() || next->first.compare(0, it->first.size(), it->first) != 0) continue;
            it->second.front()->SetKeyTip(it->first + "1");
            changed = true;
        }
    }
}

}  // namespace bars
