/*
 * Binds kind names to factories, so that a registry can build the help-on-hover and other custom
 * controls by name. A factory gets the parent, the control's spec and the build context when it is
 * called; these ignore the spec, and the help controls and the status indicator draw on the
 * context.
 */
#include "common/ui/CustomControlKinds.h"

#include "common/ui/HelpBrowser.h"
#include "common/ui/HelpOnHover.h"
#include "common/ui/StatusIndicatorControl.h"
#include "common/ui/VektToolButton.h"
#include "common/ui/builder/KindRegistry.h"

namespace zentyr::ui {
namespace {

using builder::BuildContext;
using builder::ControlSpec;

// T needs a constructor taking (context.help, parent) and has to derive from QObject. The lambda
// captures nothing: help comes from the context of the build at hand, not from the time of
// registration.
template <class T>
builder::KindRegistry::Factory withHelp()
{
    return [](QWidget* parent, const ControlSpec&, const BuildContext& context) -> QObject* {
        return new T(context.help, parent);
    };
}

}  // namespace

void registerCustomControlKinds(builder::KindRegistry& kinds)
{
    kinds.add("HelpCanvas", withHelp<HelpCanvas>());
    kinds.add("HelpPushButton", withHelp<HelpPushButton>());
    kinds.add("HelpPopupMenu", withHelp<HelpPopupMenu>());
    kinds.add("HelpRowsPopupMenu", withHelp<HelpRowsPopupMenu>());
    kinds.add("HelpMultiPopupMenu", withHelp<HelpMultiPopupMenu>());
    kinds.add("HelpRectangle", withHelp<HelpRectangle>());
    kinds.add("HelpRectangleOrrin", withHelp<HelpRectangleOrrin>());
    kinds.add("MultiPopupMenu", [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
        return new MultiPopupMenu(parent);
    });
    kinds.add("VektToolButton", [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
        return new VektToolButton(parent);
    });
    kinds.add("HelpBrowser", [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
        return new HelpBrowser(parent);
    });
    // Takes the whole context, not just its help router as the withHelp kinds do.
    kinds.add("StatusIndicatorControl",
              [](QWidget* parent, const ControlSpec&, const BuildContext& context) -> QObject* {
                  return new StatusIndicatorControl(context, parent);
              });
}

}  // namespace zentyr::ui
