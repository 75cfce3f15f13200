#include "common/ui/builder/MenuTable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

namespace zentyr::ui::builder {

bool CommandRoute::dispatch(const QString& item) const
{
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
    portable.replace(command, QStringLiteral("Ctrl"));
    return QKeySequence::fromString(portable, QKeySequence::PortableText);
}

void MenuBarTable::refresh() const
{
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        it.value()->setEnabled(m_automatic.value(it.key()));
    if (enableItems)
        enableItems(*this);
}

MenuBarTable buildMenuBar(QMenuBar& bar, std::span<const MenuSpec> menus, std::span<const MenuItemSpec> items,
                          const BuildContext& context, CommandRoute route)
{
    MenuBarTable table;
    QHash<QString, QMenu*> byName;
    for (const MenuSpec& spec : menus) {
        QMenu* menu = bar.addMenu(context.resolve(spec.title));
        menu->setObjectName(QString::fromUtf8(spec.name));
        byName.insert(menu->objectName(), menu);
    }
    for (const MenuItemSpec& spec : items) {
        QMenu* menu = byName.value(QString::fromUtf8(spec.menu));
        if (!menu)
            continue;
        const QString name = QString::fromUtf8(spec.name);
        if (name == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(context.resolve(spec.title));
        action->setObjectName(name);
        action->setShortcut(shortcutFrom(spec.shortcut));
        QObject::connect(action, &QAction::triggered, &bar, [route, name] { route.dispatch(name); });
        table.m_items.insert(name, action);
        table.m_automatic.insert(name, spec.autoEnable);
    }
    table.refresh();
    return table;
}

}  // namespace zentyr::ui::builder
