#pragma once
// Where the store's reports go. Developer blocks (err=, what=, where=, name=) go to a debug
// sink that shows nothing unless someone listens; messages meant for the user go to a user
// sink, which a program points at its dialog service. Tests install both to observe them.
#include <QString>

#include <functional>

namespace zentyr::store {

struct UserMessage {
    QString text;
    QString title;      ///< empty: the platform's default title
    qint64 code = 0;    ///< error dialogs: the code shown, 0 for none
    QString source;     ///< error dialogs: class or module name
    QString method;     ///< error dialogs: method name
    int placement = 0;  ///< error dialogs: where on the display the dialog goes
};

using DebugSink = std::function<void(const QString&)>;
using UserSink = std::function<void(const UserMessage&)>;

// Both return the sink they replace; an empty sink restores the default (debug: nothing,
// user: a warning on the log).
DebugSink setDebugSink(DebugSink sink);
UserSink setUserSink(UserSink sink);

void debugMessage(const QString& block);
void userMessage(const UserMessage& message);
// A plain message box.
void userMessage(const QString& text, const QString& title = {});
// The error dialog: the message, where it came from and its code.
void errorDialog(const QString& text, qint64 code, const QString& source, const QString& method, int placement);

// A block of lines, each ended by a line end, as the developer reports are laid out.
QString blockOf(std::initializer_list<QString> lines);

}  // namespace zentyr::store
