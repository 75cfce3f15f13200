#pragma once
// The device preview's image list (kind "SoftProofListbox"): a one-column list whose cells the
// owner paints the background of, and whose pointer moves over the rows reach the owner as the
// list's own MouseMove (Qt delivers them to the scroll area's viewport). Drops are the
// owner's to accept.
#include <QListWidget>

#include <functional>

class QPainter;

namespace zentyr::ui::builder {
class KindRegistry;
}

namespace zentyr::proof {

class SoftProofListbox : public QListWidget {
    Q_OBJECT
public:
    // The owner's CellBackgroundPaint: fills the cell's background (the painter is clipped to
    // it, its origin at the cell's top left); the answer is ignored, the text is drawn over it.
    using CellBackgroundPaint = std::function<bool(QPainter& g, int row, int column)>;

    explicit SoftProofListbox(QWidget* parent = nullptr);

    void setCellBackgroundPaint(CellBackgroundPaint paint) { m_cellBackground = std::move(paint); }
    const CellBackgroundPaint& cellBackgroundPaint() const { return m_cellBackground; }

protected:
    bool viewportEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    CellBackgroundPaint m_cellBackground;
    bool m_forwarding = false;
};

// Adds "SoftProofListbox".
void registerSoftProofListboxKind(ui::builder::KindRegistry& kinds);

}  // namespace zentyr::proof
