#pragma once
// A library's questions to the host callback object. Each call looks its method up by
// declaration on the object (so a host handed over later takes effect at once) and takes the
// default answer when there is no object or no such method.
#include "platform/plugin/ModuleSupport.h"

#include <cstddef>
#include <cstdint>

namespace zentyr::plugin {

class HostAsker {
public:
    HostAsker(HostApi& api, ZPObject* callbackObject) : m_api(api), m_object(callbackObject) {}

    int32_t prefsValue(int32_t id) const;    // callbacks::kNoPrefsAnswer without the callback
    int32_t integerValue(int32_t id) const;  // callbacks::kNoIntegerAnswer without the callback
    // Empties buffer, then fills it with the host's text cut to capacity; returns buffer.
    char* stringValue(int32_t id, char* buffer, size_t capacity) const;
    // buffer (capacity bytes) is sent to the host and receives its answer.
    int32_t profileName(char* buffer, size_t capacity) const;

    void displayError(ZPString* message, int32_t code, ZPString* file, int32_t line, uint8_t fatal,
                      int32_t infoId) const;
    void displayStrError(int32_t messageId, int32_t code, ZPString* file, int32_t line, uint8_t fatal,
                         int32_t infoId) const;
    // The same with the texts made into host strings for the call (a missing text as "").
    void displayError(const char* message, int32_t code, const char* file, int32_t line, uint8_t fatal,
                      int32_t infoId) const;
    void displayStrError(int32_t messageId, int32_t code, const char* file, int32_t line, uint8_t fatal,
                         int32_t infoId) const;

private:
    template <typename Fn>
    Fn method(const char* declaration) const
    {
        return reinterpret_cast<Fn>(m_api.loadObjectMethod(m_object, declaration));
    }
    int32_t askInteger(const char* declaration, int32_t id, int32_t fallback) const;
    // Copies the text of a by-reference string the host answered into buffer and releases it.
    void takeString(ZPString* answer, char* buffer, size_t capacity) const;

    HostApi& m_api;
    ZPObject* m_object;
};

}  // namespace zentyr::plugin
