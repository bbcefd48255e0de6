// The inner list box of the check list box: owner-drawn items with their
// checks and images, the metrics of an item, and the checks under the
// mouse (hot, pressed, toggled on press or release, double clicks).
#pragma once

#include <memory>
#include <string>

#include "platform/rtl/event.h"
#include "ui/controls/lists/check_list_items.h"
#include "ui/controls/lists/list_box.h"

namespace platform {
class TBitmap;
}

namespace controls {

class TcxCustomCheckListBox;

using TcxClickCheckEvent = platform::TEvent<void(platform::TObject* sender, int index,
                                                 editors::TcxCheckBoxState prevState,
                                                 editors::TcxCheckBoxState newState)>;

// The six spacings of an item, in pixels.
struct TcxCheckListBoxMetrics {
    int CheckFrameWidth = 1;
    int ContentOffset = 0;
    int ImageFrameWidth = 1;
    int CheckAreaGap = 1;
    int TextOffset = 2;
    int TextWidthCorrection = 3;
};

class TcxCustomInnerCheckListBox : public platform::Derive<TcxCustomInnerCheckListBox, TcxInnerListBox> {
public:
    explicit TcxCustomInnerCheckListBox(platform::TComponent* owner);
    ~TcxCustomInnerCheckListBox() override;

    TcxCustomCheckListBox* CheckListBox() const;
    TcxCheckListBoxItems* CheckItems() const { return items_.get(); }
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool value) { allowGrayed_ = value; }
    bool AllowDblClickToggle() const { return allowDblClickToggle_; }
    void SetAllowDblClickToggle(bool value) { allowDblClickToggle_ = value; }
    // Created on first use; its change measures the items again.
    platform::TBitmap* Glyph();
    platform::TBitmap* GlyphIfAny() const { return glyph_.get(); }
    void FreeGlyph();
    int GlyphCount() const { return glyphCount_; }
    void SetGlyphCount(int value);
    int HotCheckIndex() const { return hotCheck_; }
    int PressedCheckIndex() const { return pressedCheck_; }

    virtual int CheckAreaWidth();
    virtual TcxCheckListBoxMetrics GetMetrics() { return {}; }
    virtual int CalcItemHeight();
    virtual void InvalidateAll();
    virtual void InvalidateItem(int index);
    virtual void DoClickCheck(int index, editors::TcxCheckBoxState oldState, editors::TcxCheckBoxState newState);

    platform::TSize CheckSize();
    platform::TSize TextExtent(const std::string& text);
    // The check of an item in client coordinates (empty without checks).
    platform::TRect CheckRect(int index);
    // The item whose check is at the point; -1 for none.
    int CheckAt(const platform::TPoint& p);
    // The user's toggle of an item: only an existing, enabled item of a
    // list that may change.
    void Toggle(int index);
    void ItemsChanged(platform::TCollectionItem* item);
    // Sets the line height from the font, checks and images, then repaints.
    void UpdateItemHeight();

    data::TcxCustomDataBinding* ContainerBinding() override;

    TcxClickCheckEvent OnClickCheck;

protected:
    bool ReadOnlyClicks() override;
    void DrawItem(int index, platform::TRect rect, platform::TOwnerDrawState state) override;
    void KeyPress(char16_t& key) override;
    void DblClick() override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void WndProc(platform::TMessage& message) override;

private:
    void SetHotCheck(int index);
    void SetPressedCheck(int index);
    void InvalidateCheck(int index);
    void RebuildLines();

    bool allowGrayed_ = false;
    bool allowDblClickToggle_ = true;
    std::unique_ptr<TcxCheckListBoxItems> items_;
    std::unique_ptr<platform::TBitmap> glyph_;
    int glyphCount_ = 6;
    int hotCheck_ = -1;
    int pressedCheck_ = -1;
    // The item whose check the last press hit, and whether it showed whole.
    int downCheck_ = -1;
    bool downCheckWhole_ = false;
    bool dblClickOnCheck_ = false;
};

}  // namespace controls
