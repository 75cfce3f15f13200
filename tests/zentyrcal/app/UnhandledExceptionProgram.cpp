// The calibration program's application and handler in a process of their own, a slot that
// throws once the event loop runs (or, with "terminate", std::terminate while an exception is
// handled; with "terminate-thread", a thread whose exception nothing catches). Arguments:
// consent|no-consent|failing-report|terminate|terminate-thread|out-of-range (a standard
// exception three calls deep in the slot), the report host's address,
// the file of the certificate to trust for it. At the quit it prints the box's text between
// markers, and "quit" once the event loop has ended.
#include "common/net/ShareInfoReports.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/texts/Catalogue.h"
#include "common/ui/ScriptedDialogService.h"
#include "platform/system/ManualClock.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppIdentity.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/app/ZentyrCalApplication.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QTimer>

#include <iostream>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace zentyr;

namespace {

// The report module failing at its first step.
class FailingReports : public net::ShareInfo {
public:
    void SetError(int64_t, const QString&, const QString&, const QString&, const QStringList&,
                  const QStringList&) override
    {
        throw std::runtime_error("the report module failed");
    }
    void WriteFile(const QString&) override {}
    std::optional<QString> FindXML() override { return std::nullopt; }
    QString SendXML(const std::optional<QString>&, bool) override { return {}; }
};

}  // namespace

// Exported and never inlined: the stack names them.
namespace zentyr::stacktest {
[[gnu::noinline]] void thirdCall(const QString& what, int index)
{
    if (index > 0)
        throw std::out_of_range(what.toStdString());
}
[[gnu::noinline]] void secondCall(std::vector<int>& values)
{
    thirdCall(QStringLiteral("past the end"), int(values.size()));
}
[[gnu::noinline]] void firstCall(bool deep)
{
    std::vector<int> values{deep ? 1 : 0};
    secondCall(values);
}
}  // namespace zentyr::stacktest

int main(int argc, char** argv)
{
    app::ZentyrCalApplication application(argc, argv);
    app::installIdentity();
    const QStringList args = application.arguments();
    if (args.size() < 4)
        return 64;
    const QString mode = args[1];

    app::Globals globals{app::GlobalsServices{}};
    globals.LoadPreferences();
    globals.gNewPrefs->SetValue(QStringLiteral("shareInformation"), mode != "no-consent");

    net::ReportSettings settings;
    settings.preferencesFolder =
        store::PreferencesUtils::GetFolderItemForPreferencesFolder(store::kCompanyFolder, app::kApplicationName)
            .value();
    settings.reportHost = QUrl(args[2]);
    settings.consent = [&globals] { return globals.gNewPrefs->GetValueBoolean(QStringLiteral("shareInformation")); };
    QFile certificate(args[3]);
    if (certificate.open(QIODevice::ReadOnly))
        settings.extraCaCertificates = QSslCertificate::fromData(certificate.readAll());
    QNetworkAccessManager network;
    net::ShareInfoReports reports(network, settings);
    FailingReports failing;

    ui::ScriptedDialogService dialogs([](QStringView key) { return texts::textForKey(key); });
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    system::ManualClock clock;
    app::AppEnvironment env{globals, dialogs, clock};
    env.reports = mode == "failing-report" ? static_cast<net::ShareInfo*>(&failing) : &reports;
    env.quit = [&] {
        for (const ui::DialogRequest& shown : dialogs.shown())
            std::cout << "<box>" << shown.message.toStdString() << "</box>" << std::endl;
        application.quit();
    };
    app::App app(env);
    app.makeCurrent();

    QObject thrower;
    if (mode == "terminate") {
        try {
            throw app::RuntimeException(app::ExceptionKind::End, "outside the event loop", 7);
        } catch (...) {
            std::terminate();
        }
    }
    if (mode == "terminate-thread")
        std::thread([] { throw app::RuntimeException(app::ExceptionKind::End, "from a thread", 8); }).join();
    if (mode == "out-of-range")
        QTimer::singleShot(0, &thrower, [] { stacktest::firstCall(true); });
    else
        QTimer::singleShot(0, &thrower, [] { throw app::RuntimeException(app::ExceptionKind::NilObject); });
    QTimer::singleShot(30000, &application, [] {
        std::cout << "no quit" << std::endl;
        std::_Exit(3);
    });
    application.exec();
    std::cout << "quit" << std::endl;
    return 0;
}
