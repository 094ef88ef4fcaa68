#pragma once

#include <memory>

namespace ap {

// The same object without a share in it: copying the result changes no count. For what a session gets from
// something that it keeps alive anyway, since sessions on every thread would otherwise count on one line.
template <class T>
std::shared_ptr<T> Borrowed(const std::shared_ptr<T>& owned) noexcept
{
    return std::shared_ptr<T>(std::shared_ptr<T>(), owned.get());
}

} // namespace ap
