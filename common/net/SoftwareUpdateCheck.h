#pragma once
// The update document and what is done with its content: the readers of the product records
// ("Macintosh" / "Update" and "Upgrade" / "Version", "Build", language element / "URL",
// "Reason"; these names are the update server's contract), the version comparison, the
// version texts shown to the user and the completion of the document's link.
//
// The link is completed without escaping, so the server decides what it names: a completed
// link is opened only when it is an https address with a host; anything else is logged.
//
// With a client, an update host and a window it is also the engine of one check: the request,
// the wait for its answer with events flowing, the comparison and the offer. The window (the
// progress dialog) fills the fields the engine reads and shows what it asks for.
#include "common/net/HttpsClient.h"
#include "common/net/WhatsNewCheck.h"
#include "common/net/XmlRecord.h"

#include <QDateTime>
#include <QDomElement>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>

namespace zentyr::net {

// The running application's version numbers.
struct RunningVersion {
    int64_t major = 0, minor = 0, third = 0, build = 0;
};

// What the update check needs of the program.
struct UpdateEnvironment {
    RunningVersion running;
    std::function<bool()> controlKeyDown;  ///< the modifier-key source: Ctrl held now
    MessageBox messageBox;
    std::function<void(const QUrl&)> openInBrowser;
    /// Shows the up-to-date window modally with its latest-version line; returns when closed.
    std::function<void(const QString& latestLine)> showUpToDate;
    std::function<void()> beep;      ///< the system beep before a manual check's error message
    std::function<QDateTime()> now;  ///< the local date and time; none: the system's
};

// One offer pane as the engine fills it: shown or not, its lines and its reason text.
struct OfferPane {
    bool shown = false;
    QString title;  ///< empty: the pane keeps its own
    QString latest, current, reason;
};
// The button pressed in a pane (None: the pane was not answered) and its never-again box.
struct OfferAnswer {
    enum class Button { None, Ok, Later, Cancel };
    Button button = Button::None;
    bool neverAgain = false;
};
struct OfferAnswers {
    OfferAnswer update, upgrade;
};

// What the engine needs of the window it runs in.
class UpdateCheckWindow {
public:
    virtual ~UpdateCheckWindow() = default;
    virtual void showProgress() = 0;
    virtual void hideProgress() = 0;
    virtual void closeProgress() = 0;
    /// The update-available window, modal, until a pane button ends it; closed afterwards.
    virtual OfferAnswers askOffers(const OfferPane& update, const OfferPane& upgrade) = 0;
};

class SoftwareUpdateCheck {
public:
    static constexpr int64_t kWaitTicks = 360, kShownTicks = 120;
    static constexpr int64_t kLaterSeconds = 604800;

    explicit SoftwareUpdateCheck(const UpdateEnvironment& environment) : m_environment(environment) {}
    SoftwareUpdateCheck(const UpdateEnvironment& environment, HttpsClient& client, QUrl updateHost,
                        UpdateCheckWindow& window);
    ~SoftwareUpdateCheck();
    SoftwareUpdateCheck(const SoftwareUpdateCheck&) = delete;
    SoftwareUpdateCheck& operator=(const SoftwareUpdateCheck&) = delete;

    // The engine; the window fills the version numbers and the two preferences first.
    bool FinishCreateSelf(bool automatic);
    /// True only when a link was opened.
    bool CheckForUpdateOrUpgrade(bool offerUpdate, bool offerUpgrade, bool ask, bool& updateAvailable,
                                 bool& upgradeAvailable);
    bool AskForUpdateOrUpgrade(bool update, const QString& updateVersion, const QString& updateBuild,
                               QString updateReason, const QString& updateURL, bool upgrade,
                               const QString& upgradeVersion, const QString& upgradeBuild, QString upgradeReason,
                               const QString& upgradeURL);
    void XMLRequest();
    void XMLPageReceived(const QByteArray& content);
    void XMLError(int64_t code);
    void Event_Close();
    void PerformAction();
    /// The update document's address for mMajorVers.
    QUrl requestAddress() const;

    bool mAutomaticCheck = false;
    int64_t mBugVers = 0, mBuildVers = 0, mMajorVers = 0, mMinorVers = 0;
    QString mPrefCheckAfter;
    bool mPrefCheckUpdate = false;
    int64_t mStartChecking = 0;
    QString mXMLContent;
    bool mXMLReceived = false;
    QPointer<HttpsTransfer> mXMLSocket;

    // Null when there is none; a null node throws NilObjectException, as do the other readers.
    static QDomElement FindChild(const QDomNode& node, const QString& name);
    static QString GetTextValueFromXmlNode(const QDomNode& node);
    static void GetLocalizedInfo(const QString& language, const QDomNode& node, QDomElement& urlNode,
                                 QDomElement& reasonNode);
    bool GetProductInfoFromXmlNode(const QDomNode& node, const QString& name, QString& version, QString& build,
                                   QString& url, QString& reason) const;
    static bool CheckVersion(int64_t major, int64_t minor, int64_t third, const QString& versionText,
                             const QString& buildText);
    static QString GetAppVersionString(const UpdateEnvironment& environment);
    // "Latest Version:", a blank, the version and, while Ctrl is held, "-" and the build.
    QString LatestVersionLine(const QString& versionText, const QString& buildText) const;
    void CurrentIsLatest(const QString& versionText, const QString& buildText) const;
    static void MakeUrlToGoTo(QString& url);
    /// Completes the link and opens it when it is an https address; false when it is refused.
    bool OpenUrlToGoTo(QString url) const;
    /// Opens an address only when it is https with a host; false (and logged) otherwise.
    bool OpenCheckedAddress(const QString& url) const;
    bool ReadRecord(const QDomNode& node, const QString& name, FieldRecord& record) const;
    static void ReadFields(const QDomNode& node, FieldRecord& record);
    static QString Find(const FieldRecord& record, const QString& key);

private:
    bool controlKeyDown() const;
    QDateTime now() const;
    int64_t ticks() const;
    // Lets events flow until done() or more than limit ticks after start; false at the limit.
    template <typename Done>
    bool pumpUntil(int64_t start, int64_t limit, Done done);
    bool actOn(const OfferAnswer& answer, const QString& url, const QDateTime& asked);

    const UpdateEnvironment& m_environment;
    HttpsClient* m_client = nullptr;
    QUrl m_updateHost;
    UpdateCheckWindow* m_window = nullptr;
};

// "YYYYMMDD" as a date; none for any other text (also "XXXXXXXX").
std::optional<QDate> checkAfterDay(const QString& text);

// The number a version field begins with, as a double; 0 when it begins with none.
double leadingNumber(const QString& field);

}  // namespace zentyr::net
