// The profile overview page as printing reaches it: the factory's page 23, its gamut chart
// for the print and its two buttons.
#include "common/texts/Catalogue.h"
#include "common/ui/builder/KindRegistry.h"
#include "zentyrcal/pages/CAL_ProfileOverview.h"

#include <gtest/gtest.h>

namespace zentyr::pages {
namespace {

std::optional<QString> catalogue(QStringView key) { return texts::textForKey(key); }

TEST(ProfileOverviewPage, OffersItsChartToThePrintAndHasBothButtons)
{
    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    const ui::builder::BuildContext context{&kinds, &catalogue, nullptr, nullptr};
    CAL_ProfileOverview page(context);
    const app::GamutChartPage& printable = page;
    EXPECT_TRUE(printable.FilledGamut().isNull()) << "no chart drawn yet";
    QPixmap chart(40, 20);
    chart.fill(Qt::red);
    page.setFilledGamut(chart);
    EXPECT_EQ(printable.FilledGamut().size(), QSize(40, 20));
    EXPECT_EQ(page.ActionButtonPrint()->text(), "Print Report");
    EXPECT_EQ(page.ActionButtonAdvancedAnalysis()->text(), "Display Analysis");
    page.ActionButtonPrint()->click();  // no application object: nothing happens
}

}  // namespace
}  // namespace zentyr::pages
