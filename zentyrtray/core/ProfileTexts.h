#pragma once
// An ICC profile opened with lcms2 from a file, with the texts the utility shows of it: its
// short name and its copyright.
#include <QString>

#include <memory>

namespace zentyr::tray {

class OpenedProfile {
public:
    // The file as a profile; null when it is no regular file or no profile lcms2 opens.
    static std::unique_ptr<OpenedProfile> open(const QString& path);
    ~OpenedProfile();
    OpenedProfile(const OpenedProfile&) = delete;
    OpenedProfile& operator=(const OpenedProfile&) = delete;

    const QString& file() const { return m_file; }  ///< the file it was opened from
    void* handle() const { return m_handle; }       ///< the lcms2 profile, for readers of its tags
    QString description() const;
    QString copyright() const;

private:
    OpenedProfile(void* handle, QString file) : m_handle(handle), m_file(std::move(file)) {}
    QString info(int kind) const;

    void* m_handle;
    QString m_file;
};

// The first of exactly six "-" parts of the file's name when the file still exists and
// descriptionOnly is false; else the description. Empty for no profile.
QString GetNameFromDesc(const OpenedProfile* profile, bool descriptionOnly);
QString GetCopyrightFromProfile(const OpenedProfile* profile);

}  // namespace zentyr::tray
