#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

/// What a crash report says about the machine.
struct DeviceDetails {
    std::string deviceModel;
    std::string deviceName;
    std::string deviceType;
    int64_t graphicsDeviceID = 0;
    std::string graphicsDeviceName;
    std::string graphicsDeviceType;
    std::string graphicsDeviceVendor;
    std::string graphicsDeviceVersion;
    int64_t graphicsMemorySize = 0;  ///< megabytes
    std::string operatingSystem;
    std::string operatingSystemFamily;
    int64_t systemMemorySize = 0;  ///< megabytes
    std::string processorType;
};

/// The graphics device as the frontend's renderer knows it.
struct GraphicsDetails {
    std::string name;
    std::string type;
    std::string vendor;
    std::string version;
};

/// Reads the device's details.
class DeviceInfo {
  public:
    virtual ~DeviceInfo() = default;
    virtual DeviceDetails Read() const = 0;
};

/// The details of this Linux machine, read from the system: the DMI product name, the host
/// name, os-release and uname, /proc/meminfo and /proc/cpuinfo, the first DRM card's PCI device
/// and video memory; the renderer's part comes from the frontend. `root` is "/" except in tests.
class SystemDeviceInfo : public DeviceInfo {
  public:
    explicit SystemDeviceInfo(std::filesystem::path root = "/") : root_(std::move(root)) {}
    GraphicsDetails graphics;
    DeviceDetails Read() const override;

  private:
    std::filesystem::path root_;
};

}  // namespace engine
