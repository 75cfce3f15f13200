// The before/after page's tabs, view switch entries, image choice, full screen, the arrow keys
// over the sliders and the fitting of the two message labels.
#include "zentyrcal/pages/CAL_BeforeAfter.h"

#include "zentyrcal/wizard/WizardState.h"

#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>

namespace zentyr::pages {
namespace {

// Strictly inside, as Utils.PointInControl tests it.
bool strictlyInside(const QRect& r, const QPoint& p)
{
    // With left 788 and width 150, x from 789 to 937 counts: the first column is left out, the
    // last is in.
    return p.x() > r.left() && p.x() < r.left() + r.width() && p.y() > r.top() && p.y() < r.top() + r.height();
}

// The height the text needs wrapped to the label's width, in the given font.
int wrappedHeight(const QLabel* label, const QFont& font)
{
    // The large height leaves the label's width as the limit that wraps the text.
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, label->text())
        .height();
}

}  // namespace

// press is false from the two button handlers, because a checkable Qt button has already toggled
// itself by then; a caller that changes the tab from code passes true to push the button in.
void CAL_BeforeAfter::DoUpdateProofTuneButtons(int64_t tab, bool press)
{
    const bool changed = tab != fLastProofTuneButton;
    fProofTuneButton = tab;
    fLastProofTuneButton = tab;
    if (!changed)
        return;
    m_TabPanel()->setCurrentIndex(static_cast<int>(tab));
    if (tab == 0) {
        if (press)
            ZentyrProofButton()->setChecked(true);
        ZentyrTuneButton()->setChecked(false);
    } else if (tab == 1) {
        ZentyrProofButton()->setChecked(false);
        if (press)
            ZentyrTuneButton()->setChecked(true);
    }
    OnChangeTab();
}

void CAL_BeforeAfter::OnChangeTab()
{
    SetTitles();
    setInitialTab(m_TabPanel()->currentIndex());
    ActionButtonSwitch()->setVisible(!(onMatchingTrack() && m_TabPanel()->currentIndex() == 1));
}

void CAL_BeforeAfter::ZentyrProofButton_Action() { DoUpdateProofTuneButtons(0, false); }
void CAL_BeforeAfter::ZentyrTuneButton_Action() { DoUpdateProofTuneButtons(1, false); }
void CAL_BeforeAfter::ActionButtonSwitch_Action() { OnSwitchButton(); }

void CAL_BeforeAfter::ProofModePopup_Change()
{
    QComboBox* popup = ProofModePopup();
    if (popup->isHidden())
        return;
    const Picture* picture = &fPrintPreviewPictureMBS;
    if (popup->currentIndex() == 1) {
        // The file dialog opens only when no custom image is there yet; cancelling it falls back
        // to row 0.
        if (!HasCustomImage() && !DoOpenImageFileDialog()) {
            // Row 0 raises this handler again, which shows the built-in set.
            popup->setCurrentIndex(0);
            return;
        }
        fWhichImage = 1;
        picture = &fUserPictureMBS;
    } else {
        fWhichImage = popup->currentIndex();
    }
    // No picture loaded yet: nothing to fit, the canvas repaints all the same.
    if (*picture)
        DoSetupInitialScaling((*picture)->width(), (*picture)->height());
    BeforeAfterCanvas()->update();
    BeforeAfterCanvas()->Update();
}

void CAL_BeforeAfter::OpenCustomButton_Action()
{
    if (!DoOpenImageFileDialog())
        return;
    // On row 1 already, setCurrentIndex(1) would raise no change, so the canvas is repainted
    // directly; from row 0 the change runs ProofModePopup_Change, which does the fitting and the
    // repaint.
    if (ProofModePopup()->currentIndex() != 0) {
        BeforeAfterCanvas()->update();
        BeforeAfterCanvas()->Update();
    } else {
        ProofModePopup()->setCurrentIndex(1);
    }
}

void CAL_BeforeAfter::FullScreenButton_Action() { DoFullScreen(); }
void CAL_BeforeAfter::FullScreenB_Action() { DoFullScreen(); }

bool CAL_BeforeAfter::Event_KeyDown(const QString& key)
{
    const QPoint pointer = mapFromGlobal(pointerPosition ? pointerPosition() : QCursor::pos());
    QSlider* target = nullptr;
    for (int i = 0; i < kSliders; ++i) {
        QSlider* slider = m_Slider(i);
        if (strictlyInside(QRect(slider->mapTo(this, QPoint(0, 0)), slider->size()), pointer))
            target = slider;
    }
    const int step = key == QString(QChar(29)) ? 1 : key == QString(QChar(28)) ? -1 : 0;
    // setValue keeps to the slider's range and raises ValueChanged, so a key step reaches the LUT
    // as a drag does.
    if (target && step != 0)
        target->setValue(target->value() + step);
    return false;
}

void CAL_BeforeAfter::keyPressEvent(QKeyEvent* event)
{
    // Arrow keys carry no text in Qt, so they are turned into the characters 28 and 29 that
    // Event_KeyDown looks for.
    QString key = event->text();
    if (event->key() == Qt::Key_Right)
        key = QString(QChar(29));
    else if (event->key() == Qt::Key_Left)
        key = QString(QChar(28));
    (void)Event_KeyDown(key);
    // Lets the key go on to the parent widget, even when a slider has moved.
    event->ignore();
}

// Resizing a label inside a paint can cause another paint, so the flag lets the fitting run once
// and a height is set only if it differs. Both texts are measured in Message11's font; for text 34
// high, Message1 becomes 44 and Message11 54.
void CAL_BeforeAfter::Event_Paint()
{
    if (!fUpdateMsgText)
        return;
    const QFont font = Message11()->font();
    const int m1 = wrappedHeight(Message1(), font) + 10;
    if (Message1()->height() != m1)
        Message1()->resize(Message1()->width(), m1);
    const int m2 = wrappedHeight(Message11(), font) + 20;
    if (Message11()->height() != m2)
        Message11()->resize(Message11()->width(), m2);
    fUpdateMsgText = false;
}

void CAL_BeforeAfter::paintEvent(QPaintEvent*) { Event_Paint(); }

}  // namespace zentyr::pages
