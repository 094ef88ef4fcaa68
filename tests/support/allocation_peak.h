#pragma once

#include <cstddef>
#include <cstdint>

namespace test {

// The most memory that the program held at once since the measure began, beyond what it held then: what an
// input costs, also when it is refused in the end. A request that fails counts as though it had been granted.
// Link `allocation_peak`, which replaces the global operator new and delete, and malloc and its kin unless a
// sanitizer has them; under a sanitizer, its hooks count what they take.
//
// One measure at a time; every thread's allocations count.
class AllocationPeak
{
public:
    AllocationPeak() noexcept;

    std::size_t Bytes() const noexcept;

private:
    std::int64_t m_start;
};

} // namespace test
