// Where the keyboard starts in the program's windows as they open from the keyboard: on the
// first control Tab reaches, or on the one the window gives the focus itself, framed from the
// start as after a Tab, so that the first Tab goes on to the second; opened by the pointer, the
// focus waits unframed for a key, as Qt has it.
#include "tests/zentyrcal/pages/ExpertConsoleFixture.h"

#include "common/store/prefs/Preferences.h"
#include "common/ui/ManufDialog.h"
#include "common/ui/NameDialogs.h"
#include "common/ui/NetbookControls.h"
#include "common/ui/OKCancelDialog.h"
#include "common/ui/QtDialogService.h"
#include "tests/common/ui/DialogFixture.h"
#include "tests/support/ModalDriver.h"
#include "zentyrcal/app/AdvancedSettings.h"
#include "zentyrcal/app/PreferencesDialog.h"
#include "zentyrcal/pages/INF_SelectInterface.h"

#include <QApplication>
#include <QPushButton>
#include <QStyleOption>
#include <QTest>

#include <functional>
#include <memory>

namespace zentyr::pages::test {
namespace {

using Look = std::function<void(QWidget& window)>;

// The first control Tab reaches from the window itself, along the chain the builder made.
QWidget* firstTabStop(QWidget& window)
{
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->window() == &window && w->isVisibleTo(&window) && w->isEnabled())
            return w;
    return nullptr;
}

// Whether the style is asked to draw the focus frame around the control.
bool framed(QWidget& control)
{
    QStyleOption option;
    option.initFrom(&control);
    return (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange);
}

class PaletteButtons : public ui::WizardButtons {
public:
    QAbstractButton* BackButton() override { return &back; }
    QAbstractButton* NextButton() override { return &next; }
    QAbstractButton* HelpButton() override { return &help; }
    QPushButton back, next, help;
};

class OpeningFocus : public ExpertConsole {
protected:
    // Runs open from a press on a button of another window, by Space or by a click.
    static void from(bool keys, const std::function<void()>& open)
    {
        QPushButton opener("Open");
        QObject::connect(&opener, &QPushButton::clicked, open);
        opener.show();
        if (keys)
            QTest::keyClick(&opener, Qt::Key_Space);
        else
            QTest::mouseClick(&opener, Qt::LeftButton);
    }
    // Runs the dialog modally as the program does, look seeing it up, then close pressed.
    template <class Dialog>
    static void runModally(Dialog& dialog, const Look& look, QPushButton* close)
    {
        zentyr::test::ModalDriver driver([&](QDialog&) {
            look(dialog);
            close->click();
        });
        dialog.exec();
    }
    app::SettingsServices services() { return {&windows.context, globals.get(), {}, {}}; }

    zentyr::test::DialogWorld windows;
    ui::QtDialogService service{windows.context};
    store::Preferences prefs{"Orvanta", "ZentyrCal", "Preferences.xml"};
    PaletteButtons paletteButtons;
};

TEST_F(OpeningFocus, EachWindowStartsFramedOnItsFirstControlOrItsOwnChoice)
{
    start(1);
    openExpert(INF_SelectInterface::kNumber);  // the program's main window is there before any of them
    const auto preferences = [this](bool keys, const Look& look) {
        from(keys, [&] {
            app::PreferencesDialog dialog(services());
            runModally(dialog, look, dialog.PB_Cancel1());
        });
    };
    const struct Row {
        const char* name;
        bool keys;             // opened from the keyboard
        const char* focus;     // the control that has the focus once the window is up
        const char* firstTab;  // the first control Tab reaches; nullptr: the focused one
        std::function<void(bool keys, const Look&)> open;
    } rows[] = {
        {"PreferencesDialog", true, "mSensorMenu", nullptr, preferences},
        {"PreferencesDialog by the pointer, unframed", false, "mSensorMenu", nullptr, preferences},
        {"AdvancedSettings", true, "m_ProgramMode", nullptr,
         [this](bool keys, const Look& look) {
             from(keys, [&] {
                 app::AdvancedSettings dialog(services());
                 runModally(dialog, look, dialog.PB_Cancel1());
             });
         }},
        {"NetbookControls", true, "NextButton", nullptr,
         [this](bool keys, const Look& look) {
             std::unique_ptr<ui::NetbookControls> palette;
             from(keys, [&] {
                 palette = std::make_unique<ui::NetbookControls>(
                     windows.context, ui::NetbookControls::Wiring{prefs, paletteButtons, [] { return false; }, {}});
             });
             ASSERT_TRUE(QTest::qWaitFor([&] { return palette->isActiveWindow(); }));
             look(*palette);
         }},
        {"OKCancelDialog, its default button", true, "m_OK", "m_DontShowAgain",
         [this](bool keys, const Look& look) {
             ui::ConfirmRequest request;
             request.message = "Move the window to the other display?";
             request.useDontShowAgain = true;
             request.suppressionKey = "dontShowAgain_IterativeGray";
             from(keys, [&] {
                 zentyr::test::ModalDriver driver([&](QDialog& dialog) {
                     auto& box = static_cast<ui::OKCancelDialog&>(dialog);
                     look(box);
                     box.m_Cancel()->click();
                 });
                 ui::OKCancelDialog::DoModal(service, prefs, request);
             });
         }},
        {"ManufDialog", true, "m_Value", nullptr,
         [this](bool keys, const Look& look) {
             from(keys, [&] {
                 ui::ManufDialog dialog(windows.context, QPixmap(64, 64));
                 zentyr::test::ModalDriver driver([&](QDialog&) {
                     look(dialog);
                     dialog.PB_Cancel1()->click();
                 });
                 dialog.DoModal({});
             });
         }},
        {"ProfileName", true, "m_Name", nullptr,
         [this](bool keys, const Look& look) {
             from(keys, [&] {
                 zentyr::test::ModalDriver driver([&](QDialog& dialog) {
                     look(dialog);
                     dialog.reject();
                 });
                 QString name = "Display 1";
                 ui::ProfileName::DoModal(service, name);
             });
         }},
        {"TGT_ExpertCalibrationSettings, entered by Next: the main window's Next kept", true, "NextButton", nullptr,
         [this](bool, const Look& look) {
             app::AppDialog& main = openExpert(INF_SelectInterface::kNumber);
             static_cast<INF_SelectInterface*>(sheet().page(INF_SelectInterface::kNumber))
                 ->m_WhatNext(1)
                 ->setChecked(true);
             QTest::keyClick(main.NextButton(), Qt::Key_Space);
             ASSERT_EQ(sheet().currentNumber(), TGT_ExpertCalibrationSettings::kNumber);
             look(main);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bool looked = false;
        row.open(row.keys, [&](QWidget& window) {
            looked = true;
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_EQ(focus->window(), &window);
            EXPECT_EQ(focus->objectName().toStdString(), row.focus);
            QWidget* first = firstTabStop(window);
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->objectName().toStdString(), row.firstTab ? row.firstTab : row.focus);
            EXPECT_EQ(framed(*focus), row.keys);
        });
        EXPECT_TRUE(looked);
    }
}

}  // namespace
}  // namespace zentyr::pages::test
