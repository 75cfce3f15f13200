// Error reports and callbacks of the sensor library, received by a recording host object.
#include "photrix/HostCallbacks.h"
#include "tests/photrix/LinkedPhotrix.h"

#include <cstring>
#include <string>
#include <vector>

using namespace zentyr::photrix;
using namespace zentyr::plugin;

namespace {

// Points the linked sensor library at host objects whose callbacks append to global vectors, then
// raises errors and asks for preferences and texts to see what arrives. The fixture loads the
// library, registers one class with callbacks and one without, and clears the records. An object
// counts as the receiver once handOver has passed it through the registered global method, so
// calls made before that show the fallback results. Two free-standing tests at the end check date
// text and 16-bit fixed-point conversion without a host.
struct Report {
    std::string message;  // the text, or "#id" for a message id
    int32_t code, line, fatal, infoId;
    std::string file;
};
// The callbacks are plain functions reached through method tables and have no access to the
// fixture, so what they receive is kept in globals.
std::vector<Report> g_reports;
std::vector<std::string> g_boxes;
// The text getStringVal hands out. SetUp does not reset it, so a test must set it before it asks
// for a string.
std::string g_stringAnswer;

// The parameters must match the declaration in kRecorderMethods, after the leading object pointer.
// The cast to void* there removes the compiler's check, so change both together.
void displayError(ZPObject*, ZPString* message, int32_t code, ZPString* file, int32_t line, int32_t fatal,
                  int32_t infoId)
{
    g_reports.push_back({PluginHost::text(message), code, line, fatal, infoId, PluginHost::text(file)});
}
void displayStrError(ZPObject*, int32_t id, int32_t code, ZPString* file, int32_t line, int32_t fatal, int32_t infoId)
{
    // The "#" keeps a report by id apart from one by text: id 21 is stored as "#21".
    g_reports.push_back({"#" + std::to_string(id), code, line, fatal, infoId, PluginHost::text(file)});
}
// The answer depends on the id, so id 1 gives 101, which cannot be mistaken for the fallback -999.
void getPrefsVal(ZPObject*, int32_t id, int32_t* value) { *value = id + 100; }
void getStringVal(ZPObject*, int32_t, ZPString** text)
{
    // A ByRef string arrives holding a reference. It is released before the slot is overwritten,
    // otherwise the previous string would leak.
    PluginHost::release(*text);
    *text = PluginHost::makeString(g_stringAnswer);
}
// A global method, so no object pointer comes first. The three arguments are joined with "|" so
// that one comparison checks them together.
int32_t msgBox(ZPString* text, int32_t buttons, ZPString* title)
{
    g_boxes.push_back(PluginHost::text(text) + "|" + std::to_string(buttons) + "|" + PluginHost::text(title));
    return 1;
}

// Declared with other spacing than the library looks up, as a host may.
const ZPMethodDefinition kRecorderMethods[] = {
    {reinterpret_cast<void*>(&displayError),
     "DisplayError_\t(message As String, err As Integer, file As String, line As Integer, fatal As Integer, infoID As Integer)",
     0},
    {reinterpret_cast<void*>(&displayStrError),
     "DisplayStrError_ ( ID As Integer, err As Integer, file As String, line As Integer, fatal As Integer, infoID As Integer )",
     0},
    {reinterpret_cast<void*>(&getPrefsVal), "GetPrefsVal_( ID As Integer, ByRef val As Integer )", 0},
    {reinterpret_cast<void*>(&getStringVal), "GetStringVal_( ID As Integer, ByRef val As String )", 0},
};
// The fields are positional, and the 4 after kRecorderMethods is its entry count. Adjust it when a
// callback is added or removed.
const ZPClassDefinition kRecorderClass = {ZP_INTERFACE_VERSION,
                                          "RecordingCallbacks",
                                          nullptr,
                                          0,
                                          nullptr,
                                          nullptr,
                                          nullptr,
                                          0,
                                          kRecorderMethods,
                                          4,
                                          nullptr,
                                          0};
// An object of this class exists but offers no methods, which separates the case of a missing
// callback from that of a missing object.
const ZPClassDefinition kSilentClass = {
    ZP_INTERFACE_VERSION, "SilentCallbacks", nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 0};
// Left out of SetUp on purpose of the test that needs a host without MsgBox first; that test
// registers it halfway through.
const ZPMethodDefinition kMsgBox = {reinterpret_cast<void*>(&msgBox),
                                    "MsgBox( m as String, b as Integer, t as String ) as Integer", 0};

class HostCallbacksTest : public zentyr::photrix::test::LinkedPhotrixTest {
protected:
    void SetUp() override
    {
        // The base step loads the library into the host and clears the callback object, so it
        // comes before this fixture's own classes.
        LinkedPhotrixTest::SetUp();
        host.registerClass(&kRecorderClass);
        host.registerClass(&kSilentClass);
        g_reports.clear();
        g_boxes.clear();
    }
    // Hands the object over as a program does, through the registered global method.
    void handOver(ZPObject* object)
    {
        auto setObject =
            reinterpret_cast<void (*)(ZPObject*)>(host.findGlobalMethod("RBA_SetObject_Photrix( obj As Object )"));
        ASSERT_NE(setObject, nullptr);
        setObject(object);
    }
};

}  // namespace

TEST_F(HostCallbacksTest, ReportsReachTheHostObjectWithEveryDetail)
{
    ObjectRef recorder(host.newInstance("RecordingCallbacks"));
    handOver(recorder.get());
    // The fatal argument 0x101 has a bit above the low byte, so the 1 expected below can only come
    // from narrowing.
    DisplayError("QV_SetLED failed err 0x00010004, sysErr 0\n", 0x10004, "CZentyrC.cpp", 214, 0x101, 3);
    DisplayStrError(kMsgReadingFailed, 0x10005, "CZentyrC.cpp", 300, 0, 0);
    // A null file name is passed here and must arrive as an empty text.
    DisplayStrError(kMsgSensorNotDetected, -1, nullptr, 12, 1, 0);
    ASSERT_EQ(g_reports.size(), 3u);
    EXPECT_EQ(g_reports[0].message, "QV_SetLED failed err 0x00010004, sysErr 0\n");
    EXPECT_EQ(g_reports[0].code, 0x10004);
    EXPECT_EQ(g_reports[0].file, "CZentyrC.cpp");
    EXPECT_EQ(g_reports[0].line, 214);
    EXPECT_EQ(g_reports[0].fatal, 1);  // the low 8 bits
    EXPECT_EQ(g_reports[0].infoId, 3);
    EXPECT_EQ(g_reports[1].message, "#21");
    EXPECT_EQ(g_reports[1].code, 0x10005);
    EXPECT_EQ(g_reports[1].line, 300);
    EXPECT_EQ(g_reports[2].message, "#34");
    EXPECT_EQ(g_reports[2].file, "");
    EXPECT_EQ(g_reports[2].fatal, 1);
    EXPECT_EQ(host.liveObjects(), 1);  // the library added no reference and left no string behind
}

TEST_F(HostCallbacksTest, WithoutAnObjectOrAMethodNothingHappens)
{
    DisplayError("lost", 1, "CZentyrC.cpp", 1, 0, 0);  // before RBA_SetObject_Photrix
    DisplayStrError(14, 1, "CZentyrC.cpp", 2, 0, 0);
    // Without a receiver the getters return fixed fallbacks: -999 for a preference, -666 for an
    // integer and an empty text for a string.
    EXPECT_EQ(RBA_GetPrefsVal(1), -999);
    EXPECT_EQ(RBA_GetIntegerVal(0), -666);
    EXPECT_STREQ(GetStringC(9), "");

    ObjectRef silent(host.newInstance("SilentCallbacks"));
    handOver(silent.get());
    DisplayError("lost", 1, "CZentyrC.cpp", 3, 0, 0);
    DisplayStrError(14, 1, "CZentyrC.cpp", 4, 0, 0);
    EXPECT_EQ(RBA_GetPrefsVal(1), -999);
    EXPECT_TRUE(g_reports.empty());

    // A replaced object takes effect at once.
    ObjectRef recorder(host.newInstance("RecordingCallbacks"));
    handOver(recorder.get());
    EXPECT_EQ(RBA_GetPrefsVal(1), 101);
    EXPECT_EQ(RBA_GetIntegerVal(0), -666);  // this host has no integer callback
    DisplayStrError(14, 1, "CZentyrC.cpp", 5, 0, 0);
    // Exactly one report also shows that the earlier calls were dropped, not kept back until a
    // receiver appeared.
    EXPECT_EQ(g_reports.size(), 1u);
}

TEST_F(HostCallbacksTest, MessageTextsAreCutOnACharacterBoundary)
{
    ObjectRef recorder(host.newInstance("RecordingCallbacks"));
    handOver(recorder.get());
    g_stringAnswer = "An error occurred while taking a reading, make sure the sensor is properly attached.";
    EXPECT_EQ(std::string(GetStringC(21)), g_stringAnswer);
    g_stringAnswer = "ab\xC3\xA9";  // "abé": four bytes
    // Room for three bytes and the terminator. The third byte would be 0xC3, the first half of the
    // two-byte "é", so the cut moves back to "ab".
    char buffer[4];
    EXPECT_STREQ(RBA_GetStringVal(3, buffer, sizeof buffer), "ab");
    // A 3000-byte answer comes back as 2047 bytes, what a 2048-byte buffer holds beside its
    // terminator.
    g_stringAnswer = std::string(3000, 'x');
    EXPECT_EQ(std::string(GetStringC(21)).size(), 2047u);
}

TEST_F(HostCallbacksTest, MessageBoxReportFormatsOneText)
{
    DisplayErrorXXX("boom", -5, "CZentyrC.cpp", 12, 0, 0);  // the host has no MsgBox yet
    EXPECT_TRUE(g_boxes.empty());
    host.registerGlobalMethod(&kMsgBox);
    DisplayErrorXXX("boom", -5, "CZentyrC.cpp", 12, 0, 0);
    ASSERT_EQ(g_boxes.size(), 1u);
    // The code appears in decimal and as 32-bit two's complement, so -5 is FFFFFFFB. Then follow
    // the buttons value 64 and an empty title after the last bar.
    EXPECT_EQ(g_boxes[0], "err=-5 (FFFFFFFB), file=CZentyrC.cpp, line=12. boom.|64|");
}

TEST(DateTimeToString, WritesTwelveHourTimeThenMonthDayYear)
{
    // Hours 0 and 12 are both written as 12, and 13 becomes 1. The hour has no leading zero but
    // the minute has, as in 12:05.
    const struct {
        const char* name;
        int16_t hour, minute;
        const char* text;
    } cases[] = {
        {"just after midnight", 0, 5, "12:05 am 12.17.2026"},
        {"morning", 9, 41, "9:41 am 12.17.2026"},
        {"noon", 12, 0, "12:00 pm 12.17.2026"},
        {"afternoon", 13, 30, "1:30 pm 12.17.2026"},
        {"last minute", 23, 59, "11:59 pm 12.17.2026"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const DateTimeRec when{2026, 12, 17, row.hour, row.minute, 0, 0};
        char buffer[64] = "unchanged";
        DateTimeToString(when, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, row.text);
    }
    DateTimeToString(DateTimeRec{2026, 12, 17, 0, 5, 0, 0}, nullptr, 64);  // writes nothing, and does not fail
}

TEST(FixedPoint, SixteenBitConversions)
{
    // The high byte comes first in memory: 0x01 is the whole part and 0x80 adds 128/256, giving
    // 1.5. Copying with memcpy keeps that byte order whatever the machine's own is.
    const uint8_t bytes[2] = {0x01, 0x80};
    uint16_t value;
    std::memcpy(&value, bytes, 2);
    EXPECT_EQ(Fixed16ToFloat(&value), 1.5);
    double big = 1.5;
    // An input above 1 saturates at 65535 and the caller's variable keeps its value.
    EXPECT_EQ(FloatToFixed16(&big), 65535);
    EXPECT_EQ(big, 1.5);
    double half = 0.5;
    // In range, the argument itself is scaled by 255, so 0.5 becomes 127.5. The result 32639 is
    // 0x7F7F, the whole part 127 in both bytes, and not half of 65535.
    EXPECT_EQ(FloatToFixed16(&half), 32639);
    EXPECT_EQ(half, 127.5);
}
