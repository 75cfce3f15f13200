#pragma once
// Three flat 24 x 24 buttons side by side as one zoom-mode selector: zoom in (mode 1), zoom
// out (2), actual size (0, selected at creation). The buttons do not latch: only the panel
// sets their selection. ZoomValue is read from the selections each time.
#include <QToolButton>
#include <QWidget>

#include <cstdint>

namespace zentyr::ui::builder {
class PictureCache;
}

namespace zentyr::qorvel::report {

// A flat bevel button whose selected state (Value) only code changes.
class ZoomButton : public QToolButton {
    Q_OBJECT
public:
    explicit ZoomButton(QWidget* parent = nullptr);
    bool Value() const { return isChecked(); }
    void setValue(bool selected) { setChecked(selected); }

protected:
    void nextCheckState() override {}
    void paintEvent(QPaintEvent* event) override;
};

class ZoomPanel : public QWidget {
    Q_OBJECT
public:
    // Icons come from the cache by name (reportControlPicture draws them); without one they
    // are drawn here.
    explicit ZoomPanel(ui::builder::PictureCache* pictures = nullptr, QWidget* parent = nullptr);

    ZoomButton* btnZoomIn() const { return m_in; }
    ZoomButton* btnZoomNone() const { return m_none; }
    ZoomButton* btnZoomOut() const { return m_out; }

    int64_t ZoomValue() const;

signals:
    void ValueChanged(int64_t mode);

private:
    void btnZoomIn_Action();
    void btnZoomNone_Action();
    void btnZoomOut_Action();

    ZoomButton* m_in;
    ZoomButton* m_out;
    ZoomButton* m_none;
};

}  // namespace zentyr::qorvel::report
