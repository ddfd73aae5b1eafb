// The parts of libnotify the desktop notifier uses, opened when the window's game starts it.
// GLib itself stays linked: the window's libraries load it anyway.
#include <libnotify/notify.h>

#include "platform/SharedLibrary.h"

namespace {

engine::SharedLibrary notify(VERDANIA_SONAME_NOTIFY);

}  // namespace

VERDANIA_LAZY_FUNCTION(notify, gboolean, notify_init, (const char* app_name), (app_name))
VERDANIA_LAZY_FUNCTION(notify, gboolean, notify_is_initted, (void), ())
VERDANIA_LAZY_FUNCTION(notify, void, notify_uninit, (void), ())
VERDANIA_LAZY_FUNCTION(notify, gboolean, notify_get_server_info,
                       (char** ret_name, char** ret_vendor, char** ret_version,
                        char** ret_spec_version),
                       (ret_name, ret_vendor, ret_version, ret_spec_version))
VERDANIA_LAZY_FUNCTION(notify, NotifyNotification*, notify_notification_new,
                       (const char* summary, const char* body, const char* icon),
                       (summary, body, icon))
VERDANIA_LAZY_FUNCTION(notify, void, notify_notification_set_urgency,
                       (NotifyNotification * notification, NotifyUrgency urgency),
                       (notification, urgency))
VERDANIA_LAZY_FUNCTION(notify, gboolean, notify_notification_show,
                       (NotifyNotification * notification, GError** error), (notification, error))
