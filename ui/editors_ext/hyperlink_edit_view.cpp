// The hyperlink's cell painting.
#include "ui/editors_ext/hyperlink_edit_view.h"

#include "platform/forms/graphics_objects.h"
#include "ui/editors_ext/hyperlink_edit_properties.h"

namespace ui {

using namespace platform;

// Paints a hyperlink cell by lending the inherited text drawing an underlined font and the link
// colour, then putting the host's own back.
TcxHyperLinkEditViewInfo::TcxHyperLinkEditViewInfo() : linkFont_(std::make_unique<TFont>()) {}

TcxHyperLinkEditViewInfo::~TcxHyperLinkEditViewInfo() = default;

TColor TcxHyperLinkEditViewInfo::LinkColor() const {
    auto* props = dynamic_cast<TcxCustomHyperLinkEditProperties*>(Properties);
    return props ? props->LinkColor() : cxDefaultLinkColor;
}

void TcxHyperLinkEditViewInfo::DrawText(foundation::TcxCanvas* canvas) {
    TFont* const font = Font;
    const TColor color = TextColor;
    if (font) {
        // The underline goes on a private copy, because the host's font object may serve other
        // cells too.
        linkFont_->Assign(font);
        linkFont_->SetStyle(font->Style() | fsUnderline);
        Font = linkFont_.get();
    }
    if (!Selected) TextColor = LinkColor();
    Derive::DrawText(canvas);
    // Without this, Font would keep pointing at the private copy and the next call would start
    // from it.
    Font = font;
    TextColor = color;
}

}  // namespace ui
