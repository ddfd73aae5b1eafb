#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Opens an address in the system's browser.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    /// True when the opener was started; false (with a log line) when the address is refused
    /// or the opener could not be started.
    virtual bool Open(const std::string& url) = 0;
};

/// The addresses the game may open: absolute https addresses, and file:// pages that lie inside
/// `assetsDir` (the game's own bundled pages). Anything else could make the opener run a local
/// program or leak a local file, so it is refused.
bool IsOpenableUrl(std::string_view url, const std::filesystem::path& assetsDir);

/// The file:// address of a local file, with the characters that need it percent-encoded.
std::string FileUrl(const std::filesystem::path& absolutePath);

/// Starts `xdg-open` with the address as its one argument (no shell is involved).
class SystemUrlOpener : public UrlOpener {
  public:
    explicit SystemUrlOpener(std::filesystem::path assetsDir, std::string opener = "xdg-open");
    bool Open(const std::string& url) override;

  private:
    std::filesystem::path assetsDir_;
    std::string opener_;
};

}  // namespace engine
