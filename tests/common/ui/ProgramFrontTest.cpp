// Bringing the program to the front activates one of its own windows, never the floating
// palette beside it while another window shows.
#include "common/ui/ProgramFront.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

namespace zentyr::ui {
namespace {

TEST(ProgramFront, AWindowOfTheProgramNotItsPalette)
{
    // Palettes beside it (a program shows one; several, so that one stands first among the
    // top-level windows whatever their order).
    QWidget main;
    main.show();
    std::vector<std::unique_ptr<QWidget>> palettes;
    for (int i = 0; i < 9; ++i) {
        palettes.push_back(std::make_unique<QWidget>(nullptr, Qt::Tool));
        palettes.back()->show();
    }
    QWidget& palette = *palettes.front();
    palette.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&palette));
    bringProgramToFront();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main)) << "the palette kept the front";

    main.hide();
    palettes.resize(1);
    bringProgramToFront();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&palette)) << "alone, the palette is the front";
}

}  // namespace
}  // namespace zentyr::ui
