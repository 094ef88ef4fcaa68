#pragma once

#include "platform/shared_section.h"
#include "webnetstat/records.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string_view>

namespace host {

// The cloud's recent answers, by their exact URL. When the newer half is full, the older half is forgotten.
//
// Any thread may call, and readers do not wait for each other.
class CloudCache
{
public:
    // Counted in bytes, since whoever writes a mail chooses how long its URLs are.
    static constexpr std::size_t kHalfSize = std::size_t{4} << 20;

    void Store(const webnetstat::WebNetStatURLInfo& answer);
    std::optional<webnetstat::WebNetStatURLInfo> Find(std::string_view url) const;

private:
    struct ByUrl
    {
        using is_transparent = void;

        static std::string_view Key(std::string_view url) { return url; }
        static std::string_view Key(const webnetstat::WebNetStatURLInfo& answer) { return answer.url; }
        bool operator()(const auto& left, const auto& right) const { return Key(left) < Key(right); }
    };
    using Answers = std::set<webnetstat::WebNetStatURLInfo, ByUrl>;

    // Every session looks up; its readers share no line.
    mutable platform::SharedSection m_mutex;
    Answers m_newer;
    Answers m_older;
    std::size_t m_newerSize = 0;
};

} // namespace host
