// The tuning kept in the display's current profile: the QV01 element as written and read,
// the tests for a tuned profile, the LUT copied into vcgt, the removal, and their failures.
// Profiles are read back by lcms2, by our own byte reader and by the store's tag reader.
#include "common/base/WholeFile.h"
#include "common/store/device/ICCSupport.h"
#include "common/store/device/VideoCardGamma.h"
#include "tests/zentyrcal/pagekit/TuneFixture.h"

#include <QDomDocument>
#include <QFile>

#include <lcms2.h>

#include <cmath>
#include <limits>

namespace zentyr::pages::test {
namespace {

using zentyr::test::RawProfile;

// Values that no row below expects. A load that leaves the arrays alone can so be told from one
// that fills in the neutral 100, 50, 50, 50.
constexpr SliderPositions kSentinelSliders{-11, -12, -13, -14};
constexpr Adjustments kSentinelAdjustments{-21, -22, -23, -24, -25};

// Builds QV01 bytes by hand, so that texts the tuner would not write itself can be read: an 8-byte
// head, the text and one closing NUL. "<ZentyrTune/>" has 13 characters and gives 8 + 13 + 1 = 22
// bytes.
QByteArray elementOfText(const QByteArray& xml)
{
    // The length has to be given: without it the array would end at the first NUL and hold 4
    // bytes.
    QByteArray element("text\0\0\0\0", 8);
    element.append(xml);
    element.append('\0');
    return element;
}

// The store's own reading of a tag of the file.
QByteArray storeTag(const QString& path, const char* tag)
{
    // A profile that does not open gives an empty array. The status of the tag read is dropped, so
    // callers judge by the bytes alone.
    store::ICCProfile profile;
    if (store::ICCSupport::ICC_OpenProfile(path, profile) != 0)
        return {};
    int64_t status = 0;
    return store::ICCSupport::readWholeTag(profile, store::tagSignature(QString::fromLatin1(tag)), status);
}

// lcms2's reading of the vcgt curves: each channel's table in 16 bits.
std::vector<std::vector<uint16_t>> lcmsVcgtTables(const QString& path)
{
    // Stays empty when the profile does not open or lcms2 finds no readable vcgt, so callers
    // assert three tables before they index.
    std::vector<std::vector<uint16_t>> tables;
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    if (!profile)
        return tables;
    if (auto* curves = static_cast<cmsToneCurve**>(cmsReadTag(profile, cmsSigVcgtTag))) {
        for (int c = 0; c < 3; ++c) {
            // The curves belong to the open profile: their entries are copied here, before
            // cmsCloseProfile frees them.
            const cmsUInt16Number* table = cmsGetToneCurveEstimatedTable(curves[c]);
            tables.emplace_back(table, table + cmsGetToneCurveEstimatedTableEntries(curves[c]));
        }
    }
    cmsCloseProfile(profile);
    return tables;
}

// Global because a Qt message handler is a plain function and can carry no state of its own. The
// test sets it to 0 before each load it counts.
int loggedLines = 0;
void countLine(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (text.startsWith("ZentyrTune: "))
        ++loggedLines;
}

// Puts profiles with chosen tags on the rig's displays and tunes them. The tests work on the file
// at the returned path, which stays the display's current profile while its content is rewritten.
class TuneProfile : public TuneOnRig {
protected:
    // The display's current profile, written with these tags; its path.
    QString assign(display::DisplayId id, const QString& name, const QMap<QString, QByteArray>& tags)
    {
        // Assigned first, then given its tags: a refused vcgt is never assigned.
        const QString path = zentyr::test::writeProfile(name, {});
        EXPECT_TRUE(rig.colorDevice().setProfile(id, path).ok());
        // The same name again, so the file changes under the assignment made above; the next line
        // checks that the device still names this path.
        zentyr::test::writeProfile(name, tags);
        EXPECT_EQ(rig.colorDevice().profilePath(id).value(), path);
        return path;
    }
    // Runs a whole tuning in the order the parts need: AdjustLUT loads the adjusted LUT,
    // TuneValuesSave writes the numbers to QV01, and UpdateMonitorProfileVCGT copies the loaded
    // LUT to vcgt. Updating before adjusting would store the untuned LUT. The sliders are only
    // recorded; the adjustments alone shape the LUT.
    QString tunedProfile(display::DisplayId id, const QString& name, const SliderPositions& sliders,
                         const Adjustments& adjustments, QMap<QString, QByteArray> tags = systemProfileTags())
    {
        const QString path = assign(id, name, tags);
        const DisplayOnlyGamma gamma(id);
        tuner.InitFromProfile(gamma);
        tuner.AdjustLUT(gamma, adjustments);
        EXPECT_EQ(tuner.TuneValuesSave(gamma, sliders, adjustments), 0);
        EXPECT_EQ(tuner.UpdateMonitorProfileVCGT(gamma), 0);
        return path;
    }
    // Reads one QV01 element through a fresh profile on the 256-entry display. This name hides the
    // base fixture's load of a LUT, which tests of this class reach only as TuneOnRig::load.
    void load(const QByteArray& element, SliderPositions& sliders, Adjustments& adjustments)
    {
        QMap<QString, QByteArray> tags = systemProfileTags();
        tags["QV01"] = element;
        assign(id256, "read.icc", tags);
        tuner.TuneValuesLoad(DisplayOnlyGamma(id256), sliders, adjustments);
    }
};

// Follows one element from TuneValuesSave through the file and back to TuneValuesLoad. Its bytes,
// its XML and its numbers are each checked, and then the rest of the profile.
TEST_F(TuneProfile, WrittenElementReadsBackEverywhere)
{
    struct Row {
        const char* name;
        SliderPositions sliders;
        Adjustments adjustments;
    };
    // The extremes ask for exact values: the largest int64_t has no double of its own (the nearest
    // is one higher), and 6/7 needs enough digits to parse back to the same double. -0.0 equals 0,
    // so its sign is not compared.
    const Row rows[] = {
        {"neutral", {100, 50, 50, 50}, {1, 0, 1, 1, 1}},
        {"tuned", {73, 12, 0, 100}, {0.73, -0.3125, 1, 6.0 / 7.0, 0.1}},
        {"extremes",
         {std::numeric_limits<int64_t>::min(), -1, 0, std::numeric_limits<int64_t>::max()},
         {1e-300, -2.75, 1e300, 0, -0.0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = assign(id256, QString(row.name) + ".icc", systemProfileTags());
        // Taken before the save and without QV01: the measure for the other tags at the end of the
        // row.
        const RawProfile before = RawProfile::read(path);
        ASSERT_EQ(tuner.TuneValuesSave(DisplayOnlyGamma(id256), row.sliders, row.adjustments), 0);

        const QByteArray element = zentyr::test::lcmsRawTag(path, "QV01");
        const QString seed = QDir::temp().filePath(QString("qv01-%1.bin").arg(row.name));
        zentyr::test::writeFile(seed, element);
        zentyr::test::keepSeed(seed);
        const RawProfile after = RawProfile::read(path);
        ASSERT_TRUE(after.tag("QV01").has_value());
        // lcms2, the raw byte reader and the store's reader have to agree on the same bytes, so
        // the element does not depend on how one of them treats padding or length.
        EXPECT_EQ(*after.tag("QV01"), element);
        EXPECT_EQ(storeTag(path, "QV01"), element);
        // 8 bytes of head and the closing NUL are the least there can be. With 8 bytes the length
        // passed to mid below would be -1, which Qt takes as "to the end".
        ASSERT_GE(element.size(), 9);
        EXPECT_EQ(element.left(8), QByteArray("text\0\0\0\0", 8));
        EXPECT_EQ(element.back(), '\0');
        const QByteArray xml = element.mid(8, element.size() - 9);
        // The closing NUL is the only one after the head; a reader that stops at the first zero
        // gets the whole text.
        EXPECT_FALSE(xml.contains('\0'));
        EXPECT_EQ(element.size(), 8 + xml.size() + 1);
        // The cast matters where char is signed: a byte such as 0xE9 would be negative there and
        // pass as below 0x80. Pure ASCII also makes the Latin-1 conversion below exact.
        for (char c : xml)
            EXPECT_LT(static_cast<unsigned char>(c), 0x80);
        EXPECT_EQ(ZentyrTune::GetXML(rig.colorDevice(), DisplayOnlyGamma(id256)), QString::fromLatin1(xml));

        // A real XML parser: one root, nine children in the order of the name lists.
        QDomDocument document;
        ASSERT_TRUE(document.setContent(xml));
        const QDomElement root = document.documentElement();
        EXPECT_EQ(root.tagName(), "ZentyrTune");
        QStringList names, texts;
        for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            names << e.tagName();
            texts << e.text();
            EXPECT_FALSE(e.hasAttributes());
        }
        EXPECT_EQ(names,
                  QStringList({"Bright", "Gamma", "Red", "Green", "BrightnessAdjust", "GammaAdjust", "RedAdjust",
                               "GreenAdjust", "BlueAdjust"}));
        // The four slider texts come first and are compared as text: whole numbers without
        // exponent or fraction.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(texts[i], QString::number(row.sliders[i]));
        // The five adjustments follow, so texts[4] belongs to adjustments[0]. They are compared as
        // numbers, since one double can be spelled in several ways; only its value has to survive.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(texts[4 + i].toDouble(), row.adjustments[i]) << texts[4 + i].toStdString();

        SliderPositions sliders = kSentinelSliders;
        Adjustments adjustments = kSentinelAdjustments;
        tuner.TuneValuesLoad(DisplayOnlyGamma(id256), sliders, adjustments);
        EXPECT_EQ(sliders, row.sliders);
        EXPECT_EQ(adjustments, row.adjustments);

        // Every other tag byte for byte as it was.
        std::vector<std::string> others = after.signatures();
        // With QV01 taken out, the list has to match the old one in order too, so no tag was
        // dropped, added or moved in the table. This erases every QV01; that there is just one is
        // checked in SavingTwiceKeepsOneElementWithTheSecondValues.
        std::erase(others, "QV01");
        EXPECT_EQ(others, before.signatures());
        for (const std::string& signature : before.signatures())
            EXPECT_EQ(after.tag(signature), before.tag(signature)) << signature;
    }
}

// Neutral is 100 for Bright but 50 for the other three sliders, and the file holds these
// positions, not the factors 1 and 0 of the adjustments.
TEST_F(TuneProfile, TheNeutralTextsAreTheSliderPositions)
{
    const QString path = assign(id256, "neutral.icc", systemProfileTags());
    tuner.TuneValuesSave(DisplayOnlyGamma(id256), {100, 50, 50, 50}, kNeutralAdjustments);
    const QString xml = ZentyrTune::GetXML(rig.colorDevice(), DisplayOnlyGamma(id256));
    for (const char* element : {"<Bright>100</Bright>", "<Gamma>50</Gamma>", "<Red>50</Red>", "<Green>50</Green>"})
        EXPECT_TRUE(xml.contains(element)) << element;
    // tuneValuesElement makes the element without any profile. Equal bytes mean that saving stores
    // it as it is, with nothing added.
    EXPECT_EQ(zentyr::test::lcmsRawTag(path, "QV01"), tuneValuesElement({100, 50, 50, 50}, kNeutralAdjustments));
}

// All nine values differ between the two saves, so a single one left over from the first would
// show.
TEST_F(TuneProfile, SavingTwiceKeepsOneElementWithTheSecondValues)
{
    const QString path = assign(id256, "twice.icc", systemProfileTags());
    const DisplayOnlyGamma gamma(id256);
    ASSERT_EQ(tuner.TuneValuesSave(gamma, {90, 40, 60, 70}, {0.9, 0.1, 1, 0.95, 0.9}), 0);
    ASSERT_EQ(tuner.TuneValuesSave(gamma, {80, 30, 50, 20}, {0.8, -0.2, 0.7, 1, 1}), 0);
    const std::vector<std::string> signatures = RawProfile::read(path).signatures();
    EXPECT_EQ(std::count(signatures.begin(), signatures.end(), "QV01"), 1);
    SliderPositions sliders = kSentinelSliders;
    Adjustments adjustments = kSentinelAdjustments;
    tuner.TuneValuesLoad(gamma, sliders, adjustments);
    EXPECT_EQ(sliders, (SliderPositions{80, 30, 50, 20}));
    EXPECT_EQ(adjustments, (Adjustments{0.8, -0.2, 0.7, 1, 1}));
}

// The rules for text inside a well-formed element: a missing name gives the neutral value, text
// without a leading number gives 0, and a number too large for a double gives the neutral value
// again. Attributes and unknown elements count for nothing.
TEST_F(TuneProfile, ReadingElementTexts)
{
    struct Row {
        const char* name;
        QByteArray xml;
        SliderPositions sliders;
        Adjustments adjustments;
    };
    // Bright 99.9 gives 99 and -7.5 gives -7: sliders drop the fraction toward zero and do not
    // round down. 42abc gives 42, the number it starts with. In document order the nested Gamma of
    // 20 comes after the 10 and replaces it. The escape &#57; is the digit 9, so &#57;0 reads as
    // 90. 1e999 lies beyond the largest double, about 1.8e308, so Bright falls back to 100.
    const Row rows[] = {
        {"root alone", "<ZentyrTune/>", {100, 50, 50, 50}, {1, 0, 1, 1, 1}},
        {"fraction truncated", "<ZentyrTune><Bright>99.9</Bright></ZentyrTune>", {99, 50, 50, 50}, {1, 0, 1, 1, 1}},
        {"negative truncated toward zero",
         "<ZentyrTune><Bright>-7.5</Bright></ZentyrTune>",
         {-7, 50, 50, 50},
         {1, 0, 1, 1, 1}},
        {"no number",
         "<ZentyrTune><Bright>abc</Bright><RedAdjust>abc</RedAdjust></ZentyrTune>",
         {0, 50, 50, 50},
         {1, 0, 0, 1, 1}},
        {"leading number",
         "<ZentyrTune><Gamma>42abc</Gamma><GammaAdjust>0.25 x</GammaAdjust></ZentyrTune>",
         {100, 42, 50, 50},
         {1, 0.25, 1, 1, 1}},
        {"nested counts, the later wins",
         "<ZentyrTune><Gamma>10</Gamma><Box><Inner><Gamma>20</Gamma></Inner></Box></ZentyrTune>",
         {100, 20, 50, 50},
         {1, 0, 1, 1, 1}},
        {"attributes and extra elements ignored",
         "<ZentyrTune version='9' Bright='1'><Red unit='x'>30</Red><Extra>5</Extra><BlueAdjust a='b'>0.5</BlueAdjust>"
         "</ZentyrTune>",
         {100, 50, 30, 50},
         {1, 0, 1, 1, 0.5}},
        {"overflow takes the default",
         "<ZentyrTune><Bright>1e999</Bright><Gamma>-1e999</Gamma><BrightnessAdjust>1e999</BrightnessAdjust>"
         "<GammaAdjust>-1e999</GammaAdjust><RedAdjust>1e999</RedAdjust></ZentyrTune>",
         {100, 50, 50, 50},
         {1, 0, 1, 1, 1}},
        {"nan and inf are no numbers",
         "<ZentyrTune><Red>nan</Red><Green>inf</Green><GammaAdjust>nan</GammaAdjust><GreenAdjust>inf</GreenAdjust>"
         "<BlueAdjust>-inf</BlueAdjust></ZentyrTune>",
         {100, 50, 0, 0},
         {1, 0, 1, 0, 0}},
        {"underflow reads as 0",
         "<ZentyrTune><GammaAdjust>1e-999</GammaAdjust></ZentyrTune>",
         {100, 50, 50, 50},
         {1, 0, 1, 1, 1}},
        {"declaration and escapes",
         "<?xml version=\"1.0\"?>\n<ZentyrTune>\n <Bright>&#57;0</Bright>\n</ZentyrTune>\n",
         {90, 50, 50, 50},
         {1, 0, 1, 1, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set anew for each row, so a value kept from the row before cannot pass for one that was
        // read.
        SliderPositions sliders = kSentinelSliders;
        Adjustments adjustments = kSentinelAdjustments;
        load(elementOfText(row.xml), sliders, adjustments);
        EXPECT_EQ(sliders, row.sliders);
        EXPECT_EQ(adjustments, row.adjustments);
    }
}

// Where a readable element fills in neutral values for what it lacks, an unreadable one changes
// nothing: the caller's arrays keep what they held. Callers therefore have to set them before
// loading.
TEST_F(TuneProfile, UnreadableTagsLeaveBothArrays)
{
    struct Row {
        const char* name;
        QByteArray element;  // empty: no QV01
        bool logged = true;  // one line says the tag was passed over
    };
    // Well-formed XML with a valid Bright at level 202, below the root and 200 nested elements. It
    // is turned down for its depth alone.
    QByteArray deep = "<ZentyrTune>";
    for (int i = 0; i < 200; ++i)
        deep += "<a>";
    deep += "<Bright>60</Bright>";
    for (int i = 0; i < 200; ++i)
        deep += "</a>";
    deep += "</ZentyrTune>";
    // A missing tag and one too short for its 8-byte head pass silently; a tag whose text is
    // refused leaves one line in the log. Three of the refused texts are well-formed: the one
    // whose entities would expand to 6060, the deep one, and the one with 70000 spaces.
    const Row rows[] = {
        {"no QV01", {}, false},
        {"under 8 bytes", QByteArray("text\0\0", 6), false},
        {"not XML", elementOfText("<ZentyrTune><Bright>60</ZentyrTune>")},
        {"no text", elementOfText("")},
        {"DTD with entities",
         elementOfText(
             "<!DOCTYPE t [<!ENTITY a \"60\"><!ENTITY b \"&a;&a;\">]><ZentyrTune><Bright>&b;</Bright></ZentyrTune>")},
        {"undeclared entity", elementOfText("<ZentyrTune><Bright>&x;</Bright></ZentyrTune>")},
        {"external entity",
         elementOfText(
             "<!DOCTYPE t [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><ZentyrTune><Red>&e;</Red></ZentyrTune>")},
        {"deeply nested", elementOfText(deep)},
        {"too long", elementOfText("<ZentyrTune><Bright>60</Bright>" + QByteArray(70000, ' ') + "</ZentyrTune>")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QMap<QString, QByteArray> tags = systemProfileTags();
        if (!row.element.isEmpty())
            tags["QV01"] = row.element;
        assign(id256, "bad.icc", tags);
        SliderPositions sliders = kSentinelSliders;
        Adjustments adjustments = kSentinelAdjustments;
        loggedLines = 0;
        // Installed only around the load, so that lines logged while the profile is assigned are
        // not counted. The handler passes nothing on, so messages are silent meanwhile.
        const QtMessageHandler previous = qInstallMessageHandler(countLine);
        EXPECT_NO_THROW(tuner.TuneValuesLoad(DisplayOnlyGamma(id256), sliders, adjustments));
        // Reached even if the load throws, since EXPECT_NO_THROW catches; otherwise the counting
        // handler would stay in place for later tests.
        qInstallMessageHandler(previous);
        EXPECT_EQ(sliders, kSentinelSliders);
        EXPECT_EQ(adjustments, kSentinelAdjustments);
        EXPECT_EQ(loggedLines, row.logged ? 1 : 0);
    }

    // A profile that cannot be opened.
    const QString path = assign(id256, "broken.icc", systemProfileTags());
    // Overwritten only after it was assigned: the display still names this path, and the opening
    // fails when the values are loaded.
    zentyr::test::writeFile(path, "not a profile");
    SliderPositions sliders = kSentinelSliders;
    Adjustments adjustments = kSentinelAdjustments;
    tuner.TuneValuesLoad(DisplayOnlyGamma(id256), sliders, adjustments);
    EXPECT_EQ(sliders, kSentinelSliders);
    EXPECT_EQ(adjustments, kSentinelAdjustments);
}

// Active and GetXML have to agree on each kind of file: either tuned with its XML, or not tuned
// with an empty text. Damage counts as not tuned and raises nothing.
TEST_F(TuneProfile, ActiveAndXmlOfEachKindOfProfile)
{
    const QString tuned = tunedProfile(id256, "tuned.icc", {90, 50, 50, 50}, {0.9, 0, 1, 1, 1});
    // Kept in memory because the rows rebuild kind.icc from these bytes, whole or cut.
    const QByteArray tunedBytes = fileBytes(tuned);
    // All rows of the file's tag table, not only that of QV01.
    const auto qv01 = RawProfile::parse(tunedBytes).rows;
    uint32_t qv01Offset = 0;
    for (const auto& r : qv01)
        if (r.signature == "QV01")
            qv01Offset = r.offset;
    // 0 stands for "not found": a profile starts with its 128-byte header, so no tag's data can
    // begin there.
    ASSERT_GT(qv01Offset, 0u);

    struct Row {
        const char* name;
        std::function<void(const QString& path)> make;
        bool active;
    };
    // The first cut falls 12 bytes into the element: its 8-byte head and the 4 characters "<?xm"
    // remain, while the tag table still promises the full length. The second leaves 100 bytes,
    // less than the 128 of the header.
    const Row rows[] = {
        {"tuned", [&](const QString& path) { zentyr::test::writeFile(path, tunedBytes); }, true},
        {"untuned", [](const QString&) {}, false},
        {"truncated in the tuning",
         [&](const QString& path) { zentyr::test::writeFile(path, tunedBytes.left(qv01Offset + 12)); }, false},
        {"truncated in the header", [&](const QString& path) { zentyr::test::writeFile(path, tunedBytes.left(100)); },
         false},
        {"cannot be opened", [](const QString& path) { QFile::remove(path); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = assign(id256, "kind.icc", systemProfileTags());
        // Done after the assignment, which so sees a good profile; only the readings below meet
        // the damage.
        row.make(path);
        const DisplayOnlyGamma gamma(id256);
        EXPECT_EQ(ZentyrTune::Active(rig.colorDevice(), gamma), row.active);
        const QString xml = ZentyrTune::GetXML(rig.colorDevice(), gamma);
        if (row.active) {
            EXPECT_TRUE(xml.startsWith("<?xml")) << xml.toStdString();
            EXPECT_TRUE(xml.contains("<Bright>90</Bright>"));
        } else {
            EXPECT_EQ(xml, "");
        }
    }
}

// Another program of the session (a desktop's night light) writes over the tuned LUT before it
// is saved: the profile keeps the tuning's own table, not the night light over it.
TEST_F(TuneProfile, UpdateVcgtHoldsTheTuningsLutNotAnotherProgramsWriteOverIt)
{
    const QString path = assign(id256, "night.icc", systemProfileTags());
    const DisplayOnlyGamma gamma(id256);
    tuner.InitFromProfile(gamma);
    tuner.AdjustLUT(gamma, {0.8, 0.3, 1, 0.9, 0.7});
    store::ChannelArray red, green, blue;
    int64_t count = 0;
    // Read before the other program writes, so blue holds the levels the tuning itself loaded.
    ASSERT_EQ(store::DeviceSupport::GetLUT(rig.displays(), id256, red, green, blue, count), 0);

    // A second service on the rig's default state file plays the other program: what it writes
    // shows in the rig's transferTables as well.
    display::SimulatedDisplayServices desktop(zentyr::test::SimulatedRig::builtInPanels({256, 1024}),
                                              display::SimulatedDisplayServices::defaultStateFile());
    display::TransferTables night = rig.displays().transferTables(id256).value();
    // Only blue is dimmed, to 60 %, which is why only the third table is compared at the end.
    for (float& entry : night.blue)
        entry *= 0.6f;
    ASSERT_TRUE(desktop.setTransferTables(id256, night));
    // The case exists only if the two differ: transferTables now gives the dimmed ramp, ownTables
    // still what this program loaded. Without this check the test could pass with no night light
    // at all.
    ASSERT_NE(rig.displays().transferTables(id256).value(), rig.displays().ownTables(id256).value());

    ASSERT_EQ(tuner.UpdateMonitorProfileVCGT(gamma), 0);
    const auto tables = lcmsVcgtTables(path);
    ASSERT_EQ(tables.size(), 3u);
    ASSERT_EQ(tables[2].size(), 256u);
    // Steps of 15 from 0 reach 255, so both ends are among the 18 entries compared. An 8-bit level
    // of 200 is 200 · 257 = 51400 in lcms2's 16 bits.
    for (int i = 0; i < 256; i += 15)
        EXPECT_EQ(tables[2][size_t(i)], static_cast<uint16_t>(blue[size_t(i)] * 257)) << i;
}

// Both LUT sizes that vcgt can take, each with its own entry width. The adjustments differ per
// channel, so channels written in the wrong order would show.
TEST_F(TuneProfile, UpdateVcgtHoldsTheLoadedLut)
{
    for (display::DisplayId id : {id256, id1024}) {
        const int size = id == id256 ? 256 : 1024;
        SCOPED_TRACE(size);
        const QString path = assign(id, QString("vcgt%1.icc").arg(size), systemProfileTags());
        const DisplayOnlyGamma gamma(id);
        tuner.InitFromProfile(gamma);
        tuner.AdjustLUT(gamma, {0.8, 0.3, 1, 0.9, 0.7});
        ASSERT_EQ(tuner.UpdateMonitorProfileVCGT(gamma), 0);

        store::ChannelArray red, green, blue;
        int64_t count = 0;
        ASSERT_EQ(store::DeviceSupport::GetLUT(rig.displays(), id, red, green, blue, count), 0);
        ASSERT_EQ(count, size);
        const auto tables = lcmsVcgtTables(path);
        ASSERT_EQ(tables.size(), 3u);
        const store::ChannelArray* loaded[] = {&red, &green, &blue};
        for (int c = 0; c < 3; ++c) {
            ASSERT_EQ(tables[c].size(), static_cast<size_t>(size));
            for (int i = 0; i < size; ++i) {
                // At 256 entries level 128 gives 128 · 257 = 32896 and level 255 the full 65535.
                // At 1024 the divisor is the size and not the highest level: the top level 1023
                // gives 1023 / 1024 · 65535, rounded 65471, so it stays just short of 65535.
                const uint32_t level = (*loaded[c])[i];
                // 8 bits as lcms2 widens them (v · 257); 16 bits as v / 1024 of 65535.
                const uint16_t expected = size == 256 ? static_cast<uint16_t>(level * 257)
                                                      : static_cast<uint16_t>(std::lround(level / 1024.0f * 65535.0f));
                ASSERT_EQ(tables[c][i], expected) << c << " " << i;
            }
        }
        // The width of an entry in bytes, big-endian, after the 8-byte head, the 4-byte kind and
        // two 16-bit counts. It is read from the raw tag because lcms2 hands out 16 bits for
        // either width, so the tables above cannot show it.
        EXPECT_EQ(zentyr::test::be16(zentyr::test::lcmsRawTag(path, "vcgt"), 16), size == 256 ? 1 : 2);
    }
}

// A LUT that is neither 256 nor 1024 entries long is refused with a message and an untouched file,
// not resampled to fit.
TEST(TuneProfileSizes, UpdateVcgtRefusesOtherLutSizes)
{
    MessageCatcher messages;
    // The rig has panels of 256 and 1024 entries only, so a display of its own stands in with
    // 4096.
    OneDisplay displays(4096);
    colordevice::ColorDevice device(displays, QDir::temp().filePath("store.json"));
    ASSERT_TRUE(device.setProfile(OneDisplay::kId, zentyr::test::writeProfile("big.icc", systemProfileTags())).ok());
    const QString path = device.profilePath(OneDisplay::kId).value();
    // Taken after the assignment, so the comparison at the end covers the refused update alone.
    const QByteArray before = fileBytes(path);
    ZentyrTune tuner(displays, device);
    EXPECT_NE(tuner.UpdateMonitorProfileVCGT(DisplayOnlyGamma(OneDisplay::kId)), 0);
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts.back(), "UpdateVCGT: tabSize = 4096");
    EXPECT_EQ(fileBytes(path), before);
}

// Remove drops QV01 and copies QV00, the untuned curves, back over vcgt. Without a QV00 there is
// nothing to copy, and vcgt stays as the tuning left it. An untuned profile is no error: the
// result is 0 and vcgt, equal to QV00 already, keeps its bytes.
TEST_F(TuneProfile, RemoveUntunesInPlace)
{
    struct Row {
        const char* name;
        bool tuned;
        bool withQV00;
    };
    const Row rows[] = {{"tuned", true, true}, {"tuned without QV00", true, false}, {"untuned", false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QMap<QString, QByteArray> tags = systemProfileTags();
        if (!row.withQV00) {
            // Not of this system either, or reading its LUT would keep a QV00 first.
            tags.remove("QV00");
            tags.remove("TCPt");
        }
        const QString path = row.tuned
            ? tunedProfile(id256, "remove.icc", {70, 60, 40, 50}, {0.7, 0.2, 1, 0.9, 0.8}, tags)
            : assign(id256, "remove.icc", tags);
        // Checks that tuning did not add a QV00 of its own, which would turn this row into the
        // first one.
        if (!row.withQV00) {
            ASSERT_FALSE(zentyr::test::lcmsHasTag(path, "QV00"));
        }
        const QString uuid = rig.displays().display(id256).value().uuid;
        // The assignment and the video LUT are noted because Remove works on the file only; both
        // are compared at the end.
        const QString assigned = rig.colorDevice().store().assignedProfile(uuid).value();
        const display::TransferTables video = rig.displays().transferTables(id256).value();
        const QByteArray vcgtBefore = zentyr::test::lcmsRawTag(path, "vcgt");
        // The tuning has to have changed vcgt, or finding the old curves after the removal would
        // prove nothing.
        if (row.tuned) {
            ASSERT_NE(vcgtBefore, tags.value("vcgt"));
        }

        EXPECT_EQ(ZentyrTune::Remove(rig.colorDevice(), DisplayOnlyGamma(id256)), 0);
        EXPECT_FALSE(zentyr::test::lcmsHasTag(path, "QV01"));
        EXPECT_FALSE(ZentyrTune::Active(rig.colorDevice(), DisplayOnlyGamma(id256)));
        if (row.withQV00) {
            EXPECT_EQ(zentyr::test::lcmsRawTag(path, "QV00"), tags.value("QV00"));
            EXPECT_EQ(zentyr::test::lcmsRawTag(path, "vcgt"), tags.value("QV00"));
            EXPECT_EQ(*RawProfile::read(path).tag("vcgt"), tags.value("QV00"));
        } else {
            // Still the tuned curves: QV01 is gone, but the file holds no copy to restore them
            // from.
            EXPECT_EQ(zentyr::test::lcmsRawTag(path, "vcgt"), vcgtBefore);
        }
        EXPECT_EQ(rig.colorDevice().store().assignedProfile(uuid).value(), assigned);
        // The display goes on showing the tuned LUT; loading the restored curves is left to the
        // caller.
        EXPECT_EQ(rig.displays().transferTables(id256).value(), video);
    }
}

// Every call that writes the profile reports the I/O status and leaves the file byte for byte as
// it was, so one profile can serve all four rows in turn.
TEST_F(TuneProfile, FailedWritesLeaveTheFileAsItWas)
{
    const QString path = tunedProfile(id256, "fail.icc", {70, 60, 40, 50}, {0.7, 0.2, 1, 0.9, 0.8});
    const DisplayOnlyGamma gamma(id256);
    tuner.AdjustLUT(gamma, {0.9, -0.1, 0.8, 1, 1});  // so that vcgt would change
    const QByteArray before = fileBytes(path);
    struct Row {
        const char* name;
        std::function<int64_t()> call;
    };
    const Row rows[] = {
        {"TuneValuesSave",
         [&] {
             return tuner.TuneValuesSave(gamma, {50, 50, 50, 50}, kNeutralAdjustments);
         }},
        {"UpdateMonitorProfileVCGT", [&] { return tuner.UpdateMonitorProfileVCGT(gamma); }},
        {"Remove", [&] { return ZentyrTune::Remove(rig.colorDevice(), gamma); }},
        {"TuneValuesDelete", [&] { return tuner.TuneValuesDelete(gamma); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Lives for one row: writing works again when it goes out of scope, before the next row
        // sets up its own.
        const base::ScopedWriteFailure failing;
        EXPECT_EQ(row.call(), store::ICCSupport::kStatusIOError);
        EXPECT_EQ(fileBytes(path), before);
    }
    // The failed removal left the tuning whole: its values and its vcgt.
    EXPECT_TRUE(ZentyrTune::Active(rig.colorDevice(), gamma));
    // vcgt differing from QV00 is what marks the curves as still tuned.
    EXPECT_NE(zentyr::test::lcmsRawTag(path, "vcgt"), zentyr::test::lcmsRawTag(path, "QV00"));

    // Removing is one write: with only one allowed, the profile ends untuned whole.
    const base::ScopedWriteFailure afterOne(base::WriteStage::Write, 1);
    // Had the removal written vcgt and QV01 one after the other, the second write would fail here
    // and leave a profile half tuned.
    EXPECT_EQ(ZentyrTune::Remove(rig.colorDevice(), gamma), 0);
    EXPECT_FALSE(zentyr::test::lcmsHasTag(path, "QV01"));
    EXPECT_EQ(zentyr::test::lcmsRawTag(path, "vcgt"), zentyr::test::lcmsRawTag(path, "QV00"));
}

// Profiles from anywhere: no member raises, and no LUT entry becomes NaN.
TEST_F(TuneProfile, HostileProfilesRaiseNothing)
{
    // The tag still announces three channels of 256 entries, but its end is cut off, so the last
    // channel, blue, stops early.
    QByteArray oddVcgt = zentyr::test::vcgtTag(256, 1);
    oddVcgt.chop(33);
    QByteArray blackVcgt = zentyr::test::vcgtTag(256, 1);
    // The entries start at byte 18 and take 3 · 256 · 1 = 768 bytes; the head stays valid. A table
    // whose peak is 0 matters because 0 / 0 would be NaN.
    blackVcgt.replace(18, 768, QByteArray(768, '\0'));
    const QString tuned = tunedProfile(id256, "source.icc", {90, 50, 50, 50}, {0.9, 0, 1, 1, 1});
    const QByteArray tunedBytes = fileBytes(tuned);
    struct Row {
        const char* name;
        QMap<QString, QByteArray> tags;
        QByteArray bytes;  // the file instead of the tags when not empty
    };
    const Row rows[] = {
        {"no vcgt, no QV00, no TCPt", {}, {}},
        {"TCPt without vcgt", {{"TCPt", tcptTag()}}, {}},
        {"odd vcgt", {{"vcgt", oddVcgt}, {"TCPt", tcptTag()}}, {}},
        {"black vcgt", {{"vcgt", blackVcgt}, {"QV00", blackVcgt}}, {}},
        {"QV01 not XML", {{"QV01", elementOfText("<<<")}}, {}},
        {"QV01 short", {{"QV01", QByteArray("te", 2)}}, {}},
        {"QV01 values",
         {{"QV01",
           elementOfText("<ZentyrTune><BrightnessAdjust>1e999</BrightnessAdjust><GammaAdjust>nan"
                         "</GammaAdjust><BlueAdjust>-7.5</BlueAdjust></ZentyrTune>")}},
         {}},
        {"truncated", {}, tunedBytes.left(tunedBytes.size() / 2)},
        {"not a profile", {}, QByteArray(300, 'x')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = assign(id256, "hostile.icc", row.tags);
        // Written over the assigned file, so the display's profile is already current when it
        // turns bad.
        if (!row.bytes.isEmpty())
            zentyr::test::writeFile(path, row.bytes);
        const DisplayOnlyGamma gamma(id256);
        // Calls the members in the order of a tuning: read, adjust, write, remove. Their results
        // are ignored, since failing is a fair answer to such files. The arrays start neutral
        // because an unreadable QV01 leaves them alone, and AdjustLUT then gets usable numbers. In
        // the row of values, 1e999 becomes 1 and nan becomes 0, but the -7.5 for blue reaches
        // AdjustLUT as it is.
        EXPECT_NO_THROW({
            tuner.InitFromProfile(gamma);
            SliderPositions sliders = kNeutralSliderPositions;
            Adjustments adjustments = kNeutralAdjustments;
            tuner.TuneValuesLoad(gamma, sliders, adjustments);
            for (double a : adjustments)
                EXPECT_TRUE(std::isfinite(a));
            tuner.AdjustLUT(gamma, adjustments);
            ZentyrTune::Active(rig.colorDevice(), gamma);
            ZentyrTune::GetXML(rig.colorDevice(), gamma);
            tuner.UpdateMonitorProfileVCGT(gamma);
            tuner.TuneValuesSave(gamma, sliders, adjustments);
            ZentyrTune::Remove(rig.colorDevice(), gamma);
        });
        // What the display holds after all the calls. ASSERT ends the test at the first bad entry
        // instead of reporting hundreds.
        const display::TransferTables held = rig.displays().transferTables(id256).value();
        for (const QVector<float>* channel : {&held.red, &held.green, &held.blue})
            for (float v : *channel)
                ASSERT_TRUE(std::isfinite(v));
    }
}

// A four-character code is a number with its first character in the highest byte. On a
// little-endian host the swap turns 0x74657874, "text", into 0x74786574, "txet"; on a big-endian
// one it changes nothing.
TEST(TuneByteOrder, FourCharacterCodes)
{
    const store::OSType swapped = ZentyrTune::SwapOSTypeBigToHost(store::tagSignature("text"));
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        EXPECT_EQ(swapped, store::tagSignature("txet"));
    else
        EXPECT_EQ(swapped, store::tagSignature("text"));
    // The element itself starts with "text" in reading order on either kind of host, followed by
    // four zero bytes.
    EXPECT_EQ(tuneValuesElement(kNeutralSliderPositions, kNeutralAdjustments).left(8), QByteArray("text\0\0\0\0", 8));
}

}  // namespace
}  // namespace zentyr::pages::test
