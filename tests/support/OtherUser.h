#pragma once
// Root reads every file, so a test meets a file it may not read by acting as "nobody" (only
// when the tests run as root): the file becomes root's alone, its folder writable by all.
#include <QString>

namespace zentyr::test {

bool canActAsAnotherUser();
void makeReadableByRootOnly(const QString& file);
class AsAnotherUser {
public:
    AsAnotherUser();
    ~AsAnotherUser();
    AsAnotherUser(const AsAnotherUser&) = delete;
    AsAnotherUser& operator=(const AsAnotherUser&) = delete;
    bool ok = false;
};

}  // namespace zentyr::test
