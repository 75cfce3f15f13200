/*
 * Lets a page drive its embedded display chooser through one interface, and supplies the small
 * steps around it: pressing Next, picking the display's picture, building its technology line and
 * filling in a question box. DetourChooser owns a wrapper made at attach, and the wrapper merely
 * watches the control, so the control may be destroyed first. Until attach has supplied a chooser,
 * entering and following do nothing, while leaving and committing answer true. The free functions
 * keep no state between calls.
 */
#include "zentyrcal/pages/SettingsPageSteps.h"

#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/pages/DisplayTechnologyLine.h"
#include "zentyrcal/pages/SelectMonitorControl.h"

#include "common/store/device/SensorMode.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/ui/NetbookControls.h"
#include "common/ui/OKCancelDialog.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPointer>

namespace zentyr::pages {
namespace {

namespace codes = store::gamma_codes;

// The embedded chooser as the page drives it.
class EmbeddedChooser : public DisplayChooser {
public:
    explicit EmbeddedChooser(SelectMonitorControl& chooser) : m_chooser(&chooser) {}
    void OnSetActive() override
    {
        if (m_chooser)
            m_chooser->OnSetActive();
    }
    // With the control gone there is nothing left to refuse, so the answer is true; a false here
    // would hold the user on the page.
    bool OnKillActive() override { return !m_chooser || m_chooser->OnKillActive(); }
    void SetToCurrentDisplay() override
    {
        if (m_chooser)
            m_chooser->SetToCurrentDisplay();
    }
    bool IsMonitorChanged() override { return m_chooser && m_chooser->IsMonitorChanged(); }

private:
    // Not an owner: QPointer turns null when the control is deleted, which is what the tests in
    // the methods above rely on.
    QPointer<SelectMonitorControl> m_chooser;
};

}  // namespace

std::unique_ptr<DisplayChooser> embeddedChooser(SelectMonitorControl& chooser)
{
    return std::make_unique<EmbeddedChooser>(chooser);
}

void DetourChooser::attach(SelectMonitorControl* embedded, const Factory& made)
{
    // An empty factory falls back to the plain wrapper. Without a control the call changes
    // nothing, so a chooser attached earlier stays.
    if (embedded)
        m_chooser = made ? made(*embedded) : embeddedChooser(*embedded);
}

void DetourChooser::enter(bool multiple, bool advanced)
{
    if (multiple && !advanced && m_chooser)
        m_chooser->OnSetActive();
}

bool DetourChooser::leave(bool multiple, bool advanced)
{
    if (multiple && !advanced && m_chooser)
        return m_chooser->OnKillActive();
    // True also means that nobody was asked. While the detour is on, the chooser's answer comes
    // later, through commit.
    return true;
}

// Looks at neither the number of displays nor the detour, unlike leave, because it is called when
// the detour itself is ending.
bool DetourChooser::commit() { return m_chooser ? m_chooser->OnKillActive() : true; }

bool DetourChooser::IsMonitorChanged() const { return m_chooser && m_chooser->IsMonitorChanged(); }

void DetourChooser::follow(bool multiple)
{
    if (multiple && m_chooser)
        m_chooser->SetToCurrentDisplay();
}

void pressNext(const app::WizardPage& page)
{
    // A real click runs whatever is connected to the button, and Qt ignores it while the button is
    // disabled.
    if (ui::WizardButtons* buttons = page.mainButtons())
        buttons->NextButton()->click();
}

const char* monitorPictureName(int64_t type)
{
    switch (type) {
    case codes::kGA_MonitorLCD: return "LCD_Background";
    case codes::kGA_MonitorCRT: return "CRT_Background";
    case codes::kGA_MonitorProjector: return "Projector_Background";
    case codes::kGA_MonitorLaptop: return "Laptop_Background";
    default: return nullptr;
    }
}

void showMonitorPicture(ui::builder::Canvas& icon, ui::builder::PictureCache* pictures, int64_t type)
{
    if (!pictures)
        return;
    // A null name must not reach fromLatin1 as a picture key; skipping the call keeps the backdrop
    // already set.
    if (const char* picture = monitorPictureName(type))
        icon.setBackdrop(pictures->picture(QString::fromLatin1(picture)));
}

QString displayTechnology(app::WizardApp& wizard, const plugins::GammaObject& display, const TextOf& text)
{
    // Both start as unknown, so the line is built from defined codes even if the lookup leaves one
    // untouched.
    int64_t gamut = store::kTechnologyUnknown, backlight = store::kTechnologyUnknown;
    wizard.lookUpTechnology(display, gamut, backlight);
    return displayTechnologyLine(text("Vosk3_10_Strings.IDS_GamutList"), text("Vosk3_10_Strings.IDS_BacklightList"),
                                 gamut, backlight);
}

ui::ConfirmRequest centredQuestion(const QString& message, bool showCancel, const QString& cancelCaption,
                                   const QString& okCaption, const QString& dontShowAgainKey, uint32_t display)
{
    ui::ConfirmRequest request;
    request.message = message;
    request.showCancel = showCancel;
    request.cancelCaption = cancelCaption;
    request.okCaption = okCaption;
    // The box and its key come from the same argument, so a box never appears without a key to
    // store its answer under.
    request.useDontShowAgain = !dontShowAgainKey.isEmpty();
    request.suppressionKey = dontShowAgainKey;
    request.defaultButton = 1;
    request.display = display;
    request.placement = 1;
    return request;
}

}  // namespace zentyr::pages
