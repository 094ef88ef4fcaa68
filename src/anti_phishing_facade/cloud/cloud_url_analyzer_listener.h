#pragma once

#include "uxa/rtl/iobject.h"
#include "uxa/rtl/string.h"

namespace anti_phishing_facade::internal {

struct CloudUrlResult
{
    // The answer's own, valid during the call: a copy that found no memory would lose the detection.
    const uxa::string_t& url;
    bool phishing = false;
};

// Called on the cloud's thread, or on that of whoever starts a look-up. What it throws is traced.
struct ICloudUrlAnalyzerListener : uxa::IObject
{
    virtual void AnalyzingUrlDone(const CloudUrlResult& result) = 0;
    // False before the first look-up of a batch is sent, true once none is outstanding. The two alternate
    // and never overlap.
    virtual void AnalyzingFinished(bool finished) = 0;
};

} // namespace anti_phishing_facade::internal
