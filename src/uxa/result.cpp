#include "uxa/rtl/result.h"

#include "platform/last_error.h"

namespace uxa {

result_t Win32ErrorToResult(std::uint32_t error) noexcept
{
    switch (error) {
    case platform::kErrorSuccess:
        return kOk;
    case platform::kErrorFileNotFound:
        return kFileNotFound;
    case platform::kErrorPathNotFound:
        return kPathNotFound;
    case platform::kErrorAccessDenied:
        return kAccessDenied;
    case platform::kErrorInvalidHandle:
        return kInvalidHandle;
    case platform::kErrorNotEnoughMemory:
        return kOutOfMemory;
    case platform::kErrorSharingViolation:
    case platform::kErrorLockViolation:
        return kSharingViolation;
    case platform::kErrorInvalidParameter:
    case platform::kErrorBadArguments:
        return kInvalidArgument;
    case platform::kErrorDiskFull:
        return kOutOfSpace;
    case platform::kErrorInvalidName:
        return kInvalidPathName;
    case platform::kErrorProcedureNotFound:
        return kSymbolNotFound;
    case platform::kErrorAlreadyExists:
        return kAlreadyExists;
    case platform::kErrorCannotOpenAnonymous:
        return kCannotOpenAnonymous;
    case platform::kErrorInvalidIndex:
        return kInvalidIndex;
    case platform::kErrorSideBySideConfiguration:
        return kSxsIsIncorrect;
    default:
        return kUnspecifiedPlatformError;
    }
}

} // namespace uxa
