/*
 * Turns drive values into the light a panel emits, as XYZ or as a spectrum. Both results start
 * from channelLight, which gives one weight per channel; the weights then scale either m_primaries
 * or m_spectra. The two arrays are filled from the same fits, so XYZ and spectrum describe the
 * same light to within the fit's tolerance. The pixel variants put a look-up in the video LUT in
 * front of the drive variants. A panel comes into being through create, which needs all three fits
 * to succeed; forDisplay only finds and loads the profile first.
 */
#include "sim/panel/VirtualPanel.h"

#include "platform/display/SimulatedDisplayServices.h"

#include <cstdio>

namespace zentyr::sim {

VirtualPanel::VirtualPanel(PanelProfile profile, const std::array<PrimaryFit, 3>& fits, const PanelOptions& options)
    : m_profile(std::move(profile)), m_controls(options.seed, options.clock), m_interaction(options.channelInteraction)
{
    for (int channel = 0; channel < 3; ++channel) {
        m_spectra[channel] = fits[channel].spectrum;
        // Takes the fit's primary, not the profile's: for a moved primary the two differ, and the
        // spectrum integrates to the fit's.
        m_primaries[channel] = fits[channel].primary;
        if (fits[channel].movedBy <= 0)
            continue;
        // The note quotes the position the profile gave, before the move. The sum is above 0 here,
        // because fitPrimary refuses a target without luminance.
        const Xyz& given = m_profile.primary(channel);
        const double sum = given.X + given.Y + given.Z;
        char note[200];
        std::snprintf(note, sizeof note,
                      "%s: the %s primary (x %.4f, y %.4f) lies beyond the spectral locus; taken onto it, %.5f away",
                      qPrintable(m_profile.name()), primaryShape(channel).name, given.X / sum, given.Y / sum,
                      fits[channel].movedBy);
        m_moveNotes.emplace_back(note);
    }
}

base::Result<VirtualPanel> VirtualPanel::create(PanelProfile profile, const PanelOptions& options)
{
    std::array<PrimaryFit, 3> fits;
    for (int channel = 0; channel < 3; ++channel) {
        auto fitted = fitPrimary(profile.primary(channel), primaryShape(channel));
        // The first channel that fails ends the creation, and the profile's name is put before the
        // message.
        if (!fitted)
            return base::Error{fitted.code(), profile.name().toStdString() + ": " + fitted.error().message};
        fits[channel] = std::move(fitted).value();
    }
    return VirtualPanel(std::move(profile), fits, options);
}

base::Result<VirtualPanel> VirtualPanel::forDisplay(display::DisplayServices& services, display::DisplayId id,
                                                    const PanelOptions& options)
{
    // Simulated displays, and real X11 outputs under ZENTYR_SIMULATE, name their panel.
    auto path = services.panelProfile(id);
    if (!path)
        return path.error();
    auto profile = PanelProfile::load(path.value());
    if (!profile)
        return profile.error();
    return create(std::move(profile).value(), options);
}

Rgb VirtualPanel::driveFor(QRgb painted, const display::TransferTables& lut)
{
    using display::TransferTables;
    // An 8-bit 128 is looked up at 128 / 255 = 0.502.
    return {TransferTables::lookUp(lut.red, qRed(painted) / 255.0),
            TransferTables::lookUp(lut.green, qGreen(painted) / 255.0),
            TransferTables::lookUp(lut.blue, qBlue(painted) / 255.0)};
}

Rgb VirtualPanel::channelLight(const Rgb& drive) const
{
    const Rgb signal = m_controls.signal(drive);
    const Rgb factors = m_controls.lightFactors();
    Rgb light{};
    for (int channel = 0; channel < 3; ++channel) {
        // Mean of the other two signals. For signals 1, 0.5, 0 and channel 0 it is (1.5 − 1) / 2 =
        // 0.25, so an interaction of 0.04 leaves 1 − 0.01 = 0.99 of the light.
        const double others = (signal[0] + signal[1] + signal[2] - signal[channel]) / 2.0;
        light[channel] = factors[channel] * m_profile.channelResponse(channel, signal[channel]) *
            (1.0 - m_interaction[channel] * others);
    }
    return light;
}

Xyz VirtualPanel::emittedForDrive(const Rgb& drive) const
{
    const Rgb light = channelLight(drive);
    Xyz out;
    for (int channel = 0; channel < 3; ++channel) {
        const Xyz& primary = m_primaries[channel];
        out.X += light[channel] * primary.X;
        out.Y += light[channel] * primary.Y;
        out.Z += light[channel] * primary.Z;
    }
    return out;
}

Spectrum VirtualPanel::spectrumForDrive(const Rgb& drive) const
{
    const Rgb light = channelLight(drive);
    Spectrum out;
    for (int channel = 0; channel < 3; ++channel)
        out.add(m_spectra[channel], light[channel]);
    return out;
}

Xyz VirtualPanel::emittedForPixel(QRgb painted, const display::TransferTables& lut) const
{
    return emittedForDrive(driveFor(painted, lut));
}

Spectrum VirtualPanel::spectrumForPixel(QRgb painted, const display::TransferTables& lut) const
{
    return spectrumForDrive(driveFor(painted, lut));
}

}  // namespace zentyr::sim
