#pragma once
// One virtual display: its panel profile, a smooth spectrum per primary, its on-screen
// controls and an optional channel interaction per channel (a channel's light sags a little
// when the other channels are driven, as a shared supply or crosstalk between subpixels does;
// real LCDs lose 1-4 %). Each channel's light w_k is
//     w_k = lightFactor_k · TRC_k(signal_k) · (1 − interaction_k · mean of the other two signals)
// so channel k gives interaction_k less light with both others at full, half that with one of
// them, and its own light alone; the sag follows the others' drive linearly, their black
// included (a black under a driven channel sags too).
// The panel emits Σ w_k·primary_k (XYZ) and Σ w_k·spectrum_k (radiance). At the default
// controls and without interaction this is exactly the profile's model; a primary the profile
// puts a hair beyond the spectral locus is taken onto it (primary() says where, moveNotes() how far).
#include "platform/display/DisplayServices.h"
#include "sim/panel/PanelControls.h"
#include "sim/panel/PanelProfile.h"
#include "sim/panel/Spectrum.h"

#include <QRgb>

#include <string>
#include <vector>

namespace zentyr::sim {

struct PanelOptions {
    /// Per channel (R, G, B), the share of its light lost with both others at full: 0 for none,
    /// 0.01 a mild panel.
    Rgb channelInteraction{0, 0, 0};
    uint64_t seed = 1;  ///< of the drift after a change
    SimClock clock = processSeconds();
    /// The share of light lost at the display's corners (ZENTYR_SIM_UNIFORMITY / 100): at a point
    /// u, v from the centre (each −1 … 1 across the display) the light is 1 − k · (u² + v²) / 2.
    double cornerLoss = 0.0;
};

class VirtualPanel {
public:
    static base::Result<VirtualPanel> create(PanelProfile profile, const PanelOptions& options = {});
    /// The panel of a simulated display (its profile as the display services name it).
    static base::Result<VirtualPanel> forDisplay(display::DisplayServices& services, display::DisplayId id,
                                                 const PanelOptions& options = {});

    /// A painted pixel through the video LUT: the drive values 0..1.
    static Rgb driveFor(QRgb painted, const display::TransferTables& lut);

    Xyz emittedForDrive(const Rgb& drive) const;
    Spectrum spectrumForDrive(const Rgb& drive) const;
    Xyz emittedForPixel(QRgb painted, const display::TransferTables& lut) const;
    Spectrum spectrumForPixel(QRgb painted, const display::TransferTables& lut) const;

    const PanelProfile& profile() const { return m_profile; }
    const Spectrum& primarySpectrum(int channel) const { return m_spectra[channel]; }
    /// The absolute XYZ of a primary at full drive as the panel emits it.
    const Xyz& primary(int channel) const { return m_primaries[channel]; }
    /// One line per primary taken onto the locus, naming it and how far it moved.
    const std::vector<std::string>& moveNotes() const { return m_moveNotes; }
    PanelControls& controls() { return m_controls; }
    const PanelControls& controls() const { return m_controls; }

private:
    VirtualPanel(PanelProfile profile, const std::array<PrimaryFit, 3>& fits, const PanelOptions& options);
    Rgb channelLight(const Rgb& drive) const;

    PanelProfile m_profile;
    std::array<Spectrum, 3> m_spectra;
    std::array<Xyz, 3> m_primaries;
    std::vector<std::string> m_moveNotes;
    PanelControls m_controls;
    Rgb m_interaction{0, 0, 0};
};

}  // namespace zentyr::sim
