#pragma once
// Launch arguments of the form key=value, the first argument (the program) never read.
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace zentyr::engage {

class CommandLineHelper {
public:
    struct KeyValueParams {
        QHash<QString, QString> data;
    };

    /// Split at the first "=" with empty pieces dropped; the value percent-decoded as UTF-8
    /// ("+" stays "+"). A value that does not decode removes its key; a later key wins.
    static KeyValueParams parse(const QStringList& arguments);

    /// %XX sequences to bytes read as UTF-8; nothing for a stray "%" or bytes not UTF-8.
    static std::optional<QString> percentDecode(const QString& text);
};

}  // namespace zentyr::engage
