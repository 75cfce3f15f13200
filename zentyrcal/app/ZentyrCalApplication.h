#pragma once
// The calibration program's QApplication: the shared routing of an exception that leaves an event
// handler (to the application object's unhandled-exception handler once there is one, otherwise
// the quit), and a terminate handler doing the same for what escapes elsewhere before the process
// ends.
#include "common/ui/RoutedApplication.h"

#include <exception>

namespace zentyr::app {

class ZentyrCalApplication : public ui::RoutedApplication {
    Q_OBJECT
public:
    ZentyrCalApplication(int& argc, char** argv);
    ~ZentyrCalApplication() override;

private:
    std::terminate_handler m_previousTerminate = nullptr;
};

}  // namespace zentyr::app
