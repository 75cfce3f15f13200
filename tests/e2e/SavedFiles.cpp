/*
 * Reads back what a run left behind and turns it into plain values or gtest expectations. Profiles
 * go two ways: lcms2 handles for tags, curves and a transform, and raw tag bytes for the private
 * records. XML files pass through one leaf reader into key-to-value maps, which several files can
 * share. Ramps move between a flat table, a Ramp16 and comma text so that they can be compared
 * entry by entry. The comparisons answer an unusable input with a number no 16-bit difference can
 * reach, so a caller's tolerance check fails instead of passing on nothing.
 */
#include "tests/e2e/SavedFiles.h"

#include "lutorix/PrivateTags.h"
#include "tests/support/ProfileReadBack.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace zentyr::e2e {
namespace {

// An lcms2 profile handle is a plain void pointer, so unique_ptr<void> can own it. A failed open
// gives null, for which unique_ptr never calls this.
struct ProfileCloser {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

QStringList filesUnder(const QString& folder, const QStringList& patterns)
{
    QStringList found;
    QDirIterator it(folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    // QDirIterator promises no order. Sorting fixes which file wins when two hold the same key,
    // and the order history entries come out in.
    found.sort();
    return found;
}

// Leaf elements as name -> text, and keyed entries (name= or key= attribute) as key -> value.
void readLeaves(QXmlStreamReader& xml, QMap<QString, QString>& values)
{
    QString key, text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto a = xml.attributes();
            // A key attribute wins over a name attribute, and the element's own name is the last
            // resort: <entry key="A">5</entry> gives A = 5, <Gamma>2.2</Gamma> gives Gamma = 2.2.
            key = a.hasAttribute("key")  ? a.value("key").toString()
                : a.hasAttribute("name") ? a.value("name").toString()
                                         : xml.name().toString();
            if (a.hasAttribute("value"))
                values.insert(key, a.value("value").toString());
            text.clear();
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            // The reader may deliver one element's text in several pieces, around CDATA for
            // instance, so they are joined until the end tag.
            text += xml.text();
        } else if (xml.isEndElement()) {
            if (!text.isEmpty() && !key.isEmpty())
                values.insert(key, text);
            // Clearing the key keeps a parent's end tag from storing anything: in <a><b>5</b></a>
            // the end of b stores b = 5, and the end of a finds no key.
            key.clear();
            text.clear();
        }
    }
}

}  // namespace

// A failed ASSERT returns from this function only, so the calling test carries on unless it checks
// for a fatal failure itself.
void expectInstalledProfile(const QString& path, const RunReport& report, const QByteArray& rootProfile)
{
    SCOPED_TRACE(path.toStdString());
    const Profile profile(cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r"));
    ASSERT_TRUE(profile) << "lcms2 opens it";
    cmsHPROFILE p = profile.get();
    EXPECT_EQ(cmsGetDeviceClass(p), cmsSigDisplayClass);
    EXPECT_EQ(cmsGetColorSpace(p), cmsSigRgbData);
    EXPECT_EQ(cmsGetPCS(p), cmsSigXYZData);
    for (cmsTagSignature tag : {cmsSigProfileDescriptionTag, cmsSigCopyrightTag, cmsSigMediaWhitePointTag,
                                cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag, cmsSigRedTRCTag,
                                cmsSigGreenTRCTag, cmsSigBlueTRCTag, cmsSigVcgtTag})
        EXPECT_TRUE(cmsIsTag(p, tag)) << "tag " << std::hex << uint32_t(tag);
    char copyright[256] = {};
    cmsGetProfileInfoASCII(p, cmsInfoCopyright, "en", "US", copyright, sizeof copyright);
    EXPECT_NE(std::string(copyright).find("Orvanta"), std::string::npos) << copyright;
    // The encoded version has the major number in its top byte: 2.1 is 0x02100000 and 4.2 is
    // 0x04200000.
    const bool version4 = cmsGetEncodedICCversion(p) >= 0x04000000;
    EXPECT_EQ(cmsIsTag(p, cmsSigChromaticAdaptationTag) != 0, version4) << "chad only in version 4";

    // vcgt: the LUT loaded after the calibration, within one 16-bit step at each of its entries.
    const auto* vcgt = static_cast<cmsToneCurve**>(cmsReadTag(p, cmsSigVcgtTag));
    // The three curves belong to the open profile: they are not freed here and must not be used
    // after it closes.
    ASSERT_TRUE(vcgt);
    const std::vector<float>* loaded[] = {&report.lutRed, &report.lutGreen, &report.lutBlue};
    for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(loaded[c]->size(), 256u);
        double worst = 0;
        // i * 257 spreads 256 entries over the full 16-bit range: 1 gives 257 and 255 gives 65535.
        // The report's LUT holds fractions of 1, hence the factor 65535.
        for (int i = 0; i < 256; ++i)
            worst = std::max(
                worst,
                std::fabs(double(cmsEvalToneCurve16(vcgt[c], uint16_t(i * 257))) - (*loaded[c])[size_t(i)] * 65535.0));
        EXPECT_LE(worst, 1.0) << "channel " << c << ": 16-bit steps from the loaded LUT";
    }

    const QByteArray rawVcgt = test::lcmsRawTag(path, "vcgt");
    // Checked first, since two empty tags would also compare equal on the next line.
    EXPECT_FALSE(rawVcgt.isEmpty());
    EXPECT_EQ(test::lcmsRawTag(path, "QV00"), rawVcgt) << "QV00 is the vcgt";
    EXPECT_TRUE(test::lcmsHasTag(path, "TCPt"));
    const QByteArray qv02 = test::lcmsRawTag(path, "QV02");
    for (const char* element : {"<R>", "<G>", "<B>", "<W>"})
        EXPECT_TRUE(qv02.contains(element)) << element << " in " << qv02.toStdString();

    // Device white to the PCS: D50.
    const Profile xyz(cmsCreateXYZProfile());
    // Relative colorimetric maps the device's white to the PCS white, so RGB 1, 1, 1 must come out
    // as D50 whatever white the display has.
    cmsHTRANSFORM toXyz = cmsCreateTransform(p, TYPE_RGB_DBL, xyz.get(), TYPE_XYZ_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    ASSERT_TRUE(toXyz);
    const double white[3] = {1, 1, 1};
    cmsCIEXYZ out{};
    cmsDoTransform(toXyz, white, &out, 1);
    cmsDeleteTransform(toXyz);
    EXPECT_NEAR(out.X, cmsD50_XYZ()->X, 0.002);
    EXPECT_NEAR(out.Y, cmsD50_XYZ()->Y, 0.002);
    EXPECT_NEAR(out.Z, cmsD50_XYZ()->Z, 0.002);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(rootProfile, file.readAll()) << "the root window's _ICC_PROFILE is the installed profile";
}

UncorrectedInProfile uncorrectedInProfile(const QString& path)
{
    UncorrectedInProfile found;
    const QByteArray qv02 = test::lcmsRawTag(path, "QV02");
    for (const char* colour : {"R", "G", "B", "W"}) {
        // Takes the text between the marks, such as "41.2;21.3;1.9", and swaps semicolons for
        // spaces so that xyzOf can split it. A colour without a match gets no key.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("<%1>([^<]*)</%1>").arg(colour)).match(QString::fromLatin1(qv02));
        if (m.hasMatch())
            found.qv02.insert(colour, xyzOf(m.captured(1).replace(';', ' ')));
    }
    // The data part is in the writer's byte order, this machine's.
    using namespace lutorix;
    const QByteArray record = test::lcmsRawTag(path, "TCPt");
    // s15Fixed16 counts in 1/65536, so a stored 98304 is 1.5. X, Y and Z follow each other 4 bytes
    // apart.
    const auto fixedXyz = [&](uint32_t offset) {
        return Xyz{recordField<int32_t>(record, offset) / 65536.0, recordField<int32_t>(record, offset + 4) / 65536.0,
                   recordField<int32_t>(record, offset + 8) / 65536.0};
    };
    for (uint32_t channel = 0; channel < 4; ++channel) {
        const int32_t count = recordField<int32_t>(record, tcpt::kUncCounts + 4 * channel);
        // A sample takes 12 bytes, so with 5 samples the last starts 48 bytes into its channel's
        // ramp. With a count of zero or less the entry stays at zeros.
        if (count > 0)
            found.lastRampSample[channel] = fixedXyz(tcpt::kUncRamps + channel * tcpt::kRampBytes + (count - 1) * 12);
    }
    found.whiteTrue = fixedXyz(tcpt::kUncWhiteTrue);
    return found;
}

Xyz xyzOf(const QString& text)
{
    const QStringList parts = text.split(' ', Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return {};
    return {parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble()};
}

namespace {

void readXmlValues(const QString& path, QMap<QString, QString>& values)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Fails the test but lets the caller go on to its other files.
        ADD_FAILURE() << path.toStdString() << " cannot be read";
        return;
    }
    QXmlStreamReader xml(&file);
    readLeaves(xml, values);
    // A syntax error also ends the reading loop, so this is where a broken file shows; the values
    // read before the error stay in the map.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
}

}  // namespace

QMap<QString, QString> xmlValues(const QString& path)
{
    QMap<QString, QString> values;
    readXmlValues(path, values);
    return values;
}

QMap<QString, QString> displayRecordValues(const QString& recordFolder)
{
    QMap<QString, QString> values;
    for (const QString& path : filesUnder(recordFolder, {"*.xml"}))
        readXmlValues(path, values);
    return values;
}

QStringList historyProcesses(const QString& historyFolder)
{
    QStringList processes;
    for (const QString& path : filesUnder(historyFolder, {"*_History.xml"})) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            // The attribute form is taken before the element form. readElementText moves the
            // reader on to the end tag and raises an error on a child element, which the check
            // after the loop reports.
            if (xml.attributes().hasAttribute("Process"))
                processes << xml.attributes().value("Process").toString();
            else if (xml.name() == QLatin1String("Process"))
                processes << xml.readElementText();
        }
        EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    }
    return processes;
}

void expectCleanRun(const HarnessRun& run)
{
    // The lines below dereference the report, so this has to stop the function. Callers that use
    // the report afterwards need their own ASSERT.
    ASSERT_TRUE(run.report) << run.run.log.toStdString() << run.run.output.toStdString();
    EXPECT_FALSE(run.run.timedOut) << run.run.log.toStdString();
    EXPECT_EQ(run.run.exitCode, 0) << run.run.log.toStdString();
    EXPECT_TRUE(run.report->failure.isEmpty()) << run.report->failure.toStdString() << "\n"
                                               << run.run.log.toStdString();
    EXPECT_TRUE(run.report->unexpectedDialogs.isEmpty()) << run.report->unexpectedDialogs.join('\n').toStdString();
}

void expectMutexReleased()
{
    const QString locks = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/Orvanta";
    EXPECT_TRUE(QDir(locks).entryList({"*.lock"}, QDir::Files).isEmpty()) << "a mutex was left behind";
}

// The server's ramp after the quit against the profile's vcgt, in 16-bit steps.
double lutFromVcgt(const E2eSession& session, const QString& profilePath)
{
    const Profile profile(cmsOpenProfileFromFile(QFile::encodeName(profilePath).constData(), "r"));
    const auto lut = session.lut();
    // The ramp is compared entry by entry without interpolation, so only 256 entries will do. 1e9
    // is far above 65535, the largest real difference.
    if (!profile || !lut || lut->size() != 256)
        return 1e9;
    const auto* vcgt = static_cast<cmsToneCurve**>(cmsReadTag(profile.get(), cmsSigVcgtTag));
    if (!vcgt)
        return 1e9;
    const QVector<uint16_t>* channels[] = {&lut->red, &lut->green, &lut->blue};
    double worst = 0;
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; ++i)
            worst = std::max(
                worst, std::fabs(double(cmsEvalToneCurve16(vcgt[c], uint16_t(i * 257))) - double((*channels[c])[i])));
    return worst;
}

int worstStep(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b)
{
    // Two empty tables count as a mismatch, so a fact missing from both sides cannot pass as
    // equal.
    if (a.size() != b.size() || a.empty())
        return 1 << 20;
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
        worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

std::vector<uint16_t> flat(const Ramp16& ramp)
{
    // With 256 entries a channel, red fills 0 to 255, green 256 to 511 and blue 512 to 767.
    std::vector<uint16_t> out;
    for (const QVector<uint16_t>* channel : {&ramp.red, &ramp.green, &ramp.blue})
        out.insert(out.end(), channel->begin(), channel->end());
    return out;
}

Ramp16 rampOf(const std::vector<uint16_t>& steps)
{
    Ramp16 ramp;
    // Undoes flat: 1, 2, 3, 4, 5, 6 gives n = 2, so red 1, 2, green 3, 4 and blue 5, 6.
    const size_t n = steps.size() / 3;
    for (size_t i = 0; i < n; ++i) {
        ramp.red << steps[i];
        ramp.green << steps[n + i];
        ramp.blue << steps[2 * n + i];
    }
    return ramp;
}

std::vector<uint16_t> fromText(const QString& text)
{
    std::vector<uint16_t> out;
    // Empty text gives an empty table, which worstStep then reports as a mismatch.
    for (const QString& value : text.split(',', Qt::SkipEmptyParts))
        out.push_back(uint16_t(value.toUInt()));
    return out;
}

int largestRampStep(const QString& a, const QString& b)
{
    const QStringList left = a.split(','), right = b.split(',');
    // Splitting an empty text yields one empty part, so two missing ramps would have equal sizes;
    // the isEmpty test catches them.
    if (a.isEmpty() || left.size() != right.size())
        return 1 << 16;
    int largest = 0;
    for (int i = 0; i < left.size(); ++i)
        largest = std::max(largest, std::abs(left[i].toInt() - right[i].toInt()));
    return largest;
}

}  // namespace zentyr::e2e
