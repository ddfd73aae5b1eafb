/*
 * Checks in which order the game looks for its assets folder and how an unusable asset is
 * reported. The lookup is first given its folders directly, using a real install layout built in
 * the temporary directory, and then run without arguments, with the environment variable cleared
 * by a scoped helper.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/AssetLocator.h"

namespace {

/// Sets an environment variable for one scope, restoring what was there.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, because the setenv below may invalidate the pointer from
            // getenv. The name is kept as a pointer and must outlive this object.
            previous_ = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnvironment() { previous_ ? setenv(name_, previous_->c_str(), 1) : unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(AssetLocatorTest, AnInstalledGameUsesItsShareFolderThenTheEnvironmentThenTheSourceTree) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folders.
    const fs::path prefix =
        fs::temp_directory_path() / ("verdania-assets-test-" + std::to_string(getpid()));
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "verdania");
    const fs::path buildDir = fs::temp_directory_path();  // no share/verdania beside it

    // The share folder beside bin wins even though another path is given.
    EXPECT_EQ(engine::FindAssetsDir(prefix / "bin", "/opt/verdania/assets"),
              prefix / "share" / "verdania");
    EXPECT_EQ(engine::FindAssetsDir(buildDir, "/opt/verdania/assets"), "/opt/verdania/assets");
    // Empty and null both count as not set.
    EXPECT_EQ(engine::FindAssetsDir(buildDir, ""), VERDANIA_ASSETS_DIR);
    EXPECT_EQ(engine::FindAssetsDir(buildDir, nullptr), VERDANIA_ASSETS_DIR);
    fs::remove_all(prefix);

    ScopedEnvironment unset("VERDANIA_ASSETS", nullptr);
    const fs::path found = engine::FindAssetsDir();
    EXPECT_EQ(engine::CheckAssetReadable(found / "fonts" / "OFL.txt"), std::nullopt) << found;
}

TEST(AssetLocatorTest, AFileThatCannotBeUsedIsNamed) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    EXPECT_EQ(engine::CheckAssetReadable(dir / "no-such-asset.svg"),
              "missing asset: " + (dir / "no-such-asset.svg").string());
    EXPECT_EQ(engine::CheckAssetReadable(dir), "missing asset: " + dir.string())
        << "a folder is no file";
}

}  // namespace
