#pragma once
// A private Xorg with the dummy video driver (tests/data/xorg-dummy.conf) on a free display
// number, for tests of the X11 display backend: real RandR outputs, CRTCs and gamma ramps.
// Its log and config folder live in a temporary folder; nothing of the user's session is used.
// It ends with the object, or with the test process however that ends (ServerProcess).
#include "tests/support/RigTools.h"
#include "tests/support/ServerProcess.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zentyr::test {

class XorgSession {
public:
    /// serverArguments: on top of the usual ones ({"-depth", "16"} for a 16-bit screen).
    explicit XorgSession(const QStringList& serverArguments = {});
    ~XorgSession();
    XorgSession(const XorgSession&) = delete;
    XorgSession& operator=(const XorgSession&) = delete;

    bool available() const { return m_display >= 0; }
    /// Why the server is not available, for the test's skip message.
    QString problem() const { return m_problem; }
    /// The tool a missing server points at (Xorg, xrandr or the dummy driver).
    const RigTool& missingTool() const { return *m_missing; }
    QString display() const { return QString(":%1").arg(m_display); }

    /// Runs a program against this server and waits; its exit code, -1 when it did not finish.
    /// environment: "NAME=value" entries on top of this process's own.
    int run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr,
            const QStringList& environment = {}, int timeoutMs = 20000);
    /// xrandr against this server; true when it succeeded (its output in *output).
    bool xrandr(const QStringList& arguments, QByteArray* output = nullptr);
    /// Gives output DUMMYn a mode and places it: "1024x768", QPoint(x, y); a mode the driver does
    /// not list is made first.
    bool enableOutput(int n, const QString& mode, int x, int y, bool primary = false);
    bool disableOutput(int n);

private:
    QTemporaryDir m_dir;
    ServerProcess m_server{QStringLiteral("Xorg"), m_dir.filePath("xorg.stderr"), true};
    int m_display = -1;
    QString m_problem;
    const RigTool* m_missing = &rig::xorg;
};

}  // namespace zentyr::test
