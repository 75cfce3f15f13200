#pragma once
// One tab of the section tab panel: its caption, its panel, its size measured from the caption
// in the surface's default font (Width = trunc(caption width + 10), Height = trunc(height
// wrapped at 999 + 7)) and its face, composed of the body, a lighter lower half, a gloss, the
// shape and border by its place in the row (Position), and the centred caption.
#include "zentyrcalqorvel/report/controls/MaskedPicture.h"

#include <QPointer>
#include <QString>

#include <cstdint>

namespace zentyr::qorvel::report {

class VuzedodeAquaTabPanelDeux;

class VuzedodeAquaTabPanelDeuxTab {
public:
    explicit VuzedodeAquaTabPanelDeuxTab(const QString& text = {});
    virtual ~VuzedodeAquaTabPanelDeuxTab() = default;

    int64_t Index = 0;
    int64_t Position = 0;  // 0 first of several, 1 middle, 2 last of several, 3 alone
    int64_t X = 0;         // left edge of the face in its row picture

    const QString& Text() const { return mText; }
    // Asks the panel, if any, to repaint.
    void setText(const QString& text);
    VuzedodeAquaTabPanelDeux* Parent() const;
    // Asks the panel to repaint.
    void setParent(VuzedodeAquaTabPanelDeux& panel);

    // Measured again on every read.
    virtual int64_t Width() const;
    virtual int64_t Height() const;

    // The face, Width x Height with its mask; null without a panel, whose selection and
    // colours it shows.
    virtual MaskedPicture Draw() const;

private:
    MaskedPicture Draw_Tab_Border(const VuzedodeAquaTabPanelDeux& panel, int64_t w, int64_t h) const;

    QString mText;
    QPointer<VuzedodeAquaTabPanelDeux> mParent;
};

}  // namespace zentyr::qorvel::report
