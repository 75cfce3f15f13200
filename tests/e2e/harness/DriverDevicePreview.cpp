// The device preview on a later start, from the soft-proof entry: every image the first start
// wrote added at once through "Add Files..." on the real chooser, the refusals it reports, the
// rows it lists, the text file under an image's name selected; each image's canvas read from
// the X server at the patch centres with Preview off and on against lcms2 (the image's profile
// into the working space, then to the calibration's profile, or lcms2's proofing transform with
// the printer profile and the popups' intents), and F's full-screen soft proof in both views by
// space; then Close.
#include "tests/e2e/harness/Driver.h"
#include "tests/e2e/harness/PatchGrid.h"

#include "common/store/prefs/PreferencesUtils.h"
#include "common/ui/builder/PopupMenu.h"
#include "zentyrcal/app/AppIdentity.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/proof/ProofFullScreenWindowV2.h"
#include "zentyrcal/proof/SimpleFullscreenCanvasV2.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <utility>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

constexpr int kPollMs = 50;

proof::SoftProofDialog* shownPreview()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<proof::SoftProofDialog*>(top);
            found && found->isVisible() && found->windowModality() != Qt::NonModal)
            return found;
    return nullptr;
}

// The images the first start wrote, the last one the row selected after the chooser.
QStringList fixtureNames()
{
    QStringList names = QDir(QDir::home().filePath(QStringLiteral("fixtures"))).entryList(QDir::Files, QDir::Name);
    names.removeAll(QStringLiteral("rgb.jpg"));
    names << QStringLiteral("rgb.jpg");
    return names;
}

// The panel's name field for several files: each path quoted. It is pasted, as a user would
// paste a list: typed a key at a time, the panel matches each prefix against its listing and
// can come back with only some of the names selected.
void pasteNames(QWidget& dialog, const QStringList& names)
{
    const QDir folder(QDir::home().filePath(QStringLiteral("fixtures")));
    QStringList quoted;
    for (const QString& name : names)
        quoted << QLatin1Char('"') + folder.filePath(name) + QLatin1Char('"');
    QGuiApplication::clipboard()->setText(quoted.join(QLatin1Char(' ')));
    QWidget* field = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::qWait(300);
}

// The intent a popup shows, by its text; `none` for a text that names none.
cmsUInt32Number intentShown(const QComboBox& popup, cmsUInt32Number none)
{
    const std::pair<const char*, cmsUInt32Number> kIntents[] = {
        {"Kzm_21_Strings.kPerceptual", INTENT_PERCEPTUAL},
        {"Kzm_21_Strings.kSaturation", INTENT_SATURATION},
        {"Kzm_21_Strings.kRelativeColorimetric", INTENT_RELATIVE_COLORIMETRIC},
        {"Kzm_21_Strings.kAbsoluteColorimetric", INTENT_ABSOLUTE_COLORIMETRIC}};
    for (const auto& [name, intent] : kIntents)
        if (popup.currentText() == catalogue(name))
            return intent;
    return none;
}

QByteArray profileBytes(void* profile)
{
    cmsUInt32Number size = 0;
    if (!profile || !cmsSaveProfileToMem(profile, nullptr, &size))
        return {};
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    return bytes;
}

PatchSet proofed(const PatchSet& colours, cmsHPROFILE working, cmsHPROFILE display, cmsHPROFILE printer,
                 cmsUInt32Number intent, cmsUInt32Number proofingIntent, cmsUInt32Number flags)
{
    PatchSet out = colours;
    cmsHTRANSFORM transform =
        cmsCreateProofingTransform(working, TYPE_RGB_8, display, TYPE_RGB_8, printer, intent, proofingIntent, flags);
    if (!transform)
        return out;
    cmsDoTransform(transform, colours.data(), out.data(), kGrid * kGrid);
    cmsDeleteTransform(transform);
    return out;
}

// The preferences folder's files the loaders may page pictures through.
QString preferencesFile(const char* name)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" + store::kCompanyFolder + "/" +
        app::kApplicationName + "/" + QLatin1String(name);
}
const char* const kBackingFile = "SoftProof VM";
const char* const kFactoryScratchFile = "Picture Factory VM";

// The backing file as it stands: its size and mode (octal), or "none".
QString backingState()
{
    const QFileInfo file(preferencesFile(kBackingFile));
    if (!file.exists())
        return QStringLiteral("none");
    // Qt's flags hold a hex digit each for owner, user, group and other.
    const uint flags = uint(QFile::permissions(file.filePath()));
    const uint mode = ((flags >> 12) & 7u) << 6 | ((flags >> 4) & 7u) << 3 | (flags & 7u);
    return QStringLiteral("%1 %2").arg(file.size()).arg(mode, 0, 8);
}

void clickBox(QCheckBox* box, bool on)
{
    if (box && box->isChecked() != on)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
}

}  // namespace

bool Driver::throughDevicePreview(const std::function<void()>& whileShown)
{
    m_watchdog.arm(QStringLiteral("the device preview"), kRouteLimit);
    if (!m_pages.waitForPage(app::kSoftProofWorkflowPage) ||
        !m_pages.turnOn(QStringLiteral("AttachmentRadio"), 1, QStringLiteral("soft proof")) || !m_pages.next() ||
        !m_pages.waitForPage(app::kSoftProofStartPage))
        return false;
    // Next runs the sample-profile question and the device preview inside its click.
    const QString samples = catalogue("DallowStrings.kDSAInstallSampleProfiles");
    m_answers.expect({.name = "sample profiles",
                      .textContains = samples.mid(samples.lastIndexOf(QLatin1Char('\r')) + 1),
                      .button = catalogue("DialogStrings.IDS_Cancel")});
    QTimer::singleShot(kPollMs, qApp, whileShown);
    return m_pages.next() && m_pages.waitForPage(app::kSoftProofWorkflowPage);
}

bool Driver::devicePreviewRoute()
{
    const bool shown = throughDevicePreview([this] { devicePreviewFixtures(); });
    // The window closed: its backing file stays for the next start to remove.
    QTest::qWait(300);
    m_report.facts.insert(QStringLiteral("preview:backingAfterClose"), backingState());
    m_report.facts.insert(QStringLiteral("preview:factoryScratch"),
                          QFileInfo::exists(preferencesFile(kFactoryScratchFile)) ? QStringLiteral("written")
                                                                                  : QStringLiteral("none"));
    return shown && m_answers.unexpected().isEmpty();
}

void Driver::devicePreviewFixtures()
{
    proof::SoftProofDialog* window = shownPreview();
    if (!window) {
        QTimer::singleShot(kPollMs, qApp, [this] { devicePreviewFixtures(); });
        return;
    }
    QMap<QString, QString>& facts = m_report.facts;
    QTest::qWait(500);
    window->activateWindow();

    const QStringList names = fixtureNames();
    m_log.line(QStringLiteral("device preview: Add Files with ") + names.join(QLatin1String(", ")));
    QStringList refusals;
    const QString format = catalogue("DallowStrings.kWarningFormatNotSupported");
    m_answers.expect({.name = "image files chooser",
                      .textContains = catalogue("DallowStrings.kSelectImageFiles"),
                      .button = catalogue("Vosk3_10_Strings.IDS_Continue"),
                      .before = [names](QWidget& dialog) { pasteNames(dialog, names); }});
    m_answers.expect({.name = "images skipped",
                      .textContains = format.mid(format.indexOf(QLatin1Char('#')) + 1),
                      .button = catalogue("AlertDialog.kOK"),
                      .repeats = true,
                      .before = [&refusals](QWidget& dialog) { refusals << DialogAnswerer::dialogText(dialog); }});
    if (auto* add = window->findChild<QAbstractButton*>(QStringLiteral("SourceButtonFiles")))
        QTest::mouseClick(add, Qt::LeftButton);
    else
        fail(QStringLiteral("no \"Add Files...\" in the device preview"));
    QTest::qWait(800);
    facts.insert(QStringLiteral("preview:refusals"), refusals.join(QLatin1String(" || ")));

    QStringList rows;
    int notesRow = -1;
    auto* list = window->findChild<QTreeWidget*>(QStringLiteral("FileListBox"));
    QList<int> fixtureRows;
    for (int row = 0; list && row < list->topLevelItemCount(); ++row) {
        rows << list->topLevelItem(row)->text(0).trimmed();
        if (rows.last() == QLatin1String("notes.jpg"))
            notesRow = row;
        else if (names.contains(rows.last()))
            fixtureRows << row;
    }
    facts.insert(QStringLiteral("preview:rows"), rows.join(QLatin1Char('|')));
    m_log.line(QStringLiteral("device preview rows: ") + rows.join(QLatin1String(", ")));

    // The text file: listed, its selection refused with the window's own line.
    if (notesRow >= 0) {
        m_answers.expect({.name = "image does not open",
                          .textContains = catalogue("DallowStrings.kErrUnableToOpen"),
                          .button = catalogue("AlertDialog.kOK")});
        list->scrollToItem(list->topLevelItem(notesRow));
        QTest::qWait(300);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(notesRow)).center());
        (void)m_pages.waitUntil([this] { return m_answers.count(QStringLiteral("image does not open")) > 0; }, 10s);
    }
    facts.insert(QStringLiteral("preview:notesRefused"),
                 QString::number(m_answers.count(QStringLiteral("image does not open"))));

    // The printer profile to simulate, then each image's views.
    auto* profiles = window->findChild<QComboBox*>(QStringLiteral("ProfilesPopup"));
    if (profiles && !m_options.installProfile.isEmpty())
        m_pages.choose(profiles, m_options.installProfile);
    facts.insert(QStringLiteral("preview:deviceShown"), profiles ? profiles->currentText() : QString());
    // Paper and ink: lcms2's proofing transform rather than the chain through the printer.
    clickBox(window->SimulatePaperColorBox(), true);
    for (int row : fixtureRows)
        devicePreviewViews(*window, *list, row);
    devicePreviewFullScreen(*window);

    facts.insert(QStringLiteral("preview:unexpected"), QString::number(m_answers.unexpected().size()));
    if (auto* close = window->findChild<QAbstractButton*>(QStringLiteral("CloseButton")))
        QTest::mouseClick(close, Qt::LeftButton);
    else
        window->close();
}

void Driver::devicePreviewViews(proof::SoftProofDialog& window, QTreeWidget& list, int row)
{
    const QString name = list.topLevelItem(row)->text(0).trimmed();
    // The click where the row stands once the list has scrolled to it.
    list.scrollToItem(list.topLevelItem(row));
    QTest::qWait(300);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.topLevelItem(row)).center());
    // The row loads on the window's timer: its name on the image line, then the paint.
    if (!m_pages.waitUntil([&] { return window.ImageName()->text().contains(name); }, 8s)) {
        fail(QStringLiteral("device preview: %1 did not load, the image line reads \"%2\"")
                 .arg(name, window.ImageName()->text()));
        return;
    }
    QTest::qWait(500);
    // With the memory limit below the picture's size, the loader pages it through the backing file.
    m_report.facts.insert(QStringLiteral("preview:") + name + QStringLiteral(":backing"), backingState());
    const QString displayPath =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/icc/E2E Display.icc";
    const Profile display = openProfile(displayPath);
    const Profile working = openProfile(profileBytes(window.fRGBWorkingSpace.get()));
    const Profile printer = openProfile(profileBytes(window.fSoftProofProfile.get()));
    const Profile embedded = openProfile(window.fEmbeddedProfile);
    const QString path = QDir::home().filePath(QStringLiteral("fixtures/") + name);
    if (!display || !working || !printer) {
        fail(QStringLiteral("device preview %1: the display, working-space or printer profile is missing").arg(name));
        return;
    }
    PatchSet inWorking = decoded(path);
    if (embedded && description(embedded.get()) != description(working.get()))
        inWorking = through(inWorking, embedded.get(), working.get(), INTENT_PERCEPTUAL);
    // The display's intent from its popup while that is enabled, else relative colorimetric.
    const cmsUInt32Number displayIntent = window.IntentPopup()->isEnabled()
        ? intentShown(*window.IntentPopup(), INTENT_RELATIVE_COLORIMETRIC)
        : INTENT_RELATIVE_COLORIMETRIC;
    const PatchSet normal = through(inWorking, working.get(), display.get(), displayIntent);
    cmsUInt32Number flags = cmsFLAGS_SOFTPROOFING;
    if (window.GamutWarningBox()->isChecked())
        flags |= cmsFLAGS_GAMUTCHECK;
    if (window.BlackPointBox()->isChecked())
        flags |= cmsFLAGS_BLACKPOINTCOMPENSATION;
    const PatchSet proof =
        proofed(inWorking, working.get(), display.get(), printer.get(),
                window.IntentPopup()->isEnabled() ? intentShown(*window.IntentPopup(), INTENT_PERCEPTUAL)
                                                  : INTENT_RELATIVE_COLORIMETRIC,
                intentShown(*window.ProofingIntentPopup(), INTENT_PERCEPTUAL), flags);
    m_report.facts.insert(QStringLiteral("preview:intents"),
                          window.IntentPopup()->currentText() + QLatin1Char('|') +
                              window.ProofingIntentPopup()->currentText());
    m_previewExpected = {normal, proof};

    QWidget& canvas = *window.OurSoftProofCanvas();
    clickBox(window.PreviewBox(), false);
    QTest::qWait(500);
    const PatchSet shownOff = readCanvas(canvas);
    clickBox(window.PreviewBox(), true);
    QTest::qWait(500);
    const PatchSet shownOn = readCanvas(canvas);
    const QString key = QStringLiteral("preview:") + name;
    QMap<QString, QString>& facts = m_report.facts;
    facts.insert(key + ":viewsDiffer", QString::number(largestDifference(normal, proof)));
    facts.insert(key + ":off", QString::number(largestDifference(shownOff, normal)));
    facts.insert(key + ":on", QString::number(largestDifference(shownOn, proof)));
    m_log.line(
        QStringLiteral("device preview %1 (%2x%3): embedded \"%4\", working \"%5\"\n  expected off %6\n  shown %7"
                       "\n  expected on %8\n  shown %9")
            .arg(name)
            .arg(canvas.width())
            .arg(canvas.height())
            .arg(embedded ? description(embedded.get()) : QString(), description(working.get()), text(normal),
                 text(shownOff), text(proof), text(shownOn)));
}

void Driver::devicePreviewFullScreen(proof::SoftProofDialog& window)
{
    // F runs the view modally inside its key: it is read and left from a poll.
    bool done = false;
    std::function<void()> poll = [&] {
        proof::ProofFullScreenWindowV2* full = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<proof::ProofFullScreenWindowV2*>(top); found && found->isVisible())
                full = found;
        if (!full || !full->FullScreenCanvas()) {
            if (!done)
                QTimer::singleShot(50, qApp, poll);
            return;
        }
        done = true;
        QTest::qWait(800);
        const PatchSet first = readCanvas(*full->FullScreenCanvas());
        const QString firstCaption = full->LowerRightLabel()->text();
        QTest::keyClick(full, Qt::Key_Space);
        QTest::qWait(800);
        const PatchSet second = readCanvas(*full->FullScreenCanvas());
        const QString secondCaption = full->LowerRightLabel()->text();
        // Each view against the set its caption names.
        const bool proofFirst = firstCaption.startsWith(QLatin1String("SoftProof"));
        const PatchSet& proofView = proofFirst ? first : second;
        const PatchSet& originalView = proofFirst ? second : first;
        QMap<QString, QString>& facts = m_report.facts;
        facts.insert(QStringLiteral("previewFull:captions"), QStringList{firstCaption, secondCaption}.join('|'));
        facts.insert(QStringLiteral("previewFull:softproof"),
                     QString::number(largestDifference(proofView, m_previewExpected.second)));
        facts.insert(QStringLiteral("previewFull:original"),
                     QString::number(largestDifference(originalView, m_previewExpected.first)));
        m_log.line(QStringLiteral("full-screen soft proof: \"%1\" %2\n  after space \"%3\" %4")
                       .arg(firstCaption, text(first), secondCaption, text(second)));
        QTest::keyClick(full, Qt::Key_Escape);
    };
    QTimer::singleShot(50, qApp, poll);
    window.activateWindow();
    QTest::keyClick(&window, Qt::Key_F);
    if (!m_pages.waitUntil([&] { return done; }, 20s)) {
        done = true;
        fail(QStringLiteral("the full-screen soft proof did not come"));
    }
}

}  // namespace zentyr::e2e
