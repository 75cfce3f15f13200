#pragma once
// The viewer of our own help pages: pages, pictures and style sheets are read only from its
// help folder (nothing from the network, no file outside it, also through a link or "..").
// A clicked link that stays inside the folder opens here, an http or https link goes to the
// web opener, anything else (file: elsewhere, javascript:, data:) does nothing. Until it is
// given its folder it loads nothing at all.
#include <QTextBrowser>
#include <QUrl>

#include <functional>

namespace zentyr::ui {

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    using WebOpener = std::function<void(const QUrl& link)>;

    explicit HelpBrowser(QWidget* parent = nullptr);

    void confineTo(const QString& helpFolder, WebOpener openWeb);
    QString helpFolder() const { return m_root; }
    // The local file of a link or resource name inside the help folder; empty otherwise.
    QString fileInside(const QUrl& name) const;

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void follow(const QUrl& link);

    QString m_root;  // canonical, without a trailing "/"
    WebOpener m_openWeb;
};

}  // namespace zentyr::ui
