// A short-lived top-down 32-bit DIB selected into a memory DC of its own,
// its pixels reached where they lie: cheaper than a bitmap object with its
// canvas for the small pictures a drawing makes and drops.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/gdi_types.h"

namespace foundation {

class ScratchDib {
public:
    ScratchDib(int width, int height);
    ~ScratchDib();
    ScratchDib(const ScratchDib&) = delete;
    ScratchDib& operator=(const ScratchDib&) = delete;

    // Whether the DIB and its DC were made (never for an empty size).
    bool Made() const { return dc_ != nullptr; }
    platform::HDC dc() const { return dc_; }
    std::uint32_t* bits() const { return bits_; }
    std::size_t count() const { return count_; }

private:
    std::size_t count_;
    platform::HBITMAP bitmap_ = nullptr;
    platform::HDC dc_ = nullptr;
    platform::HGDIOBJ old_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

}  // namespace foundation
