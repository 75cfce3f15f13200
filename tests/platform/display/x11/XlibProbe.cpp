#include "tests/platform/display/x11/XlibProbe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <memory>

namespace zentyr::test {

namespace {

struct Connection {
    explicit Connection(const QString& name) : display(XOpenDisplay(name.toLocal8Bit().constData())) {}
    ~Connection()
    {
        if (resources)
            XRRFreeScreenResources(resources);
        if (display)
            XCloseDisplay(display);
    }
    // The output and its CRTC, by name.
    bool find(const QString& outputName, RROutput* output, RRCrtc* crtc)
    {
        if (!display)
            return false;
        resources = XRRGetScreenResources(display, DefaultRootWindow(display));
        for (int i = 0; resources && i < resources->noutput; ++i) {
            XRROutputInfo* info = XRRGetOutputInfo(display, resources, resources->outputs[i]);
            const bool match = info && outputName == QString::fromLatin1(info->name, info->nameLen);
            if (match) {
                *output = resources->outputs[i];
                *crtc = info->crtc;
            }
            if (info)
                XRRFreeOutputInfo(info);
            if (match)
                return true;
        }
        return false;
    }
    Display* display;
    XRRScreenResources* resources = nullptr;
};

}  // namespace

bool setOutputEdid(const QString& display, const QString& outputName, const QByteArray& edid)
{
    Connection connection(display);
    RROutput output = None;
    RRCrtc crtc = None;
    if (!connection.find(outputName, &output, &crtc))
        return false;
    const Atom atom = XInternAtom(connection.display, RR_PROPERTY_RANDR_EDID, False);
    XRRChangeOutputProperty(connection.display, output, atom, XA_INTEGER, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(edid.constData()), static_cast<int>(edid.size()));
    XSync(connection.display, False);
    return true;
}

QVector<uint16_t> outputRamp(const QString& display, const QString& outputName)
{
    Connection connection(display);
    RROutput output = None;
    RRCrtc crtc = None;
    if (!connection.find(outputName, &output, &crtc) || crtc == None)
        return {};
    XRRCrtcGamma* gamma = XRRGetCrtcGamma(connection.display, crtc);
    if (!gamma)
        return {};
    QVector<uint16_t> entries;
    for (const unsigned short* channel : {gamma->red, gamma->green, gamma->blue})
        entries.append(QVector<uint16_t>(channel, channel + gamma->size));
    XRRFreeGamma(gamma);
    return entries;
}

QByteArray rootProperty(const QString& display, const QString& name)
{
    Connection connection(display);
    if (!connection.display)
        return {};
    const Atom atom = XInternAtom(connection.display, name.toLatin1().constData(), True);
    QByteArray bytes;
    for (long offset = 0; atom != None;) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(connection.display, DefaultRootWindow(connection.display), atom, offset, 1 << 14, False,
                               AnyPropertyType, &type, &format, &count, &after, &data) != Success)
            return {};
        if (format == 8 && data)
            bytes.append(reinterpret_cast<const char*>(data), qsizetype(count));
        if (data)
            XFree(data);
        if (format != 8 || after == 0)
            break;
        offset += long(count / 4);
    }
    return bytes;
}

}  // namespace zentyr::test
