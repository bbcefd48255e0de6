// The fading helpers of a toolbar window: its mark and each button of a
// maximised MDI child's minimise, restore and close group blend between
// their normal and hot looks while the mouse comes and goes, for painters
// that fade.
#pragma once

#include <memory>

#include "ui/foundation/fading/fader.h"

namespace platform {
class TCanvas;
}

namespace bars {

class TdxBarControl;

class TdxBarControlMarkFadingHelper
    : public platform::Derive<TdxBarControlMarkFadingHelper, foundation::TdxFadingObjectHelper> {
public:
    explicit TdxBarControlMarkFadingHelper(TdxBarControl* window) : window_(window) {}

protected:
    // The window can fade, its mark shows and is not dropped down.
    bool CanFadeNow() override;
    void RepaintFaded() override;
    // The mark's background in the normal and the hot state, drawn by the
    // painter's fading interface.
    void MakeFadeImages(std::unique_ptr<foundation::TdxGPImage>& cold,
                        std::unique_ptr<foundation::TdxGPImage>& hot) override;

private:
    TdxBarControl* window_;
};

class TdxBarControlMDIButtonFadingHelper
    : public platform::Derive<TdxBarControlMDIButtonFadingHelper, foundation::TdxFadingObjectHelper> {
public:
    // `index`: 0 minimise, 1 restore, 2 close.
    TdxBarControlMDIButtonFadingHelper(TdxBarControl* window, int index) : window_(window), index_(index) {}

protected:
    bool CanFadeNow() override;
    void RepaintFaded() override;
    // The button painted normal and hot.
    void MakeFadeImages(std::unique_ptr<foundation::TdxGPImage>& cold,
                        std::unique_ptr<foundation::TdxGPImage>& hot) override;

private:
    TdxBarControl* window_;
    int index_;
};

}  // namespace bars
