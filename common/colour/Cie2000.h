#pragma once
// The CIEDE2000 colour difference (CIE 142-2001) with kL = kC = kH = 1, angles in degrees.
// Symmetric in its two colours; nothing is checked and NaN inputs give NaN.
namespace zentyr::colour {

double DeltaE2000(double L1, double a1, double b1, double L2, double a2, double b2);

}  // namespace zentyr::colour
