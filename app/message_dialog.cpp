// Building, showing and copying the program's message box.
#include "app/message_dialog.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/forms/application.h"
#include "platform/forms/control_canvas.h"
#include "platform/forms/control_drawing.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/icon.h"
#include "platform/forms/image_control.h"
#include "platform/forms/label.h"
#include "platform/forms/picture.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/rtl/exceptions.h"
#include "platform/user/clipboard.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/system.h"
#include "ui/controls/buttons/button.h"
#include "ui/foundation/core/resource_strings.h"

namespace app {

using namespace platform;
using foundation::TResString;

namespace {

// The message breaks a word longer than its line, as it was measured: a long
// file name run on would widen the box past the screen's edge and take the
// buttons with it.
class TMessageLabel : public Derive<TMessageLabel, TLabel> {
public:
    using Derive::Derive;

protected:
    void DoDrawText(TRect& rect, UINT flags) override { Derive::DoDrawText(rect, flags | DT_EDITCONTROL); }
};

// The captions, resource strings a localiser may replace.
const TResString SMsgDlgWarning{"Предупреждение"};
const TResString SMsgDlgError{"Ошибка"};
const TResString SMsgDlgInformation{"Информация"};
const TResString SMsgDlgConfirm{"Подтверждение"};
const TResString SMsgDlgYes{"&Да"};
const TResString SMsgDlgNo{"&Нет"};
const TResString SMsgDlgOK{"OK"};
const TResString SMsgDlgCancel{"Отмена"};
const TResString SMsgDlgAbort{"&Abort"};
const TResString SMsgDlgRetry{"&Retry"};
const TResString SMsgDlgIgnore{"&Ignore"};
const TResString SMsgDlgAll{"&All"};
const TResString SMsgDlgNoToAll{"N&o to All"};
const TResString SMsgDlgYesToAll{"Yes to &All"};
const TResString SMsgDlgHelp{"&Помощь"};
const TResString SCannotOpenClipboard{"Cannot open clipboard"};

struct ButtonKind {
    const char* name;
    const TResString* caption;
    TModalResult result;
};

// In TMsgDlgBtn order, which is also the order of the row.
const ButtonKind kButtons[] = {
    {"Yes", &SMsgDlgYes, mrYes},          {"No", &SMsgDlgNo, mrNo},
    {"OK", &SMsgDlgOK, mrOk},             {"Cancel", &SMsgDlgCancel, mrCancel},
    {"Abort", &SMsgDlgAbort, mrAbort},    {"Retry", &SMsgDlgRetry, mrRetry},
    {"Ignore", &SMsgDlgIgnore, mrIgnore}, {"All", &SMsgDlgAll, mrAll},
    {"NoToAll", &SMsgDlgNoToAll, mrNoToAll}, {"YesToAll", &SMsgDlgYesToAll, mrYesToAll},
    {"Help", &SMsgDlgHelp, mrNone},
};
// The index into kButtons is cast to TMsgDlgBtn and also picks the width in ButtonWidths, so a new
// button must take the same place in the enum and in this table.
constexpr int kButtonCount = static_cast<int>(std::size(kButtons));

// Both tables are indexed by TMsgDlgType. mtCustom has no entry in either, so CreateMessageDialog
// tests for it before each lookup.
const TResString* const kCaptions[] = {&SMsgDlgWarning, &SMsgDlgError, &SMsgDlgInformation, &SMsgDlgConfirm};
constexpr int kIcons[] = {IDI_EXCLAMATION, IDI_HAND, IDI_ASTERISK, IDI_QUESTION};
// In pixels, unlike the layout constants below, so it is added without dx or dy.
constexpr int kIconSize = 32;

// Layout in dialog units: a quarter of the average character's width
// across, an eighth of the font's height down.
constexpr int kMarginX = 8, kMarginY = 8, kSpacingX = 10, kSpacingY = 10;
constexpr int kButtonMinWidth = 50, kButtonHeight = 14, kButtonGap = 4;

bool Has(TMsgDlgButtons buttons, TMsgDlgBtn button) { return (buttons & MsgDlgButton(button)) != 0; }

std::string WithoutAmpersands(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

// The single-line widths of the captions plus 8 pixels, measured once per
// run in the message font.
const std::array<int, kButtonCount>& ButtonWidths(TCanvas& canvas) {
    // The first call settles the widths; the canvas of later calls is not looked at. Captions are
    // measured whether shown or not, so index b means the same button here as in kButtons.
    static std::array<int, kButtonCount> widths{};
    static bool measured = false;
    if (!measured) {
        for (int b = 0; b < kButtonCount; ++b)
            widths[b] = canvas.TextWidth(StripHotkey(foundation::ResolveResString(*kButtons[b].caption))) + 8;
        measured = true;
    }
    return widths;
}

}  // namespace

TMessageForm::TMessageForm(TComponent* owner) : Derive(owner) {
    // Without key preview the keys would go to the focused button alone and Ctrl+C would not reach
    // FormKeyDown.
    SetKeyPreview(true);
    OnKeyDown = [this](TObject* sender, std::uint16_t& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
}

// The buttons follow the order of the form's components, in which CreateMessageDialog made them
// from left to right. An error box with the text X gives, between divider lines, "Ошибка", then X,
// then "OK" and three spaces. Message is tested because it may be unset on a form built without
// CreateMessageDialog.
std::string TMessageForm::ClipboardText() {
    const std::string divider = "---------------------------\r\n";
    std::string buttons;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* button = dynamic_cast<TButton*>(Components(i))) buttons += WithoutAmpersands(button->Caption()) + "   ";
    return divider + Caption() + "\r\n" + divider + (Message ? Message->Caption() : std::string()) + "\r\n" + divider +
           buttons + "\r\n" + divider;
}

void TMessageForm::FormKeyDown(TObject*, std::uint16_t& key, TShiftState shift) {
    // The comparison is exact, so Ctrl+Shift+C does not copy. 'C' is a virtual key code here, not
    // a typed character.
    if (shift != ssCtrl || key != 'C') return;
    MessageBeep(0);
    if (!CopyTextToClipboard(WindowHandle(), ClipboardText()))
        throw Exception(foundation::ResolveResString(SCannotOpenClipboard));
}

// Measures the text and the captions first, because the client size and the positions follow from
// them, and creates the controls afterwards. The caller shows the form and deletes it, as
// ShowMessageDlg does.
TMessageForm* CreateMessageDialog(const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons) {
    auto* form = new TMessageForm(Application);
    form->SetBorderStyle(bsDialog);
    form->SetPosition(poScreenCenter);
    NONCLIENTMETRICS metrics;
    if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        HFONT font = CreateFontIndirect(&metrics.lfMessageFont);
        form->Font()->SetHandle(font);
        DeleteObject(font);
    }

    TScreenCanvas canvas;
    canvas.Font()->Assign(form->Font());
    // The average character width is taken over these 52 letters: 364 pixels give unitX 7, so
    // dx(50) is 350 / 4 = 87; a height of 15 makes dy(14) 210 / 8 = 26. The floor of 1 keeps the
    // units from becoming zero.
    const TSize letters = canvas.TextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int unitX = std::max(1, letters.cx / 52), unitY = std::max(1, letters.cy);
    auto dx = [unitX](int units) { return units * unitX / 4; };
    auto dy = [unitY](int units) { return units * unitY / 8; };

    // The buttons share one width: that of the widest caption shown, but at least the minimum.
    int buttonWidth = dx(kButtonMinWidth);
    int count = 0;
    const std::array<int, kButtonCount>& widths = ButtonWidths(canvas);
    for (int b = 0; b < kButtonCount; ++b) {
        if (!Has(buttons, static_cast<TMsgDlgBtn>(b))) continue;
        ++count;
        buttonWidth = std::max(buttonWidth, widths[b]);
    }

    // Half the screen is the limit for wrapping; DT_CALCRECT draws nothing and fits the rectangle
    // to the wrapped text. DT_NOPREFIX measures & as a character, matching SetShowAccelChar(false)
    // on the label.
    TRect textRect{0, 0, GetSystemMetrics(SM_CXSCREEN) / 2, 0};
    DrawText(canvas.Handle(), text.c_str(), static_cast<int>(text.size()), &textRect,
             DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    const bool hasIcon = kind != mtCustom;
    // With unitX 7 and unitY 15, a text of 200 by 30, the icon and one button of 87 give a width
    // of 32 + 17 + 200 = 249, with margins 277, and a height of 32 + 26 + 18 + 30 = 106.
    const int iconTextWidth = (hasIcon ? kIconSize + dx(kSpacingX) : 0) + static_cast<int>(textRect.Right);
    const int iconTextHeight = std::max(static_cast<int>(textRect.Bottom), hasIcon ? kIconSize : 0);
    // Without the test a box with no buttons would get a negative row width, one gap less than
    // nothing.
    const int rowWidth = count > 0 ? count * buttonWidth + (count - 1) * dx(kButtonGap) : 0;
    const int clientWidth = std::max(iconTextWidth, rowWidth) + 2 * dx(kMarginX);
    form->SetClientSize(clientWidth, iconTextHeight + dy(kButtonHeight) + dy(kSpacingY) + 2 * dy(kMarginY));

    form->SetCaption(kind == mtCustom ? (Application ? Application->Title() : std::string())
                                      : foundation::ResolveResString(*kCaptions[kind]));
    if (hasIcon) {
        auto* image = new TImage(form);
        image->SetName("Image");
        image->SetBounds(dx(kMarginX), dy(kMarginY), kIconSize, kIconSize);
        image->Picture()->Icon()->SetHandle(LoadIcon(nullptr, kIcons[kind]));
        image->SetParent(form);
    }
    auto* label = new TMessageLabel(form);
    label->SetName("Message");
    // The bounds set below are the measured ones, so the label must not resize itself.
    label->SetAutoSize(false);
    label->SetWordWrap(true);
    label->SetShowAccelChar(false);
    label->SetBounds(dx(kMarginX) + (hasIcon ? kIconSize + dx(kSpacingX) : 0), dy(kMarginY), textRect.Right,
                     textRect.Bottom);
    label->SetCaption(text);
    label->SetParent(form);
    form->Message = label;

    // Enter and Esc go to the first button found in these chains: with Yes and No, Enter means Yes
    // and Esc means No, while a lone OK serves both. The last choice is not tested, so a set
    // without it has no such button.
    const TMsgDlgBtn defaultButton = Has(buttons, mbOK) ? mbOK : Has(buttons, mbYes) ? mbYes : mbRetry;
    const TMsgDlgBtn cancelButton = Has(buttons, mbCancel) ? mbCancel : Has(buttons, mbNo) ? mbNo : mbOK;
    const int buttonTop = iconTextHeight + dy(kMarginY) + dy(kSpacingY);
    // Centres the row: in the example it starts at (277 - 87) / 2 = 95, with buttonTop at 32 + 15
    // + 18 = 65; 106 - 65 - 26 leaves the bottom margin of 15.
    int x = (clientWidth - rowWidth) / 2;
    for (int b = 0; b < kButtonCount; ++b) {
        if (!Has(buttons, static_cast<TMsgDlgBtn>(b))) continue;
        auto* button = new controls::TcxButton(form);
        button->SetName(kButtons[b].name);
        button->SetCaption(foundation::ResolveResString(*kButtons[b].caption));
        button->SetUseSystemPaint(false);
        // Help opens the help context, which the program has none of.
        button->SetModalResult(kButtons[b].result);
        button->SetDefault(b == defaultButton);
        button->SetCancel(b == cancelButton);
        button->SetBounds(x, buttonTop, buttonWidth, dy(kButtonHeight));
        button->SetParent(form);
        // The default button starts focused, so Enter presses it.
        if (b == defaultButton) form->SetActiveControl(button);
        x += buttonWidth + dx(kButtonGap);
    }
    return form;
}

TModalResult ShowMessageDlg(const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext) {
    // The unique_ptr deletes the form once ShowModal has returned its result, also when an
    // exception leaves the method.
    std::unique_ptr<TMessageForm> form(app::CreateMessageDialog(text, kind, buttons));
    form->SetHelpContext(helpContext);
    return form->ShowModal();
}

// Returns when the box is closed; the result is dropped, as OK is the one button offered.
void ShowError(const std::string& text) { ShowMessageDlg(text, mtError, MsgDlgButton(mbOK), 0); }

void ShowInfo(const std::string& text) { ShowMessageDlg(text, mtInformation, MsgDlgButton(mbOK), 0); }

}  // namespace app
