#pragma once
// Another program's settings, read as its file stands. Nothing is ever written to the file: no
// default of ours goes in (we cannot know that program's), a value set here stays in memory,
// and a file that cannot be read or parsed is left for its own program to judge.
#include "common/store/prefs/Preferences.h"

namespace zentyr::store {

class ReadOnlyPreferences : public Preferences {
public:
    ReadOnlyPreferences(const QString& company, const QString& application, const QString& fileName);

    // The file's value; empty when the file or the key is not there, or the file does not read.
    QString GetValue(const QString& key) override;
    void ReadFile() override;
    void SetValue(const QString& key, const QString& value, bool writeThrough) override;
    using Preferences::SetValue;
    void WriteFile() override {}
    base::Status DeleteFile() override;

private:
    QString m_path;
    Fields m_values;
    Fields m_setHere;
};

}  // namespace zentyr::store
