// A text editor whose editing style the test chooses, for the tests of the
// list styles (which the text editor's own properties never answer).
#pragma once

#include <memory>

#include "ui/editors/text_edit.h"

namespace editors::testing {

class TStyledProperties : public TcxTextEditProperties {
public:
    using TcxTextEditProperties::TcxTextEditProperties;
    TcxEditingStyle GetEditingStyle() override { return style; }
    TcxEditingStyle style = edsFreeText;
};

// Steps through its lookup items by keys and wheel, as the drop-down kinds
// do.
class TStyledEdit : public TcxCustomTextEdit {
public:
    explicit TStyledEdit(platform::TComponent* owner, TcxEditingStyle style = edsFreeText)
        : TcxCustomTextEdit(owner) {
        auto properties = std::make_unique<TStyledProperties>(this);
        properties->style = style;
        props = properties.get();
        UseProperties(std::move(properties));
    }
    TStyledProperties* props;

protected:
    bool CanNavigateLookup(bool) override { return true; }
};

}  // namespace editors::testing
