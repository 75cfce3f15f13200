#pragma once
// What the room-light pages (34 and 18) share: the room-light levels with their texts, the
// looks of their panels and the level lookup that both pages make.
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlRecords.h"

#include <QString>

#include <array>
#include <cstdint>

namespace zentyr::pages::roomlight {

inline constexpr int kLevels = 5;

// One level: the highest room light in lux that still belongs to it, its recommended white
// (kelvin) and white luminance (cd/m²), and its texts: the name, the comment the analysis page
// shows and the shorter comment without the luminance range.
struct Level {
    int64_t threshold;
    int64_t kelvin;
    int64_t luminance;
    const char* name;
    const char* comment;
    const char* mediumComment;
};
inline constexpr std::array<Level, kLevels> kLevelTable{{
    {3, 5000, 90, "Vosk3_10_Strings.IDS_STRL5555", "Vosk3_10_Strings.IDS_STRL5566",
     "Vosk3_10_Strings.IDS_STRL5566_Medium"},
    {13, 5800, 120, "Vosk3_10_Strings.IDS_STRL5556", "Vosk3_10_Strings.IDS_STRL5567",
     "Vosk3_10_Strings.IDS_STRL5567_Medium"},
    {30, 6500, 180, "Vosk3_10_Strings.IDS_STRL5557", "Vosk3_10_Strings.IDS_STRL5568",
     "Vosk3_10_Strings.IDS_STRL5568_Medium"},
    {65, 6500, 200, "Vosk3_10_Strings.IDS_STRL5558", "Vosk3_10_Strings.IDS_STRL5569", "Vosk3_10_Strings.IDS_STRL5569"},
    {9999, 6500, 200, "Vosk3_10_Strings.IDS_STRL5559", "Vosk3_10_Strings.IDS_STRL5570",
     "Vosk3_10_Strings.IDS_STRL5570"},
}};

// The text of a level in the current language; an index outside 0-4 gives the fixed literal.
QString levelText(const ui::builder::BuildContext& context, int64_t index, const char* Level::*text,
                  const char* outside);

// The pages' looks: the title, the white instruction, the grey texts of the panels.
inline constexpr ui::builder::Look kTitle{"RoomLightTitle", {"System", 20}, ui::builder::rgb(0xFFFFFF), {}};
inline constexpr ui::builder::Look kInstruction{"RoomLightInstruction", {"System", 16}, ui::builder::rgb(0xFFFFFF), {}};
inline constexpr ui::builder::Look kPanelText{"RoomLightPanelText", {"System", 14}, ui::builder::rgb(0x9A9A9A), {}};
inline constexpr ui::builder::Look kPanelCaption{
    "RoomLightPanelCaption", {"System", 15}, ui::builder::rgb(0x9A9A9A), {}};
inline constexpr ui::builder::Look kPanelLevel{
    "RoomLightPanelLevel", {"System", 15, true}, ui::builder::rgb(0x9A9A9A), {}};

inline constexpr uint32_t kDarkPanel = 0x2F2F2F;
inline constexpr const char* kDevicePicture = "ZentyrCDevice";

// What both pages show alike: the title, the instruction, the left panel (its fill, the
// colorimeter on the desk in the canvas of that name, the rule) and the right panel, which
// holds each page's own controls.
struct Frame {
    const char* title;
    ui::builder::Place titlePlace;
    const char* titleKey;
    const char* instruction;
    ui::builder::Place instructionPlace;
    const char* instructionKey;
    uint32_t leftFill;
    const char* deviceCanvas;
};
constexpr std::array<ui::builder::ControlSpec, 6> frameControls(const Frame& f)
{
    using namespace ui::builder;
    return {
        control(f.title, kind::Label, f.titlePlace).withLook(kTitle).withText(key(f.titleKey)).seeThrough(),
        control(f.instruction, kind::Label, f.instructionPlace)
            .withLook(kInstruction)
            .withText(key(f.instructionKey))
            .wrapped()
            .seeThrough(),
        control("Rectangle1", "HelpRectangle", {171, 169, 450, 450}).filled(f.leftFill).edged(1, 0x000000, 0x000000),
        control(f.deviceCanvas, kind::Canvas, {240, 219, 334, 350})
            .in("Rectangle1")
            .showing(kDevicePicture)
            .seeThrough()
            .noFocus(),
        line("Line1", {0, 0, 0, 450}, 2, 0x000000).in("Rectangle1"),
        control("Rectangle2", "HelpRectangle", {620, 169, 346, 450})
            .filled(kDarkPanel)
            .edged(1, kDarkPanel, kDarkPanel),
    };
}

}  // namespace zentyr::pages::roomlight
