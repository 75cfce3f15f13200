#pragma once
// The maintenance window, shown modally when Control is held at start: it opens the program's
// folder, its preferences folder and the profile folders in the file manager, and sets the
// preferences file and the display records aside under their name, a blank and the date and
// time ("Preferences.xml 2026-12-17 120503"), so that the start that follows no longer finds
// them. Nothing is deleted, nothing asks, and the labels m_Info and m_Status tell what happened.
#include "common/base/Result.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlTable.h"

#include <QDateTime>
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace zentyr::ui::builder {
class Canvas;
}

namespace zentyr::app {

struct UtilityServices {
    const ui::builder::BuildContext* build = nullptr;
    // SystemServices::showFolder: the folder handed to the file manager, or why not.
    std::function<base::Status(const QString& folder)> showFolder;
    std::function<QDateTime()> now;  // none: the wall clock
    QString applicationDir;          // empty: the running program's folder
    // CMSSupport::GetColorDirectory (false: the computer's profile folder, true: the user's).
    std::function<int64_t(QString& folder, bool user)> colorDirectory;
};

class Utility : public QDialog {
    Q_OBJECT
public:
    explicit Utility(UtilityServices services, QWidget* parent = nullptr);

    QLabel* ScreenTitle() const;
    QPushButton* m_OpenAppFolder() const;
    QLabel* StaticText2() const;
    QLabel* m_Status() const;
    QPushButton* m_OpenPrefFolder() const;
    QLabel* StaticText3() const;
    QPushButton* m_OpenColorFolder() const;
    QLabel* StaticText4() const;
    QPushButton* m_DoneButton() const;
    QPushButton* m_DeletePrefs() const;
    QLabel* StaticText5() const;
    QLabel* StaticText6() const;
    QPushButton* m_DeleteDisplayInfo() const;
    QLabel* m_Info() const;
    QLabel* StaticText7() const;
    ui::builder::Canvas* Canvas1() const;
    const ui::builder::ControlTable& controls() const { return m_controls; }

    void m_OpenAppFolder_Action();
    void m_OpenPrefFolder_Action();
    void m_OpenColorFolder_Action();
    void m_DoneButton_Action() { hide(); }
    void m_DeletePrefs_Action();
    void m_DeleteDisplayInfo_Action();
    void Event_Open();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void mark();
    QString applicationFolder() const;
    // The preferences folder, or the program's folder when it cannot be made.
    QString preferencesFolder() const;
    int64_t handOver(const QString& folder) const;
    void setAside(const QString& item, const QDateTime& when, bool underRecordsLock);

    UtilityServices m_services;
    ui::builder::ControlTable m_controls;
};

}  // namespace zentyr::app
