/*
 * Pins down how read_kept_file answers for a missing file, an empty one and a path that is no
 * regular file: the first two come back as values, the last as a thrown platform::FatalError.
 */
#include "platform/files/kept_file.hpp"

#include <gtest/gtest.h>

#include "platform/fatal_error.hpp"
#include "support/test_support.hpp"

namespace files {
namespace {

TEST(KeptFile, ReadsOnlyRegularFiles) {
    test_support::TempDir dir;
    EXPECT_EQ(read_kept_file(dir.path() / "absent"), std::nullopt);
    dir.write("empty", "");
    EXPECT_EQ(read_kept_file(dir.path() / "empty"), "");
    const std::pair<const char*, const char*> specials[] = {
        {"/dev/zero", "not a regular file: a character device"}, {"/tmp", "Is a directory"}};
    for (const auto& [special, reason] : specials) {
        SCOPED_TRACE(special);
        try {
            read_kept_file(special);
            // Reached only when the read returns instead of throwing, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << "read";
        } catch (const platform::FatalError& error) {
            EXPECT_EQ(error.what(), std::string(reason));
        }
    }
}

}  // namespace
}  // namespace files
