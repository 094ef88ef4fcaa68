#pragma once

#include <string_view>

namespace anti_phishing_facade {

// The author of a page or a mail chooses its charset's name, and ICU takes an unknown name for the path of a
// file to load, and what follows a comma for options. So a name that fails this test counts as unknown.
constexpr bool IsPlainCharsetName(std::string_view name) noexcept
{
    using namespace std::string_view_literals;
    return name.find_first_of("/\\,\0"sv) == std::string_view::npos;
}

} // namespace anti_phishing_facade
