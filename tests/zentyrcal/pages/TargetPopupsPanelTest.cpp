// The target popups panel the settings pages hold: each kind of popup reaches its own
// operations, a refused change puts the popup back, and a popup the page does not have (or a
// page without operations) changes nothing.
#include "zentyrcal/pages/TargetPopupsPanel.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QStringList>
#include <QWidget>

namespace zentyr::pages {
namespace {

// Every call noted as "<operation>:<popup>" (with the row for a hit).
class RecordingOperations : public TargetPopupOperations {
public:
    // Kept in the order of arrival, so comparing the whole list also catches a wrong order and any
    // extra call.
    QStringList calls;

    void GammaPopup_Setup(QComboBox& p) override { note("GammaPopup_Setup", p); }
    void GammaPopup_SetToCurrentTarget(QComboBox& p) override { note("GammaPopup_SetToCurrentTarget", p); }
    void GammaPopup_Hit(QComboBox& p, int index, const QString& text) override { hit("GammaPopup_Hit", p, index, text); }
    void WhitePointPopup_Setup(QComboBox& p) override { note("WhitePointPopup_Setup", p); }
    void WhitePointPopup_SetToCurrentTarget(QComboBox& p) override { note("WhitePointPopup_SetToCurrentTarget", p); }
    // This operation is given no row number, so the note carries -1 in its place, as in
    // "WhitePointPopup_Hit:whitePoint:-1:second". The luminance one does the same.
    void WhitePointPopup_Hit(QComboBox& p, const QString& text) override { hit("WhitePointPopup_Hit", p, -1, text); }
    void LuminancePopup_Setup(QComboBox& p) override { note("LuminancePopup_Setup", p); }
    void LuminancePopup_SetToCurrentTarget(QComboBox& p) override { note("LuminancePopup_SetToCurrentTarget", p); }
    void LuminancePopup_Hit(QComboBox& p, const QString& text) override { hit("LuminancePopup_Hit", p, -1, text); }
    void TargetPopup_Setup(QComboBox& p) override { note("TargetPopup_Setup", p); }
    void TargetPopup_SetToCurrentTarget(QComboBox& p) override { note("TargetPopup_SetToCurrentTarget", p); }
    void TargetPopup_Hit(QComboBox& p, int index, const QString& text) override { hit("TargetPopup_Hit", p, index, text); }
    // The panel has to work through these tests without a context.
    const PopupsContext* context() const override { return nullptr; }

private:
    void note(const char* operation, QComboBox& popup) { calls << QString("%1:%2").arg(operation, popup.objectName()); }
    void hit(const char* operation, QComboBox& popup, int index, const QString& text)
    {
        // The two-string arg fills %1 and %2 in one pass; each later arg fills the lowest marker
        // left, so the index goes to %3 and the text to %4. Row 1 of gamma gives
        // "GammaPopup_Hit:gamma:1:second".
        calls << QString("%1:%2:%3:%4").arg(operation, popup.objectName()).arg(index).arg(text);
    }
};

class TargetPopupsPanelTest : public ::testing::Test {
protected:
    TargetPopupsPanelTest()
    {
        for (QComboBox* popup : {&gamma, &whitePoint, &luminance, &target}) {
            // A combo box selects row 0 by itself when its first items arrive. Moving to row 1
            // makes a hit report "1:second", which a panel that ignored the current row would not
            // produce.
            popup->addItems({"first", "second"});
            popup->setCurrentIndex(1);
        }
        gamma.setObjectName("gamma");
        whitePoint.setObjectName("whitePoint");
        luminance.setObjectName("luminance");
        target.setObjectName("target");
    }

    // The getters stand in the order gamma, white point, luminance, target. They capture this, so
    // a panel built from them must not outlive the fixture.
    TargetPopupsPanel::Popups all()
    {
        return {[this] { return &gamma; }, [this] { return &whitePoint; }, [this] { return &luminance; },
                [this] { return &target; }};
    }

    // Declared before the popups it is parent of. Members are destroyed in reverse order, so each
    // popup leaves its parent first; the other way round, page would delete children that are not
    // on the heap.
    QWidget page;
    QComboBox gamma{&page}, whitePoint{&page}, luminance{&page}, target{&page};
    RecordingOperations operations;
    // Read through a lambda that captures this, so a test can change it after the panel has been
    // built.
    bool shown = true;
};

TEST_F(TargetPopupsPanelTest, EachPopupReachesItsOwnOperations)
{
    TargetPopupsPanel panel(&operations, all(), [this] { return shown; });
    struct Row {
        TargetPopupsPanel::Popup which;
        QComboBox* popup;
        QStringList calls;
    };
    const Row rows[] = {
        {TargetPopupsPanel::kGamma, &gamma,
         {"GammaPopup_Setup:gamma", "GammaPopup_SetToCurrentTarget:gamma", "GammaPopup_Hit:gamma:1:second"}},
        {TargetPopupsPanel::kWhitePoint, &whitePoint,
         {"WhitePointPopup_Setup:whitePoint", "WhitePointPopup_SetToCurrentTarget:whitePoint",
          "WhitePointPopup_Hit:whitePoint:-1:second"}},
        {TargetPopupsPanel::kLuminance, &luminance,
         {"LuminancePopup_Setup:luminance", "LuminancePopup_SetToCurrentTarget:luminance",
          "LuminancePopup_Hit:luminance:-1:second"}},
        {TargetPopupsPanel::kTarget, &target,
         {"TargetPopup_Setup:target", "TargetPopup_SetToCurrentTarget:target", "TargetPopup_Hit:target:1:second"}},
    };
    // build() gives the first two calls of a row, setup and then selection of the current target;
    // hit() gives the third, with the row and text taken from the popup itself.
    for (const Row& row : rows) {
        operations.calls.clear();
        panel.build(row.which);
        panel.hit(row.which, *row.popup);
        EXPECT_EQ(operations.calls, row.calls) << row.popup->objectName().toStdString();
    }
}

TEST_F(TargetPopupsPanelTest, ARefusedChangePutsThePopupBackAndAppliesNothing)
{
    TargetPopupsPanel panel(&operations, all());
    // The check says no, so apply() returns false and selects the current target again, which
    // undoes what the user picked. No Hit call is noted.
    EXPECT_FALSE(panel.apply(TargetPopupsPanel::kWhitePoint, whitePoint, [] { return false; }));
    EXPECT_EQ(operations.calls, QStringList{"WhitePointPopup_SetToCurrentTarget:whitePoint"});

    operations.calls.clear();
    // With the check passed, the Hit call is the only one: the popup already shows the new choice
    // and is not selected again.
    EXPECT_TRUE(panel.apply(TargetPopupsPanel::kGamma, gamma, [] { return true; }));
    EXPECT_EQ(operations.calls, QStringList{"GammaPopup_Hit:gamma:1:second"});
}

TEST_F(TargetPopupsPanelTest, ActivationSelectsTheThreeTargetPopupsOnlyWhileThePageIsShown)
{
    TargetPopupsPanel panel(&operations, all(), [this] { return shown; });
    // The panel asks the question on each activation: the same panel does nothing now and works
    // once the flag is true.
    shown = false;
    panel.activate();
    EXPECT_TRUE(operations.calls.isEmpty());

    shown = true;
    panel.activate();
    // The fourth popup, target, is left out of activation although the page has it.
    EXPECT_EQ(operations.calls,
              (QStringList{"GammaPopup_SetToCurrentTarget:gamma", "WhitePointPopup_SetToCurrentTarget:whitePoint",
                           "LuminancePopup_SetToCurrentTarget:luminance"}));

    // Without a question whether it is shown, a page is never activated.
    operations.calls.clear();
    TargetPopupsPanel unasked(&operations, all());
    unasked.activate();
    EXPECT_TRUE(operations.calls.isEmpty());
}

TEST_F(TargetPopupsPanelTest, APopupThePageDoesNotHaveOrNoOperationsChangeNothing)
{
    // The expert console's: gamma and white point only.
    TargetPopupsPanel twoPopups(&operations, {[this] { return &gamma; }, [this] { return &whitePoint; }},
                                [] { return true; });
    twoPopups.setUp(true);
    twoPopups.selectTargets();
    twoPopups.build(TargetPopupsPanel::kTarget);
    // Both setups come before both selections, and building the target popup, which has no getter
    // here, adds nothing.
    EXPECT_EQ(operations.calls,
              (QStringList{"GammaPopup_Setup:gamma", "WhitePointPopup_Setup:whitePoint",
                           "GammaPopup_SetToCurrentTarget:gamma", "WhitePointPopup_SetToCurrentTarget:whitePoint"}));
    EXPECT_EQ(twoPopups.popup(TargetPopupsPanel::kLuminance), nullptr);

    // There are popups but no operations: set-up, activation and a hit must all get by with the
    // null pointer.
    TargetPopupsPanel none(nullptr, all(), [] { return true; });
    none.setUp(true);
    none.activate();
    none.hit(TargetPopupsPanel::kTarget, target);
    bool asked = false;
    // The lambda assigns and returns true in one expression, so apply() passes the check's answer
    // on even though there is nothing to apply.
    EXPECT_TRUE(none.apply(TargetPopupsPanel::kGamma, gamma, [&] { return asked = true; }));
    EXPECT_TRUE(asked);  // the page's own check still runs
}

}  // namespace
}  // namespace zentyr::pages
