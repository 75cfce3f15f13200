/*
 * Presents the display object through the interface the QV02 writer expects, then strips the tag
 * framing to leave bare text.
 */
#include "zentyrcal/engine/UncorrectedText.h"

#include "common/store/device/UncorrectedPrimaries.h"

namespace zentyr::engine {
namespace {

// The display object's uncorrected readings as the QV02 writer reads them.
class UncorrectedOf : public store::UncorrectedSource {
public:
    explicit UncorrectedOf(const plugins::IGamma& gamma) : m_gamma(gamma) {}
    colour::XYZColor GetUncorrectedRed() const override { return m_gamma.GetUncorrectedRed(); }
    colour::XYZColor GetUncorrectedGreen() const override { return m_gamma.GetUncorrectedGreen(); }
    colour::XYZColor GetUncorrectedBlue() const override { return m_gamma.GetUncorrectedBlue(); }
    colour::XYZColor GetUncorrectedWhite() const override { return m_gamma.GetUncorrectedWhite(); }

private:
    // A reference only, so the adapter must not outlive the display object; below it lives for one
    // expression.
    const plugins::IGamma& m_gamma;
};

}  // namespace

QString qv02Text(const plugins::IGamma& gamma)
{
    // A tag of 8 bytes or fewer gives an empty text.
    QByteArray tag = store::ICCSupport::QV02_Write1(UncorrectedOf(gamma)).mid(8);
    if (tag.endsWith('\0'))
        tag.chop(1);
    return QString::fromUtf8(tag);
}

}  // namespace zentyr::engine
