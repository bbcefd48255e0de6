// The list that drops down from a combo-box item on a bar: a top-level tool
// window that shows its selection as focused without taking the focus,
// framed by the bar painter's border, that follows the mouse and can take
// over a press begun on the combo.
#pragma once

#include "platform/forms/std_listbox.h"
#include "ui/bars/core/bar_types.h"

namespace foundation {
class TcxObjectLink;
}

namespace bars {

class TdxBarCustomCombo;

class TdxBarDropDownListBox : public platform::Derive<TdxBarDropDownListBox, platform::TCustomListBox> {
public:
    explicit TdxBarDropDownListBox(platform::TComponent* owner);
    ~TdxBarDropDownListBox() override;
    static void DeclareMessages(platform::TMessageMap<TdxBarDropDownListBox>& map);

    // Set when the list drops down.
    TdxBarCustomCombo* Combo() const;
    void SetCombo(TdxBarCustomCombo* combo);
    // The list dropped down while the button was still held on the combo:
    // the press moves over to the list once the mouse enters it.
    bool MouseDownPending() const { return mouseDownPending_; }
    void SetMouseDownPending(bool value) { mouseDownPending_ = value; }

    // The combo's manager's painter; none without a combo.
    TdxBarPainter* Painter() const;

protected:
    void CreateParams(platform::TCreateParams& params) override;
    // The combo draws the focus rectangle with its entry.
    bool DrawsFocusRect() override { return false; }
    void CreateWnd() override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void Click() override;

private:
    int BorderSize() const;
    void WMEraseBkgnd(platform::TMessage& m);
    void WMNCCalcSize(platform::TMessage& m);
    void WMNCPaint(platform::TMessage& m);
    void WMCaptureChanged(platform::TMessage& m);
    void WMLButtonUp(platform::TMessage& m);

    foundation::TcxObjectLink* comboLink_ = nullptr;
    bool mouseDownPending_ = false;
};

}  // namespace bars
