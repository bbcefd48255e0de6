// The bitmap button: a push button whose face the class library draws, with
// a glyph beside the caption; its kind gives a standard caption, modal
// result and default or cancel role.
#pragma once

#include <memory>

#include "platform/forms/bitmap.h"
#include "platform/forms/button_glyph.h"
#include "platform/forms/std_buttons.h"

namespace platform {

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
// Kept for the designs that name it; every style draws the classic face.
enum TButtonStyle { bsAutoDetect, bsWin31, bsNew };

class TBitBtn : public Derive<TBitBtn, TButton> {
public:
    explicit TBitBtn(TComponent* owner);
    ~TBitBtn() override;
    static void DeclareMessages(TMessageMap<TBitBtn>& map);

    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind kind);
    TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(TBitmap* glyph) { glyph_->Assign(glyph); }
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int value);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout value);
    int Margin() const { return margin_; }
    void SetMargin(int value);
    int Spacing() const { return spacing_; }
    void SetSpacing(int value);
    TButtonStyle Style() const { return style_; }
    void SetStyle(TButtonStyle value) { style_ = value; }
    // A Close button closes its form.
    void Click() override;

protected:
    void CreateParams(TCreateParams& params) override;

private:
    void CNDrawItem(TMessage& m);
    void BMSetStyle(TMessage& m);
    void GlyphChanged(TObject*);
    void Changed();

    TBitBtnKind kind_ = bkCustom;
    std::unique_ptr<TBitmap> glyph_;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    TButtonStyle style_ = bsAutoDetect;
    // Drawn with the default button's dark frame.
    bool showsDefault_ = false;
};

}  // namespace platform
