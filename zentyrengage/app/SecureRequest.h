#pragma once
// The notifier sends its API key with every request, so it talks only https: an address of any
// other scheme counts as no URL. Certificates are checked as the system checks them, with the
// environment's own trusted file added; redirects stay on the same origin, three at most.
#include "zentyrengage/base/EngageError.h"

#include <QNetworkRequest>
#include <QString>
#include <QUrl>

class QNetworkReply;

#include <chrono>
#include <optional>

namespace zentyr::engage {

inline constexpr std::chrono::milliseconds kTransferTimeout{60000};

/// An absolute https URL with a host, or nothing.
std::optional<QUrl> parseHttpsUrl(const QString& text);

/// A request for `url` (unchanged) with the time-out and the trusted certificates of `trustedFile`
/// (none when empty or unreadable) besides the system's.
QNetworkRequest makeSecureRequest(const QUrl& url, const QString& trustedFile,
                                  std::chrono::milliseconds timeout = kTransferTimeout);

/// A finished reply's transport error, if any; an answer with an HTTP error status is none: the
/// status is not looked at.
std::optional<EngageError> transportError(const QNetworkReply& reply);

}  // namespace zentyr::engage
