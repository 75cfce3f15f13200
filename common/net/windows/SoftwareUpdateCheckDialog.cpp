/*
 * Connects the update check to its progress window, its stored settings and the offer window. The
 * constructor loads two preferences into m_check, FinishCreateSelf adds the running version and
 * starts the check, and the destructor saves the preferences back. In between, the check drives
 * this window through the private UpdateCheckWindow overrides: show, hide, close, and askOffers
 * when there is something to offer. The client, environment and preferences are passed by
 * reference and have to outlive the dialog.
 */
#include "common/net/windows/SoftwareUpdateCheckDialog.h"

#include "common/net/windows/SoftwareUpdateAvailable.h"
#include "common/store/prefs/Preferences.h"
#include "common/ui/StyledStaticText.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

namespace zentyr::net {
namespace {

using namespace ui::builder;

constexpr char kCheckKey[] = "SU_Check";
constexpr char kCheckAfterKey[] = "SU_CheckAfter";

constexpr Look kGreyText{"UpdateCheckText", {"System", 13}, rgb(0x9A9A9A), {}};

constexpr WindowSpec kWindowSpec = window(660, 249)
                                       .framed(Frame::MovableModal)
                                       .boxes(false, false, false, false)
                                       .titled(key("SoftwareUpdateSTRs.IDS_SU_Checking"))
                                       .backIn(0x2D2D2D);
// The bar is centred: (660 - 300) / 2 = 180.
constexpr ControlSpec kControls[] = {
    control("AlertCanvas", kind::Canvas, {20, 26, 64, 64}).seeThrough().noFocus(),
    control("StaticText1", kind::Label, {115, 26, 379, 23})
        .withLook(kGreyText)
        .wrapped()
        .withText(key("SoftwareUpdateSTRs.IDS_SU_Checking")),
    control("ProgressBar1", kind::ProgressBar, {180, 205, 300, 20}),
    control("PB_Cancel", kind::PushButton, {550, 205, 90, 22}).withText(key("DialogStrings.IDS_Cancel")),
};
constexpr Binding<SoftwareUpdateCheckDialog> kBindings[] = {
    on("PB_Cancel", Event::Action, &SoftwareUpdateCheckDialog::PB_Cancel_Action),
};
const DeclareWindow kDeclared{declare("SoftwareUpdateCheckDialog", &kWindowSpec, {kControls}, kBindings)};

// The splash screen's picture.
constexpr char kSplashPicture[] = "IdentityBackdrop";

// Has to run before the offer window is shown. An empty title keeps the heading the pane's own
// control table gave it.
void fillPane(SoftwareUpdateUpgrade& pane, const OfferPane& offer, const SoftwareUpdateCheck& check)
{
    if (!offer.title.isEmpty())
        pane.ScreenTitle()->setText(offer.title);
    pane.mLatest()->setText(offer.latest);
    pane.mCurrent()->setText(offer.current);
    // Links in a downloaded reason open only as https addresses.
    const auto checked = [&check](const QString& link) { check.OpenCheckedAddress(link); };
    // The opener holds a reference to the check, not a copy. That holds because askOffers keeps
    // the offer window on its stack, so it goes before m_check does.
    pane.mInfo()->setOpeners(checked, checked);
}

// Translates a button pointer into a value that can outlive the window. The pointer is compared
// with this pane's own buttons, so it must come from the same pane; a non-null pointer that is
// neither IDOK nor IDLATER counts as Cancel. The check box is read in every case, even when no
// button was pressed.
OfferAnswer answerOf(const SoftwareUpdateUpgrade& pane, const QPushButton* pressed)
{
    OfferAnswer answer;
    answer.neverAgain = pane.IDNEVER()->isChecked();
    if (!pressed)
        answer.button = OfferAnswer::Button::None;
    else if (pressed == pane.IDOK())
        answer.button = OfferAnswer::Button::Ok;
    else if (pressed == pane.IDLATER())
        answer.button = OfferAnswer::Button::Later;
    else
        answer.button = OfferAnswer::Button::Cancel;
    return answer;
}

}  // namespace

// m_check receives *this while the window is still being constructed and has no controls yet; they
// are made in the body, by buildFrom.
SoftwareUpdateCheckDialog::SoftwareUpdateCheckDialog(const ui::DialogContext& context, HttpsClient& client,
                                                     QUrl updateHost, const UpdateEnvironment& environment,
                                                     store::Preferences& preferences, QWidget* parent)
    : HackWindow(context, parent), m_environment(environment), m_preferences(preferences),
      m_check(environment, client, std::move(updateHost), *this)
{
    buildFrom(*this, kWindowSpec, {kControls}, kBindings);
    m_check.mPrefCheckUpdate = m_preferences.GetValueBoolean(QString::fromLatin1(kCheckKey));
    m_check.mPrefCheckAfter = m_preferences.GetValue(QString::fromLatin1(kCheckAfterKey));
}

// Event_Close comes first so that its last changes to the two fields are still saved. It may
// already have run in closeEvent, so it has to bear a second call. The values were loaded in the
// constructor, so a change made elsewhere to either preference during the dialog's life is
// overwritten here.
SoftwareUpdateCheckDialog::~SoftwareUpdateCheckDialog()
{
    m_check.Event_Close();
    m_preferences.SetValue(QString::fromLatin1(kCheckKey), m_check.mPrefCheckUpdate);
    m_preferences.SetValue(QString::fromLatin1(kCheckAfterKey), m_check.mPrefCheckAfter, true);
}

ZENTYR_CONTROL_OF(SoftwareUpdateCheckDialog, QPushButton, PB_Cancel)
ZENTYR_CONTROL_OF(SoftwareUpdateCheckDialog, QProgressBar, ProgressBar1)

bool SoftwareUpdateCheckDialog::FinishCreateSelf(bool automatic)
{
    controlLookup(m_controls).get<QLabel>(u"StaticText1")->hide();
    controlLookup(m_controls).get<Canvas>(u"AlertCanvas")->hide();
    // Without a picture source m_backdrop stays null, and onPaint then draws nothing.
    if (m_context.build.pictures)
        m_backdrop = m_context.build.pictures->picture(QString::fromLatin1(kSplashPicture));
    ProgressBar1()->setMaximum(0);  // a running bar without a known end
    // The version parts must be set before the check's FinishCreateSelf, which sends the request.
    m_check.mMajorVers = m_environment.running.major;
    m_check.mMinorVers = m_environment.running.minor;
    m_check.mBugVers = m_environment.running.third;
    m_check.mBuildVers = m_environment.running.build;
    return m_check.FinishCreateSelf(automatic);
}

// Hiding sends no close event, so Event_Close does not run until the window is closed or
// destroyed.
void SoftwareUpdateCheckDialog::PB_Cancel_Action() { hide(); }

void SoftwareUpdateCheckDialog::onOpen()
{
    if (m_context.build.pictures)
        controlLookup(m_controls)
            .get<Canvas>(u"AlertCanvas")
            ->setBackdrop(m_context.build.pictures->picture(QStringLiteral("ZentyrCIcon")));
}

void SoftwareUpdateCheckDialog::onPaint(QPainter& painter)
{
    if (!m_backdrop.isNull())
        painter.drawPixmap(0, 0, m_backdrop);
}

// The check's own closeProgress also ends up here through close(), so Event_Close can run inside a
// call the check is still making.
void SoftwareUpdateCheckDialog::closeEvent(QCloseEvent* event)
{
    m_check.Event_Close();
    HackWindow::closeEvent(event);
}

// Runs the offer window to its end and returns plain values. The order is fixed: fill the panes,
// show them, read the buttons and check boxes, then close. The button pointers refer to children
// of the local window, so they must be translated before it goes out of scope.
OfferAnswers SoftwareUpdateCheckDialog::askOffers(const OfferPane& update, const OfferPane& upgrade)
{
    SoftwareUpdateAvailable window(m_context);
    fillPane(*window.FreeUpdate(), update, m_check);
    fillPane(*window.PaidUpgrade(), upgrade, m_check);
    QPushButton* updateButton = nullptr;
    QPushButton* upgradeButton = nullptr;
    window.ShowModal(update.shown, update.reason, updateButton, upgrade.shown, upgrade.reason, upgradeButton);
    const OfferAnswers answers{answerOf(*window.FreeUpdate(), updateButton),
                               answerOf(*window.PaidUpgrade(), upgradeButton)};
    window.close();
    return answers;
}

}  // namespace zentyr::net
