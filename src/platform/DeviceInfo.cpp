/*
 * Fills one DeviceDetails from small text files under root_, joined with the renderer's strings,
 * which must be set in `graphics` before Read. The helpers turn a missing file or field into an
 * empty text or 0, so one absent source leaves the other details intact. The running kernel is
 * asked for the host name and version just when root_ is "/"; under another root the answers come
 * from its files alone.
 */
#include "platform/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace engine {

namespace {

// A blank text has no first character to keep and is caught before substr, which would throw on
// npos.
std::string Trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return Trimmed(line);
}

/// The value after "key" and its separator on the first line that starts with it.
std::string Field(const std::filesystem::path& file, const std::string& key, char separator) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) == 0) {
            // Only blanks may stand between key and separator: "model name\t: X" matches "model
            // name", but a longer key that merely starts with it does not, and the search goes on.
            // Later separators stay in the value.
            const auto at = line.find(separator, key.size());
            if (at != std::string::npos &&
                Trimmed(line.substr(key.size(), at - key.size())).empty()) {
                return Trimmed(line.substr(at + 1));
            }
        }
    }
    return "";
}

// Strips one matching pair. The size test keeps a lone quote from counting as both ends.
std::string Unquoted(std::string text) {
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front()) {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

// Base 16 accepts a 0x prefix, so "0x73bf" gives 29631. Text that is no number, or one out of
// range, gives 0.
int64_t Number(const std::string& text, int base = 10) {
    try {
        return text.empty() ? 0 : std::stoll(text, nullptr, base);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

DeviceDetails SystemDeviceInfo::Read() const {
    DeviceDetails d;
    d.deviceModel = FirstLine(root_ / "sys/class/dmi/id/product_name");
    char host[256] = {};
    // The zeroed last byte is kept out of the call, so a cut name still ends.
    if (root_ == "/" && gethostname(host, sizeof host - 1) == 0) {
        d.deviceName = host;
    } else {
        d.deviceName = FirstLine(root_ / "etc/hostname");
    }
    d.deviceType = "Desktop";
    const std::filesystem::path card = root_ / "sys/class/drm/card0/device";
    d.graphicsDeviceID = Number(FirstLine(card / "device"), 16);
    d.graphicsMemorySize = Number(FirstLine(card / "mem_info_vram_total")) / (1024 * 1024);
    d.graphicsDeviceName = graphics.name;
    d.graphicsDeviceType = graphics.type;
    d.graphicsDeviceVendor = graphics.vendor;
    d.graphicsDeviceVersion = graphics.version;

    std::string system = Unquoted(Field(root_ / "etc/os-release", "PRETTY_NAME", '='));
    utsname uts{};
    if (root_ == "/" && uname(&uts) == 0) {
        system += (system.empty() ? "" : " ") + std::string(uts.sysname) + " " + uts.release + " " +
                  uts.machine;
    }
    d.operatingSystem = system;
    d.operatingSystemFamily = "Linux";
    // Extraction stops at the unit: "16384000 kB" reads 16384000, which gives 16000 megabytes.
    std::istringstream memory(Field(root_ / "proc/meminfo", "MemTotal", ':'));
    int64_t kilobytes = 0;
    memory >> kilobytes;
    d.systemMemorySize = kilobytes / 1024;
    d.processorType = Field(root_ / "proc/cpuinfo", "model name", ':');
    return d;
}

}  // namespace engine
