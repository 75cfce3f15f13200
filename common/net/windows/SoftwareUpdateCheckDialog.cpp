#include "common/net/windows/SoftwareUpdateCheckDialog.h"

#include "common/base/Utils.h"
#include "common/net/NetSettings.h"
#include "common/store/prefs/Preferences.h"
#include "common/texts/TextLookup.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDomDocument>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace zentyr::net {
namespace {

using namespace ui::builder;

constexpr char kCheckKey[] = "SU_Check";
constexpr char kCheckAfterKey[] = "SU_CheckAfter";
constexpr char kNoDate[] = "XXXXXXXX";
constexpr int64_t kWaitTicks = 360, kShownTicks = 120;

constexpr Look kGreyText{"UpdateCheckText", {"System", 13}, rgb(0x9A9A9A), {}};

constexpr WindowSpec kWindowSpec = window(660, 249)
                                       .framed(Frame::MovableModal)
                                       .boxes(false, false, false, false)
                                       .placed(Placement::MainScreenCentre)
                                       .titled(key("SoftwareUpdateSTRs.IDS_SU_Checking"))
                                       .backIn(0x2D2D2D);
constexpr ControlSpec kControls[] = {
    control("AlertCanvas", kind::Canvas, {20, 26, 64, 64}).seeThrough().noFocus(),
    control("StaticText1", kind::Label, {115, 26, 379, 23})
        .withLook(kGreyText)
        .withText(key("SoftwareUpdateSTRs.IDS_SU_Checking")),
    control("ProgressBar1", kind::ProgressBar, {180, 205, 300, 20}),
    control("PB_Cancel", kind::PushButton, {550, 205, 90, 22}).withText(key("DialogStrings.IDS_Cancel")),
};
constexpr Binding<SoftwareUpdateCheckDialog> kBindings[] = {
    on("PB_Cancel", Event::Action, &SoftwareUpdateCheckDialog::PB_Cancel_Action),
};
const DeclareWindow kDeclared{declare("SoftwareUpdateCheckDialog", &kWindowSpec, {kControls}, kBindings)};

// "YYYYMMDD" at the present time of day; none for any other text.
std::optional<QDateTime> storedDay(const QString& text, const QDateTime& now)
{
    if (text.size() != 8)
        return std::nullopt;
    const QDate day(text.left(4).toInt(), text.mid(4, 2).toInt(), text.right(2).toInt());
    if (!day.isValid())
        return std::nullopt;
    return QDateTime(day, now.time());
}

}  // namespace

SoftwareUpdateCheckDialog::SoftwareUpdateCheckDialog(const ui::DialogContext& context, HttpsClient& client,
                                                     QUrl updateHost, const UpdateEnvironment& environment,
                                                     store::Preferences& preferences, QWidget* parent)
    : HackWindow(context, parent), m_client(client), m_updateHost(std::move(updateHost)), m_environment(environment),
      m_preferences(preferences), m_check(environment)
{
    buildFrom(*this, kWindowSpec, {kControls}, kBindings);
    mPrefCheckUpdate = m_preferences.GetValueBoolean(QString::fromLatin1(kCheckKey));
    mPrefCheckAfter = m_preferences.GetValue(QString::fromLatin1(kCheckAfterKey));
}

SoftwareUpdateCheckDialog::~SoftwareUpdateCheckDialog()
{
    Event_Close();
    m_preferences.SetValue(QString::fromLatin1(kCheckKey), mPrefCheckUpdate);
    m_preferences.SetValue(QString::fromLatin1(kCheckAfterKey), mPrefCheckAfter, true);
}

QPushButton* SoftwareUpdateCheckDialog::PB_Cancel() const { return m_controls.get<QPushButton>(u"PB_Cancel"); }
QProgressBar* SoftwareUpdateCheckDialog::ProgressBar1() const { return m_controls.get<QProgressBar>(u"ProgressBar1"); }

int64_t SoftwareUpdateCheckDialog::ticks() const
{
    return base::Utils::ticksFromMicroseconds(m_client.clock().now().count());
}

QUrl SoftwareUpdateCheckDialog::requestAddress() const
{
    QString program = base::Utils::GetApplicationName(false).toLower();
    program.remove(QLatin1Char(' '));
    return addressOnHost(m_updateHost, QStringLiteral("/users/di_updates/%1%2.xml").arg(program).arg(mMajorVers));
}

bool SoftwareUpdateCheckDialog::FinishCreateSelf(bool automatic)
{
    m_controls.get<QLabel>(u"StaticText1")->hide();
    m_controls.get<Canvas>(u"AlertCanvas")->hide();
    ProgressBar1()->setMaximum(0);  // a running bar without a known end
    mMajorVers = m_environment.running.major;
    mMinorVers = m_environment.running.minor;
    mBugVers = m_environment.running.third;
    mBuildVers = m_environment.running.build;

    mStartChecking = 0;
    mAutomaticCheck = automatic;
    if (automatic && !mPrefCheckUpdate)
        return false;
    // An automatic check waits while the stored day lies more than ten days ahead.
    const QDateTime now = QDateTime::currentDateTime();
    if (automatic && mPrefCheckAfter != QLatin1String(kNoDate))
        if (const std::optional<QDateTime> after = storedDay(mPrefCheckAfter, now);
            after && now.addSecs(864000) < *after)
            return false;
    mXMLReceived = false;
    XMLRequest();
    show();
    mStartChecking = ticks();
    return true;
}

void SoftwareUpdateCheckDialog::XMLRequest()
{
    if (mXMLReceived) {
        base::Utils::DebugMsgBox(QStringLiteral("SoftwareUpdateCheck.XMLRequest-could not lock CriticalSection"));
        return;
    }
    HttpsRequest request;
    request.url = requestAddress();
    HttpsTransfer* transfer = m_client.start(request, this);
    mXMLSocket = transfer;
    connect(transfer, &HttpsTransfer::finished, this, [this](const HttpsAnswer& answer) {
        if (answer.error == QNetworkReply::NoError || answer.status > 0)
            XMLPageReceived(answer.body);  // the status is not looked at: an error page fails the parse
        else
            XMLError(static_cast<int64_t>(answer.error));
    });
}

void SoftwareUpdateCheckDialog::XMLPageReceived(const QByteArray& content)
{
    mXMLContent = QString::fromUtf8(content);
    mXMLReceived = true;
}

void SoftwareUpdateCheckDialog::XMLError(int64_t code)
{
    mXMLReceived = true;
    hide();
    if (mAutomaticCheck)
        return;
    if (m_environment.beep)
        m_environment.beep();
    if (m_environment.messageBox)
        m_environment.messageBox(texts::catalogueText(u"SoftwareUpdateSTRs.IDS_SU_CommError")
                                     .replace(QStringLiteral("#1"), QString::number(code)));
}

template <typename Done>
bool SoftwareUpdateCheckDialog::pumpUntil(int64_t start, int64_t limit, Done done)
{
    system::Clock& clock = m_client.clock();
    // Wakes the event pump now and then, so the limit is seen without other events.
    const system::Clock::TimerId wake = clock.scheduleRepeating(std::chrono::milliseconds(50), [] {});
    bool reached = true;
    while (!done()) {
        if (ticks() - start > limit) {
            reached = false;
            break;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    clock.cancel(wake);
    return reached;
}

bool SoftwareUpdateCheckDialog::CheckForUpdateOrUpgrade(bool offerUpdate, bool offerUpgrade, bool ask,
                                                        bool& updateAvailable, bool& upgradeAvailable)
{
    if (!pumpUntil(ticks(), kWaitTicks, [this] { return mXMLReceived; })) {
        base::Utils::DebugMsgBox(QStringLiteral("mXMLReceived NOT"));
        return false;
    }
    mXMLReceived = false;
    QDomDocument document;
    if (!document.setContent(mXMLContent)) {
        base::Utils::DebugMsgBox(QStringLiteral(
            "SoftwareUpdateCheck.CheckForUpdateOrUpgrade.Catch - there was an issue with the XML file."));
        return false;
    }
    try {
        const QDomElement platform = SoftwareUpdateCheck::FindChild(document.documentElement(), "Macintosh");
        QString updateVersion, updateBuild, updateURL, updateReason;
        QString upgradeVersion, upgradeBuild, upgradeURL, upgradeReason;
        if (!m_check.GetProductInfoFromXmlNode(platform, QStringLiteral("Update"), updateVersion, updateBuild,
                                               updateURL, updateReason) ||
            !m_check.GetProductInfoFromXmlNode(platform, QStringLiteral("Upgrade"), upgradeVersion, upgradeBuild,
                                               upgradeURL, upgradeReason))
            return false;
        pumpUntil(mStartChecking, kShownTicks, [] { return false; });  // the window stays up at least 2 s
        updateAvailable =
            SoftwareUpdateCheck::CheckVersion(mMajorVers, mMinorVers, mBugVers, updateVersion, updateBuild);
        upgradeAvailable =
            SoftwareUpdateCheck::CheckVersion(mMajorVers, mMinorVers, mBugVers, upgradeVersion, upgradeBuild);
        if (!updateAvailable && !upgradeAvailable) {
            if (!mAutomaticCheck)
                m_check.CurrentIsLatest(updateVersion, updateBuild);
            return false;
        }
        // The offer of a newer version (the update window) arrives with its own work.
        (void)offerUpdate;
        (void)offerUpgrade;
        (void)ask;
        return false;
    } catch (const std::exception& error) {
        base::Utils::DebugMsgBox(
            QStringLiteral("SoftwareUpdateCheck.CheckForUpdateOrUpgrade - there was an issue. %1").arg(error.what()));
        return false;
    }
}

void SoftwareUpdateCheckDialog::Event_Close()
{
    if (mXMLSocket) {
        mXMLSocket->disconnect(this);  // a later answer reaches no one
        mXMLSocket = nullptr;
    }
}

void SoftwareUpdateCheckDialog::PB_Cancel_Action() { hide(); }

void SoftwareUpdateCheckDialog::onOpen()
{
    if (m_context.build.pictures)
        m_controls.get<Canvas>(u"AlertCanvas")
            ->setBackdrop(m_context.build.pictures->picture(QStringLiteral("ZentyrCIcon")));
}

}  // namespace zentyr::net
