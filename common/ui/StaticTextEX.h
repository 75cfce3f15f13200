#pragma once
// The clickable caption of a check box or radio button: a press on it selects the radio
// button or flips the check box of its own pane (or window) named by LinkCtl (any letter case) and, when 0 or more,
// LinkCtlIndex (the control's "controlIndex"), as a press on the control would: partners are
// deselected and the control's action runs. An empty LinkCtl makes it a plain label. With
// MouseDownOnTextOnly only a press within the text's one-line width counts.
#include <QLabel>

namespace zentyr::ui {

class StaticTextEX : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString LinkCtl READ linkCtl WRITE setLinkCtl)
    Q_PROPERTY(qlonglong LinkCtlIndex READ linkCtlIndex WRITE setLinkCtlIndex)
    Q_PROPERTY(bool MouseDownOnTextOnly READ mouseDownOnTextOnly WRITE setMouseDownOnTextOnly)
public:
    explicit StaticTextEX(QWidget* parent = nullptr);

    QString linkCtl() const { return m_linkCtl; }
    void setLinkCtl(const QString& name) { m_linkCtl = name; }
    qlonglong linkCtlIndex() const { return m_linkCtlIndex; }
    void setLinkCtlIndex(qlonglong index) { m_linkCtlIndex = index; }
    bool mouseDownOnTextOnly() const { return m_textOnly; }
    void setMouseDownOnTextOnly(bool on) { m_textOnly = on; }

    // The press at x (label coordinates): true when the label takes it.
    bool Event_MouseDown(int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int textWidth() const;

    QString m_linkCtl;
    qlonglong m_linkCtlIndex = -1;
    bool m_textOnly = true;
};

}  // namespace zentyr::ui
