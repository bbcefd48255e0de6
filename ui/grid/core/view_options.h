// A view's option objects (behaviour, data, selection, view, background
// bitmaps) and its styles; each option object registers itself with its
// view and reports a change of its values as a view change.
#pragma once

#include <memory>
#include <vector>

#include "platform/forms/std_memo.h"
#include "ui/foundation/core/interfaces.h"
#include "ui/foundation/lookandfeel/styles.h"

namespace platform {
class TBitmap;
class TComponent;
}  // namespace platform

namespace grid {

class TcxCustomGridView;

class TcxCustomGridOptions : public platform::Derive<TcxCustomGridOptions, foundation::TcxInterfacedPersistent> {
public:
    // Registers the object in the view's options list.
    explicit TcxCustomGridOptions(TcxCustomGridView* view);
    ~TcxCustomGridOptions() override;
    TcxCustomGridView* GridView() const { return view_; }
    // Calls the view's Changed(kind).
    virtual void Changed(int kind);
    virtual void Notification(platform::TComponent* component, platform::TOperation operation) {
        (void)component, (void)operation;
    }
    void Assign(platform::TPersistent* source) override;

private:
    TcxCustomGridView* view_;
};

class TcxCustomGridOptionsBehavior : public platform::Derive<TcxCustomGridOptionsBehavior, TcxCustomGridOptions> {
public:
    using Derive::Derive;
    // A clone answers its pattern's value.
    bool PostponedSynchronization() const;
    void SetPostponedSynchronization(bool value);
    void Assign(platform::TPersistent* source) override;

private:
    bool postponedSynchronization_ = true;
};

class TcxCustomGridOptionsData : public platform::Derive<TcxCustomGridOptionsData, TcxCustomGridOptions> {
public:
    using Derive::Derive;
};

class TcxCustomGridOptionsSelection : public platform::Derive<TcxCustomGridOptionsSelection, TcxCustomGridOptions> {
public:
    using Derive::Derive;
};

class TcxCustomGridOptionsView : public platform::Derive<TcxCustomGridOptionsView, TcxCustomGridOptions> {
public:
    using Derive::Derive;
    // Stored by the view's site.
    platform::TScrollStyle ScrollBars() const;
    void SetScrollBars(platform::TScrollStyle value);
    void Assign(platform::TPersistent* source) override;
};

class TcxCustomGridBackgroundBitmaps : public platform::Derive<TcxCustomGridBackgroundBitmaps, TcxCustomGridOptions> {
public:
    explicit TcxCustomGridBackgroundBitmaps(TcxCustomGridView* view);
    ~TcxCustomGridBackgroundBitmaps() override;
    // Made on first use.
    platform::TBitmap* Bitmaps(int index);
    platform::TBitmap* Background() { return Bitmaps(0); }
    // Index 0 maps to style 0; others to none (-1).
    virtual int GetBitmapStyleIndex(int index) { return index == 0 ? 0 : -1; }
    virtual platform::TBitmap* GetStyleBitmap(int index);
    // The own bitmap when not empty, else the style's.
    virtual platform::TBitmap* GetBitmap(int index);
    void Assign(platform::TPersistent* source) override;

private:
    std::vector<std::unique_ptr<platform::TBitmap>> bitmaps_;
};

// Styles of a view: every change is a size change of the view.
class TcxCustomGridStyles : public platform::Derive<TcxCustomGridStyles, foundation::TcxStyles> {
public:
    explicit TcxCustomGridStyles(platform::TPersistent* owner) : Derive(owner) {}
    virtual TcxCustomGridView* GridView() const = 0;
    void StyleChangedHook(int index) override;
    void DefaultViewParamsHook(int index, platform::TObject* data, foundation::TcxStyleParams& params) override;
};

class TcxCustomGridViewStyles : public platform::Derive<TcxCustomGridViewStyles, TcxCustomGridStyles> {
public:
    static constexpr int vsBackground = 0;
    explicit TcxCustomGridViewStyles(TcxCustomGridView* view);
    TcxCustomGridView* GridView() const override { return view_; }
    foundation::TcxStyle* Background() const { return StyleAt(vsBackground); }
    void SetBackground(foundation::TcxStyle* style) { SetStyleAt(vsBackground, style); }
    void DefaultViewParamsHook(int index, platform::TObject* data, foundation::TcxStyleParams& params) override;
    void Assign(platform::TPersistent* source) override;

private:
    TcxCustomGridView* view_;
};

using TcxGridOptionsBehaviorClass = TcxCustomGridOptionsBehavior* (*)(TcxCustomGridView* view);
using TcxGridOptionsDataClass = TcxCustomGridOptionsData* (*)(TcxCustomGridView* view);
using TcxGridOptionsSelectionClass = TcxCustomGridOptionsSelection* (*)(TcxCustomGridView* view);
using TcxGridOptionsViewClass = TcxCustomGridOptionsView* (*)(TcxCustomGridView* view);
using TcxGridBackgroundBitmapsClass = TcxCustomGridBackgroundBitmaps* (*)(TcxCustomGridView* view);
using TcxGridViewStylesClass = TcxCustomGridViewStyles* (*)(TcxCustomGridView* view);

}  // namespace grid
