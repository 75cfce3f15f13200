/*
 * Wraps one X connection for RandR work: listing lit outputs, reading and writing CRTC gamma
 * ramps, and keeping byte properties on the root window. open() makes the connection, checks the
 * extension and selects change events; the other methods rely on the display it stored. Requests
 * that can fail run under an ErrorTrap, which turns X protocol errors into codes. Change events
 * are drained by takeChangeEvents, which tells the caller only that something changed, so the
 * caller lists the outputs again.
 */
#include "platform/display/x11/RandrConnection.h"

// Only the enum of the display errors, so that codes match those of the display services.
#include "platform/display/DisplayServices.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#undef Status  // Xlib's macro would rename base::Status

#include <algorithm>
#include <mutex>

namespace zentyr::display::x11 {

namespace {

base::Error failure(DisplayError code, const QString& message)
{
    return {static_cast<int>(code), message.toStdString()};
}

// Xlib's default handler ends the process on any protocol error (a CRTC gone between two
// calls is enough). Errors are caught around our own requests instead and reported.
std::mutex errorMutex;
int lastErrorCode = 0;

int recordError(Display*, XErrorEvent* event)
{
    lastErrorCode = event->error_code;
    return 0;
}

// Xlib has one error handler for the whole process, so the mutex is held for the trap's whole
// life. It is not recursive: a second trap on the same thread while one is alive would deadlock,
// so methods that open a trap must not call each other inside it.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display) : m_display(display), m_lock(errorMutex)
    {
        // Flushes out errors of earlier requests while the previous handler is still in place, so
        // that they are not counted against this trap.
        XSync(m_display, False);
        lastErrorCode = 0;
        m_previous = XSetErrorHandler(recordError);
    }
    // Runs before the members are destroyed, so the handler is put back while the lock is still
    // held.
    ~ErrorTrap() { XSetErrorHandler(m_previous); }
    // Waits for the server's answers; the X error code, 0 when there was none.
    int finish()
    {
        // Requests without a reply, such as setting a ramp or a property, report errors only
        // later; without this wait the code would still read 0.
        XSync(m_display, False);
        return lastErrorCode;
    }

private:
    Display* m_display;
    std::lock_guard<std::mutex> m_lock;
    int (*m_previous)(Display*, XErrorEvent*) = nullptr;
};

// Pairs each Xrandr allocation with its own free function, so the early returns and continues
// below release it. XRRFreeMonitors takes the pointer to the whole array, which is why one
// unique_ptr can hold all monitors.
template <typename T, auto Free>
struct XFree_ {
    void operator()(T* p) const
    {
        if (p)
            Free(p);
    }
};
using Resources = std::unique_ptr<XRRScreenResources, XFree_<XRRScreenResources, XRRFreeScreenResources>>;
using OutputInfo = std::unique_ptr<XRROutputInfo, XFree_<XRROutputInfo, XRRFreeOutputInfo>>;
using CrtcInfo = std::unique_ptr<XRRCrtcInfo, XFree_<XRRCrtcInfo, XRRFreeCrtcInfo>>;
using Gamma = std::unique_ptr<XRRCrtcGamma, XFree_<XRRCrtcGamma, XRRFreeGamma>>;
using Monitors = std::unique_ptr<XRRMonitorInfo, XFree_<XRRMonitorInfo, XRRFreeMonitors>>;

}  // namespace

struct RandrConnection::Private {
    Display* display = nullptr;
    Window root = 0;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;

    // An output split into several RandR monitors (`xrandr --setmonitor`, as on an ultrawide
    // display) is shown by the desktop and the toolkit as those monitors: its area is the one
    // monitor that lists it, where the desktop puts a full-screen window and its centre.
    void takeMonitorBounds(QVector<RandrOutput>& outputs)
    {
        // Monitors came with RandR 1.5; on an older server the CRTC bounds set by activeOutputs
        // stay.
        if (major < 1 || (major == 1 && minor < 5))
            return;
        int count = 0;
        const Monitors monitors(XRRGetMonitors(display, root, True, &count));
        for (int m = 0; monitors && m < count; ++m) {
            const XRRMonitorInfo& monitor = monitors.get()[m];
            // For a 5120x1440 output whose monitor is defined as 2560x1440 at 0,0, the bounds
            // shrink from the CRTC's 5120 to 2560 wide. A monitor without an area is passed over.
            for (int o = 0; o < monitor.noutput; ++o)
                for (RandrOutput& output : outputs)
                    if (output.output == monitor.outputs[o] && monitor.width > 0 && monitor.height > 0)
                        output.bounds = QRect(monitor.x, monitor.y, monitor.width, monitor.height);
        }
    }

    QByteArray outputProperty(RROutput output, const char* name)
    {
        // With True no atom is created: None means no client or driver has ever used the name, so
        // no output can carry the property.
        const Atom atom = XInternAtom(display, name, True);
        if (atom == None)
            return {};
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        QByteArray bytes;
        // The length is in 32-bit units: 256 of them are 1024 bytes, room for eight EDID blocks of
        // 128. Only format 8 is taken, where count is a number of bytes.
        if (XRRGetOutputProperty(display, output, atom, 0, 256, False, False, AnyPropertyType, &type, &format, &count,
                                 &after, &data) == Success &&
            format == 8 && data)
            bytes = QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(count));
        if (data)
            XFree(data);
        return bytes;
    }
};

RandrConnection::RandrConnection() : d(std::make_unique<Private>()) {}

RandrConnection::~RandrConnection()
{
    if (d->display)
        XCloseDisplay(d->display);
}

base::Result<std::unique_ptr<RandrConnection>> RandrConnection::open(const QString& displayName)
{
    const QByteArray name = displayName.toLocal8Bit();
    Display* display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData());
    if (!display)
        return failure(DisplayError::NotSupported,
                       "cannot open the X display " + (name.isEmpty() ? qEnvironmentVariable("DISPLAY") : displayName));
    std::unique_ptr<RandrConnection> connection(new RandrConnection);
    // From here the object owns the display, so the failure return below closes it through the
    // destructor.
    connection->d->display = display;
    connection->d->root = DefaultRootWindow(display);
    if (!XRRQueryExtension(display, &connection->d->eventBase, &connection->d->errorBase) ||
        !XRRQueryVersion(display, &connection->d->major, &connection->d->minor))
        return failure(DisplayError::NotSupported, "the X server has no RandR extension");
    // A server older than 1.2 still yields a connection, without events, so that the caller can
    // report its version.
    if (connection->hasCrtcGamma())
        XRRSelectInput(display, connection->d->root,
                       RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
    return connection;
}

int RandrConnection::majorVersion() const { return d->major; }
int RandrConnection::minorVersion() const { return d->minor; }

// RandR 1.2 introduced outputs, CRTCs and their ramps. gamma() and setGamma() do not check this
// themselves; callers must.
bool RandrConnection::hasCrtcGamma() const { return d->major > 1 || (d->major == 1 && d->minor >= 2); }

QVector<RandrOutput> RandrConnection::activeOutputs()
{
    QVector<RandrOutput> out;
    if (!hasCrtcGamma())
        return out;
    // An output or CRTC can go between two requests; its request then fails and it is left out.
    ErrorTrap trap(d->display);
    // Takes the configuration the server already holds instead of having it probe the monitors
    // again, which can be slow; the list is read often.
    Resources resources(XRRGetScreenResourcesCurrent(d->display, d->root));
    if (!resources)
        return out;
    const RROutput primary = XRRGetOutputPrimary(d->display, d->root);
    for (int i = 0; i < resources->noutput; ++i) {
        OutputInfo info(XRRGetOutputInfo(d->display, resources.get(), resources->outputs[i]));
        // A connected output that is switched off has no CRTC, hence neither area nor ramp.
        if (!info || info->connection != RR_Connected || info->crtc == None)
            continue;
        CrtcInfo crtc(XRRGetCrtcInfo(d->display, resources.get(), info->crtc));
        if (!crtc || crtc->mode == None)
            continue;
        RandrOutput output;
        output.output = static_cast<uint32_t>(resources->outputs[i]);
        output.crtc = static_cast<uint32_t>(info->crtc);
        output.name = QString::fromLocal8Bit(info->name, info->nameLen);
        output.bounds = QRect(crtc->x, crtc->y, static_cast<int>(crtc->width), static_cast<int>(crtc->height));
        // Without a primary set on the server, no output gets the flag; X11DisplayServices then
        // makes the first display the main one.
        output.primary = resources->outputs[i] == primary;
        output.gammaSize = XRRGetCrtcGammaSize(d->display, info->crtc);
        output.edid = d->outputProperty(resources->outputs[i], RR_PROPERTY_RANDR_EDID);
        out.append(output);
    }
    // Still inside the trap, because the monitor request can fail like the others.
    d->takeMonitorBounds(out);
    trap.finish();
    return out;
}

base::Result<GammaRamp> RandrConnection::gamma(uint32_t crtc)
{
    ErrorTrap trap(d->display);
    const int size = XRRGetCrtcGammaSize(d->display, crtc);
    Gamma gamma(size > 0 ? XRRGetCrtcGamma(d->display, crtc) : nullptr);
    // The size is compared again since the CRTC can change between the two requests. A size of 0
    // without an X error means there is no ramp (NotSupported); a vanished CRTC also gives 0, but
    // with an error, and is reported as Io.
    if (const int error = trap.finish(); error != 0 || !gamma || gamma->size != size || size <= 0)
        return failure(size > 0 || error ? DisplayError::Io : DisplayError::NotSupported,
                       QString("the gamma ramp of CRTC %1 cannot be read (X error %2)").arg(crtc).arg(error));
    GammaRamp ramp;
    ramp.red = QVector<uint16_t>(gamma->red, gamma->red + size);
    ramp.green = QVector<uint16_t>(gamma->green, gamma->green + size);
    ramp.blue = QVector<uint16_t>(gamma->blue, gamma->blue + size);
    return ramp;
}

base::Status RandrConnection::setGamma(uint32_t crtc, const GammaRamp& ramp)
{
    ErrorTrap trap(d->display);
    const int size = XRRGetCrtcGammaSize(d->display, crtc);
    // The three channels must match the CRTC's size exactly, as the copies below fill buffers of
    // that many entries: 256 entries for a 1024-entry CRTC give BadTable. Resampling is the
    // caller's part.
    if (size <= 0 || size != ramp.size() || ramp.green.size() != size || ramp.blue.size() != size)
        return failure(size <= 0 ? DisplayError::NotSupported : DisplayError::BadTable,
                       QString("CRTC %1 takes %2 gamma entries, not %3").arg(crtc).arg(size).arg(ramp.size()));
    Gamma gamma(XRRAllocGamma(size));
    std::copy(ramp.red.begin(), ramp.red.end(), gamma->red);
    std::copy(ramp.green.begin(), ramp.green.end(), gamma->green);
    std::copy(ramp.blue.begin(), ramp.blue.end(), gamma->blue);
    XRRSetCrtcGamma(d->display, crtc, gamma.get());
    if (const int error = trap.finish(); error != 0)
        return failure(DisplayError::Io,
                       QString("the gamma ramp of CRTC %1 was refused (X error %2)").arg(crtc).arg(error));
    return {};
}

base::Status RandrConnection::setRootProperty(const QString& name, const QByteArray& bytes)
{
    // False creates the atom when nobody has used the name yet; rootProperty only looks it up.
    const Atom atom = XInternAtom(d->display, name.toLatin1().constData(), False);
    int error = 0;
    {
        ErrorTrap trap(d->display);
        if (bytes.isEmpty())
            XDeleteProperty(d->display, d->root, atom);
        // The server refuses a request beyond its size (BadLength): a large property (a profile
        // of megabytes) goes in pieces well below it, the first replacing what was there.
        const qsizetype piece = qsizetype(XMaxRequestSize(d->display)) * 4 / 2;
        // XMaxRequestSize counts 4-byte units, so a limit of 65535 gives pieces of 131070 bytes,
        // and 300000 bytes go as 131070, 131070 and 37860. Each piece is confirmed before the
        // next, so the first refusal ends the loop.
        for (qsizetype at = 0; at < bytes.size() && error == 0; at += piece) {
            XChangeProperty(d->display, d->root, atom, XA_CARDINAL, 8, at == 0 ? PropModeReplace : PropModeAppend,
                            reinterpret_cast<const unsigned char*>(bytes.constData() + at),
                            static_cast<int>(std::min(piece, bytes.size() - at)));
            error = trap.finish();
        }
    }
    if (error == 0)
        return {};
    // No part of a property is left for a reader to take as the whole.
    if (!bytes.isEmpty()) {
        // The first trap had to leave its block before this one could take the lock. The local
        // error keeps the original code for the message, as a new trap resets the shared one.
        ErrorTrap trap(d->display);
        XDeleteProperty(d->display, d->root, atom);
        (void)trap.finish();
    }
    return failure(DisplayError::Io,
                   QString("the root window property %1 was refused (X error %2)").arg(name).arg(error));
}

base::Result<QByteArray> RandrConnection::rootProperty(const QString& name)
{
    const Atom atom = XInternAtom(d->display, name.toLatin1().constData(), True);
    // A name never interned reads as an empty property, not as a failure.
    if (atom == None)
        return QByteArray();
    ErrorTrap trap(d->display);
    QByteArray bytes;
    long offset = 0;  // in 32-bit units
    for (;;) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // Each round asks for 65536 units, 262144 bytes. A property of 300000 bytes gives 262144
        // with 37856 left, then the rest from offset 65536.
        if (XGetWindowProperty(d->display, d->root, atom, offset, 1 << 16, False, XA_CARDINAL, &type, &format, &count,
                               &after, &data) != Success)
            return failure(DisplayError::Io, "cannot read the root window property " + name);
        if (format == 8 && data)
            bytes.append(reinterpret_cast<const char*>(data), static_cast<int>(count));
        if (data)
            XFree(data);
        // A property that does not exist comes back with format 0 and ends the loop with empty
        // bytes.
        if (format != 8 || after == 0)
            break;
        // Exact division: a round that leaves bytes behind was filled completely, a multiple of 4.
        offset += static_cast<long>(count / 4);
    }
    return bytes;
}

int RandrConnection::fileDescriptor() const { return ConnectionNumber(d->display); }

// QueuedAlready looks only at Xlib's own queue and never reads the socket, so this finds events
// that the descriptor's notifier would not signal.
bool RandrConnection::hasQueuedEvents() { return XEventsQueued(d->display, QueuedAlready) > 0; }

bool RandrConnection::takeChangeEvents()
{
    bool changed = false;
    // XPending also reads what waits on the socket, so the queue is empty on return; events of
    // other kinds are dropped.
    while (XPending(d->display) > 0) {
        XEvent event;
        XNextEvent(d->display, &event);
        // Extension events are numbered from a base the server assigns: with base 89, type 90
        // gives 1, RRNotify, which carries the CRTC and output changes.
        const int type = event.type - d->eventBase;
        if (type == RRScreenChangeNotify || type == RRNotify) {
            // Xlib keeps its own copy of the screen's size, which goes stale unless it is handed
            // these events.
            XRRUpdateConfiguration(&event);
            changed = true;
        }
    }
    return changed;
}

}  // namespace zentyr::display::x11
