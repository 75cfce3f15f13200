/*
 * Turns a request for help on a control or a wizard page into a loaded page, and while Control is
 * held also shows a small window naming the path. Both kinds of request, and those coming through
 * the router, end in show, which picks the page or the blank one and then reports the result to
 * ShowHelpHint. DisplayHelpFile is a separate path that runs a page in the help window's engine.
 * The wiring's callbacks are tested before they are called, and the viewer is a QPointer, so
 * requests before Init or after the viewer has gone load nothing.
 */
#include "zentyrcalqorvel/app/InteractiveHelp.h"

#include "common/texts/HelpFiles.h"
#include "common/ui/CopyPasteTextField.h"
#include "common/ui/HelpHintWindow.h"
#include "common/ui/HelpViewer.h"
#include "common/ui/builder/ControlTable.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QTextEdit>
#include <QWidget>

namespace zentyr::qorvel {

InteractiveHelp::InteractiveHelp(InteractiveHelpWiring wiring) : m_wiring(std::move(wiring)) {}
InteractiveHelp::~InteractiveHelp() = default;

void InteractiveHelp::Init(QTextBrowser* viewer) { m_viewer = viewer; }

QString InteractiveHelp::windowName(const QWidget& window)
{
    if (!window.objectName().isEmpty())
        return window.objectName();
    const QString className = QString::fromLatin1(window.metaObject()->className());
    // Without a colon lastIndexOf gives -1, so mid(0) keeps the whole name; "zentyr::ui::Chart"
    // gives "Chart".
    return className.mid(className.lastIndexOf(QLatin1Char(':')) + 1);
}

QString InteractiveHelp::helpPathText(const QString& window, const QString& control) const
{
    const QString language = m_wiring.language ? m_wiring.language() : QString();
    const QString folder = m_wiring.fMyHelp ? QFileInfo(*m_wiring.fMyHelp).absoluteFilePath() : QString();
    // Only text is joined here and the disk is not consulted, so a path comes back for a missing
    // page too. Only the window part loses its extension.
    return folder + QLatin1Char('/') + language + QStringLiteral("/Interactive/") + base::withoutExtension(window) +
        QLatin1Char('/') + control + QStringLiteral(".htm");
}

void InteractiveHelp::show(const QString& window, const QString& control)
{
    const base::HelpLocation location{std::nullopt, m_wiring.fMyHelp,
                                      m_wiring.language ? m_wiring.language() : QString()};
    const base::Folder file = base::Utils::GetControlHelpFile(location, window, control);
    const bool found = file && QFileInfo(*file).isFile();
    // A page that is found while there is no viewer takes neither branch: nothing is loaded or
    // blanked, but the hint below still reports it as found.
    if (found && m_viewer)
        (void)ui::LoadHelpPage(m_viewer, *file);
    else if (!found)
        SetToBlank();
    ShowHelpHint((found ? QStringLiteral("Help file found:") : QStringLiteral("Help file missing:")) +
                 QLatin1Char('\n') + helpPathText(window, control));
}

void InteractiveHelp::DisplayControlHelp(const QWidget* window, const QObject& control)
{
    if (!window)
        return;
    show(windowName(*window), ui::builder::helpName(&control));
}

void InteractiveHelp::DisplayWizardPageHelp(const QString& name) { show(name, name); }

void InteractiveHelp::SetToBlank()
{
    if (!m_wiring.fMyHelp)
        return;
    const QString blank = QDir(*m_wiring.fMyHelp).filePath(QStringLiteral("Blank.htm"));
    // Without a Blank.htm the viewer keeps the page it had.
    if (m_viewer && QFileInfo(blank).isFile())
        (void)ui::LoadHelpPage(m_viewer, blank);
}

void InteractiveHelp::ShowHelpHint(const QString& hint)
{
    // The key is asked first, so with Control up no hint window is made and an existing one is
    // left as it is.
    if (!m_wiring.controlKeyDown || !m_wiring.controlKeyDown() || !m_wiring.build)
        return;
    // Made at the first hint and reused. The title is taken only here, so a later configure does
    // not change it on an existing window.
    if (!m_hint)
        m_hint = std::make_unique<ui::HelpHintWindow>(*m_wiring.build, m_wiring.hintTitle);
    m_hint->Log()->setPlainText(hint);
    m_hint->resize(1024, 50);
    // Placed after the resize, so that the callback works with the final size.
    if (m_wiring.placeHint)
        m_wiring.placeHint(*m_hint);
    m_hint->show();
}

ui::HelpHintWindow* InteractiveHelp::hintWindow() const { return m_hint.get(); }

void InteractiveHelp::DisplayHelpFile(const QString& name)
{
    const QString language = m_wiring.language ? m_wiring.language() : QString();
    const base::Folder file = base::childOf(base::childOf(m_wiring.fHelpFolder, language), name);
    ui::HelpEngine* engine = m_wiring.helpEngine ? m_wiring.helpEngine() : nullptr;
    // Both an existing page and an engine are needed; lacking either, the message below is shown.
    if (file && QFileInfo(*file).isFile() && engine) {
        engine->Run(*file);
        return;
    }
    if (m_wiring.showMessage)
        m_wiring.showMessage(QStringLiteral("Couldn't locate Help file named ") + language + QLatin1Char('/') + name +
                             QLatin1Char('.'));
}

ui::builder::HelpRouter InteractiveHelp::router()
{
    ui::builder::HelpRouter::Wiring wiring;
    wiring.helpOn = [] { return true; };
    wiring.mainWindowActive = [] { return true; };
    // The router keeps this object's address, so it must not be used after the object is
    // destroyed.
    wiring.showControlHelp = [this](QObject& window, const QString& controlName) {
        if (const auto* widget = qobject_cast<const QWidget*>(&window))
            show(windowName(*widget), controlName);
    };
    ui::builder::HelpRouter router(std::move(wiring));
    ui::builder::HelpRouter::ByControl byControl;
    byControl.asks = [](const QObject& control) { return !qobject_cast<const ui::CopyPasteTextField*>(&control); };
    // A control belongs to its top-level window, however deeply it is nested; an object that is
    // not a widget has no page.
    byControl.pageOf = [](const QObject& control) -> QObject* {
        const auto* widget = qobject_cast<const QWidget*>(&control);
        return widget ? widget->window() : nullptr;
    };
    router.setByControl(std::move(byControl));
    return router;
}

}  // namespace zentyr::qorvel
