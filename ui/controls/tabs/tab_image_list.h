// The tab control's wrapper around its image list: it watches the list for
// changes and for its destruction, reports the image size as the tabs see
// it, and draws an image directly or from a cached copy turned a quarter
// turn for vertical tab text, one copy per image and background colour.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/geometry.h"

namespace platform {
class TBitmap;
class TCanvas;
class TChangeLink;
class TCustomImageList;
class TComponent;
}  // namespace platform

namespace foundation {
class TcxFreeNotificator;
}

namespace controls {

class TcxPCImageList {
public:
    TcxPCImageList();
    ~TcxPCImageList();
    TcxPCImageList(const TcxPCImageList&) = delete;
    TcxPCImageList& operator=(const TcxPCImageList&) = delete;

    platform::TCustomImageList* BaseImages() const { return base_; }
    void SetBaseImages(platform::TCustomImageList* list);
    // 0 none, 1 a quarter turn counter-clockwise, 2 clockwise.
    int RotationAngle() const { return angle_; }
    void SetRotationAngle(int angle);
    platform::TSize GetImageSize() const;
    void Draw(platform::TCanvas* canvas, int x, int y, int index, std::uint32_t backgroundColor, bool enabled);

    // The control's image-change operation.
    std::function<void()> OnChange;
    // Paints the background under an image into its bitmap.
    std::function<void(platform::TBitmap* bitmap)> OnPrepareBitmap;
    // Whether the painter paints natively (copies are then transparent).
    std::function<bool()> UsesNativeTheme;
    // How many rotated copies were made (built once per colour).
    int BuiltCopies() const { return builtCopies_; }

private:
    struct RotatedImage {
        std::uint32_t color = 0;
        std::unique_ptr<platform::TBitmap> bitmap;
        bool valid = false;
    };
    bool HasImages() const;
    void BaseChanged();
    void RebuildCopies();

    std::unique_ptr<platform::TChangeLink> changeLink_;
    platform::TCustomImageList* base_ = nullptr;
    std::unique_ptr<foundation::TcxFreeNotificator> freeNotificator_;
    int angle_ = 0;
    std::vector<RotatedImage> rotated_;
    int builtCopies_ = 0;
};

}  // namespace controls
