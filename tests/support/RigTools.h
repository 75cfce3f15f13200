#pragma once
// The tools and servers of the machine that tests stand on (Xvfb, Xorg's dummy driver, a bus,
// mosquitto, ...). Without one a test skips, and ctest counts a skip as a pass; with
// ZENTYR_REQUIRE_RIG=1 (set by .ci/run) a missing one fails the test instead, naming the tool
// and the Debian package that installs it (scripts/install-deps.sh installs them all).
#include <gtest/gtest.h>

#include <string>

namespace zentyr::test {

struct RigTool {
    const char* name;
    const char* package;  ///< the Debian package that installs it
};

namespace rig {
inline constexpr RigTool xvfb{"Xvfb", "xvfb"};
inline constexpr RigTool xorg{"Xorg", "xserver-xorg-core"};
inline constexpr RigTool xorgDummy{"Xorg's dummy video driver", "xserver-xorg-video-dummy"};
inline constexpr RigTool xrandr{"xrandr", "x11-xserver-utils"};
inline constexpr RigTool dbusDaemon{"dbus-daemon", "dbus-daemon"};
inline constexpr RigTool mosquitto{"mosquitto", "mosquitto"};
inline constexpr RigTool xdotool{"xdotool", "xdotool"};
inline constexpr RigTool xprop{"xprop", "x11-utils"};
inline constexpr RigTool lcmsTools{"the lcms2 tools (tificc, linkicc)", "liblcms2-utils"};
inline constexpr RigTool mimeDatabase{"the shared MIME database (update-mime-database)", "shared-mime-info"};
inline constexpr RigTool desktopFileUtils{"desktop-file-validate", "desktop-file-utils"};
inline constexpr RigTool germanLocale{"the de_DE locale's source for localedef", "locales"};
inline constexpr RigTool edidDecode{"edid-decode", "edid-decode"};
inline constexpr RigTool openbox{"openbox", "openbox"};
inline constexpr RigTool mutter{"mutter", "mutter"};
inline constexpr RigTool udevadm{"udevadm", "udev"};
inline constexpr RigTool pulseaudio{"the PulseAudio sound server", "pulseaudio"};
inline constexpr RigTool parec{"parec", "pulseaudio-utils"};
inline constexpr RigTool sox{"sox", "sox"};
inline constexpr RigTool speechDispatcher{"speech-dispatcher", "speech-dispatcher"};
inline constexpr RigTool espeakModule{"speech-dispatcher's espeak-ng voice", "speech-dispatcher-espeak-ng"};
inline constexpr RigTool xset{"xset", "x11-xserver-utils"};
inline constexpr RigTool colord{"colord (/usr/libexec/colord)", "colord"};
inline constexpr RigTool pnpIds{"the PNP vendor names (/usr/share/hwdata/pnp.ids)", "hwdata"};
}  // namespace rig

/// True under ZENTYR_REQUIRE_RIG=1: a missing tool fails the test rather than skipping it.
bool rigRequired();
/// True when `program` is found on PATH.
bool onPath(const char* program);
/// "needs <tool> (Debian package <package>): <detail>".
std::string missingToolText(const RigTool& tool, const std::string& detail = {});

}  // namespace zentyr::test

/// Skips the test for a missing tool, or fails it under ZENTYR_REQUIRE_RIG=1. Used where
/// GTEST_SKIP would be (a test body, SetUp, a void helper).
#define ZENTYR_MISSING_TOOL(tool, detail)                                                                              \
    do {                                                                                                               \
        const std::string zentyrMissingText = ::zentyr::test::missingToolText(tool, detail);                           \
        if (::zentyr::test::rigRequired())                                                                             \
            FAIL() << zentyrMissingText << " [ZENTYR_REQUIRE_RIG]";                                                    \
        GTEST_SKIP() << zentyrMissingText;                                                                             \
    } while (false)
