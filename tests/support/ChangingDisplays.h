#pragma once
// Displays whose list a test changes as a desktop's settings would while a run measures: a
// monitor plugged in, one moved or resized. One display to start, DUMMY0 at 1920 × 1080; its
// tables are whatever was last written.
#include "platform/display/DisplayServices.h"

namespace zentyr::test {

class ChangingDisplays : public display::DisplayServices {
public:
    QVector<display::DisplayInfo> list{[] {
        display::DisplayInfo first;
        first.id = 1;
        first.outputName = "DUMMY0";
        first.bounds = QRect(0, 0, 1920, 1080);
        return first;
    }()};

    void plugIn(const QString& output, const QRect& bounds)
    {
        display::DisplayInfo added;
        added.id = display::DisplayId(list.size() + 1);
        added.index = int(list.size());
        added.outputName = output;
        added.bounds = bounds;
        list.append(added);
    }

    QVector<display::DisplayInfo> activeDisplays() override { return list; }
    base::Result<display::DisplayInfo> display(display::DisplayId id) override
    {
        for (const display::DisplayInfo& info : list)
            if (info.id == id)
                return info;
        return display::displayFailure(display::DisplayError::NoSuchDisplay);
    }
    display::DisplayId mainDisplay() override { return 1; }
    base::Result<display::TransferTables> transferTables(display::DisplayId) override { return m_tables; }
    base::Status setTransferTables(display::DisplayId id, const display::TransferTables& tables) override
    {
        m_tables = tables.resampled(256);
        noteOwnTables(id, m_tables);
        return {};
    }

private:
    display::TransferTables m_tables = display::TransferTables::identity(256);
};

}  // namespace zentyr::test
