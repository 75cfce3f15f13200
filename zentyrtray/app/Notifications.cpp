/*
 * Builds the texts of the welcome and the what's-new notification and posts them to the desktop's
 * notification server. Both builders fill the "#" of their templates and hand over to
 * DoNotifications, which joins subtitle and detail into one body with a line break. The welcome
 * also depends on the preferences and on the sensor state held by the application object.
 */
#include "zentyrtray/app/Notifications.h"

#include "common/texts/DallowStrings.h"
#include "common/texts/WhatsNewCheck.h"
#include "platform/system/DesktopNotifications.h"
#include "zentyrtray/core/TextHelpers.h"
#include "zentyrtray/core/TrayIdentity.h"

namespace zentyr::tray {

void Notifications::DoNotifications(const QString& title, const QString& subTitle, const QString& informativeText, bool)
{
    // Delivered at once in every case: nobody schedules one.
    const UserNotification made = UtilityApp::CreateOSXNotification(title, subTitle, informativeText);
    const system::DesktopNotification notification{QString::fromLatin1(kApplicationName), QStringLiteral("zentyrtray"),
                                                   made.title,
                                                   made.subTitle + QStringLiteral("\n") + made.informativeText};
    // Only a post that succeeded moves the number: empty becomes 1, then 2, while a failed post
    // leaves the earlier value, or still empty, as it was.
    if (system::postDesktopNotification(notification, m_busAddress).ok())
        fUserNotificationCenter = fUserNotificationCenter.value_or(0) + 1;
}

void Notifications::DoNotificationWelcome(bool schedule)
{
    const auto& prefs = m_app.globals().gPrefs;
    // Without a preferences object the welcome is shown; it is dropped only when the object exists
    // and the setting reads false.
    if (prefs && !prefs->GetValueBoolean(QStringLiteral("NotificationsOnStartup")))
        return;
    const QString menuWord = texts::WhatsNewCheck::kLanguage() == QLatin1String("ITA")
        ? QStringLiteral("menu")
        : texts::DallowStrings::kMenuBar();
    const QString subTitle = texts::DallowStrings::kWelcomeToZentyrTray2().replace(QLatin1Char('#'), menuWord);
    const QString state =
        m_app.IsSensorAvailable() ? texts::DallowStrings::kConnected() : texts::DallowStrings::kNotConnected();
    QString info = texts::DallowStrings::kYourZentyrSensorStatus().replace(QLatin1Char('#'), state);
    (void)TextHelpers::LoadHelpStringScanAndUpdate(info);
    DoNotifications(texts::DallowStrings::kWelcomeToZentyrTray1(), subTitle, info, schedule);
    DoClearNotifications();
}

void Notifications::DoNotificationWhatsNew(bool schedule)
{
    QString subTitle = texts::DallowStrings::kNotificationWhatsNew2();
    // Shortened before the "#" is filled in, so that only the template's own words are touched.
    if (texts::WhatsNewCheck::kLanguage() == QLatin1String("RUS"))
        subTitle.replace(QStringLiteral("ZentyrTray"), QStringLiteral("ZentyrTr."));
    subTitle.replace(QLatin1Char('#'), texts::DallowStrings::kMenuBar());
    DoNotifications(texts::DallowStrings::kNotificationWhatsNew1(), subTitle,
                    texts::DallowStrings::kNotificationWhatsNew3(), schedule);
    DoClearNotifications();
}

}  // namespace zentyr::tray
