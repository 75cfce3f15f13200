/*
 * Points the home, XDG and system root variables into one temporary folder while an object lives,
 * then puts the earlier values back. Each object saves what it finds, so two can nest if the inner
 * one ends first. The variables belong to the whole process.
 */
#include "tests/support/TempHome.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdlib>
#include <map>
#include <string>

namespace zentyr::test {
namespace {
// A variable the constructor sets must stand here too, or the destructor would leave it naming a
// removed folder.
const char* const kVariables[] = {"HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME",   "XDG_CACHE_HOME",
                                  "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "XDG_DATA_DIRS",   "XDG_CONFIG_DIRS",
                                  "ZENTYR_SYSTEM_ROOT"};
}

struct TempHome::Saved {
    std::map<std::string, std::string> values;
    std::map<std::string, bool> present;
};

TempHome::TempHome() : m_saved(std::make_unique<Saved>())
{
    for (const char* name : kVariables) {
        const char* value = std::getenv(name);
        // Unset and empty are kept apart, so the destructor can unset what was not there before.
        m_saved->present[name] = value != nullptr;
        if (value)
            m_saved->values[name] = value;
    }
    const QString root = m_dir.path();
    const auto set = [&](const char* name, const QString& sub) {
        const QString folder = root + "/" + sub;
        QDir().mkpath(folder);
        setenv(name, QFile::encodeName(folder).constData(), 1);
    };
    set("HOME", "home");
    set("XDG_CONFIG_HOME", "home/.config");
    set("XDG_DATA_HOME", "home/.local/share");
    set("XDG_CACHE_HOME", "home/.cache");
    set("XDG_STATE_HOME", "home/.local/state");
    set("XDG_RUNTIME_DIR", "runtime");
    // The XDG rules ask that only the owner can enter the runtime folder.
    QFile::setPermissions(root + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    set("XDG_DATA_DIRS", "system/share");
    set("XDG_CONFIG_DIRS", "system/etc/xdg");
    // The machine's profile folders (/usr/share/color/icc, ...) are the test's own, empty ones.
    set("ZENTYR_SYSTEM_ROOT", "system");
}

TempHome::~TempHome()
{
    // The body runs before the members go, so the variables are restored before m_dir deletes its
    // folder.
    for (const char* name : kVariables) {
        if (m_saved->present[name])
            setenv(name, m_saved->values[name].c_str(), 1);
        else
            unsetenv(name);
    }
}

QString TempHome::runtimeDir() const { return m_dir.path() + "/runtime"; }

QString testDataPath(const QString& name)
{
    const QString root = qEnvironmentVariable("ZENTYR_TEST_DATA");
    return name.isEmpty() ? root : root + "/" + name;
}

QString binPath(const QString& name)
{
    const QString root = qEnvironmentVariable("ZENTYR_BIN_DIR");
    return name.isEmpty() ? root : root + "/" + name;
}

}  // namespace zentyr::test
