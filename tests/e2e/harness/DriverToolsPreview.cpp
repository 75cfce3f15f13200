// The device preview's leg of the tools run: the soft-proof route from page 54, row 3 of the
// built-in pictures proofed through the user's printer profile, the window moved onto output 1
// and "d" pressed. The title, the profiles in use and the canvas's pixels beside the box-scaled
// picture's at a grid of points go to the facts; the test builds lcms2's proof of them.
#include "tests/e2e/harness/Driver.h"

#include "zentyrcal/app/AppDialog.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <lcms2.h>

namespace zentyr::e2e {
namespace {

constexpr int kPollMs = 50;
constexpr int kProbeGrid = 4;

QString rgbText(QRgb pixel) { return QStringLiteral("%1,%2,%3").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel)); }

// "x,y:r,g,b>r,g,b" per point: the box-scaled picture's pixel, then what the canvas shows there,
// at the centres of a 4 x 4 grid over the canvas.
QString canvasProbes(proof::SoftProofCanvas& canvas)
{
    canvas.repaint();
    const QImage shown = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage base = canvas.fPreviewPictureBase.convertToFormat(QImage::Format_RGB32);
    QStringList probes;
    for (int row = 0; row < kProbeGrid; ++row)
        for (int column = 0; column < kProbeGrid; ++column) {
            const QPoint at(base.width() * (2 * column + 1) / (2 * kProbeGrid),
                            base.height() * (2 * row + 1) / (2 * kProbeGrid));
            if (!shown.rect().contains(at) || !base.rect().contains(at))
                continue;
            probes << QStringLiteral("%1,%2:%3>%4")
                          .arg(at.x())
                          .arg(at.y())
                          .arg(rgbText(base.pixel(at)), rgbText(shown.pixel(at)));
        }
    return probes.join(QLatin1Char(';'));
}

// The working space in use, written where the test reads it; empty when it cannot be.
QString savedWorkingSpace(proof::SoftProofDialog& window)
{
    const QString path = QDir::homePath() + QStringLiteral("/preview-working-space.icc");
    return window.fRGBWorkingSpace && cmsSaveProfileToFile(window.fRGBWorkingSpace.get(), QFile::encodeName(path))
        ? path
        : QString();
}

}  // namespace

bool Driver::previewOnOutputOne()
{
    return throughDevicePreview([this] { drivePreviewWhenShown(); });
}

void Driver::drivePreviewWhenShown()
{
    proof::SoftProofDialog* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<proof::SoftProofDialog*>(top);
            found && found->isVisible() && found->windowModality() != Qt::NonModal)
            window = found;
    if (!window) {
        QTimer::singleShot(kPollMs, qApp, [this] { drivePreviewWhenShown(); });
        return;
    }
    QMap<QString, QString>& facts = m_report.facts;
    QTest::qWait(500);
    window->activateWindow();
    // Row 3 of the built-in pictures, the printer profile, Preview.
    auto* list = window->findChild<QTreeWidget*>(QStringLiteral("FileListBox"));
    if (list && list->topLevelItemCount() > 3) {
        const QRect row = list->visualItemRect(list->topLevelItem(3));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        m_log.line(QStringLiteral("device preview: row 3 \"%1\"").arg(list->topLevelItem(3)->text(0)));
    }
    QTest::qWait(500);
    auto* profiles = window->findChild<QComboBox*>(QStringLiteral("ProfilesPopup"));
    const QString printer = m_options.installProfile;
    if (profiles && profiles->isVisible() && !printer.isEmpty())
        m_pages.choose(profiles, printer);
    if (auto* preview = window->findChild<QCheckBox*>(QStringLiteral("PreviewBox")); preview && !preview->isChecked())
        QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(5, preview->height() / 2));
    QTest::qWait(500);
    facts.insert(QStringLiteral("preview:titleOnOutput0"), window->windowTitle());
    // No window manager to drag it by its title: the window is moved where the drag would leave it.
    window->move(1920 + 100, 100);
    QTest::qWait(800);
    QTest::keyClick(window, Qt::Key_D);
    QTest::qWait(300);
    facts.insert(QStringLiteral("preview:title"), window->windowTitle());
    facts.insert(QStringLiteral("preview:printer"),
                 window->fSoftProofProfile ? window->GetNameFromDesc(window->fSoftProofProfile) : QString());
    facts.insert(QStringLiteral("preview:paper"), window->SimulatePaperColorBox()->isChecked() ? "1" : "0");
    facts.insert(QStringLiteral("preview:intentRow"), QString::number(window->IntentPopup()->ListIndex()));
    facts.insert(QStringLiteral("preview:workingSpace"), savedWorkingSpace(*window));
    facts.insert(QStringLiteral("preview:probes"), canvasProbes(*window->OurSoftProofCanvas()));
    m_log.line(QStringLiteral("device preview on output 1, \"d\": \"%1\"").arg(window->windowTitle()));
    auto* close = window->findChild<QAbstractButton*>(QStringLiteral("CloseButton"));
    if (close)
        QTest::mouseClick(close, Qt::LeftButton);
    else
        window->close();
}

}  // namespace zentyr::e2e
