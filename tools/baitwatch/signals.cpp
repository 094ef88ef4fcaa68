#include "baitwatch/signals.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <csignal>

namespace tools {
namespace {

// An array, since a signal may still come while the globals are destroyed.
char g_folder[PATH_MAX];

// Only system calls, as the signal may have interrupted anything. The module keeps one file at most there, so
// one reading lists all.
void RemoveFolderAndEnd(int signal)
{
    const int folder = open(g_folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    alignas(dirent64) char entries[4 * sizeof(dirent64)];
    const ssize_t size = getdents64(folder, entries, sizeof(entries));
    for (ssize_t at = 0; at < size;) {
        const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
        unlinkat(folder, entry->d_name, 0);
        at += entry->d_reclen;
    }
    rmdir(g_folder);

    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void IgnoreWriteSignals()
{
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

void RemoveWhenInterrupted(const std::filesystem::path& folder)
{
    folder.native().copy(g_folder, sizeof(g_folder) - 1);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
        // One that the caller had ignored, as nohup does, stays so.
        struct sigaction inherited = {};
        if (sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler != SIG_IGN)
            std::signal(signal, RemoveFolderAndEnd);
    }
}

} // namespace tools
