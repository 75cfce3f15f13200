#pragma once
// The progress window of one software-update check: "Checking for updates...", a running
// bar and Cancel (which only hides it). It reads "SU_Check" and "SU_CheckAfter" when made and
// writes both back when it goes. FinishCreateSelf decides whether the check runs and sends the
// one GET of the update document (https://<update host>/users/di_updates/<program><major>.xml);
// a manual check always sends it. CheckForUpdateOrUpgrade waits for the answer, compares the
// versions and says so when the installed one is the newest.
#include "common/net/HttpsClient.h"
#include "common/net/SoftwareUpdateCheck.h"
#include "common/ui/HackWindow.h"

#include <QPointer>
#include <QUrl>

class QProgressBar;
class QPushButton;

namespace zentyr::store {
class Preferences;
}

namespace zentyr::net {

class SoftwareUpdateCheckDialog : public ui::HackWindow {
    Q_OBJECT
public:
    SoftwareUpdateCheckDialog(const ui::DialogContext& context, HttpsClient& client, QUrl updateHost,
                              const UpdateEnvironment& environment, store::Preferences& preferences,
                              QWidget* parent = nullptr);
    ~SoftwareUpdateCheckDialog() override;

    /// True when the request was sent and the window shown; false: call nothing further.
    bool FinishCreateSelf(bool automatic);
    /// True only when a link was opened.
    bool CheckForUpdateOrUpgrade(bool offerUpdate, bool offerUpgrade, bool ask, bool& updateAvailable,
                                 bool& upgradeAvailable);
    void XMLRequest();
    void XMLPageReceived(const QByteArray& content);
    void XMLError(int64_t code);
    void Event_Close();
    void PB_Cancel_Action();

    /// The update document's address for the running version.
    QUrl requestAddress() const;

    QPushButton* PB_Cancel() const;
    QProgressBar* ProgressBar1() const;

    bool mAutomaticCheck = false;
    bool mPrefCheckUpdate = false;
    QString mPrefCheckAfter;
    int64_t mMajorVers = 0, mMinorVers = 0, mBugVers = 0, mBuildVers = 0;
    int64_t mStartChecking = 0;
    QString mXMLContent;
    bool mXMLReceived = false;
    QPointer<HttpsTransfer> mXMLSocket;

protected:
    void onOpen() override;

private:
    // Lets events flow until done() or the tick limit from start; false at the limit.
    template <typename Done>
    bool pumpUntil(int64_t start, int64_t limit, Done done);
    int64_t ticks() const;

    HttpsClient& m_client;
    QUrl m_updateHost;
    const UpdateEnvironment& m_environment;
    store::Preferences& m_preferences;
    SoftwareUpdateCheck m_check;
};

}  // namespace zentyr::net
