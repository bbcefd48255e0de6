// Screen tips: rich tool tips of bar items with a header, a description and
// a footer band, kept in a repository component that also holds the fonts
// of the three band kinds and a standard footer its tips may share.
#pragma once

#include <memory>
#include <string>

#include "platform/forms/bitmap.h"
#include "platform/forms/graphics_objects.h"
#include "ui/foundation/core/component_collection.h"

namespace bars {

class TdxBarScreenTip;
class TdxBarScreenTipRepository;

enum TdxBarScreenTipBandType { stbHeader, stbDescription, stbFooter };
enum TdxBarScreenTipBandTextAlign { stbtaLeft, stbtaRight };

// A set over the band types: bit (1 << type).
using TdxScreenTipRepositoryFonts = unsigned;
constexpr TdxScreenTipRepositoryFonts ScreenTipFontBit(TdxBarScreenTipBandType type) { return 1u << type; }

// The colour of the fonts a repository starts with; a band whose font keeps
// it lets the painter choose the text colour.
inline constexpr platform::TColor dxScreenTipFontColor = 0x4C4C4C;

// A length designed at 96 dots per inch at `dpi`, halves to the even
// neighbour.
int ScaleFromDesignDpi(int length, int dpi);
// The same at the screen's resolution.
int ScaleTipLength(int length);

class TdxBarCustomScreenTipBand : public platform::Derive<TdxBarCustomScreenTipBand, platform::TPersistent> {
public:
    explicit TdxBarCustomScreenTipBand(TdxBarScreenTipBandType type);
    ~TdxBarCustomScreenTipBand() override;

    TdxBarScreenTipBandType BandType() const { return type_; }
    platform::TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(platform::TBitmap* value);
    const std::string& Text() const { return text_; }
    void SetText(const std::string& value);
    TdxBarScreenTipBandTextAlign TextAlign() const { return textAlign_; }
    void SetTextAlign(TdxBarScreenTipBandTextAlign value);
    // A band shows something when it has a text or a glyph.
    bool HasContent() const { return !text_.empty() || !glyph_->Empty(); }

    void Assign(platform::TPersistent* source) override;

    virtual void Changed();
    // The font its band type is drawn in.
    virtual platform::TFont* GetFont() = 0;
    // Whether that font keeps the repository's default colour.
    virtual bool UsesDefaultColor() = 0;

    platform::TNotifyEvent OnChange;

private:
    TdxBarScreenTipBandType type_;
    std::unique_ptr<platform::TBitmap> glyph_;
    std::string text_;
    TdxBarScreenTipBandTextAlign textAlign_ = stbtaRight;
};

// A band of a tip: its fonts are its tip's repository's.
class TdxBarScreenTipBand : public platform::Derive<TdxBarScreenTipBand, TdxBarCustomScreenTipBand> {
public:
    TdxBarScreenTipBand(TdxBarScreenTip* tip, TdxBarScreenTipBandType type);
    platform::TFont* GetFont() override;
    bool UsesDefaultColor() override;

private:
    TdxBarScreenTip* tip_;
};

// The standard footer of a repository.
class TdxBarScreenTipFooterBand : public platform::Derive<TdxBarScreenTipFooterBand, TdxBarCustomScreenTipBand> {
public:
    explicit TdxBarScreenTipFooterBand(TdxBarScreenTipRepository* repository);
    platform::TFont* GetFont() override;
    bool UsesDefaultColor() override;

private:
    TdxBarScreenTipRepository* repository_;
};

class TdxBarScreenTip : public platform::Derive<TdxBarScreenTip, foundation::TcxComponentCollectionItem> {
public:
    explicit TdxBarScreenTip(platform::TComponent* owner);
    ~TdxBarScreenTip() override;

    TdxBarScreenTipBand* Header() const { return bands_[stbHeader].get(); }
    TdxBarScreenTipBand* Description() const { return bands_[stbDescription].get(); }
    TdxBarScreenTipBand* Footer() const { return bands_[stbFooter].get(); }
    // Assigning copies the band's content.
    void SetHeader(TdxBarCustomScreenTipBand* value) { Header()->Assign(value); }
    void SetDescription(TdxBarCustomScreenTipBand* value) { Description()->Assign(value); }
    void SetFooter(TdxBarCustomScreenTipBand* value) { Footer()->Assign(value); }
    bool UseHintAsHeader() const { return useHintAsHeader_; }
    void SetUseHintAsHeader(bool value) { useHintAsHeader_ = value; }
    bool UseStandardFooter() const { return useStandardFooter_; }
    void SetUseStandardFooter(bool value) { useStandardFooter_ = value; }
    // 0 (or, from a damaged value, below 0) is automatic.
    int Width() const { return width_; }
    void SetWidth(int value) { width_ = value; }

    TdxBarScreenTipRepository* Repository() const;
    // The band of the type; the footer is the repository's standard one
    // while UseStandardFooter is on.
    TdxBarCustomScreenTipBand* BandFor(TdxBarScreenTipBandType type) const;
    // A band is shown with content; the header also for a given hint.
    bool ShownBand(TdxBarCustomScreenTipBand* band, const std::string& hint) const;
    // At `dpi`: Width when set, else 318 with a description glyph, else 210.
    int GetDefaultWidth(int dpi) const;
    int GetDefaultWidth() const;

    void SetName(const std::string& name) override;
    std::string DisplayName() const override;
    void Assign(platform::TPersistent* source) override;
    foundation::TcxComponentCollection* GetCollectionFromParent(platform::TComponent* parent) override;

private:
    std::unique_ptr<TdxBarScreenTipBand> bands_[3];
    bool useHintAsHeader_ = false;
    bool useStandardFooter_ = false;
    int width_ = 0;
};

class TdxBarScreenTipCollection : public platform::Derive<TdxBarScreenTipCollection, foundation::TcxComponentCollection> {
public:
    explicit TdxBarScreenTipCollection(TdxBarScreenTipRepository* repository);
    TdxBarScreenTipRepository* Repository() const { return repository_; }
    TdxBarScreenTip* Items(int index) const;
    TdxBarScreenTip* Add();

protected:
    void SetItemName(foundation::TcxComponentCollectionItem* item) override;

private:
    TdxBarScreenTipRepository* repository_;
};

class TdxBarScreenTipRepository : public platform::Derive<TdxBarScreenTipRepository, platform::TComponent> {
public:
    explicit TdxBarScreenTipRepository(platform::TComponent* owner);
    ~TdxBarScreenTipRepository() override;

    TdxScreenTipRepositoryFonts AssignedFonts() const { return assignedFonts_; }
    void SetAssignedFonts(TdxScreenTipRepositoryFonts value) { assignedFonts_ = value; }
    TdxBarScreenTipCollection* Items() const { return items_.get(); }
    platform::TFont* HeaderFont() const { return fonts_[stbHeader].get(); }
    platform::TFont* DescriptionFont() const { return fonts_[stbDescription].get(); }
    platform::TFont* FooterFont() const { return fonts_[stbFooter].get(); }
    platform::TFont* Font(TdxBarScreenTipBandType type) const { return fonts_[type].get(); }
    // Assigning a font marks its band type assigned.
    void SetFont(TdxBarScreenTipBandType type, platform::TFont* value) { fonts_[type]->Assign(value); }
    TdxBarScreenTipFooterBand* StandardFooter() const { return standardFooter_.get(); }
    void SetStandardFooter(TdxBarCustomScreenTipBand* value) { standardFooter_->Assign(value); }
    bool ShowDescription() const { return showDescription_; }
    void SetShowDescription(bool value) { showDescription_ = value; }

    // The font a band of the type is drawn in: the repository's own once
    // assigned, else the screen's hint font in the default look.
    platform::TFont* BandFont(TdxBarScreenTipBandType type);
    // The scratch font set again to the default look of the type.
    platform::TFont* DefaultFont(TdxBarScreenTipBandType type);
    bool IsDefaultFontColor(TdxBarScreenTipBandType type);
    // Whether the font of the type is written with the form.
    bool IsFontStored(TdxBarScreenTipBandType type) const { return (assignedFonts_ & ScreenTipFontBit(type)) != 0; }
    void FontChanged(platform::TObject* font);

    void Assign(platform::TPersistent* source) override;
    void GetChildren(const std::function<void(platform::TComponent*)>& proc, platform::TComponent* root) override;

private:
    void SetDefaultLook(platform::TFont* font, TdxBarScreenTipBandType type);

    TdxScreenTipRepositoryFonts assignedFonts_ = 0;
    std::unique_ptr<TdxBarScreenTipCollection> items_;
    std::unique_ptr<platform::TFont> fonts_[3];
    std::unique_ptr<platform::TFont> scratchFont_;
    std::unique_ptr<TdxBarScreenTipFooterBand> standardFooter_;
    bool showDescription_ = true;
};

}  // namespace bars
