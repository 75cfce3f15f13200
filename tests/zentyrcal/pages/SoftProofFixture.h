#pragma once
// The soft-proof pages in the real main window at level 2 (pages 54 and 55 real, 12 and 1 as
// stubs): the language given both to the texts and to the application, and the page's world
// as a double that records the sample-profile step, the device preview (closing it steps back
// from page 55 as the application does) and the alerts; the links reach the application's
// double, which checks them by the real opener rule.
#include "tests/zentyrcal/pages/OpeningPagesFixture.h"

#include "zentyrcal/pages/INF_SoftProofStart.h"
#include "zentyrcal/pages/INF_SoftProofWorkflow.h"

namespace zentyr::pages::test {

class SoftProofWorldDouble : public SoftProofWorld {
public:
    void DoTestAndInstallDefaultSoftProofProfiles() override { calls.append("samples"); }
    void DoViewSoftProof(bool) override
    {
        calls.append("preview");
        if (sheet && sheet->currentNumber() == INF_SoftProofStart::kNumber)
            sheet->page(INF_SoftProofStart::kNumber)->WP_Back();
    }
    bool DoAlert(const QString& message, bool withDontShowAgain, bool showCancel, bool keepPlacement) override
    {
        alerts.append(message);
        alertFlags.append(QString("%1%2%3").arg(withDontShowAgain).arg(showCancel).arg(keepPlacement));
        return false;
    }

    app::WizardSheet* sheet = nullptr;
    QStringList calls, alerts, alertFlags;
};

class SoftProofPages : public OpeningPages {
protected:
    app::AppDialog& openIn(const QString& language, const char* softproofAtStartup = nullptr, int mode = 2)
    {
        app.language = language;
        world.context.build.texts = [language](QStringView key) -> std::optional<QString> {
            if (key == u"Kzm_21_Strings.kLanguage")
                return language;
            return zentyr::test::catalogueText(key);
        };
        if (softproofAtStartup) {
            store::XmlPreferences stored("Orvanta", "ZentyrCal", "Preferences.xml");
            stored.SetValue("SoftproofAtStartup", QString::fromLatin1(softproofAtStartup), true);
        }
        app::AppDialog& dialog = openAt(mode, "True", {.softProof = &softProof});
        softProof.sheet = &sheet();
        return dialog;
    }

    INF_SoftProofWorkflow& choice() { return *static_cast<INF_SoftProofWorkflow*>(sheet().page(54)); }
    INF_SoftProofStart& start() { return *static_cast<INF_SoftProofStart*>(sheet().page(55)); }
    // Page 54 left for soft proofing.
    void reachStart()
    {
        QTest::mousePress(choice().AttachmentRect(1), Qt::LeftButton, {}, QPoint(400, 100));
        window->NextButton()->click();
        ASSERT_EQ(shown(), 55);
    }

    SoftProofWorldDouble softProof;
};

}  // namespace zentyr::pages::test
