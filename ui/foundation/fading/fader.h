// Fading: hot-tracked parts of controls blend, frame by frame, from their
// normal image to their highlighted one and back. One fader drives every
// running fade from one 10 ms timer; an object takes part through
// IdxFadingObject (usually a TdxFadingObjectHelper) and, while its fade
// runs, paints the current frame it gets through IdxFadingElementData.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"

#include "ui/foundation/core/interfaces.h"

namespace platform {
class TTimer;
}

namespace foundation {

class TdxGPImage;
class TdxFader;

inline constexpr TInterfaceID IID_IdxFadingObject = "{73AB2A92-CDD9-4F13-965A-DC799DE837F9}";
inline constexpr TInterfaceID IID_IdxFadingElementData = "{982B842D-FF38-4E6E-B7CE-BB608FE193F7}";

class IdxFadingElementData : public IInterface {
public:
    // Draws the current frame; false when there is none.
    virtual bool DrawImage(platform::HDC dc, const platform::TRect& rect) = 0;
    // The current frame (owned by the fade); false when there is none.
    virtual bool GetImage(TdxGPImage*& image) = 0;

protected:
    ~IdxFadingElementData() = default;
};

class IdxFadingObject : public IInterface {
public:
    virtual bool CanFade() = 0;
    // A new frame is ready.
    virtual void FadingRepaint() = 0;
    virtual void FadingBegin(IdxFadingElementData* data) = 0;
    virtual void FadingEnd() = 0;
    // The cold (normal) and hot images, and the frame counts and delays,
    // which arrive filled with the defaults.
    virtual void GetFadingImages(std::unique_ptr<TdxGPImage>& cold, std::unique_ptr<TdxGPImage>& hot,
                                 int& fadeInFrames, int& fadeInDelay, int& fadeOutFrames,
                                 int& fadeOutDelay) = 0;

protected:
    ~IdxFadingObject() = default;
};

enum TdxFadingDirection { fdIn, fdOut };

inline constexpr int dxFadeInDefaultFrames = 4;
inline constexpr int dxFadeInDefaultDelay = 15;
inline constexpr int dxFadeOutDefaultFrames = 12;
inline constexpr int dxFadeOutDefaultDelay = 20;
inline constexpr int dxFadeMaxFrames = 32;
inline constexpr int dxFadeMinDelay = 10;
inline constexpr int dxFadeMaxDelay = 300;
inline constexpr int dxFaderTimerInterval = 10;
inline constexpr int dxFaderMaxFades = 10;

// One running fade.
class TdxFadingElement : public platform::Derive<TdxFadingElement, TcxIUnknownObject>,
                         public IdxFadingElementData {
public:
    TdxFadingElement(TdxFader* fader, platform::TObject* object, IdxFadingObject* fadingObject,
                     TdxFadingDirection direction, std::unique_ptr<TdxGPImage> cold,
                     std::unique_ptr<TdxGPImage> hot, int fadeInFrames, int fadeInDelay, int fadeOutFrames,
                     int fadeOutDelay);
    ~TdxFadingElement() override;

    long QueryInterface(TInterfaceID iid, void** object) override { return TcxIUnknownObject::QueryInterface(iid, object); }
    int _AddRef() override { return -1; }
    int _Release() override { return -1; }

    bool DrawImage(platform::HDC dc, const platform::TRect& rect) override;
    bool GetImage(TdxGPImage*& image) override;

    platform::TObject* Object() const { return object_; }
    TdxFadingDirection Direction() const { return direction_; }
    int Stage() const { return stage_; }
    int FrameCount(TdxFadingDirection direction) const;
    int FrameDelay(TdxFadingDirection direction) const;
    int DelayCount() const { return delayCount_; }

protected:
    bool GetInterface(TInterfaceID iid, void** object) override;

private:
    friend class TdxFader;
    // Turns a running fade the other way; the same direction changes nothing.
    void Reverse(TdxFadingDirection direction);
    void RestartDelay();
    // The current frame: a copy of the cold or hot image, or their blend.
    void SetFrameCopyOf(const TdxGPImage* image);
    void SetBlendFrame(int alpha);
    // One timer tick: true when the fade is over.
    bool Tick();

    TdxFader* fader_;
    platform::TObject* object_;
    IdxFadingObject* fadingObject_;
    TdxFadingDirection direction_;
    int fadeInFrames_, fadeInDelay_, fadeOutFrames_, fadeOutDelay_;
    std::unique_ptr<TdxGPImage> cold_, hot_, frame_;
    int stage_ = 0;
    int delayCount_ = 1;
    int delayIndex_ = 0;
    // Calls into the object under way; the fade is freed only after them.
    int busy_ = 0;
    bool ending_ = false;
};

// The fader: mode 0 follows the system's menu animation setting, 1 fades
// always, any other value never.
class TdxFader : public platform::Derive<TdxFader, platform::TObject> {
public:
    TdxFader();
    ~TdxFader() override;

    int Mode() const { return mode_; }
    void SetMode(int mode) { mode_ = mode; }
    // Enabled by the mode, the image library is there, and the screen has
    // more than 16 bits per pixel.
    bool CanFade() const;
    void StartFadeIn(platform::TObject* object);
    void StartFadeOut(platform::TObject* object);
    // Ends the object's running fade, if any: at its final image with the
    // object told, or, without `notify`, silently (the object is going).
    void StopFading(platform::TObject* object, bool notify = true);
    // The object's running fade, or null.
    TdxFadingElement* Find(platform::TObject* object) const;
    int Count() const { return static_cast<int>(list_.size()); }
    bool TimerEnabled() const;
    // What the timer runs every 10 ms.
    void Tick();

private:
    friend class TdxFadingElement;
    void Start(platform::TObject* object, TdxFadingDirection direction);
    void End(TdxFadingElement* element);
    // Takes the element out of the list and frees it (once nothing is
    // calling out of it).
    void Remove(TdxFadingElement* element);
    void UpdateTimer();

    int mode_ = 0;
    std::vector<std::unique_ptr<TdxFadingElement>> list_;
    std::unique_ptr<platform::TTimer> timer_;
};

// The global fader; null before start-up and after shut-down.
TdxFader* dxFader();
void CreateFader();
void FreeFader();

// Base of the objects that take part in fading. Freeing it ends its fade
// without calling back.
class TdxFadingObjectHelper : public platform::Derive<TdxFadingObjectHelper, TcxIUnknownObject>,
                              public IdxFadingObject {
public:
    ~TdxFadingObjectHelper() override;

    long QueryInterface(TInterfaceID iid, void** object) override { return TcxIUnknownObject::QueryInterface(iid, object); }
    int _AddRef() override { return -1; }
    int _Release() override { return -1; }

    bool NotFading() const { return fadingData_ == nullptr; }
    void PaintFadeFrame(platform::HDC dc, const platform::TRect& rect);

    bool CanFade() override { return CanFadeNow(); }
    void FadingRepaint() override { RepaintFaded(); }
    void FadingBegin(IdxFadingElementData* data) override { fadingData_ = data; }
    void FadingEnd() override { fadingData_ = nullptr; }
    void GetFadingImages(std::unique_ptr<TdxGPImage>& cold, std::unique_ptr<TdxGPImage>& hot, int& fadeInFrames,
                         int& fadeInDelay, int& fadeOutFrames, int& fadeOutDelay) override;

protected:
    bool GetInterface(TInterfaceID iid, void** object) override;
    virtual bool CanFadeNow() { return false; }
    virtual void RepaintFaded() {}
    virtual void MakeFadeImages(std::unique_ptr<TdxGPImage>& cold, std::unique_ptr<TdxGPImage>& hot);

private:
    IdxFadingElementData* fadingData_ = nullptr;
};

void AddFadingUnits();

}  // namespace foundation
