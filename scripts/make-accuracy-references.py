#!/usr/bin/env python3
"""Writes the colour accuracy test's reference patch files into "resources/Support/Data/Qorvel":
"Grays.txt", a grey ramp of L* 5 to 95 in steps of 5 with a* = b* = 0, and "Colors24.txt", 24
colours of ours (the sRGB primaries and secondaries, their tints and some mid tones) made from
sRGB device values through Little CMS 2's built-in sRGB profile and its D50 Lab profile,
relative colorimetric, over ctypes. One patch a line: the name (word characters), a tab and L*,
a tab and a*, a tab and b*, four decimals each.

    scripts/make-accuracy-references.py [resources folder]
"""
import ctypes
import os
import sys

COLOURS = [
    ("Red", 255, 0, 0), ("Green", 0, 255, 0), ("Blue", 0, 0, 255),
    ("Cyan", 0, 255, 255), ("Magenta", 255, 0, 255), ("Yellow", 255, 255, 0),
    ("LightRed", 255, 128, 128), ("LightGreen", 128, 255, 128), ("LightBlue", 128, 128, 255),
    ("LightCyan", 128, 255, 255), ("LightMagenta", 255, 128, 255), ("LightYellow", 255, 255, 128),
    ("Orange", 255, 128, 0), ("Purple", 128, 0, 255), ("Teal", 0, 128, 128),
    ("Olive", 128, 128, 0), ("SkyBlue", 64, 160, 224), ("Skin", 224, 172, 140),
    ("Foliage", 88, 120, 56), ("Brown", 150, 90, 50), ("Rose", 224, 96, 128),
    ("Violet", 96, 64, 160), ("Gray50", 128, 128, 128), ("Gray75", 192, 192, 192),
]

TYPE_RGB_DBL = (1 << 22) | (4 << 16) | (3 << 3)   # FLOAT_SH(1) | COLORSPACE_SH(PT_RGB) | CHANNELS_SH(3)
TYPE_Lab_DBL = (1 << 22) | (10 << 16) | (3 << 3)  # PT_Lab
INTENT_RELATIVE_COLORIMETRIC = 1


def lab_of_srgb(rows):
    lcms = ctypes.CDLL("liblcms2.so.2")
    lcms.cmsCreate_sRGBProfile.restype = ctypes.c_void_p
    lcms.cmsCreateLab4Profile.restype = ctypes.c_void_p
    lcms.cmsCreateLab4Profile.argtypes = [ctypes.c_void_p]
    lcms.cmsCreateTransform.restype = ctypes.c_void_p
    lcms.cmsCreateTransform.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_void_p, ctypes.c_uint32,
                                        ctypes.c_uint32, ctypes.c_uint32]
    lcms.cmsDoTransform.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint32]
    lcms.cmsDeleteTransform.argtypes = [ctypes.c_void_p]
    lcms.cmsCloseProfile.argtypes = [ctypes.c_void_p]
    srgb = lcms.cmsCreate_sRGBProfile()
    lab = lcms.cmsCreateLab4Profile(None)  # D50
    transform = lcms.cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0)
    made = []
    for name, r, g, b in rows:
        source = (ctypes.c_double * 3)(r / 255.0, g / 255.0, b / 255.0)
        result = (ctypes.c_double * 3)()
        lcms.cmsDoTransform(transform, source, result, 1)
        made.append((name, result[0], result[1], result[2]))
    lcms.cmsDeleteTransform(transform)
    lcms.cmsCloseProfile(lab)
    lcms.cmsCloseProfile(srgb)
    return made


def write(path, patches):
    with open(path, "w", newline="\n") as out:
        for name, L, a, b in patches:
            # "-0.0000" would still match the file format; a plain 0 reads better.
            out.write("\t".join([name] + ["%.4f" % (0.0 if abs(v) < 5e-5 else v) for v in (L, a, b)]) + "\n")


def main():
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
    folder = os.path.join(resources, "Support", "Data", "Qorvel")
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "Grays.txt"), [("Gray%02d" % L, L, 0.0, 0.0) for L in range(5, 100, 5)])
    write(os.path.join(folder, "Colors24.txt"), lab_of_srgb(COLOURS))


if __name__ == "__main__":
    main()
