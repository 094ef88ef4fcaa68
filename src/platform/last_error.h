#pragma once

#include <cstdint>

namespace platform {

// Error numbers as the suite counts them on every system; uxa::Win32ErrorToResult takes these.
enum ErrorNumber : std::uint32_t
{
    kErrorSuccess = 0,
    kErrorFileNotFound = 2,
    kErrorPathNotFound = 3,
    kErrorTooManyOpenFiles = 4,
    kErrorAccessDenied = 5,
    kErrorInvalidHandle = 6,
    kErrorNotEnoughMemory = 8,
    kErrorGeneralFailure = 31,
    kErrorSharingViolation = 32,
    kErrorLockViolation = 33,
    kErrorInvalidParameter = 87,
    kErrorDiskFull = 112,
    kErrorInvalidName = 123,
    kErrorProcedureNotFound = 127,
    kErrorBadArguments = 160,
    kErrorAlreadyExists = 183,
    kErrorCannotOpenAnonymous = 1347,
    kErrorInvalidIndex = 1413,
    kErrorSideBySideConfiguration = 14001,
};

// Why the calling thread's last system call failed.
ErrorNumber LastError() noexcept;

} // namespace platform
