// What the bars' hint window asks of the object whose hint it shows: an
// item control or a bar's caption button.
#pragma once

#include <string>

#include "platform/base/geometry.h"
#include "ui/foundation/core/interfaces.h"

namespace bars {

class TdxBarCustomHintViewInfo;

inline constexpr foundation::TInterfaceID IID_IdxBarHintOwner = "{587A00C4-A7E0-4032-98E5-4DB8F3918ADF}";

class IdxBarHintOwner {
public:
    // Whether a hint is to be shown; `refused` when the action's hint
    // handler refused it.
    virtual bool GetHintText(bool& refused, std::string& hint, std::string& shortCut) = 0;
    virtual TdxBarCustomHintViewInfo* CreateHintViewInfo(const std::string& hint, const std::string& shortCut) = 0;
    virtual bool GetEnabled() = 0;
    virtual platform::TPoint CalcHintPosition(const platform::TPoint& cursor, int height) = 0;

protected:
    ~IdxBarHintOwner() = default;
};

}  // namespace bars
