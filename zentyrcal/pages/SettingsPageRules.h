#pragma once
// What the calibration settings page and the advanced settings page share: the rows they
// recommend by display type, and the question before better gray balance.
#include <QString>

class QComboBox;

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
// The gray-balance row a type calls for: "Faster" for LCD and laptop, "Off" for CRT and projector.
bool isGrayBalanceRecommended(const QString& row, int64_t type, const PageText& text);

using RowRecommended = std::function<bool(const QString& plain)>;

// The room-light popup's rows: with room-light switching (program modes 1 and 2) "Automatic"
// (mode 2), "On" (1) and "Off" (0), without it "On" (1) and "Off" (0); a row and its mode both
// ways, any other mode or row standing for 0.
int64_t roomLightModeOfRow(int row, bool switching);
int roomLightRowOfMode(int64_t mode, bool switching);
// The room-light popup refilled with its rows, the recommended ones marked, the row of `mode`
// selected.
void fillRoomLightRows(QComboBox& popup, bool switching, int64_t mode, const RowRecommended& recommended,
                       const PageText& text);
// The gray-balance popup refilled with "Better" (2), "Faster" (1) and "Off" (0), the recommended
// one marked, the row of `balance` selected (none for another value); hidden meanwhile, so that
// its change handler, which passes over a hidden popup, stores nothing.
void fillGrayBalanceRows(QComboBox& popup, int64_t balance, const RowRecommended& recommended, const PageText& text);

// Gray balance at its better kind and the question before Next ("dontShowAgain_IterativeGray"):
// true when the user answered OK, silenced the question before, or there is no dialog service
// or preferences to ask with.
inline constexpr int64_t kBetterGrayBalance = 2;
bool confirmBetterGrayBalance(ui::DialogService* dialogs, store::XmlPreferences* preferences, const PageText& text,
                              uint32_t display);
inline constexpr char kGrayBalanceKey[] = "dontShowAgain_IterativeGray";

}  // namespace zentyr::pages
