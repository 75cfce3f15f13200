#include "platform/system/SystemServices.h"

#include <algorithm>

namespace zentyr::system {

const char* systemErrorText(SystemError error)
{
    switch (error) {
    case SystemError::None: return "no error";
    case SystemError::NotSupported: return "not supported on this desktop";
    case SystemError::RefusedLink: return "not an address that is opened";
    case SystemError::NoSuchFolder: return "no such folder";
    case SystemError::UnknownToken: return "no keep-awake is held under that token";
    case SystemError::Failed: return "the desktop refused";
    }
    return "unknown error";
}

namespace {

base::Error refused(const QString& text)
{
    return base::Error{static_cast<int>(SystemError::RefusedLink),
                       std::string(systemErrorText(SystemError::RefusedLink)) + ": \"" + text.toStdString() + '"'};
}

// Strict parsing: blanks, control characters and half-encoded text make it invalid.
base::Result<QUrl> checkHostLink(const QString& text, std::initializer_list<const char*> schemes)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool known = std::any_of(schemes.begin(), schemes.end(), [&](const char* s) { return scheme == s; });
    if (!url.isValid() || !known || url.host().isEmpty())
        return refused(text);
    return url;
}

}  // namespace

base::Result<QUrl> checkWebLink(const QString& text) { return checkHostLink(text, {"http", "https"}); }

base::Result<QUrl> checkExternalLink(const QString& text)
{
    if (QUrl(text.trimmed()).scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0)
        return checkMailLink(text);
    return checkHostLink(text, {"http", "https", "ftp"});
}

base::Result<QUrl> checkMailLink(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString address = url.path();
    if (!url.isValid() || url.scheme().toLower() != "mailto" || address.isEmpty() || !address.contains('@') ||
        url.hasQuery() || url.hasFragment() || address.startsWith('-'))
        return refused(text);
    return url;
}

base::Status SystemServices::speak(const QString&)
{
    return base::Error{static_cast<int>(SystemError::NotSupported), systemErrorText(SystemError::NotSupported)};
}

}  // namespace zentyr::system
