/*
 * Gives the shared dialogs their texts and title from the program's context, and fills a kind
 * registry with this folder's controls. The registration stores factories only; controls come into
 * being when a factory is called with a parent and a context.
 */
#include "common/ui/DialogContext.h"

#include "common/base/Utils.h"
#include "common/ui/BetterLookingButton.h"
#include "common/ui/CopyPasteTextField.h"
#include "common/ui/CustomControlKinds.h"
#include "common/ui/MultiColumnListBox.h"
#include "common/ui/StaticTextEX.h"
#include "common/ui/StyledStaticText.h"
#include "common/ui/builder/KindRegistry.h"

namespace zentyr::ui {

QString DialogContext::text(const char* key) const { return build.resolve(builder::key(key)); }

QString dialogTitle(const DialogContext& context)
{
    // An empty std::function throws when called, so a program that wired no level counts as level
    // 2 and its title gets the "+". Only level 0 drops it.
    const int level = context.interfaceLevel ? context.interfaceLevel() : 2;
    return base::Utils::GetApplicationName(false) + (level == 0 ? QString() : QStringLiteral("+")) + QLatin1Char(' ') +
        base::Utils::GetApplicationVersion();
}

void registerSharedKinds(builder::KindRegistry& kinds)
{
    using builder::BuildContext;
    using builder::ControlSpec;
    kinds.add("StaticTextEX", [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
        return new StaticTextEX(parent);
    });
    kinds.add("BetterLookingButton", [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
        return new BetterLookingButton(parent);
    });
    kinds.add("BSSliderControl", [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
        return new BSSliderControl(parent);
    });
    // Unlike the other factories here, this one passes on the help router of the build context.
    kinds.add("CopyPasteTextField", [](QWidget* parent, const ControlSpec&, const BuildContext& context) -> QObject* {
        return new CopyPasteTextField(context.help, parent);
    });
    // Brings in the help-on-hover and other custom kinds, so a program calls registerSharedKinds
    // alone for both sets.
    registerCustomControlKinds(kinds);
    kinds.add("MultiColumnListBox", [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
        return new MultiColumnListBox(parent);
    });
    kinds.add("StyledStaticText", [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
        return new StyledStaticText(parent);
    });
}

}  // namespace zentyr::ui
