/*
 * Builds the strings shown around the image list and switches the label under it between its two
 * looks. The text functions keep nothing between calls: each puts its arguments into the shared
 * wording, and both image lines take their size from the same megabyte helper. Only showInFullName
 * has state, and it stores that as a property on the label itself.
 */
#include "zentyrcal/proof/SoftProofListTexts.h"

#include "common/texts/DallowStrings.h"
#include "common/texts/SoftProofDialog.h"

#include <QApplication>
#include <QLabel>

namespace zentyr::proof {

namespace texts = zentyr::texts;

QString numImagesText(int64_t count)
{
    // Zero gives no text here, while listLabelText writes "0" with the singular word.
    if (count <= 0)
        return {};
    return QString::number(count) + QLatin1Char(' ') +
        (count > 1 ? texts::DallowStrings::kImages() : texts::DallowStrings::kImage());
}

QString listLabelText(int64_t count)
{
    return QString::number(count) + QLatin1Char(' ') +
        (count <= 1 ? texts::DallowStrings::kImage() : texts::DallowStrings::kImages());
}

// A megabyte is 1,000,000 bytes here, so 12,500,000 bytes give "12.5"; the callers add the unit.
QString megabytesText(int64_t bytes)
{
    // One decimal always, and a digit before the point below 1 MB too: the sample pictures (each
    // under 50 KB) would otherwise read ".0 MB", a size that looks cut off.
    return QString::number(static_cast<double>(bytes) / 1000000.0, 'f', 1);
}

QString imageDimText(int64_t width, int64_t height, int64_t bytes)
{
    return QStringLiteral("%1 x %2 %3, %4 MB")
        .arg(width)
        .arg(height)
        .arg(texts::DallowStrings::kPixels(), megabytesText(bytes));
}

QString imageDetailText(const QString& path, std::optional<PixelSize> pixels, int64_t bytes)
{
    QString pixelPart;
    if (pixels)
        pixelPart =
            QStringLiteral("%1x%2 %3, ").arg(pixels->width).arg(pixels->height).arg(texts::DallowStrings::kPixels());
    // The path is joined on instead of going through arg, so a "%1" in a file name is not taken
    // for a placeholder.
    return path + QStringLiteral(" (") + pixelPart + megabytesText(bytes) + QLatin1Char(' ') +
        texts::SoftProofDialog::kMegabytes() + QLatin1Char(')');
}

QString unsupportedImagesText(int64_t count, const QString& formatName)
{
    if (count < 0)
        return {};
    // One image has a sentence of its own with no number put in; other counts, zero among them,
    // replace the # of the plural one.
    const QString first = count == 1
        ? texts::DallowStrings::kWarningOneImageSkipped()
        : texts::DallowStrings::kWarningNImagesSkipped().replace(QLatin1Char('#'), QString::number(count));
    return first + QLatin1Char(' ') +
        texts::DallowStrings::kWarningFormatNotSupported().replace(QLatin1Char('#'), formatName);
}

QString unnamableImagesText(const QStringList& names)
{
    constexpr int kNamesShown = 5;
    QString text = QStringLiteral("%1 left out: the file name holds bytes that are not UTF-8 text, and such a "
                                  "file cannot be opened. Rename it to add it:")
                       .arg(names.size() == 1 ? QStringLiteral("One file was")
                                              : QStringLiteral("%1 files were").arg(names.size()));
    for (const QString& name : names.mid(0, kNamesShown))
        text += QStringLiteral("\n") + name;
    // Seven names give the count 7, the first five names and a last line holding only an ellipsis.
    if (names.size() > kNamesShown)
        text += QStringLiteral("\n") + QChar(0x2026);
    return text;
}

QString softProofTitle(bool showDisplayProfileName, const std::optional<QString>& displayProfileName)
{
    QString title = texts::DallowStrings::kSoftProofTitle();
    if (showDisplayProfileName)
        title += displayProfileName ? QStringLiteral(" (") + *displayProfileName + QLatin1Char(')')
                                    : texts::SoftProofDialog::kNoDisplayProfileFound();
    return title;
}

void showInFullName(QLabel& label, FullNamePresentation presentation, const QString& text)
{
    static constexpr char kAlignmentValue[] = "alignmentValue";
    const int value = static_cast<int>(presentation);
    // An unset property reads as 0, the value of Detail, so without the validity test a new
    // label's first Detail call would leave its look unset.
    if (label.property(kAlignmentValue).toInt() != value || !label.property(kAlignmentValue).isValid()) {
        label.setProperty(kAlignmentValue, value);
        const bool count = presentation == FullNamePresentation::Count;
        label.setAlignment(count ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignTop);
        label.setWordWrap(!count);
        // The copied font still carries the other look's size, so each branch sets its own: points
        // for the count, pixels for the details.
        QFont font = label.font();
        if (count)
            font.setPointSizeF(QApplication::font().pointSizeF());  // the system's size
        else
            font.setPixelSize(11);
        label.setFont(font);
        label.resize(label.width(), count ? 20 : 55);
    }
    label.setText(text);
}

}  // namespace zentyr::proof
