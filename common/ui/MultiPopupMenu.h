#pragma once
// A popup that offers the rows of several other popups as one menu of submenus, one per
// added popup in the order added. Its own press is swallowed; a release inside it builds
// the menu afresh (current rows, a check on a visible popup's selection, a row "-" as a
// separator) and opens it at the control's bottom-left corner on the screen. A choice raises
// Change(popup, row) and changes nothing else: the owner decides what it means. The control
// itself shows one row, the caption set by SetCaption. The base's own change, press and release reach no user.
#include <QComboBox>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QMenu;

namespace zentyr::ui {

// The tag of a row of the opened menu: which popup and which of its rows.
struct PopupMenuItem {
    qint64 Index = -1;
    QPointer<QComboBox> Menu;
};

class MultiPopupMenu : public QComboBox {
    Q_OBJECT
public:
    // Opens the menu at a screen point and answers the chosen action (nullptr: none).
    using MenuOpener = std::function<QAction*(QMenu& menu, QPoint screenAt)>;

    explicit MultiPopupMenu(QWidget* parent = nullptr);

    // False, and nothing added, for a missing popup.
    bool AddMenu(QComboBox* menu, const QString& caption);
    void SetCaption(const QString& caption);

    void setMenuOpener(MenuOpener opener) { m_open = std::move(opener); }
    qsizetype menuCount() const { return mMenus.size(); }

    // The tag of an action of the opened menu, when it has one.
    static std::optional<PopupMenuItem> itemOf(const QAction* action);

signals:
    void Change(QComboBox* menu, qint64 index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void addSubmenu(QMenu& root, int index) const;

    QList<QPointer<QComboBox>> mMenus;
    QStringList mMenuNames;
    MenuOpener m_open;
};

}  // namespace zentyr::ui

Q_DECLARE_METATYPE(zentyr::ui::PopupMenuItem)
