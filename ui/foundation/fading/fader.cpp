// The fader, its running fades and the fading object helper.
#include "ui/foundation/fading/fader.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/timer.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/units.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "ui/foundation/graphics/gdiplus_binding.h"
#include "ui/foundation/graphics/png_image.h"

namespace foundation {

using namespace platform;

namespace {

// Keeps the running fades in a list owned by one global fader. A start call adds an element
// holding its own copies of the object's two images, or turns round the one already running. Timer
// ticks count through each element's delay, blend its next frame and ask the object to repaint,
// until the fade is ended at its final image. Objects may stop fades or free themselves inside
// such calls, so an element drops its object pointer at once but stays listed while busy_ is above
// zero.
TdxFader* globalFader = nullptr;

// Zero or less means the default, and too many are cut: 50 becomes 32. The result is at least 1,
// which the division in the element's Tick relies on.
int LimitFrames(int frames, int defaultFrames) {
    if (frames <= 0) return defaultFrames;
    return std::min(frames, dxFadeMaxFrames);
}

// A delay below the minimum falls back to the default, not to the minimum: 5 gives 15 for a
// fade-in, while 301 is cut to 300.
int LimitDelay(int delay, int defaultDelay) {
    if (delay < dxFadeMinDelay) return defaultDelay;
    return std::min(delay, dxFadeMaxDelay);
}

bool HasPicture(const std::unique_ptr<TdxGPImage>& image) {
    return image && image->Handle() && image->Width() > 0 && image->Height() > 0;
}

}  // namespace

TdxFadingElement::TdxFadingElement(TdxFader* fader, TObject* object, IdxFadingObject* fadingObject,
                                   TdxFadingDirection direction, std::unique_ptr<TdxGPImage> cold,
                                   std::unique_ptr<TdxGPImage> hot, int fadeInFrames, int fadeInDelay,
                                   int fadeOutFrames, int fadeOutDelay)
    : fader_(fader),
      object_(object),
      fadingObject_(fadingObject),
      direction_(direction),
      fadeInFrames_(LimitFrames(fadeInFrames, dxFadeInDefaultFrames)),
      fadeInDelay_(LimitDelay(fadeInDelay, dxFadeInDefaultDelay)),
      fadeOutFrames_(LimitFrames(fadeOutFrames, dxFadeOutDefaultFrames)),
      fadeOutDelay_(LimitDelay(fadeOutDelay, dxFadeOutDefaultDelay)),
      cold_(std::move(cold)),
      hot_(std::move(hot)) {
    RestartDelay();
}

TdxFadingElement::~TdxFadingElement() = default;

bool TdxFadingElement::GetInterface(TInterfaceID iid, void** object) {
    if (iid == IID_IdxFadingElementData) {
        *object = static_cast<IdxFadingElementData*>(this);
        return true;
    }
    return TcxIUnknownObject::GetInterface(iid, object);
}

bool TdxFadingElement::DrawImage(HDC dc, const TRect& rect) {
    if (!frame_) return false;
    frame_->DrawToDC(dc, rect);
    return true;
}

bool TdxFadingElement::GetImage(TdxGPImage*& image) {
    image = frame_.get();
    return image != nullptr;
}

int TdxFadingElement::FrameCount(TdxFadingDirection direction) const {
    return direction == fdIn ? fadeInFrames_ : fadeOutFrames_;
}

int TdxFadingElement::FrameDelay(TdxFadingDirection direction) const {
    return direction == fdIn ? fadeInDelay_ : fadeOutDelay_;
}

// Converts milliseconds to whole ticks, rounding down: 15 ms is 1 tick, 20 ms is 2. The count must
// not be zero, since Tick takes a remainder by it.
void TdxFadingElement::RestartDelay() {
    delayCount_ = std::max(FrameDelay(direction_) / dxFaderTimerInterval, 1);
    delayIndex_ = 0;
}

void TdxFadingElement::Reverse(TdxFadingDirection direction) {
    if (direction == direction_) return;
    // The part still to run in the old direction becomes the part already done in the new one. The
    // extra 1 keeps it above zero even at the last frame: 4 of 4 gives 0.2, and 0.2 x 12 = 2.4
    // starts the way back at stage 2.
    double done = 1.0 - static_cast<double>(stage_) / (FrameCount(direction_) + 1);
    stage_ = static_cast<int>(std::nearbyint(done * FrameCount(direction)));
    direction_ = direction;
    RestartDelay();
}

void TdxFadingElement::SetFrameCopyOf(const TdxGPImage* image) { frame_ = image->Clone(); }

void TdxFadingElement::SetBlendFrame(int alpha) {
    frame_ = cold_->MakeComposition(hot_.get(), static_cast<std::uint8_t>(alpha));
}

bool TdxFadingElement::Tick() {
    // With a count of 2 the index goes 1, 0, 1, 0, so every second tick gets past the next line.
    delayIndex_ = (delayIndex_ + 1) % delayCount_;
    if (delayIndex_ != 0) return false;
    int frames = FrameCount(direction_);
    // The last blended frame stays up for one full delay before the fade is reported over.
    if (stage_ >= frames) return true;
    ++stage_;
    // The step is a whole number, so the ends need not be exact: 4 frames step by 64 and reach
    // 256, cut to 255, while a 12-frame fade-out steps by 21 and stops at 3. End then shows the
    // exact final image.
    int alpha = direction_ == fdIn ? std::min(255, (256 / frames) * stage_)
                                   : std::max(0, 255 - (256 / frames) * stage_);
    SetBlendFrame(alpha);
    if (fadingObject_) {
        ++busy_;
        fadingObject_->FadingRepaint();
        --busy_;
    }
    return false;
}

TdxFader::TdxFader() {
    timer_ = std::make_unique<TTimer>(nullptr);
    timer_->SetEnabled(false);
    timer_->SetInterval(dxFaderTimerInterval);
    timer_->SetOnTimer([this](TObject*) { Tick(); });
}

// Fades still running belong to live objects (a helper ends its own fade
// when it is freed), so they are told; nothing repaints at shut-down.
TdxFader::~TdxFader() {
    // The list is emptied before any object is told, so a StopFading call made from FadingEnd
    // finds nothing to remove.
    std::vector<std::unique_ptr<TdxFadingElement>> fades = std::move(list_);
    for (auto& fade : fades)
        if (fade->fadingObject_) fade->fadingObject_->FadingEnd();
    fades.clear();
    timer_.reset();
}

bool TdxFader::CanFade() const {
    bool enabled = mode_ == 1;
    if (mode_ == 0) {
        // Stays 0 if the system call fails, so a failed query counts as animation switched off.
        BOOL animation = 0;
        enabled = SystemParametersInfo(SPI_GETMENUANIMATION, 0, &animation, 0) && animation;
    }
    if (!enabled || !CheckGdiPlus()) return false;
    HDC screen = GetDC(nullptr);
    int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return bits > 16;
}

void TdxFader::StartFadeIn(TObject* object) { Start(object, fdIn); }
void TdxFader::StartFadeOut(TObject* object) { Start(object, fdOut); }

// Elements whose object pointer is gone are skipped: they only wait for a call to return, and a
// new object might have been given the same address.
TdxFadingElement* TdxFader::Find(TObject* object) const {
    for (const auto& fade : list_)
        if (fade->object_ == object && fade->fadingObject_) return fade.get();
    return nullptr;
}

void TdxFader::Start(TObject* object, TdxFadingDirection direction) {
    auto* fadingObject = dynamic_cast<IdxFadingObject*>(object);
    if (!fadingObject || !CanFade() || !fadingObject->CanFade()) return;
    // The running element keeps its images and frame counts; the object is not asked for them
    // again.
    if (TdxFadingElement* running = Find(object)) {
        running->Reverse(direction);
        return;
    }
    std::unique_ptr<TdxGPImage> cold, hot;
    int inFrames = dxFadeInDefaultFrames, inDelay = dxFadeInDefaultDelay;
    int outFrames = dxFadeOutDefaultFrames, outDelay = dxFadeOutDefaultDelay;
    fadingObject->GetFadingImages(cold, hot, inFrames, inDelay, outFrames, outDelay);
    if (!HasPicture(cold) || !HasPicture(hot)) return;
    auto fade = std::make_unique<TdxFadingElement>(this, object, fadingObject, direction, cold->Clone(),
                                                   hot->Clone(), inFrames, inDelay, outFrames, outDelay);
    cold.reset();
    hot.reset();
    TdxFadingElement* element = fade.get();
    list_.push_back(std::move(fade));
    // The first frame has to exist before FadingBegin hands the element out, because the object
    // may draw from then on.
    element->SetFrameCopyOf(direction == fdIn ? element->cold_.get() : element->hot_.get());
    // Either call below may free the object or stop the fade. The raised count keeps the element
    // alive, so its pointer can still be tested afterwards.
    ++element->busy_;
    fadingObject->FadingBegin(element);
    if (element->fadingObject_) fadingObject->FadingRepaint();
    --element->busy_;
    if (!element->fadingObject_) {
        Remove(element);
        return;
    }
    while (list_.size() > static_cast<std::size_t>(dxFaderMaxFades)) {
        std::size_t before = list_.size();
        End(list_.front().get());
        // An element with a call under way stays in the list after End, so without this exit the
        // loop would never finish.
        if (list_.size() == before) break;
    }
    UpdateTimer();
}

void TdxFader::StopFading(TObject* object, bool notify) {
    TdxFadingElement* element = Find(object);
    if (!element) return;
    if (notify) {
        End(element);
        return;
    }
    // Detaching comes first, so nothing calls the object again. If a call is under way, the code
    // that made it removes the element when it returns.
    element->fadingObject_ = nullptr;
    if (element->busy_ == 0) Remove(element);
}

void TdxFader::End(TdxFadingElement* element) {
    // The repaint below may itself call StopFading, which would otherwise come back here for the
    // same element.
    if (element->ending_) return;
    element->ending_ = true;
    ++element->busy_;
    element->SetFrameCopyOf(element->direction_ == fdIn ? element->hot_.get() : element->cold_.get());
    if (element->fadingObject_) element->fadingObject_->FadingRepaint();
    // Read only after the repaint, which may have detached the object. The field is cleared before
    // FadingEnd, so from inside that call Find no longer returns this fade and the object may
    // start a new one.
    IdxFadingObject* fadingObject = element->fadingObject_;
    element->fadingObject_ = nullptr;
    if (fadingObject) fadingObject->FadingEnd();
    --element->busy_;
    if (element->busy_ == 0) Remove(element);
}

void TdxFader::Remove(TdxFadingElement* element) {
    auto it = std::find_if(list_.begin(), list_.end(), [&](const auto& fade) { return fade.get() == element; });
    if (it == list_.end()) return;
    // Ownership is taken out before the erase, so the element is destroyed only on return, when
    // the list and the timer already agree.
    std::unique_ptr<TdxFadingElement> owned = std::move(*it);
    list_.erase(it);
    UpdateTimer();
}

bool TdxFader::TimerEnabled() const { return timer_ && timer_->Enabled(); }

void TdxFader::UpdateTimer() {
    if (timer_) timer_->SetEnabled(!list_.empty());
}

// From the newest fade to the oldest. The object's repaint may start, stop
// or free fades, so each step looks the list up again.
void TdxFader::Tick() {
    for (std::size_t i = list_.size(); i-- > 0;) {
        // Calls into objects may have shortened the list by more than one. With i at 4 and 2 fades
        // left, i becomes 2 and the loop goes on at index 1.
        if (i >= list_.size()) {
            i = list_.size();
            continue;
        }
        TdxFadingElement* element = list_[i].get();
        if (!element->fadingObject_) {
            if (element->busy_ == 0) Remove(element);
            continue;
        }
        // Keeps the pointer valid until the checks below, even if the object frees itself while
        // repainting.
        ++element->busy_;
        bool over = element->Tick();
        --element->busy_;
        if (!element->fadingObject_) {
            if (element->busy_ == 0) Remove(element);
        } else if (over) {
            End(element);
        }
    }
}

TdxFader* dxFader() { return globalFader; }

void CreateFader() {
    if (!globalFader) globalFader = new TdxFader;
}

void FreeFader() {
    // The pointer stays set while the destructor runs, so helpers freed by its callbacks still
    // reach the fader.
    delete globalFader;
    globalFader = nullptr;
}

// The helper may outlive the fader, hence the check. The stop is silent because the derived part
// is already destroyed and its overrides can no longer be reached.
TdxFadingObjectHelper::~TdxFadingObjectHelper() {
    if (globalFader) globalFader->StopFading(this, false);
}

bool TdxFadingObjectHelper::GetInterface(TInterfaceID iid, void** object) {
    if (iid == IID_IdxFadingObject) {
        *object = static_cast<IdxFadingObject*>(this);
        return true;
    }
    return TcxIUnknownObject::GetInterface(iid, object);
}

void TdxFadingObjectHelper::PaintFadeFrame(HDC dc, const TRect& rect) {
    if (fadingData_) fadingData_->DrawImage(dc, rect);
}

// The counts and delays are left untouched, so the defaults passed in by Start apply unless a
// derived class overrides this.
void TdxFadingObjectHelper::GetFadingImages(std::unique_ptr<TdxGPImage>& cold, std::unique_ptr<TdxGPImage>& hot,
                                            int&, int&, int&, int&) {
    MakeFadeImages(cold, hot);
}

// Leaves both images null, which makes Start give up without creating a fade.
void TdxFadingObjectHelper::MakeFadeImages(std::unique_ptr<TdxGPImage>&, std::unique_ptr<TdxGPImage>&) {}

void AddFadingUnits() { AddUnit("dxFading", [] { CreateFader(); }, [] { FreeFader(); }); }

}  // namespace foundation
