// The style objects assigned to a bar item, one per style slot, with a
// snapshot of what each style held when last seen, so that the item learns
// whether a style change needs a relayout (font) or only a repaint (colours).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/colors.h"
#include "platform/rtl/event.h"
#include "ui/foundation/core/interfaces.h"
#include "ui/foundation/lookandfeel/styles.h"

namespace bars {

// What a style change means for the item's controls.
enum TdxBarStyleChangeKind : std::uint8_t { sckColors = 0, sckFont = 1, sckNone = 2 };

class TdxBarItemStylesData : public platform::Derive<TdxBarItemStylesData, foundation::TcxInterfacedPersistent>,
                             public foundation::IcxStyleListener {
public:
    using TChangeEvent = platform::TEvent<void(TdxBarStyleChangeKind kind)>;

    explicit TdxBarItemStylesData(int slotCount = 1);
    ~TdxBarItemStylesData() override;

    int SlotCount() const { return static_cast<int>(slots_.size()); }
    // Null for an empty slot or an index out of range.
    foundation::TcxStyle* GetStyle(int index) const;
    void SetStyle(int index, foundation::TcxStyle* style);

    // Called by the style objects.
    void StyleChanged(foundation::TcxStyle* style);
    void StyleRemoved(foundation::TcxStyle* style);

    // Collects the changes made until the last EndChange and reports the
    // strongest of them once.
    void BeginChange();
    void EndChange();

    TChangeEvent OnChange;

    void StyleModified(foundation::TcxCustomStyle* sender) override;
    void StyleRemoving(foundation::TcxCustomStyle* sender) override;

private:
    struct FontData {
        int height = 0;
        int pitch = 0;
        unsigned style = 0;
        unsigned charset = 0;
        std::string faceName;
        bool operator==(const FontData&) const = default;
    };
    struct Slot {
        foundation::TcxStyleValues assignedValues = 0;
        platform::TColor color = 0;
        FontData font;
        platform::TColor textColor = 0;
        foundation::TcxStyle* style = nullptr;
        // The same object as its base: a style being freed is only that.
        foundation::TcxCustomStyle* base = nullptr;
    };

    int SlotsHolding(const foundation::TcxCustomStyle* base) const;
    void ClearSlotsOf(foundation::TcxCustomStyle* base);
    void UpdateSlot(int index);
    void Notify(TdxBarStyleChangeKind kind);

    std::vector<Slot> slots_;
    int lockCount_ = 0;
    TdxBarStyleChangeKind pending_ = sckNone;
    bool destroying_ = false;
};

}  // namespace bars
