/*
 * Tells which program a process runs, and its MD5, by way of the link /proc/<pid>/exe. GetProcess
 * opens the file behind the link and hands out one object that is process, application and
 * executable module at once. GetModuleMd5 accepts that object alone, since it hashes through the
 * file that the object holds open and not through a path. Digests are cached by file version, so a
 * further process of the same file costs a status call and a lookup.
 */
#include "host/process_identity.h"

#include "host/md5.h"
#include "host/utf8.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace host {
namespace {

// A machine runs far fewer programs; the limit only keeps a long-lived host from growing for good.
constexpr std::size_t kMaxDigests = 1024;

// The process, its application and its executable in one. The file stays open, so that its size and its
// digest belong together whatever becomes of the process.
class Executable final : public Transient<uxa::IProcess, uxa::IApplication, uxa::IModule>
{
public:
    // Opens `link` and not `target`: the link still leads to the running file when its path is
    // gone or names a newer one. The target only lends its name.
    Executable(Core& core, const std::string& link, const std::filesystem::path& target)
        : Transient(core), m_file(link, File::Mode::Read), m_name(target.filename())
    {
        // The kernel's note on a file that was removed or replaced after the process started.
        constexpr std::string_view kDeleted = " (deleted)";
        // Both tests are needed. "app (deleted)" with no link left becomes "app", while a file
        // that really bears such a name still has a link and keeps it.
        if (m_name.ends_with(kDeleted) && m_file.Status().st_nlink == 0)
            m_name.resize(m_name.size() - kDeleted.size());
    }

    result_t GetApplication(uxa::IApplication** application) override
    {
        // The same object under another interface, so that the module reached from here is one
        // that GetModuleMd5 accepts.
        return m_core.Hand(HostCall::Process, application, [&] { HandOut(this, application); });
    }

    result_t GetExecutableModule(uxa::IModule** executable) override
    {
        return m_core.Hand(HostCall::Process, executable, [&] { HandOut(this, executable); });
    }

    result_t GetFileName(uxa::wstring_t* name) override
    {
        return m_core.Serve(HostCall::Process, [&] { name->assign(ToUtf16(m_name)); });
    }

    result_t GetFileSize(std::uint64_t* size) override
    {
        return m_core.Serve(HostCall::Process, [&] { *size = m_file.Status().st_size; });
    }

    const File& OpenFile() const noexcept { return m_file; }

private:
    File m_file;
    std::string m_name;
};

uxa::Md5Digest Hash(const File& file)
{
    constexpr std::size_t kBlockSize = 64 << 10;
    std::vector<std::byte> block(kBlockSize);
    Md5 md5;
    // Reads by offset until a read gives 0. The offset moves by what was read, so a short read
    // loses nothing: 100 KiB may come as 65536 and 36864 bytes, then 0.
    for (std::uint64_t offset = 0; const std::size_t count = file.Read(offset, block); offset += count)
        md5.Update(block.data(), count);
    return md5.Digest();
}

} // namespace

result_t ProcessMonitor::GetProcess(std::uint32_t pid, uxa::IProcess** process)
{
    return m_core.Hand(HostCall::Process, process, [&] {
        const std::string link = "/proc/" + std::to_string(pid) + "/exe";
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(link, error);
        // A process that has ended ends up here as kNotFound. The overload with an error code is
        // what lets the two cases be told apart without an exception.
        if (error)
            return error == std::errc::permission_denied ? kAccessDenied : kNotFound;
        HandOut(new Executable(m_core, link, target), process);
        return kOk;
    });
}

result_t Md5Provider::GetModuleMd5(uxa::IModule* executable, uxa::Md5Digest* digest)
{
    // Null and modules of any other class both fail the cast and are refused, with `digest` left
    // as it was.
    const auto* own = dynamic_cast<const Executable*>(executable);
    if (!own)
        return kInvalidArgument;
    return m_core.Serve(HostCall::Process, [&] { *digest = DigestOf(own->OpenFile()); });
}

uxa::Md5Digest Md5Provider::DigestOf(const File& file)
{
    const struct stat status = file.Status();
    const FileVersion version = {status.st_dev, status.st_ino, static_cast<std::uint64_t>(status.st_size),
                                 static_cast<std::uint64_t>(status.st_ctim.tv_sec),
                                 static_cast<std::uint64_t>(status.st_ctim.tv_nsec)};
    {
        // The shared lock lets threads look up known digests side by side, and it ends with this
        // block, before the slow hashing.
        const std::shared_lock lock(m_mutex);
        if (const auto known = m_digests.find(version); known != m_digests.end())
            return known->second;
    }

    // Runs without the lock, so a large file holds up nobody. Two threads may hash the same
    // version at once; the second emplace then changes nothing, and both return their own result.
    const uxa::Md5Digest digest = Hash(file);
    const std::scoped_lock lock(m_mutex);
    // A full cache is dropped as a whole. That costs only new hashing, as every entry can be
    // computed again from its file.
    if (m_digests.size() >= kMaxDigests)
        m_digests.clear();
    m_digests.emplace(version, digest);
    return digest;
}

} // namespace host
