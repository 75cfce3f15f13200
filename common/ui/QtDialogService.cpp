#include "common/ui/QtDialogService.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace zentyr::ui {
namespace {

class PlainDialog : public QDialog {
public:
    PlainDialog(const DialogRequest& request, QWidget* parent) : QDialog(parent), m_request(request)
    {
        // No close button: the dialog ends through its buttons.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setWindowTitle(request.title);
        setModal(true);
        auto* layout = new QVBoxLayout(this);
        auto* message = new QLabel(request.message, this);
        message->setWordWrap(true);
        message->setTextFormat(Qt::PlainText);
        layout->addWidget(message);
        for (const QString& line : request.details) {
            auto* detail = new QLabel(line, this);
            detail->setTextFormat(Qt::PlainText);
            layout->addWidget(detail);
        }
        if (request.textField) {
            m_field = new QLineEdit(request.defaultText, this);
            if (request.maxTextLength > 0)
                m_field->setMaxLength(request.maxTextLength);
            layout->addWidget(m_field);
        }
        auto* row = new QHBoxLayout;
        if (!request.checkBoxText.isEmpty()) {
            m_check = new QCheckBox(request.checkBoxText, this);
            m_check->setChecked(request.checkBoxChecked);
            row->addWidget(m_check);
        }
        row->addStretch();
        for (int i = 0; i < request.buttons.size(); ++i) {
            auto* button = new QPushButton(request.buttons[i], this);
            // Keys follow the caller's roles only: no button becomes default by focus.
            button->setAutoDefault(false);
            button->setDefault(i == request.defaultButton);
            connect(button, &QPushButton::clicked, this, [this, i] {
                m_pressed = i;
                accept();
            });
            row->addWidget(button);
            m_buttons.push_back(button);
        }
        layout->addLayout(row);
        if (m_field)
            m_field->setFocus();
        else if (QPushButton* byDefault = buttonAt(request.defaultButton))
            byDefault->setFocus();
    }

    DialogOutcome outcome() const
    {
        return {m_pressed, m_field ? m_field->text() : QString(), m_check && m_check->isChecked()};
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
        const int key = event->key();
        if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
            const int role = key == Qt::Key_Escape ? m_request.cancelButton : m_request.defaultButton;
            if (QPushButton* button = buttonAt(role); button && button->isVisible() && button->isEnabled())
                button->click();
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    QPushButton* buttonAt(int index) const
    {
        return index >= 0 && index < static_cast<int>(m_buttons.size()) ? m_buttons[static_cast<size_t>(index)] : nullptr;
    }

    DialogRequest m_request;
    std::vector<QPushButton*> m_buttons;
    QLineEdit* m_field = nullptr;
    QCheckBox* m_check = nullptr;
    int m_pressed = -1;
};

}  // namespace

QtDialogService::QtDialogService(Placer placer) : m_placer(std::move(placer)) {}

ConfirmAnswer QtDialogService::confirm(const ConfirmRequest& request)
{
    return confirmAnswer(request, showPlain(toRequest(request)));
}

AlertAnswer QtDialogService::alert(const AlertRequest& request)
{
    return alertAnswer(request, showPlain(toRequest(request)));
}

ErrorAnswer QtDialogService::error(const ErrorRequest& request)
{
    return errorAnswer(request, showPlain(toRequest(request)));
}

TextPromptAnswer QtDialogService::textPrompt(const TextPromptRequest& request)
{
    return textPromptAnswer(request, showPlain(toRequest(request)));
}

void QtDialogService::message(const MessageRequest& request)
{
    showPlain(toRequest(request));
}

DialogOutcome QtDialogService::showPlain(const DialogRequest& request)
{
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    PlainDialog dialog(request, parent);
    if (m_placer)
        m_placer(dialog, request.display, request.placement);
    dialog.exec();
    return dialog.outcome();
}

}  // namespace zentyr::ui
