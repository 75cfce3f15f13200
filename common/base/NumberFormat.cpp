/*
 * Turns a number into text by a mask. The mask is parsed into items, the digits after its point
 * set how far the value is rounded, and the rounded digits are then dealt out to the placeholders:
 * leftwards from the point for the integer part, rightwards for the fraction. Both passes share
 * one flag that tells whether the mask has placed the sign, so the leading "-" can be decided only
 * after both are done.
 */
#include "common/base/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace zentyr::base {
namespace {

struct MaskItem {
    enum Kind { Zero, Hash, Point, Minus, Plus, Literal } kind;
    // Set for Literal items only; the other kinds leave it 0.
    char ch = 0;
};

std::vector<MaskItem> parseMask(std::string_view mask)
{
    std::vector<MaskItem> items;
    for (size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        switch (c) {
        case '0': items.push_back({MaskItem::Zero}); break;
        case '#': items.push_back({MaskItem::Hash}); break;
        case '.': items.push_back({MaskItem::Point}); break;
        case '-': items.push_back({MaskItem::Minus}); break;
        case '+': items.push_back({MaskItem::Plus}); break;
        case ',': break;
        case '\\':
            // The escaped character is taken along with the backslash, so "\0" is a literal 0 and
            // no placeholder. A backslash that ends the mask has nothing to escape and is dropped.
            if (i + 1 < mask.size())
                items.push_back({MaskItem::Literal, mask[++i]});
            break;
        default: items.push_back({MaskItem::Literal, c}); break;
        }
    }
    return items;
}

// Digits of |value| rounded to `decimals` places, as integer and fraction digit strings.
void splitDigits(double magnitude, int decimals, std::string& integerDigits, std::string& fractionDigits)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::round(magnitude * scale);
    char buffer[400];
    // Below this limit a double holds whole numbers exactly, so the scaled value prints as plain
    // digits with no point, and the last "decimals" of them are the fraction.
    if (scaled < 9.0e15) {
        std::snprintf(buffer, sizeof buffer, "%.0f", scaled);
        std::string all(buffer);
        // Pads so that at least one integer digit is left to cut off: 0.05 at 2 decimals scales to
        // "5", becomes "005" and splits into "0" and "05".
        if (static_cast<int>(all.size()) <= decimals)
            all.insert(0, static_cast<size_t>(decimals) + 1 - all.size(), '0');
        integerDigits = all.substr(0, all.size() - static_cast<size_t>(decimals));
        fractionDigits = all.substr(all.size() - static_cast<size_t>(decimals));
    } else {
        // to_chars: printf would write the process locale's decimal comma.
        const auto written =
            std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
        std::string all(buffer, written.ec == std::errc() ? written.ptr : buffer);
        const auto point = all.find('.');
        integerDigits = all.substr(0, point);
        fractionDigits = point == std::string::npos ? std::string() : all.substr(point + 1);
    }
    // A lone 0 counts as no integer digit: '#' then shows nothing, while '0' puts its own zero
    // back.
    if (integerDigits == "0")
        integerDigits.clear();
}

}  // namespace

std::string formatNumber(double value, std::string_view mask)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";

    const std::vector<MaskItem> items = parseMask(mask);
    size_t pointAt = items.size();
    int decimals = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        // Only the first point divides the mask; later ones show nothing. Without a point pointAt
        // stays at the end, and the value is rounded to a whole number.
        if (items[i].kind == MaskItem::Point && pointAt == items.size())
            pointAt = i;
        else if (pointAt < i && (items[i].kind == MaskItem::Zero || items[i].kind == MaskItem::Hash))
            ++decimals;
    }

    std::string integerDigits, fractionDigits;
    splitDigits(std::fabs(value), decimals, integerDigits, fractionDigits);
    // The sign is judged after rounding: -0.001 under "0.00" leaves only zeros and prints "0.00",
    // not "-0.00".
    const bool negative =
        value < 0 && (!integerDigits.empty() || fractionDigits.find_first_not_of('0') != std::string::npos);

    bool signPlaced = false;
    auto signText = [&](MaskItem::Kind kind) -> std::string {
        // Set even when the text is empty, since it records that the mask has a place for the
        // sign. Under "0.0-" the value -1.5 gives "1.5-" with no second minus in front.
        signPlaced = true;
        if (negative)
            return "-";
        return kind == MaskItem::Plus ? "+" : "";
    };

    // Integer part: right to left, spilling extra digits at the leftmost placeholder.
    std::string integerText;
    size_t firstPlaceholder = pointAt;
    for (size_t i = 0; i < pointAt; ++i)
        if (items[i].kind == MaskItem::Zero || items[i].kind == MaskItem::Hash) {
            firstPlaceholder = i;
            break;
        }
    int digitIndex = static_cast<int>(integerDigits.size()) - 1;
    for (size_t k = pointAt; k-- > 0;) {
        const MaskItem& item = items[k];
        std::string piece;
        if (item.kind == MaskItem::Zero || item.kind == MaskItem::Hash) {
            if (digitIndex >= 0)
                piece = integerDigits[static_cast<size_t>(digitIndex--)];
            else if (item.kind == MaskItem::Zero)
                piece = "0";
            // The leftmost placeholder takes all digits still left, so none is lost: 12345 under
            // "#0" puts 5 at '0', then "1234" at '#'.
            if (k == firstPlaceholder && digitIndex >= 0)
                piece = integerDigits.substr(0, static_cast<size_t>(digitIndex) + 1) + piece;
        } else if (item.kind == MaskItem::Minus || item.kind == MaskItem::Plus) {
            piece = signText(item.kind);
        } else if (item.kind == MaskItem::Literal) {
            piece = item.ch;
        }
        integerText.insert(0, piece);
    }
    // Under ".00" the value 12.5 has no placeholder for its "12", which is added here to give
    // "12.50".
    if (firstPlaceholder == pointAt && !integerDigits.empty())
        integerText += integerDigits;  // no integer placeholders at all: the digits still show

    // Fraction part: left to right; '#' drops trailing zeros.
    std::string fractionText;
    if (pointAt < items.size()) {
        size_t lastSignificant = fractionDigits.find_last_not_of('0');
        int fractionIndex = 0;
        std::string digits;
        for (size_t k = pointAt + 1; k < items.size(); ++k) {
            const MaskItem& item = items[k];
            if (item.kind == MaskItem::Zero || item.kind == MaskItem::Hash) {
                const char d = fractionDigits[static_cast<size_t>(fractionIndex)];
                // A digit is trailing when only zeros stand from it to the end. 1.5 under "0.0##"
                // has the fraction "500": the 5 shows and both '#' drop their zeros.
                const bool trailing =
                    lastSignificant == std::string::npos || static_cast<size_t>(fractionIndex) > lastSignificant;
                if (item.kind == MaskItem::Zero || !trailing)
                    fractionText += d;
                // The index moves on for a dropped digit too, so that each placeholder keeps to
                // its own decimal place.
                ++fractionIndex;
            } else if (item.kind == MaskItem::Minus || item.kind == MaskItem::Plus) {
                fractionText += signText(item.kind);
            } else if (item.kind == MaskItem::Literal) {
                fractionText += item.ch;
            }
        }
        // A point is shown when a digit follows it or the mask forces one with '0'.
        bool anyFractionDigit = false;
        for (size_t k = pointAt + 1; k < items.size(); ++k)
            if (items[k].kind == MaskItem::Zero || items[k].kind == MaskItem::Hash)
                anyFractionDigit = true;
        // Under "0.##" the value 3 has no fraction digit to show and prints "3"; under "0." there
        // is no fraction placeholder, and the point stays: "3.".
        const bool showPoint =
            anyFractionDigit ? (fractionText.find_first_of("0123456789") != std::string::npos) : true;
        if (showPoint)
            fractionText.insert(0, ".");
    }

    std::string result = integerText + fractionText;
    if (negative && !signPlaced)
        result.insert(0, "-");
    return result;
}

}  // namespace zentyr::base
