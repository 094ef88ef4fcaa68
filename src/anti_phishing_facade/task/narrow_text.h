#pragma once

#include "velmar/mem_chunk.h"

namespace anti_phishing_facade {

// Most URLs and paths fit without an allocation.
using NarrowText = velmar::cCharBuff<256>;

} // namespace anti_phishing_facade
