#pragma once

#include "uxa/rtl/result.h"

#include <boost/exception/exception.hpp>
#include <boost/exception/info.hpp>

#include <optional>
#include <stdexcept>
#include <string>

namespace cf::helpers {

namespace except_info {
using Description_ = boost::error_info<struct DescriptionTag, std::string>;
using ResultT_ = boost::error_info<struct ResultTag, int>;
} // namespace except_info

// A helper was used against its contract.
class LogicError : public virtual std::logic_error, public virtual boost::exception
{
public:
    // `file` must be a constant.
    LogicError(const char* file, int line, const std::string& description,
               std::optional<uxa::result_t> result = uxa::kInvalidArgument);

    // The place of the throw, the type and everything attached.
    const char* what() const noexcept override;
};

} // namespace cf::helpers
