#include "zentyrcalqorvel/windows/measuring/wndTarget.h"

#include "common/base/Utils.h"
#include "common/ui/DialogContext.h"
#include "common/ui/SvgPictures.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcalqorvel/app/QorvelIdentity.h"

#include <QPainter>

namespace zentyr::qorvel {
namespace {

using namespace ui::builder;

constexpr Binding<wndTarget> kBindings[] = {
    on(kWindow, Event::Open, &wndTarget::Event_Open),
};
const DeclareWindow kDeclared{declare("wndTarget", &kFullScreenSpec, {}, kBindings)};

QPixmap drawOutline() { return ui::svgPixmap(QStringLiteral(":/zentyrcalqorvel/pictures/ZentyrCOutline.svg")); }

}  // namespace

const QPixmap& outlinePicture()
{
    static const QPixmap picture = drawOutline();
    return picture;
}

wndTarget::wndTarget(const TestWindowServices& services)
    : FullScreenTestWindow(services), m_outline(services.outline ? services.outline() : outlinePicture())
{
    setObjectName(QStringLiteral("wndTarget"));
    build(*this, services.context->build, kFullScreenSpec, {}, kBindings);
}

void wndTarget::Event_Open()
{
    setWindowTitle(GetApplicationName() + QLatin1Char(' ') + base::Utils::GetApplicationVersion());
    coverDisplayUnderTest();
}

QPoint wndTarget::outlinePlace() const
{
    // Floating point, then toward zero: -40.5 is -40.
    return {static_cast<int>((width() - m_outline.width()) / 2.0),
            static_cast<int>((height() - m_outline.height()) / 2.0)};
}

void wndTarget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(outlinePlace(), m_outline);
}

}  // namespace zentyr::qorvel
