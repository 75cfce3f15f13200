#pragma once
// A host with both stand-in libraries loaded, a preferences double and the services the
// globals call, recording what they were asked.
#include "tests/support/TempHome.h"
#include "zentyrcal/app/AppIdentity.h"
#include "zentyrcal/app/Globals.h"

#include <QCoreApplication>
#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

namespace zentyr::test {

class FakePreferences : public app::PreferencesStore {
public:
    int GetValueInteger(const QString& key) override { return integers.value(key, key == "sensorType" ? 1 : 0); }
    bool GetValueBoolean(const QString& key) override { return booleans.value(key, false); }
    QMap<QString, int> integers;
    QMap<QString, bool> booleans;
};

class FakePreferencesFactory : public app::PreferencesFactory {
public:
    std::shared_ptr<app::PreferencesStore> openXmlPreferences(const QString& company, const QString& application,
                                                              const QString& fileName) override
    {
        opened << company + "/" + application + "/" + fileName;
        return application_;
    }
    std::shared_ptr<app::PreferencesStore> openKwxPrefs(const QString& company, const QString& application,
                                                        const QString& fileName) override
    {
        opened << company + "/" + application + "/" + fileName;
        return tray;
    }
    std::shared_ptr<FakePreferences> application_ = std::make_shared<FakePreferences>();
    std::shared_ptr<FakePreferences> tray = std::make_shared<FakePreferences>();
    QStringList opened;
};

class GlobalsFixture : public testing::Test {
protected:
    void SetUp() override
    {
        m_savedName = QCoreApplication::applicationName();
        app::installIdentity();
        for (const char* module : {"libzentyr_fake_lutorix.so", "libzentyr_fake_photrix.so"}) {
            const auto loaded = host.loadModule(binPath(module).toStdString());
            ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        }
        setDisplays(2);
        global<void (*)()>("FakePhotrixSetup()")();
    }
    void TearDown() override { QCoreApplication::setApplicationName(m_savedName); }

    template <typename Fn>
    Fn global(const char* declaration)
    {
        auto fn = reinterpret_cast<Fn>(host.findGlobalMethod(declaration));
        EXPECT_NE(fn, nullptr) << declaration;
        return fn;
    }
    void setDisplays(int count) { global<void (*)(int32_t)>("FakeLutorixSetup( displays As Integer )")(count); }
    int liveSensors() { return global<int32_t (*)()>("FakePhotrixLive() As Integer")(); }

    app::GlobalsServices services()
    {
        app::GlobalsServices s;
        s.host = &host;
        s.preferences = &preferences;
        s.showMessage = [this](const QString& text) { messages << text; };
        s.quit = [this] { ++quitRequests; };
        s.writeDatabase = [this](const QString& company, const QString& application) {
            databaseWrites << company + "/" + application;
        };
        s.displayError = [this](const QString& message, int code, const QString& file, const QString& line, bool fatal) {
            errors << QString("%1|%2|%3|%4|%5").arg(message).arg(code).arg(file, line).arg(fatal);
        };
        return s;
    }
    static QString className(const plugin::ObjectRef& object)
    {
        return object ? QString::fromLatin1(plugin::PluginHost::classOf(object.get())->name) : QString("none");
    }

    plugin::PluginHost host;
    FakePreferencesFactory preferences;
    QStringList messages;
    QStringList errors;
    int quitRequests = 0;
    QStringList databaseWrites;

private:
    QString m_savedName;
};

}  // namespace zentyr::test
