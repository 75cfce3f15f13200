#pragma once
// The update document and what is done with its content: the readers of the product records
// ("Macintosh" / "Update" and "Upgrade" / "Version", "Build", language element / "URL",
// "Reason"; these names are the update server's contract), the version comparison, the
// version texts shown to the user and the completion of the document's link.
//
// The link is completed without escaping, so the server decides what it names: a completed
// link is opened only when it is an https address with a host; anything else is logged.
#include "common/net/WhatsNewCheck.h"
#include "common/net/XmlRecord.h"

#include <QDomElement>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>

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
    std::function<void()> beep;  ///< the system beep before a manual check's error message
};

class SoftwareUpdateCheck {
public:
    explicit SoftwareUpdateCheck(const UpdateEnvironment& environment) : m_environment(environment) {}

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
    bool ReadRecord(const QDomNode& node, const QString& name, FieldRecord& record) const;
    static void ReadFields(const QDomNode& node, FieldRecord& record);
    static QString Find(const FieldRecord& record, const QString& key);

private:
    bool controlKeyDown() const;

    const UpdateEnvironment& m_environment;
};

// The number a version field begins with, as a double; 0 when it begins with none.
double leadingNumber(const QString& field);

}  // namespace zentyr::net
