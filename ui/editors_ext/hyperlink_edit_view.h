// A hyperlink painted without a control (a grid cell): the text underlined
// in the link colour, or in the cell's own text colour when the cell is
// selected.
#pragma once

#include <memory>

#include "ui/editors/text_edit_view.h"

namespace ui {

class TcxHyperLinkEditViewInfo : public platform::Derive<TcxHyperLinkEditViewInfo, editors::TcxCustomTextEditViewInfo> {
public:
    TcxHyperLinkEditViewInfo();
    ~TcxHyperLinkEditViewInfo() override;

    // The properties' link colour (blue without hyperlink properties).
    virtual platform::TColor LinkColor() const;
    void DrawText(foundation::TcxCanvas* canvas) override;

    // Set by a host that paints the cell selected.
    bool Selected = false;

private:
    std::unique_ptr<platform::TFont> linkFont_;
};

}  // namespace ui
