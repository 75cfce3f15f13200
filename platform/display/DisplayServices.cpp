/*
 * Holds the backend-independent half of the display layer: sampling and checking transfer tables,
 * questions answered from activeDisplays(), and the factory that makes the process's one backend.
 * A backend supplies the virtual calls and reports what it wrote through noteOwnTables();
 * showsOwnTables() later compares that note with a fresh read of the display. The notes sit behind
 * a mutex. A simulated-panels provider counts only if it is registered before the first call of
 * displayServices(), since the choice made then stands for the rest of the run.
 */
#include "platform/display/DisplayServices.h"

#include "common/base/LockedValue.h"
#include "platform/display/BackendChoice.h"
#include "platform/display/SimulatedDisplayServices.h"
#include "platform/display/UnsupportedDisplayServices.h"
#include "platform/display/X11DisplayServices.h"

#include <QCoreApplication>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace zentyr::display {

const char* displayErrorText(DisplayError error)
{
    switch (error) {
    case DisplayError::None: return "no error";
    case DisplayError::NoSuchDisplay: return "no such display";
    case DisplayError::BadTable: return "the transfer table has a wrong size or values outside 0..1";
    case DisplayError::Io: return "the display state could not be read or written";
    case DisplayError::NotSupported: return "not supported by this display backend";
    case DisplayError::BadPanel: return "the simulated panel's profile is missing or unusable";
    case DisplayError::BadEdid: return "the display's EDID is missing or damaged";
    }
    return "unknown display error";
}

// The enum value travels as the error's number, so a caller can cast it back to DisplayError. A
// table with one entry gives "the transfer table has a wrong size or values outside 0..1: 1
// entries".
base::Error displayFailure(DisplayError error, const QString& context)
{
    std::string message = displayErrorText(error);
    if (!context.isEmpty())
        message += ": " + context.toStdString();
    return {static_cast<int>(error), message};
}

TransferTables TransferTables::identity(int size)
{
    TransferTables tables;
    for (int i = 0; i < size; ++i) {
        // Five entries give 0, 0.25, 0.5, 0.75 and 1. A single entry would divide zero by zero, so
        // it becomes 0.
        const float value = size > 1 ? static_cast<float>(static_cast<double>(i) / (size - 1)) : 0.0f;
        tables.red.append(value);
        tables.green.append(value);
        tables.blue.append(value);
    }
    return tables;
}

double TransferTables::lookUp(const QVector<float>& channel, double input)
{
    // An empty channel acts as the identity and returns the input unclamped; one entry is a
    // constant, as there is no pair to interpolate between.
    if (channel.isEmpty())
        return input;
    if (channel.size() == 1)
        return channel[0];
    const double position = std::clamp(input, 0.0, 1.0) * (channel.size() - 1);
    // Stopping at the last but one entry keeps below + 1 inside the channel. With 256 entries,
    // input 1 gives position 255, below 254 and fraction 1, hence the last entry exactly; input
    // 0.5 gives position 127.5, halfway between entries 127 and 128.
    const int below = std::min(static_cast<int>(position), static_cast<int>(channel.size()) - 2);
    const double fraction = position - below;
    return channel[below] + fraction * (channel[below + 1] - channel[below]);
}

TransferTables TransferTables::resampled(int size) const
{
    // An equal size returns the entries untouched, so no interpolation rounding creeps in.
    if (size == this->size())
        return *this;
    TransferTables out;
    for (int i = 0; i < size; ++i) {
        const double input = size > 1 ? static_cast<double>(i) / (size - 1) : 0.0;
        out.red.append(static_cast<float>(lookUp(red, input)));
        out.green.append(static_cast<float>(lookUp(green, input)));
        out.blue.append(static_cast<float>(lookUp(blue, input)));
    }
    return out;
}

double TransferTables::farthestFrom(const TransferTables& other) const
{
    // The comparison runs at this table's entries; the other one is interpolated to them when its
    // size differs.
    const TransferTables same = other.resampled(size());
    double farthest = 0;
    const std::pair<const QVector<float>*, const QVector<float>*> channels[] = {
        {&red, &same.red}, {&green, &same.green}, {&blue, &same.blue}};
    for (const auto& [mine, theirs] : channels)
        for (int i = 0; i < mine->size() && i < theirs->size(); ++i)
            farthest = std::max(farthest, std::fabs(double((*mine)[i]) - double((*theirs)[i])));
    return farthest;
}

base::Status checkTransferTables(const TransferTables& tables)
{
    // Red sets the size the other two channels must match. Two entries are the least that can hold
    // both a black and a white end.
    const int size = tables.size();
    if (size < 2 || tables.green.size() != size || tables.blue.size() != size)
        return displayFailure(DisplayError::BadTable, QString("%1 entries").arg(size));
    // The range test is written as a negated "inside", because NaN fails every comparison and
    // would slip through a test for below 0 or above 1.
    for (const QVector<float>* channel : {&tables.red, &tables.green, &tables.blue})
        for (float value : *channel)
            if (!(value >= 0.0f && value <= 1.0f))
                return displayFailure(DisplayError::BadTable, QString("value %1").arg(value));
    return {};
}

namespace {

// Well above what a backend's storage rounds away (16 bits on X11), well below what a night
// light or another profile changes: a quarter of an 8-bit step.
constexpr double kOwnTablesSlack = 0.25 / 255;

}  // namespace

std::optional<TransferTables> DisplayServices::ownTables(DisplayId id) const
{
    // The lock covers the lookup and the copy, so the caller gets a table that a later write
    // cannot change under it.
    QMutexLocker lock(&m_ownMutex);
    const auto found = m_own.constFind(id);
    return found == m_own.constEnd() ? std::nullopt : std::optional<TransferTables>(*found);
}

base::Result<bool> DisplayServices::showsOwnTables(DisplayId id)
{
    // The note is copied out and its lock released before the backend is asked, so a backend may
    // call noteOwnTables() meanwhile without a deadlock. With no note there is nothing to lose,
    // and the display is not read at all.
    const std::optional<TransferTables> own = ownTables(id);
    if (!own)
        return true;
    const base::Result<TransferTables> live = transferTables(id);
    if (!live)
        return live.error();
    // The slack is about 0.00098: a 16-bit rounding of about 0.000015 passes, a shift of one 8-bit
    // step, about 0.0039, does not. A table of another size counts as foreign before any value is
    // compared.
    return live.value().size() == own->size() && live.value().farthestFrom(*own) <= kOwnTablesSlack;
}

void DisplayServices::noteOwnTables(DisplayId id, const TransferTables& written)
{
    QMutexLocker lock(&m_ownMutex);
    // Replaces the display's earlier note. The table must have as many entries as transferTables()
    // reads back, or showsOwnTables() will report false.
    m_own.insert(id, written);
}

base::Status DisplayServices::publishProfile(DisplayId id, const QByteArray&)
{
    return displayFailure(DisplayError::NotSupported, QString("display %1 has no place to publish a profile").arg(id));
}

base::Result<QString> DisplayServices::panelProfile(DisplayId id)
{
    return displayFailure(DisplayError::NotSupported,
                          QString("display %1 is not simulated, so it has no panel").arg(id));
}

// Where bounds overlap, as with mirrored displays, the first in list order wins. A point in a gap
// between displays fails here, while displayForRect() falls back to the nearest.
base::Result<DisplayId> DisplayServices::displayAt(const QPoint& point)
{
    for (const DisplayInfo& info : activeDisplays())
        if (info.bounds.contains(point))
            return info.id;
    return displayFailure(DisplayError::NoSuchDisplay, QString("no display at %1,%2").arg(point.x()).arg(point.y()));
}

base::Result<DisplayId> DisplayServices::displayForRect(const QRect& rect)
{
    const QVector<DisplayInfo> displays = activeDisplays();
    if (displays.isEmpty())
        return displayFailure(DisplayError::NoSuchDisplay, "no active display");
    // This 0 is a placeholder and is returned only if some overlap replaced it with a real id.
    DisplayId best = 0;
    qint64 bestArea = 0;
    double bestDistance = std::numeric_limits<double>::max();
    DisplayId nearest = displays.front().id;
    const QPointF centre = QRectF(rect).center();
    for (const DisplayInfo& info : displays) {
        const QRect overlap = info.bounds.intersected(rect);
        // Widened before multiplying, so a large area cannot overflow int.
        const qint64 area = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        // Strictly greater, so the earlier display keeps a tie. For two 1920-wide displays side by
        // side, a window 1000 wide at x 1500 covers 420 columns of the first and 580 of the
        // second, and the second wins.
        if (area > bestArea) {
            bestArea = area;
            best = info.id;
        }
        // Nearness is measured between centres, not edges, and matters only when no display
        // overlaps the rectangle.
        const QPointF delta = QRectF(info.bounds).center() - centre;
        const double distance = std::hypot(delta.x(), delta.y());
        if (distance < bestDistance) {
            bestDistance = distance;
            nearest = info.id;
        }
    }
    return bestArea > 0 ? best : nearest;
}

base::Result<DisplayId> DisplayServices::displayForWindow(const QWindow& window)
{
    return displayForRect(window.frameGeometry());
}

base::Result<DisplayInfo> DisplayServices::displayByUuid(const QString& uuid)
{
    for (const DisplayInfo& info : activeDisplays())
        if (info.uuid.compare(uuid, Qt::CaseInsensitive) == 0)
            return info;
    return displayFailure(DisplayError::NoSuchDisplay, "no active display with UUID " + uuid);
}

namespace {

base::LockedValue<SimulatedPanelsProvider>& simulatedPanelsProvider()
{
    // Built on first use, so a provider can be registered even from another static's initialiser.
    static base::LockedValue<SimulatedPanelsProvider> provider;
    return provider;
}

DisplayServices* makeDisplayServices()
{
    // Null when no application object exists yet; the backend then gets no owner.
    QObject* owner = QCoreApplication::instance();
    const SimulatedPanelsProvider provider = simulatedPanelsProvider().get();
    const QVector<SimulatedPanelSpec> panels = provider ? provider() : SimulatedDisplayServices::defaultPanels();
    DisplaySession session = DisplaySession::fromEnvironment();
    // Only a registered provider counts as simulating. The default panels are at hand without one,
    // for the case where the rules fall back to virtual displays.
    session.simulate = static_cast<bool>(provider);
    std::unique_ptr<X11DisplayServices> x11;
    // The server is contacted only here. The rules pick an X11 backend only under this same
    // condition, so x11 is never null in the two cases that release it.
    if (session.x11Display && !session.wayland) {
        x11 = std::make_unique<X11DisplayServices>(QString(), owner);
        const QPair<int, int> version = x11->randrVersion();
        // A major version of 0 is read as no usable connection, which leads the rules to the
        // virtual displays.
        session.x11Reachable = version.first > 0;
        const auto available = x11->availability();
        session.randrGamma = available.ok();
        if (!available)
            session.x11Problem = QString::fromStdString(available.error().message);
        session.xvfb = session.x11Reachable && x11->isVirtualFramebuffer();
    }
    const BackendChoice choice = chooseDisplayBackend(session);
    switch (choice.backend) {
    case DisplayBackend::X11SimulatedPanels: {
        QStringList paths;
        for (const SimulatedPanelSpec& panel : panels)
            paths << panel.profilePath;
        // The paths keep the order of the provider's panels.
        x11->setSimulatedPanels(paths);
        // Releasing hands the probed object on as the backend. In the cases that do not release
        // it, the unique_ptr destroys it on return.
        return x11.release();
    }
    case DisplayBackend::X11: return x11.release();
    case DisplayBackend::NotSupported:
        qWarning("%s", qPrintable(choice.reason));
        return new UnsupportedDisplayServices(choice.reason, owner);
    case DisplayBackend::Simulated: break;
    }
    return new SimulatedDisplayServices(panels, SimulatedDisplayServices::defaultStateFile(), owner);
}

}  // namespace

void setSimulatedPanelsProvider(SimulatedPanelsProvider provider)
{
    // Takes effect only before the first displayServices() call, because the factory reads the
    // provider once.
    simulatedPanelsProvider().set(std::move(provider));
}

DisplayServices& displayServices()
{
    // The one place that picks the backend, by the rules of chooseDisplayBackend().
    static DisplayServices* services = makeDisplayServices();
    return *services;
}

}  // namespace zentyr::display
