// The buttons an editor carries inside its frame: the button, its
// collection, and the button view info that records one paint of a button.
#pragma once

#include <memory>
#include <string>

#include "platform/base/colors.h"
#include "platform/base/geometry.h"
#include "platform/forms/color_names.h"
#include "platform/forms/control_types.h"
#include "platform/rtl/collection.h"
#include "platform/rtl/event.h"
#include "ui/editors/edit_types.h"

namespace platform {
class TBitmap;
class TWinControl;
}  // namespace platform

namespace foundation {
class TcxRegion;
}

namespace editors {

class TcxEditButtons;

class TcxEditButton : public platform::Derive<TcxEditButton, platform::TCollectionItem> {
public:
    explicit TcxEditButton(platform::TCollection* collection);
    ~TcxEditButton() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    // The caption without accelerator marks.
    const std::string& VisibleCaption() const { return visibleCaption_; }
    platform::TAlignment ContentAlignment() const { return contentAlignment_; }
    void SetContentAlignment(platform::TAlignment value);
    bool Default() const { return default_; }
    // True clears Default of the other buttons of the collection first.
    void SetDefault(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Made empty on first read; the button owns it.
    platform::TBitmap* Glyph();
    bool HasGlyph() const { return glyph_ != nullptr; }
    // Null frees the glyph; anything else is copied into it.
    void SetGlyph(platform::TBitmap* value);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value);
    TcxEditButtonKind Kind() const { return kind_; }
    void SetKind(TcxEditButtonKind value);
    bool LeftAlignment() const { return leftAlignment_; }
    void SetLeftAlignment(bool value);
    bool Stretchable() const { return stretchable_; }
    void SetStretchable(bool value);
    int Tag() const { return tag_; }
    void SetTag(int value);
    // Stored with a form only when not 0.
    bool IsTagStored() const { return tag_ != 0; }
    platform::TColor TextColor() const { return textColor_; }
    void SetTextColor(platform::TColor value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    // 0 is the default width; negative values are ignored.
    int Width() const { return width_; }
    void SetWidth(int value);

    void Assign(platform::TPersistent* source) override;

private:
    void GlyphChanged(platform::TObject* sender);

    std::string caption_;
    platform::TAlignment contentAlignment_ = platform::taCenter;
    bool default_ = false;
    bool enabled_ = true;
    std::unique_ptr<platform::TBitmap> glyph_;
    std::string hint_;
    TcxEditButtonKind kind_ = bkDown;
    bool leftAlignment_ = false;
    bool stretchable_ = true;
    int tag_ = 0;
    platform::TColor textColor_;
    bool visible_ = true;
    std::string visibleCaption_;
    int width_ = 0;
};

class TcxEditButtons : public platform::Derive<TcxEditButtons, platform::TCollection> {
public:
    explicit TcxEditButtons(platform::TPersistent* owner,
                            platform::ClassRef<platform::TCollectionItem> buttonClass = GetButtonClass());
    static platform::ClassRef<platform::TCollectionItem> GetButtonClass();

    TcxEditButton* NewButton() { return static_cast<TcxEditButton*>(Add()); }
    TcxEditButton* ButtonAt(int index) const { return static_cast<TcxEditButton*>(Items(index)); }
    int VisibleCount() const;
    platform::TPersistent* GetOwner() override { return owner_; }

    platform::TNotifyEvent OnChange;

protected:
    void Update(platform::TCollectionItem* item) override;

private:
    platform::TPersistent* owner_;
};

// One paint of one button: where, in which state and look.
class TcxEditButtonViewInfo : public platform::Derive<TcxEditButtonViewInfo, platform::TPersistent> {
public:
    TcxEditButtonViewInfo() = default;

    // Copies the theme state, background colour, bounds, button style and
    // state: what decides whether the button must be painted again.
    void Assign(platform::TPersistent* source) override;
    // Empty when nothing that shows differs from `old`, else the bounds.
    virtual std::unique_ptr<foundation::TcxRegion> GetChangedRegion(const TcxEditButtonViewInfo& old) const;
    // Invalidates the bounds moved by `offset` in the control's window when
    // something that shows differs; answers whether it did.
    virtual bool RepaintChanges(platform::TWinControl* control, const TcxEditButtonViewInfo& old,
                                platform::TPoint offset) const;

    platform::TRect Bounds;
    platform::TColor BackgroundColor = platform::clNone;
    std::string Caption;
    platform::TAlignment ContentAlignment = platform::taCenter;
    bool Default = false;
    bool Gradient = false;
    std::string Hint;
    bool IsInplace = false;
    TcxEditButtonKind Kind = bkDown;
    bool LeftAlignment = false;
    bool NoLeftEdge = false;
    bool NativeStyle = false;
    bool NoRightEdge = false;
    TcxEditButtonState State = ebsNormal;
    TcxEditButtonStyle ButtonStyle = btsDefault;
    platform::TColor TextColor = platform::clNone;
    bool Transparent = false;
    std::string VisibleCaption;
    bool ThemePartPartiallyTransparent = false;
    bool LoneDropDown = false;
    int ThemePart = 0;
    int ThemeState = 0;
    platform::TBitmap* Glyph = nullptr;
    bool ControlQuery = false;
    int Index = 0;
    bool Stretchable = true;
    platform::TRect VisibleBounds;
    int Width = 0;

private:
    bool Differs(const TcxEditButtonViewInfo& old) const;
};

}  // namespace editors
