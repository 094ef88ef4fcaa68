#pragma once

namespace cf::helpers {

// Starts ICU once per process and proves that it converts. A failure throws uxa::SystemException, and the
// next call tries again.
//
// Any thread may call.
void IcuInitializer();

} // namespace cf::helpers
