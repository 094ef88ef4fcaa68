#include "content_filtering/internal/helpers/exception/logic_error.h"

#include <boost/exception/diagnostic_information.hpp>

namespace cf::helpers {

LogicError::LogicError(const char* file, int line, const std::string& description,
                       std::optional<uxa::result_t> result)
    : std::logic_error(description)
{
    *this << except_info::Description_(description) << boost::throw_file(file) << boost::throw_line(line);
    if (result)
        *this << except_info::ResultT_(*result);
}

const char* LogicError::what() const noexcept
{
    return boost::diagnostic_information_what(*this);
}

} // namespace cf::helpers
