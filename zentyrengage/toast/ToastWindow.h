#pragma once
// The toast's window: frameless, a tool window above ordinary windows, shown without taking
// focus, white with a 1-point red outline. A press outside the buttons moves it.
#include <QColor>
#include <QRectF>
#include <QWidget>

#include <memory>

namespace zentyr::engage {

class DraggableContentView final : public QWidget {
    Q_OBJECT
public:
    explicit DraggableContentView(QWidget* parent = nullptr);

signals:
    /// Before the window system is asked to move the window.
    void moveRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

class ToastWindow final : public QWidget {
public:
    inline static const QColor outlineColor{191, 51, 58};

    /// At `frame` (rounded to whole points), holding `content` at its top left.
    ToastWindow(const QRectF& frame, std::unique_ptr<QWidget> content);
    DraggableContentView* contentView() const { return m_contentView; }
    QWidget* toastContent() const { return m_toastContent; }

private:
    DraggableContentView* m_contentView;
    QWidget* m_toastContent;
};

}  // namespace zentyr::engage
