#pragma once
// The custom value dialogs as the program wires them, offscreen over the two test screens:
// messages and errors through a scripted dialog service, the beep counted, the sensor check
// scripted, and the rig's display object (the built liblutorix.so) for the white point.
#include "common/ui/ScriptedDialogService.h"
#include "tests/support/CalibrationRig.h"
#include "tests/common/ui/DialogFixture.h"
#include "zentyrcal/pagekit/CustomColorTemperatureDialog.h"
#include "zentyrcal/pagekit/CustomValueDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zentyr::pages::test {

using zentyr::test::User;

class TargetDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        services.context = &world.context;
        services.messages = &messages;
        services.beep = [this] { ++beeps; };
        services.icon = [] { return QPixmap(64, 64); };
        services.sensorIsSelected = [this](bool ask, bool second, int value) {
            sensorAsked.append(QString("%1 %2 %3").arg(ask).arg(second).arg(value));
            return sensorReady;
        };
        services.currentDisplay = [] { return zentyr::test::kLeftDisplay; };
    }
    void TearDown() override
    {
        EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join("; ").toStdString();
    }

    // The real library's display object, for the white-point dialog.
    plugins::IGammaTarget& gamma()
    {
        if (!m_gamma) {
            const base::Status started = rig.start({});
            EXPECT_TRUE(started.ok()) << started.error().message;
            m_gamma = std::make_unique<plugins::GammaTargetObject>(rig.host, rig.globals->gGamma);
        }
        return *m_gamma;
    }

    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    static void type(QLineEdit* field, const QString& text)
    {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    QStringList shownMessages() const
    {
        QStringList texts;
        for (const auto& record : messages.records())
            texts << QString("%1: %2").arg(ui::dialogKindName(record.request.kind), record.request.message);
        return texts;
    }

    zentyr::test::DialogWorld world;
    ui::ScriptedDialogService messages{&zentyr::test::catalogueText};
    TargetDialogServices services;
    int beeps = 0;
    bool sensorReady = false;
    QStringList sensorAsked;
    zentyr::test::CalibrationRig rig;

private:
    std::unique_ptr<plugins::GammaTargetObject> m_gamma;
};

}  // namespace zentyr::pages::test
