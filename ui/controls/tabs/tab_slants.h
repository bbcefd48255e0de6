// How the slanted tab styles cut the ends of a tab: a slant or a corner, at
// the left end, the right end, or both.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/rtl/persistent.h"

namespace controls {

enum TcxTabSlantKind { skCutCorner, skSlant };
enum TcxTabSlantPosition { spLeft, spRight };
using TcxTabSlantPositions = std::uint8_t;
constexpr TcxTabSlantPositions SlantBit(TcxTabSlantPosition p) { return static_cast<TcxTabSlantPositions>(1u << p); }

class TcxTabSlants : public platform::Derive<TcxTabSlants, platform::TPersistent> {
public:
    explicit TcxTabSlants(std::function<void()> onChange = {}) : onChange_(std::move(onChange)) {}

    TcxTabSlantKind Kind() const { return kind_; }
    void SetKind(TcxTabSlantKind value);
    TcxTabSlantPositions Positions() const { return positions_; }
    void SetPositions(TcxTabSlantPositions value);
    void Assign(platform::TPersistent* source) override;

private:
    TcxTabSlantKind kind_ = skSlant;
    TcxTabSlantPositions positions_ = SlantBit(spLeft);
    std::function<void()> onChange_;
};

}  // namespace controls
