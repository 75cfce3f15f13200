/*
 * Keeps a map from kind names to factories and fills it with the plain kinds. withPlainKinds
 * returns the registry by value, add puts further names in it, and create looks a name up and runs
 * its factory. Of the factories here the slider's alone reads the row; the others need just the
 * parent. Two local subclasses change how a radio button answers a click and how a label paints
 * line ends after its text.
 */
#include "common/ui/builder/KindRegistry.h"

#include "common/ui/builder/BevelButton.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/PopupMenu.h"
#include "common/ui/builder/RoundRectangle.h"
#include "common/ui/builder/UpDownArrows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>

namespace zentyr::ui::builder {
namespace {

// A click selects a radio button and never clears it, also one made without Qt's
// auto-exclusivity (whose window keeps its buttons exclusive itself).
class RadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    // Qt's own version toggles, so a second click would clear a checked button that has no
    // auto-exclusivity. Here that click leaves the state alone, and no toggled signal follows.
    void nextCheckState() override
    {
        if (!isChecked())
            setChecked(true);
    }
};

// A single-line label shows one line: line ends after its text take no room, so the text
// stands where the same text without them stands (a vertically centred plain label would
// lift it by the empty lines and cut it at the top).
class Label : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QString whole = text();
        qsizetype end = whole.size();
        // "OK\r\n" has size 4 and stops at 2; a text of line ends alone goes down to 0 and is
        // painted empty.
        while (end > 0 && (whole[end - 1] == QLatin1Char('\n') || whole[end - 1] == QLatin1Char('\r')))
            --end;
        // QLabel paints as usual when there is nothing to trim or the text wraps, may be rich or
        // can be selected. A label left at Qt's default AutoText format takes this path too.
        if (end == whole.size() || wordWrap() || textFormat() != Qt::PlainText ||
            textInteractionFlags() != Qt::NoTextInteraction) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        drawFrame(&painter);
        const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        // The cut applies to the painted string only: text() still returns the line ends.
        style()->drawItemText(&painter, area, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                              isEnabled(), whole.left(end), foregroundRole());
    }
};

// T needs a constructor that takes the parent widget, which then owns the object.
template <class T>
KindRegistry::Factory plain()
{
    return [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* { return new T(parent); };
}

}  // namespace

KindRegistry KindRegistry::withPlainKinds()
{
    KindRegistry kinds;
    kinds.add(kind::Label, plain<Label>());
    kinds.add(kind::Canvas, plain<Canvas>());
    kinds.add(kind::PushButton, plain<QPushButton>());
    kinds.add(kind::BevelButton, plain<BevelButton>());
    kinds.add(kind::CheckBox, plain<QCheckBox>());
    kinds.add(kind::RadioButton, plain<RadioButton>());
    kinds.add(kind::TextField, plain<QLineEdit>());
    kinds.add(kind::TextArea, plain<QTextEdit>());
    kinds.add(kind::PopupMenu, plain<PopupMenu>());
    kinds.add(kind::ListBox, plain<QListWidget>());
    kinds.add(kind::Slider, [](QWidget* parent, const ControlSpec& row, const BuildContext&) -> QObject* {
        // A place 20 wide and 100 high gives a vertical slider; a square one gives a horizontal
        // one.
        return new QSlider(row.place.height > row.place.width ? Qt::Vertical : Qt::Horizontal, parent);
    });
    kinds.add(kind::ProgressBar, plain<QProgressBar>());
    kinds.add(kind::GroupBox, plain<QGroupBox>());
    kinds.add(kind::TabPanel, plain<QTabWidget>());
    kinds.add(kind::PagePanel, plain<QStackedWidget>());
    kinds.add(kind::HTMLViewer, plain<QTextBrowser>());
    kinds.add(kind::Rectangle, plain<RectangleShape>());
    kinds.add(QStringLiteral("RoundRectangle"), plain<RoundRectangleShape>());
    kinds.add(QStringLiteral("UpDownArrows"), plain<UpDownArrows>());
    kinds.add(kind::Line, plain<LineShape>());
    kinds.add(kind::Timer,
              [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* { return new QTimer(parent); });
    return kinds;
}

// Adding a name again replaces its factory, so a program can put its own class in place of a plain
// kind.
void KindRegistry::add(const QString& name, Factory factory) { m_factories.insert(name, std::move(factory)); }

QObject* KindRegistry::create(const QString& name, QWidget* parent, const ControlSpec& row,
                              const BuildContext& context) const
{
    // An unknown name gives nullptr, so the caller must test the result before using it.
    const auto found = m_factories.constFind(name);
    return found == m_factories.constEnd() ? nullptr : (*found)(parent, row, context);
}

}  // namespace zentyr::ui::builder
