/*
 * Each call appends its method's name to one list, in call order, so a test can compare the list
 * with what it expected. Arguments are not kept.
 */
#pragma once
// A SystemServices that records every call by name and answers success.
#include "platform/system/SystemServices.h"

#include <QStringList>

namespace zentyr::test {

class RecordingSystemServices : public system::SystemServices {
public:
    // Does not go through note(), since it returns a token and not a bare status. The token is 1
    // each time, so it does not tell two requests apart.
    base::Result<system::KeepAwakeToken> keepAwake(const QString&) override
    {
        calls << "keepAwake";
        return system::KeepAwakeToken{1};
    }
    base::Status allowSleep(system::KeepAwakeToken) override { return note("allowSleep"); }
    base::Status beep() override { return note("beep"); }
    base::Status playSound(const QString&) override { return note("playSound"); }
    base::Status hideCursor() override { return note("hideCursor"); }
    base::Status showCursor() override { return note("showCursor"); }
    base::Status openWebLink(const QString&) override { return note("openWebLink"); }
    base::Status openMailLink(const QString&) override { return note("openMailLink"); }
    base::Status showFolder(const QString&) override { return note("showFolder"); }
    QStringList calls;

private:
    base::Status note(const char* call)
    {
        calls << QString::fromLatin1(call);
        return {};
    }
};

}  // namespace zentyr::test
