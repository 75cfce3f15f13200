#pragma once
// A failure as the notifier's managers hand it on: a domain, a code and the text to write.
#include <QString>

namespace zentyr::engage {

struct EngageError {
    QString domain;
    int code = 0;
    QString description;
};

}  // namespace zentyr::engage
