#pragma once

#include "ap/db/readable_file.h"

#include <array>
#include <map>
#include <memory>

namespace ap {

// The logo sums. The file holds records of an integer key and four real numbers. Loading ends at the first
// record that cannot be read whole, and a later record replaces an earlier one of the same key.
//
// Read-only: any number of threads may ask at once.
class SumsDB
{
public:
    using Sums = std::array<float, 4>;
    using Records = std::map<std::int32_t, Sums>;

    explicit SumsDB(std::shared_ptr<ReadableFileI> file);

    const Records& records() const noexcept { return m_records; }

private:
    Records m_records;
};

} // namespace ap
