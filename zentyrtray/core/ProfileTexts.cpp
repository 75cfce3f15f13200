/*
 * Loads a size-limited profile file into memory, lets lcms2 open it and answers the texts shown
 * for it. open() is the only way in, as the constructor is private, and the object it returns owns
 * the lcms2 handle until destruction. The free functions accept a null profile and answer an empty
 * string.
 */
#include "zentyrtray/core/ProfileTexts.h"

#include "common/base/RegularFile.h"

#include <QFileInfo>

#include <lcms2.h>

#include <vector>

namespace zentyr::tray {

std::unique_ptr<OpenedProfile> OpenedProfile::open(const QString& path)
{
    const base::Result<QByteArray> data = base::readRegularFile(path, base::kMaxProfileBytes);
    if (!data.ok())
        return nullptr;
    // In read mode lcms2 takes its own copy of the bytes, so data may go when this function
    // returns.
    cmsHPROFILE handle = cmsOpenProfileFromMem(data.value().constData(), cmsUInt32Number(data.value().size()));
    if (!handle)
        return nullptr;
    return std::unique_ptr<OpenedProfile>(new OpenedProfile(handle, QFileInfo(path).absoluteFilePath()));
}

OpenedProfile::~OpenedProfile() { cmsCloseProfile(m_handle); }

QString OpenedProfile::info(int kind) const
{
    // Empty language and country codes: the profile's first text.
    const auto type = cmsInfoType(kind);
    const cmsUInt32Number bytes = cmsGetProfileInfo(m_handle, type, cmsNoLanguage, cmsNoCountry, nullptr, 0);
    if (bytes == 0)
        return {};
    // The size counts bytes, the buffer wchar_t: with 4-byte characters, 20 bytes give 5 + 1
    // elements, the extra one staying zero to end the string.
    std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
    cmsGetProfileInfo(m_handle, type, cmsNoLanguage, cmsNoCountry, text.data(), bytes);
    return QString::fromWCharArray(text.data());
}

QString OpenedProfile::description() const { return info(cmsInfoDescription); }
QString OpenedProfile::copyright() const { return info(cmsInfoCopyright); }

QString GetNameFromDesc(const OpenedProfile* profile, bool descriptionOnly)
{
    if (!profile)
        return {};
    if (!descriptionOnly && !profile->file().isEmpty() && QFileInfo::exists(profile->file())) {
        // The extension stays in the last part: "a-b-c-d-e-f.icc" gives "a", while "a-b-c.icc" has
        // three parts and falls through to the description.
        const QStringList parts = QFileInfo(profile->file()).fileName().split(QLatin1Char('-'));
        if (parts.size() == 6)
            return parts.first();
    }
    return profile->description();
}

QString GetCopyrightFromProfile(const OpenedProfile* profile) { return profile ? profile->copyright() : QString(); }

}  // namespace zentyr::tray
