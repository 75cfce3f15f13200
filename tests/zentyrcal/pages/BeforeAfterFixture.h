#pragma once
// The before/after page on its own over the built viewer pictures (the build tree's
// resources), a world double whose display profile, image prompt and keys the test sets, the
// dialogs answered by script and the help requests recorded.
#include "common/texts/Catalogue.h"
#include "common/ui/DialogContext.h"
#include "common/ui/ScriptedDialogService.h"
#include "common/ui/builder/HelpRouter.h"
#include "common/ui/builder/KindRegistry.h"
#include "tests/zentyrcal/pages/TuneFixture.h"
#include "zentyrcal/app/WizardState.h"
#include "zentyrcal/pages/BeforeAfterWorld.h"
#include "zentyrcal/pages/CAL_BeforeAfter.h"
#include "zentyrcal/pages/WizardPageFactory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <lcms2.h>

namespace zentyr::pages::test {

inline std::optional<QString> beforeAfterText(QStringView key) { return texts::textForKey(key); }

inline QString binFolder() { return QString::fromLocal8Bit(qgetenv("ZENTYR_BIN_DIR")); }

// A display profile that is not the working space: lcms2's sRGB, written to `path`.
inline QString writeSrgbProfile(const QString& path)
{
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    return path;
}

class BeforeAfterWorldDouble : public BeforeAfterWorld {
public:
    proof::ProofViewerServices viewerServices() override { return services; }
    proof::ProofViewerServices services;
};

class BeforeAfter : public testing::Test {
protected:
    void SetUp() override
    {
        app::WizardState::shared().reset();
        ui::registerSharedKinds(kinds);
        registerWizardPageKinds(kinds);
        router = ui::builder::HelpRouter({[] { return true; }, [] { return true; },
                                          [this]() -> QObject* { return shownPage; },
                                          [this](QObject&, const QString& name) { helpAsked.append(name); }});
        context = {&kinds, &beforeAfterText, nullptr, &router};
        auto& s = world.services;
        s.proofFolder = QDir(binFolder()).filePath("Data/Proof");
        s.workingSpacesFolder = QDir(binFolder()).filePath("Support/Resources/Defs");
        s.keys = [this] { return keys; };
        s.promptImageFile = [this] {
            ++prompts;
            return prompted.isEmpty() ? QString() : prompted.takeFirst();
        };
        s.displayProfile = [this](const store::RecordGamma&) { return displayProfile; };
    }
    void TearDown() override
    {
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("; ").toStdString();
    }

    std::unique_ptr<CAL_BeforeAfter> makePage()
    {
        auto page = std::make_unique<CAL_BeforeAfter>(context, dialogs, world);
        shownPage = page.get();
        return page;
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const auto& record : dialogs.records())
            texts << record.request.message;
        return texts;
    }

    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::builder::HelpRouter router;
    ui::builder::BuildContext context;
    ui::ScriptedDialogService dialogs{&beforeAfterText};
    BeforeAfterWorldDouble world;
    QTemporaryDir scratch;
    QString displayProfile;
    QStringList prompted;
    int prompts = 0;
    proof::PolledKeys keys;
    QObject* shownPage = nullptr;
    QStringList helpAsked;
};

}  // namespace zentyr::pages::test
