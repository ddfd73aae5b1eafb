#pragma once

#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/DeviceInfo.h"
#include "platform/HttpClient.h"
#include "platform/Singleton.h"

/// Notices when the previous run did not end through an orderly quit and posts a report about
/// the device with the session log to the log endpoint. It lives from the app's start, in the
/// loading scene, and survives into the game scene.
///
/// Stored: "__logs" (text) the session log, one "\n\nNew Session\n\n" per start since the last
/// delivered report, its newest 64 KiB kept; "ClosedGracefully" (int, 1 true) the last run ended
/// through an orderly quit, a missing key reading as true.
class CrashDetector : public engine::Singleton<CrashDetector> {
  public:
    static constexpr const char* KEY_LOGS = "__logs";
    static constexpr const char* KEY_CLOSED_GRACEFULLY = "ClosedGracefully";
    static constexpr const char* SESSION_MARKER = "\n\nNew Session\n\n";
    static constexpr size_t MAX_LOG_BYTES = 64 * 1024;

    /// The report: the moment it was detected, the seconds since start-up, the device and the
    /// whole session log, in the order the log collector reads them.
    static std::string Report(engine::DateTime detectedUtc, float secondsSinceStartup,
                              const engine::DeviceDetails& device, const std::string& logs);

    /// The report being posted, or nullptr.
    const engine::HttpRequest* Post() const { return post_.get(); }

  protected:
    void Start() override;
    void OnApplicationQuit() override;

  private:
    /// Builds and posts the report, and clears the log once it was delivered. It is sent only
    /// to a configured https endpoint and only after the privacy policy was accepted; otherwise
    /// the log stays, as after a failed post.
    engine::Routine SendLog();

    std::unique_ptr<engine::HttpRequest> post_;
};
