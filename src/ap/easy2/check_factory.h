#pragma once

#include "ap/easy2/checkers.h"

#include <memory>

namespace ap {

class FileIO;

namespace easy2 {

// Chooses a checker's scoring. Any other value gives a page the simple scoring and a mail the neural one.
enum Confidence : std::uint32_t
{
    kConfidenceNeural = 0,
    kConfidenceMiddle = 1,
    kConfidenceSimple = 2,
};

// What a factory is built for. The databases that all checkers share are loaded in any case.
enum FactoryFlags : std::uint32_t
{
    kMailPart = 1,
    kWebPart = 2,
    kSharedPart = 4,
    kAllParts = kMailPart | kWebPart | kSharedPart,
};

// Makes checkers over one set of databases. A checker keeps its factory alive.
//
// Read-only: any number of threads may create checkers at once.
class CheckFactoryI
{
public:
    // Both are empty when the factory was built without their part.
    virtual std::shared_ptr<WebCheckerI> CreateWebChecker(std::string_view pageUrl,
                                                          std::uint32_t confidence) const = 0;
    virtual std::shared_ptr<MailCheckerI> CreateMailChecker(std::uint32_t confidence) const = 0;
    // Always throws ap::Error.
    virtual std::shared_ptr<BaseChecker> CreateUnsupportedChecker() const = 0;
    virtual ~CheckFactoryI() = default;
};

// Loads every database of the container and then puts its settings in force, for the checkers of older
// factories too. A build that throws leaves the settings as they were. The factory and its checkers keep
// `keepAlive`, such as the log's lease, and the sessions' services, which many threads would otherwise
// count on for each session.
std::shared_ptr<const CheckFactoryI> MakeSimpleCheckFactory(std::shared_ptr<FileIO> container,
                                                            std::uint32_t flags,
                                                            std::shared_ptr<const void> keepAlive = {});

} // namespace easy2
} // namespace ap
