// The one hint window of the bars: it shows whichever hint layout the item
// under the mouse asks for, and takes the rounded screen-tip shape while it
// shows a screen tip.
#pragma once

#include <memory>
#include <string>

#include "ui/bars/core/bar_types.h"
#include "ui/foundation/controls/hint_window.h"

namespace bars {

class IdxBarHintOwner;
class TdxBarCustomHintViewInfo;

class TdxBarHintWindow : public platform::Derive<TdxBarHintWindow, foundation::TcxBaseHintWindow> {
public:
    explicit TdxBarHintWindow(platform::TComponent* owner);
    ~TdxBarHintWindow() override;
    static void DeclareMessages(platform::TMessageMap<TdxBarHintWindow>& map);

    // The manager's current hint object, when it answers for its hint.
    virtual void GetHintOwner(TdxBarManager* manager, IdxBarHintOwner*& owner);
    virtual int HidePause();
    virtual int ShowDelay();
    virtual void RecreateForShape();
    // Shows the hint of the manager's hint object; false (nothing shown)
    // when its layout is empty.
    virtual bool ActivateForItem(TdxBarManager* manager, const std::string& hint, const std::string& shortCut);

    bool IsScreenTipShape() const { return screenTipShape_; }
    // Hides the window and re-creates it when the shape changes.
    void SetScreenTipShape(bool value);
    TdxBarCustomHintViewInfo* ViewInfo() const { return viewInfo_.get(); }

protected:
    void Paint() override;

private:
    void WMShowWindow(platform::TMessage& m);
    void WMSize(platform::TMessage& m);

    bool screenTipShape_ = false;
    std::unique_ptr<TdxBarCustomHintViewInfo> viewInfo_;
};

}  // namespace bars
