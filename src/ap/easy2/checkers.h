#pragma once

#include "ap/easy2/check_result.h"

#include <memory>
#include <string_view>

namespace ap {

class ReadableFileI;

namespace logo {
class ImageDataProviderI;
}

namespace easy2 {

// Judges one page or one mail.
//
// One thread at a time.
class BaseChecker
{
public:
    // Scores all input so far. It may be called again, and more input may follow.
    virtual CheckResult Check() = 0;
    virtual ~BaseChecker() = default;
};

class WebCheckerI : public BaseChecker
{
public:
    // The next chunk of the page, in UTF-8 and cut anywhere.
    virtual void AddContent(const void* bytes, std::size_t size) = 0;
    virtual void AddContent(ReadableFileI& chunk) = 0;
};

// Text parts, URLs and images may come in any order.
class MailCheckerI : public BaseChecker
{
public:
    // One whole part, HTML or plain, in UTF-8.
    virtual void AddContent(const void* bytes, std::size_t size) = 0;
    virtual void AddContent(ReadableFileI& part) = 0;

    // Returns whether the URL is a known organisation's own.
    virtual bool AddUrl(std::string_view url) = 0;

    virtual void AddImage(const void* bytes, std::size_t size) = 0;
    virtual void CheckImage(std::shared_ptr<logo::ImageDataProviderI> image) = 0;
};

} // namespace easy2
} // namespace ap
