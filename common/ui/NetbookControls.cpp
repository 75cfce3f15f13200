/*
 * Builds a small palette from constant tables and turns each press on it into a click on the
 * matching button of the main window. The constructor builds the controls, onOpen reads the stored
 * corner and moves the window there, and closeEvent writes the corner back for the next opening.
 * Preferences and main window are held by reference in m_wiring, so both must outlive the palette.
 */
#include "common/ui/NetbookControls.h"

#include "common/store/prefs/Preferences.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/FrameOnScreen.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include <limits>

namespace zentyr::ui {
namespace {

using namespace builder;

constexpr int kDefaultEdge = 100;

constexpr WindowSpec kWindowSpec = window(252, 64)
                                       .framed(Frame::FloatingPalette)
                                       .titled(key("Vosk3_10_Strings.IDS_Netbook_Controls"))
                                       .shownAtCreation();
constexpr ControlSpec kControls[] = {
    control("BackButton", kind::PushButton, {20, 20, 100, 22}).withText(key("DialogStrings.IDS_Back")).tab(2),
    control("NextButton", kind::PushButton, {132, 20, 100, 22}).withText(key("DialogStrings.IDS_Next")).tab(1),
    // Outside the window: never seen, kept as the main window's help; Tab would stop there unseen.
    control("HelpButton", kind::PushButton, {625, 162, 100, 22})
        .withText(key("Vosk3_10_Strings.IDS_Help"))
        .tab(3)
        .noFocus(),
};
constexpr Binding<NetbookControls> kBindings[] = {
    on("NextButton", Event::Action, &NetbookControls::NextButton_Action),
    on("BackButton", Event::Action, &NetbookControls::BackButton_Action),
    on("HelpButton", Event::Action, &NetbookControls::HelpButton_Action),
};
const DeclareWindow kDeclared{declare("NetbookControls", &kWindowSpec, {kControls}, kBindings)};

QList<QRect> attachedScreenAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

// Accepts 1 up to the largest int; a missing, zero, negative or larger value gives 100. Each edge
// is judged alone, so a stored left of 0 with a top of 300 opens at (100, 300).
int storedEdge(store::Preferences& preferences, const char* key)
{
    const int64_t edge = preferences.GetValueInteger(QString::fromLatin1(key));
    return edge > 0 && edge <= std::numeric_limits<int>::max() ? static_cast<int>(edge) : kDefaultEdge;
}

// click() does nothing on a disabled button, so the palette cannot navigate while the main
// window's own button is off. A null button is skipped.
void push(QAbstractButton* button)
{
    if (button)
        button->click();
}

}  // namespace

// Any overlap with one area counts as visible, and the corner is then kept exactly. With a single
// area of 1920 x 1080 at the origin, a 252 x 64 window at (1900, 100) stays, while one at (2000,
// 100) is moved. A negative index leaves the corner as it was.
QPoint ontoAttachedScreen(QPoint topLeft, QSize size, const QList<QRect>& screenAreas)
{
    const QRect window(topLeft, size);
    for (const QRect& area : screenAreas)
        if (area.intersects(window))
            return topLeft;
    const qsizetype nearest = nearestIndex(window, screenAreas);
    return nearest < 0 ? topLeft : frameWithin(window, screenAreas[nearest]).topLeft();
}

NetbookControls::NetbookControls(const DialogContext& context, Wiring wiring, QWidget* parent)
    : HackWindow(context, parent), m_wiring(std::move(wiring))
{
    // onOpen calls this function without a test, and calling an empty std::function throws, so the
    // default must be in place by then.
    if (!m_wiring.screens)
        m_wiring.screens = &attachedScreenAreas;
    buildFrom(*this, kWindowSpec, {kControls}, kBindings);
}

void NetbookControls::onOpen()
{
    const QPoint stored(storedEdge(m_wiring.preferences, kNetbookLeftKey),
                        storedEdge(m_wiring.preferences, kNetbookTopKey));
    // A screen detached since leaves the stored place out of sight.
    move(ontoAttachedScreen(stored, size(), m_wiring.screens()));
    update();
}

ZENTYR_CONTROL_OF(NetbookControls, QPushButton, NextButton)
ZENTYR_CONTROL_OF(NetbookControls, QPushButton, BackButton)
ZENTYR_CONTROL_OF(NetbookControls, QPushButton, HelpButton)

void NetbookControls::NextButton_Action() { push(m_wiring.mainWindow.NextButton()); }
void NetbookControls::BackButton_Action() { push(m_wiring.mainWindow.BackButton()); }
void NetbookControls::HelpButton_Action() { push(m_wiring.mainWindow.HelpButton()); }

void NetbookControls::closeEvent(QCloseEvent* event)
{
    store::Preferences& preferences = m_wiring.preferences;
    // Closing as part of quitting keeps the preference as it is. A missing quitting function
    // counts as not quitting.
    if (!(m_wiring.quitting && m_wiring.quitting()))
        preferences.SetValue(QString::fromLatin1(kNetbookControlsKey), false);
    // The place is stored on quitting too. x() and y() give the corner of the frame, the same one
    // move() sets in onOpen, so the palette does not creep by its title bar.
    preferences.SetValue(QString::fromLatin1(kNetbookLeftKey), x());
    preferences.SetValue(QString::fromLatin1(kNetbookTopKey), y());
    HackWindow::closeEvent(event);
}

void NetbookControls::keyPressEvent(QKeyEvent* event)
{
    // No default or cancel button: Return, Enter and Escape push nothing and do not close it.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: event->ignore(); return;
    default: HackWindow::keyPressEvent(event);
    }
}

}  // namespace zentyr::ui
