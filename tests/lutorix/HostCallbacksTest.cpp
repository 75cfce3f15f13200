/*
 * Checks the questions and error reports that go from the calibration library to its host program,
 * and the small conversion helpers used beside them. Apart from the fallback test, the callback
 * tests build a core host, make a recording object of one kind from it and hand that to
 * RBA_SetObject before calling, since the callbacks reach the host through that one shared object.
 * Without it, or where its kind lacks a method, fixed fallback values come back. The helper tests
 * pin exact bytes and numbers, and the last one installs a fake system service for keep-awake.
 */
#include "lutorix/HostCallbacks.h"
#include "lutorix/LibraryUtils.h"
#include "platform/plugin/TextBuffer.h"
#include "tests/lutorix/LutorixTestHost.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace zentyr::lutorix;
using test::RecordingCallbacks;

TEST(HostCallbacks, FallbacksWithoutAHostObject)
{
    test::CoreHost core;
    EXPECT_EQ(RBA_GetPrefsVal(1), -999);
    EXPECT_EQ(RBA_GetIntegerVal(0), -666);
    EXPECT_STREQ(GetStringC(9), "");
    char name[kProfileNameBufferSize] = "keep";
    EXPECT_EQ(RBA_ProfileName(name), -1);
    EXPECT_STREQ(name, "keep");
    DisplayError("nothing shown", 5, "Gamma", 1);  // dropped without a crash
    DisplayStrError(7, 5, "Gamma", 1);
}

TEST(HostCallbacks, CalibrationProgramObjectAnswersAndRecords)
{
    test::CoreHost core;
    RecordingCallbacks callbacks(core.host(), RecordingCallbacks::Kind::Full);
    RBA_SetObject(callbacks.object());
    EXPECT_EQ(RBA_GetPrefsVal(1), 1);
    // -888 is the recording host's own answer here, so it proves that the question reached the
    // object; with no object set a preference gives -999.
    EXPECT_EQ(RBA_GetPrefsVal(42), -888);
    EXPECT_EQ(RBA_GetIntegerVal(0), 5040100);
    EXPECT_STREQ(GetStringC(18), "2.2-6500");
    EXPECT_STREQ(GetStringC(3), "unknown string 3");
    char name[kProfileNameBufferSize] = "Display";
    EXPECT_EQ(RBA_ProfileName(name), 7);
    EXPECT_STREQ(name, "Display Profile (Display)");

    DisplayError("SetDevGammaTable - Black LUT", -1333, "VideoCardUtils", 12);
    // No file name is given, and the report must hold an empty string for it. The flag 0x101 is
    // 257, whose low byte is 1, so the report counts as fatal.
    DisplayStrError(26, -50, nullptr, 3, 0x101, 0);
    const auto& reports = RecordingCallbacks::reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].message, "SetDevGammaTable - Black LUT");
    EXPECT_EQ(reports[0].code, -1333);
    EXPECT_EQ(reports[0].file, "VideoCardUtils");
    EXPECT_EQ(reports[0].line, 12);
    EXPECT_EQ(reports[0].fatal, 0);
    EXPECT_EQ(reports[1].message, "#26");
    EXPECT_EQ(reports[1].file, "");
    EXPECT_EQ(reports[1].fatal, 1);  // the low byte only

    // Handing over no object brings the fallbacks back at once.
    RBA_SetObject(nullptr);
    EXPECT_EQ(RBA_GetPrefsVal(1), -999);
}

TEST(HostCallbacks, UtilityObjectLeavesPreferencesAndTextsAlone)
{
    test::CoreHost core;
    RecordingCallbacks callbacks(core.host(), RecordingCallbacks::Kind::Utility);
    RBA_SetObject(callbacks.object());
    EXPECT_EQ(RBA_GetPrefsVal(0), -999);
    EXPECT_EQ(RBA_GetIntegerVal(0), 5040100);
    EXPECT_STREQ(GetStringC(18), "");
    char name[kProfileNameBufferSize] = "x";
    EXPECT_EQ(RBA_ProfileName(name), -1);  // the utility has no such method
}

TEST(HostCallbacks, LongHostTextsAreCutOnACharacterBoundary)
{
    test::CoreHost core;
    RecordingCallbacks callbacks(core.host(), RecordingCallbacks::Kind::Full);
    RBA_SetObject(callbacks.object());
    // 2040 ASCII bytes and four two-byte characters: 2047 bytes fit, which would split the last
    // character; it is dropped whole.
    const char* text = GetStringC(99);
    EXPECT_EQ(std::strlen(text), 2046u);
    EXPECT_EQ(std::string(text + 2040), "\xC3\xA9\xC3\xA9\xC3\xA9");

    char small[4];
    // Four bytes hold three characters and the closing zero, so "2.2-6500" is cut after "2.2".
    EXPECT_STREQ(RBA_GetStringVal(18, small, sizeof small), "2.2");
    char two[3];
    // Two characters of two bytes each need five bytes with the zero; three bytes leave room for
    // exactly one.
    zentyr::plugin::copyTextCut(two, "\xC3\xA9\xC3\xA9");
    EXPECT_STREQ(two, "\xC3\xA9");
}

TEST(LibraryUtils, SmallConversions)
{
    char name[kFileNameBufferSize] = "a:b/c";
    ValidateFileName(name);
    EXPECT_STREQ(name, "a-b-c");
    char all[kFileNameBufferSize] = "\\/:*?\"<>|";
    ValidateFileName(all);
    EXPECT_STREQ(all, "---------");
    char control[kFileNameBufferSize] = "St\x01udio\t27\x7f";
    ValidateFileName(control);
    EXPECT_STREQ(control, "St-udio-27-");
    char empty[kFileNameBufferSize] = "";
    ValidateFileName(empty);
    EXPECT_STREQ(empty, "Utils.ValidateFileName");

    // Each hex digit is read as a decimal one: 0x25 gives 2 * 10 + 5 = 25.
    EXPECT_EQ(VersNumToDec(0x25), 25);
    EXPECT_EQ(VersNumToDec(9), 9);
    // The high byte is the whole part and the low byte counts 256ths: 1 + 128 / 256 = 1.5.
    const unsigned char fixed[] = {0x01, 0x80};
    EXPECT_EQ(Fixed16ToFloat(fixed), 1.5);
    // The argument is scaled in place: 0.5 becomes 0.5 * 255 = 127.5, and the result is 127 * 256
    // + 127 = 32639. The 1.5, above the range, gives 65535 and stays as it was.
    double big = 1.5, half = 0.5;
    EXPECT_EQ(FloatToFixed16(&big), 65535);
    EXPECT_EQ(big, 1.5);
    EXPECT_EQ(FloatToFixed16(&half), 32639);
    EXPECT_EQ(half, 127.5);
    uint16_t v16 = 0x1234;
    BigToLittleEndian16(&v16);
    EXPECT_EQ(v16, 0x3412);
    uint32_t v32 = 0x12345678;
    BigToLittleEndian32(&v32);
    EXPECT_EQ(v32, 0x78563412u);
    EXPECT_EQ(OSHostByteOrder(), 1);
}

TEST(LibraryUtils, StringsAndUrls)
{
    EXPECT_EQ(LastPathComponent("/a/b/Display.icc"), "Display.icc");
    EXPECT_EQ(CFURLToPOSIXPath(POSIXPathToCFURL("/tmp/Ä b.icc")), QByteArray("/tmp/Ä b.icc"));
    // The expected bytes carry an explicit length because they contain zeros, and the literal is
    // split because "\x00A" would be read as a single hex escape.
    EXPECT_EQ(CFStringToUTF16BE("A\u00e9").value(),
              QByteArray("\x00"
                         "A"
                         "\x00\xe9",
                         4));
    EXPECT_EQ(CFStringToUTF16LE("A").value(), QByteArray("A\x00", 2));
    // Half of a surrogate pair is no valid text, so there is no value at all, not a replacement
    // character.
    EXPECT_FALSE(CFStringToUTF16LE(QString(QChar(0xD800))).has_value());
    EXPECT_EQ(CFStringToASCII("Caf\u00e9"), QByteArray("Caf?"));
    EXPECT_EQ(CFStringToMac("Caf\u00e9\u4e00"), QByteArray("Caf\x8e?"));
    EXPECT_EQ(CFStringSubstringToIndex("Display", 4), "Disp");
    EXPECT_EQ(CFStringContains("Color LCD", "LCD"), 1);
    EXPECT_EQ(CFStringContains("Color LCD", "CRT"), 0);
}

namespace {
// Keep-awake as the desktop would grant or refuse it.
class FakeSystemServices : public zentyr::system::SystemServices {
public:
    bool grant = true;
    std::vector<uint32_t> released;
    zentyr::base::Result<zentyr::system::KeepAwakeToken> keepAwake(const QString&) override
    {
        if (!grant)
            return zentyr::base::Error{1, "no inhibitor service"};
        return zentyr::system::KeepAwakeToken{7};
    }
    zentyr::base::Status allowSleep(zentyr::system::KeepAwakeToken token) override
    {
        released.push_back(token);
        return {};
    }
    zentyr::base::Status beep() override { return {}; }
    zentyr::base::Status playSound(const QString&) override { return {}; }
    zentyr::base::Status hideCursor() override { return {}; }
    zentyr::base::Status showCursor() override { return {}; }
    zentyr::base::Status openWebLink(const QString&) override { return {}; }
    zentyr::base::Status openMailLink(const QString&) override { return {}; }
    zentyr::base::Status showFolder(const QString&) override { return {}; }
};
}  // namespace

TEST(LibraryUtils, KeepAwakeHandleAndRelease)
{
    FakeSystemServices system;
    setSystemServices(&system);
    const uint32_t handle = StayAwake();
    EXPECT_EQ(handle, 7u);
    GoBackToSleep(0);  // no handle: nothing released
    GoBackToSleep(handle);
    EXPECT_EQ(system.released, std::vector<uint32_t>{7});
    system.grant = false;
    // A refusal becomes handle 0, the value GoBackToSleep ignores, so a caller can pass the result
    // on unchecked.
    EXPECT_EQ(StayAwake(), 0u);
    setSystemServices(nullptr);
}
