/*
 * Puts two factories into a kind registry, so that the builder can make report texts and their
 * scroll bars from layout rows.
 */
#include "zentyrcalqorvel/report/text/ReportTextKinds.h"

#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/KindRegistry.h"
#include "zentyrcalqorvel/report/text/ReportText.h"

namespace zentyr::qorvel::report {

using ui::builder::BuildContext;
using ui::builder::ControlSpec;

void registerReportTextKinds(ui::builder::KindRegistry& kinds)
{
    kinds.add(kFormattedTextKind, [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
        return new ReportText(parent);
    });
    kinds.add(kScrollbarKind, [](QWidget* parent, const ControlSpec& row, const BuildContext&) -> QObject* {
        // A square place counts as vertical: 16 x 16 fails this test, while 300 x 16 passes.
        const bool horizontal = row.place.width > row.place.height;
        return new FTScrollbar(horizontal ? Qt::Horizontal : Qt::Vertical, parent);
    });
}

}  // namespace zentyr::qorvel::report
