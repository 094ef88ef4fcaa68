#pragma once

#include <gd.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace test {

// A host's own handler of libgd's messages, in force while this lives. A program that uses it links
// PkgConfig::gd.
//
// One at a time; libgd may call the handler on any thread.
class LibgdMessages
{
public:
    LibgdMessages()
    {
        Take();
        gdSetErrorMethod(Record);
    }
    LibgdMessages(const LibgdMessages&) = delete;
    LibgdMessages& operator=(const LibgdMessages&) = delete;
    ~LibgdMessages() { gdClearErrorMethod(); }

    // Those that came since the last call.
    std::vector<std::string> Take() const
    {
        const std::scoped_lock lock(s_mutex);
        return std::exchange(s_received, {});
    }

private:
    static void Record(int, const char* format, std::va_list arguments)
    {
        char text[512];
        std::vsnprintf(text, sizeof text, format, arguments);
        const std::scoped_lock lock(s_mutex);
        s_received.emplace_back(text);
    }

    inline static std::mutex s_mutex;
    inline static std::vector<std::string> s_received;
};

} // namespace test
