// The demo's drop-down: a stop picker (a container around an edit with a
// drop-down arrow beside it) whose popup window lists the stops. The list
// follows the mouse; a click or Enter picks a stop, Escape or a press
// elsewhere closes the list.
#pragma once

#include <string>
#include <vector>

#include "ui/foundation/containers/container.h"
#include "ui/foundation/containers/custom_popup_window.h"
#include "ui/foundation/containers/inner_list_box.h"

namespace platform {
class TEdit;
}

namespace demo {

class TStopPicker;

// The list inside the popup: it makes the line under the mouse current.
class TStopListBox : public platform::Derive<TStopListBox, foundation::TcxCustomInnerListBox> {
public:
    using Derive::Derive;

protected:
    void MouseMove(platform::TShiftState shift, int x, int y) override;
};

// The popup's content: the list in a container of its own.
class TStopList : public platform::Derive<TStopList, foundation::TcxContainer> {
public:
    explicit TStopList(platform::TComponent* owner);
    TStopListBox* List() const { return list_; }

private:
    TStopListBox* list_;
};

class TStopPopup : public platform::Derive<TStopPopup, foundation::TcxCustomPopupWindow> {
public:
    explicit TStopPopup(TStopPicker* picker);
    TStopListBox* List() const { return list_->List(); }
    bool ConsumesOwnerClick(platform::HWND window, platform::UINT message, const platform::TPoint& p) override;

private:
    TStopPicker* picker_;
    TStopList* list_;
};

class TStopPicker : public platform::Derive<TStopPicker, foundation::TcxContainer> {
public:
    static constexpr int kArrowWidth = 17, kRows = 8;

    explicit TStopPicker(platform::TComponent* owner);
    ~TStopPicker() override;
    static void DeclareMessages(platform::TMessageMap<TStopPicker>& map);

    void SetStops(const std::vector<std::string>& stops);
    platform::TEdit* Edit() const { return edit_; }
    TStopPopup* Popup() const { return popup_; }
    // The drop-down arrow, in the picker's coordinates.
    platform::TRect ArrowRect();
    bool InArrow(const platform::TPoint& screenPoint);
    // Opens the list under the picker with the current stop selected.
    void DropDown();
    // Takes the list's current line as the stop and closes the list.
    void Pick();
    // A press on the arrow that closes the list must not open it again.
    void IgnoreNextArrowPress() { ignoreArrowPress_ = true; }

protected:
    void CalculateViewInfo(const platform::TPoint& p, bool hotTrackingAllowed) override;
    void Paint() override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;

private:
    void CMDropDown(platform::TMessage& m);
    void EditKeyDown(platform::TObject* sender, std::uint16_t& key, platform::TShiftState shift);
    void ListKeyDown(platform::TObject* sender, std::uint16_t& key, platform::TShiftState shift);

    platform::TEdit* edit_;
    TStopPopup* popup_;
    std::vector<std::string> stops_;
    bool ignoreArrowPress_ = false;
};

}  // namespace demo
