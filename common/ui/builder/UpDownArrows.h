#pragma once
// The framework's up/down arrows: two small arrow buttons, one above the other, raising Up or
// Down when pressed. Neither takes the keyboard focus.
#include <QWidget>

class QToolButton;

namespace zentyr::ui::builder {

class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

signals:
    void Up();
    void Down();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
};

}  // namespace zentyr::ui::builder
