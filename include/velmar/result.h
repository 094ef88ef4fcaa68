#pragma once

#include "uxa/rtl/result.h"

#include <new>
#include <stdexcept>

namespace velmar {

// The host shares most codes with the framework, and has these of its own.
using namespace uxa::results;

constexpr result_t kHostStateChanged = 0x27002;
constexpr result_t kHostExceptionCaught = MakeResult(0x80000060);
constexpr result_t kHostInexactType = MakeResult(0x800000C0);
constexpr result_t kHostNotInitialized = MakeResult(0x800000C2);
constexpr result_t kHostNotFound = MakeResult(0x800000C5);
constexpr result_t kHostAlreadyExists = MakeResult(0x800000D1);
constexpr result_t kHostInterfaceNotFound = MakeResult(0x80000100);
constexpr result_t kHostPropertyNotFound = MakeResult(0x80000188);

// What a text, a list or a record throws when the host fails it, so that a copy that did not happen can never
// be taken for an empty or unchanged value.
class HostError : public std::runtime_error
{
public:
    // The text is as in "Can't copy text: 80000041".
    HostError(const char* failure, result_t code);

    result_t Code() const noexcept { return m_code; }

private:
    result_t m_code;
};

inline void ThrowIfFailed(result_t result, const char* failure)
{
    if (Failed(result))
        throw HostError(failure, result);
}

// What `body` returns, kOk if that is nothing, or the code of the standard exception that it throws.
template <class Body>
result_t ResultOf(Body&& body) noexcept
{
    try {
        return uxa::CallForResult(body);
    } catch (const HostError& error) {
        return error.Code();
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (const std::exception&) {
        return kUnspecifiedError;
    }
}

} // namespace velmar
