// The proofable and tuneable tests against profiles written here with lcms2.
#include "zentyrcal/app/ZentyrProfileTests.h"
#include "tests/zentyrcal/app/AppFixture.h"
#include "tests/zentyrcal/app/FakeDisplayProfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <lcms2.h>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// The raw payload is written under this signature. Rows that leave it out stay proofable but are
// expected not to be tuneable.
constexpr cmsTagSignature kPrivateTag = static_cast<cmsTagSignature>(0x54435074);  // 'TCPt'

// The defaults describe a profile that passes both tests, so a row names just the fields in which
// it departs from one.
struct ProfileSpec {
    cmsProfileClassSignature deviceClass = cmsSigDisplayClass;
    bool vcgt = true;
    const char* copyright = "Copyright 2026 Orvanta Ltd.";  // nullptr: no copyright tag
    bool privateTag = true;
    double version = 4.3;  // 2.1 writes the copyright as a text-type tag
};

// Returns the path it was given, so a call can stand directly in a table row. An existing file at
// that path is replaced, which the per-call test below relies on.
QString writeProfile(const QString& path, const ProfileSpec& spec)
{
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsSetProfileVersion(profile, spec.version);
    cmsSetDeviceClass(profile, spec.deviceClass);
    cmsWriteTag(profile, cmsSigCopyrightTag, nullptr);
    if (spec.copyright) {
        cmsMLU* text = cmsMLUalloc(nullptr, 1);
        cmsMLUsetASCII(text, "en", "US", spec.copyright);
        cmsWriteTag(profile, cmsSigCopyrightTag, text);
        cmsMLUfree(text);
    }
    if (spec.vcgt) {
        const double gamma[] = {1.1};
        cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 1, gamma);
        // The tag takes an array of three channel curves. One curve serves for all of them and is
        // freed once, because lcms2 keeps its own copy of what is written.
        cmsToneCurve* curves[3] = {curve, curve, curve};
        cmsWriteTag(profile, cmsSigVcgtTag, curves);
        cmsFreeToneCurve(curve);
    }
    if (spec.privateTag) {
        const char payload[] = "zentyr-tune";
        // sizeof counts the closing zero too, so the tag holds 12 bytes for the 11 letters and
        // signs.
        cmsWriteRawTag(profile, kPrivateTag, payload, sizeof payload);
    }
    cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    return path;
}

TEST(ZentyrProfileTests, ProofableAndTuneableByTheFile)
{
    QTemporaryDir folder;
    const QString ours = writeProfile(folder.filePath("Ours.icc"), {});
    QFile whole(ours);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile truncated(folder.filePath("Truncated.icc"));
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    // An ICC header alone takes 128 bytes, so 100 bytes cannot hold even that.
    truncated.write(bytes.left(100));
    truncated.close();

    const struct {
        const char* name;
        QString path;
        bool proofable, tuneable;
    } rows[] = {
        {"ours", ours, true, true},
        {"ours, version 2 text copyright", writeProfile(folder.filePath("V2.icc"), {.version = 2.1}), true, true},
        {"another maker's with vcgt",
         writeProfile(folder.filePath("Other.icc"), {.copyright = "Copyright Someone Else", .privateTag = false}), true,
         false},
        {"mark in lower case", writeProfile(folder.filePath("Lower.icc"), {.copyright = "made by orvanta"}), true,
         true},
        {"no copyright", writeProfile(folder.filePath("NoCprt.icc"), {.copyright = nullptr}), true, false},
        {"no private tag", writeProfile(folder.filePath("NoTCPt.icc"), {.privateTag = false}), true, false},
        {"no vcgt", writeProfile(folder.filePath("NoVcgt.icc"), {.vcgt = false}), false, false},
        {"printer class", writeProfile(folder.filePath("Printer.icc"), {.deviceClass = cmsSigOutputClass}), false,
         false},
        {"no path", QString(), false, false},
        {"missing file", folder.filePath("Missing.icc"), false, false},
        {"truncated file", truncated.fileName(), false, false},
        {"a folder", folder.path(), false, false},
    };
    // The trace names the failing row, and EXPECT lets the remaining rows run.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const app::ProfileMarks marks = app::profileMarksOfFile(row.path);
        EXPECT_EQ(marks.proofable(), row.proofable);
        EXPECT_EQ(marks.tuneable(), row.tuneable);
    }
}

class AppProfileTests : public DisplayProfileFixture {
protected:
    QTemporaryDir folder;
};

TEST_F(AppProfileTests, TheCurrentDisplaysProfileAtEveryCall)
{
    // The app is built before the path is set, so the profile has to be looked up at the call and
    // not at construction.
    app::App app(withProfile());
    displayProfile.currentPath = writeProfile(folder.filePath("Ours.icc"), {});
    EXPECT_TRUE(app.IsZentyrProofableProfile());
    EXPECT_TRUE(app.IsZentyrTuneableProfile());

    // Read again at the next call: another maker's profile now.
    writeProfile(displayProfile.currentPath, {.copyright = "Copyright Someone Else"});
    EXPECT_TRUE(app.IsZentyrProofableProfile());
    EXPECT_FALSE(app.IsZentyrTuneableProfile());

    // A profile that passes both tests is put in place first, so the two refusals below can come
    // just from the absent display object.
    displayProfile.currentPath = writeProfile(folder.filePath("Again.icc"), {});
    gamma.present = false;  // no display object
    EXPECT_FALSE(app.IsZentyrProofableProfile());
    EXPECT_FALSE(app.IsZentyrTuneableProfile());
}

}  // namespace
