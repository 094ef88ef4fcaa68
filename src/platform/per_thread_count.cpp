#include "platform/per_thread_count.h"

#include <bit>
#include <system_error>

namespace platform {

PerThreadCount::PerThreadCount()
{
    if (const int error = pthread_key_create(&m_key, nullptr))
        throw std::system_error(error, std::generic_category());
}

PerThreadCount::~PerThreadCount()
{
    pthread_key_delete(m_key);
}

std::uintptr_t PerThreadCount::Get() const noexcept
{
    return std::bit_cast<std::uintptr_t>(pthread_getspecific(m_key));
}

void PerThreadCount::Increment()
{
    if (const int error = Set(Get() + 1))
        throw std::system_error(error, std::generic_category());
}

void PerThreadCount::Decrement() noexcept
{
    Set(Get() - 1);
}

int PerThreadCount::Set(std::uintptr_t count) const noexcept
{
    return pthread_setspecific(m_key, std::bit_cast<void*>(count));
}

} // namespace platform
