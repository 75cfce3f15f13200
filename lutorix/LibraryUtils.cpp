/*
 * Supplies the library's small conversions: byte order, text encodings, paths and URLs, and
 * file-name cleaning. The text encoders differ in how they treat a character they can't represent:
 * the UTF-16 pair answers nullopt, while the ASCII and Mac Roman ones write '?' and carry on.
 * Keep-awake goes through one shared pointer to the system services, which setSystemServices
 * replaces and StayAwake and GoBackToSleep read at the time of the call. A handle therefore has to
 * be released while the services that issued it are still set.
 */
#include "lutorix/LibraryUtils.h"

#include "platform/plugin/Fixed16.h"
#include "platform/system/DesktopSystemServices.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringConverter>

#include <cstring>
#include <ctime>

namespace zentyr::lutorix {

void LogWrite(const char*) {}

// Swaps unconditionally, so a second call restores the value: 0x1234 becomes 0x3412 and then
// 0x1234 again. Null is ignored.
void BigToLittleEndian16(uint16_t* value)
{
    if (value)
        *value = static_cast<uint16_t>((*value >> 8) | (*value << 8));
}

void BigToLittleEndian32(uint32_t* value)
{
    if (value)
        *value = __builtin_bswap32(*value);
}

double Fixed16ToFloat(const void* value) { return plugin::fixed16ToFloat(static_cast<const uint8_t*>(value)); }

// The pointer is dereferenced without a test, so unlike the byte swaps above it must not be null.
uint16_t FloatToFixed16(double* value) { return plugin::floatToFixed16(*value); }

uint8_t VersNumToDec(uint8_t value)
{
    if (value < 16)
        return value;
    // Reads the two hex digits as decimal ones: 0x24 (36) gives 2 * 10 + 4 = 24. Digits above 9
    // still carry their value, so 0xFF gives 165, which fits the byte.
    return static_cast<uint8_t>(static_cast<uint8_t>(value / 16) * 10 + value % 16);
}

void ValidateFileName(char* text)
{
    if (!text)
        return;
    static constexpr char kForbidden[] = "\\/:*?\"<>|";
    // At most 1023 bytes are examined, so the zero written below stays inside a 1024-byte buffer
    // and cuts longer text there. The loop stops before that zero, which strchr would otherwise
    // match as the end of kForbidden. The unsigned cast keeps UTF-8 bytes from 0x80 up, which as
    // signed chars would be below 0x20.
    const size_t length = strnlen(text, kFileNameBufferSize - 1);
    text[length] = '\0';
    // A control byte (from a display's name) is no part of a file name either.
    for (size_t i = 0; i < length; ++i)
        if (std::strchr(kForbidden, text[i]) || static_cast<unsigned char>(text[i]) < 0x20 || text[i] == 0x7f)
            text[i] = '-';
    // Even for an empty name the buffer needs room for this text: 22 characters and the zero.
    if (length == 0)
        std::strcpy(text, "Utils.ValidateFileName");
}

namespace {
system::SystemServices* g_systemServices = nullptr;

system::SystemServices& systemServices()
{
    if (!g_systemServices) {
        // Made on first use and never deleted, so it remains usable during program exit. Setting
        // the services back to nullptr returns to this same instance.
        static system::DesktopSystemServices* desktop = new system::DesktopSystemServices;
        return *desktop;
    }
    return *g_systemServices;
}
}  // namespace

// Ownership stays with the caller, who must keep the object alive until another pointer is set.
void setSystemServices(system::SystemServices* services) { g_systemServices = services; }

uint32_t StayAwake()
{
    const base::Result<system::KeepAwakeToken> token =
        systemServices().keepAwake(QStringLiteral("Display calibration"));
    return token.ok() ? token.value() : 0;
}

void GoBackToSleep(uint32_t handle)
{
    // A refused StayAwake returned 0, so callers can pass its result back without checking it.
    if (handle != 0)
        (void)systemServices().allowSleep(handle);
}

int32_t UnixTime() { return static_cast<int32_t>(std::time(nullptr)); }

QString LastPathComponent(const QString& path) { return QFileInfo(path).fileName(); }

QUrl CFStringToCFURL(const QString& path) { return QUrl::fromLocalFile(path); }

namespace {
std::optional<QByteArray> utf16(const QString& text, QStringConverter::Encoding encoding)
{
    // A lone surrogate is a character UTF-16 cannot represent.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate directly followed by a low one is skipped as a pair; any other
        // surrogate refuses the whole text. Empty text passes and gives an empty array, not
        // nullopt.
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return std::nullopt;
    }
    // WriteBom is not among the flags, so the bytes start with the text itself.
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    return QByteArray(encoder.encode(text));
}

// Mac OS Roman's upper half, 0x80..0xFF.
constexpr char16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};
}  // namespace

std::optional<QByteArray> CFStringToUTF16LE(const QString& text) { return utf16(text, QStringConverter::Utf16LE); }
std::optional<QByteArray> CFStringToUTF16BE(const QString& text) { return utf16(text, QStringConverter::Utf16BE); }

QByteArray CFStringToASCII(const QString& text)
{
    // Going through UCS-4 makes a character outside the basic plane one '?' instead of one for
    // each half of its surrogate pair.
    QByteArray bytes;
    for (const char32_t c : text.toUcs4())
        bytes.append(c < 0x80 ? static_cast<char>(c) : '?');
    return bytes;
}

QByteArray CFStringToMac(const QString& text)
{
    QByteArray bytes;
    for (const char32_t c : text.toUcs4()) {
        char byte = '?';
        if (c < 0x80) {
            byte = static_cast<char>(c);
        } else {
            // The table index is the distance from 0x80: U+20AC stands at index 91, so it becomes
            // byte 0xDB. A character not found keeps the '?'.
            for (int i = 0; i < 128; ++i)
                if (kMacRomanHigh[i] == c)
                    byte = static_cast<char>(0x80 + i);
        }
        bytes.append(byte);
    }
    return bytes;
}

// Counts UTF-16 units, so a cut can split a surrogate pair, which the UTF-16 encoders then refuse.
// A negative or too large index returns the whole text.
QString CFStringSubstringToIndex(const QString& text, int index) { return text.left(index); }

// Both codes come from the application's default QLocale, so a call to QLocale::setDefault changes
// them.
QString CountryCode() { return QLocale::territoryToCode(QLocale().territory()); }
QString LanguageCode() { return QLocale::languageToCode(QLocale().language()); }

// A URL that is not a local file gives an empty path.
QByteArray CFURLToPOSIXPath(const QUrl& url) { return url.toLocalFile().toUtf8(); }
QUrl POSIXPathToCFURL(const char* path) { return QUrl::fromLocalFile(QString::fromUtf8(path ? path : "")); }
QByteArray CFStringToUTF8String(const QString& text) { return text.toUtf8(); }
int CFStringContains(const QString& text, const QString& part) { return text.contains(part) ? 1 : 0; }

}  // namespace zentyr::lutorix
