/*
 * Loads one library that exists and one that does not, and checks that a missing symbol or library
 * ends the process with a message naming it, at the Function call rather than at construction.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/SharedLibrary.h"

namespace {

TEST(SharedLibraryTest, OpensOnFirstUseAndEndsTheGameNamingWhatIsMissing) {
    engine::SharedLibrary c("libc.so.6");
    auto getProcessId = reinterpret_cast<pid_t (*)()>(c.Function("getpid"));
    EXPECT_EQ(getProcessId(), getpid());
    EXPECT_DEATH(c.Function("verdania_no_such_function"), "libc.so.6 has no verdania_no_such");
    engine::SharedLibrary missing("libverdania-missing.so.0");
    EXPECT_DEATH(missing.Function("anything"),
                 "cannot load the system library "
                 "libverdania-missing.so.0");
}

}  // namespace
