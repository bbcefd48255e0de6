// The layout of a full screen tip: its header, description and footer bands
// measured at the tip's width and painted in the painter's screen-tip look.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/bars/hints/hint_view_info.h"
#include "ui/bars/hints/screen_tips.h"

namespace bars {

class TdxBarScreenTipBandViewInfo : public platform::Derive<TdxBarScreenTipBandViewInfo, platform::TObject> {
public:
    TdxBarScreenTipBandViewInfo(TdxBarCustomScreenTipBand* band, const std::string& hint, const std::string& shortCut);

    // 0 for a band without text and glyph.
    int CalcHeight(platform::TCanvas* canvas, int width, TdxBarPainter* painter);
    void CalcLayout(int width, int top, int height, TdxBarPainter* painter);
    void Paint(platform::TCanvas* canvas, TdxBarPainter* painter);

    TdxBarCustomScreenTipBand* Band() const { return band_; }
    const std::string& Text() const { return text_; }
    int Top() const { return top_; }
    int Height() const { return height_; }
    const platform::TRect& TextBounds() const { return textBounds_; }
    const platform::TRect& GlyphBounds() const { return glyphBounds_; }
    const platform::TSize& TextSize() const { return textSize_; }
    const platform::TSize& GlyphSize() const { return glyphSize_; }
    bool HasGlyph() const { return !band_->Glyph()->Empty(); }
    int Indent() const;
    int GlyphAreaWidth() const;
    int VerticalIndent(TdxBarPainter* painter) const;

private:
    unsigned TextFlags() const;

    TdxBarCustomScreenTipBand* band_;
    std::string text_;
    int top_ = 0;
    int height_ = 0;
    int width_ = 0;
    platform::TRect textBounds_;
    platform::TRect glyphBounds_;
    platform::TSize textSize_;
    platform::TSize glyphSize_;
};

class TdxBarScreenTipViewInfo : public platform::Derive<TdxBarScreenTipViewInfo, TdxBarCustomHintViewInfo> {
public:
    TdxBarScreenTipViewInfo(TdxBarManager* manager, TdxBarPainter* painter, TdxBarScreenTip* tip,
                            const std::string& hint, const std::string& shortCut);
    ~TdxBarScreenTipViewInfo() override;

    void CalcBounds(platform::TCanvas* canvas) override;
    bool IsScreenTipStyle() override { return true; }
    void Paint(platform::TCanvas* canvas) override;
    virtual TdxBarScreenTipBandViewInfo* CreateBandViewInfo(TdxBarCustomScreenTipBand* band);

    int BandCount() const { return static_cast<int>(bands_.size()); }
    TdxBarScreenTipBandViewInfo* Bands(int index) const { return bands_[index].get(); }

private:
    TdxBarPainter* painter_;
    TdxBarScreenTip* tip_;
    std::string hint_;
    std::string shortCut_;
    std::vector<std::unique_ptr<TdxBarScreenTipBandViewInfo>> bands_;
};

// The layout of an item's hint in a look that shows screen tips: the tip's
// bands when it has something to show and its repository shows rich tips;
// otherwise one text in the tip look: the tip's header text (unless the tip
// takes the hint as its header, or the header is empty) or the hint.
TdxBarCustomHintViewInfo* CreateItemHintViewInfo(TdxBarManager* manager, const std::string& hint,
                                                 const std::string& shortCut, TdxBarPainter* painter,
                                                 TdxBarScreenTip* tip);

}  // namespace bars
