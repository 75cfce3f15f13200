/*
 * Shows the welcome page in a modal window and stores the state of its check box when it closes.
 * DoModal builds the window on the stack, loads the page and runs the window; building it runs
 * onOpen, so the link handling is in place before a page is loaded. A clicked link goes through
 * linkActivated to HTMLViewer1_CancelLoad, which either passes it to the link opener or leaves it
 * to the viewer. The services are held by reference and must outlive the window.
 */
#include "zentyrcal/pagekit/WelcomeZentyrC.h"

#include "common/base/Utils.h"
#include "common/store/prefs/Preferences.h"
#include "common/ui/HelpViewer.h"
#include "common/ui/StaticTextEX.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "platform/system/LinkOpener.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

namespace zentyr::pages {
namespace {

using namespace ui::builder;

// The name under which the choice is stored; with another name, choices stored earlier are no
// longer found.
constexpr char kDontShowAgainKey[] = "dontShowAgain_FirstTimeVideo";

constexpr Look kLabelLook{"WelcomeLabel", {"System", 0}, rgb(0x9A9A9A), {}};
// Ties the label to the check box by its control name, so the string must follow if the box is
// renamed in kControls.
constexpr Property kLinkedToBox[] = {
    {"LinkCtl", "m_DontShowAgain"}, {"LinkCtlIndex", -1}, {"MouseDownOnTextOnly", true}};

// No title is given here because Event_Open composes it from the application's name and version.
constexpr WindowSpec kWindowSpec = window(659, 455)
                                       .framed(Frame::Document)
                                       .boxes(false, false, false, false)
                                       .placed(Placement::MainScreenCentre)
                                       .backIn(ui::kDialogBackColour);
constexpr ControlSpec kControls[] = {
    control("PB_OK1", kind::PushButton, {551, 415, 88, 22}).withText(key("DialogStrings.IDS_OK")).tab(0),
    control("HTMLViewer1", kind::HTMLViewer, {13, 14, 633, 389}).tab(1),
    control("m_DontShowAgainLabel", "StaticTextEX", {41, 415, 498, 20})
        .withText(key("Vosk3_10_Strings.IDS_DontShowAgain"))
        .withLook(kLabelLook)
        .seeThrough()
        .with(kLinkedToBox)
        .tab(2),
    control("m_DontShowAgain", kind::CheckBox, {13, 415, 16, 20}).tab(1),
};
constexpr Binding<WelcomeZentyrC> kBindings[] = {
    on("PB_OK1", Event::Action, &WelcomeZentyrC::PB_OK1_Action),
};
const DeclareWindow kDeclared{declare("WelcomeZentyrC", &kWindowSpec, {kControls}, kBindings)};

// The Part's test of a URL the system is to open, in its order.
bool forTheSystem(const QString& url)
{
    // The web and file server schemes count anywhere in the text, but mailto only at its start. A
    // local file whose name contains a web scheme therefore also gives true, and the opener
    // decides about it.
    for (const char* scheme : {"http://", "https://", "ftp://"})
        if (url.contains(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    return url.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
}

}  // namespace

void WelcomeZentyrC::DoModal(const WelcomeServices& services, const std::optional<QString>& page)
{
    WelcomeZentyrC window(services);
    // Without a page nothing is loaded and the window is still shown.
    if (page && !ui::LoadHelpPage(window.HTMLViewer1(), *page)) {
        window.close();  // unshown; its close still stores the box
        return;
    }
    window.exec();
}

WelcomeZentyrC::WelcomeZentyrC(const WelcomeServices& services) : HackWindow(*services.context), m_services(services)
{
    buildFrom(*this, kWindowSpec, {kControls}, kBindings);
}

ZENTYR_CONTROL_OF(WelcomeZentyrC, QPushButton, PB_OK1)
ZENTYR_CONTROL_OF(WelcomeZentyrC, QTextBrowser, HTMLViewer1)
ZENTYR_CONTROL_OF(WelcomeZentyrC, ui::StaticTextEX, m_DontShowAgainLabel)
ZENTYR_CONTROL_OF(WelcomeZentyrC, QCheckBox, m_DontShowAgain)

void WelcomeZentyrC::onOpen()
{
    // Every link the page asks for is tested here before the viewer loads anything.
    HTMLViewer1()->setOpenLinks(false);
    HTMLViewer1()->setOpenExternalLinks(false);
    // With openLinks off, QTextBrowser only emits anchorClicked and does not navigate, so this
    // connection is what makes links work.
    connect(HTMLViewer1(), &QTextBrowser::anchorClicked, this, &WelcomeZentyrC::linkActivated);
    Event_Open();
}

void WelcomeZentyrC::Event_Open()
{
    setWindowTitle(base::Utils::GetApplicationName(false) + QLatin1Char(' ') + base::Utils::GetApplicationVersion());
    mDontShowAgainIndex = QString::fromLatin1(kDontShowAgainKey);
    // The box starts unticked whatever was stored before, and closing writes its state either way,
    // so an untouched box stores false.
    m_DontShowAgain()->setChecked(false);
}

void WelcomeZentyrC::closeEvent(QCloseEvent* event)
{
    HackWindow::closeEvent(event);
    // The base class may refuse the close; the choice is stored only once the close is accepted.
    if (event->isAccepted())
        Event_Close();
}

void WelcomeZentyrC::Event_Close()
{
    if (m_services.preferences)
        m_services.preferences->SetValue(mDontShowAgainIndex, m_DontShowAgain()->isChecked());
}

bool WelcomeZentyrC::HTMLViewer1_CancelLoad(const QString& url)
{
    try {
        if (!forTheSystem(url))
            return false;
        // Only the checked opener hands it on, and only an address of its own scheme: a local
        // file that merely names a web address stays unopened, and the viewer stays on its page.
        if (m_services.links)
            (void)m_services.links->open(url);
        // True even when there is no opener or it refuses the link: the link then leads nowhere,
        // and the viewer keeps its page.
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void WelcomeZentyrC::linkActivated(const QUrl& url)
{
    // setSource loads directly and emits no anchorClicked, so this does not call itself again.
    if (!HTMLViewer1_CancelLoad(url.toString()))
        HTMLViewer1()->setSource(url);
}

bool WelcomeZentyrC::menuCommand(const QString& item) { return ui::viewerEditCommand(*HTMLViewer1(), item); }

}  // namespace zentyr::pages
