#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "platform/Log.h"

extern char** environ;

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

/// Spaces and control characters have no place in an address; a browser or the opener could
/// read them as the start of something else.
bool HasSpaceOrControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// The path of a file URL with its escapes resolved; nothing for a broken escape or a NUL.
std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        int high = HexValue(text[i + 1]);
        int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0)) {
            return std::nullopt;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

/// The address as a log line may show it: control characters would break the line.
std::string Printable(std::string_view text) {
    std::string out(text);
    std::replace_if(
        out.begin(), out.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
    return out;
}

bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    auto [folderEnd, fileIt] =
        std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return folderEnd == folder.end() && fileIt != file.end();
}

bool IsBundledPage(std::string_view afterScheme, const std::filesystem::path& assetsDir) {
    // Only the local form "file:///path": a host part would name another machine.
    if (afterScheme.empty() || afterScheme.front() != '/' || assetsDir.empty()) {
        return false;
    }
    std::optional<std::string> path =
        PercentDecode(afterScheme.substr(0, afterScheme.find_first_of("?#")));
    if (!path) {
        return false;
    }
    std::error_code error;
    std::filesystem::path root = std::filesystem::canonical(assetsDir, error);
    if (error) {
        return false;
    }
    // canonical resolves "..", and links, so a page cannot point out of the folder.
    std::filesystem::path page = std::filesystem::canonical(*path, error);
    if (error || !std::filesystem::is_regular_file(page, error)) {
        return false;
    }
    return IsInside(page, root);
}

bool IsHttpsAddress(std::string_view afterScheme) {
    std::string_view authority = afterScheme.substr(0, afterScheme.find_first_of("/?#"));
    return !authority.empty() && authority.find('\\') == std::string_view::npos;
}

}  // namespace

bool IsOpenableUrl(std::string_view url, const std::filesystem::path& assetsDir) {
    if (url.empty() || HasSpaceOrControl(url)) {
        return false;
    }
    constexpr std::string_view https = "https://";
    constexpr std::string_view file = "file://";
    if (StartsWithNoCase(url, https)) {
        return IsHttpsAddress(url.substr(https.size()));
    }
    if (StartsWithNoCase(url, file)) {
        return IsBundledPage(url.substr(file.size()), assetsDir);
    }
    return false;
}

std::string FileUrl(const std::filesystem::path& absolutePath) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (char c : absolutePath.generic_string()) {
        auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || std::strchr("/-._~", c) != nullptr) {
            url += c;
        } else {
            url += '%';
            url += hex[u >> 4];
            url += hex[u & 0xf];
        }
    }
    return url;
}

SystemUrlOpener::SystemUrlOpener(std::filesystem::path assetsDir, std::string opener)
    : assetsDir_(std::move(assetsDir)), opener_(std::move(opener)) {}

bool SystemUrlOpener::Open(const std::string& url) {
    if (!IsOpenableUrl(url, assetsDir_)) {
        Log::Warning("refused to open \"" + Printable(url) +
                     "\": only https addresses and the game's own pages are opened");
        return false;
    }
    std::string program = opener_;
    std::string argument = url;
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // An argument list, never a shell: nothing in the address is interpreted.
    int failure = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (failure != 0) {
        Log::Error("error caught: could not start " + program + ": " + std::strerror(failure));
        return false;
    }
    // The opener hands the address to the browser and ends; reap it without blocking the game.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine
