// Building and showing the message dialog.
#include "platform/forms/message_dialog.h"

#include <algorithm>
#include <memory>

#include "platform/forms/application.h"
#include "platform/forms/control_canvas.h"
#include "platform/forms/control_drawing.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/icon.h"
#include "platform/forms/image_control.h"
#include "platform/forms/label.h"
#include "platform/forms/picture.h"
#include "platform/forms/std_buttons.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/cursor.h"
#include "platform/user/system.h"

namespace platform {

namespace {

// Builds a message form from a text, a kind and a set of buttons, then shows it modally. The
// tables below are indexed by the button and kind enums, so their order must follow those enums.
// CreateMessageDialog first sets the form's font, measures text and captions with it, derives the
// client size from that, and only then creates the icon, label and buttons. MessageDlg adds the
// help context, runs the form and frees it.
struct ButtonKind {
    const char* name;
    const char* caption;
    TModalResult result;
};

// In TMsgDlgBtn order, which is also the order of the row.
constexpr ButtonKind kButtons[] = {
    {"Yes", "&Yes", mrYes},         {"No", "&No", mrNo},
    {"OK", "OK", mrOk},             {"Cancel", "Cancel", mrCancel},
    {"Abort", "&Abort", mrAbort},   {"Retry", "&Retry", mrRetry},
    {"Ignore", "&Ignore", mrIgnore}, {"All", "&All", mrAll},
    {"NoToAll", "N&o to All", mrNoToAll}, {"YesToAll", "Yes to &All", mrYesToAll},
    {"Help", "&Help", mrNone},
};

// Indexed by TMsgDlgType, like kIcons. Neither has an entry for mtCustom, so that kind must be
// ruled out before indexing.
constexpr const char* kCaptions[] = {"Warning", "Error", "Information", "Confirmation"};
constexpr int kIcons[] = {IDI_WARNING, IDI_ERROR, IDI_INFORMATION, IDI_QUESTION};
constexpr int kIconSize = 32;

// Layout in dialog units: a quarter of the average character's width
// across, an eighth of the font's height down.
constexpr int kMarginX = 8, kMarginY = 8, kSpacingX = 10, kSpacingY = 10;
// Dialog units like the margins, whereas kIconSize is in pixels and is not scaled.
constexpr int kButtonMinWidth = 50, kButtonHeight = 14, kButtonGap = 4;

bool Has(TMsgDlgButtons buttons, TMsgDlgBtn button) { return (buttons & MsgDlgButton(button)) != 0; }

}  // namespace

TMessageForm* CreateMessageDialog(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons) {
    // The mask keeps the bits mbYes to mbHelp: with mbHelp at 10 it is (1 << 11) - 1 = 0x7FF. A
    // set with just higher bits counts as empty too. From here on at least one button exists.
    if ((buttons & ((1u << (mbHelp + 1)) - 1)) == 0) buttons = MsgDlgButton(mbOK);
    auto* form = new TMessageForm(Application);
    form->SetBorderStyle(bsDialog);
    form->SetPosition(poScreenCenter);
    NONCLIENTMETRICS metrics;
    if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        // The font object copies the description and keeps no handle.
        HFONT font = CreateFontIndirect(&metrics.lfMessageFont);
        form->Font()->SetHandle(font);
        DeleteObject(font);
    }
    form->SetCaption(type == mtCustom ? (Application ? Application->Title() : std::string()) : kCaptions[type]);

    TScreenCanvas canvas;
    // Measuring must use the form's own font, or the text would not fit the sizes computed from
    // it.
    canvas.Font()->Assign(form->Font());
    const TSize letters = canvas.TextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The average letter width comes from the 52 letters: an extent of 364 by 16 gives units of 7
    // and 16. Then dx(8) is 8 * 7 / 4 = 14 and dy(14) is 14 * 16 / 8 = 28 pixels. Multiplying
    // before dividing keeps the fraction until the end.
    const int unitX = std::max(1, letters.cx / 52), unitY = std::max(1, letters.cy);
    auto dx = [unitX](int units) { return units * unitX / 4; };
    auto dy = [unitY](int units) { return units * unitY / 8; };

    int buttonWidth = dx(kButtonMinWidth);
    int count = 0;
    for (int b = mbYes; b <= mbHelp; ++b) {
        if (!Has(buttons, static_cast<TMsgDlgBtn>(b))) continue;
        ++count;
        // All buttons share the width of the widest caption plus 8 pixels, or the minimum if that
        // is larger. The mnemonic mark is stripped, as it takes no room on screen.
        buttonWidth = std::max(buttonWidth, canvas.TextWidth(StripHotkey(kButtons[b].caption)) + 8);
    }

    TRect text{0, 0, GetSystemMetrics(SM_CXSCREEN) / 2, 0};
    // DT_CALCRECT draws nothing: it wraps at the given width, then sets the rectangle to the size
    // the text needs. DT_NOPREFIX measures "&" as a plain character, matching
    // SetShowAccelChar(false) on the label.
    DrawText(canvas.Handle(), message.c_str(), static_cast<int>(message.size()), &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    const bool hasIcon = type != mtCustom;
    const int textLeft = dx(kMarginX) + (hasIcon ? kIconSize + dx(kSpacingX) : 0);
    const int bodyHeight = std::max(static_cast<int>(text.Bottom), hasIcon ? kIconSize : 0);
    // Three buttons of 87 pixels with gaps of 7 make 3 * 87 + 2 * 7 = 275.
    const int rowWidth = count * buttonWidth + (count - 1) * dx(kButtonGap);
    // The wider of the text and the button row decides, with a margin on both sides.
    const int clientWidth = std::max(textLeft + static_cast<int>(text.Right), dx(kMarginX) + rowWidth) + dx(kMarginX);
    const int buttonTop = dy(kMarginY) + bodyHeight + dy(kSpacingY);
    form->SetClientSize(clientWidth, buttonTop + dy(kButtonHeight) + dy(kMarginY));

    if (hasIcon) {
        // The form owns the image, as it does the label and the buttons, so freeing the form frees
        // them.
        auto* image = new TImage(form);
        image->SetName("Image");
        image->SetBounds(dx(kMarginX), dy(kMarginY), kIconSize, kIconSize);
        image->Picture()->Icon()->SetHandle(LoadIcon(nullptr, kIcons[type]));
        image->SetParent(form);
    }
    auto* label = new TLabel(form);
    label->SetName("Message");
    label->SetAutoSize(false);
    label->SetWordWrap(true);
    label->SetShowAccelChar(false);
    label->SetBounds(textLeft, dy(kMarginY), text.Right, text.Bottom);
    label->SetCaption(message);
    label->SetParent(form);

    // If the set has neither OK nor Yes, Retry is the default when present. The fallbacks need not
    // be in the set: Abort, Retry and Ignore give Enter to Retry, but no button is marked for
    // Escape.
    const TMsgDlgBtn defaultButton = Has(buttons, mbOK) ? mbOK : Has(buttons, mbYes) ? mbYes : mbRetry;
    const TMsgDlgBtn cancelButton = Has(buttons, mbCancel) ? mbCancel : Has(buttons, mbNo) ? mbNo : mbOK;
    // The row is centred in the client width, which was made wide enough to leave at least a
    // margin at each end.
    int x = (clientWidth - rowWidth) / 2;
    // The same walk in enum order as the counting loop above; both must skip the same buttons for
    // the row to match its computed width.
    for (int b = mbYes; b <= mbHelp; ++b) {
        if (!Has(buttons, static_cast<TMsgDlgBtn>(b))) continue;
        auto* button = new TButton(form);
        button->SetName(kButtons[b].name);
        button->SetCaption(kButtons[b].caption);
        button->SetModalResult(kButtons[b].result);
        button->SetDefault(b == defaultButton);
        button->SetCancel(b == cancelButton);
        button->SetBounds(x, buttonTop, buttonWidth, dy(kButtonHeight));
        button->SetParent(form);
        x += buttonWidth + dx(kButtonGap);
    }
    return form;
}

TModalResult MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
    // The form is freed on leaving, also when ShowModal throws; the result is taken before that.
    std::unique_ptr<TMessageForm> form(CreateMessageDialog(message, type, buttons));
    form->SetHelpContext(helpContext);
    return form->ShowModal();
}

}  // namespace platform
