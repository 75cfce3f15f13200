// The rows of every registered member, grouped by class and by concern.
#include "tests/lutorix/ModuleMemberRows.h"

#include "lutorix/Spline.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/colordevice/DefaultProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QVector>

#include <lcms2.h>

#include <cmath>

namespace zentyr::lutorix::moduletest {

using plugin::ObjectRef;
using plugin::PluginHost;
using plugin::StringRef;

// The rows take the first active display as the one under test, and some, such as
// GetNextGammaObject expecting null, hold only while it is the only one.
display::DisplayId firstDisplay() { return display::displayServices().activeDisplays().value(0).id; }
// Asks the display services afresh at each call, so a row can compare the display's tables before
// and after the member it runs.
display::TransferTables firstLut() { return display::displayServices().transferTables(firstDisplay()).value(); }
// Builds a new ColorDevice for each question, so the answer comes from its store and not from a
// device object kept between rows. A failed lookup becomes an empty string, which the first
// SaveProfileToDisk row compares against to show that nothing was assigned.
QString assignedProfile()
{
    colordevice::ColorDevice device(display::displayServices());
    return device.store().assignedProfile(display::displayServices().activeDisplays().value(0).uuid).valueOr({});
}
// The expected name is built from the first display's uuid and product name instead of being
// written out, so the profile rows hold on whatever display the test finds.
QString defaultProfileName()
{
    const auto first = display::displayServices().activeDisplays().value(0);
    return colordevice::defaultProfileFileName(first.uuid, first.productName);
}

namespace {

std::string text(const StringRef& s) { return s.text(); }

// Collects rows for one class at a time. The current class name goes into each row as it is added,
// so a group must set `cls` before its first row, and a group that does not set it carries on with
// the class the group before it left.
struct Rows {
    // The caller's vector, which must outlive this object; the rows themselves keep no link to
    // either.
    std::vector<Row>& rows;
    // The pointer is handed to each row, so it must point at text that outlives the rows; the
    // groups use string literals.
    const char* cls;
    // Phase 1 is for rows that read state without spoiling it: after the phase 0 rows have put
    // samples, colours and names in place, and before the later phases save, open and change
    // things.
    void add(const std::string& decl, Call call) { rows.push_back({cls, decl, 1, std::move(call)}); }
    // The phase numbers are written to run upwards: 0 prepares, 2 and 3 save and open files, 4 to
    // 6 work on the target object, 7 saves profiles, 8 uses them, and 9 and 10 change state that
    // earlier rows compare. A row moved to another phase can break the expectations of rows it
    // never mentions.
    void at(int phase, const std::string& decl, Call call) { rows.push_back({cls, decl, phase, std::move(call)}); }
};

// The phase 1 rows here expect starting values, such as a monitor type of -1 and a period of 14
// days, which the phase 9 setters then replace. A setter moved forward would make its own getter
// row fail.
void lutorixDisplayRows(Rows& s)
{
    // Every group declares the same two helpers, though cmsSupportRows for one has no use for
    // `add`, hence maybe_unused. They capture `s` by reference and are called only while the group
    // builds its rows, so the stored calls never hold on to it.
    [[maybe_unused]] const auto add = [&](const std::string& d, Call c) { s.add(d, std::move(c)); };
    [[maybe_unused]] const auto at = [&](int p, const std::string& d, Call c) { s.at(p, d, std::move(c)); };
    // Display.
    add("GetMonitorName( ByRef name As String )", [](void* f, Context& c) {
        StringRef name;
        as<void(O, S*)>(f)(c.gamma, name.out());
        EXPECT_FALSE(text(name).empty());
        EXPECT_EQ(text(name).find("-1"), std::string::npos);  // the product name alone
    });
    add("GetMonitorBounds( ByRef top As Integer, ByRef left As Integer, ByRef width As Integer, ByRef height As Integer, ByRef depth As Integer )",
        [](void* f, Context& c) {
            // Zero is a likely real origin, so top and left start at -9: a call that left them
            // alone would then fail even for a display at 0, 0.
            int32_t t = -9, l = -9, w = 0, h = 0, d = 0;
            // The member gives top before left, while QRect takes left before top, so `t` and `l`
            // change places in the comparison below.
            as<void(O, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*)>(f)(c.gamma, &t, &l, &w, &h, &d);
            const QRect bounds = display::displayServices().activeDisplays().value(0).bounds;
            EXPECT_EQ(QRect(l, t, w, h), bounds);
            EXPECT_EQ(d, 8);
        });
    add("GetDeviceUUIDString( ByRef uuid As String )", [](void* f, Context& c) {
        StringRef uuid;
        as<void(O, S*)>(f)(c.gamma, uuid.out());
        EXPECT_EQ(QString::fromStdString(text(uuid)), display::displayServices().activeDisplays().value(0).uuid);
    });
    add("GetMonitorHandle() As UInt32",
        [](void* f, Context& c) { EXPECT_EQ(as<uint32_t(O)>(f)(c.gamma), firstDisplay()); });
    // Counted from zero, so the first display answers 0.
    add("GetMonitorDisplayIndex() As UInt32", [](void* f, Context& c) { EXPECT_EQ(as<uint32_t(O)>(f)(c.gamma), 0u); });
    // Profiles: none assigned before the saving rows, so the display's generated default.
    add("GetProfileName( ByRef name As String, ByRef extension As String )", [](void* f, Context& c) {
        StringRef name, ext;
        as<void(O, S*, S*)>(f)(c.gamma, name.out(), ext.out());
        // The name comes without its extension and the extension comes with its dot, so the two
        // joined must give the file name of the default profile exactly.
        EXPECT_EQ(QString::fromStdString(text(name)) + ".icc", defaultProfileName());
        EXPECT_EQ(text(ext), ".icc");
    });
    add("GetProfilePath( ByRef path As String ) As Integer", [](void* f, Context& c) {
        StringRef path;
        // The result is the error code, 0 for success; the path itself comes back through the
        // argument.
        EXPECT_EQ(as<int32_t(O, S*)>(f)(c.gamma, path.out()), 0);
        EXPECT_EQ(QString::fromStdString(text(path)), colordevice::defaultProfileFolder() + "/" + defaultProfileName());
    });
    add("GetProfileSensorSN( ByRef sn As String )", [](void* f, Context& c) {
        StringRef sn;
        as<void(O, S*)>(f)(c.gamma, sn.out());
        EXPECT_EQ(text(sn), "0");
    });
    add("GetProfileMonitorName( ByRef name As String )", [](void* f, Context& c) {
        StringRef name;
        as<void(O, S*)>(f)(c.gamma, name.out());
        EXPECT_EQ(text(name), "?");
    });
    // State and switches.
    at(9, "SetLinear() As Integer", [](void* f, Context& c) {
        EXPECT_EQ(as<int32_t(O)>(f)(c.gamma), 0);
        // The display's own tables are read back, so a call that answered 0 without writing a
        // straight ramp would fail. It belongs late because it replaces whatever correction the
        // display was showing.
        EXPECT_EQ(firstLut(), display::TransferTables::identity(256));
    });
    // Clears the validated state that the HasBeenValidated row expects to be 1, so it has to come
    // after that row.
    at(9, "TargetHasChanged()", [](void* f, Context& c) {
        as<void(O)>(f)(c.gamma);
        EXPECT_EQ(member<int32_t(O)>(c, "Lutorix", "HasBeenValidated() As Integer")(c.gamma), 0);
    });
    add("HasBeenValidated() As Integer", [](void* f, Context& c) { EXPECT_EQ(as<int32_t(O)>(f)(c.gamma), 1); });
    // Only the form of the answer is fixed here, 0 or 1; which of them it is does not matter to
    // the row.
    add("HasBeenCalibrated() As Integer", [](void* f, Context& c) {
        const int32_t v = as<int32_t(O)>(f)(c.gamma);
        EXPECT_TRUE(v == 0 || v == 1);
    });
    add("HasBeenCalibratedToTargetTemp() As Integer",
        [](void* f, Context& c) { EXPECT_EQ(as<int32_t(O)>(f)(c.gamma), 1); });
    // GammaOn and GammaOff give nothing back to compare, so their rows check no more than that the
    // call can be made with this signature and returns.
    add("GammaOn()", [](void* f, Context& c) { as<void(O)>(f)(c.gamma); });
    at(9, "GammaOff()", [](void* f, Context& c) { as<void(O)>(f)(c.gamma); });
    add("GetMonitorType() As Integer", [](void* f, Context& c) { EXPECT_EQ(as<int32_t(O)>(f)(c.gamma), -1); });
    at(9, "SetMonitorType( a As Integer )", [](void* f, Context& c) {
        as<void(O, int32_t)>(f)(c.gamma, 65536 + 2);  // cut to 16 bits
        // 65538 is 0x10002, whose low 16 bits are 2. The getter is looked up by class and
        // declaration because `f` is the setter alone.
        EXPECT_EQ(member<int32_t(O)>(c, "Lutorix", "GetMonitorType() As Integer")(c.gamma), 2);
    });
    add("GetRecalibrationPeriod() As Integer", [](void* f, Context& c) { EXPECT_EQ(as<int32_t(O)>(f)(c.gamma), 14); });
    at(9, "SetRecalibrationPeriod( days As Integer )", [](void* f, Context& c) {
        as<void(O, int32_t)>(f)(c.gamma, 30);
        EXPECT_EQ(member<int32_t(O)>(c, "Lutorix", "GetRecalibrationPeriod() As Integer")(c.gamma), 30);
    });
    // Zero stands until SetCalibrationDateTime runs in phase 9.
    add("GetCalibrationDateTime() As UInt32", [](void* f, Context& c) { EXPECT_EQ(as<uint32_t(O)>(f)(c.gamma), 0u); });
    at(9, "SetCalibrationDateTime()", [](void* f, Context& c) {
        as<void(O)>(f)(c.gamma);
        // The bound lies above INT32_MAX, 2147483647, so the value must be read as uint32_t:
        // 3000000000 taken as int32_t would be -1294967296 and the comparison would fail.
        EXPECT_GT(member<uint32_t(O)>(c, "Lutorix", "GetCalibrationDateTime() As UInt32")(c.gamma), 3000000000u);
    });
}

// Phase 0 rows hand in the primaries, white, ambient light and luminances; phase 1 rows expect
// exactly those back; phase 9 rows then overwrite colours with 1.5, 2.5, 3.5. Changing a value
// given in phase 0 means changing the matching expectation as well.
void lutorixColourRows(Rows& s)
{
    [[maybe_unused]] const auto add = [&](const std::string& d, Call c) { s.add(d, std::move(c)); };
    [[maybe_unused]] const auto at = [&](int p, const std::string& d, Call c) { s.at(p, d, std::move(c)); };
    // Measured colours. Those with a setter are set and read back among the changing rows.
    const char* settable[] = {"CorrectedBlack",   "CorrectedWhite", "CorrectedGray",   "UncorrectedBlack",
                              "UncorrectedWhite", "UncWhiteTrue",   "UncorrectedGray", "UncWhiLum"};
    // These six have no setter row of their own name. Their expected values are the colours that
    // the SetPhosphors, SetCorrectedPhosphors and InitRGBXYZ rows hand in during phase 0.
    const std::pair<const char*, X> primaries[] = {{"CorrectedRed", kRed},       {"CorrectedGreen", kGreen},
                                                   {"CorrectedBlue", kBlue},     {"UncorrectedRed", kRed},
                                                   {"UncorrectedGreen", kGreen}, {"UncorrectedBlue", kBlue}};
    // The lambda copies the pointer `name`, not the loop variable's address. The text is a string
    // literal, so it is still there when the row runs long after this function and its array are
    // gone.
    for (const char* name : settable)
        at(9, "Get" + std::string(name) + "( ByRef a As XYZColor )", [name](void* f, Context& c) {
            // Calls the setter itself instead of counting on the setter's own row, so the order of
            // the two within phase 9 does not matter.
            member<void(O, X)>(c, "Lutorix", "Set" + std::string(name) + "( color As XYZColor )")(c.gamma,
                                                                                                  {1.5, 2.5, 3.5});
            X got{};
            as<void(O, X*)>(f)(c.gamma, &got);
            // The first and last components show that the structure crossed whole and in order.
            // Exact comparison is fair because 1.5 and 3.5 have exact binary forms.
            EXPECT_EQ(got.X, 1.5);
            EXPECT_EQ(got.Z, 3.5);
        });
    // `expected = expected` makes a copy under the same name, because a structured binding cannot
    // be captured directly before C++20. The copy also lets the row outlive the array.
    for (const auto& [name, expected] : primaries)
        add("Get" + std::string(name) + "( ByRef a As XYZColor )", [expected = expected](void* f, Context& c) {
            X got{};
            as<void(O, X*)>(f)(c.gamma, &got);
            EXPECT_EQ(got.Y, expected.Y);
        });
    add("GetAmbientLight( ByRef val As XYZColor )", [](void* f, Context& c) {
        X got{};
        as<void(O, X*)>(f)(c.gamma, &got);
        // The middle component of the 4, 5, 6 that SetAmbientLight passes in phase 0.
        EXPECT_EQ(got.Y, 5.0);
    });
    // Passes the same colour as the read-back rows above, so either may run first without
    // upsetting the other.
    for (const char* name : settable)
        at(9, "Set" + std::string(name) + "( color As XYZColor )", [](void* f, Context& c) {
            as<void(O, X)>(f)(c.gamma, {1.5, 2.5, 3.5});
        });
    at(0, "SetAmbientLight( val As XYZColor )", [](void* f, Context& c) { as<void(O, X)>(f)(c.gamma, {4, 5, 6}); });
    // Further colour members.
    at(0, "SetPhosphors( red As XYZColor, grn As XYZColor, blu As XYZColor )",
       [](void* f, Context& c) { as<void(O, X, X, X)>(f)(c.gamma, kRed, kGreen, kBlue); });
    at(0, "SetCorrectedPhosphors( red As XYZColor, grn As XYZColor, blu As XYZColor )",
       [](void* f, Context& c) { as<void(O, X, X, X)>(f)(c.gamma, kRed, kGreen, kBlue); });
    // White comes first and blue last in this member. Checking those two ends would show arguments
    // that had been shifted or reversed.
    add("GetUnc180( ByRef whi As XYZColor, ByRef red As XYZColor, ByRef grn As XYZColor, ByRef blu As XYZColor )",
        [](void* f, Context& c) {
            X w, rr, g, b;
            as<void(O, X*, X*, X*, X*)>(f)(c.gamma, &w, &rr, &g, &b);
            EXPECT_EQ(w.Y, kWhite.Y);
            EXPECT_EQ(b.Y, kBlue.Y);
        });
    at(0, "SetUnc180( whi As XYZColor, red As XYZColor, grn As XYZColor, blu As XYZColor )",
       [](void* f, Context& c) { as<void(O, X, X, X, X)>(f)(c.gamma, kWhite, kRed, kGreen, kBlue); });
    at(0,
       "InitRGBXYZ( ByRef red As XYZColor, ByRef grn As XYZColor, ByRef blu As XYZColor, ByRef whi As XYZColor ) As Integer",
       [](void* f, Context& c) {
           // The member takes its colours by reference and may write through them, so it gets
           // local copies and the shared colours stay as the other rows expect. White is last
           // here, unlike in SetUnc180, where it is first.
           X rr = kRed, g = kGreen, b = kBlue, w = kWhite;
           EXPECT_EQ(as<int32_t(O, X*, X*, X*, X*)>(f)(c.gamma, &rr, &g, &b, &w), 0);
       });
    add("GetWhitePointScale( ByRef red As Integer, ByRef grn As Integer, ByRef blu As Integer )",
        [](void* f, Context& c) {
            int32_t a = 0, b = 0, d = 0;
            as<void(O, int32_t*, int32_t*, int32_t*)>(f)(c.gamma, &a, &b, &d);
            // Comparing the three as one vector also fixes their order: red 250, green 245, blue
            // 240. The row must come before SetWhitePointScale passes -1 for each of them.
            EXPECT_EQ(QVector<int32_t>({a, b, d}), QVector<int32_t>({250, 245, 240}));
        });
    at(9, "SetWhitePointScale( red As Integer, grn As Integer, blu As Integer )",
       [](void* f, Context& c) { as<void(O, int32_t, int32_t, int32_t)>(f)(c.gamma, -1, -1, -1); });
    // Luminances: the Y of the colour named.
    const std::pair<const char*, const char*> luminances[] = {
        {"GetCorrectedBlackLuminance() As Double", "GetCorrectedBlack"},
        {"GetCorrectedWhiteLuminance() As Double", "GetCorrectedWhite"},
        {"GetUncorrectedBlackLuminance() As Double", "GetUncorrectedBlack"},
        {"GetUncorrectedWhiteLuminance() As Double", "GetUncorrectedWhite"},
        {"GetUncWhiteLumTrue() As Double", "GetUncWhiteTrue"}};
    // Each luminance is compared with the Y of its own colour getter, not with a fixed number, so
    // these rows hold whatever colour is stored when they run.
    for (const auto& [decl, colour] : luminances)
        add(decl, [colour = colour](void* f, Context& c) {
            X value{};
            member<void(O, X*)>(c, "Lutorix", std::string(colour) + "( ByRef a As XYZColor )")(c.gamma, &value);
            EXPECT_EQ(as<double(O)>(f)(c.gamma), value.Y);
        });
    // 0.4 and 110 are what the SetTargetFile rows pass in phase 0. The SetUser rows pass 0.5 and
    // 90 in the same phase, so these expectations also say that the user's luminances must not
    // show up as the target's.
    const std::pair<const char*, double> targets[] = {{"GetTargetBlackLuminance() As Double", 0.4},
                                                      {"GetTargetWhiteLuminance() As Double", 110},
                                                      {"GetTargetFileBlackLuminance() As Double", 0.4},
                                                      {"GetTargetFileWhiteLuminance() As Double", 110}};
    for (const auto& [decl, expected] : targets)
        add(decl,
            [expected = expected](void* f, Context& c) { EXPECT_DOUBLE_EQ(as<double(O)>(f)(c.gamma), expected); });
    at(0, "SetTargetFileBlackLuminance( val As Double )",
       [](void* f, Context& c) { as<void(O, double)>(f)(c.gamma, 0.4); });
    at(0, "SetTargetFileWhiteLuminance( val As Double )",
       [](void* f, Context& c) { as<void(O, double)>(f)(c.gamma, 110); });
    at(0, "SetUserBlackLuminance( val As Double )", [](void* f, Context& c) { as<void(O, double)>(f)(c.gamma, 0.5); });
    at(0, "SetUserWhiteLuminance( val As Double )", [](void* f, Context& c) { as<void(O, double)>(f)(c.gamma, 90); });
}

// Reads of gamma, white point and names sit in phase 1 and the changes to gamma and white point in
// phase 9. The names are set in phase 0, because the phase 1 getters expect them.
void lutorixTargetRows(Rows& s)
{
    [[maybe_unused]] const auto add = [&](const std::string& d, Call c) { s.add(d, std::move(c)); };
    [[maybe_unused]] const auto at = [&](int p, const std::string& d, Call c) { s.at(p, d, std::move(c)); };
    // Target.
    add("GetTargetGamma() As Double", [](void* f, Context& c) { EXPECT_DOUBLE_EQ(as<double(O)>(f)(c.gamma), 2.2); });
    at(9, "SetTargetGamma( gamma As Double )", [](void* f, Context& c) {
        as<void(O, double)>(f)(c.gamma, 1.8);
        // Exact equality, so the gamma has to come back as the same double that went in, with no
        // rounding on the way.
        EXPECT_EQ(member<double(O)>(c, "Lutorix", "GetTargetGamma() As Double")(c.gamma), 1.8);
    });
    // Passes the 2.2 that the GetTargetGamma row expects in phase 1; the two numbers must stay
    // equal.
    at(0, "SetTargetGammaExt( gamma As Double )", [](void* f, Context& c) { as<void(O, double)>(f)(c.gamma, 2.2); });
    add("GetTargetKelvin() As Integer", [](void* f, Context& c) { EXPECT_EQ(as<int32_t(O)>(f)(c.gamma), 6500); });
    add("GetTargetGray( ByRef color As XYZColor ) As Integer", [](void* f, Context& c) {
        X gray{};
        // The expected answer here is 1, unlike the members whose 0 means success.
        EXPECT_EQ(as<int32_t(O, X*)>(f)(c.gamma, &gray), 1);
        EXPECT_GT(gray.Y, 0.0);
    });
    add("GetTargetWhitePoint( ByRef color As XYZColor )", [](void* f, Context& c) {
        X white{};
        as<void(O, X*)>(f)(c.gamma, &white);
        // The white point comes back scaled to a Y of 1, not as a measured luminance.
        EXPECT_DOUBLE_EQ(white.Y, 1.0);
    });
    // Two members share this name and differ only in the type of their argument, so it is the full
    // declaration, spaces included, that tells them apart. This one takes a temperature and is
    // checked through GetTargetKelvin.
    at(9, "SetTargetWhitePoint( color As Integer )", [](void* f, Context& c) {
        as<void(O, int32_t)>(f)(c.gamma, 5000);
        EXPECT_EQ(member<int32_t(O)>(c, "Lutorix", "GetTargetKelvin() As Integer")(c.gamma), 5000);
    });
    // Each of the two white point rows reads back straight after its own call, so it makes no
    // difference which one runs first.
    at(9, "SetTargetWhitePoint( color As XYZColor )", [](void* f, Context& c) {
        as<void(O, X)>(f)(c.gamma, {0.9642, 1.0, 0.8249});
        X white{};
        member<void(O, X*)>(c, "Lutorix", "GetTargetWhitePoint( ByRef color As XYZColor )")(c.gamma, &white);
        EXPECT_NEAR(white.Z, 0.8249, 1e-9);
    });
    add("GetCurveName( ByRef name As String )", [](void* f, Context& c) {
        StringRef value;
        as<void(O, S*)>(f)(c.gamma, value.out());
        // The é lies outside ASCII and takes two bytes in UTF-8, so a name converted with the
        // wrong encoding on the way in or out would not match.
        EXPECT_EQ(text(value), "Curve é");
    });
    add("GetTargetName( ByRef name As String )", [](void* f, Context& c) {
        StringRef value;
        as<void(O, S*)>(f)(c.gamma, value.out());
        EXPECT_EQ(text(value), "Target é");
    });
    // One loop makes both setter rows. It stores "Curve é" and "Target é", the texts the name rows
    // above expect.
    for (const char* name : {"Curve", "Target"})
        at(0, "Set" + std::string(name) + "Name( name As String )", [name](void* f, Context& c) {
            StringRef value(std::string(name) + " é");
            as<void(O, S)>(f)(c.gamma, value.get());
        });
    for (const char* name : {"Curve", "Target"})
        add("Get" + std::string(name) + "Path( ByRef path As String )", [](void* f, Context& c) {
            StringRef value;
            as<void(O, S*)>(f)(c.gamma, value.out());
            // Only the é is looked for, since the folder in front of it depends on the machine; it
            // must survive into the path as it does in the name.
            EXPECT_NE(text(value).find("é"), std::string::npos);
        });
}

// The calculations and curves here need sample ramps. c.ramps holds them as red, green, blue and
// gray at 0 to 3, 16 points each, in the order SetSamplesRGBG takes them.
void lutorixCorrectionRows(Rows& s)
{
    [[maybe_unused]] const auto add = [&](const std::string& d, Call c) { s.add(d, std::move(c)); };
    [[maybe_unused]] const auto at = [&](int p, const std::string& d, Call c) { s.at(p, d, std::move(c)); };
    // Correction, samples and curves.
    at(0, "ApplyCorrection( reportErrors As Integer, includeLuminance As Integer = 0 ) As Integer",
       [](void* f, Context& c) {
           // Loads the samples itself, so the correction does not depend on another phase 0 row
           // having run before it.
           member<int32_t(O, int32_t, const void*, const void*, const void*, const void*)>(
               c, "CCalGB",
               "SetSamplesRGBG( num As Int32, red As Ptr, grn As Ptr, blu As Ptr, gra As Ptr ) As Integer")(
               c.gamma, 16, c.ramps[0], c.ramps[1], c.ramps[2], c.ramps[3]);
           EXPECT_EQ(as<int32_t(O, int32_t, int32_t)>(f)(c.gamma, 1, 0), 0);
           // A result of 0 is not enough: the display's tables must really have left the straight
           // ramp.
           EXPECT_NE(firstLut(), display::TransferTables::identity(256));
       });
    at(0, "ApplyCorrectionWP( reportErrors As Integer, includeLuminance As Integer ) As Integer",
       [](void* f, Context& c) {
           const int32_t code = as<int32_t(O, int32_t, int32_t)>(f)(c.gamma, 0, 0);
           // Both success and a degenerate range are accepted, as the row gives the object no
           // samples of its own; any other code fails and is printed.
           EXPECT_TRUE(code == 0 || code == lutorix::kErrDegenerateRange) << code;
       });
    add("SetSamples( num As Integer, samples As Ptr ) As Integer",
        [](void* f, Context& c) { EXPECT_EQ(as<int32_t(O, int32_t, const void*)>(f)(c.gamma, 16, c.ramps[3]), 0); });
    add("SetSampleLevels( num As Int32, levels As Ptr ) As Integer", [](void* f, Context& c) {
        double levels[16];
        // Levels run from 15/255, about 0.059, at k = 0 to 255/255 = 1 at k = 15, in even steps of
        // 16/255, so they rise strictly.
        for (int k = 0; k < 16; ++k)
            levels[k] = (16 * k + 15) / 255.0;
        const auto call = as<int32_t(O, int32_t, const void*)>(f);
        EXPECT_EQ(call(c.gamma, 16, levels), 0);
        // Swapping puts 79/255 in front of 63/255. The levels no longer rise, and the same call
        // must now refuse them.
        std::swap(levels[3], levels[4]);
        EXPECT_EQ(call(c.gamma, 16, levels), lutorix::kErrDegenerateRange);
    });
    at(0, "SetCorrected( num As Int32, gra As Ptr ) As Integer",
       [](void* f, Context& c) { EXPECT_EQ(as<int32_t(O, int32_t, const void*)>(f)(c.gamma, 16, c.ramps[3]), 0); });
    for (const char* name :
         {"CorrectedRampWhi", "UncorrectedRampWhi", "UncorrectedRampRed", "UncorrectedRampGrn", "UncorrectedRampBlu"})
        add("Get" + std::string(name) + "( ByRef count As Int32, ByRef time As Int32, ramp As Ptr )",
            [](void* f, Context& c) {
                // Neither start value can pass for an answer: the count must end above 1 and the
                // time must not be 0.
                int32_t count = -1, time = 0;
                // The member is given no capacity, so the array has to be big enough for any ramp
                // it may write. The ramps handed in here have 16 points.
                X ramp[64];
                as<void(O, int32_t*, int32_t*, void*)>(f)(c.gamma, &count, &time, ramp);
                // ASSERT leaves the row at once. With a count of 0 the last check would otherwise
                // read ramp[-1].
                ASSERT_GT(count, 1);
                EXPECT_NE(time, 0);
                EXPECT_GT(ramp[count - 1].Y, ramp[0].Y);
            });
    // The four getters share one check: channel 1 fills 256 rising points and answers true, and
    // channel 5, which does not exist, answers false.
    for (const char* name : {"Target", "Uncalibrated", "Calibrated", "Correction"})
        add("Get" + std::string(name) + "( chan As Integer, numPoints As Integer, points As Ptr ) As Boolean",
            [](void* f, Context& c) {
                double points[256];
                EXPECT_TRUE(as<bool(O, int32_t, int32_t, void*)>(f)(c.gamma, 1, 256, points));
                EXPECT_LT(points[0], points[255]);
                EXPECT_FALSE(as<bool(O, int32_t, int32_t, void*)>(f)(c.gamma, 5, 256, points));
            });
    at(9, "SetTarget( chan As Integer, numPoints As Integer, points As Ptr )", [](void* f, Context& c) {
        const double points[5] = {0, 0.1, 0.3, 0.6, 1.0};
        as<void(O, int32_t, int32_t, const void*)>(f)(c.gamma, 2, 5, points);
        double back[5];
        member<bool(O, int32_t, int32_t, void*)>(
            c, "Lutorix", "GetTarget( chan As Integer, numPoints As Integer, points As Ptr ) As Boolean")(c.gamma, 2, 5,
                                                                                                          back);
        // Five points are set and five are asked back, so the positions coincide and the middle
        // one must be 0.3 itself, not a value between two neighbours.
        EXPECT_NEAR(back[2], 0.3, 1e-9);
    });
    // The curve whole: its size asked first, then a copy given back to another channel.
    at(9, "GetTargetSpline( chan As Integer, size As Integer, data As Ptr ) As Integer", [](void* f, Context& c) {
        // A size of 0 with no buffer only asks how many doubles the curve needs; nothing may be
        // written in this call.
        const int32_t size = as<int32_t(O, int32_t, int32_t, void*)>(f)(c.gamma, 0, 0, nullptr);
        // The first six doubles describe the curve and each point adds two more, so a size of 6 or
        // less would mean a curve without points.
        ASSERT_GT(size, 6);
        std::vector<double> data(static_cast<size_t>(size), 0.0);
        EXPECT_EQ(as<int32_t(O, int32_t, int32_t, void*)>(f)(c.gamma, 0, size, data.data()), size);
        // The second double holds the number of points, (size - 6) / 2: a size of 12 means 3
        // points.
        EXPECT_EQ(data[1], (size - 6) / 2) << "the point count";
        // A channel that does not exist gives 0 even with a buffer that is large enough.
        EXPECT_EQ(as<int32_t(O, int32_t, int32_t, void*)>(f)(c.gamma, 5, size, data.data()), 0);
    });
    at(9, "SetTargetSpline( chan As Integer, size As Integer, data As Ptr ) As Boolean", [](void* f, Context& c) {
        // Linear, 3 points over 0 to 1, bias 0, tension 0.
        const double data[] = {double(lutorix::kSplineLinear), 3, 0, 1, 0, 0, 0, 0, 0.5, 0.2, 1, 1};
        // The twelve doubles are the six of the head and then the pairs (0, 0), (0.5, 0.2) and (1,
        // 1), which agrees with the count of 3 in the second place.
        EXPECT_TRUE(as<bool(O, int32_t, int32_t, const void*)>(f)(c.gamma, 1, int32_t(std::size(data)), data));
        double back[3];
        member<bool(O, int32_t, int32_t, void*)>(
            c, "Lutorix", "GetTarget( chan As Integer, numPoints As Integer, points As Ptr ) As Boolean")(c.gamma, 1, 3,
                                                                                                          back);
        // Three points asked over 0 to 1 fall at 0, 0.5 and 1, so the middle one is the curve's
        // own point with the value 0.2.
        EXPECT_NEAR(back[1], 0.2, 1e-12);
        // Eight doubles leave room for one pair after the head, while the head still claims three,
        // so the size given must be checked against the count.
        EXPECT_FALSE(as<bool(O, int32_t, int32_t, const void*)>(f)(c.gamma, 1, 8, data)) << "fewer than its points";
    });
    for (const char* name : {"GammaCalibrated", "GammaUncalibrated"})
        add(std::string(name) + "( ByRef gamma As Double, ByRef fit As Double ) As Integer", [](void* f, Context& c) {
            double gamma = 0, fit = 0;
            EXPECT_EQ(as<int32_t(O, double*, double*)>(f)(c.gamma, &gamma, &fit), 0);
            EXPECT_GT(gamma, 1.0);
        });
    add("CalcUncalibratedFromGray() As Integer", [](void* f, Context& c) {
        const int32_t code = as<int32_t(O)>(f)(c.gamma);
        EXPECT_TRUE(code == 0 || code == lutorix::kErrDegenerateRange) << code;
    });
    add("GetRawTimeStamp( i As Integer ) As UInt32", [](void* f, Context& c) {
        // Index 3 has been given samples and so has a time; index 9 is out of range and must
        // answer 0. As with the calibration time, the value is too large for a signed 32-bit
        // integer.
        EXPECT_GT(as<uint32_t(O, int32_t)>(f)(c.gamma, 3), 3000000000u);
        EXPECT_EQ(as<uint32_t(O, int32_t)>(f)(c.gamma, 9), 0u);
    });
    add("GetRawValCounts( ByRef red As Integer, ByRef grn As Integer, ByRef blu As Integer, ByRef gra As Integer )",
        [](void* f, Context& c) {
            int32_t n[4] = {};
            as<void(O, int32_t*, int32_t*, int32_t*, int32_t*)>(f)(c.gamma, &n[0], &n[1], &n[2], &n[3]);
            EXPECT_GT(n[0], 1);
            EXPECT_GT(n[3], 1);
        });
    // Files: saved first, then opened again.
    const auto fileRow = [&](int p, const char* op, const char* file) {
        at(p, std::string(op) + "( target As CTintaraTarget ) As Integer", [file](void* f, Context& c) {
            StringRef path((c.folder + "/" + file).toStdString());
            // All the file rows share one target object, so each sets the path again before its
            // call; otherwise it would work on the file of whichever row ran last.
            member<void(O, S, int32_t)>(c, "CTintaraTarget",
                                        "SetPath( spec As String, pathStyle As Integer )")(c.target, path.get(), 0);
            EXPECT_EQ(as<int32_t(O, O)>(f)(c.gamma, c.target), 0);
            EXPECT_TRUE(QFileInfo::exists(c.folder + "/" + file));
        });
    };
    // The open rows are listed before the save rows, so it is the phase alone, 3 after 2, that
    // makes sure the files exist when they are opened.
    fileRow(3, "OpenCurveFile", "g.crv");
    fileRow(3, "OpenTargetFile", "g.tgt");
    fileRow(2, "SaveCurveFile", "g.crv");
    fileRow(2, "SaveTargetFile", "g.tgt");
}

// The rows in phase 1 count on the tracker holding one display, at index 0. Initialize adds a
// second entry in phase 9, after which the count, the index and the null answers below would no
// longer hold.
void trackerRows(Rows& s)
{
    [[maybe_unused]] const auto add = [&](const std::string& d, Call c) { s.add(d, std::move(c)); };
    [[maybe_unused]] const auto at = [&](int p, const std::string& d, Call c) { s.at(p, d, std::move(c)); };
    // LutorixTracker.
    s.cls = "LutorixTracker";
    add("GetFirstGammaObject() As Lutorix", [](void* f, Context& c) {
        ObjectRef first(as<O(O)>(f)(c.tracker));
        // Compares the pointers: the tracker must give out the very object the test holds, not an
        // equal copy.
        EXPECT_EQ(first.get(), c.gamma);
    });
    add("GetCurrentGammaIndex() As Integer", [](void* f, Context& c) { EXPECT_EQ(as<int32_t(O)>(f)(c.tracker), 0); });
    add("GetCurrentGammaObject() As Lutorix", [](void* f, Context& c) {
        ObjectRef current(as<O(O)>(f)(c.tracker));
        EXPECT_EQ(current.get(), c.gamma);
    });
    add("GetNextGammaObject( object As Lutorix ) As Lutorix", [](void* f, Context& c) {
        EXPECT_EQ(as<O(O, O)>(f)(c.tracker, c.gamma), nullptr);  // the only display
    });
    // Kept ahead of the row that selects index 1, because that entry is there only once this call
    // has appended it.
    at(9, "Initialize( i As Integer )", [](void* f, Context& c) {
        as<void(O, int32_t)>(f)(c.tracker, 0);  // appends the display again
        EXPECT_EQ(member<int32_t(O)>(c, "LutorixTracker", "GetCount() As Integer")(c.tracker), 2);
    });
    // Alone in phase 10 because it swaps the current object for one of another class, and the
    // phase 1 rows expect the current object to be c.gamma.
    at(10, "ReplaceCurrent( type As Integer )", [](void* f, Context& c) {
        as<void(O, int32_t)>(f)(c.tracker, 3);
        ObjectRef current(member<O(O)>(c, "LutorixTracker", "GetCurrentGammaObject() As Lutorix")(c.tracker));
        // STREQ compares the letters of the class name; EXPECT_EQ on two C strings would compare
        // their addresses.
        EXPECT_STREQ(PluginHost::classOf(current.get())->name, "CCalRGB");
    });
    add("GetGammaObject( index As Integer ) As Lutorix", [](void* f, Context& c) {
        ObjectRef first(as<O(O, int32_t)>(f)(c.tracker, 0));
        EXPECT_EQ(first.get(), c.gamma);
        // One past the last entry answers null and does not fall back on the current object.
        EXPECT_EQ(as<O(O, int32_t)>(f)(c.tracker, 1), nullptr);
    });
    at(9, "SetCurrentGammaObject( index As Integer )", [](void* f, Context& c) {
        as<void(O, int32_t)>(f)(c.tracker, 1);
        // Index 1 is the second entry for the same display, so only the index, not the object, can
        // show that the selection moved.
        EXPECT_EQ(member<int32_t(O)>(c, "LutorixTracker", "GetCurrentGammaIndex() As Integer")(c.tracker), 1);
    });
    at(9, "SetCurrentGammaObject( object As Lutorix )", [](void* f, Context& c) {
        as<void(O, O)>(f)(c.tracker, c.gamma);
        // The object now stands in the list twice, and the first match, index 0, is the one
        // expected.
        EXPECT_EQ(member<int32_t(O)>(c, "LutorixTracker", "GetCurrentGammaIndex() As Integer")(c.tracker), 0);
    });
    add("GetCount() As Integer", [](void* f, Context& c) { EXPECT_EQ(as<int32_t(O)>(f)(c.tracker), 1); });
}

// Three classes, each with its own receiver: c.calG for CCalG, c.gamma for CCalGB and c.calRGB for
// CCalRGB. The object c.gamma thus answers to the members of Lutorix and to those of CCalGB.
void calibrationRows(Rows& s)
{
    [[maybe_unused]] const auto add = [&](const std::string& d, Call c) { s.add(d, std::move(c)); };
    [[maybe_unused]] const auto at = [&](int p, const std::string& d, Call c) { s.at(p, d, std::move(c)); };
    // The calibration classes.
    s.cls = "CCalG";
    // Works on the samples that the phase 0 rows of this class load into c.calG, as do the next
    // two rows.
    add("CalcSamples() As Integer", [](void* f, Context& c) { EXPECT_EQ(as<int32_t(O)>(f)(c.calG), 0); });
    add("CalcSamplesRGB() As Integer", [](void* f, Context& c) { EXPECT_EQ(as<int32_t(O)>(f)(c.calG), 0); });
    add("CanCreateCalibration() As Boolean", [](void* f, Context& c) { EXPECT_TRUE(as<bool(O)>(f)(c.calG)); });
    at(0, "SetSamples( num As Int32, gra As Ptr ) As Integer",
       [](void* f, Context& c) { EXPECT_EQ(as<int32_t(O, int32_t, const void*)>(f)(c.calG, 16, c.ramps[3]), 0); });
    at(0, "SetSamplesRGB( num As Int32, red As Ptr, grn As Ptr, blu As Ptr ) As Integer", [](void* f, Context& c) {
        EXPECT_EQ(as<int32_t(O, int32_t, const void*, const void*, const void*)>(f)(c.calG, 16, c.ramps[0], c.ramps[1],
                                                                                    c.ramps[2]),
                  0);
    });
    // From here on the rows are filed under another class name. CanCreateCalibration has the same
    // declaration in all three classes, and the class name alone keeps the rows apart.
    s.cls = "CCalGB";
    add("CanCreateCalibration() As Boolean", [](void* f, Context& c) { EXPECT_TRUE(as<bool(O)>(f)(c.gamma)); });
    add("SetCorrectedRGB( num As Int32, red As Ptr, grn As Ptr, blu As Ptr ) As Integer", [](void* f, Context& c) {
        EXPECT_EQ(as<int32_t(O, int32_t, const void*, const void*, const void*)>(f)(c.gamma, 16, c.ramps[0], c.ramps[1],
                                                                                    c.ramps[2]),
                  0);
    });
    add("SetSamplesRGBG( num As Int32, red As Ptr, grn As Ptr, blu As Ptr, gra As Ptr ) As Integer",
        [](void* f, Context& c) {
            EXPECT_EQ(as<int32_t(O, int32_t, const void*, const void*, const void*, const void*)>(f)(
                          c.gamma, 16, c.ramps[0], c.ramps[1], c.ramps[2], c.ramps[3]),
                      0);
        });
    add("SetSamplesG( num As Int32, gra As Ptr ) As Integer",
        [](void* f, Context& c) { EXPECT_EQ(as<int32_t(O, int32_t, const void*)>(f)(c.gamma, 16, c.ramps[3]), 0); });
    s.cls = "CCalRGB";
    add("CalcSamples() As Integer", [](void* f, Context& c) { EXPECT_EQ(as<int32_t(O)>(f)(c.calRGB), 0); });
    add("CanCreateCalibration() As Boolean", [](void* f, Context& c) { EXPECT_TRUE(as<bool(O)>(f)(c.calRGB)); });
    // Phase 0, so that CalcSamples and CanCreateCalibration find samples in c.calRGB when they run
    // in phase 1.
    at(0, "SetSamplesRGB( num As Int32, red As Ptr, grn As Ptr, blu As Ptr ) As Integer", [](void* f, Context& c) {
        EXPECT_EQ(as<int32_t(O, int32_t, const void*, const void*, const void*)>(f)(c.calRGB, 16, c.ramps[0],
                                                                                    c.ramps[1], c.ramps[2]),
                  0);
    });
    add("SetCorrectedRGB( num As Int32, red As Ptr, grn As Ptr, blu As Ptr ) As Integer", [](void* f, Context& c) {
        const int32_t code = as<int32_t(O, int32_t, const void*, const void*, const void*)>(f)(c.calRGB, 16, c.ramps[0],
                                                                                               c.ramps[1], c.ramps[2]);
        EXPECT_EQ(code, 0);
    });
}

// The rows build on each other through the one path kept in c.target: phase 4 writes the files, 5
// points the object at t.tgt, 6 opens and reads it, and 7 closes it.
void targetRows(Rows& s)
{
    [[maybe_unused]] const auto add = [&](const std::string& d, Call c) { s.add(d, std::move(c)); };
    [[maybe_unused]] const auto at = [&](int p, const std::string& d, Call c) { s.at(p, d, std::move(c)); };
    // CTintaraTarget, on the target file the file rows wrote.
    s.cls = "CTintaraTarget";
    at(4, "SaveCurveFile( gamma As Lutorix ) As Integer", [](void* f, Context& c) {
        StringRef path((c.folder + "/t.crv").toStdString());
        // Saves under t.crv, not g.crv, so the existence check below cannot be met by the file an
        // earlier row left.
        member<void(O, S, int32_t)>(c, "CTintaraTarget",
                                    "SetPath( spec As String, pathStyle As Integer )")(c.target, path.get(), 0);
        // The roles are turned round from the Lutorix member of the same name: here the target is
        // the receiver and the gamma object the argument.
        EXPECT_EQ(as<int32_t(O, O)>(f)(c.target, c.gamma), 0);
        EXPECT_TRUE(QFileInfo::exists(c.folder + "/t.crv"));
    });
    at(4, "SaveTargetFile( gamma As Lutorix ) As Integer", [](void* f, Context& c) {
        StringRef path((c.folder + "/t.tgt").toStdString());
        member<void(O, S, int32_t)>(c, "CTintaraTarget",
                                    "SetPath( spec As String, pathStyle As Integer )")(c.target, path.get(), 0);
        EXPECT_EQ(as<int32_t(O, O)>(f)(c.target, c.gamma), 0);
        EXPECT_TRUE(QFileInfo::exists(c.folder + "/t.tgt"));
    });
    at(5, "SetFSSpec( spec As String, pathStyle As Integer )", [](void* f, Context& c) {
        StringRef empty(""), path((c.folder + "/t.tgt").toStdString());
        // The path set here is the one the phase 6 rows open and read, so the empty one that
        // follows must not replace it.
        as<void(O, S, int32_t)>(f)(c.target, path.get(), 0);
        as<void(O, S, int32_t)>(f)(c.target, empty.get(), 0);  // changes nothing
    });
    at(1, "SetPath( spec As String, pathStyle As Integer )", [](void* f, Context& c) {
        StringRef path((c.folder + "/g.tgt").toStdString());
        as<void(O, S, int32_t)>(f)(c.target, path.get(), 0);
    });
    at(6, "OpenTarget() As Integer", [](void* f, Context& c) { EXPECT_EQ(as<int32_t(O)>(f)(c.target), 0); });
    at(6, "ReadTarget() As Integer", [](void* f, Context& c) { EXPECT_EQ(as<int32_t(O)>(f)(c.target), 0); });
    // One phase after the open, read and PD_ rows, since those need the file still open.
    at(7, "CloseTarget() As Integer", [](void* f, Context& c) { EXPECT_EQ(as<int32_t(O)>(f)(c.target), 0); });
    at(6, "PD_GetVersion() As Integer", [](void* f, Context& c) { EXPECT_GE(as<int32_t(O)>(f)(c.target), 0); });
    at(6, "PD_GetTargetName( ByRef str As String )", [](void* f, Context& c) {
        StringRef name;
        as<void(O, S*)>(f)(c.target, name.out());
        // A file without a name is accepted too, but a name that does come back must contain the
        // text given by SetTargetName.
        EXPECT_TRUE(text(name).empty() || text(name).find("Target") != std::string::npos);
    });
    at(6, "PD_GetRGBW( ByRef r As XYZColor, ByRef g As XYZColor, ByRef b As XYZColor, ByRef w As XYZColor ) As Integer",
       [](void* f, Context& c) {
           X rr, g, b, w;
           const int32_t code = as<int32_t(O, X*, X*, X*, X*)>(f)(c.target, &rr, &g, &b, &w);
           // Only the result code is judged, one of three accepted values, and it is printed on
           // failure. The colours are never read, which is why they need no start values.
           EXPECT_TRUE(code == 0 || code == 88 || code == 888) << code;
       });
}

// These members are plain functions of the module, so their signatures have no receiver and their
// class name is empty. cmsSupportRows runs next and relies on that empty name still being set.
void utilityRows(Rows& s)
{
    [[maybe_unused]] const auto add = [&](const std::string& d, Call c) { s.add(d, std::move(c)); };
    [[maybe_unused]] const auto at = [&](int p, const std::string& d, Call c) { s.at(p, d, std::move(c)); };
    // Utility globals.
    s.cls = "";
    add("SScanfDouble( str As String, format As String, ByRef val As Double ) As Integer", [](void* f, Context&) {
        const auto scan = as<int32_t(S, S, double*)>(f);
        // A result of 1 means one value was read, 0 a mismatch or a refused format, and -1 that
        // the text ended before anything could be read. The value -7 must stay wherever nothing
        // was converted. Formats with two conversions, %n, %s or %* are refused, because only one
        // double is there to receive a result and scanf would write elsewhere, or nowhere.
        const struct {
            const char* text;
            const char* format;
            int32_t result;
            double value;
        } cases[] = {{"2.20", "%f", 1, 2.2}, {"x=1e3", "x=%lf", 1, 1000}, {"abc", "%f", 0, -7},
                     {"", "%f", -1, -7},     {"2.2 3", "%f %f", 0, -7},   {"2.2", "%s", 0, -7},
                     {"2.2", "%n%f", 0, -7}, {"2.2", "%d", 0, -7},        {"2.2", "%*f", 0, -7},
                     {"5%", "%f%%", 1, 5}};
        for (const auto& row : cases) {
            SCOPED_TRACE(row.format);
            StringRef str(row.text), format(row.format);
            double value = -7;
            EXPECT_EQ(scan(str.get(), format.get(), &value), row.result);
            // Exact, so %f must fill a whole double: 2.2 read as a float first would come back as
            // about 2.20000005 and fail.
            EXPECT_EQ(value, row.value);
        }
    });
    add("SScanfDouble2( str As String, format As String, ByRef val1 As Double, ByRef val2 As Double ) As Integer",
        [](void* f, Context&) {
            StringRef str("1.5, 2.5"), format("%f, %f"), one("%f");
            double a = 0, b = 0;
            // Counts both conversions, unlike the single version, where 1 is the full result.
            EXPECT_EQ(as<int32_t(S, S, double*, double*)>(f)(str.get(), format.get(), &a, &b), 2);
            EXPECT_EQ(b, 2.5);
            // One conversion for two outputs is refused outright with 0 instead of filling only
            // the first.
            EXPECT_EQ(as<int32_t(S, S, double*, double*)>(f)(str.get(), one.get(), &a, &b), 0);
        });
    add("SScanfInteger( str As String, format As String, ByRef val As Integer ) As Integer", [](void* f, Context&) {
        const auto scan = as<int32_t(S, S, int32_t*)>(f);
        // As in the table for doubles, -7 marks a value left alone. %ld is refused along with %s
        // and %f, because a long may be wider than the 32 bits that receive it.
        const struct {
            const char* text;
            const char* format;
            int32_t result, value;
        } cases[] = {{"42", "%d", 1, 42},
                     {"abc", "%d", 0, -7},
                     {"42", "%ld", 0, -7},
                     {"42", "%s", 0, -7},
                     {"4 2", "%d %d", 0, -7},
                     {"0x1f", "%i", 1, 31},
                     {"42", "%f", 0, -7},
                     // Beyond the range: its nearest end, never a wrapped value.
                     {"99999999999", "%d", 1, INT32_MAX},
                     {"-99999999999", "%d", 1, INT32_MIN},
                     {"2147483647", "%d", 1, INT32_MAX},
                     {"2147483648", "%d", 1, INT32_MAX},
                     {"-2147483648", "%d", 1, INT32_MIN},
                     {"-2147483649", "%d", 1, INT32_MIN},
                     {"123456789012345678901234567890", "%d", 1, INT32_MAX},
                     {"0x7fffffffff", "%i", 1, INT32_MAX},
                     {"-0x80000001", "%i", 1, INT32_MIN},
                     {"017", "%i", 1, 15},
                     {"017", "%d", 1, 17},
                     // Width, blanks, signs and the text around the conversion as scanf reads them.
                     {"123456", "%3d", 1, 123},
                     {"  +12", "%d", 1, 12},
                     {"n=5%", "n=%d%%", 1, 5},
                     {"n=5", "x=%d", 0, -7},
                     {"", "%d", -1, -7},
                     {"   ", "%d", -1, -7},
                     {"-", "%d", 0, -7},
                     {"0x1f", "%d", 1, 0}};
        // %i takes the base from the prefix, so 0x1f gives 31 and 017 gives 1 * 8 + 7 = 15. %d is
        // always decimal: 017 gives 17, and 0x1f gives 0, since reading stops at the x. Blank text
        // counts as ended input, -1, while a lone minus sign is a mismatch, 0.
        for (const auto& row : cases) {
            // Both text and format go into the trace, because the same format appears in many
            // cases.
            SCOPED_TRACE(std::string(row.text) + " / " + row.format);
            StringRef str(row.text), format(row.format);
            int32_t value = -7;
            EXPECT_EQ(scan(str.get(), format.get(), &value), row.result);
            EXPECT_EQ(value, row.value);
        }
    });
    add("Kelvin2XYZ( kelvin As Integer, ByRef X As Double, ByRef Y As Double, ByRef Z As Double )",
        [](void* f, Context&) {
            double x = 0, y = 0, z = 0;
            as<void(int32_t, double*, double*, double*)>(f)(6500, &x, &y, &z);
            // The white is scaled to a Y of exactly 1, so only X and Z carry the colour; X is
            // checked loosely, to within 0.01.
            EXPECT_EQ(y, 1.0);
            EXPECT_NEAR(x, 0.95, 0.01);
        });
    add("RBA_SetObject( obj As Object )", [](void* f, Context&) { as<void(O)>(f)(nullptr); });
    add("RGB2XYZ( R As Double, G As Double, B As Double, ByRef X As Double, ByRef Y As Double, ByRef Z As Double )",
        [](void* f, Context& c) {
            double x = 0, y = 0, z = 0, rr = 0, g = 0, b = 0;
            as<void(double, double, double, double*, double*, double*)>(f)(1, 0, 0, &x, &y, &z);
            EXPECT_GT(x, y);
            // Takes the result back through the inverse member. Pure red must return as 1, 0, 0 to
            // within 1e-9, which ties the two conversions together without fixing any coefficient
            // here.
            member<void(double, double, double, double*, double*, double*)>(
                c, "",
                "XYZ2RGB( X As Double, Y As Double, Z As Double, ByRef R As Double, ByRef G As Double, ByRef B As Double )")(
                x, y, z, &rr, &g, &b);
            EXPECT_NEAR(rr, 1.0, 1e-9);
            EXPECT_NEAR(g, 0.0, 1e-9);
        });
    add("XYZ2RGB( X As Double, Y As Double, Z As Double, ByRef R As Double, ByRef G As Double, ByRef B As Double )",
        [](void* f, Context&) {
            double rr = 0, g = 0, b = 0;
            as<void(double, double, double, double*, double*, double*)>(f)(0, 0, 0, &rr, &g, &b);
            // Black must stay at zero, with no offset added and no failure on an input that has no
            // luminance.
            EXPECT_EQ(rr, 0.0);
        });
    add("StayAwake() As UInteger", [](void* f, Context& c) {
        const uint32_t handle = as<uint32_t()>(f)();  // 0 when the session has no idle inhibitor
        // Gives the handle back at once, so the test does not keep the session awake after the
        // row. It may pass on a 0, which the next row shows to be an accepted argument.
        member<void(uint32_t)>(c, "", "GoBackToSleep( timer As UInteger )")(handle);
    });
    add("GoBackToSleep( timer As UInteger )", [](void* f, Context&) { as<void(uint32_t)>(f)(0); });
    add("UnixTime() As Integer", [](void* f, Context&) { EXPECT_GT(as<int32_t()>(f)(), 978307200); });
    at(8, "SetProfileForDisplay( path As String, displayID_CGDirectDisplayID As UInt32 ) As Boolean",
       [](void* f, Context&) {
           // Needs the profile that a phase 7 row assigned. Giving the display the profile it
           // already has keeps the other phase 8 rows, which use the same assignment, undisturbed.
           const QString saved = assignedProfile();
           StringRef path(saved.toStdString()), missing("/nowhere/x.icc");
           EXPECT_TRUE(as<bool(S, uint32_t)>(f)(path.get(), firstDisplay()));
           EXPECT_FALSE(as<bool(S, uint32_t)>(f)(missing.get(), firstDisplay()));
           // The failed call came last, so this shows that a missing file leaves the earlier
           // assignment in place.
           EXPECT_EQ(assignedProfile(), saved);
       });
}

// Two rows save profiles in phase 7 and the second makes its profile the display's; the phase 8
// rows then read and load that profile. No class name is set here, so this group must follow
// utilityRows.
void cmsSupportRows(Rows& s)
{
    [[maybe_unused]] const auto add = [&](const std::string& d, Call c) { s.add(d, std::move(c)); };
    [[maybe_unused]] const auto at = [&](int p, const std::string& d, Call c) { s.at(p, d, std::move(c)); };
    // CMSSupport globals, after the profile rows.
    at(8, "LoadAllLUTs( tracker As LutorixTracker ) As Integer", [](void* f, Context& c) {
        // Starts from a straight ramp so that the last check can only be met by tables the call
        // itself wrote. ASSERT stops the row if that start could not be made.
        ASSERT_TRUE(
            display::displayServices().setTransferTables(firstDisplay(), display::TransferTables::identity(256)).ok());
        EXPECT_EQ(as<int32_t(O)>(f)(c.tracker), 0);
        EXPECT_NE(firstLut(), display::TransferTables::identity(256));  // the saved profile's vcgt again
    });
    at(8,
       "GetMonitorProfileName( hMonitor As UInt32, ByRef path As String, ByRef name As String, ByRef ext As String ) As Integer",
       [](void* f, Context&) {
           StringRef path, name, ext;
           EXPECT_EQ(as<int32_t(uint32_t, S*, S*, S*)>(f)(firstDisplay(), path.out(), name.out(), ext.out()), 0);
           EXPECT_EQ(QString::fromStdString(text(path)), assignedProfile());
           // The name under which the second SaveProfileToDisk row saved and assigned its profile,
           // without folder or extension.
           EXPECT_EQ(text(name), "With QV02");
           EXPECT_EQ(text(ext), ".icc");
       });
    // Expects 0 for a path at which none of these rows puts a file, so the result must not be
    // taken as a sign that a profile was loaded.
    at(8, "SetGammaFromProfile( hMonitor As UInt32, path As String, ByRef code As Integer ) As Integer",
       [](void* f, Context&) {
           StringRef path("/x.icc");
           int32_t code = 3;
           EXPECT_EQ(as<int32_t(uint32_t, S, int32_t*)>(f)(firstDisplay(), path.get(), &code), 0);
       });
    at(8, "ClearLUT( hMonitor As UInt32 ) As Integer", [](void* f, Context&) {
        const display::TransferTables before = firstLut();
        EXPECT_EQ(as<int32_t(uint32_t)>(f)(firstDisplay()), 0);
        // The call answers 0 and yet the tables must be the same as before it; this row fixes that
        // behaviour.
        EXPECT_EQ(firstLut(), before);
    });
    // Same method as in the LoadAllLUTs row, but for the display of a single gamma object.
    at(8, "LoadLUTFromProfile( gammaObj As Lutorix ) As Integer", [](void* f, Context& c) {
        ASSERT_TRUE(
            display::displayServices().setTransferTables(firstDisplay(), display::TransferTables::identity(256)).ok());
        EXPECT_EQ(as<int32_t(O)>(f)(c.gamma), 0);
        EXPECT_NE(firstLut(), display::TransferTables::identity(256));
    });
    // Shares phase 7 with the overload below, which does assign a profile. This row expects none
    // to be assigned, so it has to stay in front.
    at(7,
       "SaveProfileToDisk( gammaObj As Lutorix, name As String, singlePointGamma As Integer, setSysProfile As Boolean ) As Integer",
       [](void* f, Context& c) {
           StringRef name("Plain");
           EXPECT_EQ(as<int32_t(O, S, int32_t, bool)>(f)(c.gamma, name.get(), 0, false), 0);
           EXPECT_TRUE(QFileInfo::exists(QDir::homePath() + "/.local/share/icc/Plain.icc"));
           EXPECT_EQ(assignedProfile(), QString());  // not asked to become the display's
       });
    at(7,
       "SaveProfileToDisk( gammaObj As Lutorix, name As String, QV02String As String, singlePointGamma As Integer, setSysProfile As Boolean ) As Integer",
       [](void* f, Context& c) {
           StringRef name("With QV02"), qv02("Validated by the members test");
           // The last argument asks for the profile to become the display's, and the phase 8 rows
           // depend on it.
           EXPECT_EQ(as<int32_t(O, S, S, int32_t, bool)>(f)(c.gamma, name.get(), qv02.get(), 1, true), 0);
           const QString path = QDir::homePath() + "/.local/share/icc/With QV02.icc";
           EXPECT_EQ(assignedProfile(), path);
           // Little CMS takes a byte path, so the name goes through Qt's file name encoding.
           cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
           ASSERT_NE(profile, nullptr);
           char tag[512] = {};
           // Reads the tag as raw bytes, its type header included. One byte less than the buffer
           // is offered, so the last byte stays 0.
           const cmsUInt32Number size = cmsReadRawTag(profile, cmsTagSignature(0x51563032), tag, sizeof tag - 1);
           // An ICC tag starts with a 4-byte type and 4 reserved bytes, so the content begins at
           // byte 8. The size is unsigned: without the guard, a missing tag of size 0 would give 0
           // - 8 = 4294967288 as a length.
           EXPECT_NE(std::string(tag + 8, size > 8 ? size - 8 : 0).find("Validated by the members test"),
                     std::string::npos);
           cmsCloseProfile(profile);
       });
}

}  // namespace

// Builds the whole table anew at each call. The order of the groups matters for the class name
// they share and for rows that have the same phase.
std::vector<Row> allRows()
{
    std::vector<Row> rows;
    // The four lutorix groups set no class name and rely on this one. trackerRows replaces it, so
    // they must all come first.
    Rows s{rows, "Lutorix"};
    for (void (*group)(Rows&) : {&lutorixDisplayRows, &lutorixColourRows, &lutorixTargetRows, &lutorixCorrectionRows,
                                 &trackerRows, &calibrationRows, &targetRows, &utilityRows, &cmsSupportRows})
        group(s);
    return rows;
}

}  // namespace zentyr::lutorix::moduletest
