/*
 * Turns declared tables into live Qt widgets: applyWindow sets a window's frame, size, title,
 * background and place, and buildControls makes its controls row by row through makeControl. Each
 * control is created by the kind registry, placed, given its settings and then entered in the
 * ControlTable. Later rows look up their parents there, so a container must come before its
 * contents. Places are declared in window coordinates and turned into the parent's. Small event
 * filters afterwards keep anchored controls and tab page contents in step as their parents change
 * size or place.
 */
#include "common/ui/builder/WindowBuilder.h"

#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/FocusInSight.h"
#include "common/ui/builder/FocusRing.h"
#include "common/ui/builder/FrameOnScreen.h"
#include "common/ui/builder/FieldMask.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/PopupMenu.h"
#include "common/ui/builder/ScrolledOnSmallScreens.h"
#include "common/ui/builder/TabOrder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>

#include <QPointer>

#include <algorithm>

namespace zentyr::ui::builder {
namespace {

// The mask drops the top byte and fromRgb gives an opaque colour: 0x12FF8000 becomes red 255,
// green 128, blue 0.
QColor colourOf(uint32_t rgb) { return QColor::fromRgb(QRgb(rgb & 0xFFFFFF)); }

// Lays a table font over the given one. The family "System" or an empty one keeps the given family
// and a size of 0 keeps the given size, but bold, italic and underline come from the spec, so
// false clears them.
QFont fontOf(const FontSpec& spec, QFont font)
{
    if (qstrcmp(spec.family, "System") != 0 && spec.family[0] != '\0')
        font.setFamily(QString::fromUtf8(spec.family));
    if (spec.size > 0)
        font.setPixelSize(spec.size);  // table sizes are points of a 72-per-inch layout
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    return font;
}

// Splits a text into list rows at its line breaks. An empty text gives no rows, where a plain
// split would give one empty row; a break at the very end does give an empty last row.
QStringList rowsOf(const QString& text)
{
    QString lines = text;
    // The pairs must go first: replacing lone carriage returns before them would make three rows
    // of "A\r\nB" instead of two.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines.isEmpty() ? QStringList() : lines.split(QLatin1Char('\n'));
}

Qt::Alignment alignmentOf(Align align, bool multiLine)
{
    const Qt::Alignment vertical = multiLine ? Qt::AlignTop : Qt::AlignVCenter;
    switch (align) {
    case Align::Centre: return Qt::AlignHCenter | vertical;
    case Align::Right: return Qt::AlignRight | vertical;
    default: return Qt::AlignLeft | vertical;
    }
}

// Keeps the anchored edges of a parent's children as the parent changes size, by code too.
class AnchorKeeper : public QObject {
public:
    static constexpr const char* kName = "zentyr-anchor-keeper";
    explicit AnchorKeeper(QWidget& parent) : QObject(&parent), m_last(parent.size()) { setObjectName(kName); }

    // The class has no meta-object of its own, so the search is for a plain QObject by name. The
    // name alone makes the cast valid: no other direct child may bear it.
    static AnchorKeeper* of(QWidget& parent)
    {
        return static_cast<AnchorKeeper*>(parent.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
    }

    // Hands the keeper and its records to another widget, which then owns it. The size is taken
    // anew from that widget; otherwise its first resize would also shift the children by the
    // difference between the two widgets' sizes.
    void rehome(QWidget& from, QWidget& to)
    {
        from.removeEventFilter(this);
        setParent(&to);
        m_last = to.size();
        to.installEventFilter(this);
    }

    // A control has at most one record, so a later call replaces its anchors. Left and top
    // together need no record, as a child keeps its place and size when its parent resizes.
    void keep(QWidget* child, Anchors anchors)
    {
        std::erase_if(m_children, [child](const Child& kept) { return kept.widget == child; });
        if (anchors != (kLeft | kTop))
            m_children.push_back({child, anchors});
    }

    // Moves by the change since the last size, so that places set by code in between stay.
    void follow(QSize size)
    {
        const int dx = size.width() - m_last.width();
        const int dy = size.height() - m_last.height();
        m_last = size;
        if (dx == 0 && dy == 0)
            return;
        for (const Child& child : m_children) {
            if (!child.widget)
                continue;
            // When the parent grows from 400 to 450 wide, dx is 50: a control at left 20 and 80
            // wide becomes 130 wide if anchored on both sides, or moves to left 70 if anchored
            // right only. Heights work the same way.
            QRect r = child.widget->geometry();
            if ((child.anchors & kRight) && (child.anchors & kLeft))
                r.setWidth(r.width() + dx);
            else if (child.anchors & kRight)
                r.moveLeft(r.left() + dx);
            if ((child.anchors & kBottom) && (child.anchors & kTop))
                r.setHeight(r.height() + dy);
            else if (child.anchors & kBottom)
                r.moveTop(r.top() + dy);
            child.widget->setGeometry(r);
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            follow(static_cast<QResizeEvent*>(event)->size());
        return false;
    }

private:
    struct Child {
        QPointer<QWidget> widget;
        Anchors anchors;
    };
    QSize m_last;
    std::vector<Child> m_children;
};

// Gives the parent's keeper, making it on first use with the parent's current size as the base for
// later changes. The filter is installed here and not by the constructor, so a keeper merely
// constructed hears no resize.
AnchorKeeper& keeperOf(QWidget& parent)
{
    if (AnchorKeeper* keeper = AnchorKeeper::of(parent))
        return *keeper;
    auto* keeper = new AnchorKeeper(parent);
    parent.installEventFilter(keeper);
    return *keeper;
}

// Whether the user's last press was a key (or a key's shortcut) rather than a pointer's; it
// watches the application's input from its first use on.
class LastPress : public QObject {
public:
    static const LastPress* watcher()
    {
        // The watcher belongs to the application and dies with it. The pointer then turns null and
        // the next application gets a new watcher. Without an application the result is null,
        // which callers must expect.
        static QPointer<LastPress> watcher;
        if (!watcher && QCoreApplication::instance()) {
            watcher = new LastPress(*QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(watcher);
        }
        return watcher;
    }
    bool byKey() const { return m_byKey; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        // A key taken by a shortcut may not arrive as a key press, so the shortcut events count as
        // keys too.
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut: m_byKey = true; break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress: m_byKey = false; break;
        default: break;
        }
        return false;
    }

private:
    explicit LastPress(QCoreApplication& application) : QObject(&application) {}
    bool m_byKey = false;
};

// Qt frames the focus only once a key has moved it in that window, and forgets that at each
// showing: a window or page that comes up from the keyboard would start with its first control
// unframed, and the first Tab would show the frame on the second, as if the focus began there.
// Shown from the keyboard, it frames its focus from the start, as after a Tab.
class FocusShownOnKeys : public QObject {
public:
    static void watch(QWidget& root) { root.installEventFilter(new FocusShownOnKeys(root)); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The attribute goes on the top-level window even when the root is a page inside one.
        // Before the first press is seen, byKey() is false and nothing is framed.
        if (event->type() == QEvent::Show && m_lastPress && m_lastPress->byKey())
            m_root.window()->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }

private:
    explicit FocusShownOnKeys(QWidget& root) : QObject(&root), m_root(root), m_lastPress(LastPress::watcher()) {}
    QWidget& m_root;
    QPointer<const LastPress> m_lastPress;
};

// A tab panel lays out its pages only once it is shown, so a page's place in the window is
// known only then: the controls put on it in window coordinates follow its first true place.
class TabPageKeeper : public QObject {
public:
    static constexpr const char* kName = "zentyr-tab-page-keeper";
    // The page's origin at this moment is the base for later shifts, so controls must have been
    // placed against that same origin. The root must be an ancestor of the page for mapTo to work.
    TabPageKeeper(QWidget& page, QWidget& root) : QObject(&page), m_page(page), m_root(root), m_origin(originOf())
    {
        setObjectName(kName);
        page.installEventFilter(this);
    }
    static TabPageKeeper& of(QWidget& page, QWidget& root)
    {
        if (auto* keeper = page.findChild<TabPageKeeper*>(kName, Qt::FindDirectChildrenOnly))
            return *keeper;
        return *new TabPageKeeper(page, root);
    }
    void keep(QWidget* child) { m_children.push_back(child); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show) {
            const QPoint origin = originOf();
            // The page's shift is taken off each child, so its place in the window stays. If the
            // origin goes from 0,0 to 2,24, a child at 30,60 moves to 28,36 in the page, which is
            // still 30,60 in the window.
            const QPoint delta = origin - m_origin;
            m_origin = origin;
            if (!delta.isNull())
                for (const QPointer<QWidget>& child : m_children)
                    if (child)
                        child->move(child->pos() - delta);
        }
        return false;
    }

private:
    QPoint originOf() const { return m_page.mapTo(&m_root, QPoint()); }
    QWidget& m_page;
    QWidget& m_root;
    QPoint m_origin;
    std::vector<QPointer<QWidget>> m_children;
};

// The first matching type decides where the text goes, and an object of none of these types is
// left as it is. A text area takes plain text, so markup shows as written.
void applyText(QObject* object, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(object))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(object))
        button->setText(text);
    else if (auto* field = qobject_cast<QLineEdit*>(object))
        field->setText(text);
    else if (auto* area = qobject_cast<QTextEdit*>(object))
        area->setPlainText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(object))
        group->setTitle(text);
}

// Each colour comes from the row if it is on there, else from the look, else from the widget's own
// palette. The font starts from the application's and is set only when a look or the row gives
// one.
void applyLook(QWidget* widget, const ControlSpec& row)
{
    QFont font = QApplication::font();
    Colour textColour = row.textColour, backColour = row.backColour;
    if (row.look) {
        font = fontOf(row.look->font, font);
        if (!textColour.on)
            textColour = row.look->textColour;
        if (!backColour.on)
            backColour = row.look->backColour;
    }
    // The row's font is laid over the look's: with size 0 over a look of 12 pixels it stays at 12,
    // while its bold, italic and underline flags replace the look's.
    if (row.hasFont)
        font = fontOf(row.font, font);
    if (row.look || row.hasFont)
        widget->setFont(font);
    QPalette palette = widget->palette();
    if (textColour.on)
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, colourOf(textColour.rgb));
    if (backColour.on)
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(role, colourOf(backColour.rgb));
    widget->setPalette(palette);
    // Without the fill the parent shows through, which is what a transparent row wants even when
    // it has a back colour.
    widget->setAutoFillBackground(backColour.on && !row.transparent);
}

void applyFieldSettings(QObject* object, const ControlSpec& row)
{
    const Qt::Alignment align = alignmentOf(row.alignment, row.multiLine);
    if (auto* label = qobject_cast<QLabel*>(object)) {
        // Set before the caption arrives, so that tags in a label's text show as written.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(row.multiLine);
        label->setAlignment(align);
        label->setTextInteractionFlags(row.selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    } else if (auto* field = qobject_cast<QLineEdit*>(object)) {
        field->setAlignment(align);
        field->setFrame(row.border);
        // The limit goes in before applyText sets the caption, which QLineEdit then cuts to this
        // length. A limit of 0 or less keeps the field's own.
        if (row.maxLength > 0)
            field->setMaxLength(row.maxLength);
        if (row.mask)
            field->setValidator(maskValidator(row.mask, field));
        field->setEchoMode(row.password ? QLineEdit::Password : QLineEdit::Normal);
        field->setReadOnly(row.readOnly);
    } else if (auto* area = qobject_cast<QTextEdit*>(object)) {
        // A viewer shows its pages: typing into it would change them, and its links answer
        // clicks and the keyboard only while it is read-only.
        area->setReadOnly(row.readOnly || qobject_cast<QTextBrowser*>(area));
        if (!row.border)
            area->setFrameShape(QFrame::NoFrame);
    } else if (auto* list = qobject_cast<QListWidget*>(object)) {
        if (!row.border)
            list->setFrameShape(QFrame::NoFrame);
    }
}

void applyValues(QObject* object, const ControlSpec& row, const BuildContext& context)
{
    if (auto* button = qobject_cast<QPushButton*>(object)) {
        setButtonRole(*button, ButtonRole::Default, row.isDefault);
        setButtonRole(*button, ButtonRole::Cancel, row.isCancel);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(object); button && button->isCheckable())
        button->setChecked(row.checked);
    if (auto* radio = qobject_cast<QRadioButton*>(object))
        focusTheChosenRadio(*radio);
    // A text shown read-only draws no caret, a list no focus until it has a current row:
    // nothing of them would tell their focus.
    if (auto* text = qobject_cast<QTextEdit*>(object); text && text->isReadOnly())
        addFocusRing(*text);
    else if (auto* list = qobject_cast<QAbstractItemView*>(object))
        addFocusRing(*list);
    if (auto* slider = qobject_cast<QAbstractSlider*>(object)) {
        // The range goes first because setValue is held to the range in force: with a slider's
        // default of 0 to 99, a value of 150 would be cut to 99 before a range of 0 to 200
        // arrived.
        slider->setRange(row.minimum, row.maximum);
        slider->setValue(row.value);
    } else if (auto* bar = qobject_cast<QProgressBar*>(object)) {
        bar->setRange(row.minimum, row.maximum);
        bar->setValue(row.value);
    }
    // In each branch below the rows are added before one is selected, since an index whose row
    // does not exist yet cannot become current.
    const QStringList rows = rowsOf(context.resolve(row.rowTexts));
    if (auto* own = qobject_cast<PopupMenu*>(object)) {
        for (const QString& text : rows)
            own->AddRow(text);
        own->setCurrentIndex(row.selectedRow);
    } else if (auto* popup = qobject_cast<QComboBox*>(object)) {
        popup->addItems(rows);
        popup->setCurrentIndex(row.selectedRow);
    } else if (auto* list = qobject_cast<QListWidget*>(object)) {
        list->addItems(rows);
        list->setCurrentRow(row.selectedRow);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(object)) {
        // Each caption gets an empty page, which later rows of the tables name by its position as
        // their panel.
        for (const QString& caption : rows)
            tabs->addTab(new QWidget, caption);
        // A negative value selects the first tab.
        tabs->setCurrentIndex(std::max(0, row.value));
    } else if (auto* pages = qobject_cast<QStackedWidget*>(object)) {
        // The panels are made here, before the rows that sit on them: with 3 panels, those rows
        // may name panels 0 to 2.
        for (int i = 0; i < row.panels; ++i)
            pages->addWidget(new QWidget);
        pages->setCurrentIndex(row.value);
    }
    // Comes after the caption: a label given a pixmap drops its text, while a button shows its
    // icon along with its text.
    if (row.picture && context.pictures) {
        const QPixmap picture = context.pictures->picture(QString::fromUtf8(row.picture));
        if (auto* canvas = qobject_cast<Canvas*>(object))
            canvas->setBackdrop(picture);
        else if (auto* button = qobject_cast<QAbstractButton*>(object))
            button->setIcon(picture);
        else if (auto* label = qobject_cast<QLabel*>(object))
            label->setPixmap(picture);
    }
    if (auto* shape = qobject_cast<RectangleShape*>(object)) {
        if (row.fill.on)
            shape->setFill(colourOf(row.fill.rgb));
        shape->setBorder(row.borderWidth, colourOf(row.topLeftBorder.rgb), colourOf(row.bottomRightBorder.rgb));
    }
    if (auto* line = qobject_cast<LineShape*>(object)) {
        // The ends as declared, moved with the widget into its parent's coordinates.
        const QPoint shift = line->pos() - QPoint(row.place.left, row.place.top);
        // A line declared at 120,80 in a container standing at 100,50 has the position 20,30, so
        // the shift is -100,-50 and an end at 130,90 becomes 30,40. For a repeated row the shift
        // also holds the member's offset.
        line->setEnds(QLine(row.ends.x1, row.ends.y1, row.ends.x2, row.ends.y2).translated(shift), row.thickness);
        line->setColour(colourOf(row.lineColour.rgb));
    }
    if (auto* timer = qobject_cast<QTimer*>(object)) {
        // A timer that is Off still gets its interval and mode, and waits for code to start it.
        timer->setInterval(row.period);
        timer->setSingleShot(row.timerMode == TimerMode::Single);
        if (row.timerMode != TimerMode::Off)
            timer->start();
    }
    // The named properties come last and so win over what the steps above have set. A name the
    // class does not declare becomes a dynamic property. A Bool is held in the number field,
    // nonzero meaning true.
    for (size_t i = 0; i < row.propertyCount; ++i) {
        const Property& property = row.properties[i];
        QVariant value;
        switch (property.value.type) {
        case PropertyValue::Type::Int: value = property.value.number; break;
        case PropertyValue::Type::Bool: value = property.value.number != 0; break;
        case PropertyValue::Type::Double: value = property.value.real; break;
        case PropertyValue::Type::Text: value = QString::fromUtf8(property.value.text); break;
        }
        object->setProperty(property.name, value);
    }
}

// An object that is not a widget, such as a timer, skips the look, tooltip and focus. The field
// settings come before the caption because the text format and length limit must be in force when
// the text is set.
void applySettings(QObject* object, const ControlSpec& row, const BuildContext& context)
{
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        applyLook(widget, row);
        widget->setEnabled(row.enabled);
        if (row.tooltip.isSet())
            widget->setToolTip(context.resolve(row.tooltip));
        // This only takes focus away: a row that does take focus keeps the policy its kind gave
        // it.
        if (!row.takesFocus)
            widget->setFocusPolicy(Qt::NoFocus);
    }
    applyFieldSettings(object, row);
    if (row.caption.isSet())
        applyText(object, context.resolve(row.caption));
    applyValues(object, row, context);
}

// The parent a row names, or nullptr when it is not (yet) declared.
QWidget* parentOf(QWidget& root, const ControlTable& table, const ControlSpec& row)
{
    // Without a parent name the control goes on the root itself, and the panel number is not
    // looked at.
    if (!row.parent)
        return &root;
    // The lookup finds only controls already added to the table. A negative panel means the
    // container itself, not one of its pages.
    QWidget* container = table.widget(QString::fromUtf8(row.parent), row.parentIndex);
    if (!container || row.panel < 0)
        return container;
    // A panel number past the last page gives nullptr here, and so does the tab widget below.
    if (auto* pages = qobject_cast<QStackedWidget*>(container))
        return pages->widget(row.panel);
    if (auto* tabs = qobject_cast<QTabWidget*>(container))
        return tabs->widget(row.panel);
    // The row names a panel, but its container has none.
    return nullptr;
}

// Makes a container's inner geometry (tab pages, page panels) final before children are placed.
void settleContainer(QWidget* widget)
{
    // A hidden widget gets its resize event only when shown, and a tab widget lays itself out in
    // that event, so one is sent by hand.
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        QResizeEvent resize(tabs->size(), QSize());
        QCoreApplication::sendEvent(tabs, &resize);
    } else if (auto* pages = qobject_cast<QStackedWidget*>(widget); pages && pages->layout()) {
        // A stacked layout gives a geometry to its current page alone. The loop sizes the others
        // too, so that controls on each panel start from the same rectangle.
        pages->layout()->activate();
        for (int i = 0; i < pages->count(); ++i)
            pages->widget(i)->setGeometry(pages->contentsRect());
    }
}

}  // namespace

void applyWindow(QWidget& window, const WindowSpec& spec, const BuildContext& context)
{
    Qt::WindowFlags flags;
    switch (spec.frame) {
    case Frame::Document: flags = Qt::Window; break;
    case Frame::MovableModal: flags = Qt::Dialog; break;
    case Frame::PlainBox: flags = Qt::Window | Qt::FramelessWindowHint; break;
    case Frame::FloatingPalette: flags = Qt::Tool; break;
    case Frame::GlobalFloating: flags = Qt::Window | Qt::WindowStaysOnTopHint; break;
    }
    if (spec.frame != Frame::PlainBox) {
        // CustomizeWindowHint turns off the default title bar buttons, so only the boxes the spec
        // asks for are requested. A PlainBox has no title bar and skips these flags.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (spec.closeBox)
            flags |= Qt::WindowCloseButtonHint;
        if (spec.minimiseBox)
            flags |= Qt::WindowMinimizeButtonHint;
        if (spec.maximiseBox)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    // This replaces the flags as a whole, and Qt hides a visible window when they change, so the
    // function belongs before the first showing.
    window.setWindowFlags(flags);
    if (spec.frame == Frame::MovableModal)
        window.setWindowModality(Qt::ApplicationModal);
    const QSize size(spec.size.width, spec.size.height);
    if (spec.resizable) {
        // The limits go first, as resize is held to them.
        window.setMinimumSize(spec.minimumSize.width, spec.minimumSize.height);
        window.setMaximumSize(spec.maximumSize.width, spec.maximumSize.height);
        window.resize(size);
    } else {
        // A fixed size makes the minimum and maximum equal, which setContentSize later takes as
        // the mark of a window that must stay fixed.
        window.setFixedSize(size);
    }
    window.setWindowTitle(context.resolve(spec.title));
    if (spec.frame != Frame::PlainBox)
        scrollOnSmallScreens(window);
    QPalette palette = window.palette();
    if (spec.backColour.on)
        palette.setColor(QPalette::Window, colourOf(spec.backColour.rgb));
    // The picture fills the same palette role as the back colour and so replaces it; a null
    // picture leaves the colour in place.
    if (spec.backdrop && context.pictures) {
        const QPixmap picture = context.pictures->picture(QString::fromUtf8(spec.backdrop));
        if (!picture.isNull())
            palette.setBrush(QPalette::Window, QBrush(picture));
    }
    window.setPalette(palette);
    window.setAutoFillBackground(spec.backColour.on || spec.backdrop);
    // Stays null for the other placements, and the window is then not moved.
    const QScreen* screen = nullptr;
    if (spec.placement == Placement::MainScreenCentre)
        screen = QGuiApplication::primaryScreen();
    else if (spec.placement == Placement::ParentScreenCentre)
        screen = window.parentWidget() ? screenOf(*window.parentWidget()) : QGuiApplication::primaryScreen();
    if (screen) {
        // The available area may not start at 0,0. With 1920 by 1040 free from 0,40 on, a window
        // of 600 by 400 goes to 660,360.
        const QRect free = screen->availableGeometry();
        window.move(free.x() + (free.width() - size.width()) / 2, free.y() + (free.height() - size.height()) / 2);
    }
}

namespace {

// One control of a row (member m of a repeated row), made, placed and set up, added to the table.
// `kept` is the row the table keeps for the control: `row` itself unless that is a caller's copy.
QObject* makeControl(QWidget& root, ControlTable& table, const ControlSpec& row, int m, const BuildContext& context,
                     const ControlSpec* kept = nullptr)
{
    QWidget* parent = parentOf(root, table, row);
    if (!parent)
        parent = &root;  // the tables check names the fault
    QObject* object =
        context.kinds ? context.kinds->create(QString::fromUtf8(row.kind), parent, row, context) : nullptr;
    if (!object)
        return nullptr;  // an unknown kind: the tables check names it
    // Member 2 of a row with index 0, left 10 and repeatDx 60 gets index 2 and left 130. A row
    // that does not repeat keeps its index and place as declared.
    const int index = row.repeat > 0 ? row.index + m : row.index;
    const QRect place(row.place.left + m * row.repeatDx, row.place.top + m * row.repeatDy, row.place.width,
                      row.place.height);
    object->setObjectName(QString::fromUtf8(row.name));
    object->setProperty("controlIndex", index);
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        // A control declared at 120,80 in a container that stands at 100,50 in the window is
        // placed at 20,30 in that container.
        const QPoint origin = parent == &root ? QPoint() : parent->mapTo(&root, QPoint());
        widget->setGeometry(place.translated(-origin));
        // The settings follow the geometry because a line works out its ends from the position
        // just set.
        applySettings(object, row, context);
        // Comes after the settings, which create a container's pages, and before the later rows
        // that need the pages' origins.
        settleContainer(widget);
        // The keeper is that of the actual parent, so a control on a page follows the page's size
        // and not the window's.
        keeperOf(*parent).keep(widget, row.anchors);
        // Only controls on a tab page need this, as such a page may still move within the window
        // when it is first shown.
        if (parent != &root && row.panel >= 0 &&
            qobject_cast<QTabWidget*>(table.widget(QString::fromUtf8(row.parent), row.parentIndex)))
            TabPageKeeper::of(*parent, root).keep(widget);
        // Showing is explicit because a child made in a parent that is already on screen stays
        // hidden until told otherwise.
        widget->setVisible(row.visible);
    } else {
        applySettings(object, row, context);
    }
    // The table holds the row's address, so the declared rows must outlive it. The place is
    // entered in window coordinates, not in those of the parent.
    table.add({object->objectName(), index, object, kept ? kept : &row, place});
    return object;
}

}  // namespace

// Rows are made in declared order, which lets parentOf find their containers. A repeat of 0 still
// makes one control. A row whose control cannot be created adds no entry, and the rest are still
// built.
ControlTable buildControls(QWidget& root, const BuildContext& context, ControlTables tables)
{
    ControlTable table;
    for (std::span<const ControlSpec> rows : tables)
        for (const ControlSpec& row : rows)
            for (int m = 0; m < std::max(row.repeat, 1); ++m)
                makeControl(root, table, row, m, context);
    // Tab order is worked out over the complete table, so it waits until the last control is in.
    orderTabs(root, table);
    FocusShownOnKeys::watch(root);
    keepKeyFocusInSight(root);
    return table;
}

// Makes one more control from the row of the array's element 0 and binds it like that element. The
// result is nullptr when the table has no element 0 of that name or the control cannot be created.
QObject* addElementLikeFirst(QWidget& root, ControlTable& controls, const BuildContext& context, QStringView arrayName)
{
    const ControlTable::Entry* first = nullptr;
    for (const ControlTable::Entry& entry : controls.entries())
        if (entry.name == arrayName && entry.index == 0)
            first = &entry;
    if (!first)
        return nullptr;
    // The copy lives for this call only: the table keeps element 0's own row, which outlives it.
    const ControlSpec* kept = first->row;
    ControlSpec row = *kept;
    // With repeat 0 and member 0, makeControl makes a single control with index 0, at the row's
    // declared place.
    row.repeat = 0;
    row.index = 0;
    // Read before makeControl adds an entry: the table may move its entries as it grows, and
    // `first` must not be used after that.
    QObject* model = first->object;
    QObject* element = makeControl(root, controls, row, 0, context, kept);
    // The hub is looked for among the root's direct children only. Without one the new element is
    // still returned, but with no handlers bound here.
    auto* hub = root.findChild<EventHub*>(QString(), Qt::FindDirectChildrenOnly);
    if (element && hub)
        hub->bindLike(*element, *model);
    return element;
}

// Replaces the anchors the control had. They take effect from the parent's next change of size,
// and a control without a parent is left alone.
void setAnchors(QWidget& control, Anchors anchors)
{
    if (QWidget* parent = control.parentWidget())
        keeperOf(*parent).keep(&control, anchors);
}

// Takes the records along when the controls themselves go to another parent; it does not move the
// controls. Without a keeper on `from` there is nothing to do.
void moveAnchors(QWidget& from, QWidget& to)
{
    if (AnchorKeeper* keeper = AnchorKeeper::of(from))
        keeper->rehome(from, to);
}

// Resizes the scrolled page if the window has one, else the window itself. For a hidden window the
// keeper follows at once and notes the new size, so the resize event at showing finds no
// difference and shifts nothing twice. It follows the size the window really took, which its
// limits may have changed.
void setContentSize(QWidget& window, QSize size)
{
    if (scrolledPage(window)) {
        resizeScrolledPage(window, size);
        return;
    }
    // Equal limits mean a fixed window: a plain resize would be held to the old size, so both
    // limits must move with it.
    if (window.minimumSize() == window.maximumSize())
        window.setFixedSize(size);
    else
        window.resize(size);
    // A hidden window hears of its new size only when shown: its anchors follow now.
    if (!window.isVisible())
        if (AnchorKeeper* keeper = AnchorKeeper::of(window))
            keeper->follow(window.size());
}

// Works on its own copy, so the caller's text stays as it was. As in rowsOf, pairs go before lone
// carriage returns, or each pair would show as two line breaks.
QString shownLines(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

}  // namespace zentyr::ui::builder
