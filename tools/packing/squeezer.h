#pragma once

#include <string>
#include <string_view>

namespace packing {

// Compresses the bytes into the body that anti_phishing_facade::Unsqueeze decodes. The same bytes always give
// the same body, in time linear in their count. It writes literals and matches of every form but the long
// match that copies nothing, which could only make the body longer.
std::string Squeeze(std::string_view bytes);

} // namespace packing
