// The tables' interpreter over a recording host: the arrays handed to the control one by
// one, each condition read where its entry would be appended, the make-and-model question
// asked first by the builders that ask it, and what stays when a question fails.
#include "zentyrcal/app/StepListTables.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace zentyr::app::test {
namespace {

using Log = std::vector<std::string>;

// Stands in for whatever the table interpreter calls back. Questions, headers and arrays all go
// into the one log in the order they arrive, so comparing it with an expected list checks the
// sequence as well as the content. The three answers and failOn are set by the test before
// AppendStepList runs, since the questions are put during that call.
class RecordingHost : public StepListHost {
public:
    bool makeAndModelShown() override { return ask("make and model?", makeAndModel); }
    bool kelvinAdjustable() override { return ask("K?", kelvin); }
    bool doingAmbientLight() override { return ask("R?", roomLight); }
    void addHeader(int page) override { log.push_back("header " + std::to_string(page)); }
    // Not logged on its own: an entry shows up only once addBatch receives it, so one that is
    // built but never handed over leaves no trace in the log.
    ui::StatusBar makeEntry(const QString& caption, int state, int indent, bool visible) override
    {
        ui::StatusBar entry;
        entry.setCaption(caption);
        entry.setProgressBarState(state);
        entry.CaptionOffsetX = indent;
        entry.visible = visible;
        return entry;
    }
    // Writes an array as one log line: a star for indent 8, the trimmed caption, the state, and
    // "hidden" if the entry is not visible, as in "[Calibration 1, *Choose Settings 1]". An empty
    // array would be logged as "[]", so handing one over would also break a comparison.
    void addBatch(const std::vector<ui::StatusBar>& entries) override
    {
        std::string batch = "[";
        for (const ui::StatusBar& e : entries) {
            // More than the opening bracket means that an entry has already been written, so a
            // separator is due.
            if (batch.size() > 1)
                batch += ", ";
            batch += (e.CaptionOffsetX == 8 ? "*" : "") + e.Caption().trimmed().toStdString() + " " +
                std::to_string(e.ProgressBarState()) + (e.visible ? "" : " hidden");
        }
        log.push_back(batch + "]");
    }

    bool makeAndModel = true, kelvin = false, roomLight = false;
    std::string failOn;  // the question that throws
    Log log;

private:
    // Logs before it throws, so a failing question is still the last line of the log. The default
    // failOn is empty and equals none of the three questions, so by default nothing throws.
    bool ask(const std::string& question, bool answer)
    {
        log.push_back(question);
        if (question == failOn)
            throw std::runtime_error(question);
        return answer;
    }
};

// The tail shared by the rows where placing the sensor is still ahead; rows where it is current
// spell out their own array with state 1.
const std::string kAfterPlace = "[*Place the Sensor 0, Save 0, View Calibration 0, Overview 0]";

// The position of a question in the log is the point here. For page 21 of the full table "K?"
// stands after the array with Choose Settings and before "[*Adjust Settings 0]", so the entries
// collected so far are handed over before the question is put. With both answers no, the two
// questions follow each other with no array between them.
TEST(StepListTables, ArraysAndTheMomentsOfTheQuestions)
{
    struct Row {
        const char* name;
        const StepListTable& table;
        int page;
        // The answers act differently: a no to kelvin or roomLight leaves the sub-step out, while
        // a no to makeAndModel still appends Make and Model, only hidden.
        bool kelvin, roomLight, makeAndModel;
        // The complete expected log; an empty one means that the page caused no question, no
        // header and no array.
        Log log;
    } rows[] = {
        {"full settings, both sub-steps each alone",
         kFullModeSteps,
         21,
         true,
         true,
         true,
         {"header 0", "[Calibration 1, *Choose Settings 1]", "K?", "[*Adjust Settings 0]", "R?", "[*Room Light 0]",
          kAfterPlace}},
        {"full settings, neither",
         kFullModeSteps,
         21,
         false,
         false,
         true,
         {"header 0", "[Calibration 1, *Choose Settings 1]", "K?", "R?", kAfterPlace}},
        {"full colour temperature: Adjust Settings without asking",
         kFullModeSteps,
         6,
         false,
         true,
         true,
         {"header 0", "[Calibration 1, *Choose Settings 1, *Adjust Settings 1]", "R?", "[*Room Light 0]", kAfterPlace}},
        {"full workflow choice: no header",
         kFullModeSteps,
         4,
         true,
         true,
         true,
         {"[Welcome 2, Select Workflow 1, Calibration 0, Save 0, View Calibration 0, Overview 0]"}},
        {"full 10 as 12",
         kFullModeSteps,
         10,
         false,
         false,
         true,
         {"header 12", "[Calibration 0, Save 0, View Calibration 0, Overview 0]"}},
        {"medium set-up page: its own header",
         kMediumModeSteps,
         52,
         false,
         false,
         true,
         {"header 52", "[Calibration 0, Save 0, View Calibration 0, Overview 0]"}},
        {"medium measuring",
         kMediumModeSteps,
         1,
         true,
         false,
         true,
         {"header 0", "[Calibration 1, *Choose Settings 1]", "K?", "[*Adjust Settings 1]", "R?",
          "[*Place the Sensor 1, Save 0, View Calibration 0, Overview 0]"}},
        {"medium page it does not handle", kMediumModeSteps, 4, true, true, true, {}},
        {"check calibration settings: two arrays",
         kCheckCalibrationSteps,
         22,
         true,
         true,
         true,
         {"[Welcome 2, Select Workflow 2, Calibration 1, *Choose Settings 1]", kAfterPlace}},
        {"identification asks first, even for a page it does not handle",
         kIdentificationSteps,
         12,
         true,
         true,
         true,
         {"make and model?"}},
        {"identification: Make and Model appended hidden",
         kIdentificationSteps,
         25,
         true,
         true,
         false,
         {"make and model?",
          "[Welcome 2, Display Type 1, Make and Model 0 hidden, Identify Controls 0, "
          "Calibration 0, Save 0, View Calibration 0, Overview 0]"}},
        {"simplest display chooser: asked, then the header",
         kSmallModeSteps,
         53,
         false,
         false,
         true,
         {"make and model?", "header 53", "[Calibration 0, Save 0, View Calibration 0, Overview 0]"}},
        {"simplest page it does not handle", kSmallModeSteps, 21, false, false, true, {"make and model?"}},
        {"matching measuring: one array, nothing asked",
         kMatchingSteps,
         1,
         true,
         true,
         true,
         {"[Welcome 2, Select Workflow 2, Calibration 1, *Unisync™ 1, *Place the Sensor 1, Save 0, "
          "View Calibration 0, Overview 0]"}},
        {"profile only, page it does not handle", kProfileOnlySteps, 2, true, true, true, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new host for each row, so that no log lines or answers carry over from the row before.
        RecordingHost host;
        host.kelvin = row.kelvin;
        host.roomLight = row.roomLight;
        host.makeAndModel = row.makeAndModel;
        AppendStepList(row.table, row.page, host);
        EXPECT_EQ(host.log, row.log);
    }
}

// The exception has to come out of AppendStepList, and the log has to stop at the question that
// failed. In the room-light row the header and two arrays are already handed over and stay so,
// while the array with Place the Sensor never arrives.
TEST(StepListTables, AFailedQuestionEndsTheBuildAndKeepsWhatWasHandedOver)
{
    struct Row {
        const char* name;
        const StepListTable& table;
        int page;
        std::string failOn;
        Log log;
    } rows[] = {
        {"room light",
         kFullModeSteps,
         1,
         "R?",
         {"header 0", "[Calibration 1, *Choose Settings 1]", "K?", "[*Adjust Settings 1]", "R?"}},
        {"colour temperature", kMediumModeSteps, 21, "K?", {"header 0", "[Calibration 1, *Choose Settings 1]", "K?"}},
        {"make and model", kSmallModeSteps, 53, "make and model?", {"make and model?"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingHost host;
        // With yes to kelvin the room-light row gets "[*Adjust Settings 1]" between the two
        // questions. The colour-temperature row is unaffected, because there ask throws before it
        // returns the answer.
        host.kelvin = true;
        host.failOn = row.failOn;
        EXPECT_THROW(AppendStepList(row.table, row.page, host), std::runtime_error);
        EXPECT_EQ(host.log, row.log);
    }
}

// A page in two lists of one table would silently take the first.
TEST(StepListTables, EveryPageHasAtMostOneListPerBuilder)
{
    struct Row {
        const char* name;
        const StepListTable& table;
    } tables[] = {
        {"check calibration", kCheckCalibrationSteps},
        {"identification", kIdentificationSteps},
        {"matching", kMatchingSteps},
        {"profile only", kProfileOnlySteps},
        {"full", kFullModeSteps},
        {"medium", kMediumModeSteps},
        {"small", kSmallModeSteps},
    };
    for (const Row& row : tables) {
        SCOPED_TRACE(row.name);
        for (int page = 0; page < 64; ++page) {
            int lists = 0;
            // contains adds 0 or 1, so the sum is the number of lists in this table that claim the
            // page.
            for (const StepPageList& list : row.table.lists)
                lists += list.pages.contains(page);
            EXPECT_LE(lists, 1) << "page " << page;
        }
        for (const StepPageList& list : row.table.lists) {
            // A list without pages could never be picked, and one without entries would give its
            // pages no steps.
            EXPECT_NE(list.pages.bits, 0U);
            EXPECT_FALSE(list.entries.empty());
        }
    }
}

}  // namespace
}  // namespace zentyr::app::test
