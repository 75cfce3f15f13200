/*
 * Builds a report as rich text at the end of a text document, shows it zoomed or in pages, and
 * prints it. Layout turns mode, margins and scale into frame, page and wrap settings, with inches
 * converted through layoutDpi(). Outside page view, a scale other than 1 is handled here in
 * painting, mouse positions and scroll ranges, which must follow the same formula. Printing works
 * on a clone, so the view keeps its own layout.
 */
#include "zentyrcalqorvel/report/text/ReportText.h"

#include "zentyrcalqorvel/report/text/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <QScreen>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace zentyr::qorvel::report {
namespace {

// Shared by addPicture() and the lookup by index, which find each other's images through this name
// only.
QString pictureName(int index) { return QStringLiteral("report-picture:%1").arg(index); }

}  // namespace

// Rounded to a whole number, so 95.6 becomes 96. Without a screen, 100 is used, which keeps later
// divisions by the result valid.
double layoutDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? double(qRound(screen->logicalDotsPerInchX())) : 100.0;
}

FTScrollbar::FTScrollbar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
    // Starting values: a text view that adopts the bar sets range and page step for its own
    // content.
    setSingleStep(8);
    setPageStep(20);
    setRange(0, 100);
    setValue(0);
    setTracking(true);
    // Using the bar leaves the keyboard focus where it is, for example in the text.
    setFocusPolicy(Qt::NoFocus);
}

// One setter serves every margin, chosen by member pointer. The value is stored first because
// applyLayout() reads it; in normal view it has no visible effect, as the frame margins are 0
// there.
void FTDocument::setMargin(double FTDocument::*margin, double inches)
{
    this->*margin = inches;
    m_text.applyLayout();
}

QTextDocument& FTDocument::document() { return *m_text.document(); }

QString FTDocument::getRTF() { return writeRtf(*m_text.document(), layoutDpi()); }

ReportText::ReportText(QWidget* parent) : QTextEdit(parent)
{
    QFont font(QString::fromLatin1(kDefaultFont));
    font.setPointSize(kDefaultFontSize);
    document()->setDefaultFont(font);
    // Removes the document's built-in margin, so that the root frame margins set in applyLayout()
    // are the only ones.
    document()->setDocumentMargin(0);
    document()->setIndentWidth(0.5 * layoutDpi());  // the default tab stop
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(kBackgroundColor));
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    setFrameShape(QFrame::Box);
    setStyleSheet(QStringLiteral("ReportText { border: 1px solid #A0A0A0; }"));
    setUndoRedoEnabled(true);
    document()->setUndoRedoEnabled(true);
    setTabChangesFocus(false);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);  // MouseMove while no button is down
    setMouseCursor(Qt::ArrowCursor);     // the standard pointer until the window sets another
    // The view computes its scroll ranges for unscaled text, so they have to be set again whenever
    // the document size changes under zoom.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { adjustZoomRanges(); });
    applyLayout();
}

// Every value other than kPageView is treated as normal view.
void ReportText::setMode(int mode)
{
    m_mode = mode;
    applyLayout();
}

// Page view lays the document out in pages with the margins; normal view follows the width.
void ReportText::applyLayout()
{
    const double dpi = layoutDpi();
    QTextFrameFormat root = document()->rootFrame()->frameFormat();
    if (m_mode == kPageView) {
        const QSizeF page(kPageWidthInches * dpi, kPageHeightInches * dpi);
        // Written only on a difference, because a new page size lays out the whole document again
        // and each resize comes through here. The frame format and the wrap mode are guarded for
        // the same reason.
        if (document()->pageSize() != page)
            document()->setPageSize(page);
        root.setTopMargin(m_doc.m_top * dpi);
        root.setBottomMargin(m_doc.m_bottom * dpi);
        root.setLeftMargin(m_doc.m_left * dpi);
        root.setRightMargin(m_doc.m_right * dpi);
    } else {
        root.setTopMargin(0);
        root.setBottomMargin(0);
        root.setLeftMargin(0);
        root.setRightMargin(0);
    }
    if (root != document()->rootFrame()->frameFormat())
        document()->rootFrame()->setFrameFormat(root);
    // The zoom: the text is laid out for the width the scale leaves and drawn scaled.
    if (m_mode != kPageView) {
        if (m_scale == 1.0) {
            if (lineWrapMode() != QTextEdit::WidgetWidth)
                setLineWrapMode(QTextEdit::WidgetWidth);
        } else {
            // For a viewport 800 pixels wide and a scale of 2 the text wraps at 400 and fills 800
            // once drawn. The lower bound of 1 keeps the width positive for tiny viewports or
            // large scales.
            const int width = std::max(1, int(viewport()->width() / m_scale));
            if (lineWrapMode() != QTextEdit::FixedPixelWidth || lineWrapColumnOrWidth() != width) {
                setLineWrapMode(QTextEdit::FixedPixelWidth);
                setLineWrapColumnOrWidth(width);
            }
        }
    }
}

// A fresh cursor, separate from the view's own, so appending doesn't depend on where the user has
// put the caret.
QTextCursor ReportText::endCursor()
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    return cursor;
}

void ReportText::setText(const QString& text)
{
    document()->clear();
    // Clearing also drops the stored image resources, so picture numbering can start at 0 again.
    m_pictures = 0;
    if (!text.isEmpty())
        endCursor().insertText(text);
}

void ReportText::addNewParagraph(double spaceBefore, double leftMargin)
{
    const double dpi = layoutDpi();
    QTextBlockFormat format;
    format.setTopMargin(spaceBefore * dpi);
    format.setLeftMargin(leftMargin * dpi);
    QTextCursor cursor = endCursor();
    // A new document already has one empty block, which takes the format here; inserting another
    // would leave a blank line on top. While the document stays empty, a further call just
    // replaces that format.
    if (document()->isEmpty() && document()->blockCount() == 1)
        cursor.setBlockFormat(format);
    else
        cursor.insertBlock(format, QTextCharFormat());
}

// Appends to the last paragraph with a complete format, so nothing depends on the run before it. A
// line break inside the text starts a new paragraph.
void ReportText::addStyleRun(const QString& text, const QString& font, double points, QColor colour, bool bold)
{
    QTextCharFormat format;
    format.setFontFamilies({font});
    format.setFontPointSize(points);
    format.setForeground(colour);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    endCursor().insertText(text, format);
}

void ReportText::addPicture(const QImage& picture)
{
    // The counter is raised after use: the first picture is index 0.
    const QString name = pictureName(m_pictures++);
    // Registered before the insertion, since the layout looks the image up by name to learn its
    // size.
    document()->addResource(QTextDocument::ImageResource, QUrl(name), picture);
    QTextImageFormat format;
    format.setName(name);
    endCursor().insertImage(format);
}

QImage ReportText::picture(int index) const
{
    return document()->resource(QTextDocument::ImageResource, QUrl(pictureName(index))).value<QImage>();
}

// The break belongs to a paragraph, not to a position in the text. In a document with content a
// new paragraph is opened for it, and a run added next lands in that one.
void ReportText::setPageBreak()
{
    QTextBlockFormat format;
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor cursor = endCursor();
    if (document()->isEmpty() && document()->blockCount() == 1)
        cursor.setBlockFormat(format);
    else
        cursor.insertBlock(format, QTextCharFormat());
}

void ReportText::checkPictureSizes()
{
    const double dpi = layoutDpi();
    // Uses the page margins in normal view too, so pictures are fitted to the page whatever the
    // mode.
    const double pageWidth = (kPageWidthInches - m_doc.m_left - m_doc.m_right) * dpi;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QImage image =
                document()->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
            // Pictures that already carry a width are skipped, so a second call leaves earlier
            // results alone, even if the margins have changed since.
            if (image.isNull() || image.width() <= pageWidth || format.hasProperty(QTextFormat::ImageWidth))
                continue;
            format.setWidth(pageWidth);
            // Keeps the proportions: an image of 1200 by 600 on a usable width of 600 becomes 600
            // by 300.
            format.setHeight(image.height() * pageWidth / image.width());
            QTextCursor cursor(document());
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

void ReportText::update(bool compose, bool redraw, int paragraph)
{
    if (compose) {
        // Paragraphs count from 0. A negative number means the first one, and a number past the
        // end also starts from the beginning, so too much is laid out rather than too little.
        const QTextBlock from = document()->findBlockByNumber(std::max(0, paragraph));
        const int position = from.isValid() ? from.position() : 0;
        document()->markContentsDirty(position, document()->characterCount() - position);
        emit composed();
    }
    if (redraw)
        viewport()->update();
}

// Does more than update(): margins, page size and wrap width are applied again before the whole
// text is marked for layout.
void ReportText::relayout()
{
    applyLayout();
    document()->markContentsDirty(0, document()->characterCount());
    emit relaidOut();
}

int ReportText::pageCountFor(QPrinter& printer)
{
    const std::unique_ptr<QTextDocument> pages(document()->clone());
    const double dpi = layoutDpi();
    // Converts the printer's page from points to layout units: with 72 points to the inch and 96
    // dpi, 540 points become 720.
    pages->setPageSize(printer.pageRect(QPrinter::Point).size() * dpi / kPointsPerInch);
    return pages->pageCount();
}

// Page indexes start at 0, and two negative ones hand the choice to the printer's own range.
// Returns false if painting can't start, a new page can't be opened or the painter fails to end.
bool ReportText::print(QPrinter& printer, int first, int last)
{
    // A copy laid out in pages of the printer's size, in the text's own units.
    const std::unique_ptr<QTextDocument> pages(document()->clone());
    const double dpi = layoutDpi();
    const QSizeF page = printer.pageRect(QPrinter::Point).size() * dpi / kPointsPerInch;
    pages->setPageSize(page);
    QTextFrameFormat root = pages->rootFrame()->frameFormat();
    root.setTopMargin(m_doc.m_top * dpi);
    root.setBottomMargin(m_doc.m_bottom * dpi);
    root.setLeftMargin(m_doc.m_left * dpi);
    root.setRightMargin(m_doc.m_right * dpi);
    pages->rootFrame()->setFrameFormat(root);
    const int count = pages->pageCount();
    if (first < 0 && last < 0) {
        // The printer counts pages from 1 and uses 0 for unset: pages 2 to 4 become the indexes 1
        // to 3, and an unset range covers the whole document.
        first = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
        last = printer.toPage() > 0 ? printer.toPage() - 1 : count - 1;
    }
    // First is limited before last, because last is clamped against it. For five pages, 3 to 9
    // becomes 3 to 4, and a last below first prints the single page first.
    first = std::clamp(first, 0, std::max(0, count - 1));
    last = std::clamp(last, first, std::max(0, count - 1));

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double s = printer.resolution() / kPointsPerInch;
    // Layout units to device units: 1200 dpi over a 96 dpi layout gives 12.5. The factor s above
    // is device units per point and goes to PostPageDraw.
    const double toDevice = printer.resolution() / dpi;
    for (int i = first; i <= last; ++i) {
        // Beginning the painter already opens the first sheet, so a new page is requested only
        // between pages.
        if (i > first && !printer.newPage()) {
            painter.end();
            return false;
        }
        painter.save();
        painter.scale(toDevice, toDevice);
        // Page i is a horizontal band of the continuous document: at a page height of 1000, index
        // 2 covers 2000 to 3000, and the translation moves it to the top of the sheet.
        const QRectF view(0, i * page.height(), page.width(), page.height());
        painter.translate(0, -view.top());
        pages->drawContents(&painter, view);
        // Undoes scale and shift, so PostPageDraw paints in plain device coordinates.
        painter.restore();
        if (PostPageDraw)
            PostPageDraw(painter, i, true, s);
    }
    return painter.end();
}

void ReportText::setScale(double factor, bool redraw)
{
    if (factor <= 0)
        return;
    m_scale = factor;
    // Doesn't go below 1: a factor of 0.5 gives 1, a factor of 2 gives 2.
    m_displayScale = std::max(1.0, factor);
    // Comes before the ranges, which are computed from the document size at the new wrap width.
    applyLayout();
    if (redraw) {
        document()->markContentsDirty(0, document()->characterCount());
        adjustZoomRanges();
        viewport()->update();
    }
}

QCursor ReportText::MouseCursor() const { return viewport()->cursor(); }

void ReportText::setMouseCursor(const QCursor& cursor)
{
    // Remembered as well as set, so that viewportEvent() can restore it.
    m_cursor = cursor;
    viewport()->setCursor(cursor);
}

bool ReportText::viewportEvent(QEvent* event)
{
    // The base class runs first because it is what changes the pointer. Bitmap cursors share one
    // shape value, so they are told apart by their pixmap.
    const bool handled = QTextEdit::viewportEvent(event);
    // The text view puts its own pointer back on hover; the window's stays until it sets another.
    if (m_cursor) {
        const QCursor shown = viewport()->cursor();
        if (shown.shape() != m_cursor->shape() ||
            (shown.shape() == Qt::BitmapCursor && shown.pixmap().cacheKey() != m_cursor->pixmap().cacheKey()))
            viewport()->setCursor(*m_cursor);
    }
    return handled;
}

void ReportText::openView()
{
    // Before the window has handed over its bars there is nothing to take.
    if (m_opened || (!GetHorizontalScrollbar && !GetVerticalScrollbar))
        return;
    // Set only once a scroll bar callback exists; an Open event that comes too early leaves the
    // way free for a later one.
    m_opened = true;
    if (GetHorizontalScrollbar)
        if (QScrollBar* bar = GetHorizontalScrollbar()) {
            // The view takes ownership of the bar and deletes the one it had.
            setHorizontalScrollBar(bar);
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
    if (GetVerticalScrollbar)
        if (QScrollBar* bar = GetVerticalScrollbar()) {
            setVerticalScrollBar(bar);
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
}

void ReportText::handleFirst(ui::builder::Event event)
{
    if (event == ui::builder::Event::Open)
        openView();
}

// While zoomed the text is drawn scaled: the view hears the position in its own layout.
void ReportText::forward(QMouseEvent* event, const std::function<void(QMouseEvent*)>& handler)
{
    if (m_scale == 1.0 || m_mode == kPageView) {
        handler(event);
        return;
    }
    const QPointF offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // The base class adds the scroll offset itself, so it is subtracted again after scaling. At
    // scale 2 and offset 100, a click at 50 becomes (50 + 100) / 2 - 100 = -25, which the base
    // turns into 75, the right place in the text.
    const QPointF at = (event->position() + offset) / m_scale - offset;
    QMouseEvent scaled(event->type(), at, event->scenePosition(), event->globalPosition(), event->button(),
                       event->buttons(), event->modifiers(), event->pointingDevice());
    handler(&scaled);
    // The handler accepted or ignored the copy, so the outcome is carried back to the real event.
    event->setAccepted(scaled.isAccepted());
}

void ReportText::mousePressEvent(QMouseEvent* event)
{
    // A press soon after a double click is the third of a triple click.
    const bool third = m_clicks == 2 && m_sinceDoubleClick.isValid() &&
        m_sinceDoubleClick.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // The count is 1 after a plain press, 2 after a double click and 3 after a triple; the release
    // handler relies on it.
    m_clicks = third ? 3 : 1;
    forward(event, [this](QMouseEvent* e) { QTextEdit::mousePressEvent(e); });
}

void ReportText::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_clicks = 2;
    m_sinceDoubleClick.start();
    forward(event, [this](QMouseEvent* e) { QTextEdit::mouseDoubleClickEvent(e); });
}

void ReportText::paintEvent(QPaintEvent* event)
{
    if (m_scale == 1.0 || m_mode == kPageView) {
        QTextEdit::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().base());
    const QPointF offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // Shifted before scaling, because the scroll offset is in screen pixels and not in document
    // units.
    painter.translate(-offset);
    painter.scale(m_scale, m_scale);
    // The exposed area in document units: at scale 2 and offset 100, a rectangle at y 50 and 40
    // high becomes y 75 and 20 high.
    const QRectF exposed =
        QRectF(QRectF(event->rect()).translated(offset).topLeft() / m_scale, QSizeF(event->rect().size()) / m_scale);
    document()->drawContents(&painter, exposed);
}

void ReportText::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, since it sets unscaled ranges that the last step replaces; the
    // wrap width in between decides the document height.
    QTextEdit::resizeEvent(event);
    applyLayout();
    adjustZoomRanges();
}

// The scroll ranges of the scaled drawing, after the view has set its own.
void ReportText::adjustZoomRanges()
{
    if (m_scale == 1.0 || m_mode == kPageView)
        return;
    const QSizeF size = document()->size() * m_scale;
    // A document 3000 high at scale 2 in a viewport of 600 scrolls from 0 to 5400. Content smaller
    // than the viewport gives 0.
    verticalScrollBar()->setRange(0, std::max(0, int(size.height()) - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, std::max(0, int(size.width()) - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void ReportText::mouseMoveEvent(QMouseEvent* event)
{
    forward(event, [this](QMouseEvent* e) { QTextEdit::mouseMoveEvent(e); });
    // The signal carries the viewport position as received; only the base class gets the scaled
    // one.
    const QPoint at = event->position().toPoint();
    emit MouseMove(at.x(), at.y());
}

void ReportText::mouseReleaseEvent(QMouseEvent* event)
{
    forward(event, [this](QMouseEvent* e) { QTextEdit::mouseReleaseEvent(e); });
    const bool single = m_clicks == 1;
    // A count of 2 is kept past the release, so that the next press can be recognised as the third
    // click.
    if (m_clicks != 2)
        m_clicks = 0;
    // Sent on release of the left button. The first click of a double click is reported too, as
    // its release comes before the double click is known.
    if (single && event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        emit SingleClick(at.x(), at.y());
    }
}

}  // namespace zentyr::qorvel::report
