/*
 * Shows help pages from a single folder and decides where each clicked link goes. Both ways to a
 * file, loadResource for pages and their resources and follow for clicks, pass through fileInside,
 * which answers with a path under m_root or nothing. confineTo sets that root, and while it is
 * empty every file is refused.
 */
#include "common/ui/HelpBrowser.h"

#include "common/base/RegularFile.h"

#include <QDir>
#include <QFileInfo>

namespace zentyr::ui {

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // With its own navigation off the browser still emits anchorClicked, so follow decides about
    // each click.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::follow);
}

void HelpBrowser::confineTo(const QString& helpFolder, WebOpener openWeb)
{
    // A folder that does not exist has an empty canonical path, which leaves the browser without a
    // root.
    const QString canonical = QFileInfo(helpFolder).canonicalFilePath();
    m_root = canonical == u"/" ? QString() : canonical;  // the whole disk is no help folder
    m_openWeb = std::move(openWeb);
    setSearchPaths(m_root.isEmpty() ? QStringList() : QStringList{m_root});
}

QString HelpBrowser::fileInside(const QUrl& name) const
{
    if (m_root.isEmpty())
        return {};
    QUrl url = name;
    if (url.isRelative()) {
        // From /h/a/x.htm, "../p.png" becomes /h/p.png; before any page is shown, names resolve
        // against the root.
        const QUrl base = source().isValid() ? source() : QUrl::fromLocalFile(m_root + u'/');
        url = base.resolved(name);
    }
    if (!url.isLocalFile())
        return {};
    // The real file, links followed: a link inside the folder may not lead out of it.
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    // The added slash keeps a sibling out: with root /h/en, the file /h/en2/x.htm does not match.
    if (file.isEmpty() || !file.startsWith(m_root + u'/'))
        return {};
    return file;
}

QVariant HelpBrowser::loadResource(int, const QUrl& name)
{
    // Never an empty QVariant: the document would then try the name itself.
    const QString file = fileInside(name);
    if (file.isEmpty())
        return QByteArray();
    auto bytes = base::readRegularFile(file);
    return bytes ? bytes.value() : QByteArray();
}

void HelpBrowser::follow(const QUrl& link)
{
    const QString scheme = link.scheme().toLower();
    if (scheme == u"http" || scheme == u"https") {
        if (m_openWeb)
            m_openWeb(link);
        return;
    }
    if (!link.isRelative() && !link.isLocalFile())
        return;
    const QString file = fileInside(link);
    if (file.isEmpty())
        return;
    QUrl target = QUrl::fromLocalFile(file);
    const QUrl resolved = link.isRelative() ? source().resolved(link) : link;
    // The canonical path carries no fragment, so it is put back to let "page.htm#part" scroll to
    // its anchor.
    target.setFragment(resolved.fragment());
    setSource(target);
}

}  // namespace zentyr::ui
