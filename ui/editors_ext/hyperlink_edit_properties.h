// The hyperlink edit's settings: single click, link colour, prefix and when
// it is added, the start key and the start handler; the prefix rule; and
// the hyperlink style, whose text is underlined in the link colour.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/shortcut.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/text_edit_properties.h"

namespace ui {

enum TcxHyperLinkEditUsePrefix : std::uint8_t { upAlways, upOnlyOnExecute, upNever };

inline constexpr platform::TColor cxDefaultLinkColor = 0xFF0000;

class TcxCustomHyperLinkEditProperties
    : public platform::Derive<TcxCustomHyperLinkEditProperties, editors::TcxCustomTextEditProperties> {
public:
    explicit TcxCustomHyperLinkEditProperties(platform::TPersistent* owner);

    bool SingleClick() const { return singleClick_; }
    void SetSingleClick(bool value);
    platform::TColor LinkColor() const { return linkColor_; }
    void SetLinkColor(platform::TColor value);
    const std::string& Prefix() const { return prefix_; }
    void SetPrefix(const std::string& value);
    // Whether the prefix differs from the translated default (only then is
    // it stored with a form).
    bool IsPrefixStored() const;
    platform::TShortCut StartKey() const { return startKey_; }
    void SetStartKey(platform::TShortCut value) { startKey_ = value; }
    TcxHyperLinkEditUsePrefix UsePrefix() const { return usePrefix_; }
    void SetUsePrefix(TcxHyperLinkEditUsePrefix value);
    // True unless the prefix is never used; writing chooses always or never
    // without a notification.
    bool AutoComplete() const { return usePrefix_ != upNever; }
    void SetAutoComplete(bool value) { usePrefix_ = value ? upAlways : upNever; }

    // The trimmed text with the prefix in front, unless it is empty or
    // already begins, in any case, with the prefix or with a scheme a link
    // may have.
    virtual std::string AddPrefix(const std::string& text);
    // The link a display text starts: trimmed, prefixed unless the prefix
    // is never used.
    std::string LinkOf(const std::string& displayText);

    std::uint16_t GetFeatureFlags() override;
    const platform::TClassInfo& GetContainerClass() override;
    editors::TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;
    foundation::TcxContainerStyleClass GetEditStyleClass() override;
    // Cells paint through the text view data and the hyperlink view info.
    editors::TcxCustomEditViewData* CreateViewData(editors::TcxCustomEditStyle* style, bool isInplace,
                                                  bool previewMode = false) override;
    editors::TcxCustomEditViewInfo* CreateViewInfo() override;
    void Assign(platform::TPersistent* source) override;

    platform::TNotifyEvent OnStartClick;

private:
    bool singleClick_ = false;
    platform::TColor linkColor_ = cxDefaultLinkColor;
    std::string prefix_;
    platform::TShortCut startKey_ = 16397;
    TcxHyperLinkEditUsePrefix usePrefix_ = upAlways;
};

class TcxHyperLinkEditProperties
    : public platform::Derive<TcxHyperLinkEditProperties, TcxCustomHyperLinkEditProperties> {
public:
    explicit TcxHyperLinkEditProperties(platform::TPersistent* owner = nullptr) : Derive(owner) {}
};

// Text in the link colour of the editor's properties (blue without one),
// always underlined.
class TcxHyperLinkStyle : public platform::Derive<TcxHyperLinkStyle, editors::TcxEditStyle> {
public:
    using Derive::Derive;

protected:
    platform::TColor TextColorDefault() override;
    platform::TFontStyles TextStyleDefault() override;
};

// The hyperlink edit in the editor-kind registry, as a unit.
void AddHyperLinkEditUnit();

}  // namespace ui
