// The bitmap button: a push button whose face the class library draws, with
// a glyph beside the caption; its kind gives a standard caption, modal
// result and default or cancel role.
#pragma once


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
    TBitmap* Glyph() const { return glyph_.Glyph(); }
    void SetGlyph(TBitmap* glyph) { glyph_.SetGlyph(glyph); }
    int NumGlyphs() const { return glyph_.NumGlyphs(); }
    void SetNumGlyphs(int value) { glyph_.SetNumGlyphs(value); }
    TButtonLayout Layout() const { return glyph_.Layout(); }
    void SetLayout(TButtonLayout value) { glyph_.SetLayout(value); }
    int Margin() const { return glyph_.Margin(); }
    void SetMargin(int value) { glyph_.SetMargin(value); }
    int Spacing() const { return glyph_.Spacing(); }
    void SetSpacing(int value) { glyph_.SetSpacing(value); }
    TButtonStyle Style() const { return style_; }
    void SetStyle(TButtonStyle value) { style_ = value; }
    // A Close button closes its form.
    void Click() override;

protected:
    void CreateParams(TCreateParams& params) override;

private:
    void CNDrawItem(TMessage& m);
    void BMSetStyle(TMessage& m);

    TBitBtnKind kind_ = bkCustom;
    TButtonGlyph glyph_;
    TButtonStyle style_ = bsAutoDetect;
    // Drawn with the default button's dark frame.
    bool showsDefault_ = false;
};

}  // namespace platform
