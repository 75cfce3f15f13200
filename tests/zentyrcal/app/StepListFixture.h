#pragma once
// The main window's step list as the user sees it: each shown row read back from the control
// (caption, state by its picture, indent by the caption's left edge), over stub pages, the
// displays of WorldDouble and the application double.
#include "common/ui/StatusIndicatorControl.h"
#include "common/ui/StepPictures.h"
#include "common/ui/builder/Canvas.h"
#include "tests/zentyrcal/app/WizardFixture.h"
#include "tests/zentyrcal/app/WorldDouble.h"
#include "zentyrcal/app/WizardPageOrder.h"

#include <QLabel>

#include <ostream>
#include <vector>

namespace zentyr::app::test {

// One shown row; indent 8 marks a sub-step.
struct StepRow {
    QString caption;
    int state = 0;
    int indent = 0;
    bool operator==(const StepRow&) const = default;
};
using StepRows = std::vector<StepRow>;

inline std::ostream& operator<<(std::ostream& out, const StepRow& row)
{
    QString caption = row.caption;
    caption.replace('\r', "\\r");
    return out << (row.indent ? "*" : "") << caption.toStdString() << " " << row.state;
}

inline StepRows operator+(StepRows head, const StepRows& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// What the display and the run say when a list is built.
struct StepFacts {
    QString firstCal = "0";
    bool makeShown = false;   // the monitor database does not know the display
    bool kelvin = false;      // colour-temperature presets
    bool roomLight = false;   // room-light mode 1
    bool controlKey = false;  // held while the list is built
};

class StepListWindow : public Wizard {
protected:
    AppDialog& openIn(int mode)
    {
        application->flavor = mode;
        application->knownModel = "V27Q";
        application->ownRecords = &displays.info;
        AppDialog::install({world.context.build,
                            application,
                            &help,
                            stubPageFactory(),
                            {},
                            &pageOrder,
                            [this]() -> std::optional<bool> { return buttonDown; },
                            &displays});
        window = &AppDialog::instance();
        return *window;
    }
    void apply(const StepFacts& facts)
    {
        displays.set("FirstCal", facts.firstCal);
        application->knownMake = facts.makeShown ? "" : "Vexa";
        application->control = facts.controlKey;
        displays.gamma(0).fields[store::RecordGamma::Field::mHasKelvinPresets] = facts.kelvin ? 1 : 0;
        displays.gamma(0).fields[store::RecordGamma::Field::mHasKelvinSlider] = 0;
        application->ambientLight = facts.roomLight ? 1 : 0;
    }
    // The list the dispatcher builds for the page on that track and in that mode.
    StepRows listFor(int track, int mode, int page)
    {
        application->flavor = mode;
        WizardState::shared().setTrack(track);
        window->UpdateProgressStatusBar5(page);
        return shownRows();
    }

    int stateOf(const ui::builder::Canvas& picture)
    {
        const char* names[] = {ui::kPendingStepPicture, ui::kCurrentStepPicture, ui::kCompletedStepPicture};
        for (int state = 0; state < 3; ++state)
            if (picture.backdrop().cacheKey() == world.pictures.picture(QString::fromLatin1(names[state])).cacheKey())
                return state;
        return -1;
    }
    StepRows shownRows()
    {
        const ui::StatusIndicatorControl& list = *window->StatusBar1();
        StepRows rows;
        for (int row = 0; row < list.rowsUsed(); ++row) {
            const QLabel& caption = *list.Text(row);
            EXPECT_FALSE(caption.isHidden()) << row;
            rows.push_back({caption.text(), stateOf(*list.Indicator(row)), caption.x() - 22});
        }
        for (int row = static_cast<int>(list.rowsUsed()); row < ui::StatusIndicatorControl::kRows; ++row)
            EXPECT_TRUE(list.Text(row)->isHidden()) << "row " << row << " left from an earlier list";
        return rows;
    }

    AppDouble* application = &app;  // a test may put a double of its own in before openIn
    WorldDouble displays;
    WizardPageOrder pageOrder{displays};
};

}  // namespace zentyr::app::test
