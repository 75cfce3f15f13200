#pragma once
// The display set-up pages over the real libraries on one or two simulated displays: the real
// main window and sheet with the pages from the page factory (the display set-up pages real,
// the pages around them stubs) and the real page order, the application as a double whose
// globals are the real ones and whose make-and-model steps are the program's over a monitor
// database made by the database tool, a small host page of our own that embeds the display
// chooser as page 21, tool windows that record their refreshes, dialogs answered by script and
// records read back with an XML parser.
#include "common/plugins/GammaTarget.h"
#include "common/store/monitordb/MonitorDatabase.h"
#include "common/store/records/DeviceSupport.h"
#include "common/texts/HelpFiles.h"
#include "common/ui/DisplayServicesLayout.h"
#include "common/ui/builder/HelpRouter.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "tests/support/TempHome.h"
#include "tests/common/ui/DialogFixture.h"
#include "tests/zentyrcal/app/GlobalsFixture.h"
#include "tests/zentyrcal/pages/GlobalsWorld.h"
#include "tests/zentyrcal/pages/StoredRecord.h"
#include "tests/zentyrcal/tools/ToolWindowLog.h"
#include "tests/zentyrcal/app/WizardFixture.h"
#include "zentyrcal/app/DisplayRecordSteps.h"
#include "zentyrcal/app/WizardPageOrder.h"
#include "zentyrcal/pagekit/PagePictures.h"
#include "zentyrcal/pages/SelectMonitorControl.h"
#include "zentyrcal/pages/TGT_MonitorType.h"
#include "zentyrcal/pages/WizardPageFactory.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QEnterEvent>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QValidator>

namespace zentyr::pages::test {

// A page of our own that embeds the chooser as every host does.
class HostPage : public app::WizardPage, public MultimonitorWizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 21;
    HostPage(const ui::builder::BuildContext& context, ui::DialogService* dialogs);

    SelectMonitorControl* chooser() const { return m_controls.get<SelectMonitorControl>(u"m_selectMonitorControl"); }
    void m_selectMonitorControl_Open()
    {
        chooser()->m_ownerPage = this;
        chooser()->m_additionalText = QStringLiteral("Uncalibrated");
        chooser()->setDialogs(m_dialogs);
    }
    void OnSetActive() override
    {
        ++entered;
        chooser()->OnSetActive();
    }
    bool OnKillActive() override { return !commitOnLeave || chooser()->OnKillActive(); }
    bool IsMonitorChanged() override { return chooser()->IsMonitorChanged(); }
    void OnMonitorSelectPopupChange() override
    {
        ++told;
        toldWith << sheet()->app().currentDisplayId();
    }

    int entered = 0, told = 0;
    QList<uint32_t> toldWith;   // the current display at each call
    bool commitOnLeave = true;  // leaving commits the chooser's choice

private:
    ui::builder::ControlTable m_controls;
    ui::DialogService* m_dialogs;
};

class RealApp : public app::test::AppDouble {
public:
    ui::WindowPlacement& placement() override { return *simulatedPlacement; }
    int displayCount() const override
    {
        return static_cast<int>(
            plugins::GammaObject::trackerObjects(*realGlobals->host(), realGlobals->gGammaTracker.get()).size());
    }
    int64_t lookUpMakeAndModel(QString& make, QString& model) const override
    {
        return records->lookUpMakeAndModel(make, model);
    }
    void storeMakeAndModel(const QString& make, const QString& model) override
    {
        records->storeMakeAndModel(make, model);
    }
    void markDisplayIdentified() override
    {
        AppDouble::markDisplayIdentified();
        EXPECT_TRUE(records->markDisplayIdentified().ok());
    }

    std::unique_ptr<app::DisplayRecordSteps> records;  // the program's, over the monitor database
    std::unique_ptr<ui::DisplayServicesLayout> layout;
    std::unique_ptr<ui::WindowPlacement> simulatedPlacement;
};

class DisplaySetup : public zentyr::test::GlobalsFixture {
protected:
    void SetUp() override
    {
        GlobalsFixture::SetUp();
        app::WizardState::shared().reset();
        app.toolWindowsDouble = &toolWindows;
    }
    void TearDown() override
    {
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("; ").toStdString();
        delete window;
        app::WizardState::shared().reset();
        GlobalsFixture::TearDown();
    }

    // count displays named "Left", "Right", then "Display 3" on, all typed LCD and identified; Left calibrated.
    void start(int count, int mode = 2)
    {
        globals.reset();
        setDisplays(count);
        globals = startGlobals();
        app.realGlobals = globals.get();
        app.flavor = mode;
        app.layout = std::make_unique<ui::DisplayServicesLayout>(*world);
        app.simulatedPlacement = std::make_unique<ui::WindowPlacement>(*app.layout);
        app.records = std::make_unique<app::DisplayRecordSteps>(
            *globals->displayInfo(), [this] { return wizardWorld.currentDisplay(); },
            [this](display::DisplayId id, QString& make, QString& model) {
                return store::MonitorList().GetMonitorMakeModel(*world, id, make, model);
            });
        const char* names[] = {"Left", "Right"};
        for (int i = 0; i < count; ++i) {
            plugins::GammaObject display = object(i);
            set(i, "DisplayNameUser", i < 2 ? QString(names[i]) : QString("Display %1").arg(i + 1));
            set(i, "LastCalibrated", i == 0 ? "12/18/26 10:00" : "");
            set(i, "SensorMode", "2");
            set(i, "NewMonitorList", "0");
            display.SetMonitorType(0);
        }
    }
    // The main window on the identification track (or the one given), showing page.
    app::AppDialog& openAt(int page, int track = app::kTrackIdentification)
    {
        auto pageFactory = wizardPageFactory(pagesContext(), dialogs);
        app::AppDialog::install({worldUi.context.build,
                                 &app,
                                 &help,
                                 [this, pageFactory](int number) -> app::WizardPage* {
                                     if (app::WizardPage* own = ownPages ? ownPages(number) : nullptr)
                                         return own;
                                     return number == HostPage::kNumber ? new HostPage(pagesContext(), &dialogs)
                                                                        : pageFactory(number);
                                 },
                                 {},
                                 &order,
                                 [] { return std::optional<bool>(false); },
                                 &wizardWorld});
        window = &app::AppDialog::instance();
        window->show();
        app::WizardState::shared().setTrack(track);
        sheet().setCurrentNumber(page);
        sheet().CurrentPage()->OnSetActive();
        return *window;
    }
    // The monitor database as the database tool makes it, knowing the simulated panel (every
    // simulated display shows it) as make and model.
    void writeMonitorDatabase(const QString& make, const QString& model)
    {
        const QString folder = store::MonitorList::databaseFolder();
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString source = QDir(folder).filePath("source.xml");
        QFile xml(source);
        ASSERT_TRUE(xml.open(QIODevice::WriteOnly | QIODevice::Truncate));
        xml.write(QString("<MonitorDatabase><Display><VID>%1</VID><PID>%2</PID><Make>%3</Make><Model>%4</Model>"
                          "<Type>LCD</Type><SensorMode>5</SensorMode><MacID>0</MacID></Display></MonitorDatabase>")
                      .arg(store::MonitorList::Hex4(displays.at(0).vendorId),
                           store::MonitorList::Hex4(displays.at(0).productId), make, model)
                      .toUtf8());
        xml.close();
        const QString root = QDir(zentyr::test::testDataPath()).absoluteFilePath("../..");
        QProcess tool;
        tool.start(
            "bash",
            {QDir(root).filePath("scripts/make-monitor-database.sh"), source, store::MonitorList::databasePath()});
        ASSERT_TRUE(tool.waitForFinished(60000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }
    void removeMonitorDatabase() { QFile::remove(store::MonitorList::databasePath()); }

    ui::builder::BuildContext pagesContext()
    {
        if (!m_kinds) {
            m_kinds = std::make_unique<ui::builder::KindRegistry>(worldUi.kinds);
            registerWizardPageKinds(*m_kinds);
        }
        ui::builder::BuildContext context = worldUi.context.build;
        context.kinds = m_kinds.get();
        context.pictures = &pictures;
        context.help = &router;
        if (language)
            context.texts = [this](QStringView key) -> std::optional<QString> {
                return key == u"Kzm_21_Strings.kLanguage" ? std::optional<QString>(language) : texts::textForKey(key);
            };
        return context;
    }
    app::WizardSheet& sheet() { return *window->PagePanel1(); }
    TGT_MonitorType& typePage() { return *static_cast<TGT_MonitorType*>(sheet().page(25)); }
    HostPage& hostPage() { return *static_cast<HostPage*>(sheet().page(HostPage::kNumber)); }
    app::StubPage& stub(int number) { return *static_cast<app::StubPage*>(sheet().page(number)); }
    // Any page by number, the real ones too: the navigation calls are every page's.
    app::WizardPage& wizardPage(int number) { return *sheet().page(number); }
    int shown() { return sheet().currentNumber(); }

    plugins::GammaObject object(int index)
    {
        return plugins::GammaObject::trackerObjects(host, globals->gGammaTracker.get()).at(size_t(index));
    }
    plugins::GammaObject current() { return globals->gammaObject(); }
    // A display's target through the library's target proxy (its own reference to the object).
    plugins::GammaTargetObject target(int index)
    {
        plugins::GammaObject display = object(index);
        plugin::PluginHost::retain(display.object());
        return plugins::GammaTargetObject(host, plugin::ObjectRef(display.object()));
    }
    // The centre of a display's bounds, and a window centred there within rounding.
    QPoint displayCentre(int index)
    {
        for (const display::DisplayInfo& info : world->activeDisplays())
            if (info.id == object(index).GetMonitorHandle())
                return info.bounds.center();
        return {};
    }
    static bool near(QPoint a, QPoint b) { return (a - b).manhattanLength() <= 2; }
    int currentIndex()
    {
        const plugin::Member<int32_t()> index(host, plugins::declarations::kTrackerClass,
                                              plugins::declarations::kGetCurrentGammaIndex);
        return index(globals->gGammaTracker.get());
    }
    void set(int index, const QString& key, const QString& value)
    {
        globals->displayInfo()->SetValue(object(index), key, value);
    }
    QString value(int index, const QString& key)
    {
        return globals->displayInfo()->GetValue(object(index), key, "<none>");
    }

    // The record file's value of a key, read with an XML parser. The file is named after the
    // display's system name, whatever its record's "DisplayName" holds.
    QString stored(int index, const QString& key)
    {
        return storedRecordValue(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                     "/Orvanta/ZentyrCal/DisplayInformation",
                                 store::DeviceSupport::GetMonitorNameNEW(*facts, object(index).GetMonitorHandle()),
                                 key);
    }
    // The brightness fields' "999.9": digits, at most three before the point and one after.
    static void expectBrightnessMask(QLineEdit& field)
    {
        const QValidator* validator = field.validator();
        ASSERT_NE(validator, nullptr);
        for (QString accepted : {"", "7", "999", "99.5", "180.", "0.1"}) {
            int at = 0;
            EXPECT_EQ(validator->validate(accepted, at), QValidator::Acceptable) << accepted.toStdString();
        }
        for (QString refused : {"abc", "1000", "9.99", "-5", "1e3"}) {
            int at = 0;
            EXPECT_EQ(validator->validate(refused, at), QValidator::Invalid) << refused.toStdString();
        }
    }
    // The pointer entering a control, as the help-on-hover controls hear it.
    static void hover(QWidget* control)
    {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(control, &enter);
    }
    // What the tables check finds in the named windows' tables; a name never declared is a fault too.
    static QStringList tableFaults(const QStringList& windows)
    {
        zentyr::test::DialogWorld ui;
        ui::builder::KindRegistry kinds = ui.kinds;
        registerWizardPageKinds(kinds);
        QStringList faults, unchecked = windows;
        for (const auto& declared : ui::builder::declaredWindows()) {
            if (!windows.contains(declared.name))
                continue;
            unchecked.removeAll(declared.name);
            faults << ui::builder::checkWindow(declared, kinds, &zentyr::test::catalogueText);
        }
        for (const QString& name : unchecked)
            faults << name + " is not declared";
        return faults;
    }
    // The page's help file and its controls' help files that the program's help folder lacks.
    static QStringList missingHelpPages(const QString& pageHelp, const QStringList& controls)
    {
        const QString support = zentyr::test::binPath("Support");
        const base::HelpLocation location{support, support + "/Help Files", "ENU"};
        QStringList missing;
        if (const base::Folder file = base::Utils::helpPageFile(location, pageHelp); !file || !QFile::exists(*file))
            missing << pageHelp;
        for (const QString& control : controls)
            if (const base::Folder file = base::Utils::GetControlHelpFile(location, pageHelp, control);
                !file || !QFile::exists(*file))
                missing << control;
        return missing;
    }
    // Opens the three tool windows (any of them may be left closed).
    void openToolWindows(bool info = true, bool curves = true, bool editor = true)
    {
        if (info)
            toolWindows.open.append(tools::ToolWindow::Information);
        if (curves)
            toolWindows.open.append(tools::ToolWindow::Curves);
        if (editor)
            toolWindows.open.append(tools::ToolWindow::CurvesEdit);
    }
    void closeToolWindows() { toolWindows.open.clear(); }
    QStringList popupRows(SelectMonitorControl* chooser)
    {
        QStringList rows;
        for (int i = 0; i < chooser->m_Monitor()->ListCount(); ++i)
            rows << chooser->m_Monitor()->List(i);
        return rows;
    }

    // Pages a test builds itself in place of the factory's; none leaves the number to the factory.
    std::function<app::WizardPage*(int number)> ownPages;
    std::unique_ptr<app::Globals> globals;
    zentyr::test::DialogWorld worldUi;
    RealApp app;
    app::InteractiveHelp help{{}};
    GlobalsWorld wizardWorld{host, globals};
    app::WizardPageOrder order{wizardWorld};
    ui::builder::PictureCache pictures{&pagePicture};
    QPointer<app::AppDialog> window;
    QStringList refreshes;
    zentyr::test::ToolWindowLog toolWindows{refreshes};  // the application's open tool windows
    const char* language = nullptr;
    // Help asked for on hover, as "page:control".
    QStringList helpAsked;
    ui::builder::HelpRouter router{
        {[] { return true; }, [] { return true; },
         [this]() -> QObject* { return window ? window->PagePanel1()->CurrentPage() : nullptr; },
         [this](QObject& page, const QString& name) {
             helpAsked.append(QString::number(qobject_cast<app::WizardPage*>(&page)->mIndex) + ":" + name);
         }}};

private:
    std::unique_ptr<ui::builder::KindRegistry> m_kinds;
};

}  // namespace zentyr::pages::test
