// Measuring and painting a text value without a control: the view data
// turns a value into display text, places the text rectangle, chooses one
// or several rows and marks a selection; the view info holds the result,
// paints background, buttons, text and focus rectangle, and tells whether a
// hint must show the whole text.
#pragma once

#include <memory>
#include <string>

#include "platform/forms/graphics_objects.h"
#include "platform/rtl/variant.h"
#include "ui/editors/edit_view.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/foundation/graphics/text_layout.h"

namespace editors {

class TcxCustomTextEdit;

// What the rows of a painted text were laid out with: one row of the text
// as it is stored (a plain cell's), or rows over a wide copy of it.
struct TcxTextOutData {
    bool Prepared = false;
    bool SingleRow = false;
    bool EndEllipsis = false;
    int RowCount = 0;
    int SelStart = 0;
    int SelLength = 0;
    platform::TColor SelTextColor = platform::clNone;
    platform::TColor SelBackgroundColor = platform::clNone;
    foundation::TcxTextParams TextParams;
    platform::TRect TextRect{};
    foundation::TcxSingleTextRow Row;
    // Made for the first text that needs them, then kept with their room.
    std::unique_ptr<foundation::TcxTextRows> TextRows;
};

// Text layout flags of the view info.
enum : unsigned {
    cxtfCenterH = 1, cxtfRight = 2, cxtfCenterV = 0x10, cxtfBottom = 0x20, cxtfVertMask = 0x30,
    cxtfWordBreak = 0x100, cxtfSingleLine = 0x200, cxtfEndEllipsis = 0x800, cxtfEditControl = 0x4000,
    cxtfOverflowGuards = 0x40000 | 0x80000, cxtfCalcRect = 0x100000, cxtfCalcRowCount = 0x200000,
};

class TcxCustomTextEditViewInfo : public platform::Derive<TcxCustomTextEditViewInfo, TcxCustomEditViewInfo> {
public:
    TcxCustomTextEditViewInfo();
    ~TcxCustomTextEditViewInfo() override;

    virtual void DrawText(foundation::TcxCanvas* canvas);
    // Whether the point needs a hint with the whole text: then the text, its
    // rectangle and whether it is multi-line.
    virtual bool GetHintAt(platform::TPoint p, bool& multiLine, std::string& text, platform::TRect& textRect);
    void MoveBy(int dx, int dy) override;
    // The rows laid out for painting the text are made again at the next
    // paint.
    void ForgetTextOut();
    // The selection's default colours follow the background.
    bool FollowsStyleColorsAlone() const override { return SelLength == 0; }
    // An in-place editor without buttons, border, shadow, theme or handlers,
    // whose text keeps inside its rectangle.
    bool PaintsPlainBackground() override;

    bool ComboBoxStyle = false;
    bool SelectionBarDrawn = false;
    unsigned DrawTextFlags = 0;
    TcxEditingStyle EditingStyle = edsFreeText;
    bool HasPopupWindow = false;
    bool IsInnerEditShown = false;
    int MaxLineCount = 0;
    int SelStart = 0;
    int SelLength = 0;
    platform::TColor SelTextColor = platform::clHighlightText;
    platform::TColor SelBackgroundColor = platform::clHighlight;
    std::string Text;
    TcxTextOutData TextOutData;
    platform::TRect TextRect{};
    // The style's font (owned by the style).
    platform::TFont* Font = nullptr;

protected:
    void PaintBody(foundation::TcxCanvas* canvas) override;

private:
    // `font` is the one selected into the DC.
    bool PrepareTextOut(platform::HDC dc, platform::HGDIOBJ font);
};

class TcxCustomTextEditViewData : public platform::Derive<TcxCustomTextEditViewData, TcxCustomEditViewData> {
public:
    TcxCustomTextEditViewData(TcxCustomTextEditProperties* properties, TcxCustomEditStyle* style, bool isInplace);

    TcxCustomTextEditProperties* TextProperties() const;
    void CalculateLayout(foundation::TcxCanvas* canvas, const platform::TRect& bounds, platform::TPoint p,
                         bool leftButtonHeld, TcxCustomEditViewInfo* viewInfo, bool isMouseEvent) override;
    // The text of the value (empty when it cannot be converted) and the
    // selection, into the view info.
    void EditValueToDrawValue(foundation::TcxCanvas* canvas, const platform::Variant& value,
                              TcxCustomEditViewInfo* viewInfo) override;
    virtual std::string GetValueDisplayText(const platform::Variant& value);
    // The size a value needs: a negative width is unbounded; `rowCount` > 0
    // asks for that many rows.
    virtual platform::TSize GetContentSize(foundation::TcxCanvas* canvas, const platform::Variant& value,
                                           int width, int rowCount);
    // The same with the width and row count of the size properties.
    platform::TSize GetContentSize(foundation::TcxCanvas* canvas, const platform::Variant& value,
                                   const TcxEditSizeProperties& sizeProperties) override;
    virtual bool IsInnerEditShownByEditor();
    virtual int GetMaxLineCount() { return MaxLineCount; }
    virtual bool IsComboBoxStyle() { return false; }
    virtual void CalculateTextFlags(foundation::TcxCanvas* canvas, TcxCustomTextEditViewInfo* viewInfo);
    virtual void SetDisplayText(const platform::Variant& value, TcxCustomTextEditViewInfo* viewInfo);
    virtual unsigned GetDrawTextFlags();
    virtual platform::TRect GetTextAreaInsets();
    // The client rectangle less the text-area insets; a standalone editor
    // gives at least one whole row of its font, descenders included.
    platform::TRect TextRectOf(foundation::TcxCanvas* canvas, const platform::TRect& clientRect,
                               platform::TFont* font);

    TcxCustomTextEdit* Edit = nullptr;
    bool ValueFormattedBySource = false;
    // The value may be shown in several rows.
    bool MultiLine = false;
    // Cut with an ellipsis at the end.
    bool EndEllipsis = false;
    int MaxLineCount = 0;
    // Empty texts take no height when measured.
    bool EmptyTextsTakeNoHeight = false;
    // The selection to mark, and its colours (clNone: not set).
    int SelStart = 0;
    int SelLength = 0;
    platform::TColor SelTextColor = platform::clNone;
    platform::TColor SelBackgroundColor = platform::clNone;

private:
    // The height of one row in the font the canvas measures with.
    int LineHeight(foundation::TcxCanvas* canvas);
    // The value's own bytes when they are its display text as they stand;
    // null when the kind converts, masks or recases it.
    const std::string* TextShownAsStored(const platform::Variant& value);

    // What the last row height was measured with (see LineHeight).
    platform::HDC lineHeightDC_ = nullptr;
    platform::HGDIOBJ lineHeightFont_ = nullptr;
    int lineHeight_ = 0;
};

}  // namespace editors
