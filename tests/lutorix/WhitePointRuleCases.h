#pragma once
// The white-point LUT rule's cases, one table for both the engine's rule and the closed loop's
// copy of it: the three LUT tops before, the four direction flags, the steps and the tops after.
namespace zentyr::test {

struct WhitePointRuleCase {
    const char* name;
    int start[3];
    bool xLow, xHigh, yLow, yHigh;
    int stepX, stepY;
    int expected[3];
};

inline constexpr WhitePointRuleCase kWhitePointRuleCases[] = {
    {"y high alone lowers green", {240, 240, 240}, false, false, false, true, 1, 2, {240, 238, 240}},
    {"y high with green alone on top raises red and blue",
     {240, 255, 240},
     false,
     false,
     false,
     true,
     1,
     2,
     {242, 255, 242}},
    {"both low lowers blue by the mean step", {240, 240, 240}, true, false, true, false, 4, 4, {240, 240, 236}},
    // Refused the blue step, the diagonal goes axis by axis: red by the x step, green by the y step.
    {"both low with blue alone on top raises red and green",
     {240, 240, 255},
     true,
     false,
     true,
     false,
     4,
     5,
     {244, 245, 255}},
    {"both high with an odd step sum raises blue by the truncated mean",
     {100, 100, 100},
     false,
     true,
     false,
     true,
     1,
     2,
     {100, 100, 101}},
    {"both low with an odd step sum lowers blue by one more",
     {100, 100, 100},
     true,
     false,
     true,
     false,
     1,
     2,
     {100, 100, 98}},
    {"red past 255 lowers blue too", {253, 240, 240}, true, false, false, false, 5, 1, {255, 240, 235}},
    {"x low with red alone on top lowers green and blue",
     {255, 240, 240},
     true,
     false,
     false,
     false,
     3,
     1,
     {255, 237, 237}},
    {"blue past 255 lowers red and green", {240, 240, 253}, false, true, false, true, 4, 2, {236, 238, 255}},
    {"nothing below 32", {33, 240, 240}, false, true, false, false, 5, 1, {32, 240, 240}},
    {"held at the limits nothing moves", {32, 255, 255}, false, true, false, false, 3, 1, {32, 255, 255}},
};

}  // namespace zentyr::test
