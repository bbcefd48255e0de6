// The abstract graphic: change notification and file input and output.
#include "platform/forms/graphic.h"

#include "platform/rtl/streams.h"

namespace platform {

// A repeated value returns early, so it neither marks the graphic modified nor fires OnChange.
void TGraphic::SetTransparent(bool value) {
    if (value == transparent_) return;
    transparent_ = value;
    Changed(this);
}

// True goes through Changed and fires OnChange even when the flag is already set; false only
// clears the flag, silently.
void TGraphic::SetModified(bool value) {
    if (value)
        Changed(this);
    else
        modified_ = false;
}

// The flag is set first, so a handler reading Modified sees true.
void TGraphic::Changed(TObject*) {
    modified_ = true;
    if (OnChange) OnChange(this);
}

void TGraphic::LoadFromFile(const std::string& fileName) {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(stream);
}

void TGraphic::SaveToFile(const std::string& fileName) {
    TFileStream stream(fileName, fmCreate);
    SaveToStream(stream);
}

}  // namespace platform
