#pragma once

#include "ap/db/org_db.h"

#include <array>
#include <cstdint>
#include <memory>

namespace ap::logo {

constexpr std::size_t kTileRows = 32;
constexpr std::size_t kTileColumns = 55;

// What a detector looks at.
using Tile = std::array<std::array<double, kTileColumns>, kTileRows>;

struct DetectResult
{
    std::int64_t orgId = 0; // 0 when the class has no organisation
    std::int32_t logoClass = 0;
    OrgRecord org; // left empty by `detect`, as is the tile
    Tile tile{};
    float confidence = 0;
};

// Read-only: any number of threads may call at once.
class LogoDetectorI
{
public:
    virtual std::shared_ptr<DetectResult> detect(const Tile& tile) const = 0;
    virtual ~LogoDetectorI() = default;
};

} // namespace ap::logo
