// The global methods of the Utility and CMSSupport groups.
#include "lutorix/CMSSupport.h"
#include "lutorix/Displays.h"
#include "lutorix/Gamma.h"
#include "lutorix/HostCallbacks.h"
#include "lutorix/LibraryUtils.h"
#include "lutorix/MemberTables.h"
#include "lutorix/PluginFrame.h"
#include "platform/plugin/TextBuffer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>

namespace zentyr::lutorix::frame {
namespace {

// A null host string counts as empty text, so the callers need no null test of their own.
std::string textOf(ZPString* string) { return string ? hostApi().stringText(string) : std::string(); }

// What one scanf conversion of a format stores into.
enum class Stored { Double, Int, Other };

// The format's conversions that assign a value, in order ("%%" assigns nothing); a conversion
// that suppresses assignment, or one of any other form, counts as Other. Floating conversions
// come back in *doubles with "l" added, so the value is converted as a double ("2.20" is 2.2).
std::vector<Stored> conversions(const std::string& format, std::string* doubles)
{
    std::vector<Stored> found;
    doubles->clear();
    for (size_t i = 0; i < format.size(); ++i) {
        doubles->push_back(format[i]);
        if (format[i] != '%')
            continue;
        // Both signs are consumed together; otherwise the second would be taken for the start of a
        // conversion.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            doubles->push_back(format[++i]);
            continue;
        }
        // Splits a conversion into width, length and kind: "%7lf" gives "7", "l" and 'f'. A
        // precision is no part of this grammar, so in "%5.2f" the kind is '.', which counts as
        // Other and gets the format refused.
        size_t j = i + 1;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9')
            ++j;
        size_t k = j;
        while (k < format.size() && std::string("hlLqjztI*").find(format[k]) != std::string::npos)
            ++k;
        const std::string width = format.substr(i + 1, j - i - 1), length = format.substr(j, k - j);
        const char kind = k < format.size() ? format[k] : '\0';
        const bool floating = kind != '\0' && std::string("aeEfgGF").find(kind) != std::string::npos;
        // The star is tested first because "%*d" stores nothing and so must not be matched with an
        // argument. For a format ending in "%", substr at the very end gives an empty string and
        // does not throw.
        if (format.substr(i + 1, 1) == "*")
            found.push_back(Stored::Other);
        else if (floating && (length.empty() || length == "l"))
            found.push_back(Stored::Double);
        else if ((kind == 'd' || kind == 'i') && length.empty())
            found.push_back(Stored::Int);
        else
            found.push_back(Stored::Other);
        *doubles += width + (floating ? "l" : length) + (kind ? std::string(1, kind) : std::string());
        // Continues behind the kind character. If the format ended inside the conversion there is
        // none, and stepping back by one lets the loop finish normally.
        i = kind ? k : k - 1;
    }
    return found;
}

// Both count and kind must agree: one conversion too many would make scanf write through a pointer
// that was never passed.
bool only(const std::vector<Stored>& found, size_t count, Stored kind)
{
    return found.size() == count && std::all_of(found.begin(), found.end(), [&](Stored s) { return s == kind; });
}

// A format must hold exactly the conversions the arguments can take: anything else would let
// the caller's text make the scan write where no argument is. Refused formats convert nothing.
int32_t SScanfDouble(ZPString* str, ZPString* format, double* val)
{
    const std::string text = textOf(str);
    std::string pattern;
    if (!only(conversions(textOf(format), &pattern), 1, Stored::Double))
        return 0;
    // The scan writes to a local, so the caller's variable changes only on success. The return is
    // 1, 0 for a mismatch or a refused format, or EOF when the input ended first.
    double value = 0;
    const int n = std::sscanf(text.c_str(), pattern.c_str(), &value);
    if (n == 1)
        *val = value;
    return n;
}

int32_t SScanfDouble2(ZPString* str, ZPString* format, double* val1, double* val2)
{
    const std::string text = textOf(str);
    std::string pattern;
    if (!only(conversions(textOf(format), &pattern), 2, Stored::Double))
        return 0;
    double first = 0, second = 0;
    const int n = std::sscanf(text.c_str(), pattern.c_str(), &first, &second);
    // Each result is handed over on its own: "0.31 x" with "%f %f" returns 1, sets val1 to 0.31
    // and leaves val2 alone.
    if (n >= 1)
        *val1 = first;
    if (n >= 2)
        *val2 = second;
    return n;
}

// The format's one integer conversion "%[width]d" (or i), made to store nothing and to mark
// where its digits start and end: scanf converts an integer beyond int with undefined
// behaviour, so the digits are converted apart, with range checking.
std::string markedInteger(const std::string& pattern, char* kind)
{
    // Expects a pattern already found to hold exactly one integer conversion. Reading one place
    // past the last character is defined for std::string and gives a null character, which ends
    // the digit loop.
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%')
            continue;
        if (pattern[i + 1] == '%') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (pattern[j] >= '0' && pattern[j] <= '9')
            ++j;
        *kind = pattern[j];
        // "%3d" becomes " %n%*3d%n". The blank skips white space before the first mark, which
        // would otherwise point at the spaces. For "x=%d" and the text "x= 42" the marks are 3 and
        // 5, which enclose "42".
        return pattern.substr(0, i) + " %n%*" + pattern.substr(i + 1, j - i - 1) + pattern[j] + "%n" +
            pattern.substr(j + 1);
    }
    // Reached only when the pattern has no conversion, which the caller has ruled out.
    return pattern;
}

int32_t SScanfInteger(ZPString* str, ZPString* format, int32_t* val)
{
    const std::string text = textOf(str);
    std::string pattern;
    if (!only(conversions(textOf(format), &pattern), 1, Stored::Int))
        return 0;
    // The kind decides the base: with i, "0x1F" gives 31 and "017" gives 15; with d the digits are
    // decimal, so "017" gives 17.
    char kind = 'd';
    const std::string marked = markedInteger(pattern, &kind);
    // Neither "%n" nor a suppressed conversion adds to sscanf's count, so n cannot show success.
    // The end mark can: it stays -1 unless the integer was matched.
    int start = -1, end = -1;
    const int n = std::sscanf(text.c_str(), marked.c_str(), &start, &end);
    if (end < 0)
        return n;  // 0 on a mismatch, EOF when the input ended first
    // Out of range gives the nearest end, as the other conversions do.
    const long long value =
        std::strtoll(text.substr(size_t(start), size_t(end - start)).c_str(), nullptr, kind == 'i' ? 0 : 10);
    *val = static_cast<int32_t>(
        std::clamp<long long>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    // The marked scan counts no assignment, so the one conversion is reported here by hand. A text
    // of 99999999999 has by then been clamped to 2147483647.
    return 1;
}

bool SetProfileForDisplayWrapper(ZPString* path, uint32_t displayId)
{
    const std::string text = textOf(path);
    // A null or empty path gives false before any URL is made or any display setting is touched.
    return !text.empty() && SetProfileForDisplay(POSIXPathToCFURL(text.c_str()), displayId);
}

// Each entry ties a C++ function to the declaration the host language sees. The two must agree in
// order and type of parameters, with ByRef as a pointer and Integer as int32_t; change a signature
// and its text together.
const ZPMethodDefinition kUtilityMethods[] = {
    {fn(&SScanfDouble), "SScanfDouble( str As String, format As String, ByRef val As Double ) As Integer", 0},
    {fn(&SScanfDouble2),
     "SScanfDouble2( str As String, format As String, ByRef val1 As Double, ByRef val2 As Double ) As Integer", 0},
    {fn(&SScanfInteger), "SScanfInteger( str As String, format As String, ByRef val As Integer ) As Integer", 0},
    {fn(&Kelvin2XYZWrapper), "Kelvin2XYZ( kelvin As Integer, ByRef X As Double, ByRef Y As Double, ByRef Z As Double )",
     0},
    {fn(&RBA_SetObjectWrapper), "RBA_SetObject( obj As Object )", 0},
    {fn(&RGB2XYZWrapper),
     "RGB2XYZ( R As Double, G As Double, B As Double, ByRef X As Double, ByRef Y As Double, ByRef Z As Double )", 0},
    {fn(&XYZ2RGBWrapper),
     "XYZ2RGB( X As Double, Y As Double, Z As Double, ByRef R As Double, ByRef G As Double, ByRef B As Double )", 0},
    {fn(&StayAwakeWrapper), "StayAwake() As UInteger", 0},
    {fn(&GoBackToSleepWrapper), "GoBackToSleep( timer As UInteger )", 0},
    {fn(&UnixTimeWrapper), "UnixTime() As Integer", 0},
    {fn(&SetProfileForDisplayWrapper),
     "SetProfileForDisplay( path As String, displayID_CGDirectDisplayID As UInt32 ) As Boolean", 0},
};
// Adding or dropping an entry stops the build until this number is changed as well.
static_assert(std::size(kUtilityMethods) == 11);

// The display handle these take is the display ID that GetMonitorHandle gives.
QString uuidOfHandle(uint32_t hMonitor)
{
    const base::Result<display::DisplayInfo> info = displays()->display(hMonitor);
    // A handle that no display answers to becomes an empty uuid, which the callers below pass on
    // without a test of their own.
    return info.ok() ? info.value().uuid : QString();
}

int32_t LoadAllLUTsWrapper(ZPObject* tracker) { return LoadAllLUTs(trackerOf(tracker)); }

int32_t GetMonitorProfileNameWrapper(uint32_t hMonitor, ZPString** path, ZPString** name, ZPString** ext)
{
    char pathText[kProfilePathBufferSize] = {};
    char nameText[kProfilePartBufferSize] = {};
    char extText[kProfilePartBufferSize] = {};
    const int32_t result = GetMonitorProfileName(uuidOfHandle(hMonitor), pathText, nameText, extText);
    // The caller's three strings are replaced only on success; with any other result they keep
    // their earlier contents.
    if (result == 0) {
        hostApi().replaceString(path, plugin::bufferText(pathText));
        hostApi().replaceString(name, plugin::bufferText(nameText));
        hostApi().replaceString(ext, plugin::bufferText(extText));
    }
    return result;
}

int32_t SetGammaFromProfileWrapper(uint32_t hMonitor, ZPString* path, int32_t* code)
{
    char pathText[kProfilePathBufferSize];
    // The path is copied into a fixed buffer and cut if it is too long for it.
    plugin::copyTextCut(pathText, textOf(path));
    return SetGammaFromProfile(uuidOfHandle(hMonitor), pathText, code);
}

// Clearing means loading a linear curve for the display.
int32_t ClearLUT(uint32_t hMonitor) { return SetGammaLinear(uuidOfHandle(hMonitor)); }

int32_t LoadLUTFromProfileWrapper(ZPObject* gammaObj) { return LoadLUTFromProfile(gammaOf(gammaObj)); }

int32_t SaveProfileWrapper(ZPObject* gammaObj, ZPString* name, int32_t singlePointGamma, bool setSysProfile)
{
    char nameText[256];
    plugin::copyTextCut(nameText, textOf(name));
    // Only the lowest bit of the flag's byte decides, whatever the other bits hold.
    return SaveProfileToDisk(gammaOf(gammaObj), nameText, singlePointGamma, (uint8_t(setSysProfile) & 1) != 0);
}

int32_t SaveProfileQV02Wrapper(ZPObject* gammaObj, ZPString* name, ZPString* qv02, int32_t singlePointGamma,
                               bool setSysProfile)
{
    // The string has to be in the gamma object before the save below runs. For an object without a
    // gamma this step is skipped, and the save receives the null and supplies the result.
    if (Gamma* gamma = gammaOf(gammaObj))
        gamma->SetQV02(textOf(qv02).c_str());
    return SaveProfileWrapper(gammaObj, name, singlePointGamma, setSysProfile);
}

// SaveProfileToDisk is declared twice on purpose: the host language tells the two apart by their
// parameters, and the longer form ends up in the shorter one's wrapper.
const ZPMethodDefinition kCMSSupportMethods[] = {
    {fn(&LoadAllLUTsWrapper), "LoadAllLUTs( tracker As LutorixTracker ) As Integer", 0},
    {fn(&GetMonitorProfileNameWrapper),
     "GetMonitorProfileName( hMonitor As UInt32, ByRef path As String, ByRef name As String, ByRef ext As String ) As Integer",
     0},
    {fn(&SetGammaFromProfileWrapper),
     "SetGammaFromProfile( hMonitor As UInt32, path As String, ByRef code As Integer ) As Integer", 0},
    {fn(&ClearLUT), "ClearLUT( hMonitor As UInt32 ) As Integer", 0},
    {fn(&LoadLUTFromProfileWrapper), "LoadLUTFromProfile( gammaObj As Lutorix ) As Integer", 0},
    {fn(&SaveProfileWrapper),
     "SaveProfileToDisk( gammaObj As Lutorix, name As String, singlePointGamma As Integer, setSysProfile As Boolean ) As Integer",
     0},
    {fn(&SaveProfileQV02Wrapper),
     "SaveProfileToDisk( gammaObj As Lutorix, name As String, QV02String As String, singlePointGamma As Integer, "
     "setSysProfile As Boolean ) As Integer",
     0},
};
static_assert(std::size(kCMSSupportMethods) == 7);

}  // namespace

// The returned table points into an array with static storage, so it stays valid for the life of
// the plugin and nobody has to free it.
MethodTable utilityMethods() { return {kUtilityMethods, uint32_t(std::size(kUtilityMethods))}; }
MethodTable cmsSupportMethods() { return {kCMSSupportMethods, uint32_t(std::size(kCMSSupportMethods))}; }

}  // namespace zentyr::lutorix::frame
