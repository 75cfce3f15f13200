#include "common/ui/builder/TableCheck.h"

#include "common/ui/builder/KindRegistry.h"

#include <QSet>

namespace zentyr::ui::builder {
namespace {

std::vector<WindowDeclaration>& registry()
{
    static std::vector<WindowDeclaration> windows;
    return windows;
}

std::vector<MenuBarDeclaration>& menuBarRegistry()
{
    static std::vector<MenuBarDeclaration> bars;
    return bars;
}

bool keyResolves(const TextRef& text, const TextResolver& texts)
{
    return text.source != TextRef::Source::Key || (texts && texts(QString::fromUtf8(text.text)));
}

bool readableShortcut(const char* text)
{
    const QKeySequence keys = shortcutFrom(text);
    if (keys.isEmpty())
        return false;
    for (int i = 0; i < keys.count(); ++i)
        if (keys[i].key() == Qt::Key_unknown)
            return false;
    return true;
}

QString memberName(const QString& name, int index)
{
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

class Checker {
public:
    Checker(const WindowDeclaration& window, const KindRegistry& kinds, const TextResolver& texts)
        : m_window(window), m_kinds(kinds), m_texts(texts)
    {
    }

    QStringList run()
    {
        if (m_window.window)
            checkText(m_window.window->title, QStringLiteral("the window title"));
        for (std::span<const ControlSpec> rows : m_window.controls)
            for (const ControlSpec& row : rows)
                checkRow(row);
        for (const BindingInfo& binding : m_window.bindings)
            checkBinding(binding);
        return m_problems;
    }

private:
    void fault(const QString& what) { m_problems << m_window.name + QStringLiteral(": ") + what; }

    void checkText(const TextRef& text, const QString& where)
    {
        if (text.source != TextRef::Source::Key)
            return;
        const QString key = QString::fromUtf8(text.text);
        if (!m_texts || !m_texts(key))
            fault(QStringLiteral("%1 names the unknown text key \"%2\"").arg(where, key));
    }

    void checkRow(const ControlSpec& row)
    {
        const QString name = QString::fromUtf8(row.name ? row.name : "");
        if (name.isEmpty()) {
            fault(QStringLiteral("a control without a name"));
            return;
        }
        if (!row.kind || !m_kinds.has(QString::fromUtf8(row.kind)))
            fault(QStringLiteral("%1 is of the unregistered kind \"%2\"")
                      .arg(name, QString::fromUtf8(row.kind ? row.kind : "")));
        if (row.parent) {
            const QString parent = memberName(QString::fromUtf8(row.parent), row.parentIndex);
            if (!m_declared.contains(parent.toLower()))
                fault(QStringLiteral("%1 is placed in %2, which is not declared before it").arg(name, parent));
        }
        checkText(row.caption, name + QStringLiteral("'s text"));
        checkText(row.tooltip, name + QStringLiteral("'s tooltip"));
        checkText(row.rowTexts, name + QStringLiteral("'s rows"));
        const int members = row.repeat > 0 ? row.repeat : 1;
        for (int m = 0; m < members; ++m) {
            const QString member = memberName(name, row.repeat > 0 ? row.index + m : row.index).toLower();
            if (m_declared.contains(member))
                fault(QStringLiteral("%1 is declared twice")
                          .arg(memberName(name, row.repeat > 0 ? row.index + m : row.index)));
            m_declared.insert(member);
        }
        m_names.insert(name);
    }

    void checkBinding(const BindingInfo& binding)
    {
        const QString target = binding.control ? QString::fromUtf8(binding.control) : QStringLiteral("the window");
        if (binding.control && !m_names.contains(QString::fromUtf8(binding.control)))
            fault(QStringLiteral("%1 is bound for %2 but not declared")
                      .arg(target, QString::fromUtf8(eventName(binding.event))));
        if (!binding.hasHandler)
            fault(QStringLiteral("%1's %2 has no handler").arg(target, QString::fromUtf8(eventName(binding.event))));
        else if (!binding.fitsEvent)
            fault(QStringLiteral("%1's %2 handler does not take that event")
                      .arg(target, QString::fromUtf8(eventName(binding.event))));
    }

    const WindowDeclaration& m_window;
    const KindRegistry& m_kinds;
    const TextResolver& m_texts;
    QSet<QString> m_declared;  // lower-cased "name" or "name(index)"
    QSet<QString> m_names;
    QStringList m_problems;
};

}  // namespace

const std::vector<WindowDeclaration>& declaredWindows() { return registry(); }

DeclareWindow::DeclareWindow(WindowDeclaration declaration) { registry().push_back(std::move(declaration)); }

QStringList checkWindow(const WindowDeclaration& window, const KindRegistry& kinds, const TextResolver& texts)
{
    return Checker(window, kinds, texts).run();
}

const std::vector<MenuBarDeclaration>& declaredMenuBars() { return menuBarRegistry(); }

DeclareMenuBar::DeclareMenuBar(MenuBarDeclaration declaration) { menuBarRegistry().push_back(std::move(declaration)); }

QStringList checkMenuBar(const MenuBarDeclaration& bar, const TextResolver& texts)
{
    QStringList problems;
    const auto fault = [&](const QString& what) { problems << bar.name + QStringLiteral(": ") + what; };
    QSet<QString> names;
    const auto named = [&](const QString& name) {
        if (names.contains(name.toLower()))
            fault(QStringLiteral("%1 is declared twice").arg(name));
        names.insert(name.toLower());
    };
    QSet<QString> menus;
    for (const MenuSpec& menu : bar.menus) {
        const QString name = QString::fromUtf8(menu.name);
        named(name);
        menus.insert(name);
        if (!keyResolves(menu.title, texts))
            fault(QStringLiteral("%1's title names the unknown text key \"%2\"")
                      .arg(name, QString::fromUtf8(menu.title.text)));
    }
    for (const MenuItemSpec& item : bar.items) {
        const QString name = QString::fromUtf8(item.name ? item.name : "");
        if (!menus.contains(QString::fromUtf8(item.menu)))
            fault(QStringLiteral("%1 is in the undeclared menu %2").arg(name, QString::fromUtf8(item.menu)));
        if (isSeparator(item)) {
            if (name == QLatin1String("-") || name.isEmpty())
                fault(QStringLiteral("a separator of %1 without a name").arg(QString::fromUtf8(item.menu)));
            if (item.shortcut)
                fault(QStringLiteral("the separator %1 has a shortcut").arg(name));
        } else if (!keyResolves(item.title, texts)) {
            fault(QStringLiteral("%1's text names the unknown text key \"%2\"")
                      .arg(name, QString::fromUtf8(item.title.text)));
        }
        if (!name.isEmpty() && name != QLatin1String("-"))
            named(name);
        if (item.shortcut && !readableShortcut(item.shortcut))
            fault(QStringLiteral("%1's shortcut \"%2\" cannot be read").arg(name, QString::fromUtf8(item.shortcut)));
    }
    return problems;
}

QStringList checkDeclaredWindows(const KindRegistry& kinds, const TextResolver& texts)
{
    QStringList problems;
    for (const WindowDeclaration& window : declaredWindows())
        problems << checkWindow(window, kinds, texts);
    for (const MenuBarDeclaration& bar : declaredMenuBars())
        problems << checkMenuBar(bar, texts);
    return problems;
}

}  // namespace zentyr::ui::builder
