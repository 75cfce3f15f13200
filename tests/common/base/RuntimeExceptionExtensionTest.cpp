// The readable stack: the frame form's worked examples and edge cases as table rows, the code
// reader's failures, the encoder of demangled signatures, and a standard exception thrown
// three calls deep in our own functions, its stack as its thrower recorded it.
#include "common/base/RuntimeExceptionExtension.h"
#include "common/base/RuntimeExceptions.h"
#include "common/base/StackFrames.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

// Outside any anonymous namespace and never inlined: the stack must name them.
namespace zentyr::stacktest {
// The parameter types matter as much as the names, since the expected stack spells them out: a
// const reference reads as a plain string, the non-const vector reference as byref double(). A
// negative index returns normally.
[[gnu::noinline]] int thirdLevel(int index, const QString& why, std::vector<double>& values)
{
    if (index >= 0)
        throw std::out_of_range(why.toStdString());
    return int(values.size());
}
// Adding 1 after the call keeps it from being a tail call, which could replace this frame and drop
// it from the recorded stack. firstLevel does the same.
[[gnu::noinline]] int secondLevel(double scale, bool strict)
{
    std::vector<double> values{scale};
    return thirdLevel(strict ? 3 : -1, QStringLiteral("index 3"), values) + 1;
}
[[gnu::noinline]] int firstLevel(unsigned int count) { return secondLevel(double(count), true) + 1; }
}  // namespace zentyr::stacktest

namespace zentyr::base {
namespace {

using X = RuntimeExceptionExtension;

// One encoded stack frame and the readable line it must give; an empty line means the frame is
// dropped from the readable stack.
struct FrameRow {
    const char* name;
    const char* frame;
    const char* line;
};

// A frame reads name%result%parameters. An empty result makes a Sub, any other a Function, and a
// third % ends the parameters. The digit after i or u counts bytes, so i8 is int64. In
// App.Event_UnhandledException%b%o<App>o<RuntimeException>, b gives "as boolean", and o<App> is
// left out because it is the object the method belongs to; a window's object, whose class name is
// doubled, stays. A mark before the method name changes the line: $ puts extends on the first
// parameter, = puts assigns and * puts paramarray on the last, # makes it an Event.
const FrameRow kFrames[] = {
    {"instance method with result", "App.Event_UnhandledException%b%o<App>o<RuntimeException>",
     "Function App.Event_UnhandledException( RuntimeException ) as boolean"},
    {"extension", "RuntimeExceptionExtension.$CleanStack%A1s%o<RuntimeException>",
     "Function RuntimeExceptionExtension.CleanStack( extends RuntimeException ) as string()"},
    {"window method keeps its object",
     "DisplayErrorDial.DisplayErrorDial.GetStack%%o<DisplayErrorDial.DisplayErrorDial>&A1s&A1s",
     "Sub DisplayErrorDial.DisplayErrorDial.GetStack( DisplayErrorDial.DisplayErrorDial, byref string(), byref string() )"},
    {"paramarray",
     "StatusIndicatorControl.StatusIndicatorControl.*AddStatusBars%%o<StatusIndicatorControl.StatusIndicatorControl>A1o<"
     "StatusBar>",
     "Sub StatusIndicatorControl.StatusIndicatorControl.AddStatusBars( StatusIndicatorControl.StatusIndicatorControl, "
     "paramarray StatusBar() )"},
    {"assigns", "GraphCanvas.=axisColor%%o<GraphCanvas>c", "Sub GraphCanvas.axisColor( assigns color )"},
    {"GetAveragedRGB", "MagnifierCanvas.GetAveragedRGB%c%o<MagnifierCanvas>i8i8i8&b&f8",
     "Function MagnifierCanvas.GetAveragedRGB( int64, int64, int64, byref boolean, byref double ) as color"},
    {"constructor", "IntroLogEntry.Constructor%%o<IntroLogEntry>o<Object>s",
     "Sub IntroLogEntry.Constructor( Object, string )"},
    {"no parameters left", "App.AmbientHighLevel%f4%o<App>", "Function App.AmbientHighLevel() as single"},
    {"shared method", "App.!kAppNameSub%s%s", "Function App.!kAppNameSub( string ) as string"},
    {"unsigned", "App.SetKnownLUT%%o<App>u4", "Sub App.SetKnownLUT( uint32 )"},
    {"ICCSupport.GetVCGT", "ICCSupport.GetVCGT%i8%u4s&A1u4&A1u4&A1u4&i8&i8",
     "Function ICCSupport.GetVCGT( uint32, string, byref uint32(), byref uint32(), byref uint32(), byref int64, "
     "byref int64 ) as int64"},
    {"p skipped", "STRUCTs.CMVideoCardGammaTable.data.Set%%pi4u1",
     "Sub STRUCTs.CMVideoCardGammaTable.data.Set( int32, uint8 )"},
    {"IntroLog.__Lookup: p as a result", "IntroLog.__Lookup%p%", ""},
    {"start-up frame", "_Main", ""},
    {"XYZ2Str with t<...>",
     "CAL_PlaceSensor.CAL_PlaceSensor.XYZ2Str%s%o<CAL_PlaceSensor.CAL_PlaceSensor>t<_Globals6.XYZColor>",
     "Function CAL_PlaceSensor.CAL_PlaceSensor.XYZ2Str( CAL_PlaceSensor.CAL_PlaceSensor, bals6.XYZColor ) as string"},
    // Edge cases.
    {"no %", "App.Open", ""},
    {"one %", "App.Open%b", ""},
    {"Sub with ()", "App.Open%%", "Sub App.Open()"},
    {"Function with ()", "Module.Count%i4%", "Function Module.Count() as int32"},
    {"plain class loses its object", "Parser.Read%%o<Parser>s", "Sub Parser.Read( string )"},
    {"$ without parameters", "Ext.$Go%%", ""},
    {"= without parameters", "Ext.=Go%%", ""},
    {"* without parameters", "Ext.*Go%%", ""},
    {"event", "Window1.#Open%%o<Window1.Window1>", "Event Window1.Open( Window1.Window1 )"},
    {"i followed by a non-digit", "M.F%%ixb", "Sub M.F( int0, boolean )"},
    {"u followed by a non-digit", "M.F%%uz", "Sub M.F( uint0 )"},
    {"byref array", "M.F%%&A1s", "Sub M.F( byref string() )"},
    {"two dimensions", "M.F%%A2f8", "Sub M.F( double(,) )"},
    {"trailing byref mark", "M.F%%s&", ""},
    {"array mark without element", "M.F%%sA1", ""},
    {"registration of the application", "App._Register%%o<Application>", ""},
    {"platform start-up", "__libc_start_main", ""},
    {"% main", "% main", ""},
    {"third % ignores the rest", "M.F%%s%junk", "Sub M.F( string )"},
};

TEST(RuntimeExceptionExtension, FramesGiveTheirLines)
{
    // The $, = and * marks need a parameter to attach to, so without one the frame gives no line
    // at all. The same holds for codes that end in a bare & or array mark.
    for (const FrameRow& row : kFrames) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(X::CleanMangledFunction(QString::fromLatin1(row.frame)), QString::fromLatin1(row.line));
    }
}

// Thirteen codes go in and twelve names come out: f4 is single and f8 is double, while f2 adds no
// entry.
TEST(RuntimeExceptionExtension, ParseParamsReadsCodesAndFailsOnMarksPastTheEnd)
{
    EXPECT_EQ(X::ParseParams("i1i2i4i8u1u8bscf4f8f2o<A.B>"),
              QStringList({"int8", "int16", "int32", "int64", "uint8", "uint64", "boolean", "string", "color", "single",
                           "double", "A.B"}));
    EXPECT_EQ(X::ParseParams("&A1s"), QStringList({"byref string()"}));
    EXPECT_TRUE(X::ParseParams("").isEmpty());
    // The marks & and A1 announce an element that must follow. Here its absence throws, whereas
    // CleanMangledFunction answers the same codes with an empty line.
    EXPECT_THROW(X::ParseParams("s&"), StackCodesError);
    EXPECT_THROW(X::ParseParams("A1"), StackCodesError);
}

// Frames without the % form, such as _Main or a raw library address, vanish without leaving a
// blank entry, and the rest keep their order. A stack of nothing but such frames gives an empty
// list.
TEST(RuntimeExceptionExtension, CleanStackKeepsOrderAndDropsEmptyLines)
{
    EXPECT_EQ(X::CleanStack(QStringList{"A.B%%", "_Main", "libc.so.6(+0x271ca) [0x7f01]", "C.D%b%"}),
              QStringList({"Sub A.B()", "Function C.D() as boolean"}));
    EXPECT_TRUE(X::CleanStack(QStringList{"_Main", "_NewAppInstance", "% main", "main", "_start"}).isEmpty())
        << "only start-up frames";
}

// The encoder produces the form that CleanMangledFunction reads. A const reference loses its mark
// and a non-const one becomes &; vectors and lists become A1 plus the element's code; template
// arguments of other classes are dropped. A result is encoded only where the demangled text has
// one, as template functions do: int zentyr::pick<int>(int) gives %i4%i4. A name without a
// parameter list, such as main, gives an empty string.
TEST(RuntimeExceptionExtension, EncodedSignaturesReadAsTheTableSays)
{
    const std::pair<const char*, const char*> rows[] = {
        {"zentyr::app::App::DoActivate()", "zentyr.app.App.DoActivate%%"},
        {"f(bool, char, short, int, long, long long, unsigned char, unsigned int, unsigned long, float, double)",
         "f%%bi1i2i4i8i8u1u4u8f4f8"},
        {"g(QString const&, std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >, QColor)",
         "g%%ssc"},
        {"h(int&, std::vector<double, std::allocator<double> >&, QList<QString> const&, zentyr::colour::XYZColor const&)",
         "h%%&i4&A1f8A1so<zentyr.colour.XYZColor>"},
        {"QMap<QString, int>::insert(QHash<int, int>*) const", "QMap.insert%%o<QHash>"},
        {"int zentyr::pick<int>(int)", "zentyr.pick%i4%i4"},
        {"zentyr::(anonymous namespace)::hidden(int)", "zentyr.{anonymous}.hidden%%i4"},
        {"main", ""},
    };
    for (const auto& [demangled, encoded] : rows)
        EXPECT_EQ(encodeSignature(QString::fromLatin1(demangled)), QString::fromLatin1(encoded)) << demangled;
}

// Follows one exception from the throw to the readable lines: the stack is looked up through the
// exception_ptr after the handler has ended and after another exception has come and gone.
TEST(RuntimeExceptionExtension, AStandardExceptionCarriesItsThrowersStack)
{
    std::exception_ptr caught;
    try {
        (void)stacktest::firstLevel(2);
    } catch (...) {
        // Holding the pointer keeps the exception object alive past the handler, so its stack can
        // still be asked for below.
        caught = std::current_exception();
    }
    ASSERT_TRUE(caught);
    // Something else thrown and caught in between must not take its place.
    try {
        // Were only the latest throw remembered, this one would replace the stack that the checks
        // below expect.
        throw std::runtime_error("unrelated");
    } catch (const std::exception&) {
    }
    EXPECT_EQ(X::Type(caught), "std::out_of_range");
    const QStringList raw = X::RawStack(caught);
    const QStringList lines = X::CleanStack(caught);
    ASSERT_GE(lines.size(), 3) << raw.join('\n').toStdString();
    // Innermost call first. The three functions return int yet read as Sub, because the demangled
    // name of an ordinary function carries no result type. Only the first three lines are
    // compared, since what lies below them belongs to the test and its runner.
    EXPECT_EQ(lines.mid(0, 3),
              QStringList({"Sub zentyr.stacktest.thirdLevel( int32, string, byref double() )",
                           "Sub zentyr.stacktest.secondLevel( double, boolean )",
                           "Sub zentyr.stacktest.firstLevel( uint32 )"}))
        << raw.join('\n').toStdString();
    EXPECT_EQ(raw.first(), "zentyr.stacktest.thirdLevel%%i4s&A1f8") << "the frames as recorded";
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains("_start") || line.contains("__libc_start_main")) << line.toStdString();
}

// A RuntimeException is named after its kind and not its C++ class, and a thrown value that is no
// std::exception still has a type name. An empty pointer has the empty type but no stack, so
// RawStack throws for it.
TEST(RuntimeExceptionExtension, TypesOfOurOwnAndOfNone)
{
    EXPECT_EQ(X::Type(std::make_exception_ptr(RuntimeException(ExceptionKind::NilObject))), "NilObjectException");
    EXPECT_EQ(X::Type(std::make_exception_ptr(42)), "int");
    EXPECT_EQ(X::Type(std::exception_ptr()), "") << "no type information";
    EXPECT_THROW(X::RawStack(std::exception_ptr()), std::invalid_argument);
    const RuntimeException made(ExceptionKind::OutOfBounds);
    // Must stop the test on failure, since first() on an empty list is undefined.
    ASSERT_FALSE(made.stack().isEmpty());
    EXPECT_FALSE(made.stack().first().startsWith("zentyr.base.RuntimeException.RuntimeException"))
        << "the stack begins where the exception is made, not in its constructor";
}

}  // namespace
}  // namespace zentyr::base
