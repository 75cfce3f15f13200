#pragma once
// Read-only rich text whose web and mail links are coloured, underlined and open on a click:
// the link under the press opens when the button is released inside the control. A link is
// known by its style alone (underlined, in the link or hover colour). Only http, https and
// mailto links are ever handed on: the text comes from downloaded release notes.
#include <QColor>
#include <QSet>
#include <QTextEdit>
#include <QTextFragment>

#include <functional>
#include <optional>

namespace zentyr::ui {

class StyledStaticText : public QTextEdit {
    Q_OBJECT
public:
    /// Opens a link; web links go to SystemServices::openWebLink, mail links to the mail call.
    using Opener = std::function<void(const QString& link)>;

    explicit StyledStaticText(QWidget* parent = nullptr);

    void setOpeners(Opener web, Opener mail);
    void setText(const QString& text);

    QColor URLColor{0x00, 0x80, 0xFF};
    QColor URLHoverColor{0x66, 0xFF, 0xFF};

    /// The link text of the style run holding character p, if that run is a link.
    std::optional<QString> linkAt(int p) const;
    /// Whether a press there is the control's: not in the scroll bar's strip.
    bool takesPressAt(QPoint point) const;
    /// The character position of a point in the control, minus one.
    int charPosAt(QPoint point) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void evaluateLinks();
    std::optional<QTextFragment> runAt(int p) const;
    bool isLink(const QTextFragment& run) const;
    bool strictlyInside(QPoint point) const;
    void open(const QString& link) const;

    QSet<QString> m_links;  // every link text seen, never cleared
    QString m_evaluated;    // the text last styled
    bool m_evaluating = false;
    int m_charPos = 0;
    bool m_pressTaken = false;
    Opener m_web, m_mail;
};

}  // namespace zentyr::ui
