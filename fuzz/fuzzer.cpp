#include "fuzzer.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>

// Findings are named on standard output, since scripts/fuzz closes standard error against libpng's warnings.
namespace {

[[noreturn]] void Fail(const char* kind, const char* text)
{
    std::cout << "ERROR: " << kind << ": " << text << std::endl;
    std::abort();
}

} // namespace

void fuzz::Expect(bool holds, const char* invariant)
{
    if (!holds)
        Fail("broken invariant", invariant);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
try {
    fuzz::TestInput({reinterpret_cast<const char*>(data), size});
    return 0;
} catch (const std::exception& error) {
    Fail("unexpected exception", error.what());
}
