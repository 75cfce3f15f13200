// The device preview on the displays: the layout chosen once from their sizes, the display under
// the window found after a drag (by containment, then by the edge that left the last display),
// the centring, the correction below a reserved band at the top, and the display profile the
// previews are converted to.
#include "common/base/RegularFile.h"
#include "common/ui/ScreenFittedArea.h"
#include "common/ui/builder/FrameOnScreen.h"
#include "common/ui/builder/BevelButton.h"
#include "platform/colordevice/DisplayColorSpace.h"
#include "zentyrcal/proof/PreviewScreens.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofColour.h"
#include "zentyrcal/proof/SoftProofDialog.h"
#include "zentyrcal/proof/SoftProofListbox.h"

#include <QFileInfo>

#include <initializer_list>
#include <utility>

namespace zentyr::proof {
namespace {

constexpr int kLargerWidth = 173;
constexpr int kLargerHeight = 130;
constexpr int kShorterHeight = 58;
constexpr int kWindowMovedPeriodMs = 50;

// The controls below the canvas that follow both layout changes.
constexpr std::initializer_list<const char16_t*> kSettingsRow = {
    u"ProfilesLabel", u"ProfilesPopup",   u"PreviewBox",        u"PreviewLabel",    u"IntentLabel",
    u"IntentPopup",   u"GamutWarningBox", u"GamutWarningLabel", u"TypeFilterLabel", u"TypeFilterPopup",
    u"BlackPointBox", u"BlackPointLabel", u"CloseButton",
};

QVector<PreviewScreen> screensOf(const SoftProofDialog& window)
{
    const PreviewScreens* screens = window.services().screens;
    return screens ? screens->screens() : QVector<PreviewScreen>();
}

// The first display whose full width strictly holds the horizontal place; -1 for none.
int64_t displayAcross(const QVector<PreviewScreen>& screens, int64_t place)
{
    for (int64_t i = 0; i < screens.size(); ++i) {
        const QRect s = screens.at(i).full;
        if (s.x() < place && place < int64_t{s.x()} + s.width())
            return i;
    }
    return -1;
}

QList<QRect> fullRects(const QVector<PreviewScreen>& screens)
{
    QList<QRect> rects;
    for (const PreviewScreen& screen : screens)
        rects << screen.full;
    return rects;
}

void shift(QWidget& control, int dx, int dy) { control.move(control.x() + dx, control.y() + dy); }
void grow(QWidget& control, int dw, int dh) { control.resize(control.width() + dw, control.height() + dh); }

// A window of a fixed size stays fixed at its new size.
void growWindow(QWidget& window, int dw, int dh)
{
    const QSize size = window.size() + QSize(dw, dh);
    if (window.minimumSize() == window.maximumSize())
        window.setFixedSize(size);
    else
        window.resize(size);
}

// The canvas takes its new size as its shape, as it does for its designed size when it opens.
void takeShape(SoftProofCanvas& canvas)
{
    canvas.SaveShape();
    canvas.SetAspectRatio();
    canvas.SetDirty(true);
    canvas.SetupPreviewPictures();
}

}  // namespace

QRect SoftProofDialog::windowBounds() const { return frameGeometry(); }

void SoftProofDialog::placeWindow(int64_t left, int64_t top)
{
    QRect place(static_cast<int>(left), static_cast<int>(top), width(), height());
    // A window larger than its display keeps its frame's left and top edges on it, the title bar
    // within the mouse's reach.
    const QRect bounds = windowBounds();
    const QPoint frameOffset = geometry().topLeft() - bounds.topLeft();
    const QRect frame(place.topLeft() - frameOffset, bounds.size());
    const QVector<PreviewScreen> screens = screensOf(*this);
    if (const qsizetype under = ui::screenIndexUnder(frame, fullRects(screens)); under >= 0)
        place.moveTopLeft(ui::frameWithin(frame, screens.at(under).available).topLeft() + frameOffset);
    setGeometry(place);
}

QWidget& SoftProofDialog::control(const char16_t* name) const
{
    auto* widget = qobject_cast<QWidget*>(controls().object(QString::fromUtf16(name)));
    if (!widget)
        throw std::runtime_error("device preview: no control " + QString::fromUtf16(name).toStdString());
    return *widget;
}

// ---------------------------------------------------------------- layouts

bool SoftProofDialog::DoTestScreenSizes(int64_t& smallestHeight, int64_t& smallestWidth)
{
    const QVector<PreviewScreen> screens = screensOf(*this);
    if (screens.isEmpty())
        return false;
    smallestHeight = 9999;
    smallestWidth = 9999;
    for (const PreviewScreen& screen : screens) {
        const int64_t height = screen.available.height(), width = screen.available.width();
        if (height < smallestHeight)
            smallestHeight = height;
        if (height >= 1000 && width < smallestWidth)
            smallestWidth = width;
    }
    return true;
}

void SoftProofDialog::DoResizeForLargerHeight()
{
    for (const char16_t* name : {u"SourceButtonFiles", u"SourceButtonFolder", u"EmptyRect"})
        shift(control(name), 0, kLargerHeight);
    growWindow(*this, kLargerWidth, kLargerHeight);
    for (const char16_t* name : {u"PromptText", u"ImageName"})
        grow(control(name), kLargerWidth, 0);
    SoftProofCanvas* canvas = OurSoftProofCanvas();
    grow(*canvas, kLargerWidth, kLargerHeight);
    takeShape(*canvas);
    grow(*FileListBox(), 0, kLargerHeight);
    for (const char16_t* name : {u"FullName", u"AdvancedSettingsButton"})
        shift(control(name), 0, kLargerHeight);
    for (const char16_t* name : kSettingsRow)
        shift(control(name), kLargerWidth, kLargerHeight);
}

void SoftProofDialog::DoResizeForSmallerHeight()
{
    SoftProofCanvas* canvas = OurSoftProofCanvas();
    const int w0 = canvas->width();
    const int h1 = canvas->height() - kShorterHeight;
    const int w1 = static_cast<int>(truncated(h1 * 4.0 / 3.0));
    canvas->resize(w1, h1);
    const int s = w0 - w1 + 3;  // the canvas's right edge ends 3 points right of where it was
    shift(*canvas, s, 0);
    takeShape(*canvas);
    QWidget& name = control(u"ImageName");
    name.setGeometry(name.x() + s, name.y(), name.width() - s, name.height());
    for (const char16_t* moved : {u"MagnifierButton", u"HandButton", u"FullScreenB", u"ResetCropButton",
                                  u"ScalingLabel", u"ScaleFactorLabel", u"PresetsLabel", u"PresetPopup"})
        shift(control(moved), s, 0);
    const int t = s - 5;
    grow(*FileListBox(), t, -kShorterHeight);
    shift(control(u"ClearButton"), t, 0);
    shift(control(u"FullName"), 0, -kShorterHeight);
    QWidget& advanced = control(u"AdvancedSettingsButton");
    advanced.move(static_cast<int>(truncated(advanced.x() + t / 2.0)), advanced.y() - kShorterHeight);
    for (const char16_t* moved : kSettingsRow)
        shift(control(moved), 0, -kShorterHeight);
    growWindow(*this, 0, -kShorterHeight);
}

// ---------------------------------------------------------------- the display under the window

bool SoftProofDialog::InScreenCompletely(int64_t screen)
{
    const QVector<PreviewScreen> screens = screensOf(*this);
    if (screen < 0 || screen >= screens.size())
        return false;
    const QRect s = screens.at(screen).full;
    const QRect w = geometry();
    return w.y() >= s.y() && w.x() >= s.x() && int64_t{w.x()} + w.width() <= int64_t{s.x()} + s.width() &&
        int64_t{w.y()} + w.height() <= int64_t{s.y()} + s.height();
}

bool SoftProofDialog::InScreenToLeftPartial(int64_t& screen)
{
    const int64_t left = geometry().x();
    if (left >= fLastScreenLeft)
        return false;
    screen = displayAcross(screensOf(*this), left);
    return screen != -1;
}

bool SoftProofDialog::InScreenToRightPartial(int64_t& screen)
{
    const int64_t right = int64_t{geometry().x()} + width();
    if (right <= fLastScreenLeft + fLastScreenWidth)
        return false;
    screen = displayAcross(screensOf(*this), right);
    return screen != -1;
}

bool SoftProofDialog::DoFindMyScreen(bool forceProfile)
{
    const QVector<PreviewScreen> screens = screensOf(*this);
    const int64_t previous = fMyScreen;
    bool foundInside = false;
    if (screens.size() > 1) {
        for (int64_t i = 0; i < screens.size() && !foundInside; ++i)
            if (InScreenCompletely(i)) {
                fMyScreen = i;
                foundInside = true;
            }
        int64_t edge = fMyScreen;
        if (!foundInside && (InScreenToLeftPartial(edge) || InScreenToRightPartial(edge)))
            fMyScreen = edge;
    } else {
        fMyScreen = 0;
    }
    // A display that is gone, and no test found another: the first display.
    if (fMyScreen < 0 || fMyScreen >= screens.size())
        fMyScreen = 0;
    const bool changed = fMyScreen != previous;
    if (!forceProfile && changed && !foundInside)
        DoCenterOnScreen(fMyScreen);
    DoExtraTestFixForMenuBar(fMyScreen);
    // Displays added, taken away or resized: the one at the same place in the list may be another
    // (the first taken away), so its profile is looked up again.
    const QList<QRect> seen = std::exchange(m_screensSeen, fullRects(screens));
    const bool screensChanged = seen != m_screensSeen;
    if (forceProfile || changed || screensChanged)
        updateDisplayProfile();
    if (fMyScreen < screens.size()) {
        const QRect s = screens.at(fMyScreen).full;
        fLastScreenTop = s.y();
        fLastScreenLeft = s.x();
        fLastScreenWidth = s.width();
        fLastScreenHeight = s.height();
    }
    fLastTop = geometry().y();
    fLastLeft = geometry().x();
    return changed;
}

void SoftProofDialog::DoCenterOnScreen(int64_t screen)
{
    const QVector<PreviewScreen> screens = screensOf(*this);
    if (screen < 0 || screen >= screens.size())
        return;
    const QRect s = screens.at(screen).full;
    placeWindow(truncated((s.width() - width()) / 2.0 + s.x()), truncated((s.height() - height()) / 2.0 + s.y()));
}

void SoftProofDialog::DoExtraTestFixForMenuBar(int64_t screen)
{
    const QVector<PreviewScreen> screens = screensOf(*this);
    if (screen < 0 || screen >= screens.size())
        return;
    const PreviewScreen& s = screens.at(screen);
    // All of the reserved height is taken as lying at the top of the display.
    const int64_t reserved = std::max(0, s.full.height() - s.available.height());
    if (reserved < 1)
        return;
    const QRect content = geometry();
    const int64_t titleBar = windowBounds().height() - content.height();
    if (content.y() - titleBar < s.full.y() + reserved)
        placeWindow(content.x(), s.full.y() + reserved + titleBar + 1);
}

void SoftProofDialog::updateDisplayProfile()
{
    fMBSDisplayName = QString();
    fMBSHMonitor = 0;
    fDisplayProfileFolderItem = DoGetDisplayProfileFolderItem(fMBSDisplayName, fMBSHMonitor, fMyScreen);
    const base::Folder& file = fDisplayProfileFolderItem;
    if (!file || !QFileInfo::exists(*file))
        return;
    const base::Folder& last = fLastDisplayProfileFolderItem;
    if (last && QFileInfo::exists(*last) &&
        QFileInfo(*last).fileName().compare(QFileInfo(*file).fileName(), Qt::CaseInsensitive) == 0)
        return;
    // A file that does not open as a profile leaves the profile, its file and the transforms in use.
    const ProfileRef opened = SoftProofColour::of(*this).openFile(*file);
    const base::Result<QByteArray> bytes = base::readRegularFile(*file);
    if (!opened || !bytes)
        return;
    fLastDisplayProfileFolderItem = file;
    fTransformNormalDirty = true;
    fTransformSoftproofDirty = true;
    fDisplayProfile = opened;
    // The pixels are tagged with it; the canvas draws the matched bytes unconverted.
    fDisplayProfileColorSpace = colordevice::colorSpaceOfProfile(bytes.value());
}

// ---------------------------------------------------------------- following a drag

void SoftProofDialog::Event_Moved()
{
    if (fWindowMovedTimer)
        return;
    fWindowMovedTimer =
        new ui::WindowMovedTimer(*this, *this, kWindowMovedPeriodMs, dialogContextOf(services()).mouseButtons);
    fWindowMovedTimer->Start();
}

void SoftProofDialog::DoWindowsWindowMovedMouseUp()
{
    DoMovedEvent();
    if (fWindowMovedTimer) {
        fWindowMovedTimer->Stop();
        fWindowMovedTimer->deleteLater();
        fWindowMovedTimer = nullptr;
    }
}

void SoftProofDialog::DoMovedEvent()
{
    DoFindMyScreen(false);
    DoUpdateTitle();
    SoftProofCanvas* canvas = OurSoftProofCanvas();
    canvas->update();
    canvas->SetDirty(true);
    canvas->repaint();
}

}  // namespace zentyr::proof
