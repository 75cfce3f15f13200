#pragma once
// The display set-up pages over the real libraries on one or two simulated displays: the real
// main window and sheet with the pages from the page factory (the display-type page real, the
// pages around it stubs), the application as a double whose globals are the real ones, a small
// host page of our own that embeds the display chooser as page 21, tool windows that record
// their refreshes, dialogs answered by script and records read back with an XML parser.
#include "common/ui/DisplayServicesLayout.h"
#include "common/ui/builder/HelpRouter.h"
#include "common/ui/builder/WindowBuilder.h"
#include "tests/ui/DialogFixture.h"
#include "tests/zentyrcal/app/GlobalsFixture.h"
#include "tests/zentyrcal/wizard/WizardFixture.h"
#include "zentyrcal/pages/PagePictures.h"
#include "zentyrcal/pages/SelectMonitorControl.h"
#include "zentyrcal/pages/TGT_MonitorType.h"
#include "zentyrcal/pages/WizardPageFactory.h"

#include <QDir>
#include <QDomDocument>
#include <QStandardPaths>

namespace zentyr::pages::test {

// A tool window: records each refresh in the shared log under its own name.
class ToolWindow : public QWidget {
    Q_OBJECT
public:
    ToolWindow(QString name, QStringList& log) : m_name(std::move(name)), m_log(log) {}
    Q_INVOKABLE void SetInfo() { m_log << m_name + ".SetInfo"; }
    Q_INVOKABLE void SetGraphs() { m_log << m_name + ".SetGraphs"; }

private:
    QString m_name;
    QStringList& m_log;
};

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
        toldWith << sheet()->app().globals().currentDisplayId();
    }

    int entered = 0, told = 0;
    QList<uint32_t> toldWith;  // the current display at each call
    bool commitOnLeave = true;  // leaving commits the chooser's choice

private:
    ui::builder::ControlTable m_controls;
    ui::DialogService* m_dialogs;
};

class RealApp : public app::test::AppDouble {
public:
    app::Globals& globals() override { return *real; }
    ui::WindowPlacement& placement() override { return *simulatedPlacement; }
    int displayCount() const override
    {
        return static_cast<int>(plugins::GammaObject::trackerObjects(*real->host(), real->gGammaTracker.get()).size());
    }

    app::Globals* real = nullptr;
    std::unique_ptr<ui::DisplayServicesLayout> layout;
    std::unique_ptr<ui::WindowPlacement> simulatedPlacement;
};

class DisplaySetup : public zentyr::test::GlobalsFixture {
protected:
    void SetUp() override
    {
        GlobalsFixture::SetUp();
        app::WizardState::shared().reset();
    }
    void TearDown() override
    {
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("; ").toStdString();
        delete window;
        app::WizardState::shared().reset();
        GlobalsFixture::TearDown();
    }

    // count displays named "Left" and "Right", both typed LCD and identified; Left calibrated.
    void start(int count, int mode = 2)
    {
        globals.reset();
        setDisplays(count);
        globals = startGlobals();
        app.real = globals.get();
        app.flavor = mode;
        app.layout = std::make_unique<ui::DisplayServicesLayout>(*world);
        app.simulatedPlacement = std::make_unique<ui::WindowPlacement>(*app.layout);
        const char* names[] = {"Left", "Right"};
        for (int i = 0; i < count; ++i) {
            plugins::GammaObject display = object(i);
            set(i, "DisplayNameUser", names[i]);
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
                                     return number == HostPage::kNumber ? new HostPage(pagesContext(), &dialogs)
                                                                        : pageFactory(number);
                                 },
                                 {},
                                 pageOrder,
                                 [] { return std::optional<bool>(false); },
                                 wizardWorld});
        window = &app::AppDialog::instance();
        window->show();
        app::WizardState::shared().setTrack(track);
        sheet().setCurrentNumber(page);
        sheet().CurrentPage()->OnSetActive();
        return *window;
    }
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
    int shown() { return sheet().currentNumber(); }

    plugins::GammaObject object(int index)
    {
        return plugins::GammaObject::trackerObjects(host, globals->gGammaTracker.get()).at(size_t(index));
    }
    plugins::GammaObject current() { return globals->gammaObject(); }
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

    // The record file's value of a key, read with an XML parser.
    QString stored(int index, const QString& key)
    {
        const QDir folder(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                          "/Orvanta/ZentyrCal/DisplayInformation");
        const QString name = value(index, "DisplayName");
        for (const QString& file : folder.entryList({"*_Information.xml"}, QDir::Files)) {
            QFile in(folder.filePath(file));
            QDomDocument document;
            if (!in.open(QIODevice::ReadOnly) || !document.setContent(&in))
                return "<not XML>";
            if (document.documentElement().attribute("DisplayName") != name)
                continue;
            const QDomElement entry = document.documentElement().firstChildElement("Record").firstChildElement(key);
            return entry.isNull() ? "<missing>" : entry.text();
        }
        return "<no file>";
    }
    // Opens the three tool windows (any of them may be left closed).
    void openToolWindows(bool info = true, bool curves = true, bool editor = true)
    {
        if (info)
            globals->gInfo = new ToolWindow("Information", refreshes);
        if (curves)
            globals->gCurves = new ToolWindow("Curves", refreshes);
        if (editor)
            globals->gCurvesEdit = new ToolWindow("CurvesEdit", refreshes);
    }
    void closeToolWindows()
    {
        for (QPointer<QWidget>* tool : {&globals->gInfo, &globals->gCurves, &globals->gCurvesEdit})
            delete tool->data();
    }
    QStringList popupRows(SelectMonitorControl* chooser)
    {
        QStringList rows;
        for (int i = 0; i < chooser->m_Monitor()->ListCount(); ++i)
            rows << chooser->m_Monitor()->List(i);
        return rows;
    }

    std::unique_ptr<app::Globals> globals;
    zentyr::test::DialogWorld worldUi;
    RealApp app;
    app::InteractiveHelp help{{}};
    app::test::OrderDouble order;
    app::WizardSheet::PageOrder* pageOrder = &order;  // the sheet's; a test may give the real one
    app::WizardWorld* wizardWorld = nullptr;          // what the real order and the step list read
    ui::builder::PictureCache pictures{&pagePicture};
    QPointer<app::AppDialog> window;
    QStringList refreshes;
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
