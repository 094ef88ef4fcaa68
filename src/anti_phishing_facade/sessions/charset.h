#pragma once

#include <string_view>

// Charset names, as the author of a page or a mail declares them.
namespace anti_phishing_facade {

inline constexpr char kUtf8Charset[] = "utf-8";

// Pages and mails fail with the same texts.
inline constexpr char kUnknownCharsetText[] = "ConvertToUtf8: ucnv_convert(1) fail";
inline constexpr char kConversionFailedText[] = "ConvertToUtf8: ucnv_convert fail";

// Ignores the case of ASCII letters. `known` is in lower case.
bool IsCharset(std::string_view name, std::string_view known) noexcept;

bool IsUtf8Charset(std::string_view name) noexcept;

} // namespace anti_phishing_facade
