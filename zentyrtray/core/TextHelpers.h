#pragma once
// Small text services: name cleaning for file names, bullets and hidden line feeds, the model
// name swap of help texts, the text prompts, the tick clock and the windows' fixed colours.
#include "zentyrtray/core/ErrorHandling.h"
#include "zentyrtray/core/UtilityServices.h"

#include <QColor>
#include <QString>

class QLabel;

namespace zentyr::tray {

class TextHelpers {
public:
    TextHelpers(const UtilityServices& services, ErrorHandling& errors) : m_services(services), m_errors(errors) {}

    // Removes every match of text, found without regard to case; true when there was one.
    bool DoFixNameForChar(QString& name, const QString& text);
    // "/" first; only a name without one loses its ":" in the same call.
    bool DoStripIllegalChars(QString& name);
    void ReplaceBullets(QLabel& label);
    QString ReplaceLineFeeds(const QString& text);
    QString RestoreLineFeeds(const QString& text);
    // "ZentyrD " and " ZentyrD" become the ZentyrC forms (letter case counts); true when changed.
    static bool LoadHelpStringScanAndUpdate(QString& text);

    // True when the user cancelled. A negative screen index asks for no centring.
    bool DoTextPrompt(const QString& prompt, bool showCancel, int64_t screenIndex);
    // A cancelled prompt leaves an empty reply.
    bool DoTextPromptWithReply(const QString& prompt, QString& reply, bool showCancel, int64_t screenIndex);

    // Sixtieths of a second on the program's clock.
    int32_t TickCount() const;

    static QColor GetCustomBackColor() { return QColor(0x2F, 0x2F, 0x2F); }
    static QColor GetCustomLighterRectColor() { return QColor(0x2F, 0x2F, 0x2F); }
    static QColor GetCustomLighterUIBackColor() { return QColor(0x2F, 0x2F, 0x2F); }
    static QColor GetCustomRectColor() { return QColor(0x2F, 0x2F, 0x2F); }
    static QColor GetCustomTextColor() { return QColor(0xFF, 0xFE, 0xFE); }

private:
    const UtilityServices& m_services;
    ErrorHandling& m_errors;
};

}  // namespace zentyr::tray
