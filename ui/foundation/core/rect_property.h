// Published rectangle and size property objects: components store a
// rectangle or a size in their form data through them and hear of changes.
#pragma once

#include "platform/base/geometry.h"
#include "platform/rtl/event.h"
#include "platform/rtl/persistent.h"

namespace foundation {

class TcxRect : public platform::Derive<TcxRect, platform::TPersistent> {
public:
    using CreateArg = platform::TPersistent*;
    explicit TcxRect(platform::TPersistent* owner = nullptr) : owner_(owner) {}

    void Assign(platform::TPersistent* source) override;
    platform::TPersistent* GetOwner() override { return owner_; }

    int Left() const { return GetValue(0); }
    int Top() const { return GetValue(1); }
    int Right() const { return GetValue(2); }
    int Bottom() const { return GetValue(3); }
    void SetLeft(int value) { SetValue(0, value); }
    void SetTop(int value) { SetValue(1, value); }
    void SetRight(int value) { SetValue(2, value); }
    void SetBottom(int value) { SetValue(3, value); }
    // 0 Left, 1 Top, 2 Right, any other Bottom.
    int GetValue(int index) const;
    void SetValue(int index, int value);

    const platform::TRect& Rect() const { return rect_; }
    // Stores the rectangle (after Adjust) and fires OnChange when it differs.
    void StoreRect(const platform::TRect& rect);
    bool EqualsRect(const platform::TRect& rect) const { return rect_ == rect; }
    bool SameAs(const TcxRect& other) const { return rect_ == other.rect_; }
    platform::TRect* RectAddress() { return &rect_; }

    platform::TNotifyEvent OnChange;

protected:
    virtual void Adjust(platform::TRect& rect) { (void)rect; }

private:
    platform::TPersistent* owner_;
    platform::TRect rect_;
};

class TcxSize : public platform::Derive<TcxSize, platform::TPersistent> {
public:
    using CreateArg = platform::TPersistent*;
    explicit TcxSize(platform::TPersistent* owner = nullptr) : owner_(owner) {}

    void Assign(platform::TPersistent* source) override;
    platform::TPersistent* GetOwner() override { return owner_; }

    int Height() const { return GetValue(0); }
    int Width() const { return GetValue(1); }
    void SetHeight(int value) { SetValue(0, value); }
    void SetWidth(int value) { SetValue(1, value); }
    // 1 gives cx, any other index cy.
    virtual int GetValue(int index) const;
    void SetValue(int index, int value);
    // Stored in form data only when not 0.
    virtual bool IsValueStored(int index) const { return GetValue(index) != 0; }
    // Negative components become 0; fires the change when the size differs.
    virtual void SetSize(const platform::TSize& size);

    platform::TSize AsSize() const { return {GetValue(1), GetValue(0)}; }
    bool IsZero() const { return size_.cx == 0 && size_.cy == 0; }
    bool SameAs(const TcxSize& other) const { return AsSize() == other.AsSize(); }
    platform::TSize* SizeAddress() { return &size_; }

    platform::TNotifyEvent OnChange;

protected:
    virtual void Changed();

private:
    platform::TPersistent* owner_;
    platform::TSize size_;
};

}  // namespace foundation
