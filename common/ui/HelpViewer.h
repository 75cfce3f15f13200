#pragma once
// The help viewer: one window over our own HTML help pages, a QTextBrowser with home, back,
// forward, search and print. The engine (one per run, passed to whoever shows help) keeps
// the settings and the window's last place: the first window opens at left 10, top 50,
// 700 x 500, each later one where the last was closed or left.
#include "common/base/Result.h"
#include "common/texts/HelpFiles.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QTextBrowser;

namespace zentyr::ui {

using ShowMessage = std::function<void(const QString&)>;

struct HelpSettings {
    bool AutoSet = false;
    QString FontName = QStringLiteral("Arial");
    QString AltFont = QStringLiteral("Helvetica");
    int FontSize = 11;
    bool ShowPrintButton = true;
    bool ShowSearchHighlights = true;
    bool UseFullTextSearch = true;
    bool UseVirtualVolume = false;
    base::Folder HelpFolder;  // "Help Files/<language>" of the support folder
    QString HomePage = QStringLiteral("INF_Welcome.htm");
    QString HelpTitle;  // name, " - ", version
    QString PrintSettings;
};

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    HelpViewer(const HelpSettings& settings, QWidget* parent = nullptr);

    QTextBrowser* browser() const { return m_browser; }
    QString homePage() const { return m_homePage; }
    void setHomePage(const QString& file) { m_homePage = file; }
    // Checks that the help folder exists; shows the viewer's own message and answers false if not.
    bool CustomizeHelp(const ShowMessage& showMessage);
    void OpenPage(const QString& file);
    // Highlights the words on the shown page, or opens the first page of the help set that
    // holds them; with none, the note beside the search field says so.
    void findText(const QString& text);
    QString searchNote() const;

signals:
    void placeLeft(const QRect& geometry);  // closed or deactivated

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void print();
    void highlight(const QString& text);
    static bool pageHolds(const QString& pageText, const QString& text);
    QString pageHolding(const QString& text) const;
    HelpSettings m_settings;
    QTextBrowser* m_browser = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_searchNote = nullptr;
    QString m_homePage;
};

class HelpEngine : public QObject {
    Q_OBJECT
public:
    HelpEngine(const base::HelpLocation& location, const QString& applicationName, const QString& version,
               ShowMessage showMessage);

    const HelpSettings& settings() const { return m_settings; }
    // UHelpLeft, UHelpTop, UHelpWidth, UHelpHeight.
    QRect lastGeometry() const { return m_geometry; }
    // Where the next viewer opens (a program's own first place; later ones follow the last).
    void setGeometry(const QRect& geometry) { m_geometry = geometry; }
    // Closes any open viewer, opens a new one on the page (an existing file).
    void Run(const QString& pageFile);
    HelpViewer* viewer() const { return m_viewer; }

private:
    HelpSettings m_settings;
    QString m_title;
    QRect m_geometry{10, 50, 700, 500};
    QPointer<HelpViewer> m_viewer;
    ShowMessage m_showMessage;
};

// Opens a whole page of the language folder, or tells that it is missing.
void DisplayHelpFile(HelpEngine& engine, const base::HelpLocation& location, const QString& name,
                     const ShowMessage& showMessage);
// A page file, or an HTML text whose relative links resolve against the base folder. A file
// that is missing, not a regular file or cannot be read is an error and the viewer keeps its page.
// The page the viewer already shows is read again.
base::Status LoadHelpPage(QTextBrowser* viewer, const QString& file);
void LoadHelpPage(QTextBrowser* viewer, const QString& pageText, const QString& baseFolder);
// The Edit menu's five items on a viewer ("EditCopy", "EditCut", "EditPaste", "EditClear",
// "EditSelectAll"); false for any other item.
bool viewerEditCommand(QTextBrowser& viewer, const QString& item);

}  // namespace zentyr::ui
