/*
 * Puts a counting stub in place of u_init to show that a failed start throws and is tried again,
 * and that four threads constructing the initializer together add just one more start.
 */
#include "content_filtering/internal/helpers/text/icu_initializer.h"
#include "uxa/rtl/exception.h"

#include <gtest/gtest.h>
#include <unicode/uclean.h>

#include <thread>
#include <vector>

namespace {
int g_starts = 0;
}

// Stands in front of the library's function, and fails the first time.
void u_init(UErrorCode* status)
{
    if (++g_starts == 1)
        *status = U_FILE_ACCESS_ERROR;
}

TEST(IcuInitializer, TriesAgainAfterAFailureAndStartsOnlyOnce)
{
    EXPECT_THROW(cf::helpers::IcuInitializer(), uxa::SystemException);
    std::vector<std::jthread> threads(4);
    for (auto& thread : threads)
        thread = std::jthread(cf::helpers::IcuInitializer);
    // Clearing joins the threads, so the counter is final when it is read.
    threads.clear();
    EXPECT_EQ(g_starts, 2);
}
