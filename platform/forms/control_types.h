// The small types controls share: alignment and anchors, mouse buttons and
// shift states, cursors, control style and state bits, and the event
// signatures of controls.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/base/geometry.h"
#include "platform/rtl/event.h"
#include "platform/rtl/message.h"

namespace platform {

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;
// The anchors an alignment implies.
TAnchors AnchorAlign(TAlign align);

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Which way a control reads and aligns: right-to-left aligns to the right
// and reads right-to-left; the other two right-to-left modes keep the
// left alignment.
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateBit : unsigned {
    ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64
};
using TShiftState = unsigned;
// The shift state of mouse message key flags (MK_*) and of the keyboard.
TShiftState MouseKeysToShiftState(std::uintptr_t keys);
TShiftState KeyboardStateToShiftState();
// The shift state of a key message's key data (Alt from bit 29) and the keyboard.
TShiftState KeyDataToShiftState(std::intptr_t keyData);

using TCursor = int;
enum : TCursor {
    crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6,
    crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11,
    crDrag = -12, crNoDrop = -13, crHSplit = -14, crVSplit = -15, crMultiDrag = -16,
    crSQLWait = -17, crNo = -18, crAppStart = -19, crHelp = -20, crHandPoint = -21,
    crSizeAll = -22, crSize = -22,
};

enum TControlStyleBit : unsigned {
    csAcceptsControls = 1u << 0, csCaptureMouse = 1u << 1, csDesignInteractive = 1u << 2,
    csClickEvents = 1u << 3, csFramed = 1u << 4, csSetCaption = 1u << 5, csOpaque = 1u << 6,
    csDoubleClicks = 1u << 7, csFixedWidth = 1u << 8, csFixedHeight = 1u << 9,
    csNoDesignVisible = 1u << 10, csReplicatable = 1u << 11, csNoStdEvents = 1u << 12,
    csDisplayDragImage = 1u << 13, csReflector = 1u << 14, csActionClient = 1u << 15,
    csMenuEvents = 1u << 16, csNeedsBorderPaint = 1u << 17, csParentBackground = 1u << 18,
};
using TControlStyle = unsigned;

enum TControlStateBit : unsigned {
    csLButtonDown = 1u << 0, csClicked = 1u << 1, csPalette = 1u << 2, csReadingState = 1u << 3,
    csAlignmentNeeded = 1u << 4, csFocusing = 1u << 5, csCreating = 1u << 6,
    csPaintCopy = 1u << 7, csCustomPaint = 1u << 8, csDestroyingHandle = 1u << 9,
    csDocking = 1u << 10,
};
using TControlState = unsigned;

class TObject;
using TWndMethod = TEvent<void(TMessage& message)>;
using TMouseEvent = TEvent<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = TEvent<void(TObject* sender, TShiftState shift, int x, int y)>;
using TMouseWheelEvent =
    TEvent<void(TObject* sender, TShiftState shift, int wheelDelta, TPoint mousePos, bool& handled)>;
using TKeyEvent = TEvent<void(TObject* sender, std::uint16_t& key, TShiftState shift)>;
using TKeyPressEvent = TEvent<void(TObject* sender, char16_t& key)>;
using TContextPopupEvent = TEvent<void(TObject* sender, TPoint mousePos, bool& handled)>;
using TCanResizeEvent = TEvent<void(TObject* sender, int& newWidth, int& newHeight, bool& resize)>;

// How an owner-drawn item is to look: the bits of the window system's ODS_ values.
enum TOwnerDrawStateBit : unsigned {
    odSelected = 0x1, odGrayed = 0x2, odDisabled = 0x4, odChecked = 0x8, odFocused = 0x10,
    odDefault = 0x20, odHotLight = 0x40, odInactive = 0x80, odNoAccel = 0x100, odNoFocusRect = 0x200,
    odComboBoxEdit = 0x1000,
};
using TOwnerDrawState = unsigned;

// Calls a control's event through a copy: a handler that frees the control
// frees the event it runs in, and the copy keeps that handler alive.
template <class Event, class... Args>
void FireEvent(const Event& event, Args&&... args) {
    if (!event) return;
    const Event copy = event;
    copy(std::forward<Args>(args)...);
}

}  // namespace platform
