#include "platform/last_error.h"

#include <cerrno>

namespace platform {

ErrorNumber LastError() noexcept
{
    switch (errno) {
    case 0:
        return kErrorSuccess;
    case ENOENT:
        return kErrorFileNotFound;
    case ENOTDIR:
        return kErrorPathNotFound;
    case EMFILE:
    case ENFILE:
        return kErrorTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return kErrorAccessDenied;
    case EBADF:
        return kErrorInvalidHandle;
    case ENOMEM:
        return kErrorNotEnoughMemory;
    case EBUSY:
    case ETXTBSY:
        return kErrorSharingViolation;
    case EINVAL:
        return kErrorInvalidParameter;
    case ENOSPC:
    case EDQUOT:
        return kErrorDiskFull;
    case ENAMETOOLONG:
    case ELOOP:
    case EILSEQ:
        return kErrorInvalidName;
    case EEXIST:
        return kErrorAlreadyExists;
    default:
        return kErrorGeneralFailure;
    }
}

} // namespace platform
