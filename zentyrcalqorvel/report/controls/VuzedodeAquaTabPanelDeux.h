#pragma once
// The report window's strip of section tabs: an ordered collection of tabs wrapped into rows
// that fit the width (limit width - 10, a tab never split), rows centred and stacked with a
// one-pixel overlap on a rounded backdrop box, hit-tested with inclusive bounds, a tab
// selected on release only. ControlTop is the rows' height + 10, updated at each paint.
//
// Everything is composed in picBuffer, a picture with a mask kept while the size stays, and
// drawn in one step; a paint after a size change first erases the tab band down to the new
// ControlTop.
#include "zentyrcalqorvel/report/controls/MaskedPicture.h"
#include "zentyrcalqorvel/report/controls/VuzedodeAquaTabPanelDeuxRow.h"
#include "zentyrcalqorvel/report/controls/VuzedodeAquaTabPanelDeuxTab.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

namespace zentyr::qorvel::report {

class VuzedodeAquaTabPanelDeux : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint64 BorderCornerRadius READ BorderCornerRadius WRITE setBorderCornerRadius)
    Q_PROPERTY(qint64 TabBorderRadius READ TabBorderRadius WRITE setTabBorderRadius)
    Q_PROPERTY(QColor Color_BG READ Color_BG WRITE setColor_BG)
    Q_PROPERTY(QColor Color_Border READ Color_Border WRITE setColor_Border)
    Q_PROPERTY(QColor Color_Tab_Active READ Color_Tab_Active WRITE setColor_Tab_Active)
    Q_PROPERTY(QColor Color_Tab_Inactive READ Color_Tab_Inactive WRITE setColor_Tab_Inactive)
    Q_PROPERTY(QColor Color_Tab_Border_Active READ Color_Tab_Border_Active WRITE setColor_Tab_Border_Active)
    Q_PROPERTY(QColor Color_Tab_Border_Inactive READ Color_Tab_Border_Inactive WRITE setColor_Tab_Border_Inactive)
    Q_PROPERTY(QColor Color_Text_Active READ Color_Text_Active WRITE setColor_Text_Active)
    Q_PROPERTY(QColor Color_Text_Inactive READ Color_Text_Inactive WRITE setColor_Text_Inactive)
    Q_PROPERTY(bool UseSystemColors READ UseSystemColors WRITE setUseSystemColors)
    Q_PROPERTY(QString TabNames READ TabNames WRITE setTabNames)
    Q_PROPERTY(qint64 TabValue READ TabValue WRITE setTabValue)
    Q_PROPERTY(qint64 ControlTop READ ControlTop)
public:
    using Tab = VuzedodeAquaTabPanelDeuxTab;
    using Row = VuzedodeAquaTabPanelDeuxRow;

    explicit VuzedodeAquaTabPanelDeux(QWidget* parent = nullptr);

    // Each setter but UseSystemColors asks for a repaint.
    int64_t BorderCornerRadius() const { return mBorderCornerRadius; }
    void setBorderCornerRadius(int64_t radius);
    int64_t TabBorderRadius() const { return mTabBorderRadius; }
    void setTabBorderRadius(int64_t radius);
    QColor Color_BG() const { return mColor_BG; }
    void setColor_BG(const QColor& colour) { setColour(mColor_BG, colour); }
    QColor Color_Border() const { return mColor_Border; }
    void setColor_Border(const QColor& colour) { setColour(mColor_Border, colour); }
    QColor Color_Tab_Active() const { return mColor_Tab_Active; }
    void setColor_Tab_Active(const QColor& colour) { setColour(mColor_Tab_Active, colour); }
    QColor Color_Tab_Inactive() const { return mColor_Tab_Inactive; }
    void setColor_Tab_Inactive(const QColor& colour) { setColour(mColor_Tab_Inactive, colour); }
    QColor Color_Tab_Border_Active() const { return mColor_Tab_Border_Active; }
    void setColor_Tab_Border_Active(const QColor& colour) { setColour(mColor_Tab_Border_Active, colour); }
    QColor Color_Tab_Border_Inactive() const { return mColor_Tab_Border_Inactive; }
    void setColor_Tab_Border_Inactive(const QColor& colour) { setColour(mColor_Tab_Border_Inactive, colour); }
    QColor Color_Text_Active() const { return mColor_Text_Active; }
    void setColor_Text_Active(const QColor& colour) { setColour(mColor_Text_Active, colour); }
    QColor Color_Text_Inactive() const { return mColor_Text_Inactive; }
    void setColor_Text_Inactive(const QColor& colour) { setColour(mColor_Text_Inactive, colour); }
    // On: every paint first writes the fixed palette into the colours.
    bool UseSystemColors() const { return mUseSystemColors; }
    void setUseSystemColors(bool on) { mUseSystemColors = on; }
    // Appends a tab per non-blank piece between commas, caption as split (untrimmed).
    const QString& TabNames() const { return mTabNames; }
    void setTabNames(const QString& names);
    // Any value; every assignment raises ValueChanged.
    int64_t TabValue() const { return mValue; }
    void setTabValue(int64_t value);
    int64_t ControlTop() const { return mControlTop; }

    virtual void AddTab(std::shared_ptr<Tab> tab);
    // One tab per name, trimmed; empty names give empty captions.
    virtual void AddTab(const QStringList& names);
    virtual void AddTab(const QString& commaSeparated);
    // The colour steps clamp each channel to 0..255.
    virtual QColor Color_Darken(const QColor& colour, int64_t amount) const;
    virtual QColor Color_Lighten(const QColor& colour, int64_t amount) const;
    // Both paint the whole surface (a picture's plane).
    virtual void Draw_Gradient(QImage& surface, const QColor& first, const QColor& second, bool vertical) const;
    virtual void Draw_RoundRectGradient(QImage& surface, const QColor& first, const QColor& second, int64_t left,
                                        int64_t top, int64_t corner) const;
    // A position outside 0 .. the number of tabs is taken as the nearest end; no tab, no change.
    virtual void InsertTab(int64_t position, std::shared_ptr<Tab> tab);
    virtual void RemoveAllTabs();
    virtual void RemoveTab(int64_t position);
    virtual QString TabName(int64_t position) const;

    const std::vector<std::shared_ptr<Tab>>& tabs() const { return Tabs; }
    // The rows of the last paint, with the positions hit testing uses.
    const std::vector<std::shared_ptr<Row>>& rows() const { return Rows; }

signals:
    void ValueChanged();
    void ControlTopChanged();
    void MouseEnterTab(qint64 index);
    void MouseExitTab(qint64 index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setColour(QColor& field, const QColor& colour);
    void Fix_Indices();
    int64_t Get_TabFromXY(int64_t x, int64_t y) const;
    void KillAllRows();
    void TabsToRows();
    // The paint pass and its parts.
    void Repaint();
    void Colors_Set();
    void Draw_BackDrop();
    MaskedPicture Draw_Border_Shadow() const;
    MaskedPicture Draw_Tab_Shadow(int64_t width, int64_t height) const;

    int64_t mBorderCornerRadius = 0;
    int64_t mTabBorderRadius = 0;
    QColor mColor_BG = Qt::black, mColor_Border = Qt::black;
    QColor mColor_Tab_Active = Qt::black, mColor_Tab_Inactive = Qt::black;
    QColor mColor_Tab_Border_Active = Qt::black, mColor_Tab_Border_Inactive = Qt::black;
    QColor mColor_Text_Active = Qt::black, mColor_Text_Inactive = Qt::black;
    bool mUseSystemColors = false;
    QString mTabNames;
    int64_t mValue = 0;
    int64_t mControlTop = 0;

    std::vector<std::shared_ptr<Tab>> Tabs;
    std::vector<std::shared_ptr<Row>> Rows;
    int64_t LastMouseOver = -1;
    MaskedPicture picBuffer;
};

}  // namespace zentyr::qorvel::report
