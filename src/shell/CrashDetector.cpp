/*
 * Start sets a stored flag to false and OnApplicationQuit sets it to true, so a start that finds
 * it false follows a run that was cut off and launches SendLog. Start also adds a session marker
 * to the stored log, which Newest keeps within its limit. SendLog builds the text with Report,
 * posts it over several frames and deletes the log after delivery.
 */
#include "shell/CrashDetector.h"

#include "core/Utils.h"
#include "platform/CurlHttpClient.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "shell/GameSettings.h"
#include "shell/Loading.h"

namespace {

/// The newest part of the log that fits, cut at a session marker where one lies in it, so the
/// log never starts in the middle of a line.
std::string Newest(std::string logs) {
    if (logs.size() <= CrashDetector::MAX_LOG_BYTES) {
        return logs;
    }
    // Of 65,600 bytes the oldest 64 go, as 65,536 may stay; then whatever precedes the first
    // remaining marker goes too.
    logs.erase(0, logs.size() - CrashDetector::MAX_LOG_BYTES);
    if (const auto marker = logs.find(CrashDetector::SESSION_MARKER); marker != std::string::npos) {
        logs.erase(0, marker);
    }
    return logs;
}

}  // namespace

std::string CrashDetector::Report(engine::DateTime detectedUtc, float secondsSinceStartup,
                                  const engine::DeviceDetails& d, const std::string& logs) {
    return "Detected at: " + detectedUtc.ToInvariantString() +
           "\nReal Time Since Startup: " + Utils::FloatToString(secondsSinceStartup) +
           "\nApplication closed disgracefully\ndeviceModel: " + d.deviceModel +
           "\ndeviceName: " + d.deviceName + "\ndeviceType: " + d.deviceType +
           "\ngraphicsDeviceID: " + std::to_string(d.graphicsDeviceID) +
           "\ngraphicsDeviceName: " + d.graphicsDeviceName +
           "\ngraphicsDeviceType: " + d.graphicsDeviceType +
           "\ngraphicsDeviceVendor: " + d.graphicsDeviceVendor +
           "\ngraphicsDeviceVersion: " + d.graphicsDeviceVersion +
           "\ngraphicsMemorySize: " + std::to_string(d.graphicsMemorySize) +
           "\noperatingSystem: " + d.operatingSystem +
           "\noperatingSystemFamily: " + d.operatingSystemFamily +
           "\nsystemMemorySize: " + std::to_string(d.systemMemorySize) +
           "\nprocessorType: " + d.processorType + "\n" + logs;
}

void CrashDetector::Start() {
    engine::PreferenceStore& store = scene().services().store();
    // Stored before SendLog starts, which reads the log back from the store, so the report
    // includes this start's marker.
    store.SetString(KEY_LOGS, Newest(store.GetString(KEY_LOGS, "") + SESSION_MARKER));
    // The previous run's flag must be read before it is cleared below for this run. On a first
    // start the missing key counts as an orderly end.
    if (!Utils::GetBool(store, KEY_CLOSED_GRACEFULLY, true)) {
        StartCoroutine(SendLog());
    }
    Utils::SetBool(store, KEY_CLOSED_GRACEFULLY, false);
}

void CrashDetector::OnApplicationQuit() {
    // A run that ends without this call leaves the false from Start for the next one to find.
    Utils::SetBool(scene().services().store(), KEY_CLOSED_GRACEFULLY, true);
}

engine::Routine CrashDetector::SendLog() {
    engine::Services& services = scene().services();
    const std::string endpoint = services.settings.Get(GameSettings::LOG_ENDPOINT);
    // A single one of these lacking ends the routine with no request made and the log kept.
    if (endpoint.empty() || services.http == nullptr || services.device == nullptr ||
        services.store().GetInt(Loading::KEY_PRIVACY_POLICY_ACCEPTED, 0) != 1) {
        co_return;
    }
    if (!engine::IsPlainHttpsUrl(endpoint)) {
        engine::Log::Warning(
            "the log endpoint must be an https address without a user, password or query: no "
            "report is sent");
        co_return;
    }
    const std::string report =
        Report(services.clock().UtcNow(), static_cast<float>(scene().time()),
               services.device->Read(), services.store().GetString(KEY_LOGS, ""));
    post_ =
        services.http->PostForm(endpoint, {{"str", report}}, engine::HttpLimits{15, 30, 1 << 20});
    // The request advances once a frame; as a member it can be watched through Post() meanwhile.
    while (!post_->Update()) {
        co_await engine::NextFrame{};
    }
    if (post_->networkError() || post_->httpError()) {
        engine::Log::Warning("error caught: the crash report was not delivered: " + post_->error());
        co_return;
    }
    // Reached only after delivery; the log begins again with the next start's marker.
    services.store().DeleteKey(KEY_LOGS);
}
