#pragma once
// What the two created panes (profile and target) share of their tables: the looks, the
// "Congratulations" heading and the check mark, at the same places in both.
#include "common/ui/builder/ControlRecords.h"

namespace zentyr::pages {

inline constexpr ui::builder::Look kCongratulationsLook{
    "CongratulationsHeading", {"System", 16}, ui::builder::rgb(0xFFFFFF), {}};
inline constexpr ui::builder::Look kCreatedMessageLook{
    "CreatedMessage", {"System", 14}, ui::builder::rgb(0xFFFFFF), {}};

constexpr ui::builder::ControlSpec congratulationsRow()
{
    using namespace ui::builder;
    return control("m_Instructions2", kind::Label, {132, 14, 650, 36})
        .withLook(kCongratulationsLook)
        .withText(key("Vosk3_10_Strings.IDS_Congratulations"))
        .wrapped()
        .seeThrough();
}

constexpr ui::builder::ControlSpec checkMarkRow()
{
    using namespace ui::builder;
    return control("CheckMarkCanvas", kind::Canvas, {20, 2, 96, 94}).showing("Checkmark").seeThrough().noFocus();
}

}  // namespace zentyr::pages
