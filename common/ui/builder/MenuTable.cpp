/*
 * Turns tables of menus and items into a Qt menu bar and sends a chosen item's name to its
 * handlers. buildMenuBar appends the menus in table order, each picking its own rows from the one
 * shared item list, and then sets the enabled states. The returned table finds menus and items by
 * name, and refresh sets those states again. A triggered action calls the route directly, not
 * through the table.
 */
#include "common/ui/builder/MenuTable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

namespace zentyr::ui::builder {

bool CommandRoute::dispatch(const QString& item) const
{
    // An unset handler is skipped, and one that returns false lets the item go on to the next.
    for (const auto* target : {&window, &page, &application})
        if (*target && (*target)(item))
            return true;
    return false;
}

QKeySequence shortcutFrom(const char* text)
{
    if (!text || !*text)
        return {};
    QString portable = QString::fromUtf8(text);
    static const QRegularExpression command(QStringLiteral("\\b(Cmd|Command)\\b"));
    // "Shift+Cmd+S" becomes "Shift+Ctrl+S", and Qt's portable format takes Ctrl for the Command
    // key on macOS.
    portable.replace(command, QStringLiteral("Ctrl"));
    return QKeySequence::fromString(portable, QKeySequence::PortableText);
}

QAction::MenuRole menuRoleOf(MenuItemKind kind)
{
    switch (kind) {
    case MenuItemKind::Item: return QAction::NoRole;
    case MenuItemKind::Preferences: return QAction::PreferencesRole;
    case MenuItemKind::Quit: return QAction::QuitRole;
    case MenuItemKind::AppleAbout: return QAction::AboutRole;
    case MenuItemKind::AppleOther: return QAction::ApplicationSpecificRole;
    }
    return QAction::NoRole;
}

bool isSeparator(const MenuItemSpec& item)
{
    if (item.name && qstrcmp(item.name, "-") == 0)
        return true;
    // Only a literal title counts: one from another source is not resolved here, so it makes no
    // separator even if it would read "-".
    return item.title.source == TextRef::Source::Literal && qstrcmp(item.title.text, "-") == 0;
}

void MenuBarTable::refresh() const
{
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        it.value()->setEnabled(m_automatic.value(it.key()));
    // The hook comes last so that its choices override the states just set.
    if (enableItems)
        enableItems(*this);
}

QMenu* MenuBarTable::appendMenu(QMenuBar& bar, const MenuSpec& spec, std::span<const MenuItemSpec> items,
                                const BuildContext& context, const CommandRoute& route)
{
    QMenu* menu = bar.addMenu(context.resolve(spec.title));
    menu->setObjectName(QString::fromUtf8(spec.name));
    menu->setEnabled(true);
    menu->menuAction()->setVisible(true);
    m_menus.insert(menu->objectName(), menu);
    for (const MenuItemSpec& row : items) {
        if (QString::fromUtf8(row.menu) != menu->objectName())
            continue;
        const QString name = QString::fromUtf8(row.name);
        if (isSeparator(row)) {
            QAction* separator = menu->addSeparator();
            if (name == QLatin1String("-"))
                continue;  // unnamed: nothing finds it
            separator->setObjectName(name);
            m_items.insert(name, separator);
            m_automatic.insert(name, row.autoEnable);
            continue;
        }
        QAction* action = menu->addAction(context.resolve(row.title));
        action->setObjectName(name);
        // Set for plain items too: Qt's default role goes by the item's text and could move it to
        // the application menu on macOS, which NoRole prevents.
        action->setMenuRole(menuRoleOf(row.kind));
        action->setShortcut(shortcutFrom(row.shortcut));
        if (row.programWide)
            action->setShortcutContext(Qt::ApplicationShortcut);
        action->setVisible(true);
        // The route is captured by copy because buildMenuBar's own is gone once it returns. With
        // the bar as context, the connection ends when the bar is destroyed.
        QObject::connect(action, &QAction::triggered, &bar, [route, name] { route.dispatch(name); });
        m_items.insert(name, action);
        m_automatic.insert(name, row.autoEnable);
    }
    return menu;
}

MenuBarTable buildMenuBar(QMenuBar& bar, std::span<const MenuSpec> menus, std::span<const MenuItemSpec> items,
                          const BuildContext& context, CommandRoute route)
{
    MenuBarTable table;
    for (const MenuSpec& spec : menus)
        table.appendMenu(bar, spec, items, context, route);
    // No hook is set on the new table yet, so items without autoEnable start disabled. A caller
    // that sets enableItems, or appends a menu later, must call refresh itself.
    table.refresh();
    return table;
}

QObject* childNamed(const QObject& parent, const QString& name)
{
    // A menu's items are its actions (a separator has no other object); a bar's children are its menus.
    if (const auto* menu = qobject_cast<const QMenu*>(&parent))
        for (QAction* action : menu->actions())
            if (action->objectName() == name)
                return action;
    // From a bar this finds a menu but not the items inside it; those take a second call with the
    // menu as parent.
    return parent.findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
}

}  // namespace zentyr::ui::builder
