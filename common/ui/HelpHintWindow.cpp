#include "common/ui/HelpHintWindow.h"

#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QTextEdit>

namespace zentyr::ui {
namespace {

using namespace builder;

constexpr WindowSpec kWindowSpec =
    window(1024, 50).sizable().limits({10, 10}, {32000, 32000}).boxes(true, false, false);
constexpr ControlSpec kControls[] = {
    control("Log", kind::TextArea, {0, 0, 1024, 50}).anchoredTo(kAllEdges),
};
const DeclareWindow kDeclared{declare("HelpHintWindow", &kWindowSpec, {kControls})};

}  // namespace

HelpHintWindow::HelpHintWindow(const BuildContext& context, const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpHintWindow"));
    m_controls = build(*this, context, kWindowSpec, {kControls});
    setWindowTitle(title);
    Log()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

QTextEdit* HelpHintWindow::Log() const { return m_controls.get<QTextEdit>(u"Log"); }

}  // namespace zentyr::ui
