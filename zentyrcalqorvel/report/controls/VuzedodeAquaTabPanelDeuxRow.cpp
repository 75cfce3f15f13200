/*
 * Measures a row from its tabs and joins their faces into one picture, leaving in each drawn tab
 * the offset that hit testing adds to the row's X.
 */
#include "zentyrcalqorvel/report/controls/VuzedodeAquaTabPanelDeuxRow.h"

#include "zentyrcalqorvel/report/controls/VuzedodeAquaTabPanelDeuxTab.h"

#include <QPainter>

namespace zentyr::qorvel::report {

int64_t VuzedodeAquaTabPanelDeuxRow::Width()
{
    mWidth = 0;
    for (const auto& tab : Tabs)
        mWidth += tab->Width();
    return mWidth;
}

int64_t VuzedodeAquaTabPanelDeuxRow::Height()
{
    for (const auto& tab : Tabs)
        mHeight = std::max(mHeight, tab->Height());
    return mHeight;
}

MaskedPicture VuzedodeAquaTabPanelDeuxRow::Draw()
{
    MaskedPicture picture{int(Width()), int(Height())};
    const size_t n = Tabs.size();
    int x = 0;
    for (size_t i = 0; i < n; ++i) {
        VuzedodeAquaTabPanelDeuxTab& tab = *Tabs[i];
        // Set before tab.Draw, which picks shape and border from it: three tabs get 0, 1, 2, a
        // single one 3.
        if (i == 0)
            tab.Position = n > 1 ? 0 : 3;
        else
            tab.Position = i == n - 1 ? 2 : 1;
        const MaskedPicture face = tab.Draw();
        // A tab without a panel has a null face and takes no room in the picture.
        if (face.isNull())
            continue;
        face.drawOnto(picture.colour(), QPoint(x, 0));
        QPainter(&picture.mask()).drawImage(x, 0, face.mask());
        tab.X = x;
        x += face.width();
    }
    return picture;
}

}  // namespace zentyr::qorvel::report
