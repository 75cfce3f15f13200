#include "platform/display/UnsupportedDisplayServices.h"

namespace zentyr::display {

UnsupportedDisplayServices::UnsupportedDisplayServices(const QString& reason, QObject* parent)
    : DisplayServices(parent), m_reason(reason)
{
}

base::Error UnsupportedDisplayServices::failure() const
{
    // The reason is the whole message: it is written for the user.
    return {static_cast<int>(DisplayError::NotSupported), m_reason.toStdString()};
}

}  // namespace zentyr::display
