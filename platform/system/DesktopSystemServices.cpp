/*
 * Carries out the system services by handing each request to a helper: the Inhibitor for
 * keep-awake, DesktopVoice for sound and speech, Qt for the beep and the cursor, and an opener
 * function for links and folders. The opener and the sleep source can be injected through
 * DesktopOptions; the defaults are used otherwise. Sleep and wake signals from the source are
 * re-emitted as this object's own. Failures come back as a Status with a SystemError code and a
 * text naming the detail.
 */
#include "platform/system/DesktopSystemServices.h"

#include "platform/system/DBusServices_p.h"
#include "platform/system/DesktopVoice_p.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace zentyr::system {
namespace {

base::Error failure(SystemError code, const QString& detail)
{
    return base::Error{static_cast<int>(code), std::string(systemErrorText(code)) + ": " + detail.toStdString()};
}

// False under a bare QCoreApplication or with no application object at all, where the cursor and
// beep calls have nothing to work on.
bool hasGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QStringList displaysOfTheRun(const std::optional<QStringList>& given)
{
    // A list that is given but empty means no X servers at all; only an unset one falls back to
    // DISPLAY.
    if (given)
        return *given;
    const QString display = qEnvironmentVariable("DISPLAY");
    return display.isEmpty() ? QStringList() : QStringList{display};
}

}  // namespace

// The members are initialised in the order of their declaration. The bus addresses are only read,
// never moved from, so systemBusAddress is still whole when the sleep source needs it.
DesktopSystemServices::DesktopSystemServices(DesktopOptions options)
    : m_inhibitor(std::make_unique<Inhibitor>(options.sessionBusAddress, options.systemBusAddress,
                                              displaysOfTheRun(options.xDisplays), options.keepAwakeBeat)),
      m_openUrl(options.openUrl ? std::move(options.openUrl)
                                : [](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      m_sleepWake(options.sleepWake ? std::move(options.sleepWake)
                                    : makeLogindSleepWakeSource(options.systemBusAddress)),
      m_voice(std::make_unique<DesktopVoice>())
{
    connect(m_sleepWake.get(), &SleepWakeSource::goingToSleep, this, &SystemServices::goingToSleep);
    connect(m_sleepWake.get(), &SleepWakeSource::wokeUp, this, &SystemServices::wokeUp);
}

DesktopSystemServices::~DesktopSystemServices()
{
    // The override cursor belongs to the application and would stay blank after this object is
    // gone. If the application has already ended, showCursor() just fails, and the result is
    // dropped.
    if (m_cursorHidden)
        (void)showCursor();
}

base::Result<KeepAwakeToken> DesktopSystemServices::keepAwake(const QString& reason)
{
    return m_inhibitor->inhibit(reason);
}

base::Status DesktopSystemServices::allowSleep(KeepAwakeToken token) { return m_inhibitor->release(token); }

base::Status DesktopSystemServices::beep()
{
    if (!hasGui())
        return failure(SystemError::NotSupported, "the alert sound without a display");
    QApplication::beep();
    return base::Status::success();
}

base::Status DesktopSystemServices::playSound(const QString& file)
{
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return failure(SystemError::Failed, "no sound file \"" + file + '"');
    // The path is made absolute now, so that a later change of the working directory cannot
    // redirect it.
    m_voice->play(QFileInfo(file).absoluteFilePath());
    return base::Status::success();
}

base::Status DesktopSystemServices::speak(const QString& text)
{
    // Text that is empty or only white space counts as spoken, and nothing is queued.
    if (!text.trimmed().isEmpty())
        m_voice->speak(text);
    return base::Status::success();
}

base::Status DesktopSystemServices::hideCursor()
{
    if (!hasGui())
        return failure(SystemError::NotSupported, "hiding the cursor without a display");
    // Qt keeps override cursors on a stack. Pushing only once means that two hides followed by one
    // show bring the pointer back.
    if (!m_cursorHidden) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
        m_cursorHidden = true;
    }
    return base::Status::success();
}

base::Status DesktopSystemServices::showCursor()
{
    if (!hasGui())
        return failure(SystemError::NotSupported, "showing the cursor without a display");
    // Restoring without a hide of our own would pop an override cursor set elsewhere in the
    // program.
    if (m_cursorHidden) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorHidden = false;
    }
    return base::Status::success();
}

base::Status DesktopSystemServices::openWebLink(const QString& link) { return openChecked(checkWebLink(link)); }

base::Status DesktopSystemServices::openMailLink(const QString& link) { return openChecked(checkMailLink(link)); }

// Shared end of both link calls: a link that failed its check returns that error unchanged and
// never reaches the opener.
base::Status DesktopSystemServices::openChecked(const base::Result<QUrl>& url)
{
    if (!url)
        return url.error();
    if (!m_openUrl(url.value()))
        return failure(SystemError::Failed, "opening " + url.value().toString());
    return base::Status::success();
}

base::Status DesktopSystemServices::showFolder(const QString& path)
{
    const QFileInfo info(path);
    // A relative path is refused, since its meaning would depend on the working directory.
    if (path.isEmpty() || !info.isAbsolute() || !info.isDir())
        return failure(SystemError::NoSuchFolder, '"' + path + '"');
    // The canonical path has symbolic links and ".." resolved, and fromLocalFile keeps characters
    // such as '#' part of the path.
    const QUrl url = QUrl::fromLocalFile(info.canonicalFilePath());
    if (!m_openUrl(url))
        return failure(SystemError::Failed, "showing " + info.canonicalFilePath());
    return base::Status::success();
}

}  // namespace zentyr::system
