#pragma once
// The backend of a session that cannot calibrate displays: no displays, and every question
// answered NotSupported with the reason, for the programs to show as it stands.
#include "platform/display/DisplayServices.h"

namespace zentyr::display {

class UnsupportedDisplayServices : public DisplayServices {
    Q_OBJECT
public:
    explicit UnsupportedDisplayServices(const QString& reason, QObject* parent = nullptr);

    QVector<DisplayInfo> activeDisplays() override { return {}; }
    base::Result<DisplayInfo> display(DisplayId) override { return failure(); }
    DisplayId mainDisplay() override { return 0; }
    base::Result<TransferTables> transferTables(DisplayId) override { return failure(); }
    base::Status setTransferTables(DisplayId, const TransferTables&) override { return failure(); }
    base::Status availability() override { return failure(); }

private:
    base::Error failure() const;
    QString m_reason;
};

}  // namespace zentyr::display
