#pragma once
// Calls back into the program that loaded the library, through its callback object
// (platform/plugin/HostAsker.h: looked up on every call, default answers without one).
#include "platform/plugin/ModuleSupport.h"

#include <cstddef>
#include <cstdint>

namespace zentyr::lutorix {

// The library's host functions, bound by the load entry.
plugin::HostApi& hostApi();

// The host callback object; none until RBA_SetObject. The library adds no reference.
extern ZPObject* RBA_obj;
void RBA_SetObject(ZPObject* object);

// Holds the host callback object back while it lives: reads the library makes on its own at
// start (a display's current profile) show nothing to the user when they fail.
class QuietHost {
public:
    QuietHost() : m_saved(RBA_obj) { RBA_obj = nullptr; }
    ~QuietHost() { RBA_obj = m_saved; }
    QuietHost(const QuietHost&) = delete;
    QuietHost& operator=(const QuietHost&) = delete;

private:
    ZPObject* m_saved;
};

constexpr size_t kMessageBufferSize = 2048;
constexpr size_t kProfileNameBufferSize = 256;

int32_t RBA_GetPrefsVal(int32_t id);
int32_t RBA_GetIntegerVal(int32_t id);
// Empties buffer, then fills it with the host's text cut to capacity; returns buffer.
char* RBA_GetStringVal(int32_t id, char* buffer, size_t capacity);
void RBA_DisplayError(const char* message, int32_t code, const char* file, int32_t line, uint8_t fatal, int32_t infoId);
void RBA_DisplayStrError(int32_t messageId, int32_t code, const char* file, int32_t line, uint8_t fatal,
                         int32_t infoId);
// buffer holds kProfileNameBufferSize bytes: sent to the host, and receives its answer.
int32_t RBA_ProfileName(char* buffer);

// Error reports used throughout the library; file is the reporting source file's name.
void DisplayError(const char* message, int32_t code, const char* file, int32_t line, int32_t fatal = 0,
                  int32_t infoId = 0);
void DisplayStrError(int32_t messageId, int32_t code, const char* file, int32_t line, int32_t fatal = 0,
                     int32_t infoId = 0);

// A host text by id, in one static buffer valid until the next call.
const char* GetStringC(int32_t id);
char* GetApplicationName(char* buffer, size_t capacity);
char* GetVersString(char* buffer, size_t capacity);

// Host text ids the library asks for.
enum HostText : int32_t {
    kTextCopyright = 0,
    kTextAppName = 1,
    kTextShortVersion = 2,
    kTextSensorVersion = 4,
    kTextSensorSerial = 5,
    kTextProfileNameProblem = 6,
    kTextDownloadProblem = 7,
    kTextCreateProfileProblem = 9,
    kTextGenericError = 14,
    kTextDefaultTargetName = 18,
    kTextDefaultCurveName = 19,
    kTextUntitledTarget = 20,
    kTextReadingProblem = 21,
    kTextAdjustGainAgain = 22,
    kTextCorrectionProblem = 24,
    kTextInsufficientMemory = 25,
    kTextLinearGammaProblem = 26,
    kTextReadTargetProblem = 28,
    kTextWriteTargetProblem = 29,
    kTextProfileVersionTooOld = 30,
    kTextNotDisplayProfile = 31,
};

}  // namespace zentyr::lutorix
