/*
 * Looks up values in a settings file that another program owns, parsing the file again at each
 * GetValue. Two tables do the work: one keeps what was set here, the other is rebuilt by each read
 * from that one plus the file. The base class is constructed with DeferOpen and open() is not
 * called here, so its opening sequence does not run.
 */
#include "common/store/prefs/ReadOnlyPreferences.h"

#include "common/base/RegularFile.h"

#include <QStandardPaths>

namespace zentyr::store {
namespace {

// Where the program keeps the file; empty for a name that would leave its folder. No folder is
// made: a program that never ran has none.
QString otherProgramsFile(const QString& company, const QString& application, QString fileName)
{
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The name is checked before the ending is added; an empty one would otherwise pass as ".xml".
    for (const QString& part : {company, application, fileName})
        if (part.isEmpty() || part == u"." || part == u".." || part.contains(u'/'))
            return {};
    if (!fileName.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".xml");
    return root.isEmpty() ? QString() : root + u'/' + company + u'/' + application + u'/' + fileName;
}

}  // namespace

ReadOnlyPreferences::ReadOnlyPreferences(const QString& company, const QString& application, const QString& fileName)
    : Preferences(company, application, fileName, DeferOpen{}), m_path(otherProgramsFile(company, application, fileName))
{
    ReadFile();
}

void ReadOnlyPreferences::ReadFile()
{
    // Starting from the values set here means that each early return below leaves just those, with
    // nothing stale from an earlier read.
    m_values = m_setHere;
    if (m_path.isEmpty())
        return;
    const auto bytes = base::readRegularFile(m_path, base::kMaxSettingsBytes);
    if (!bytes)
        return;
    // Parsed into a table of its own, so what a damaged file gave before its error does not reach
    // m_values.
    Fields values;
    if (!readTextFields(bytes.value(), values, QStringLiteral("Preferences")).ok())
        return;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (!m_setHere.contains(it.key()))
            m_values.insert(it.key(), it.value());
}

QString ReadOnlyPreferences::GetValue(const QString& key)
{
    ReadFile();
    return m_values.value(key);
}

void ReadOnlyPreferences::SetValue(const QString& key, const QString& value, bool)
{
    m_setHere.insert(key, value);
    m_values.insert(key, value);
}

base::Status ReadOnlyPreferences::DeleteFile()
{
    return base::Status::failure(1, "another program's settings are read, never deleted");
}

}  // namespace zentyr::store
