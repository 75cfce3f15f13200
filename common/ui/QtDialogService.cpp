#include "common/ui/QtDialogService.h"

#include "common/ui/AlertDialog.h"
#include "common/ui/ManufDialog.h"
#include "common/ui/MyOpenDialogMBS.h"
#include "common/ui/NameDialogs.h"
#include "common/ui/OKCancelDialog.h"
#include "common/ui/TextPromptWindow.h"
#include "common/ui/TextPromptWindowModal.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/FrameOnScreen.h"
#include "common/ui/builder/ScrolledOnSmallScreens.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace zentyr::ui {
namespace {

// Beside its title a title bar holds the frame's icon and buttons: about this many times the
// title's height.
constexpr int kTitleBarRoom = 8;

// The framework's plain message box: the message and its buttons with the request's roles.
class PlainDialog : public QDialog {
public:
    PlainDialog(const DialogRequest& request, QWidget* parent) : QDialog(parent), m_request(request)
    {
        // No close button: the box ends through its buttons.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setWindowTitle(request.title);
        auto* layout = new QVBoxLayout(this);
        auto* message = new QLabel(builder::shownLines(request.message), this);
        message->setWordWrap(true);
        message->setTextFormat(Qt::PlainText);
        layout->addWidget(message);
        auto* row = new QHBoxLayout;
        row->addStretch();
        for (int i = 0; i < request.buttons.size(); ++i) {
            auto* button = new QPushButton(request.buttons[i], this);
            builder::setButtonRole(*button, builder::ButtonRole::Default, i == request.defaultButton);
            builder::setButtonRole(*button, builder::ButtonRole::Cancel, i == request.cancelButton);
            connect(button, &QPushButton::clicked, this, &QDialog::accept);
            row->addWidget(button);
        }
        layout->addLayout(row);
        // Sized to its text now: a placement before the first show keeps the size it finds,
        // and a box still at its unlaid-out size showed a few words of its message.
        adjustSize();
        // The window manager cuts a title wider than its title bar leaves it beside the frame's
        // icon and buttons ("Zentyr...y 5.4.0"): room for the title set bold and for them.
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics title(bold);
        const int needed = title.horizontalAdvance(request.title) + kTitleBarRoom * title.height();
        if (width() < needed)
            resize(needed, heightForWidth(needed) > 0 ? heightForWidth(needed) : height());
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!builder::applyKeyRule(*this, this, *event))
            QDialog::keyPressEvent(event);
    }

private:
    DialogRequest m_request;
};

}  // namespace

QtDialogService::QtDialogService(const DialogContext& context, Placer placer, ErrorReporting reporting)
    : m_context(context), m_placer(std::move(placer)), m_reporting(std::move(reporting))
{
    setTextResolver(context.build.texts);
    if (!m_reporting.messages)
        m_reporting.messages = this;
}

QWidget* QtDialogService::dialogParent() const
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isFullScreen())
            return window;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // Just after a file dialog or a popup closes, or while another program has the focus, no
    // window of ours is active: an unparented box went where the window manager put it.
    QWidget* main = m_context.existingMainWindow ? m_context.existingMainWindow() : nullptr;
    return main && main->isVisible() ? main : nullptr;
}

QPixmap QtDialogService::icon() const
{
    return m_context.build.pictures ? m_context.build.pictures->picture(QStringLiteral("ZentyrCIcon"))
                                    : drawZentyrCIcon();
}

namespace {

// A box whose layout cannot shrink to its screen (the page set-up's): everything above its
// buttons goes into a page that scrolls, the buttons stay at its foot, in reach.
void scrollAboveButtons(QDialog& dialog)
{
    auto* layout = qobject_cast<QBoxLayout*>(dialog.layout());
    if (!layout || layout->direction() != QBoxLayout::TopToBottom)
        return;
    auto* page = new QWidget;
    auto* held = new QVBoxLayout(page);
    held->setContentsMargins(0, 0, 0, 0);
    std::vector<QWidget*> buttons;
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget(); widget && qobject_cast<QDialogButtonBox*>(widget)) {
            buttons.push_back(widget);
            delete item;
        } else if (widget) {
            held->addWidget(widget);
            delete item;
        } else if (QLayout* inner = item->layout()) {
            inner->setParent(nullptr);
            held->addLayout(inner);
        } else {
            held->addItem(item);
        }
    }
    QScrollArea* area = builder::newScrollingPage(dialog);
    area->setWidget(page);
    builder::scrollsAPage(*area);
    layout->addWidget(area, 1);
    for (QWidget* box : buttons)
        layout->addWidget(box);
    layout->activate();
}

// A box laid out by the toolkit (the file, colour and print boxes) that is larger than its
// screen's available area, a small screen in the toolkit's pixels, takes what the area leaves
// beside a frame, down to its layout's minimum, so that its buttons stand on the screen. The
// tables' boxes, and boxes that fit, keep their size.
void fitToScreen(QDialog& dialog)
{
    if (!dialog.layout() || dialog.minimumSize() == dialog.maximumSize())
        return;
    const QWidget* over = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const QScreen* screen = over && over->isVisible() ? screenOf(*over) : screenOf(dialog);
    if (!screen)
        return;
    const QSize room = roomBeside(dialog, screen);
    dialog.ensurePolished();
    const QSize wanted = dialog.testAttribute(Qt::WA_Resized) ? dialog.size() : dialog.sizeHint();
    if (wanted.width() <= room.width() && wanted.height() <= room.height())
        return;
    const QSize least = dialog.minimumSizeHint();
    if (least.width() > room.width() || least.height() > room.height())
        scrollAboveButtons(dialog);
    dialog.resize(wanted.boundedTo(room).expandedTo(dialog.minimumSizeHint()));
}

}  // namespace

void QtDialogService::run(QDialog& dialog, DialogKind kind)
{
    fitToScreen(dialog);
    // Told from inside the modal run, once the dialog is up. Raised and activated there: a
    // window manager that withheld the focus from a window that came without a click stacks it
    // under the focused one, which over a full-screen window hides it.
    QTimer::singleShot(0, &dialog, [this, &dialog, kind] {
        dialog.raise();
        dialog.activateWindow();
        opened(dialog, kind);
    });
    dialog.exec();
}

ConfirmAnswer QtDialogService::confirm(const ConfirmRequest& request)
{
    OKCancelDialog box(m_context, dialogParent(), request.message);
    if (m_placer)
        m_placer(box, request.display, request.placement);
    box.fill(toRequest(request));
    run(box, DialogKind::Confirm);
    return {static_cast<int>(box.result()), request.useDontShowAgain && box.boxTicked()};
}

AlertAnswer QtDialogService::alert(const AlertRequest& request)
{
    AlertDialog alert(m_context, request, icon(), dialogParent());
    // An alert left alone ends as with OK, also one that offers Cancel.
    if (request.dismissAfterMs > 0)
        QTimer::singleShot(request.dismissAfterMs, &alert, [&alert] { alert.OKButton_Action(); });
    run(alert, DialogKind::Alert);
    return {alert.DidCancel(), request.offerDontShow && alert.DontShow()};
}

ErrorAnswer QtDialogService::error(const ErrorRequest& request)
{
    QWidget* parent = dialogParent();
    DisplayErrorDial dialog(m_context, m_reporting, parent);
    dialog.fill(request);
    if (m_placer) {
        m_placer(dialog, request.display, request.placement);
        // Over the window the error is about, where it stands on the display asked for: placed
        // on the display alone, the box opened in its upper left, away from the window.
        if (parent && m_context.placement && m_context.placement->WindowIsOnThisDevice(parent, request.display))
            m_context.placement->PositionWindowOnCurrentDevice(&dialog, parent);
    }
    run(dialog, DialogKind::Error);
    return dialog.result() == QDialog::Accepted ? ErrorAnswer::Ok : ErrorAnswer::Closed;
}

TextPromptAnswer QtDialogService::textPrompt(const TextPromptRequest& request)
{
    TextPromptWindowModal prompt(m_context, request, icon(), dialogParent());
    run(prompt, DialogKind::TextPrompt);
    const QString field = prompt.ProfileNameText()->text();
    if (prompt.DidCancel() || !prompt.answered())
        return {true, {}, field};
    return {false, prompt.Reply(), field};
}

NameAnswer QtDialogService::editName(const NameRequest& request)
{
    if (request.form == NameForm::Manufacturer) {
        ManufDialog dialog(m_context, icon(), dialogParent());
        QTimer::singleShot(0, &dialog, [this, shown = &dialog] { opened(*shown, DialogKind::NameEdit); });
        const int code = dialog.DoModal(request.name);
        return {code, dialog.GetValue()};
    }
    // A fresh dialog for each call: nothing typed in an earlier one survives.
    std::unique_ptr<NameDialog> dialog;
    if (request.form == NameForm::RenameDisplay)
        dialog = std::make_unique<RenameDisplay>(m_context, dialogParent());
    else
        dialog = std::make_unique<ProfileName>(m_context, icon(), dialogParent());
    dialog->start(request.name);
    QTimer::singleShot(0, dialog.get(), [this, shown = dialog.get()] { opened(*shown, DialogKind::NameEdit); });
    return dialog->runModal();
}

void QtDialogService::message(const MessageRequest& request)
{
    PlainDialog box(toRequest(request), dialogParent());
    if (m_placer)
        m_placer(box, request.display, 1);
    run(box, DialogKind::Message);
}

namespace {

PromptAnswer promptOutcome(const TextPromptWindow& window)
{
    if (window.DidCancel() || !window.answered())
        return {true, {}};
    return {false, window.Reply()};
}

}  // namespace

PromptAnswer QtDialogService::prompt(const PromptRequest& request)
{
    TextPromptWindow window(m_context, request, {.icon = icon()}, dialogParent());
    run(window, DialogKind::Prompt);
    return promptOutcome(window);
}

PromptAnswer QtDialogService::whatsNew(const WhatsNewRequest& request)
{
    TextPromptWindow window(m_context, request, {.icon = icon()}, dialogParent());
    run(window, DialogKind::Prompt);
    return promptOutcome(window);
}

OpenFileAnswer QtDialogService::openFile(const OpenFileRequest& request)
{
    MyOpenDialogMBS dialog(request, caption(request.actionCaption), caption(request.cancelCaption), dialogParent());
    run(dialog, DialogKind::OpenFile);
    return {dialog.chosen()};
}

FolderAnswer QtDialogService::chooseFolder(const FolderRequest& request)
{
    QFileDialog dialog(dialogParent(), request.title.isEmpty() ? request.prompt : request.title, request.directory);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (request.showHiddenFiles)
        dialog.setFilter(dialog.filter() | QDir::Hidden);
    dialog.setLabelText(QFileDialog::Accept, caption(request.actionCaption));
    run(dialog, DialogKind::ChooseFolder);
    if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst()};
}

SaveFileAnswer QtDialogService::saveFile(const SaveFileRequest& request)
{
    QFileDialog dialog(dialogParent(), request.title, request.directory);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.fileTypes.isEmpty())
        dialog.setNameFilters(request.fileTypes);
    dialog.selectFile(request.suggestedName);
    run(dialog, DialogKind::SaveFile);
    if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst()};
}

ColorAnswer QtDialogService::pickColor(const ColorRequest& request)
{
    QColorDialog dialog(request.preset, request.parent ? request.parent : dialogParent());
    dialog.setWindowTitle(request.prompt);
    run(dialog, DialogKind::ColorPicker);
    if (dialog.result() != QDialog::Accepted)
        return {};
    return {dialog.selectedColor()};
}

bool QtDialogService::print(const PrintRequest& request)
{
    if (!request.printer)
        return false;
    QPrintDialog dialog(request.printer, dialogParent());
    run(dialog, DialogKind::Print);
    return dialog.result() == QDialog::Accepted;
}

PageSetupAnswer QtDialogService::pageSetup(const PageSetupRequest& request)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(request.layout);
    QPageSetupDialog dialog(&printer, dialogParent());
    run(dialog, DialogKind::PageSetup);
    if (dialog.result() != QDialog::Accepted)
        return {false, request.layout, printer.resolution()};
    return {true, printer.pageLayout(), printer.resolution()};
}

}  // namespace zentyr::ui
