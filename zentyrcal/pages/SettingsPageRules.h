#pragma once
// What the calibration settings page and the advanced settings page share: the rows they
// recommend by display type, and the question before better gray balance.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace zentyr::store {
class XmlPreferences;
}
namespace zentyr::ui {
class DialogService;
}

namespace zentyr::pages {

using PageText = std::function<QString(const char* key)>;

// The recommended mark " - Recommended" in the page's language.
QString recommendedMark(const PageText& text);

// Whether a row, the first recommended mark removed, is the text the display type calls for
// (byType: LCD, CRT, projector, laptop); any other type calls for none.
bool isRecommendedRow(const QString& row, const QString& mark, int64_t type, const std::array<QString, 4>& byType);

// The room-light row a type calls for: "On" for LCD and CRT, "Off" for projector and laptop.
bool isRoomLightRecommended(const QString& row, int64_t type, const PageText& text);

// Gray balance at its better kind and the question before Next ("dontShowAgain_IterativeGray"):
// true when the user answered OK, silenced the question before, or there is no dialog service
// or preferences to ask with.
inline constexpr int64_t kBetterGrayBalance = 2;
bool confirmBetterGrayBalance(ui::DialogService* dialogs, store::XmlPreferences* preferences, const PageText& text,
                              uint32_t display);
inline constexpr char kGrayBalanceKey[] = "dontShowAgain_IterativeGray";

}  // namespace zentyr::pages
