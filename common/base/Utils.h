#pragma once
// Small shared functions of the calibration application's Utils module that need no window:
// its name and version, the computer's name, ticks, number scanning, file-name cleaning and
// the texts of the error dialog.
#include <QString>

#include <cstdint>
#include <functional>

namespace zentyr::base::Utils {

// The program's own name as it set it (QCoreApplication::applicationName), never the name of
// the executable file: the folders the programs share are named after it. Split at "." with
// every field but the last joined, as a displayed name with its extension reads.
QString GetApplicationName(bool removeBlanks);
QString GetApplicationNameForPrefsFolder();
// The analysis program's rule: the name without its extension and without the first
// "Qorvel" (ApplicationNameWithoutQorvel), so it shares the calibration program's folders.
QString GetApplicationNameForQorvelPrefsFolder();
// Fields 1 to n-1 of the name split at "." joined (a name without "." whole), then the first
// "Qorvel" removed, case as written.
QString ApplicationNameWithoutQorvel(const QString& name);
QString GetApplicationVersion();
// The host name as the system reports it; "-computerName-" when it reports none.
QString GetComputerName();
QString GetComputerNameMacintosh();

double CurLumUnits(double luminance);

// Sixtieths of a second since the computer started (monotonic clock), 64-bit.
int64_t TickCount();
double TickCountD();
int64_t ticksFromMicroseconds(int64_t microseconds);

// The second (and fourth) blank-separated part of the text, read in the C locale; text that
// is not a number reads as 0. Results: 1 (or 2) when the text has enough parts, else 0 with the
// outputs unchanged. The format is a description for the reader only.
int SScanfDouble_(const QString& text, const QString& format, double& value);
int SScanfDouble2_(const QString& text, const QString& format, double& first, double& second);
// The whole text, blanks around it ignored, as a number in the C locale; 0 when it is not one.
double readCNumber(const QString& text);

// Removes \ / : * ? " < > | and every unprintable character (a control byte) from the name.
void ValidateFileName(QString& name);
// The file name a profile name gives (the plug-in's rule for profile names): each of
// \ / : * ? " < > | and every unprintable character becomes "-", so the name cannot leave its
// folder, and leading dots are dropped, so it never makes a hidden file.
QString SafeProfileFileName(const QString& name);

// The sink for developer diagnostics: shows nothing. A listener (a test) may hear them.
void DebugMsgBox(const QString& text);
using DebugListener = std::function<void(const QString&)>;
// Returns the listener it replaces; an empty one goes back to hearing nothing.
DebugListener setDebugListener(DebugListener listener);

// What the error dialog shows for one error.
struct ErrorReport {
    QString message;
    QString where;  // shortened source, a blank and the method; empty for code 0
    QString what;   // "1444 (0x5A4)"; empty for code 0
    int64_t code = 0;
    bool helpButtonVisible = true;
};
// The part of a source path after its last "/".
QString shortenSource(const QString& source);
// The code in decimal and upper-case hexadecimal; a negative code shows its 64-bit two's complement.
QString errorCodeText(int64_t code);
ErrorReport makeErrorReport(const QString& message, int64_t code, const QString& source, const QString& method);

}  // namespace zentyr::base::Utils
