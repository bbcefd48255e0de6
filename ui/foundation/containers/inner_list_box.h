// The inner list box: the platform list box a list-box container hosts as
// its inner control. It hides its own border, passes its keys, mouse,
// clicks and focus changes on to the container (in the container's
// coordinates), and adds the timed incremental search.
#pragma once

#include <memory>

#include "platform/forms/std_listbox.h"
#include "ui/foundation/containers/container.h"
#include "ui/foundation/containers/incremental_search.h"

namespace foundation {

class TcxCustomInnerListBox : public platform::Derive<TcxCustomInnerListBox, platform::TListBox>,
                              public IcxContainerInnerControl {
public:
    explicit TcxCustomInnerListBox(platform::TComponent* owner);
    ~TcxCustomInnerListBox() override;
    static void DeclareMessages(platform::TMessageMap<TcxCustomInnerListBox>& map);

    unsigned AutoCompleteDelay() const { return search_.Delay(); }
    void SetAutoCompleteDelay(unsigned milliseconds) { search_.SetDelay(milliseconds); }
    bool AutoComplete() const { return autoComplete_; }
    void SetAutoComplete(bool value) { autoComplete_ = value; }
    const std::string& SearchText() const { return search_.Text(); }
    TcxContainer* Container() const { return container_; }
    void SetContainer(TcxContainer* container) { container_ = container; }
    TcxLookAndFeel* LookAndFeel() const { return lookAndFeel_.get(); }

    platform::TWinControl* InnerControlOf() override { return this; }
    TcxContainer* ContainerOf() override { return container_; }

protected:
    virtual void IncrementalSearch(char16_t& key);
    virtual void LookChanged();

    void Click() override;
    void DblClick() override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void KeyUp(std::uint16_t& key, platform::TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void WndProc(platform::TMessage& message) override;
    void DefaultHandler(platform::TMessage& message) override;

private:
    void WMGetDlgCode(platform::TMessage& m);
    void WMSetFocus(platform::TMessage& m);
    void WMKillFocus(platform::TMessage& m);
    void TellContainerFocusChanged();

    TcxIncrementalSearch search_;
    bool autoComplete_ = true;
    std::unique_ptr<TcxLookAndFeel> lookAndFeel_;
    TcxContainer* container_ = nullptr;
};

}  // namespace foundation
