#include "platform/colordevice/ColordError.h"

#include "common/base/SaidOnce.h"

#include <QtGlobal>

#include <string>

namespace zentyr::colordevice {

namespace {

struct ErrorText {
    ColordError error;
    const char* text;
};

constexpr ErrorText kTexts[] = {
    {ColordError::None, "no error"},
    {ColordError::NotRunning, "not running"},
    {ColordError::Refused, "refused the call"},
    {ColordError::NotFound, "has no such device or profile"},
    {ColordError::Vanished, "lost the device or profile meanwhile"},
    {ColordError::NoIdentity, "has no device for a display without an output"},
    {ColordError::BadProfile, "cannot be given the profile: its file cannot be read"},
    {ColordError::Unanswered, "did not answer in time"},
    {ColordError::AlreadyExists, "has that device or profile already"},
    {ColordError::AlreadyAdded, "has the profile on the device already"},
    {ColordError::OverBudget, "was not asked: our look-ups of the last minute took their time"},
    {ColordError::SweepOverBudget, "was not asked further: our sweep of stand-ins took its time"},
};

struct NamedError {
    const char* name;
    ColordError error;
};

// The bus's names for a colord that is not there, then colord's own (org.freedesktop.ColorManager
// and its Device and Profile interfaces: the last part names the error).
constexpr NamedError kNames[] = {
    {"org.freedesktop.DBus.Error.ServiceUnknown", ColordError::NotRunning},
    {"org.freedesktop.DBus.Error.NameHasNoOwner", ColordError::NotRunning},
    {"org.freedesktop.DBus.Error.Disconnected", ColordError::NotRunning},
    {"org.freedesktop.DBus.Error.NoServer", ColordError::NotRunning},
    {"org.freedesktop.DBus.Error.NoReply", ColordError::Unanswered},
    {"org.freedesktop.DBus.Error.Timeout", ColordError::Unanswered},
    {"org.freedesktop.DBus.Error.TimedOut", ColordError::Unanswered},
    // A path that no object answers any more: the device or profile was removed meanwhile.
    {"org.freedesktop.DBus.Error.UnknownMethod", ColordError::Vanished},
    {"org.freedesktop.DBus.Error.UnknownObject", ColordError::Vanished},
    {"org.freedesktop.ColorManager.NotFound", ColordError::NotFound},
    {"org.freedesktop.ColorManager.AlreadyExists", ColordError::AlreadyExists},
    {"org.freedesktop.ColorManager.Device.ProfileAlreadyAdded", ColordError::AlreadyAdded},
};

}  // namespace

const char* colordErrorText(ColordError error)
{
    for (const ErrorText& row : kTexts)
        if (row.error == error)
            return row.text;
    return "answered with an unknown error";
}

ColordError colordErrorOfName(const QString& dbusErrorName)
{
    for (const NamedError& row : kNames)
        if (dbusErrorName == QLatin1String(row.name))
            return row.error;
    // The bus could not start a service it was asked to start for the call.
    if (dbusErrorName.startsWith(QLatin1String("org.freedesktop.DBus.Error.Spawn.")))
        return ColordError::NotRunning;
    return ColordError::Refused;
}

bool isUnansweredName(const QString& dbusErrorName)
{
    return colordErrorOfName(dbusErrorName) == ColordError::Unanswered;
}

void noteColordRefusal(const base::Status& status, const char* what)
{
    if (status.ok() || status.code() == int(ColordError::NotFound) || status.code() == int(ColordError::NoIdentity))
        return;
    // One line per consequence: the same fallback reached through another refusal (a hung
    // colord, then one not asked again) is not said again. A colord that does not run has one
    // line for every consequence: it has no devices to speak of; one that runs but did not answer
    // in time says so with the consequence.
    static const char* const kNotRunning = "not running, so the displays' profiles are kept in our own store only";
    const char* consequence = status.code() == int(ColordError::NotRunning) ? kNotRunning : what;
    if (!base::firstTimeSaid(consequence))
        return;
    const char* why = status.code() == int(ColordError::Unanswered) ? "did not answer in time, so "
        : status.code() == int(ColordError::OverBudget)               ? "was not asked (our look-ups of the last minute took their time), so "
        : status.code() == int(ColordError::SweepOverBudget)          ? "was not asked further (our sweep of stand-ins took its time), so "
                                                                      : "";
    // colord hands back whatever a client stored (a Filename of megabytes): its start is enough.
    constexpr size_t kLoggedBytes = 512;
    std::string message = status.error().message;
    if (message.size() > kLoggedBytes) {
        size_t cut = kLoggedBytes;
        while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80)
            --cut;  // on a character's first byte
        message = message.substr(0, cut) + "... (" + std::to_string(message.size()) + " bytes)";
    }
    qWarning("colord: %s%s (%s)", why, consequence, message.c_str());
}

}  // namespace zentyr::colordevice
