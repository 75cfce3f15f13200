// Page 20 reached by a jump in the real main window: its controls, the curve rows of the
// "Curves" folder beside the test program folder, the current curve's row, choices loaded by
// the library (a deleted file's error), the activation rule and the new-curve window.
#include "tests/zentyrcal/pages/AdvancedSettingsFixture.h"

#include <QFile>

namespace zentyr::pages::test {
namespace {

constexpr size_t kSampledPoints = 256;  // the target curves compared at this many inputs

class CurvePage : public AdvancedSettings {
protected:
    TGT_Curve& curvePage() { return *static_cast<TGT_Curve*>(sheet().page(TGT_Curve::kNumber)); }
    QComboBox& list() { return *curvePage().m_List(); }
    // The wizard's jump from the page shown.
    void jump()
    {
        ASSERT_TRUE(sheet().CurrentPage()->WP_Go(TGT_Curve::kNumber));
        ASSERT_EQ(shown(), TGT_Curve::kNumber);
    }
    QString tag(int row) { return list().itemData(row).toString(); }
    void loadCurve(const QString& path) { ASSERT_EQ(target().OpenCurveFile(path, 0), 0) << path.toStdString(); }
    std::vector<ui::ScriptedDialogService::Record> errors()
    {
        std::vector<ui::ScriptedDialogService::Record> found;
        for (const auto& record : dialogs.records())
            if (record.request.kind == ui::DialogKind::Error)
                found.push_back(record);
        return found;
    }
};

TEST_F(CurvePage, ControlsAtTheirPlaces)
{
    start(1);
    open();
    TGT_Curve& p = curvePage();
    const struct {
        const char16_t* name;
        QRect place;
    } places[] = {{u"ScreenTitle", {180, 94, 400, 28}},   {u"Canvas1", {170, 120, 785, 498}},
                  {u"StaticText2", {182, 134, 749, 169}}, {u"m_List", {452, 327, 235, 20}},
                  {u"StaticText3", {180, 327, 260, 20}},  {u"ActionButton", {443, 622, 123, 22}}};
    for (const auto& c : places) {
        QWidget* control = p.controls().widget(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(place(&p, control), c.place) << QString::fromUtf16(c.name).toStdString();
        EXPECT_FALSE(control->isHidden());
    }
    EXPECT_EQ(p.ScreenTitle()->text(), "Select Response Curve");
    EXPECT_EQ(p.StaticText3()->text(), "Curve:");
    EXPECT_EQ(p.ActionButton()->text(), "Advanced");
    EXPECT_TRUE(p.StaticText2()->text().startsWith("Please select the desired Response Curve"));
}

TEST_F(CurvePage, NoCurvesFolderAndAGammaTarget)
{
    start(1);
    open();
    target().SetTargetGammaExt(2.2);
    jump();
    EXPECT_EQ(rows(&list()), QStringList({"-", "Untitled"}));
    EXPECT_EQ(list().currentIndex(), 1);
    // Choosing "Untitled" again does nothing.
    list().setCurrentIndex(-1);
    list().setCurrentIndex(1);
    EXPECT_NEAR(target().GetTargetGamma(), 2.2, 1e-9);
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(CurvePage, ListedCurvesAndTheCurrentOne)
{
    start(1);
    QFile(programCurve("notes.txt")).open(QIODevice::WriteOnly);
    saveTarget(programCurve("Film.crv"), 1.9, kSaveCurveFile);
    saveTarget(programCurve("LOUD.CRV"), 2.4, kSaveCurveFile);
    open();
    target().SetTargetGammaExt(2.2);
    jump();
    QStringList listed = rows(&list()).mid(0, 2);
    listed.sort();
    EXPECT_EQ(listed, QStringList({"Film", "LOUD"}));
    EXPECT_EQ(rows(&list()).mid(2), QStringList({"-", "Untitled"}));
    EXPECT_EQ(curvePage().mOriginalCurveCount, 2);

    // A curve whose file is listed: its row, nothing added (the untitled row stays until a
    // choice or an unlisted curve).
    loadCurve(programCurve("Film.crv"));
    jump();
    EXPECT_EQ(list().currentText(), "Film");
    EXPECT_EQ(rows(&list()).mid(2), QStringList({"-", "Untitled"}));

    // ".CRV" in capitals matches a current name in another case.
    const QString elsewhere = QDir::home().filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QFile::copy(programCurve("LOUD.CRV"), elsewhere + "/loud.crv"));
    loadCurve(elsewhere + "/loud.crv");
    jump();
    EXPECT_EQ(list().currentText(), "LOUD");
    EXPECT_EQ(rows(&list()).size(), 4);
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(CurvePage, ACurveFromElsewhereIsAppendedAndLoadsAgainFromItsTag)
{
    start(1);
    saveTarget(programCurve("Film.crv"), 1.9, kSaveCurveFile);
    const QString away = QDir::home().filePath("elsewhere/Away.crv");
    ASSERT_TRUE(QDir().mkpath(QDir::home().filePath("elsewhere")));
    saveTarget(away, 2.4, kSaveCurveFile);
    open();
    loadCurve(away);
    jump();
    EXPECT_EQ(rows(&list()), QStringList({"Film", "-", "Away"}));
    EXPECT_EQ(list().currentIndex(), 2);
    EXPECT_EQ(tag(2), away);

    list().setCurrentIndex(0);  // the user's choices
    EXPECT_EQ(target().GetCurveName(), "Film");
    EXPECT_EQ(target().GetTargetName(), "Untitled");
    list().setCurrentIndex(2);
    EXPECT_EQ(target().GetCurveName(), "Away");
    EXPECT_EQ(target().GetCurvePath(), away.mid(1).replace('/', ':'));
    EXPECT_EQ(list().currentIndex(), 2);
    EXPECT_TRUE(dialogs.records().empty());

    // Two unlisted curves: one separator, a row each.
    const QString other = QDir::home().filePath("elsewhere/Other.crv");
    saveTarget(other, 2.0, kSaveCurveFile);
    loadCurve(other);
    curvePage().OnSetActive();
    EXPECT_EQ(rows(&list()), QStringList({"Film", "-", "Away", "Other"}));
    EXPECT_EQ(list().currentIndex(), 3);
}

TEST_F(CurvePage, ADeletedFileShowsTheErrorThenTheTargetIsUntitled)
{
    start(1);
    saveTarget(programCurve("Film.crv"), 1.9, kSaveCurveFile);
    open();
    target().SetTargetGammaExt(2.2);
    target().SetTargetName("Mine");
    jump();
    ASSERT_TRUE(QFile::remove(programCurve("Film.crv")));
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    list().setCurrentIndex(0);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].request.message, "Sorry, there was a problem reading the Target file.");
    EXPECT_TRUE(errors()[0].request.details.join(" ").contains("TGT_Curve-OpenCurveFile"))
        << errors()[0].request.details.join(" ").toStdString();
    EXPECT_NEAR(target().GetTargetGamma(), 2.2, 1e-9);
    EXPECT_EQ(target().GetTargetName(), "Untitled");
    EXPECT_EQ(list().currentText(), "Untitled");
}

TEST_F(CurvePage, ActivationRebuildsAtMostOnceInFourSecondsAndOnlyWhileShown)
{
    start(1);
    open();
    target().SetTargetGammaExt(2.2);
    jump();
    activate();
    saveTarget(programCurve("Late.crv"), 1.9, kSaveCurveFile);
    target().SetTargetGammaExt(2.2);
    clock->advance(std::chrono::seconds(2));
    activate();
    EXPECT_EQ(rows(&list()), QStringList({"-", "Untitled"}));
    clock->advance(std::chrono::seconds(2));
    activate();
    EXPECT_EQ(rows(&list()), QStringList({"Late", "-", "Untitled"}));

    go(21);
    saveTarget(programCurve("Later.crv"), 1.9, kSaveCurveFile);
    clock->advance(std::chrono::seconds(5));
    activate();
    EXPECT_EQ(TGT_Curve::tThen(), clock->now());
    EXPECT_EQ(rows(&list()), QStringList({"Late", "-", "Untitled"}));
}

TEST_F(CurvePage, AdvancedOpensTheNewCurveWindow)
{
    start(1);
    open();
    target().SetTargetGammaExt(2.2);
    jump();

    // OK saves the curve through the application.
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    newCurveScript = [](tools::CurvesNew& shown) { shown.m_OK1()->click(); };
    curvePage().ActionButton()->click();
    EXPECT_EQ(newCurveWindows, 1);
    EXPECT_EQ(windowRefreshes, 1);
    ASSERT_FALSE(dialogs.shown().empty());
    const QString saved = dialogs.shown().back().directory + "/Untitled.crv";
    EXPECT_GT(QFileInfo(saved).size(), 0) << saved.toStdString();

    // Cancel writes nothing and puts back the target curves and name.
    target().SetTargetName("Mine");
    std::vector<double> before(kSampledPoints);
    ASSERT_TRUE(target().GetTargetCurve(1, before));
    const size_t asked = dialogs.shown().size();
    newCurveScript = [this](tools::CurvesNew& shown) {
        target().SetTargetGammaExt(1.5);
        target().SetTargetName("Changed");
        shown.m_Cancel1()->click();
    };
    curvePage().ActionButton()->click();
    EXPECT_EQ(newCurveWindows, 2);
    EXPECT_EQ(windowRefreshes, 2);
    EXPECT_EQ(dialogs.shown().size(), asked);
    EXPECT_EQ(target().GetTargetName(), "Mine");
    std::vector<double> after(kSampledPoints);
    ASSERT_TRUE(target().GetTargetCurve(1, after));
    for (size_t i = 0; i < after.size(); i += 51)
        EXPECT_NEAR(after[i], before[i], 1e-3) << i;
    EXPECT_EQ(shown(), TGT_Curve::kNumber);
}

TEST_F(CurvePage, NoRouteOfThePageOrderLeadsHere)
{
    start(1);
    open();
    for (int from : {21, 22, 47}) {
        go(from);
        next();
        EXPECT_NE(shown(), TGT_Curve::kNumber) << from;
    }
}

}  // namespace
}  // namespace zentyr::pages::test
