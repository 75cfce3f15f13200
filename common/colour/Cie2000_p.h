#pragma once
// The hue rules of CIEDE2000, apart so that they can be checked on their own.
namespace zentyr::colour::cie2000 {

// h′ in degrees, 0 ≤ h′ < 360; a neutral colour (b = a′ = 0) has hue 0.
double hueAngle(double b, double aPrime);
// Δh′ from h1′ to h2′, wrapped into −180 … 180; 0 when either chroma is 0.
double hueDifference(double h1, double h2, double chromaProduct);
// Mean hue, taken across the 0/360 wrap when the hues lie more than 180 apart. When either
// chroma is 0 the sum is not halved: the neutral hue is 0, so the mean is the other colour's.
double meanHue(double h1, double h2, double chromaProduct);

}  // namespace zentyr::colour::cie2000
