#pragma once
// The checks over doubles: displays with records of the calibration program whose values the
// test sets (those of the calibration program the application object found), the tracker over them, and a clock whose
// moment the test moves with the timers.
#include "tests/zentyrtray/tasks/TasksFixture.h"

namespace zentyr::test {

class DisplayChecksFixture : public TasksFixture {
protected:
    // Selected displays with these user names, in order, and the tracker over them.
    std::vector<display::DisplayId> namedDisplays(const std::vector<std::pair<QString, int64_t>>& namesAndUse)
    {
        std::vector<display::DisplayId> ids;
        std::vector<RecordSpec> specs;
        int x = 0;
        for (const auto& [name, use] : namesAndUse) {
            ids.push_back(displays.add("Panel " + name, {x, 0, 1920, 1080}));
            specs.push_back({ids.back(), use, name});
            x += 1920;
        }
        test::writeRecords(plugins, facts, specs, app->globals().gMainAppName);
        app->globals().gGammaTracker = plugins.newTracker();
        return ids;
    }
    // Writes the key into the display's record as the calibration program would.
    void setRecord(display::DisplayId id, const QString& key, const QString& value)
    {
        plugin::ObjectRef tracker = plugins.newTracker();
        const auto objects = plugins.gammaObjects(tracker.get());
        std::vector<store::RecordGamma*> gammas;
        for (const auto& object : objects)
            gammas.push_back(object.get());
        store::DisplayInfo records(facts, "Orvanta", app->globals().gMainAppName);
        records.UpdateGammaObjects(gammas);
        for (const auto& object : objects)
            if (object->GetMonitorHandle() == id) {
                records.SetValue(*object, key, value);
                records.WriteRecord(*object);
                return;
            }
        ADD_FAILURE() << "no display " << id;
    }
    static QString sqlText(const QDateTime& moment) { return moment.toString("yyyy-MM-dd HH:mm:ss"); }
    // Moves the moment alone: armed timers do not fire.
    void later(double seconds) { now = now.addMSecs(int64_t(seconds * 1000)); }
    // Moves the clock and the moment together.
    void advanceSeconds(double seconds)
    {
        now = now.addMSecs(int64_t(seconds * 1000));
        advanceMs(int64_t(seconds * 1000));
    }
    QStringList alertTexts() const
    {
        QStringList texts;
        for (const auto& request : dialogs.shown())
            texts << request.message;
        return texts;
    }
    void answerAlerts(int count)
    {
        for (int i = 0; i < count; ++i)
            dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    }
};

}  // namespace zentyr::test
