#include "zentyrcal/app/ZentyrProfileTests.h"

#include "common/base/RegularFile.h"

#include <lcms2.h>

#include <memory>
#include <vector>

namespace zentyr::app {
namespace {

constexpr cmsTagSignature kPrivateTag = static_cast<cmsTagSignature>(0x54435074);  // 'TCPt'

struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};

// lcms2 reads a version 2 text-type copyright as a multi-localised text as well.
bool hasMakersMark(cmsHPROFILE profile)
{
    if (!cmsIsTag(profile, cmsSigCopyrightTag))
        return false;
    const auto* text = static_cast<const cmsMLU*>(cmsReadTag(profile, cmsSigCopyrightTag));
    if (!text)
        return false;
    // The call without a buffer returns the size needed, closing zero included; the second call
    // fills a buffer of that size. The text belongs to the open profile and is not freed here.
    const cmsUInt32Number size = cmsMLUgetASCII(text, cmsNoLanguage, cmsNoCountry, nullptr, 0);
    if (size == 0)
        return false;
    std::vector<char> buffer(size);
    cmsMLUgetASCII(text, cmsNoLanguage, cmsNoCountry, buffer.data(), size);
    return QString::fromLatin1(buffer.data()).contains(QStringLiteral("Orvanta"), Qt::CaseInsensitive);
}

}  // namespace

ProfileMarks profileMarks(const QByteArray& profileBytes)
{
    ProfileMarks marks;
    if (profileBytes.isEmpty())
        return marks;
    const std::unique_ptr<void, ProfileCloser> profile(
        cmsOpenProfileFromMem(profileBytes.constData(), static_cast<cmsUInt32Number>(profileBytes.size())));
    if (!profile)
        return marks;
    marks.readable = true;
    marks.displayClass = cmsGetDeviceClass(profile.get()) == cmsSigDisplayClass;
    marks.vcgt = cmsIsTag(profile.get(), cmsSigVcgtTag);
    marks.makersMark = hasMakersMark(profile.get());
    marks.privateTag = cmsIsTag(profile.get(), kPrivateTag);
    return marks;
}

ProfileMarks profileMarksOfFile(const QString& path)
{
    if (path.isEmpty())
        return {};
    auto bytes = base::readRegularFile(path, base::kMaxProfileBytes);
    return bytes ? profileMarks(bytes.value()) : ProfileMarks{};
}

}  // namespace zentyr::app
