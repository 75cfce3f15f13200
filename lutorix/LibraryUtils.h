#pragma once
// Small utilities of the library: byte order, 8.8 fixed point, file-name cleaning, keep-awake,
// and the string and URL helpers the profile writer and the profile functions use.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include "platform/system/SystemServices.h"

#include <cstdint>
#include <optional>

namespace zentyr::lutorix {

void LogWrite(const char* text);
constexpr int OSHostByteOrder() { return 1; }  // little-endian
void BigToLittleEndian16(uint16_t* value);
void BigToLittleEndian32(uint32_t* value);
// Two big-endian bytes as 8.8 fixed point.
double Fixed16ToFloat(const void* value);
// Changes *value (times 255) unless it is above 1.0.
uint16_t FloatToFixed16(double* value);
uint8_t VersNumToDec(uint8_t value);
// In place; text holds up to kFileNameBufferSize bytes with its terminating zero.
constexpr size_t kFileNameBufferSize = 1024;
void ValidateFileName(char* text);

// Keep-awake: holds the desktop's idle inhibitor until GoBackToSleep with the handle; 0 when the
// system refuses (no session bus, no inhibitor service).
uint32_t StayAwake();
void GoBackToSleep(uint32_t handle);
// The system services keep-awake goes to; nullptr: the desktop's own, made on first use.
void setSystemServices(system::SystemServices* services);

int32_t UnixTime();

QString LastPathComponent(const QString& path);
QUrl CFStringToCFURL(const QString& path);
std::optional<QByteArray> CFStringToUTF16LE(const QString& text);
std::optional<QByteArray> CFStringToUTF16BE(const QString& text);
QByteArray CFStringToASCII(const QString& text);
QByteArray CFStringToMac(const QString& text);
QString CFStringSubstringToIndex(const QString& text, int index);
QString CountryCode();
QString LanguageCode();
QByteArray CFURLToPOSIXPath(const QUrl& url);
QUrl POSIXPathToCFURL(const char* path);
QByteArray CFStringToUTF8String(const QString& text);
int CFStringContains(const QString& text, const QString& part);

}  // namespace zentyr::lutorix
