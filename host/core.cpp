/*
 * Keeps breaches of the host's terms and fails the calls that made them. Refuse stores the text
 * before it throws, so Take still finds it afterwards.
 */
#include "host/core.h"

namespace host {

void Violations::Add(std::string what)
{
    const std::scoped_lock lock(m_mutex);
    m_seen.push_back(std::move(what));
}

std::vector<std::string> Violations::Take()
{
    const std::scoped_lock lock(m_mutex);
    return std::exchange(m_seen, {});
}

void Core::Refuse(std::string what) const
{
    // Composed first, because `what` is moved away below.
    const std::string line = "the module broke the host's terms: " + what;
    violations.Add(std::move(what));
    if (hooks.trace && hooks.traceLevel >= uxa::kTraceError)
        hooks.trace(uxa::kTraceError, line);
    throw velmar::HostError(line.c_str(), kInvalidArgument);
}

} // namespace host
