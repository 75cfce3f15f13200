#pragma once
// The panels every accuracy change is tuned and checked on, as real ones are: the reference,
// wide gamuts with equal and with parted channel curves, panels whose channels part further,
// and one whose channels do not add and whose black is tinted. Each is a profile made here or
// a file of the test data, with the channel interaction the simulator gives it.
#include "tests/sim/panel/GeneratedProfiles.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace zentyr::sim::test {

struct SetPanel {
    const char* name;                            ///< short, for a command line
    const char* what;                            ///< a line on what it is
    std::optional<PanelDescription> made;        ///< made by displayProfile(), or else
    const char* dataFile = nullptr;              ///< a profile under tests/data
    std::array<double, 3> interaction{0, 0, 0};  ///< percent lost per channel (ZENTYR_SIM_INTERACTION)
};

const std::vector<SetPanel>& panelSet();
/// The set's panel of that name; none when there is no such panel.
const SetPanel* setPanel(const QString& name);
/// Its profile: made, or read from `dataFolder` (empty when it cannot be read).
QByteArray panelProfile(const SetPanel& panel, const QString& dataFolder);
/// ZENTYR_SIM_INTERACTION's text for it.
QString interactionSetting(const SetPanel& panel);

}  // namespace zentyr::sim::test
