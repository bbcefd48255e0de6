// Styles: a style carries a background colour, bitmap, font and text colour,
// each set or not; a styles object maps numbered style indexes to styles and
// may follow a style sheet for the indexes it does not set; a repository
// keeps the styles and sheets of a form and scales their fonts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/colors.h"
#include "platform/rtl/component.h"
#include "ui/foundation/core/components.h"
#include "ui/foundation/core/interfaces.h"
#include "ui/foundation/graphics/style_params.h"

namespace platform {
class TBitmap;
class TFont;
}  // namespace platform

namespace foundation {

class TcxCustomStyle;
class TcxCustomStyleSheet;
class TcxStyleRepository;

enum TcxStyleValue { svBitmap = 0, svColor = 1, svFont = 2, svTextColor = 3 };
// Bit n for value n.
using TcxStyleValues = std::uint8_t;
constexpr TcxStyleValues StyleValueBit(TcxStyleValue value) { return static_cast<TcxStyleValues>(1u << value); }
// "No colour set".
constexpr platform::TColor clStyleNone = 0x20000000;

class IcxStyleListener {
public:
    virtual void StyleModified(TcxCustomStyle* sender) = 0;
    // The listener drops every use of `sender`.
    virtual void StyleRemoving(TcxCustomStyle* sender) = 0;

protected:
    ~IcxStyleListener() = default;
};

class IcxDefaultFontListener {
public:
    virtual void DefaultFontModified(platform::TObject* sender, platform::TFont* font) = 0;

protected:
    ~IcxDefaultFontListener() = default;
};

class TcxCustomStyle : public platform::Derive<TcxCustomStyle, platform::TComponent> {
public:
    explicit TcxCustomStyle(platform::TComponent* owner);
    // Every listener drops the style, even one that does not detach.
    ~TcxCustomStyle() override;

    TcxStyleRepository* Repository() const { return repository_; }
    void ChangeRepository(TcxStyleRepository* repository);
    platform::TComponent* GetParentComponent() const override;
    bool HasParent() const override { return repository_ != nullptr; }
    void SetParentComponent(platform::TComponent* parent) override;

    virtual void NotifyListeners();
    virtual void AttachListener(IcxStyleListener* listener);
    virtual void DetachListener(IcxStyleListener* listener);
    virtual void ResetValues() {}
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

private:
    std::vector<IcxStyleListener*> listeners_;
    TcxStyleRepository* repository_ = nullptr;
};

class TcxStyle : public platform::Derive<TcxStyle, TcxCustomStyle> {
public:
    explicit TcxStyle(platform::TComponent* owner);
    ~TcxStyle() override;

    TcxStyleValues AssignedValues() const { return assignedValues_; }
    void SetAssignedValues(TcxStyleValues values);
    platform::TColor Color() const { return color_; }
    void SetColor(platform::TColor color);
    platform::TColor TextColor() const { return textColor_; }
    void SetTextColor(platform::TColor color);
    platform::TBitmap* Bitmap() const { return bitmap_.get(); }
    void SetBitmap(platform::TBitmap* bitmap);
    platform::TFont* Font() const { return font_.get(); }
    void SetFont(platform::TFont* font);

    // Bitmap, Color, Font, TextColor, then the assigned set exactly.
    void Assign(platform::TPersistent* source) override;
    void ResetValues() override;
    // A stored font height is scaled to this screen by the repository.
    void Loaded() override;

    static bool HasValue(const TcxStyle* style, TcxStyleValue value);

private:
    void BitmapChanged();
    void FontChanged();

    TcxStyleValues assignedValues_ = 0;
    bool assigning_ = false;
    platform::TColor color_ = clStyleNone;
    platform::TColor textColor_ = clStyleNone;
    std::unique_ptr<platform::TBitmap> bitmap_;
    std::unique_ptr<platform::TFont> font_;
};

struct TcxCustomStylesItem {
    int index;
    TcxCustomStyle* style;  // never null
};

class TcxCustomStyles : public platform::Derive<TcxCustomStyles, TcxInterfacedPersistent>, public IcxStyleListener {
public:
    explicit TcxCustomStyles(platform::TPersistent* owner);
    ~TcxCustomStyles() override;
    TcxCustomStyles(const TcxCustomStyles&) = delete;
    TcxCustomStyles& operator=(const TcxCustomStyles&) = delete;

    // The slot's style, else the style sheet's (through sheets of sheets).
    TcxCustomStyle* StyleByIndex(int index) const;
    void SetStyleByIndex(int index, TcxCustomStyle* style);
    TcxCustomStyleSheet* StyleSheet() const { return styleSheet_; }
    // A sheet that is unusable (another styles class, or one whose chain of
    // sheets comes back to this object's own sheet) is refused silently.
    void SetStyleSheet(TcxCustomStyleSheet* sheet);
    bool CanUseStyleSheet(TcxCustomStyleSheet* sheet) const;
    int SlotCount() const { return static_cast<int>(slots_.size()); }
    const TcxCustomStylesItem& Slots(int position) const { return slots_[static_cast<std::size_t>(position)]; }
    void DeleteSlot(int position);
    void ClearSlots();
    TcxCustomStyleSheet* OwningSheet() const { return owningSheet_; }
    void SetOwningSheet(TcxCustomStyleSheet* sheet) { owningSheet_ = sheet; }

    // Another styles object: only its style sheet.
    void Assign(platform::TPersistent* source) override;

    void StyleModified(TcxCustomStyle* sender) override;
    void StyleRemoving(TcxCustomStyle* sender) override;

    virtual void StyleChangedHook(int index) { (void)index; }
    virtual void NotifyStyleChanged(int index);

protected:
    bool Destroying() const { return destroying_; }

private:
    // True and the position when found; else the insertion position.
    bool FindSlot(int index, int& position) const;
    void CollectIndexes(TcxCustomStyleSheet* sheet, std::vector<int>& indexes) const;

    bool destroying_ = false;
    std::vector<TcxCustomStylesItem> slots_;
    TcxCustomStyleSheet* styleSheet_ = nullptr;
    TcxCustomStyleSheet* owningSheet_ = nullptr;
};

class TcxStyles : public platform::Derive<TcxStyles, TcxCustomStyles>, public IcxDefaultFontListener {
public:
    explicit TcxStyles(platform::TPersistent* owner) : Derive(owner) {}

    TcxStyle* StyleAt(int index) const;
    void SetStyleAt(int index, TcxStyle* style) { SetStyleByIndex(index, style); }
    // Each value from `extra` when it sets it, else from the indexed style;
    // what is still missing comes from DefaultViewParamsHook.
    void ResolveViewParams(int index, platform::TObject* data, TcxStyle* extra, TcxStyleParams& params);
    platform::TBitmap* StyleBitmap(int index) const;
    void DefaultFontModified(platform::TObject* sender, platform::TFont* font) override;

    int MaxRequestedIndex() const { return maxRequestedIndex_; }
    bool UsesBitmaps() const { return usesBitmaps_; }
    void SetUsesBitmaps(bool value) { usesBitmaps_ = value; }

    virtual void DefaultViewParamsHook(int index, platform::TObject* data, TcxStyleParams& params);
    virtual bool UsesDefaultFont(int index) const;

private:
    int maxRequestedIndex_ = 0;
    bool usesBitmaps_ = false;
};

class TcxCustomStyleSheet : public platform::Derive<TcxCustomStyleSheet, TcxComponent> {
public:
    explicit TcxCustomStyleSheet(platform::TComponent* owner);
    ~TcxCustomStyleSheet() override;

    // The own caption, or the name while it is empty.
    std::string Caption() const;
    // The name in any letter case clears the own caption.
    void SetCaption(const std::string& caption);
    bool BuiltIn() const { return builtIn_; }
    void SetBuiltIn(bool value) { builtIn_ = value; }
    TcxCustomStyles* StylesObject() const { return styles_.get(); }
    void AssignStyles(TcxCustomStyles* styles);
    void Assign(platform::TPersistent* source) override;
    void DefineProperties(platform::TFiler* filer) override;

    TcxStyleRepository* Repository() const { return repository_; }
    void ChangeRepository(TcxStyleRepository* repository);
    platform::TComponent* GetParentComponent() const override;
    bool HasParent() const override { return repository_ != nullptr; }
    void SetParentComponent(platform::TComponent* parent) override;

    void AddUser(TcxCustomStyles* styles);
    void RemoveUser(TcxCustomStyles* styles);
    int UserCount() const { return static_cast<int>(users_.size()); }
    // Tells every user that follows the sheet that `index` changed.
    void StylesValueChanged(int index);

    // The styles class of the sheet; descendants answer their own.
    virtual std::unique_ptr<TcxCustomStyles> CreateStylesObject();

protected:
    // Creates the styles object; call from the constructor of a descendant
    // that answers another class (the base constructor makes the base one).
    void RecreateStylesObject();

private:
    bool builtIn_ = false;
    std::string caption_;
    std::unique_ptr<TcxCustomStyles> styles_;
    std::vector<TcxCustomStyles*> users_;
    TcxStyleRepository* repository_ = nullptr;
};

class TcxStyleRepository : public platform::Derive<TcxStyleRepository, platform::TComponent> {
public:
    explicit TcxStyleRepository(platform::TComponent* owner);
    // Frees its styles, then its sheets, the last first.
    ~TcxStyleRepository() override;

    // Owned by `owner` (null: the repository's owner) and kept here.
    TcxStyle* CreateStyle(platform::TComponent* owner = nullptr);
    TcxCustomStyleSheet* CreateStyleSheet(platform::TComponent* owner = nullptr);

    int StyleCount() const { return static_cast<int>(styles_.size()); }
    TcxCustomStyle* StyleItems(int index) const { return styles_[static_cast<std::size_t>(index)]; }
    int StyleSheetCount() const { return static_cast<int>(sheets_.size()); }
    TcxCustomStyleSheet* StyleSheetItems(int index) const { return sheets_[static_cast<std::size_t>(index)]; }

    bool Scalable() const { return scalable_; }
    void SetScalable(bool value) { scalable_ = value; }
    // The pixels per inch it was stored at; 0 when not read.
    int StoredPixelsPerInch() const { return pixelsPerInch_; }
    // `n` at the stored resolution, turned into this screen's.
    int ScaleValue(int n) const;

    void DefineProperties(platform::TFiler* filer) override;
    void GetChildren(const std::function<void(platform::TComponent*)>& proc, platform::TComponent* root) override;

private:
    friend class TcxCustomStyle;
    friend class TcxCustomStyleSheet;
    void AddStyle(TcxCustomStyle* style);
    void RemoveStyle(TcxCustomStyle* style);
    void AddSheet(TcxCustomStyleSheet* sheet);
    void RemoveSheet(TcxCustomStyleSheet* sheet);

    std::vector<TcxCustomStyle*> styles_;
    std::vector<TcxCustomStyleSheet*> sheets_;
    int pixelsPerInch_ = 0;
    bool scalable_ = false;
};

}  // namespace foundation
