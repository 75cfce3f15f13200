#pragma once
// The real main window and sheet with the two opening pages from the page factory, the pages
// around them as stubs, the real page order over a world double, the preferences in the
// test's home, dialogs answered by script and help requests recorded.
#include "common/store/prefs/XmlPreferences.h"
#include "common/ui/ScriptedDialogService.h"
#include "common/ui/builder/HelpRouter.h"
#include "tests/zentyrcal/pagekit/StoredPreference.h"
#include "tests/zentyrcal/app/WizardFixture.h"
#include "tests/zentyrcal/app/WorldDouble.h"
#include "zentyrcal/app/WizardPageOrder.h"
#include "zentyrcal/pagekit/PagePictures.h"
#include "zentyrcal/pages/INF_Introduction.h"
#include "zentyrcal/pages/INF_SelectInterface.h"
#include "zentyrcal/wizard/SoftProofWorld.h"
#include "zentyrcal/pages/WizardPageFactory.h"

#include <QDomDocument>
#include <QFile>

namespace zentyr::pages::test {

using app::test::Wizard;

class OpeningPages : public Wizard {
protected:
    void TearDown() override
    {
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("; ").toStdString();
        Wizard::TearDown();
    }

    // The main window at a program mode; "followSteps" stored first unless null. With a world
    // the place-the-sensor page is the real one; with a profile world the profile pages are, with
    // an overview world page 23.
    app::AppDialog& openAt(int mode, const char* followSteps = nullptr, const PageWorlds& worlds = {})
    {
        app::WizardState::shared().reset();
        app.flavor = mode;
        app.knownMake = "Vexa";
        app.knownModel = "V27Q";
        app.ownRecords = &displays.info;
        prefs = std::make_shared<store::XmlPreferences>("Orvanta", "ZentyrCal", "Preferences.xml");
        if (followSteps)
            prefs->SetValue("followSteps", QString::fromLatin1(followSteps), true);
        app.g.gNewPrefs = prefs;
        router = ui::builder::HelpRouter(
            {[] { return true; }, [] { return true; },
             [this]() -> QObject* { return window ? window->PagePanel1()->CurrentPage() : nullptr; },
             [this](QObject& page, const QString& name) {
                 helpAsked.append(QString::number(qobject_cast<app::WizardPage*>(&page)->mIndex) + ":" + name);
             }});
        world.context.build.help = &router;
        world.context.build.pictures = &pictures;
        app::AppDialog::install({world.context.build,
                                 &app,
                                 &help,
                                 withStubs(wizardPageFactory(world.context.build, dialogs, worlds)),
                                 {},
                                 &pageOrder,
                                 [this]() -> std::optional<bool> { return buttonDown; },
                                 &displays});
        window = &app::AppDialog::instance();
        return *window;
    }

    // The check summary reads the real display object: a stand-in unless the application's
    // globals are a rig's.
    app::WizardSheet::PageFactory withStubs(app::WizardSheet::PageFactory pages)
    {
        return [this, pages, stubs = app::stubPageFactory()](int number) {
            return number == 29 && !app.realGlobals ? stubs(number) : pages(number);
        };
    }

    INF_Introduction& intro() { return *static_cast<INF_Introduction*>(sheet().page(12)); }
    INF_SelectInterface& workflow() { return *static_cast<INF_SelectInterface*>(sheet().page(4)); }

    // The stored text of a preference, read from the file with an XML parser (a child of the
    // root per key).
    QString stored(const QString& key) { return storedPreference(prefs->filePath(), key); }
    static QString storedIn(const QString& path, const QString& key) { return storedPreference(path, key); }

    // The page coordinates of a control.
    static QRect place(const QWidget* page, const QWidget* control)
    {
        return QRect(control->mapTo(page, QPoint(0, 0)), control->size());
    }

    // The page order reads "SoftproofAtStartup" from the test's preferences, as the program's does.
    class PrefsWorld : public app::test::WorldDouble {
    public:
        explicit PrefsWorld(const std::shared_ptr<store::XmlPreferences>& prefs) : m_prefs(prefs) {}
        bool softproofAtStartup() const override
        {
            return m_prefs ? m_prefs->GetValueBoolean("SoftproofAtStartup") : softproof;
        }

    private:
        const std::shared_ptr<store::XmlPreferences>& m_prefs;
    };

    std::shared_ptr<store::XmlPreferences> prefs;
    PrefsWorld displays{prefs};
    app::WizardPageOrder pageOrder{displays};
    // The scripted dialogs, keeping the open-file requests as the pages made them.
    class Dialogs : public ui::ScriptedDialogService {
    public:
        using ScriptedDialogService::ScriptedDialogService;
        ui::OpenFileAnswer openFile(const ui::OpenFileRequest& request) override
        {
            openRequests.push_back(request);
            return ScriptedDialogService::openFile(request);
        }
        std::vector<ui::OpenFileRequest> openRequests;
    };
    Dialogs dialogs{&zentyr::test::catalogueText};
    ui::builder::HelpRouter router;
    ui::builder::PictureCache pictures{&pagePicture};
    QStringList helpAsked;
};

}  // namespace zentyr::pages::test
