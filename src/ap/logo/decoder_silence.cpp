/*
 * Counts the living holders under one mutex, so that the first installs the empty hook and the
 * last restores libgd's default, however their lifetimes overlap.
 */
#include "ap/logo/decoder_silence.h"

#include <gd.h>

#include <cstdarg>
#include <mutex>

namespace ap::logo {
namespace {

std::mutex holdersMutex;
int holders = 0;

void Ignore(int, const char*, std::va_list) {}

} // namespace

DecoderSilence::DecoderSilence()
{
    const std::scoped_lock lock(holdersMutex);
    if (holders++ == 0)
        gdSetErrorMethod(Ignore);
}

DecoderSilence::~DecoderSilence()
{
    const std::scoped_lock lock(holdersMutex);
    if (--holders == 0)
        gdClearErrorMethod();
}

} // namespace ap::logo
