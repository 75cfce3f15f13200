#include "platform/system/SystemServices.h"

namespace zentyr::system {

const char* systemErrorText(SystemError error)
{
    switch (error) {
    case SystemError::None: return "no error";
    case SystemError::NotSupported: return "not supported on this desktop";
    case SystemError::RefusedLink: return "only http and https addresses are opened";
    case SystemError::NoSuchFolder: return "no such folder";
    case SystemError::UnknownToken: return "no keep-awake is held under that token";
    case SystemError::Failed: return "the desktop refused";
    }
    return "unknown error";
}

base::Result<QUrl> checkWebLink(const QString& text)
{
    // Strict parsing: blanks, control characters and half-encoded text make it invalid.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty())
        return base::Error{static_cast<int>(SystemError::RefusedLink),
                           std::string(systemErrorText(SystemError::RefusedLink)) + ": \"" + text.toStdString() + '"'};
    return url;
}

base::Result<QUrl> checkMailLink(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString address = url.path();
    if (!url.isValid() || url.scheme().toLower() != "mailto" || address.isEmpty() || !address.contains('@') ||
        url.hasQuery() || url.hasFragment() || address.startsWith('-'))
        return base::Error{static_cast<int>(SystemError::RefusedLink),
                           std::string(systemErrorText(SystemError::RefusedLink)) + ": \"" + text.toStdString() + '"'};
    return url;
}

base::Status SystemServices::speak(const QString&)
{
    return base::Error{static_cast<int>(SystemError::NotSupported), systemErrorText(SystemError::NotSupported)};
}

}  // namespace zentyr::system
