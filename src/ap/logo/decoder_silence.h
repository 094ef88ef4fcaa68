#pragma once

namespace ap::logo {

// Keeps libgd's complaints off stderr while it lives.
//
// libgd has one error hook for the whole process. It is held only while an image is being decoded, so that
// none is left pointing into an unloaded module and the host's own use of libgd is reported as usual at all
// other times. libgd cannot tell which hook was set before: what comes back is its default one.
//
// Any number of threads may hold one at once.
class DecoderSilence
{
public:
    DecoderSilence();
    DecoderSilence(const DecoderSilence&) = delete;
    DecoderSilence& operator=(const DecoderSilence&) = delete;
    ~DecoderSilence();
};

} // namespace ap::logo
