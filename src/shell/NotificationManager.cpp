/*
 * Registers a notification channel and turns reminder requests into scheduled notifications. The
 * static calls go through the single Instance and the service found in its scene, and quietly do
 * nothing when either is absent, so Initialize has to run before a reminder can be scheduled.
 * Owners must schedule their reminders again before the first Update, because that frame drops the
 * ones nobody claimed. From then on Update only polls the service.
 */
#include "shell/NotificationManager.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

engine::NotificationChannel NotificationManager::DefaultChannel() {
    engine::NotificationChannel channel;
    channel.id = ChannelID;
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = engine::NotificationChannel::Importance::Default;
    channel.canBypassDoNotDisturb = false;
    channel.canShowBadge = false;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.lockScreenVisibility = engine::NotificationChannel::LockScreenVisibility::Private;
    return channel;
}

void NotificationManager::Initialize(engine::SceneObject& host) {
    // An existing manager is reused, so a second call adds no second component; it only replaces
    // the host and the channel.
    NotificationManager* manager =
        Instance != nullptr ? Instance : &host.AddComponent<NotificationManager>();
    manager->host_ = &host;
    manager->channel_ = DefaultChannel();
    if (engine::NotificationService* service = host.scene().services().notifications) {
        service->RegisterChannel(manager->channel_);
    }
}

void NotificationManager::ShowNotificationAfter(Enums::NotificationType /*type*/,
                                                int64_t showAfterMs, const std::string& title,
                                                const std::string& content,
                                                const std::string& owner) {
    if (Instance == nullptr) {
        return;
    }
    const engine::Services& services = Instance->scene().services();
    if (services.notifications == nullptr) {
        return;
    }
    // A delay below zero comes from a clock set back; the reminder is due at once.
    const double delaySeconds = static_cast<double>(std::max<int64_t>(showAfterMs, 0)) / 1000.0;
    // The due time is absolute: a delay of 90500 ms becomes the clock's present time plus 90.5
    // seconds, and -200 ms is raised to 0.
    services.notifications->Schedule(
        {ChannelID, title, content, services.clock().Now().AddSeconds(delaySeconds), owner});
}

void NotificationManager::Cancel(const std::string& owner) {
    if (Instance == nullptr) {
        return;
    }
    if (engine::NotificationService* service = Instance->scene().services().notifications) {
        service->Cancel(owner);
    }
}

void NotificationManager::Update(float /*dt*/) {
    engine::NotificationService* service = scene().services().notifications;
    if (service == nullptr) {
        return;
    }
    // Every Start of the first frame has run: the stored plants and slots have claimed their
    // reminders, and what is left over belongs to nothing in the game.
    if (!startedUp_) {
        // Without a service the method has already returned, so the flag stays false and the
        // clean-up waits for the first frame that has one.
        startedUp_ = true;
        service->DropUnclaimed();
    }
    service->Poll();
}
