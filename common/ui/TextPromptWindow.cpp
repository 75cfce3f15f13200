#include "common/ui/TextPromptWindow.h"

#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <limits>

namespace zentyr::ui {
namespace {

using namespace builder;

constexpr Look kPrompt{"PromptWindowText", {"System", 12}, rgb(0x9A9A9A), {}};
constexpr Look kReply{"PromptWindowReply", {"System", 12}, rgb(0xDCDCDC), rgb(0x3E3E3E)};
constexpr FontSpec kSystem13{"System", 13};
// The what's-new notice: between its text and its buttons, and kept free at the screen's edges.
constexpr int kTextToButtonsGap = 12;
constexpr int kScreenMargin = 80;
constexpr QChar kZeroWidthSpace(0x200B);

constexpr WindowSpec kWindowSpec = window(519, 164).framed(Frame::MovableModal).backIn(kDialogBackColour);
constexpr ControlSpec kControls[] = {
    control("IconCanvas", kind::Canvas, {30, 26, 64, 64}).seeThrough().noFocus(),
    control("PromptText", kind::Label, {123, 26, 376, 28})
        .wrapped()
        .withLook(kPrompt)
        .seeThrough()
        .aligned(Align::Left),
    control("ReplyText", "CopyPasteTextField", {123, 67, 376, 22}).borderless().withLook(kReply),
    control("OKButton", "BetterLookingButton", {393, 114, 99, 22})
        .withFont(kSystem13)
        .defaultButton()
        .anchoredTo(kRight | kBottom),
    control("CancelButton", "BetterLookingButton", {265, 114, 99, 22}).withFont(kSystem13).anchoredTo(kRight | kBottom),
};
constexpr Binding<TextPromptWindow> kBindings[] = {
    on("OKButton", Event::Action, &TextPromptWindow::OKButton_Action),
    on("CancelButton", Event::Action, &TextPromptWindow::CancelButton_Action),
};
const DeclareWindow kDeclared{declare("TextPromptWindow", &kWindowSpec, {kControls}, kBindings)};

// The text with a break allowed between any two characters of a run that has none where a line
// of `width` could end (a long folder name of a path): a label breaks lines only where the text
// allows, and would cut such a run at its edge.
QString breakableAt(const QString& text, const QFontMetrics& metrics, int width)
{
    QString shown;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype to = breaks.toNextBoundary();
        if (to < 0)
            to = text.size();
        const QString run = text.mid(from, to - from);
        if (metrics.horizontalAdvance(run) <= width) {
            shown += run;
        } else {
            for (qsizetype i = 0; i < run.size(); ++i) {
                shown += run[i];
                if (!run[i].isHighSurrogate() && i + 1 < run.size())
                    shown += kZeroWidthSpace;
            }
        }
        from = to;
    }
    return shown;
}

}  // namespace

QPoint centredTopLeft(const QRect& screen, QSize window)
{
    // In floating point, truncated as a whole.
    const auto centre = [](int start, int free) { return static_cast<int>(start + free / 2.0); };
    return {centre(screen.x(), screen.width() - window.width()), centre(screen.y(), screen.height() - window.height())};
}

std::optional<QRect> TextPromptWindow::attachedScreen(int64_t index)
{
    QList<QScreen*> screens = QGuiApplication::screens();
    // The framework's screen 0 is the main screen.
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        screens.removeOne(primary);
        screens.prepend(primary);
    }
    if (index < 0 || index >= screens.size())
        return std::nullopt;
    return screens[static_cast<qsizetype>(index)]->geometry();
}

TextPromptWindow::TextPromptWindow(const DialogContext& context, const PromptRequest& request, const Look& look,
                                   QWidget* parent)
    : PaintedDialog(parent), m_context(context), m_screens(look.screens)
{
    buildWindow(look);
    OKButton()->setText(caption(QString::fromUtf8(request.captions.ok)));
    CancelButton()->setText(caption(QString::fromUtf8(request.captions.cancel)));
    if (!request.defaultText.isEmpty()) {
        ReplyText()->setText(request.defaultText);
    } else {
        ReplyText()->hide();
        // The prompt takes the icon's height, for more lines.
        PromptText()->resize(PromptText()->width(), m_controls.widget(u"IconCanvas")->height());
    }
    PromptText()->setText(request.prompt);
    fitPromptToText(request.screenIndex);
    if (!request.showCancel) {
        CancelButton()->hide();
        // OK alone ends the box for Escape too, as the what's-new notice's does.
        builder::setButtonRole(*OKButton(), builder::ButtonRole::Cancel, true);
    }
    if (request.screenIndex >= 0)
        DoCenterOnScreen(request.screenIndex);
    show();
}

TextPromptWindow::TextPromptWindow(const DialogContext& context, const WhatsNewRequest& request, const Look& look,
                                   QWidget* parent)
    : PaintedDialog(parent), m_context(context), m_screens(look.screens)
{
    buildWindow(look);
    setWindowTitle(caption(QString::fromUtf8(request.captions.whatsNewTitle)));
    const int height = static_cast<int>(this->height() * 1.6);
    builder::setContentSize(*this, {width(), height});
    builder::setContentSize(*this, {static_cast<int>(width() * 1.4), height});
    ReplyText()->hide();
    QLabel* prompt = PromptText();
    QPushButton* ok = OKButton();
    QPushButton* cancel = CancelButton();
    prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    prompt->setText(request.prompt);
    // The text ends above the buttons; one that needs more room makes the window taller, up to
    // the height of the screen it is centred on.
    const int textWidth = static_cast<int>(prompt->width() * 1.4);
    const int room = ok->y() - kTextToButtonsGap - prompt->y();
    const std::optional<QRect> screen = m_screens ? m_screens(0) : std::nullopt;
    const int screenRoom = screen ? screen->height() - kScreenMargin - this->height() : 0;
    const int more = std::clamp(prompt->heightForWidth(textWidth) - room, 0, std::max(0, screenRoom));
    if (more > 0)
        builder::setContentSize(*this, {width(), this->height() + more});
    prompt->resize(textWidth, room + more);
    // Escape ends it as its cancel button: Cancel, or OK where OK stands alone.
    if (!request.learnMore) {
        ok->setText(caption(QString::fromUtf8(request.captions.ok)));
        cancel->hide();
        builder::setButtonRole(*ok, builder::ButtonRole::Cancel, true);
    } else {
        ok->setText(caption(QString::fromUtf8(request.captions.learnMore)));
        const int w = static_cast<int>(ok->width() * 0.8);
        cancel->setGeometry(cancel->x() - 2 * w, cancel->y(), cancel->width() + w, cancel->height());
        ok->setGeometry(ok->x() - w, ok->y(), ok->width() + w, ok->height());
        cancel->setText(caption(QString::fromUtf8(request.captions.cancel)));
        builder::setButtonRole(*cancel, builder::ButtonRole::Cancel, true);
    }
    DoCenterOnScreen(0);
    show();
}

void TextPromptWindow::fitPromptToText(int64_t screenIndex)
{
    QLabel* prompt = PromptText();
    const QString text = prompt->text();
    const int margins = prompt->width() - prompt->contentsRect().width();
    // The label `width` wide, showing the text with the breaks it needs there; its height then.
    const auto shownAt = [&](int width) {
        prompt->setText(breakableAt(text, prompt->fontMetrics(), width - margins));
        return prompt->heightForWidth(width);
    };
    const std::optional<QRect> screen = m_screens ? m_screens(std::max<int64_t>(0, screenIndex)) : std::nullopt;
    const int aroundHeight = height() - prompt->height(), aroundWidth = width() - prompt->width();
    const int room = screen ? std::max(prompt->height(), screen->height() - kScreenMargin - aroundHeight)
                            : std::numeric_limits<int>::max();
    // Taller as far as the screen lets it, then wider; past both, the text scrolls in its place.
    int width = prompt->width();
    int needed = shownAt(width);
    if (needed > room && screen) {
        width = std::max(width, screen->width() - kScreenMargin - aroundWidth);
        needed = shownAt(width);
    }
    const int shownHeight = std::clamp(needed, prompt->height(), room);
    const int more = shownHeight - prompt->height();
    if (more == 0 && width == prompt->width())
        return;
    builder::setContentSize(*this, {aroundWidth + width, aroundHeight + shownHeight});
    ReplyText()->move(ReplyText()->x(), ReplyText()->y() + more);
    if (needed <= shownHeight) {
        prompt->resize(width, shownHeight);
        return;
    }
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("PromptScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->viewport()->setAutoFillBackground(false);
    scroller->setGeometry(prompt->x(), prompt->y(), width, shownHeight);
    const int inside = width - scroller->verticalScrollBar()->sizeHint().width();
    prompt->resize(inside, shownAt(inside));
    scroller->setWidget(prompt);
    scroller->show();
}

void TextPromptWindow::buildWindow(const Look& look)
{
    m_controls = build(*this, m_context.build, kWindowSpec, {kControls}, kBindings);
    setAutoFillBackground(false);  // painted by the window itself
    m_cancelled = false;
    m_reply.clear();
    controlLookup(m_controls).get<Canvas>(u"IconCanvas")->setBackdrop(look.icon);
}

QString TextPromptWindow::caption(const QString& key) const
{
    if (m_context.build.texts)
        if (std::optional<QString> text = m_context.build.texts(key))
            return *text;
    return key;
}

void TextPromptWindow::DoCenterOnScreen(int64_t screenIndex)
{
    // A screen that is not attached leaves the window where it is.
    const std::optional<QRect> screen = m_screens ? m_screens(screenIndex) : std::nullopt;
    if (screen)
        move(centredTopLeft(*screen, size()));
}

ZENTYR_CONTROL_OF(TextPromptWindow, QLabel, PromptText)
ZENTYR_CONTROL_OF(TextPromptWindow, QLineEdit, ReplyText)
ZENTYR_CONTROL_OF(TextPromptWindow, QPushButton, OKButton)
ZENTYR_CONTROL_OF(TextPromptWindow, QPushButton, CancelButton)

void TextPromptWindow::OKButton_Action()
{
    m_cancelled = false;
    m_answered = true;
    m_reply = ReplyText()->text();  // empty when the field is hidden
    hide();
}

void TextPromptWindow::CancelButton_Action()
{
    m_cancelled = true;
    m_answered = true;
    hide();
}

}  // namespace zentyr::ui
