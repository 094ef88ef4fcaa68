#include "content_filtering/internal/helpers/process_info/extract_process_info.h"

#include "content_filtering/internal/helpers/exception/logic_error.h"
#include "uxa/rtl/conversions.h"
#include "uxa/rtl/objclient.h"
#include "uxa/rtl/process_services.h"

namespace cf {
namespace {

[[noreturn]] void SystemExceptionFromResult(uxa::result_t result, std::string_view description, int line)
{
    uxa::wstring_t message;
    try {
        message = uxa::NarrowToWide(description);
    } catch (const std::bad_cast&) {
        message = u"Unknown description";
    }
    throw uxa::SystemException(__FILE__, line, message, result);
}

void Check(uxa::result_t result, std::string_view description, int line = __builtin_LINE())
{
    if (uxa::Failed(result))
        SystemExceptionFromResult(result, description, line);
}

// A host that answers success without an object has failed the call all the same: it had nothing to give.
template <class I>
void CheckAnswer(uxa::result_t result, const uxa::objptr_t<I>& answer, std::string_view description,
                 int line = __builtin_LINE())
{
    Check(uxa::Failed(result) || answer ? result : uxa::kNotFound, description, line);
}

uxa::objptr_t<uxa::IModule> ExecutableOf(uxa::IProcessMonitor& monitor, std::uint32_t pid)
{
    uxa::objptr_t<uxa::IProcess> process;
    CheckAnswer(monitor.GetProcess(pid, process.put()), process, "failed to get process info");
    uxa::objptr_t<uxa::IApplication> application;
    CheckAnswer(process->GetApplication(application.put()), application, "failed to get app info");
    uxa::objptr_t<uxa::IModule> executable;
    CheckAnswer(application->GetExecutableModule(executable.put()), executable,
                "failed to get executable module info");
    return executable;
}

} // namespace

webnetstat::ApplicationInfo ExtractProcessInfo(std::uint32_t pid, uxa::IServiceLocator* locator)
{
    if (!locator)
        throw helpers::LogicError(__FILE__, __LINE__, "service locator is mandatory");
    const auto md5Provider = uxa::GetInterfaceChecked<uxa::IMd5Provider>(*locator);
    const auto monitor = uxa::GetInterfaceChecked<uxa::IProcessMonitor>(*locator);
    if (!monitor)
        throw helpers::LogicError(__FILE__, __LINE__, "ExractProcessInfo requires process monitor interface");
    if (!md5Provider)
        throw helpers::LogicError(__FILE__, __LINE__, "ExractProcessInfo requires md5 provider interface");

    const auto executable = ExecutableOf(*monitor, pid);
    uxa::Md5Digest digest{};
    Check(md5Provider->GetModuleMd5(executable.get(), &digest), "failed to get executable module hash");

    webnetstat::ApplicationInfo application;
    Check(executable->GetFileName(&application.fileName), "failed to get executable module name");
    Check(executable->GetFileSize(&application.fileSize), "failed to get executable module size");
    application.fileHash.assign(digest.data(), digest.data() + digest.size());
    return application;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the copy keeps the locator alive for the call.
uxa::result_t TryExtractProcessInfo(std::uint32_t pid, uxa::objptr_t<uxa::IServiceLocator> locator,
                                    webnetstat::ApplicationInfo& application,
                                    const helpers::ExceptionDispatcher& dispatcher)
{
    try {
        application = ExtractProcessInfo(pid, locator.get());
        return uxa::kOk;
    } catch (const std::exception&) {
        return dispatcher.Dispatch(__PRETTY_FUNCTION__);
    }
}

} // namespace cf
