#pragma once
// The toast's own controls: the formatted label and the flat, square-cornered buttons with
// their hover colours, and the buttons' font.
#include "zentyrengage/toast/MarkdownParser.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QWidget>

#include <memory>

class QTextDocument;

namespace zentyr::engage {

namespace toastColours {
inline const QColor themeRed{191, 51, 58};
inline const QColor themeRedHover{176, 1, 41};
inline const QColor themeWhite{255, 255, 255};
inline const QColor themeWhiteHover{232, 232, 232};
}  // namespace toastColours

/// The buttons' font: the family's face (named with "Segoe UI" as Windows does), else the
/// system font, at `size` points and `weight`.
struct FontHelper {
    static QFont font(FontFamily family, double size, QFont::Weight weight);
};
/// The face name of a family as the buttons ask for it.
QString buttonFaceName(FontFamily family);

/// A read-only label of formatted text; it takes no presses, so they reach the window.
class ToastLabel final : public QWidget {
    Q_OBJECT
public:
    explicit ToastLabel(QWidget* parent = nullptr);
    ~ToastLabel() override;
    void setDocument(std::unique_ptr<QTextDocument> document);
    const QTextDocument* document() const { return m_document.get(); }
    /// The height the text needs at the label's width, rounded up; 0 for no text. Text taller
    /// than `maxHeight` is cut after its last whole line that fits, and ends in an ellipsis.
    void fitHeightToText(int maxHeight);
    bool isCut() const { return m_cut; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<QTextDocument> m_document;
    bool m_cut = false;
};

class ToastButton final : public QAbstractButton {
    Q_OBJECT
public:
    enum class ButtonStyle { red, white, close };

    ToastButton(ButtonStyle style, QWidget* parent = nullptr);
    ButtonStyle style() const { return m_style; }
    bool isMouseInside() const { return m_isMouseInside; }
    QColor backgroundColour() const { return m_background; }
    QColor titleColour() const { return m_title; }
    int borderWidth() const { return m_borderWidth; }
    QColor borderColour() const { return m_borderColour; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateAppearance();

    ButtonStyle m_style;
    bool m_isMouseInside = false;
    QColor m_background, m_title, m_borderColour = toastColours::themeRed;
    int m_borderWidth = 0;
};

}  // namespace zentyr::engage
