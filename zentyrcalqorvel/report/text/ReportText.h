#pragma once
// One report text over QTextDocument: a section page (read-only view, normal view mode 1) or
// the hidden combined document (page view mode 0: laid out in 8.5 x 11 inch pages with its
// margins). It offers what the report window and its section builders call and nothing more:
// emptying, paragraphs with space before and a left margin, style runs, inline pictures,
// page breaks, recomposing, RTF, printing page by page with a hook after each page, zoom, the
// pointer and the two scroll bars the window hands it.
#include "common/ui/builder/Events.h"

#include <QColor>
#include <QCursor>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>

#include <functional>
#include <optional>

class QPainter;
class QPrinter;

namespace zentyr::qorvel::report {

// A scroll bar of a report text, made by the layout; one wider than tall is horizontal.
class FTScrollbar : public QScrollBar {
    Q_OBJECT
public:
    explicit FTScrollbar(Qt::Orientation orientation, QWidget* parent = nullptr);
};

class ReportText;

// The text's own units per inch: the layout's default resolution, that of the main screen.
double layoutDpi();

// A report text's document with its page margins, in inches (the kit's FTDocument).
class FTDocument {
public:
    explicit FTDocument(ReportText& text) : m_text(text) {}

    double topMargin() const { return m_top; }
    double bottomMargin() const { return m_bottom; }
    double leftMargin() const { return m_left; }
    double rightMargin() const { return m_right; }
    void setTopMargin(double inches) { setMargin(&FTDocument::m_top, inches); }
    void setBottomMargin(double inches) { setMargin(&FTDocument::m_bottom, inches); }
    void setLeftMargin(double inches) { setMargin(&FTDocument::m_left, inches); }
    void setRightMargin(double inches) { setMargin(&FTDocument::m_right, inches); }

    QTextDocument& document();
    // The whole document as one RTF text.
    QString getRTF();

private:
    friend class ReportText;
    void setMargin(double FTDocument::*margin, double inches);
    ReportText& m_text;
    double m_top = 0, m_bottom = 0, m_left = 0, m_right = 0;
};

class ReportText : public QTextEdit, public ui::builder::HandlesFirst {
    Q_OBJECT
    Q_PROPERTY(int Mode READ Mode WRITE setMode)
    Q_PROPERTY(double TopMargin READ topMargin WRITE setTopMargin)
    Q_PROPERTY(double BottomMargin READ bottomMargin WRITE setBottomMargin)
    Q_PROPERTY(double LeftMargin READ leftMargin WRITE setLeftMargin)
    Q_PROPERTY(double RightMargin READ rightMargin WRITE setRightMargin)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool DoubleBuffer READ DoubleBuffer WRITE setDoubleBuffer)
public:
    static constexpr int kPageView = 0;
    static constexpr int kNormalView = 1;
    static constexpr double kPageWidthInches = 8.5;
    static constexpr double kPageHeightInches = 11.0;
    static constexpr double kPointsPerInch = 72.0;
    static constexpr const char* kDefaultFont = "Arial";
    static constexpr int kDefaultFontSize = 12;
    static constexpr QRgb kBackgroundColor = 0xA0ADCD;
    static constexpr QRgb kBorderColor = 0xA0A0A0;

    explicit ReportText(QWidget* parent = nullptr);

    int Mode() const { return m_mode; }
    void setMode(int mode);
    void setNormalViewMode() { setMode(kNormalView); }
    bool DoubleBuffer() const { return m_doubleBuffer; }
    void setDoubleBuffer(bool on) { m_doubleBuffer = on; }

    FTDocument& getDoc() { return m_doc; }
    double topMargin() const { return m_doc.topMargin(); }
    void setTopMargin(double inches) { m_doc.setTopMargin(inches); }
    double bottomMargin() const { return m_doc.bottomMargin(); }
    void setBottomMargin(double inches) { m_doc.setBottomMargin(inches); }
    double leftMargin() const { return m_doc.leftMargin(); }
    void setLeftMargin(double inches) { m_doc.setLeftMargin(inches); }
    double rightMargin() const { return m_doc.rightMargin(); }
    void setRightMargin(double inches) { m_doc.setRightMargin(inches); }

    // The document replaced by the text as one paragraph; "" empties it.
    void setText(const QString& text);
    // A new paragraph at the end (the first one of an empty document is reused), with the
    // space before it and its left margin in inches.
    void addNewParagraph(double spaceBefore = 0, double leftMargin = 0);
    // A run at the end of the last paragraph; the size is in points.
    void addStyleRun(const QString& text, const QString& font, double points, QColor colour = Qt::black,
                     bool bold = false);
    // A picture at the end of the last paragraph, kept at its own size (FTPicture).
    void addPicture(const QImage& picture);
    // An empty paragraph that begins a new printed page.
    void setPageBreak();
    // Pictures wider than the page are shown scaled to the page's width; their data stay whole.
    void checkPictureSizes();
    int pictureCount() const { return m_pictures; }
    QImage picture(int index) const;

    // compose: lay the document out again from the first paragraph; redraw: repaint.
    void update(bool compose, bool redraw, int paragraph);
    // Re-lays the text for its current size (after the window was resized).
    void relayout();

    // The printed pages of the document at the printer's page size. first and last count from
    // 0; -1 for both takes the printer's range (all unless narrowed). After each page the
    // PostPageDraw hook draws over it in printer pixels with printing true and the scale
    // resolution / 72. False when the printer could not be started.
    bool print(QPrinter& printer, int first, int last);
    int pageCountFor(QPrinter& printer);
    std::function<void(QPainter& g, int page, bool printing, double scale)> PostPageDraw;

    // Zoom: a factor of 0 or less is ignored; the display factor never drops below 1.0.
    void setScale(double factor, bool redraw);
    double getDisplayScale() const { return m_displayScale; }
    double drawingScale() const { return m_scale; }

    QCursor MouseCursor() const;
    void setMouseCursor(const QCursor& cursor);

    // Asked once, when the view opens: horizontal first, then vertical.
    std::function<QScrollBar*()> GetHorizontalScrollbar;
    std::function<QScrollBar*()> GetVerticalScrollbar;
    // The view's open step: takes its two scroll bars (each at most once).
    void openView();
    void handleFirst(ui::builder::Event event) override;

signals:
    void MouseMove(int x, int y);
    void SingleClick(int x, int y);
    // After update(compose = true) and after relayout(): what a test or the window can watch.
    void composed();
    void relaidOut();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    friend class FTDocument;
    void applyLayout();
    QTextCursor endCursor();
    void adjustZoomRanges();
    void forward(QMouseEvent* event, const std::function<void(QMouseEvent*)>& handler);

    FTDocument m_doc{*this};
    int m_mode = kNormalView;
    bool m_doubleBuffer = false;
    double m_scale = 1.0, m_displayScale = 1.0;
    int m_pictures = 0;
    int m_clicks = 0;
    QElapsedTimer m_sinceDoubleClick;
    std::optional<QCursor> m_cursor;
    bool m_opened = false;
};

}  // namespace zentyr::qorvel::report
