#include "anti_phishing_facade/task/temporary_database.h"

#include "anti_phishing_facade/squeezed/squeezed_file.h"
#include "anti_phishing_facade/task/narrow_text.h"
#include "velmar/binding.h"
#include "velmar/trace.h"

#include <stdexcept>

namespace anti_phishing_facade {
namespace {

using namespace velmar;

[[noreturn]] void ThrowNotPrepared()
{
    throw std::runtime_error("PrepareHeuristicDatabaseTo failed");
}

result_t CreateTemporaryFileObject(iObj& task, const HostWideString& path, HostStringObject& name,
                                   HostObject<cFile>& file)
{
    result_t result = BeginHostObject(task, file);
    if (Succeeded(result))
        result = CreateStringObject(path, name);
    if (Succeeded(result))
        result = file->propSetObject(cFile::kNameProperty, name.get());
    if (Succeeded(result))
        result = file->propSetU32(cFile::kOpenModeProperty, cFile::kCreateOrTruncate);
    if (Succeeded(result))
        result = file->propSetU32(cFile::kAccessProperty, cFile::kReadAndWrite);
    return Succeeded(result) ? file->sysFinishCreation() : result;
}

// Closes the file, which must happen before it is read or deleted.
result_t ExtractSqueezedDatabase(HostObject<cFile> file, const HostWideString& source)
{
    return ResultOf([&] {
        const auto entries = LoadSqueezedFile(NarrowText(source, CodePage::Host).c_str());
        if (!entries || entries->size() != 1 || entries->front().data.empty())
            return kBasesCorrupted;
        const auto& data = entries->front().data;
        return file->Write(0, data.data(), static_cast<std::uint32_t>(data.size()));
    });
}

} // namespace

void TemporaryFileGuard::RemoveTemporaryFile() noexcept
{
    // Nothing else would ever remove the file, so a failure gets a second try.
    if (m_name && Failed(HostDeleteFile(*m_name)))
        HostDeleteFile(*m_name);
}

TemporaryFileGuard PrepareHeuristicDatabaseTo(iObj& task, const HostWideString& destination,
                                              HostWideString source)
{
    if (Failed(ExpandPath(task, source)))
        ThrowNotPrepared();

    HostStringObject name;
    HostObject<cFile> file;
    if (const result_t result = CreateTemporaryFileObject(task, destination, name, file); Failed(result)) {
        HostTrace<"PrepareHeuristicDatabaseTo: Can't construct file: %S, error: %terr">(
            &task, uxa::kTraceError, destination, result);
        ThrowNotPrepared();
    }

    TemporaryFileGuard guard(std::move(name));
    if (const result_t result = ExtractSqueezedDatabase(std::move(file), source); Failed(result)) {
        HostTrace<"PrepareHeuristicDatabaseTo: Can't extract config file: %S, error: %terr">(
            &task, uxa::kTraceError, source, result);
        ThrowNotPrepared();
    }
    return guard;
}

} // namespace anti_phishing_facade
