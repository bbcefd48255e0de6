// Graphics as objects: the abstract picture a canvas can draw (TGraphic)
// with its size, transparency, change notification and stream and file
// input and output, and the error a damaged or unknown image raises.
#pragma once

#include <string>

#include "platform/base/geometry.h"
#include "platform/rtl/event.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/persistent.h"

namespace platform {

class TCanvas;
class TStream;

class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};
class EInvalidGraphicOperation : public Exception {
public:
    using Exception::Exception;
};

class TGraphic : public Derive<TGraphic, TPersistent> {
public:
    using CreateArg = TObject*;
    // The argument is ignored; it lets the file-format registry create any
    // graphic class through its class reference.
    explicit TGraphic(TObject* = nullptr) {}

    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int width) = 0;
    virtual void SetHeight(int height) = 0;
    virtual bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool value);
    bool Modified() const { return modified_; }
    void SetModified(bool value);

    virtual void LoadFromStream(TStream& stream) = 0;
    virtual void SaveToStream(TStream& stream) = 0;
    // Raise EFOpenError / EFCreateError for files that cannot be used.
    virtual void LoadFromFile(const std::string& fileName);
    virtual void SaveToFile(const std::string& fileName);

    TNotifyEvent OnChange;

protected:
    friend class TCanvas;
    // Draws the graphic stretched over `rect` of the canvas.
    virtual void Draw(TCanvas* canvas, const TRect& rect) = 0;
    virtual void Changed(TObject* sender);

private:
    bool transparent_ = false;
    bool modified_ = false;
};

}  // namespace platform
