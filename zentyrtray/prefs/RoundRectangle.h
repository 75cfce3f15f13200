#pragma once
// The rounded rectangle of the preferences dialog's page frame and start-up well: a filled
// rectangle with a border and corner ovals of the given size.
#include "common/ui/builder/Canvas.h"

namespace zentyr::ui::builder {
class KindRegistry;
}

namespace zentyr::tray {

class RoundRectangle : public ui::builder::RectangleShape {
    Q_OBJECT
    Q_PROPERTY(int ovalWidth READ ovalWidth WRITE setOvalWidth)
    Q_PROPERTY(int ovalHeight READ ovalHeight WRITE setOvalHeight)
public:
    static constexpr const char* kKind = "RoundRectangle";
    explicit RoundRectangle(QWidget* parent = nullptr) : RectangleShape(parent) {}

    int ovalWidth() const { return m_ovalWidth; }
    int ovalHeight() const { return m_ovalHeight; }
    void setOvalWidth(int width) { m_ovalWidth = width; }
    void setOvalHeight(int height) { m_ovalHeight = height; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_ovalWidth = 8, m_ovalHeight = 8;
};

// The kinds of the preferences dialog, added to the utility's registry.
void registerPreferencesKinds(ui::builder::KindRegistry& kinds);

}  // namespace zentyr::tray
