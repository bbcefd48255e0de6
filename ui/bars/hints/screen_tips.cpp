// Screen tips, their bands and the repository that holds them.
#include "ui/bars/hints/screen_tips.h"

#include <cmath>

#include "platform/forms/screen.h"
#include "ui/foundation/core/class_utils.h"
#include "ui/foundation/graphics/graphics_helpers.h"

namespace bars {

using platform::TComponent;
using platform::TFont;
using platform::TPersistent;

// Holds the content of rich tips and resolves the fonts and footer they share. A tip owns three
// bands but no fonts: a band goes through its tip's collection to the repository each time it is
// asked, so a tip outside a repository falls back to the screen's hint font. The repository marks
// with one bit per band type which of its fonts were set; for the others it rebuilds the default
// look on request. Tips must go before the repository's fonts and footer.
int ScaleFromDesignDpi(int length, int dpi) {
    // The default rounding mode takes halves to the even neighbour.
    return static_cast<int>(std::nearbyint(static_cast<double>(length) * dpi / 96.0));
}

// At 120 dots per inch 6 becomes 7.5 and then 8, while 10 becomes 12.5 and then 12.
int ScaleTipLength(int length) { return ScaleFromDesignDpi(length, foundation::ScreenPixelsPerInch().Y); }

// ---- Bands ------------------------------------------------------------------------------------

TdxBarCustomScreenTipBand::TdxBarCustomScreenTipBand(TdxBarScreenTipBandType type)
    : type_(type), glyph_(std::make_unique<platform::TBitmap>()) {
    glyph_->SetTransparent(true);
}

TdxBarCustomScreenTipBand::~TdxBarCustomScreenTipBand() = default;

// The bitmap object is never replaced, only filled or emptied, so Glyph() is not null even without
// a picture. There is no check for an equal glyph: each call reports a change.
void TdxBarCustomScreenTipBand::SetGlyph(platform::TBitmap* value) {
    if (value)
        glyph_->Assign(value);
    else
        glyph_->SetSize(0, 0);
    Changed();
}

void TdxBarCustomScreenTipBand::SetText(const std::string& value) {
    if (text_ == value) return;
    text_ = value;
    Changed();
}

void TdxBarCustomScreenTipBand::SetTextAlign(TdxBarScreenTipBandTextAlign value) {
    if (textAlign_ == value) return;
    textAlign_ = value;
    Changed();
}

// The band type stays as it is, so a header can take over a footer's content.
void TdxBarCustomScreenTipBand::Assign(TPersistent* source) {
    auto* band = dynamic_cast<TdxBarCustomScreenTipBand*>(source);
    if (!band) {
        TPersistent::Assign(source);
        return;
    }
    SetText(band->Text());
    SetTextAlign(band->TextAlign());
    SetGlyph(band->Glyph());
}

void TdxBarCustomScreenTipBand::Changed() {
    if (OnChange) OnChange(this);
}

TdxBarScreenTipBand::TdxBarScreenTipBand(TdxBarScreenTip* tip, TdxBarScreenTipBandType type)
    : Derive(type), tip_(tip) {}

TFont* TdxBarScreenTipBand::GetFont() {
    TdxBarScreenTipRepository* repository = tip_->Repository();
    return repository ? repository->BandFont(BandType()) : platform::Screen->HintFont();
}

bool TdxBarScreenTipBand::UsesDefaultColor() {
    TdxBarScreenTipRepository* repository = tip_->Repository();
    return !repository || repository->IsDefaultFontColor(BandType());
}

TdxBarScreenTipFooterBand::TdxBarScreenTipFooterBand(TdxBarScreenTipRepository* repository)
    : Derive(stbFooter), repository_(repository) {}

TFont* TdxBarScreenTipFooterBand::GetFont() { return repository_->BandFont(stbFooter); }
bool TdxBarScreenTipFooterBand::UsesDefaultColor() { return repository_->IsDefaultFontColor(stbFooter); }

// ---- Tips -------------------------------------------------------------------------------------

TdxBarScreenTip::TdxBarScreenTip(TComponent* owner) : Derive(owner) {
    for (TdxBarScreenTipBandType type : {stbHeader, stbDescription, stbFooter})
        bands_[type] = std::make_unique<TdxBarScreenTipBand>(this, type);
}

// Leaving the collection here, rather than in the base destructor, happens while the bands still
// exist.
TdxBarScreenTip::~TdxBarScreenTip() { SetCollection(nullptr); }

TdxBarScreenTipRepository* TdxBarScreenTip::Repository() const {
    auto* collection = dynamic_cast<TdxBarScreenTipCollection*>(Collection());
    return collection ? collection->Repository() : nullptr;
}

TdxBarCustomScreenTipBand* TdxBarScreenTip::BandFor(TdxBarScreenTipBandType type) const {
    if (type == stbFooter && useStandardFooter_)
        if (TdxBarScreenTipRepository* repository = Repository()) return repository->StandardFooter();
    return bands_[type].get();
}

bool TdxBarScreenTip::ShownBand(TdxBarCustomScreenTipBand* band, const std::string& hint) const {
    return band->HasContent() || (band->BandType() == stbHeader && !hint.empty());
}

// A set width is used as it is, unscaled. The automatic ones are scaled: at 120 dots per inch 210
// gives 262.5 and so 262, 318 gives 397.5 and so 398.
int TdxBarScreenTip::GetDefaultWidth(int dpi) const {
    // A width below 0 can only come from a damaged value: it counts as unset.
    if (width_ > 0) return width_;
    return ScaleFromDesignDpi(Description()->Glyph()->Empty() ? 210 : 318, dpi);
}

int TdxBarScreenTip::GetDefaultWidth() const { return GetDefaultWidth(foundation::ScreenPixelsPerInch().Y); }

void TdxBarScreenTip::SetName(const std::string& name) {
    const std::string old = Name();
    TcxComponentCollectionItem::SetName(name);
    const bool loading = HasState(platform::csLoading) || (Owner() && Owner()->HasState(platform::csLoading));
    // The header text follows the name until it is edited. A new tip has both empty, so its first
    // name also becomes its header. While loading, the text read in must not be overwritten, so
    // the link is off.
    if (!loading && Header()->Text() == old) Header()->SetText(Name());
}

std::string TdxBarScreenTip::DisplayName() const { return Name() + " - '" + Header()->Text() + "'"; }

// The name and the collection are not copied. With the standard footer on, the tip shows the
// footer of its own repository, not the source's.
void TdxBarScreenTip::Assign(TPersistent* source) {
    auto* tip = dynamic_cast<TdxBarScreenTip*>(source);
    if (!tip) {
        TcxComponentCollectionItem::Assign(source);
        return;
    }
    for (TdxBarScreenTipBandType type : {stbHeader, stbDescription, stbFooter})
        bands_[type]->Assign(tip->bands_[type].get());
    useHintAsHeader_ = tip->useHintAsHeader_;
    useStandardFooter_ = tip->useStandardFooter_;
    width_ = tip->width_;
}

foundation::TcxComponentCollection* TdxBarScreenTip::GetCollectionFromParent(TComponent* parent) {
    auto* repository = dynamic_cast<TdxBarScreenTipRepository*>(parent);
    return repository ? repository->Items() : nullptr;
}

// ---- Collection -------------------------------------------------------------------------------

TdxBarScreenTipCollection::TdxBarScreenTipCollection(TdxBarScreenTipRepository* repository)
    : Derive(repository, platform::ClassOf<TdxBarScreenTip>()), repository_(repository) {}

TdxBarScreenTip* TdxBarScreenTipCollection::Items(int index) const {
    return static_cast<TdxBarScreenTip*>(ItemAt(index));
}

TdxBarScreenTip* TdxBarScreenTipCollection::Add() { return static_cast<TdxBarScreenTip*>(NewItem()); }

void TdxBarScreenTipCollection::SetItemName(foundation::TcxComponentCollectionItem* item) {
    item->SetName(foundation::MakeUniqueItemName(repository_->Owner(), repository_, item, "TdxBar", ""));
}

// ---- Repository -------------------------------------------------------------------------------

TdxBarScreenTipRepository::TdxBarScreenTipRepository(TComponent* owner)
    : Derive(owner),
      items_(std::make_unique<TdxBarScreenTipCollection>(this)),
      scratchFont_(std::make_unique<TFont>()),
      standardFooter_(std::make_unique<TdxBarScreenTipFooterBand>(this)) {
    for (TdxBarScreenTipBandType type : {stbHeader, stbDescription, stbFooter}) {
        fonts_[type] = std::make_unique<TFont>();
        // The look is set before the handler is attached; the other way round FontChanged would
        // mark these untouched fonts as assigned.
        SetDefaultLook(fonts_[type].get(), type);
        fonts_[type]->OnChange = platform::TNotifyEvent(this, &TdxBarScreenTipRepository::FontChanged);
    }
}

TdxBarScreenTipRepository::~TdxBarScreenTipRepository() {
    // The tips leave the collection before the fonts and footer they ask go.
    items_->Clear();
}

void TdxBarScreenTipRepository::SetDefaultLook(TFont* font, TdxBarScreenTipBandType type) {
    // Assign comes first because it overwrites colour and style. Bold is then forced on for header
    // and footer and off for the description, whatever the hint font has.
    if (platform::Screen) font->Assign(platform::Screen->HintFont());
    font->SetColor(dxScreenTipFontColor);
    platform::TFontStyles style = font->Style() & ~platform::fsBold;
    if (type != stbDescription) style |= platform::fsBold;
    font->SetStyle(style);
}

// One scratch font serves all three types, so the result holds only until the next call; copy it
// before asking for another. Rebuilding it each time picks up a changed hint font.
TFont* TdxBarScreenTipRepository::DefaultFont(TdxBarScreenTipBandType type) {
    SetDefaultLook(scratchFont_.get(), type);
    return scratchFont_.get();
}

TFont* TdxBarScreenTipRepository::BandFont(TdxBarScreenTipBandType type) {
    return IsFontStored(type) ? fonts_[type].get() : DefaultFont(type);
}

// Only the colour is compared: an assigned font that happens to have this colour still lets the
// painter choose.
bool TdxBarScreenTipRepository::IsDefaultFontColor(TdxBarScreenTipBandType type) {
    return BandFont(type)->Color() == dxScreenTipFontColor;
}

void TdxBarScreenTipRepository::FontChanged(platform::TObject* font) {
    // Fonts changed while loading are not marked, so reading them in does not alter the set.
    if (HasState(platform::csLoading)) return;
    for (TdxBarScreenTipBandType type : {stbHeader, stbDescription, stbFooter})
        if (fonts_[type].get() == font) assignedFonts_ |= ScreenTipFontBit(type);
}

void TdxBarScreenTipRepository::Assign(TPersistent* source) {
    auto* repository = dynamic_cast<TdxBarScreenTipRepository*>(source);
    if (!repository) {
        TComponent::Assign(source);
        return;
    }
    items_->Assign(repository->Items());
    standardFooter_->Assign(repository->StandardFooter());
    for (TdxBarScreenTipBandType type : {stbDescription, stbFooter, stbHeader})
        fonts_[type]->Assign(repository->Font(type));
    // Copying the fonts above runs FontChanged, which may set all three bits (7). Copying the set
    // afterwards restores the source's, such as 4 for a footer font alone.
    assignedFonts_ = repository->assignedFonts_;
    showDescription_ = repository->showDescription_;
}

void TdxBarScreenTipRepository::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    // Tips with another owner than root are left out.
    for (int i = 0; i < items_->ItemCount(); ++i)
        if (items_->Items(i)->Owner() == root) proc(items_->Items(i));
}

}  // namespace bars
