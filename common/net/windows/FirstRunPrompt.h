#pragma once
// The shape of a first start's question: the picture, the question, Yes and No, a line and a
// note. Yes stores its preference "True" and No "False", each written at once, and the window
// closes; it has no close button and no key answers it. A window closed any other way stores
// nothing. Each question is a subclass that names its texts and its preference; a first start
// asks SoftwareUpdatePrompt, then ShareInformationPrompt.
#include "common/ui/HackWindow.h"

class QLabel;
class QPushButton;

namespace zentyr::store {
class Preferences;
}
namespace zentyr::ui::builder {
class Canvas;
}

namespace zentyr::net {

struct FirstRunQuestion {
    const char* question;  ///< the text key of m_Text
    const char* note;      ///< the text key of m_Text1
    const char* key;       ///< the Boolean preference the answer goes to
};

class FirstRunPrompt : public ui::HackWindow {
    Q_OBJECT
public:
    FirstRunPrompt(const ui::DialogContext& context, store::Preferences& preferences, FirstRunQuestion question,
                   QWidget* parent = nullptr);

    ui::builder::Canvas* Canvas1() const;
    QLabel* m_Text() const;
    QPushButton* PB_OK() const;
    QPushButton* PB_Cancel2() const;
    QWidget* Separator1() const;
    QLabel* m_Text1() const;

    void PB_OK_Action();
    void PB_Cancel2_Action();
    // Globals.ProcessKeyDown: neither button has a key role, so every key comes back unhandled.
    bool Event_KeyDown(int, const QString& key);

protected:
    void onOpen() override;  // Event_Open; HackWindow's paint is Event_Paint

private:
    void answer(bool yes);

    store::Preferences& m_preferences;
    FirstRunQuestion m_question;
};

// Whether to check for software updates automatically ("SU_Check").
class SoftwareUpdatePrompt : public FirstRunPrompt {
    Q_OBJECT
public:
    SoftwareUpdatePrompt(const ui::DialogContext& context, store::Preferences& preferences, QWidget* parent = nullptr);
};

// Whether to share calibration data and error messages ("shareInformation", the reports'
// consent); its question has room for two lines.
class ShareInformationPrompt : public FirstRunPrompt {
    Q_OBJECT
public:
    ShareInformationPrompt(const ui::DialogContext& context, store::Preferences& preferences,
                           QWidget* parent = nullptr);
};

}  // namespace zentyr::net
