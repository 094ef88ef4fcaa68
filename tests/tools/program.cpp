/*
 * Starts a program as a child process with its standard streams tied to files, waits for it and
 * reports status, output and peak memory. Run prepares the files, forks, and lets the child enter
 * the folder first, so relative names in the arguments and in outPath resolve there. Write and
 * Read reach that folder from the parent.
 */
#include "tools/program.h"

#include "common/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>

namespace test {
namespace {

constexpr int kCannotStart = 127;

// A failed open gives -1, which makes dup2 fail too, so one check covers both. The copy made by
// dup2 stays open across execv, while O_CLOEXEC closes the original.
void Redirect(int descriptor, const char* path, int flags)
{
    if (dup2(open(path, flags | O_CLOEXEC, S_IRUSR | S_IWUSR), descriptor) < 0)
        _exit(kCannotStart);
}

} // namespace

Program::Program(const std::string& name) : m_path(BAITWATCH_BUILD_DIR "/bin/" + name)
{
    std::filesystem::create_directory(Folder() / "tmp");
}

Outcome Program::Run(const Arguments& arguments, std::string_view input, const char* outPath,
                     const std::function<void(pid_t)>& meanwhile) const
{
    Write("stdin", input);
    // The child opens this file without O_CREAT, so it must exist. Emptying it also keeps an
    // earlier run's output out of this result.
    Write("stdout", "");
    std::vector<const char*> argv = {m_path.c_str()};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        if (chdir(Folder().c_str()) != 0 || setenv("TMPDIR", (Folder() / "tmp").c_str(), 1) != 0)
            _exit(kCannotStart);
        Redirect(STDIN_FILENO, "stdin", O_RDONLY);
        Redirect(STDOUT_FILENO, outPath ? outPath : "stdout", O_WRONLY);
        Redirect(STDERR_FILENO, "stderr", O_WRONLY | O_CREAT | O_TRUNC);
        execv(m_path.c_str(), const_cast<char**>(argv.data()));
        _exit(kCannotStart);
    }

    // The child has not been waited for yet, so its pid stays valid here even if it has already
    // ended.
    if (child > 0 && meanwhile)
        meanwhile(child);
    int status = 0;
    rusage usage = {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        throw std::system_error(errno, std::generic_category(), "cannot run " + m_path);
    EXPECT_TRUE(std::filesystem::is_empty(Folder() / "tmp")) << "the program left temporary files";
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), Read("stdout"), Read("stderr"),
            usage.ru_maxrss};
}

void Program::Write(const std::filesystem::path& name, std::string_view bytes) const
{
    std::filesystem::create_directories((Folder() / name).parent_path());
    m_folder.Write(name, bytes);
}

std::string Program::Read(const std::filesystem::path& name) const
{
    return tools::Input::File(Folder() / name).ReadRest();
}

} // namespace test
