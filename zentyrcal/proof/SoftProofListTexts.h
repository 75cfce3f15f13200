#pragma once
// The device preview's texts about its image list: the count under the list and above it, the
// details of the row under the pointer, the alert for refused images and the window title; and
// the two presentations of the label under the list.
#include <QString>
#include <QStringList>

class QLabel;

#include <cstdint>
#include <optional>

namespace zentyr::proof {

// Empty for none; "1 Image", "n Images".
QString numImagesText(int64_t count);
// "n Image" for one or less, "n Images" above.
QString listLabelText(int64_t count);
// Decimal megabytes with one decimal and no leading zero: ".5", "8.4", "52.3".
QString megabytesText(int64_t bytes);

// The image line's size: "4000 x 3000 pixels, 12.5 MB".
QString imageDimText(int64_t width, int64_t height, int64_t bytes);

struct PixelSize {
    int64_t width = 0;
    int64_t height = 0;
};
// "<path> (6000x4000 pixels, 8.4 MB)", or "<path> (52.3 MB)" without a readable size.
QString imageDetailText(const QString& path, std::optional<PixelSize> pixels, int64_t bytes);

// The alert for files whose names are no UTF-8 text (shown with U+FFFD where the bytes were).
QString unnamableImagesText(const QStringList& names);
// The two sentences of one refusal alert; empty for a negative count.
QString unsupportedImagesText(int64_t count, const QString& formatName);

// "SoftProof", with the display profile's name (or the note that there is none) when asked.
QString softProofTitle(bool showDisplayProfileName, const std::optional<QString>& displayProfileName);

// The label under the list shows the count (left, one line, the system's size, 20 high) or the
// details of a row (default alignment, several lines, 11, 55 high). Its alignment value
// records which: the look changes only when it is the other one's; the text always.
enum class FullNamePresentation { Detail = 0, Count = 1 };
void showInFullName(QLabel& label, FullNamePresentation presentation, const QString& text);

}  // namespace zentyr::proof
