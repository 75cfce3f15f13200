#pragma once
// A fresh home for one test: HOME and every XDG_* folder point into a new temporary folder,
// and so does the root of the machine's profile folders (ZENTYR_SYSTEM_ROOT), so no test reads
// or writes the real user's files or sees what the machine has installed. The test main
// installs one per test.
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace zentyr::test {

class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const { return m_dir.path(); }
    QString runtimeDir() const;

private:
    QTemporaryDir m_dir;
    struct Saved;
    std::unique_ptr<Saved> m_saved;
};

// The folder of test data kept in the source tree (tests/data).
QString testDataPath(const QString& name = {});
// The folder the build puts binaries and modules in.
QString binPath(const QString& name = {});

}  // namespace zentyr::test
