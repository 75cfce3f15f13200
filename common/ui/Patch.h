#pragma once
// The measurement colour patch: fills itself with the colour the colorimeter is about to
// read, or shows an instruction picture, with an optional text over the colour. The stored
// components are painted as raw device values: nothing is converted on the way, so what the
// display shows is exactly what was set. It hides the pointer while it lies over the middle,
// where the sensor sits, and shows it again elsewhere, on leaving and when its window closes.
// Setters only store: the owner calls Redraw.
#include "common/ui/DisplayColorSpaceSource.h"
#include "common/ui/DoubleBufferCanvas.h"

#include <QPixmap>
#include <QString>

#include <cstdint>
#include <optional>

namespace zentyr::ui {

class CursorControl;

// The middle of a patch at place, in window coordinates: 0.33 to 0.66 of its width and a
// quarter to three quarters of its height, bounds included.
bool pointerInMiddle(const QRect& place, const QPointF& pointer);

class Patch : public DoubleBufferCanvas {
    Q_OBJECT
    Q_PROPERTY(qlonglong mRed MEMBER mRed)
    Q_PROPERTY(qlonglong mGrn MEMBER mGrn)
    Q_PROPERTY(qlonglong mBlu MEMBER mBlu)
    Q_PROPERTY(qlonglong mType MEMBER mType)
    Q_PROPERTY(QString mMessage MEMBER mMessage)
public:
    Patch(CursorControl* cursor, DisplayColorSpaceSource* colorSpaces, QWidget* parent = nullptr);
    ~Patch() override;

    void SetColor(int64_t red, int64_t green, int64_t blue);
    void SetType(int64_t type) { mType = type; }
    void SetImage(const QPixmap& picture) { mImage = picture; }
    void SetMessage(const QString& text) { mMessage = text; }
    void UpdateNSColorSpace();
    void ShowHideMouse();
    void DrawColor(QPainter& g) const;
    void DrawImage(QPainter& g) const;
    void AdjustSize() {}
    void CheckPatchObject() {}

    const std::optional<PatchColorSpace>& colorSpace() const { return m_colorspace; }
    // True once a paint has drawn the type and colour as they are set now.
    bool drawnAsSet() const { return m_drawn == Drawn{mType, mRed, mGrn, mBlu}; }

    qlonglong mRed = 255;
    qlonglong mGrn = 255;
    qlonglong mBlu = 255;
    qlonglong mType = 0;
    QString mMessage;
    QPixmap mImage;

protected:
    void onOpen() override;
    void onChangeSize(QPainter& g, int& width, int& height) override;
    void onPaint(QPainter& g) override;

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Drawn {
        qlonglong type = -1, red = -1, green = -1, blue = -1;
        bool operator==(const Drawn&) const = default;
    };
    void showPointer();

    CursorControl* m_cursor;
    DisplayColorSpaceSource* m_colorSpaces;
    std::optional<PatchColorSpace> m_colorspace;
    QWidget* m_watchedWindow = nullptr;
    Drawn m_drawn;
};

}  // namespace zentyr::ui
