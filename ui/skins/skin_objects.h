// A skin and its tree: the skin (colours, properties, groups, listeners),
// control groups, drawable elements with their image and glyph, and the
// element and group lists.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ui/foundation/painters/painter_types.h"
#include "ui/skins/skin_persistent.h"

namespace foundation {
class TdxPNGImage;
}

namespace skins {

class TdxSkin;
class TdxSkinCanvas;
class TdxSkinControlGroup;
class TdxSkinElement;
class TdxSkinElementCache;
class TdxSkinElementPictures;

// The image or the glyph of an element: a PNG texture cut into frames by
// image index and state.
class TdxSkinImage : public platform::Derive<TdxSkinImage, platform::TPersistent> {
public:
    using CreateArg = platform::TPersistent*;
    explicit TdxSkinImage(platform::TPersistent* owner = nullptr);
    ~TdxSkinImage() override;

    TdxSkinElement* Owner() const { return owner_; }
    platform::TPersistent* GetOwner() override;
    void Assign(platform::TPersistent* source) override;
    bool SameAs(TdxSkinImage& other);

    foundation::TdxPNGImage& Texture() const { return *texture_; }
    foundation::TcxRect& Margins() { return margins_; }
    const platform::TRect& MarginsRect() const { return margins_.Rect(); }
    TdxSkinImageLayout ImageLayout() const { return layout_; }
    void SetImageLayout(TdxSkinImageLayout value);
    TdxSkinElementStates States() const { return states_; }
    void SetStates(TdxSkinElementStates value);
    TdxSkinStretchMode Stretch() const { return stretch_; }
    void SetStretch(TdxSkinStretchMode value);
    TdxSkinGradientMode Gradient() const { return gradient_; }
    void SetGradient(TdxSkinGradientMode value);
    TColor GradientBeginColor() const { return gradientBegin_; }
    void SetGradientBeginColor(TColor value);
    TColor GradientEndColor() const { return gradientEnd_; }
    void SetGradientEndColor(TColor value);
    bool HasGradient() const { return gradientBegin_ != clNone; }
    bool IsEmpty() const;
    std::string SourceName() const;

    // Rendering (the values below are derived from the texture once per
    // change).
    void Recalculate();
    void MarkDirty() { dirty_ = true; }
    int StateCount();
    platform::TSize FrameSize();
    // The state itself when the texture has it, else the lowest that it has.
    int ValidState(int state) const;
    platform::TRect FrameRect(int imageIndex, int state);
    void PaintImage(platform::HDC dc, const platform::TRect& rect, int imageIndex, int state);
    void PaintOnCanvas(TdxSkinCanvas& canvas, const platform::TRect& rect, int imageIndex, int state);
    const platform::TRect& PartRect(int part) const { return partRects_[part]; }
    bool PartVisible(int part) const { return partVisible_[part]; }

    void ReadImageData(SkinStreamReader& reader, double version);
    void WriteImageData(platform::TStream& stream) const;

    platform::TNotifyEvent OnChange;

private:
    friend class TdxSkinElement;
    void Changed();
    void TextureChanged(platform::TObject*) { Changed(); }
    void MarginsChanged(platform::TObject*) { Changed(); }

    TdxSkinElement* owner_;
    std::unique_ptr<foundation::TdxPNGImage> texture_;
    foundation::TcxRect margins_;
    TdxSkinImageLayout layout_ = ilHorizontal;
    TdxSkinElementStates states_ = 0;
    TdxSkinStretchMode stretch_ = smStretch;
    TdxSkinGradientMode gradient_ = gmHorizontal;
    TColor gradientBegin_ = clNone;
    TColor gradientEnd_ = clNone;
    std::string sourceName_;
    bool dirty_ = true;
    int stateCount_ = 0;
    platform::TSize frameSize_;
    std::array<platform::TRect, SkinStateCount> frames_{};
    std::array<platform::TRect, 9> partRects_{};
    std::array<bool, 9> partVisible_{};
};

class TdxSkinElement : public platform::Derive<TdxSkinElement, TdxSkinPersistent> {
public:
    explicit TdxSkinElement(platform::TPersistent* owner = nullptr);
    ~TdxSkinElement() override;

    TdxSkinControlGroup* Group() const;
    void Assign(platform::TPersistent* source) override;
    bool SameAs(TdxSkinElement& other);
    bool SamePropertiesAs(const TdxSkinElement& other) const;

    TColor Color() const { return color_; }
    // Fires the change even when the value stays.
    void SetColor(TColor value);
    std::uint8_t Alpha() const { return alpha_; }
    void SetAlpha(std::uint8_t value);
    int ImageCount() const { return imageCount_; }
    // Values below 1 become 1.
    void SetImageCount(int value);
    TColor TextColor() const { return textColor_; }
    void SetTextColor(TColor value);
    foundation::TcxRect& ContentOffset() { return contentOffset_; }
    foundation::TcxSize& MinSize() { return minSize_; }
    TdxSkinBorders& Borders() { return borders_; }
    TdxSkinImage& Image() { return *image_; }
    TdxSkinImage& Glyph() { return *glyph_; }
    // "<name>_Image.png" or "<name>_Glyph.png".
    std::string ImageFileName(const TdxSkinImage& image) const;
    // The colour property named for the state ("TextColorHot",
    // "TextColorPressed", "TextColorDisabled") when set, else TextColor.
    TColor TextColorForState(foundation::TcxButtonState state);

    // Rendering.
    virtual void PaintElement(platform::HDC dc, const platform::TRect& rect, int imageIndex = 0,
                              TdxSkinElementState state = esNormal);
    void PaintOnCanvas(TdxSkinCanvas& canvas, const platform::TRect& rect, TdxSkinElementState state,
                       int imageIndex);
    platform::TSize FrameSize() { return image_->FrameSize(); }
    bool IsAlphaUsed();
    void EnableCache(bool enable);
    bool CacheEnabled() const { return cache_ != nullptr; }
    // The pictures kept while the cache is on; null while it is off.
    const TdxSkinElementPictures* CachedPictures() const { return cache_.get(); }
    // The serial of the skin's last change (0 outside a skin).
    std::uint64_t SkinChangeSerial() const;

    void ReadElementData(SkinStreamReader& reader, double version);
    void WriteElementData(platform::TStream& stream) const;

protected:
    void FillBackground(TdxSkinCanvas& canvas, const platform::TRect& rect);

private:
    void ImageChanged(platform::TObject* sender) { SubItemChanged(sender); }

    TColor color_ = clDefault;
    std::uint8_t alpha_ = 255;
    int imageCount_ = 1;
    TColor textColor_ = clDefault;
    foundation::TcxRect contentOffset_;
    foundation::TcxSize minSize_;
    TdxSkinBorders borders_;
    std::unique_ptr<TdxSkinImage> image_;
    std::unique_ptr<TdxSkinImage> glyph_;
    std::unique_ptr<TdxSkinElementPictures> cache_;
};

// Draws a white rectangle in a red frame.
class TdxSkinEmptyElement : public platform::Derive<TdxSkinEmptyElement, TdxSkinElement> {
public:
    using Derive::Derive;
    void PaintElement(platform::HDC dc, const platform::TRect& rect, int imageIndex = 0,
                      TdxSkinElementState state = esNormal) override;
};

class TdxSkinElements : public platform::Derive<TdxSkinElements, TdxSkinCustomPersistentObjectList> {
public:
    using Derive::Derive;
    TdxSkinElement* Items(int index) const { return At<TdxSkinElement>(index); }
    TdxSkinElement* AddElement(const std::string& name,
                               platform::ClassRef<TdxSkinElement> elementClass = platform::ClassOf<TdxSkinElement>());
    void AssignElements(const TdxSkinElements& source);
    void ReadElements(SkinStreamReader& reader, double version);
    void WriteElements(platform::TStream& stream) const;
};

class TdxSkinControlGroup : public platform::Derive<TdxSkinControlGroup, TdxSkinPersistent> {
public:
    explicit TdxSkinControlGroup(platform::TPersistent* owner = nullptr);
    ~TdxSkinControlGroup() override;

    TdxSkin* Skin() const;
    TdxSkinElements& Elements() const { return *elements_; }
    int Count() const { return elements_->Count(); }
    TdxSkinElement* Items(int index) const { return elements_->Items(index); }
    TdxSkinElement* FindElement(const std::string& name) {
        return static_cast<TdxSkinElement*>(elements_->FindByName(name));
    }
    TdxSkinElement* AddElement(const std::string& name,
                               platform::ClassRef<TdxSkinElement> elementClass = platform::ClassOf<TdxSkinElement>()) {
        return elements_->AddElement(name, elementClass);
    }
    void Assign(platform::TPersistent* source) override;
    bool SameAs(TdxSkinControlGroup& other);
    void Clear() override;
    void DeleteObject(TdxSkinCustomPersistentObject* object) override;
    void Sort() override;

    void ReadGroupData(SkinStreamReader& reader, double version);
    void WriteGroupData(platform::TStream& stream) const;

private:
    std::unique_ptr<TdxSkinElements> elements_;
};

class TdxSkinControlGroups : public platform::Derive<TdxSkinControlGroups, TdxSkinCustomPersistentObjectList> {
public:
    using Derive::Derive;
    TdxSkinControlGroup* Items(int index) const { return At<TdxSkinControlGroup>(index); }
    TdxSkinControlGroup* AddGroup(const std::string& name);
    void AssignGroups(const TdxSkinControlGroups& source);
    void ReadGroups(SkinStreamReader& reader, double version);
    void WriteGroups(platform::TStream& stream) const;
};

// Told of every change of a skin it listens to ({28681774-0475-43AE-8704-1C904D294742}).
class IdxSkinChangeListener {
public:
    virtual void SkinChanged(TdxSkin* skin) = 0;

protected:
    ~IdxSkinChangeListener() = default;
};

class TdxSkin : public platform::Derive<TdxSkin, TdxSkinPersistent> {
public:
    explicit TdxSkin(platform::TPersistent* owner = nullptr);
    // Reads the resource of type "DXSKINS" named `name` when `load` is set.
    TdxSkin(const std::string& name, bool load);
    ~TdxSkin() override;

    const std::string& DisplayName() const;
    double Version() const { return version_; }
    void SetVersion(double value) { version_ = value; }
    TdxSkinColors& Colors() const { return *colors_; }
    TdxSkinControlGroups& Groups() const { return *groups_; }
    int GroupCount() const { return groups_->Count(); }
    TdxSkinControlGroup* Groups(int index) const { return groups_->Items(index); }

    TdxSkinColor* FindColor(const std::string& name) {
        return static_cast<TdxSkinColor*>(colors_->FindByName(name));
    }
    TdxSkinControlGroup* FindGroup(const std::string& name) {
        return static_cast<TdxSkinControlGroup*>(groups_->FindByName(name));
    }
    TdxSkinControlGroup* AddGroup(const std::string& name) { return groups_->AddGroup(name); }

    void AddListener(IdxSkinChangeListener* listener);
    void RemoveListener(IdxSkinChangeListener* listener);
    void NotifyListeners();
    // Changes with each notification and each load: caches of pictures
    // drawn from the skin compare it (unique over the process, so a skin at
    // the address of a freed one has another serial).
    std::uint64_t ChangeSerial() const { return changeSerial_; }

    void Assign(platform::TPersistent* source) override;
    bool SameAs(TdxSkin& other);
    TdxSkinCustomPersistentObject* Clone() override;
    void Clear() override;
    void DeleteObject(TdxSkinCustomPersistentObject* object) override;
    void Sort() override;

    void ReadSkinResource();
    // Reads the whole stream into a new content and takes it only when all
    // of it was read: a failure raises and leaves the skin as it was.
    // Without the image library it does nothing.
    void ReadSkinData(platform::TStream& stream);
    // Always the current format and version.
    void WriteSkinData(platform::TStream& stream);

protected:
    void DoChange() override;

private:
    void TakeContent(TdxSkin& other);

    std::unique_ptr<TdxSkinColors> colors_;
    std::unique_ptr<TdxSkinControlGroups> groups_;
    std::vector<IdxSkinChangeListener*> listeners_;
    double version_;
    bool destroying_ = false;
    std::uint64_t changeSerial_;
};

// The next serial of skin changes.
std::uint64_t NextSkinChangeSerial();

// Registers the group, element and image classes and the seven property
// classes for streaming by name; and the reverse.
void RegisterSkinClasses();
void UnregisterSkinClasses();

}  // namespace skins
