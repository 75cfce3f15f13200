/*
 * Runs the start page for soft proofing, which borrows the wizard's Next and Back buttons while it
 * is active. OnSetActive saves their caption and geometry before changing them, and OnKillActive
 * puts them back, so the two have to stay mirror images. Next does not advance the wizard: it runs
 * the profile installation and the preview and then cancels the step. DoInstallProfiles copies
 * chosen files one at a time through copyIntoFolder, then builds a single message from the counts
 * and the distinct causes of refusal.
 */
#include "zentyrcal/pages/INF_SoftProofStart.h"

#include "common/ui/NetbookControls.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"

#include "common/base/RegularFile.h"
#include "common/base/WholeFile.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/ui/HelpOnHover.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace zentyr::pages {
namespace {

using namespace ui::builder;

// Until the maker's page is known: a placeholder of ours, overridden by the setting.
constexpr const char* kDefaultPrinterProfilingUrl = "https://www.orvanta.example/zentyrprint";

constexpr Look kPrompt{"Prompt", {"System", 14}, rgb(kCustomTextColor), {}};
constexpr Look kHeader{"BlockHeader", {"System", 16}, rgb(kCustomTextColor), {}};
constexpr Look kBody{"BlockBody", {"System", 14}, rgb(kDescriptionColor), {}};
constexpr Look kLink{"Link", {"System", 14, false, false, true}, rgb(kCustomLinkColor), {}};

// The three blocks cover 170 to 320, 319 to 471 and 469 to 621, so each overlaps the one above by
// a pixel or two and no gap shows between them.
constexpr ControlSpec block(const char* name, int top, int height, int tab)
{
    return control(name, "HelpRectangle", {172, top, 800, height})
        .filled(kPanelFill)
        .edged(1, 0x000000, 0x000000)
        .tab(tab);
}
// The place is in page coordinates although the label lies inside the block named by in.
constexpr ControlSpec text(const char* name, const char* in, Place place, const Look& look, const char* textKey,
                           int tab)
{
    return control(name, kind::Label, place)
        .in(in)
        .withLook(look)
        .withText(key(textKey))
        .wrapped()
        .seeThrough()
        .tab(tab);
}
constexpr ControlSpec icon(const char* name, const char* in, Place place, const char* picture, int tab)
{
    return control(name, kind::Canvas, place).in(in).showing(picture).seeThrough().noFocus().tab(tab);
}
constexpr ControlSpec button(const char* name, Place place, const char* captionKey, int tab)
{
    return control(name, "HelpPushButton", place).withText(key(captionKey)).tab(tab);
}

// The two buttons' top of 637 is a starting value, replaced in OnSetActive by the height at which
// Next lies. InstallProfilesButton stays hidden until then.
constexpr ControlSpec kControls[] = {
    control("ScreenTitle", kind::Label, {174, 81, 400, 28})
        .withLook(kScreenTitleLook)
        .withText(key("DallowStrings.kSoftProofTitle"))
        .seeThrough()
        .tab(10),
    control("SoftProofPrompt", kind::Label, {188, 126, 775, 36})
        .withLook(kPrompt)
        .withText(key("DallowStrings.kSoftProofStartPageHeader"))
        .wrapped()
        .seeThrough()
        .tab(11),
    button("InstallProfilesButton", {172, 637, 210, 22}, "DallowStrings.kInstallProfiles", 13).hidden(),
    block("HelpRectangle2", 319, 152, 17),
    text("RetailPrinterHeader", "HelpRectangle2", {354, 335, 572, 24}, kHeader, "DallowStrings.kRetailPrinterHeader",
         1),
    text("RetailPrinterBody", "HelpRectangle2", {354, 365, 596, 96}, kBody, "DallowStrings.kRetailPrinterSubtext1", 3),
    icon("RetailPrinterIcon", "HelpRectangle2", {203, 339, 115, 98}, "RetailPrinter", 4),
    block("HelpRectangle1", 170, 150, 18),
    text("HomePrinterHeader", "HelpRectangle1", {354, 191, 562, 24}, kHeader, "DallowStrings.kHomePrinterHeader", 1),
    icon("CalibrateMonitorIcon1", "HelpRectangle1", {203, 193, 115, 98}, "HomePrinter", 2),
    text("HomePrinterBody", "HelpRectangle1", {354, 219, 596, 36}, kBody, "DallowStrings.kHomePrinterSubtext1", 3),
    text("HomePrinterBody2", "HelpRectangle1", {354, 262, 572, 45}, kLink, "DallowStrings.kHomePrinterSubtext2", 4),
    block("HelpRectangle3", 469, 152, 19),
    text("TabletSimulationHeader", "HelpRectangle3", {354, 488, 546, 24}, kHeader,
         "DallowStrings.kTabletSimulationHeader", 0),
    text("TabletSimulationBody", "HelpRectangle3", {354, 518, 596, 96}, kBody, "DallowStrings.kTabletSimulationSubtext",
         1),
    icon("TabletSimulationIcon", "HelpRectangle3", {200, 482, 142, 118}, "Tablet", 2),
    button("InstructionsButton", {389, 637, 286, 22}, "DallowStrings.kSoftproofInstructions", 20),
};

constexpr Binding<INF_SoftProofStart> kBindings[] = {
    on("InstallProfilesButton", Event::Action, &INF_SoftProofStart::InstallProfilesButton_Action),
    on("HomePrinterBody2", Event::MouseEnter, &INF_SoftProofStart::HomePrinterBody2_MouseEnter),
    on("HomePrinterBody2", Event::MouseExit, &INF_SoftProofStart::HomePrinterBody2_MouseExit),
    on("HomePrinterBody2", Event::MouseDown, &INF_SoftProofStart::HomePrinterBody2_MouseDown),
    on("InstructionsButton", Event::Action, &INF_SoftProofStart::InstructionsButton_Action),
    on(kWindow, Event::Open, &INF_SoftProofStart::Event_Open),
};

const DeclareWindow kDeclared{declare("INF_SoftProofStart", nullptr, {kControls}, kBindings)};

void setFontSize(QLabel* label, int size)
{
    // The label hands out its font as const, so a copy is changed and set again. The size is in
    // pixels and does not scale with the font resolution.
    QFont font = label->font();
    font.setPixelSize(size);
    label->setFont(font);
}

}  // namespace

// The dialogs and the world come as references, so a caller has to supply both; the methods use
// them without a null test.
INF_SoftProofStart::INF_SoftProofStart(const BuildContext& context, ui::DialogService& dialogs, SoftProofWorld& world,
                                       QWidget* parent)
    : WizardPage(parent), m_context(context), m_dialogs(dialogs), m_world(world)
{
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kControls}, kBindings);
}

bool INF_SoftProofStart::IsEventImplemented(QStringView event)
{
    return eventImplemented({"Open", "OnButtonClick"}, event);
}

QString INF_SoftProofStart::text(const char* moduleDotKey) const { return m_context.resolve(key(moduleDotKey)); }

void INF_SoftProofStart::Event_Open()
{
    // The shifts below are relative to the current place, so a second run would move the header up
    // by 20 instead of 10.
    if (fSoftProofUIUpdated)
        return;
    // The language is read from the string table, so it is that of the texts being fitted.
    const QString language = text("Kzm_21_Strings.kLanguage");
    if (language == u"FRA" || language == u"DEU")
        setFontSize(SoftProofPrompt(), 13);
    // Makes room for longer texts. The body rises by 14 and grows by 18, so its lower end drops by
    // 4: from 365 to 461 it becomes 351 to 465, still inside the block that ends at 471.
    if (language == u"FRA" || language == u"ESP" || language == u"JPN" || language == u"RUS") {
        QLabel* header = RetailPrinterHeader();
        header->move(header->x(), header->y() - 10);
        QLabel* body = RetailPrinterBody();
        body->setGeometry(body->x(), body->y() - 14, body->width(), body->height() + 18);
    }
    fSoftProofUIUpdated = true;
}

void INF_SoftProofStart::OnSetActive()
{
    ui::WizardButtons* buttons = mainButtons();
    if (!buttons || !sheet())
        return;
    QAbstractButton* next = buttons->NextButton();
    QAbstractButton* back = buttons->BackButton();
    // Placed before it is shown, so that it does not appear at the table's position first.
    // InstructionsButton then copies the new height and has to come after.
    InstallProfilesButton()->move(InstallProfilesButton()->x(), next->y());
    InstallProfilesButton()->setVisible(true);
    InstructionsButton()->move(InstructionsButton()->x(), InstallProfilesButton()->y());

    const QString language = sheet()->app().languageCode().toUpper();
    // A widen of -1 means that Next keeps its size in this language.
    int widen = -1, backOffset = 0;
    if (language == u"ITA" || language == u"ESP" || language == u"RUS") {
        widen = 75;
        backOffset = 5;
    } else if (language == u"FRA" || language == u"JPN") {
        widen = 20;
    }
    // The flag protects the saved values: a second entry without an exit would otherwise store the
    // widened geometry as the original and widen again.
    if (!fNextButtonResized && widen >= 0) {
        fSavedBackButtonLeft = back->x();
        // Back makes way for Next, which grows to the left. With 75 and 5 it moves by 70, so the
        // gap between the two shrinks by 5; with 20 the gap is unchanged.
        back->move(back->x() - widen + backOffset, back->y());
        fSavedNextButtonLeft = next->x();
        fSavedNextButtonWidth = next->width();
        fNextButtonResized = true;
        // The right edge stays put: with widen 75, a button at 600 of width 100 becomes one at 525
        // of width 175, ending at 700 as before.
        next->setGeometry(next->x() - widen, next->y(), next->width() + widen, next->height());
    }
    // A second entry without an exit would otherwise save our own caption and lose Next's.
    const QString softProof = text("DallowStrings.kSoftProofTitle");
    if (next->text() != softProof)
        fSavedNextButtonCaption = next->text();
    next->setText(softProof);
}

bool INF_SoftProofStart::OnKillActive()
{
    ui::WizardButtons* buttons = mainButtons();
    if (!buttons)
        return true;
    QAbstractButton* next = buttons->NextButton();
    // The caption is restored on each exit, the geometry only if OnSetActive changed it.
    next->setText(fSavedNextButtonCaption);
    if (fNextButtonResized) {
        // Only the horizontal values were saved. Height and vertical position are taken from the
        // button as it is now, so a change to them in the meantime survives.
        next->setGeometry(static_cast<int>(fSavedNextButtonLeft), next->y(), static_cast<int>(fSavedNextButtonWidth),
                          next->height());
        QAbstractButton* back = buttons->BackButton();
        back->move(static_cast<int>(fSavedBackButtonLeft), back->y());
        // Lets the next entry save the geometry afresh.
        fNextButtonResized = false;
    }
    return true;
}

void INF_SoftProofStart::OnButtonClick(bool& cancel, int type)
{
    if (type != app::kButtonNext)
        return;
    // Both run modally inside the click; closing the preview steps the wizard back from here.
    m_world.DoTestAndInstallDefaultSoftProofProfiles();
    m_world.DoViewSoftProof(true);
    // Set without looking at how the two calls ended, as neither result is examined here.
    cancel = true;
}

void INF_SoftProofStart::HomePrinterBody2_MouseEnter()
{
    // The colour is taken from the label at this moment, so the exit handler restores what was
    // really there and relies on an enter having come first.
    fSavedHomePrinterBodyColor = textColourOf(HomePrinterBody2());
    setTextColour(HomePrinterBody2(), 0xFFFFFF);
}

void INF_SoftProofStart::HomePrinterBody2_MouseExit() { setTextColour(HomePrinterBody2(), fSavedHomePrinterBodyColor); }

bool INF_SoftProofStart::HomePrinterBody2_MouseDown(int, int, int)
{
    QString address;
    if (sheet() && sheet()->app().preferences())
        address = sheet()->app().preferences()->GetValue(QString::fromLatin1(kPrinterProfilingUrl));
    // Covers a missing sheet, missing preferences and an empty setting alike.
    if (address.isEmpty())
        address = QString::fromLatin1(kDefaultPrinterProfilingUrl);
    if (sheet())
        sheet()->app().openWebLink(address);
    return false;
}

void INF_SoftProofStart::InstructionsButton_Action()
{
    if (sheet())
        sheet()->app().DisplayHelpFile(QStringLiteral("HLP_Softproof.htm"));
}

void INF_SoftProofStart::DoInstallProfiles()
{
    ui::OpenFileRequest request;
    request.kind = 0;
    request.showHiddenFiles = false;
    request.multipleSelection = true;
    // The two captions are passed as string keys, whereas the title is passed as resolved text.
    request.actionCaption = "Vosk3_10_Strings.IDS_Continue";
    request.cancelCaption = "Kzm_21_Strings.kCancel";
    request.title = text("DallowStrings.kSelectProfilesToInstall");
    const QStringList chosen = m_dialogs.openFile(request).files;
    const int n = static_cast<int>(chosen.size());
    // A cancelled or empty choice ends here without any message.
    if (n <= 0)
        return;
    const std::optional<QString> destination = sheet()->app().systemProfilesFolder();
    int installed = 0;
    QStringList causes;
    // Keeps one copy of each cause, in the order of first appearance, so files refused with
    // identical wording share a line.
    const auto refused = [&causes](const QString& cause) {
        if (!causes.contains(cause))
            causes << cause;
    };
    // Folder problems are settled before the loop, so they are reported once and not per file. The
    // count then stays 0, which selects the message for nothing installed.
    if (!destination)
        refused(QStringLiteral("there is no profile folder"));
    else if (!QFileInfo(*destination).isDir())
        refused(*destination + QStringLiteral(": the profile folder does not exist"));
    else
        for (const QString& file : chosen) {
            // A refused file does not stop the others. With three chosen and one already present,
            // two are installed and the message reports 2 of 3 with one cause.
            if (const std::optional<QString> cause = copyIntoFolder(file, *destination))
                refused(*cause);
            else
                ++installed;
        }
    const InstallTexts texts{text("DallowStrings.kUnableToInstallAnyProfiles"),
                             text("DallowStrings.kInstalled1Profile"), text("DallowStrings.kInstalledNProfiles"),
                             text("DallowStrings.kInstalledNofMProfiles")};
    m_world.DoAlert(installedMessage(texts, installed, n) + causesText(causes), false, false, true);
}

// The result starts with a line break when there is any cause and is empty otherwise, so it can be
// appended straight to a message.
QString causesText(const QStringList& causes)
{
    // Each cause once, on a line of its own; of a long choice the first few.
    constexpr qsizetype kShown = 3;
    QString text;
    // std::min needs both arguments of one type, which is why kShown is a qsizetype.
    for (qsizetype i = 0; i < std::min(causes.size(), kShown); ++i)
        text += QLatin1Char('\n') + causes[i];
    // Counts the distinct causes left out, not files: five causes give three lines and "(and 2
    // more)".
    if (causes.size() > kShown)
        text += QStringLiteral("\n(and %1 more)").arg(causes.size() - kShown);
    return text;
}

// The tests run from the special to the general. Nothing installed comes first, so 0 of 0 also
// gives the text for none and does not count as complete.
QString installedMessage(const InstallTexts& texts, int installed, int chosen)
{
    if (installed < 1)
        return texts.none;
    if (installed == chosen && chosen == 1)
        return texts.one;
    // At least two files were chosen by this point. replace() alters its string, hence the copy of
    // the const text.
    if (installed == chosen)
        return QString(texts.all).replace(u'#', QString::number(installed));
    // The mark # takes the installed count and @ the chosen one; digits contain neither mark, so
    // the second replacement cannot disturb the first.
    return QString(texts.some).replace(u'#', QString::number(installed)).replace(u'@', QString::number(chosen));
}

// Returns the cause of a refusal, or nothing on success. The file keeps its name and loses its
// path: a profile from any directory lands directly in the folder.
std::optional<QString> copyIntoFolder(const QString& file, const QString& folder)
{
    const QString target = QDir(folder).filePath(QFileInfo(file).fileName());
    // This test is what preserves an existing profile, since the write below replaces its target.
    // It also comes before the read, so no bytes are loaded in vain.
    if (QFileInfo::exists(target))
        return target + QStringLiteral(": a file of that name is there already, and is kept");
    // A folder chosen by mistake, a device or a file that vanished is refused here.
    const base::Result<QByteArray> bytes = base::readRegularFile(file, base::kMaxProfileBytes);
    // The reader's message is passed on as it is, without the target path that begins the other
    // two causes.
    if (!bytes)
        return QString::fromStdString(bytes.error().message);
    // The content is completely in memory by now, so a failed read has left nothing behind in the
    // profile folder.
    if (const std::optional<base::WriteFailure> failure = base::replaceFileWhole(target, bytes.value()))
        return target + QStringLiteral(": ") + failure->reason;
    return std::nullopt;
}

}  // namespace zentyr::pages
