#pragma once
// The window of one software-update check: "Checking for updates..." on the splash picture, a
// running bar and Cancel (which only hides it). It owns the check and fills what the check
// reads: "SU_Check" and "SU_CheckAfter" when made (written back, as the check leaves them,
// when it goes) and the running version before the request. The check sends the one GET of
// https://<update host>/users/di_updates/<program><major>.xml, waits for it, compares and
// offers a newer version in the update-available window.
#include "common/net/HttpsClient.h"
#include "common/net/SoftwareUpdateCheck.h"
#include "common/ui/HackWindow.h"

#include <QUrl>

class QProgressBar;
class QPushButton;

namespace zentyr::store {
class Preferences;
}

namespace zentyr::net {

class SoftwareUpdateCheckDialog : public ui::HackWindow, private UpdateCheckWindow {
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
                                 bool& upgradeAvailable)
    {
        return m_check.CheckForUpdateOrUpgrade(offerUpdate, offerUpgrade, ask, updateAvailable, upgradeAvailable);
    }
    void PB_Cancel_Action();

    SoftwareUpdateCheck& check() { return m_check; }
    QUrl requestAddress() const { return m_check.requestAddress(); }

    QPushButton* PB_Cancel() const;
    QProgressBar* ProgressBar1() const;

protected:
    void onOpen() override;  // Event_Open
    void onPaint(QPainter& painter) override;
    void closeEvent(QCloseEvent* event) override;  // Event_Close

private:
    void showProgress() override { show(); }
    void hideProgress() override { hide(); }
    void closeProgress() override { close(); }
    OfferAnswers askOffers(const OfferPane& update, const OfferPane& upgrade) override;

    const UpdateEnvironment& m_environment;
    store::Preferences& m_preferences;
    SoftwareUpdateCheck m_check;
    QPixmap m_backdrop;
};

}  // namespace zentyr::net
