// The metafile graphic: the bytes of a Windows metafile (placeable or plain
// WMF, or EMF) kept as they were read, with the size its header declares.
// There is no metafile renderer here, so drawing draws nothing; saving
// writes the bytes back unchanged.
#pragma once

#include <string>

#include "platform/forms/graphic.h"

namespace editors {

class TMetafile : public platform::Derive<TMetafile, platform::TGraphic> {
public:
    using Derive::Derive;

    bool Empty() const override { return bytes_.empty(); }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // The size comes from the header.
    void SetWidth(int) override;
    void SetHeight(int) override;

    // Raises EInvalidGraphic ("Metafile is not valid") for bytes that have
    // no metafile header; an empty stream empties the graphic.
    void LoadFromStream(platform::TStream& stream) override;
    void SaveToStream(platform::TStream& stream) override;
    void Assign(platform::TPersistent* source) override;
    const std::string& Bytes() const { return bytes_; }

protected:
    void Draw(platform::TCanvas*, const platform::TRect&) override {}

private:
    std::string bytes_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace editors
