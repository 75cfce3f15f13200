/*
 * Asks the update host for a small XML document, compares the versions in it with the running one
 * and offers what is newer. FinishCreateSelf decides whether a check is due and starts the
 * request, whose answer arrives through the event loop and is kept in mXMLContent, with
 * mXMLReceived as the signal. CheckForUpdateOrUpgrade comes after it: it pumps events until that
 * signal, parses the document and puts the offers to the window. The answers open a link or change
 * the two preferences that steer later automatic checks. The request's callback uses this object,
 * so the request must never outlive it.
 */
#include "common/net/SoftwareUpdateCheck.h"

#include "common/base/Utils.h"
#include "common/net/HttpsClient.h"
#include "common/net/NetSettings.h"
#include "common/texts/TextLookup.h"
#include "common/xml/XmlScreen.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QLocale>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringList>

namespace zentyr::net {
namespace {

Q_LOGGING_CATEGORY(lcUpdate, "zentyr.net.update")

QString currentLanguage() { return texts::catalogueText(u"Kzm_21_Strings.kLanguage"); }

// The stored preference when no waiting day is set; FinishCreateSelf then skips the comparison of
// days.
constexpr char kNoDate[] = "XXXXXXXX";

// Replaces one occurrence only, whatever its case; a text without the placeholder stays as it is.
void replaceFirst(QString& text, QLatin1String placeholder, const QString& value)
{
    const qsizetype at = text.indexOf(placeholder, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.replace(at, placeholder.size(), value);
}

}  // namespace

// Reads the whole number a field begins with and ignores the rest: "3beta" gives 3, "1e2" gives
// 100, and "beta" or an empty field gives 0. The C locale keeps the result independent of the
// user's number format.
double leadingNumber(const QString& field)
{
    static const QRegularExpression kNumber(QStringLiteral("^[ \\t]*[+-]?[0-9]+([eE][+-]?[0-9]+)?"));
    const QRegularExpressionMatch match = kNumber.match(field);
    if (!match.hasMatch())
        return 0.0;
    bool ok = false;
    const double value = QLocale::c().toDouble(match.captured(0).trimmed(), &ok);
    return ok ? value : 0.0;
}

QDomElement SoftwareUpdateCheck::FindChild(const QDomNode& node, const QString& name) { return childNamed(node, name); }

QString SoftwareUpdateCheck::GetTextValueFromXmlNode(const QDomNode& node) { return firstTextOf(node); }

// The fallback to ENU applies to the language element as a whole. A language that is present but
// lacks its URL or Reason does not borrow them from ENU; that node stays null and the caller
// treats the product as incomplete.
void SoftwareUpdateCheck::GetLocalizedInfo(const QString& language, const QDomNode& node, QDomElement& urlNode,
                                           QDomElement& reasonNode)
{
    urlNode = {};
    reasonNode = {};
    QDomElement lang = FindChild(node, language);
    if (lang.isNull())
        lang = FindChild(node, QStringLiteral("ENU"));
    if (lang.isNull())
        return;
    urlNode = FindChild(lang, QStringLiteral("URL"));
    reasonNode = FindChild(lang, QStringLiteral("Reason"));
}

bool SoftwareUpdateCheck::GetProductInfoFromXmlNode(const QDomNode& node, const QString& name, QString& version,
                                                    QString& build, QString& url, QString& reason) const
{
    const QDomElement product = FindChild(node, name);
    QDomElement versionNode, buildNode, urlNode, reasonNode;
    if (!product.isNull()) {
        versionNode = FindChild(product, QStringLiteral("Version"));
        buildNode = FindChild(product, QStringLiteral("Build"));
        GetLocalizedInfo(currentLanguage(), product, urlNode, reasonNode);
    }
    // All or nothing: one missing element fails the product and leaves the four output texts
    // untouched. An element that is present but empty passes and gives an empty text.
    if (product.isNull() || versionNode.isNull() || buildNode.isNull() || urlNode.isNull() || reasonNode.isNull()) {
        if (m_environment.messageBox)
            m_environment.messageBox(
                QStringLiteral("SoftwareUpdateCheck.GetProductInfoFromXmlNode - error while parsing xml file"));
        return false;
    }
    version = GetTextValueFromXmlNode(versionNode);
    build = GetTextValueFromXmlNode(buildNode);
    url = GetTextValueFromXmlNode(urlNode);
    reason = GetTextValueFromXmlNode(reasonNode);
    return true;
}

// True only when the offered version is greater than the running one, compared field by field as
// numbers. With 5.9.3 running, "5.10" is newer because 10 > 9, although it would sort lower as
// text. The build takes no part in the decision.
bool SoftwareUpdateCheck::CheckVersion(int64_t major, int64_t minor, int64_t third, const QString& versionText,
                                       const QString&)
{
    const QStringList fields = versionText.split(QLatin1Char('.'));
    // A field past the end reads as empty and so counts as 0 in the comparison; "6" against a
    // running 6.1 is therefore older.
    const auto field = [&](int n) { return n < fields.size() ? fields[n] : QString(); };
    const auto compare = [&](int n, int64_t running) {
        const double value = leadingNumber(field(n));
        const double ours = static_cast<double>(running);
        return value < ours ? -1 : (value > ours ? 1 : 0);
    };
    // The first field that differs decides alone; later fields matter only while all earlier ones
    // are equal.
    if (const int first = compare(0, major); first != 0)
        return first > 0;
    if (const int second = compare(1, minor); second != 0)
        return second > 0;
    // Without a third field the offer is not newer once the first two are equal: "5.9" is no
    // update for 5.9.0 or 5.9.3.
    if (field(2).isEmpty())
        return false;
    return compare(2, third) > 0;
}

// A third number of 0 is left out, so 5.2.0 shows as "5.2". While the control key is held the
// build follows after a hyphen, as in "5.2-1234".
QString SoftwareUpdateCheck::GetAppVersionString(const UpdateEnvironment& environment)
{
    const RunningVersion& running = environment.running;
    QString text = QString::number(running.major) + QLatin1Char('.') + QString::number(running.minor);
    if (running.third != 0)
        text += QLatin1Char('.') + QString::number(running.third);
    if (environment.controlKeyDown && environment.controlKeyDown())
        text += QLatin1Char('-') + QString::number(running.build);
    return text;
}

// Without a key query in the environment the key counts as not pressed.
bool SoftwareUpdateCheck::controlKeyDown() const
{
    return m_environment.controlKeyDown && m_environment.controlKeyDown();
}

QString SoftwareUpdateCheck::LatestVersionLine(const QString& versionText, const QString& buildText) const
{
    const QString suffix = controlKeyDown() ? QLatin1Char('-') + buildText : QString();
    return texts::catalogueText(u"SoftwareUpdateSTRs.IDS_SU_LatestVersion") + QLatin1Char(' ') + versionText + suffix;
}

void SoftwareUpdateCheck::CurrentIsLatest(const QString& versionText, const QString& buildText) const
{
    const QString line = LatestVersionLine(versionText, buildText);
    if (m_environment.showUpToDate)
        m_environment.showUpToDate(line);
}

// Fills the placeholders of the link in place, each at its first occurrence only. A link holding
// "#lang#" ends up with "Lang=ENU" there when the catalogue's language is enu. Blanks in the
// program's name become underscores, so the name stays one piece within the address.
void SoftwareUpdateCheck::MakeUrlToGoTo(QString& url)
{
    replaceFirst(url, QLatin1String("#platform#"), QStringLiteral("Platform=Mac"));
    QString product = base::Utils::GetApplicationName(false);
    product.replace(QLatin1Char(' '), QLatin1Char('_'));
    replaceFirst(url, QLatin1String("#product#"), QStringLiteral("Product=") + product.trimmed());
    replaceFirst(url, QLatin1String("#version#"),
                 QStringLiteral("Version=") + base::Utils::GetApplicationVersion().trimmed());
    replaceFirst(url, QLatin1String("#lang#"), QStringLiteral("Lang=") + currentLanguage().toUpper().trimmed());
}

// The link is taken by value, so the caller's text keeps its placeholders.
bool SoftwareUpdateCheck::OpenUrlToGoTo(QString url) const
{
    MakeUrlToGoTo(url);
    return OpenCheckedAddress(url);
}

// Tests the link after the placeholders are filled in, so what is checked is exactly what is
// opened. Returning true means the address passed; without a browser hook nothing is opened, yet
// the result is still true.
bool SoftwareUpdateCheck::OpenCheckedAddress(const QString& url) const
{
    // Strict mode makes a malformed text invalid instead of letting QUrl repair it into some other
    // address.
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || address.scheme() != QLatin1String("https") || address.host().isEmpty()) {
        qCWarning(lcUpdate) << "SoftwareUpdateCheck: the update link is no https address and is not opened:"
                            << addressForLog(address);
        return false;
    }
    if (m_environment.openInBrowser)
        m_environment.openInBrowser(address);
    return true;
}

bool SoftwareUpdateCheck::ReadRecord(const QDomNode& node, const QString& name, FieldRecord& record) const
{
    const QDomElement element = FindChild(node, name);
    if (element.isNull()) {
        if (m_environment.messageBox)
            m_environment.messageBox(
                QStringLiteral("SoftwareUpdateCheck.ReadRecord.FindChild - there was an issue parsing the XML file ") +
                name);
        return false;
    }
    // Cleared only once the element is found: a failed read leaves the caller's record as it was,
    // and a good one carries no fields over from earlier use.
    record = FieldRecord{};
    ReadFields(element, record);
    return true;
}

void SoftwareUpdateCheck::ReadFields(const QDomNode& node, FieldRecord& record) { readFieldsInto(node, record); }

QString SoftwareUpdateCheck::Find(const FieldRecord& record, const QString& key) { return fieldOf(record, key); }

// Takes year, month and day from exactly eight digits. The pattern alone would let a month 13
// through, so the date is checked as well; either failure gives no day, and an automatic check
// then does not wait.
std::optional<QDate> checkAfterDay(const QString& text)
{
    static const QRegularExpression kEightDigits(QStringLiteral("^[0-9]{8}$"));
    if (!kEightDigits.match(text).hasMatch())
        return std::nullopt;
    const QDate day(text.left(4).toInt(), text.mid(4, 2).toInt(), text.right(2).toInt());
    if (!day.isValid())
        return std::nullopt;
    return day;
}

// The client and the window are kept by address, not owned, so both must live at least as long as
// this object.
SoftwareUpdateCheck::SoftwareUpdateCheck(const UpdateEnvironment& environment, HttpsClient& client, QUrl updateHost,
                                         UpdateCheckWindow& window)
    : m_environment(environment), m_client(&client), m_updateHost(std::move(updateHost)), m_window(&window)
{
}

// Deleting a pending transfer here keeps its callback from running on an object that is gone.
SoftwareUpdateCheck::~SoftwareUpdateCheck() { Event_Close(); }

QDateTime SoftwareUpdateCheck::now() const
{
    return m_environment.now ? m_environment.now() : QDateTime::currentDateTime();
}

// Uses the client's clock, the same one pumpUntil schedules its timer on, so limits and wake-ups
// follow one time even when that clock is replaced.
int64_t SoftwareUpdateCheck::ticks() const
{
    return base::Utils::ticksFromMicroseconds(m_client->clock().now().count());
}

// The document is chosen by program and major version: the name in lower case without blanks, then
// the number. A program "Foo Bar" of version 5 asks for foobar5.xml.
QUrl SoftwareUpdateCheck::requestAddress() const
{
    QString program = base::Utils::GetApplicationName(false).toLower();
    program.remove(QLatin1Char(' '));
    return addressOnHost(m_updateHost, QStringLiteral("/users/di_updates/%1%2.xml").arg(program).arg(mMajorVers));
}

// True means a request is under way and the progress window is shown; false means no check is due,
// and nothing has been sent.
bool SoftwareUpdateCheck::FinishCreateSelf(bool automatic)
{
    mStartChecking = 0;
    const QDateTime checkAfter = now();
    mAutomaticCheck = automatic;
    // The user's switch stops automatic checks only; a check started by hand goes on regardless.
    if (automatic && !mPrefCheckUpdate)
        return false;
    // An automatic check waits until the stored day (Later stores a week ahead); a manual one
    // never does. A text that is no date of eight digits is no date.
    if (automatic && mPrefCheckAfter != QLatin1String(kNoDate))
        if (const std::optional<QDate> day = checkAfterDay(mPrefCheckAfter); day && checkAfter.date() < *day)
            return false;
    // Must come before XMLRequest, which refuses to start while the mark of an earlier answer is
    // still set.
    mXMLReceived = false;
    XMLRequest();
    m_window->showProgress();
    // Taken after the window appears, because the minimum display time is measured from here.
    mStartChecking = ticks();
    return true;
}

void SoftwareUpdateCheck::XMLRequest()
{
    if (mXMLReceived) {
        base::Utils::DebugMsgBox(QStringLiteral("SoftwareUpdateCheck.XMLRequest-could not lock CriticalSection"));
        return;
    }
    // Drops a request that is still pending, so no more than one transfer can report to this
    // object.
    Event_Close();
    HttpsRequest request;
    request.url = requestAddress();
    HttpsTransfer* transfer = m_client->start(request);
    mXMLSocket = transfer;
    // The transfer is also the connection's context, so deleting it ends the connection. That is
    // what makes the captured this valid for as long as the callback can run.
    QObject::connect(transfer, &HttpsTransfer::finished, transfer, [this](const HttpsAnswer& answer) {
        // Status 0 is handled as a transfer that brought no HTTP answer, and its error code goes
        // to the user. Any other failure arrives as an empty page, which later fails as a
        // document.
        if (answer.status == 0) {
            XMLError(static_cast<int64_t>(answer.error));
            return;
        }
        // Only a whole 200 answer is a document: an error page, however well-formed, is none.
        XMLPageReceived(answer.status == 200 && answer.ok() ? answer.body : QByteArray());
    });
}

// Runs from inside the event pump. Setting the mark ends the wait in CheckForUpdateOrUpgrade, for
// an empty page as well.
void SoftwareUpdateCheck::XMLPageReceived(const QByteArray& content)
{
    mXMLContent = QString::fromUtf8(content);
    mXMLReceived = true;
}

// Sets the received mark too; otherwise the waiting caller would sit out the full time limit after
// a failure that is already known. An automatic check stays silent, while one started by hand
// beeps and shows the code.
void SoftwareUpdateCheck::XMLError(int64_t code)
{
    mXMLReceived = true;
    m_window->hideProgress();
    if (mAutomaticCheck)
        return;
    if (m_environment.beep)
        m_environment.beep();
    if (m_environment.messageBox) {
        QString text = texts::catalogueText(u"SoftwareUpdateSTRs.IDS_SU_CommError");
        replaceFirst(text, QLatin1String("#1"), QString::number(code));
        m_environment.messageBox(text);
    }
}

// Processes events until done() holds, giving true, or until more than limit ticks have passed
// since start, giving false. The condition is tested first, so one already met returns without
// touching the event loop. Handlers run inside this call, so members may have changed by the time
// it returns.
template <typename Done>
bool SoftwareUpdateCheck::pumpUntil(int64_t start, int64_t limit, Done done)
{
    system::Clock& clock = m_client->clock();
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
    // Both ways out of the loop lead here; a repeating timer left behind would go on firing after
    // the wait.
    clock.cancel(wake);
    return reached;
}

// The return value tells only whether a link was opened. Whether something newer exists is told by
// the two output flags, which are written only after the document has been read in full; on an
// earlier failure they keep the caller's values.
bool SoftwareUpdateCheck::CheckForUpdateOrUpgrade(bool offerUpdate, bool offerUpgrade, bool ask, bool& updateAvailable,
                                                  bool& upgradeAvailable)
{
    const QString platformName = QStringLiteral("Macintosh");
    // This limit counts from the call, not from the start of the request.
    if (!pumpUntil(ticks(), kWaitTicks, [this] { return mXMLReceived; })) {
        base::Utils::DebugMsgBox(QStringLiteral("mXMLReceived NOT"));
        return false;
    }
    // Uses up the signal, so that the next request is not refused.
    mXMLReceived = false;
    // The update host's document reaches the parser only without declarations and of bounded
    // depth: a deep nesting alone would hold the interface for seconds.
    QDomDocument document;
    // The order matters: a text the screening rejects never gets to setContent.
    if (!xml::screenXml(mXMLContent).passed() || !document.setContent(mXMLContent)) {
        base::Utils::DebugMsgBox(QStringLiteral(
            "SoftwareUpdateCheck.CheckForUpdateOrUpgrade.Catch - there was an issue with the XML file."));
        return false;
    }
    try {
        const QDomElement platform = FindChild(document.documentElement(), platformName);
        struct Product {
            QString version, build, url, reason;
        } update, upgrade;
        // Both products must be complete. A document with a good Update but a broken Upgrade ends
        // the check without any offer.
        for (auto [name, into] : {std::pair{"Update", &update}, std::pair{"Upgrade", &upgrade}})
            if (!GetProductInfoFromXmlNode(platform, QString::fromLatin1(name), into->version, into->build, into->url,
                                           into->reason)) {
                base::Utils::DebugMsgBox(
                    QStringLiteral("SoftwareUpdateCheck.CheckForUpdateOrUpgrade.GetProductInfoFromXmlNode %1 - there "
                                   "was an issue parsing the XML file. ")
                        .arg(QString::fromLatin1(name)));
                return false;
            }
        // The condition is never met, so only the time limit ends this wait. If the answer took 3
        // s the limit has already passed and the call returns at once.
        pumpUntil(mStartChecking, kShownTicks, [] { return false; });  // the window stays up at least 2 s
        updateAvailable = CheckVersion(mMajorVers, mMinorVers, mBugVers, update.version, update.build);
        upgradeAvailable = CheckVersion(mMajorVers, mMinorVers, mBugVers, upgrade.version, upgrade.build);
        // With nothing newer only a check started by hand says so; an automatic one ends without a
        // word.
        if (!updateAvailable && !upgradeAvailable) {
            if (!mAutomaticCheck)
                CurrentIsLatest(update.version, update.build);
            return false;
        }
        // The caller wanted only the two flags, which are set by now.
        if (!ask)
            return false;
        return AskForUpdateOrUpgrade(updateAvailable && offerUpdate, update.version, update.build, update.reason,
                                     update.url, upgradeAvailable && offerUpgrade, upgrade.version, upgrade.build,
                                     upgrade.reason, upgrade.url);
    } catch (const std::exception& error) {
        base::Utils::DebugMsgBox(QStringLiteral("SoftwareUpdateCheck.CheckForUpdateOrUpgrade - there was an issue. ") +
                                 QString::fromUtf8(error.what()) + QStringLiteral(" (0) "));
        return false;
    }
}

bool SoftwareUpdateCheck::AskForUpdateOrUpgrade(bool update, const QString& updateVersion, const QString& updateBuild,
                                                QString updateReason, const QString& updateURL, bool upgrade,
                                                const QString& upgradeVersion, const QString& upgradeBuild,
                                                QString upgradeReason, const QString& upgradeURL)
{
    // Read before the window opens, so the delay after Later counts from the moment of the
    // question, however long the user takes to answer.
    const QDateTime asked = now();
    const bool ctrl = controlKeyDown();
    const QString updateSuffix = ctrl ? QLatin1Char('-') + updateBuild : QString();
    const QString upgradeSuffix = ctrl ? QLatin1Char('-') + upgradeBuild : QString();
    const QString latest = texts::catalogueText(u"SoftwareUpdateSTRs.IDS_SU_LatestVersion") + QLatin1Char(' ');
    const QString current = texts::catalogueText(u"SoftwareUpdateSTRs.IDS_SU_InstalledVersion") + QLatin1Char(' ') +
        GetAppVersionString(m_environment);
    // A pane that is not offered gets no reason text, though its version line is still filled in.
    if (!update)
        updateReason.clear();
    if (!upgrade)
        upgradeReason.clear();
    const OfferPane free{update, {}, latest + updateVersion + updateSuffix, current, updateReason};
    const OfferPane paid{upgrade, texts::catalogueText(u"SoftwareUpdateSTRs.IDS_SU_PaidUpgradeAvailable"),
                         latest + upgradeVersion + upgradeSuffix, current, upgradeReason};
    const OfferAnswers answers = m_window->askOffers(free, paid);
    // One "never again" in either pane turns off the automatic checks for both kinds.
    if (answers.update.neverAgain || answers.upgrade.neverAgain)
        mPrefCheckUpdate = false;
    bool opened = actOn(answers.update, updateURL, asked);
    // The call stands to the left of the ||, so the second answer is acted on even when the first
    // has opened a link. The other way round it would be skipped, and a Later there would be lost.
    opened = actOn(answers.upgrade, upgradeURL, asked) || opened;
    return opened;
}

// Tells whether a link was opened. Ok together with "never again" opens nothing.
bool SoftwareUpdateCheck::actOn(const OfferAnswer& answer, const QString& url, const QDateTime& asked)
{
    switch (answer.button) {
    case OfferAnswer::Button::Ok: return !answer.neverAgain && OpenUrlToGoTo(url);
    case OfferAnswer::Button::Later:
        // Written as the eight digits checkAfterDay reads back. Later on the 28th of January
        // stores a day ending in 0204.
        mPrefCheckAfter = asked.addSecs(kLaterSeconds).date().toString(QStringLiteral("yyyyMMdd"));
        return false;
    case OfferAnswer::Button::Cancel:
    case OfferAnswer::Button::None: return false;
    }
    return false;
}

void SoftwareUpdateCheck::Event_Close()
{
    // The request goes with its socket: a later answer reaches no one.
    if (HttpsTransfer* socket = mXMLSocket.data()) {
        // Cleared before the delete, so nothing that runs during the deletion finds the old
        // pointer. With no request pending the whole call does nothing, so it may be repeated.
        mXMLSocket = nullptr;
        delete socket;
    }
}

void SoftwareUpdateCheck::PerformAction()
{
    if (m_environment.messageBox)
        m_environment.messageBox(QStringLiteral("SoftwareUpdateCheck.PerformAction"));
    m_window->closeProgress();
}

}  // namespace zentyr::net
