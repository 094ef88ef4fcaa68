#pragma once

#include <memory>

namespace ap {

class FileSystemI;

namespace easy2 {

struct UrlScoreStats;

struct NeuroCheckResult
{
    bool phish = false;
    bool silent = false;
    float weight = 0;
};

// Judges statistics with a neural network, by the thresholds in force at that moment.
//
// Read-only: any number of threads may check at once.
class EasyResultCheckerI
{
public:
    virtual NeuroCheckResult check(const UrlScoreStats& stats) const = 0;
    virtual ~EasyResultCheckerI() = default;
};

// Loads "web_rules.txt", then "web.neur".
std::shared_ptr<const EasyResultCheckerI> MakeWebNeuroChecker(FileSystemI& files);

// Loads "mail_rules.txt", then "mail.neur".
std::shared_ptr<const EasyResultCheckerI> MakeMailNeuroChecker(FileSystemI& files);

} // namespace easy2
} // namespace ap
