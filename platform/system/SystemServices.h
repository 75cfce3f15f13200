#pragma once
// What the programs ask of the desktop besides displays: keeping the system awake, the alert
// sound, hiding the cursor, opening a web or mail link or a folder, and word of sleep and wake.
// DesktopSystemServices is the real backend; what this desktop cannot do answers NotSupported.
#include "common/base/Result.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <cstdint>

namespace zentyr::system {

enum class SystemError {
    None = 0,
    NotSupported,  ///< no service on this desktop does it
    RefusedLink,   ///< not an address of the kinds the opener takes (a mail link: not a plain mailto: address)
    NoSuchFolder,  ///< not an absolute path of an existing folder
    UnknownToken,  ///< a keep-awake token that is not held
    Failed,        ///< the service was asked and said no
};
const char* systemErrorText(SystemError error);

using KeepAwakeToken = uint32_t;  ///< 0 is never a token

/// The address as it is to be opened, or RefusedLink: only http and https with a host pass;
/// file:, javascript:, mailto: and text without a scheme do not.
base::Result<QUrl> checkWebLink(const QString& text);
/// The address as it is to be opened, or RefusedLink: only mailto: with an address, without
/// the header fields a mail client may act on (attachments, body).
base::Result<QUrl> checkMailLink(const QString& text);
/// The address as it is to be opened, or RefusedLink: http, https and ftp with a host, or a
/// mail link as checkMailLink takes it; every other scheme is refused.
base::Result<QUrl> checkExternalLink(const QString& text);

class SystemServices : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    /// Keeps idle sleep and the screen saver away until allowSleep() with the token.
    virtual base::Result<KeepAwakeToken> keepAwake(const QString& reason) = 0;
    /// Token 0 does nothing.
    virtual base::Status allowSleep(KeepAwakeToken token) = 0;

    virtual base::Status beep() = 0;
    /// A short sound file played once, without waiting for its end.
    virtual base::Status playSound(const QString& file) = 0;
    /// Reads a text aloud, without waiting; here NotSupported (DesktopSystemServices speaks).
    virtual base::Status speak(const QString& text);

    /// Hides the mouse pointer over the whole application; showCursor() brings it back.
    /// Neither counts: one showCursor() undoes any number of hideCursor().
    virtual base::Status hideCursor() = 0;
    virtual base::Status showCursor() = 0;

    /// Opens an http or https address in the user's web browser (see checkWebLink).
    virtual base::Status openWebLink(const QString& link) = 0;
    /// Opens a mailto: address in the user's mail program (see checkMailLink).
    virtual base::Status openMailLink(const QString& link) = 0;
    /// Shows a local folder (an absolute path) in the user's file manager.
    virtual base::Status showFolder(const QString& path) = 0;

signals:
    void goingToSleep();
    void wokeUp();
};

}  // namespace zentyr::system
