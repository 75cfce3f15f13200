#!/usr/bin/env python3
"""Writes the before/after viewer's built-in pictures into "resources/Data/Proof" and the
working spaces "Adobe RGB (1998).icc", "LStar-RGB.icc", "Lab.icc" and the device preview's
"Apple RGB.icc", "ColorMatch RGB.icc", "ProPhoto RGB.icc" and "sRGB IEC61966-2.1.icc" into
"resources/Support/Resources/Defs".

The pictures are ours and procedural: colour sheets, skin-like and neutral ramps, soft
landscapes; the overview holds the four quadrant sheets and each sheet its four pictures, each
as a 2 x 2 arrangement (1 top left, 2 top right, 3 bottom left, 4 bottom right); the four
pictures of display matching are flat yellow, purple and cyan and a gray ramp of 256 steps.
They are written by the small baseline JPEG encoder below (no other package); the profiles
through Little CMS 2 over ctypes: Adobe RGB (1998) from the published primaries, D65 white
and the gamma 563/256; the L* working space from the NTSC (1953) primaries, D50 white and the
CIE L* curve; the v4 Lab profile as Little CMS makes it; Apple RGB (D65, gamma 1.8),
ColorMatch RGB (D50, gamma 1.8), ProPhoto RGB (ROMM: D50, gamma 1.8 with its linear foot below
1/32) and sRGB (D65, the IEC 61966-2.1 curve) from their published primaries. Each profile's
description is its file name without the extension.

    scripts/make-proof-images.py [resources folder]
"""
import ctypes
import math
import os
import struct
import sys

W, H = 384, 288  # whole 8 x 8 blocks

# ---------------------------------------------------------------- the pictures


def clamp(v):
    return 0 if v < 0 else 255 if v > 255 else int(v + 0.5)


def hsv(h, s, v):
    h = (h % 1.0) * 6.0
    i = int(h)
    f = h - i
    p, q, t = v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))
    return [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i % 6]


def picture(fn):
    return [[tuple(clamp(c * 255) for c in fn(x / (W - 1), y / (H - 1))) for x in range(W)] for y in range(H)]


def blend(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def sheet(quadrants):
    """Four pictures at half size in quadrant order."""
    out = [[(0, 0, 0)] * W for _ in range(H)]
    for q, pic in enumerate(quadrants):
        ox, oy = (q % 2) * (W // 2), (q // 2) * (H // 2)
        for y in range(H // 2):
            row0, row1 = pic[2 * y], pic[2 * y + 1]
            for x in range(W // 2):
                px = [row0[2 * x], row0[2 * x + 1], row1[2 * x], row1[2 * x + 1]]
                out[oy + y][ox + x] = tuple((sum(p[i] for p in px) + 2) // 4 for i in range(3))
    return out


LEAVES = {
    "Colors(q1i1).jpg": lambda x, y: hsv(x, 1.0 - 0.6 * y, 1.0),
    "Pottery(q1i2).jpg": lambda x, y: hsv(0.05 + 0.05 * math.sin(6 * x), 0.7, 0.3 + 0.6 * (1 - abs(2 * y - 1))),
    "NightShot(q1i3).jpg": lambda x, y: hsv(0.62 + 0.1 * x, 0.8, 0.05 + 0.5 * max(0.0, 1 - 6 * math.hypot(x - 0.7, y - 0.3))),
    "Fabric(q1i4).jpg": lambda x, y: hsv(0.9 + 0.1 * math.sin(20 * x), 0.9, 0.5 + 0.4 * math.sin(30 * y) ** 2),
    "PortraitColor(q2i1).jpg": lambda x, y: blend((0.95, 0.78, 0.66), (0.55, 0.36, 0.27), math.hypot(x - 0.5, y - 0.4)),
    "GirlWithOrchids(q2i2).jpg": lambda x, y: blend((0.98, 0.82, 0.72), (0.72, 0.35, 0.68), x * y),
    "Cuba(q2i3).jpg": lambda x, y: blend((0.86, 0.62, 0.45), (0.35, 0.55, 0.75), y),
    "Reflections(q2i4).jpg": lambda x, y: blend((0.9, 0.7, 0.6), (0.3, 0.2, 0.15), abs(math.sin(4 * x + 2 * y))),
    "StoneUrn(q3i1).jpg": lambda x, y: blend((0.75, 0.72, 0.65), (0.35, 0.33, 0.3), y * (0.5 + 0.5 * x)),
    "AdobeChurch(q3i2).jpg": lambda x, y: (0.45, 0.65, 0.95) if y < 0.45 else blend((0.85, 0.65, 0.45), (0.6, 0.4, 0.25), y),
    "Sunrise(q3i3).jpg": lambda x, y: blend((1.0, 0.85, 0.35), (0.25, 0.1, 0.35), min(1.0, math.hypot(x - 0.5, y - 0.8))),
    "Landscape(q3i4).jpg": lambda x, y: (0.55, 0.75, 0.95) if y < 0.4 + 0.08 * math.sin(9 * x) else blend((0.4, 0.6, 0.2), (0.15, 0.3, 0.1), y),
    "B&Wportrait(q4i1).jpg": lambda x, y: (1 - math.hypot(x - 0.5, y - 0.45),) * 3,
    "Infinity(q4i2).jpg": lambda x, y: (0.5 + 0.5 * math.cos(12 * math.hypot(x - 0.5, y - 0.5)),) * 3,
    "ScooterB&W(q4i3).jpg": lambda x, y: (0.15 + 0.7 * x * (1 - y),) * 3,
    "B&WTestImage(q4i4).jpg": lambda x, y: (math.floor(x * 11) / 10,) * 3 if y < 0.5 else (x,) * 3,
}
SHEETS = [
    ("SaturatedColors(q1).jpg", 0),
    ("Skintones(q2).jpg", 4),
    ("Landscapes&Gradients(q3).jpg", 8),
    ("Black&White(q4).jpg", 12),
]
SINGLES = {
    "Yellow.jpg": lambda x, y: (1.0, 1.0, 0.0),
    "Purple.jpg": lambda x, y: (0.5, 0.0, 0.5),
    "Cyan.jpg": lambda x, y: (0.0, 1.0, 1.0),
    "GrayRamp.jpg": lambda x, y: (min(255, math.floor(x * 256)) / 255,) * 3,
}

# ---------------------------------------------------------------- baseline JPEG

ZIGZAG = sorted(range(64), key=lambda i: (i // 8 + i % 8, (i // 8) if (i // 8 + i % 8) % 2 else (i % 8)))
COS = [[(math.sqrt(0.125) if u == 0 else 0.5) * math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)] for u in range(8)]
QUANT = [[2 + (u + v) for v in range(8)] for u in range(8)]  # near the look of quality 95


def huffman(symbols, length):
    """A canonical table that gives every symbol the same length (room left for the all-ones rule)."""
    bits = [0] * 16
    bits[length - 1] = len(symbols)
    codes = {s: (i, length) for i, s in enumerate(symbols)}
    return bits, symbols, codes


DC = huffman(list(range(12)), 4)
AC = huffman([0x00, 0xF0] + [(r << 4) | s for r in range(16) for s in range(1, 11)], 8)


class Bits:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def put(self, value, count):
        for i in range(count - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.n += 1
            if self.n == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)
                self.acc = self.n = 0

    def flush(self):
        while self.n:
            self.put(1, 1)


def magnitude(v):
    size = 0 if v == 0 else abs(v).bit_length()
    return size, (v if v >= 0 else v + (1 << size) - 1)


def block(plane, bx, by):
    px = [[plane[by + y][bx + x] - 128.0 for x in range(8)] for y in range(8)]
    rows = [[sum(COS[u][x] * px[y][x] for x in range(8)) for u in range(8)] for y in range(8)]
    coeff = [[sum(COS[v][y] * rows[y][u] for y in range(8)) for u in range(8)] for v in range(8)]
    return [int(round(coeff[i // 8][i % 8] / QUANT[i // 8][i % 8])) for i in ZIGZAG]


def encode(bits, coeffs, previous):
    size, value = magnitude(coeffs[0] - previous)
    code, length = DC[2][size]
    bits.put(code, length)
    bits.put(value, size)
    run = 0
    for c in coeffs[1:]:
        if c == 0:
            run += 1
            continue
        while run > 15:
            bits.put(*AC[2][0xF0])
            run -= 16
        size, value = magnitude(c)
        bits.put(*AC[2][(run << 4) | size])
        bits.put(value, size)
        run = 0
    if run:
        bits.put(*AC[2][0x00])
    return coeffs[0]


def segment(marker, payload):
    return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload


def write_jpeg(path, pixels):
    planes = [[[0.0] * W for _ in range(H)] for _ in range(3)]
    for y in range(H):
        for x in range(W):
            r, g, b = pixels[y][x]
            planes[0][y][x] = 0.299 * r + 0.587 * g + 0.114 * b
            planes[1][y][x] = 128 - 0.168736 * r - 0.331264 * g + 0.5 * b
            planes[2][y][x] = 128 + 0.5 * r - 0.418688 * g - 0.081312 * b
    bits = Bits()
    previous = [0, 0, 0]
    for by in range(0, H, 8):
        for bx in range(0, W, 8):
            for c in range(3):
                previous[c] = encode(bits, block(planes[c], bx, by), previous[c])
    bits.flush()
    quant = bytes([0]) + bytes(QUANT[i // 8][i % 8] for i in ZIGZAG)
    frame = struct.pack(">BHHB", 8, H, W, 3) + b"".join(struct.pack(">BBB", c + 1, 0x11, 0) for c in range(3))

    def table(kind, ident, spec):
        return bytes([(kind << 4) | ident]) + bytes(spec[0]) + bytes(spec[1])

    scan = bytes([3]) + b"".join(bytes([c + 1, 0x00]) for c in range(3)) + bytes([0, 63, 0])
    data = (b"\xff\xd8" + segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00") + segment(0xDB, quant) +
            segment(0xC0, frame) + segment(0xC4, table(0, 0, DC) + table(1, 0, AC)) + segment(0xDA, scan) +
            bytes(bits.out) + b"\xff\xd9")
    with open(path, "wb") as f:
        f.write(data)

# ---------------------------------------------------------------- the working space


class xyY(ctypes.Structure):
    _fields_ = [("x", ctypes.c_double), ("y", ctypes.c_double), ("Y", ctypes.c_double)]


def lcms():
    lib = ctypes.CDLL("liblcms2.so.2")
    lib.cmsBuildGamma.restype = ctypes.c_void_p
    lib.cmsBuildGamma.argtypes = [ctypes.c_void_p, ctypes.c_double]
    lib.cmsBuildParametricToneCurve.restype = ctypes.c_void_p
    lib.cmsBuildParametricToneCurve.argtypes = [ctypes.c_void_p, ctypes.c_int32, ctypes.POINTER(ctypes.c_double)]
    lib.cmsCreateRGBProfile.restype = ctypes.c_void_p
    lib.cmsCreateRGBProfile.argtypes = [ctypes.POINTER(xyY), ctypes.POINTER(xyY * 3), ctypes.c_void_p * 3]
    lib.cmsCreateLab4Profile.restype = ctypes.c_void_p
    lib.cmsCreateLab4Profile.argtypes = [ctypes.c_void_p]
    lib.cmsMLUalloc.restype = ctypes.c_void_p
    lib.cmsMLUalloc.argtypes = [ctypes.c_void_p, ctypes.c_uint32]
    lib.cmsMLUsetASCII.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p, ctypes.c_char_p]
    lib.cmsWriteTag.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_void_p]
    lib.cmsSaveProfileToFile.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    for name in ("cmsCloseProfile", "cmsMLUfree", "cmsFreeToneCurve"):
        getattr(lib, name).argtypes = [ctypes.c_void_p]
    return lib


def save(lib, profile, path, description):
    for tag, text in ((0x64657363, description), (0x63707274, b"No copyright, use freely")):
        mlu = lib.cmsMLUalloc(None, 1)
        lib.cmsMLUsetASCII(mlu, b"en", b"US", text)
        lib.cmsWriteTag(profile, tag, mlu)
        lib.cmsMLUfree(mlu)
    if not lib.cmsSaveProfileToFile(profile, path.encode()):
        sys.exit("could not write " + path)
    lib.cmsCloseProfile(profile)


def rgb_profile(lib, white, primaries, curve):
    made = lib.cmsCreateRGBProfile(ctypes.byref(white), ctypes.byref(primaries), (ctypes.c_void_p * 3)(curve, curve, curve))
    lib.cmsFreeToneCurve(curve)
    return made


def write_adobe_rgb(lib, path):
    white = xyY(0.3127, 0.3290, 1.0)
    primaries = (xyY * 3)(xyY(0.64, 0.33, 1.0), xyY(0.21, 0.71, 1.0), xyY(0.15, 0.06, 1.0))
    save(lib, rgb_profile(lib, white, primaries, lib.cmsBuildGamma(None, 563.0 / 256.0)), path, b"Adobe RGB (1998)")


def write_lstar_rgb(lib, path):
    """L* = 116 (Y)^(1/3) - 16 inverted: Y = ((L + 0.16) / 1.16)^3 above L = 0.08, L / 9.033 below."""
    white = xyY(0.3457, 0.3585, 1.0)
    primaries = (xyY * 3)(xyY(0.67, 0.33, 1.0), xyY(0.21, 0.71, 1.0), xyY(0.14, 0.08, 1.0))
    params = (ctypes.c_double * 5)(3.0, 1 / 1.16, 0.16 / 1.16, 1 / 9.033, 0.08)
    curve = lib.cmsBuildParametricToneCurve(None, 4, params)
    save(lib, rgb_profile(lib, white, primaries, curve), path, b"LStar-RGB")


def write_parametric_rgb(lib, path, white, primaries, kind, params, description):
    values = (ctypes.c_double * len(params))(*params)
    curve = lib.cmsBuildParametricToneCurve(None, kind, values)
    save(lib, rgb_profile(lib, white, (xyY * 3)(*primaries), curve), path, description)


D65 = (0.3127, 0.3290)
D50 = (0.3457, 0.3585)
# name, white, primaries, parametric curve type and parameters
DEVICE_PREVIEW_SPACES = (
    ("Apple RGB", D65, ((0.625, 0.340), (0.280, 0.595), (0.155, 0.070)), 1, (1.8,)),
    ("ColorMatch RGB", D50, ((0.630, 0.340), (0.295, 0.605), (0.150, 0.075)), 1, (1.8,)),
    # Y = X^1.8 from 1/32 up, X / 16 below
    ("ProPhoto RGB", D50, ((0.7347, 0.2653), (0.1596, 0.8404), (0.0366, 0.0001)), 4,
     (1.8, 1.0, 0.0, 1.0 / 16.0, 1.0 / 32.0)),
    ("sRGB IEC61966-2.1", D65, ((0.64, 0.33), (0.30, 0.60), (0.15, 0.06)), 4,
     (2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045)),
)


def write_device_preview_spaces(lib, defs):
    for name, white, primaries, kind, params in DEVICE_PREVIEW_SPACES:
        write_parametric_rgb(lib, os.path.join(defs, name + ".icc"), xyY(white[0], white[1], 1.0),
                             [xyY(x, y, 1.0) for x, y in primaries], kind, params, name.encode())


def write_lab(lib, path):
    save(lib, lib.cmsCreateLab4Profile(None), path, b"Lab")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
    proof = os.path.join(root, "Data", "Proof")
    defs = os.path.join(root, "Support", "Resources", "Defs")
    os.makedirs(proof, exist_ok=True)
    os.makedirs(defs, exist_ok=True)
    leaves = {name: picture(fn) for name, fn in LEAVES.items()}
    names = list(LEAVES)
    sheets = []
    for name, first in SHEETS:
        pic = sheet([leaves[n] for n in names[first:first + 4]])
        sheets.append(pic)
        write_jpeg(os.path.join(proof, name), pic)
    write_jpeg(os.path.join(proof, "Matrix(All).jpg"), sheet(sheets))
    for name, pic in leaves.items():
        write_jpeg(os.path.join(proof, name), pic)
    for name, fn in SINGLES.items():
        write_jpeg(os.path.join(proof, name), picture(fn))
    lib = lcms()
    write_adobe_rgb(lib, os.path.join(defs, "Adobe RGB (1998).icc"))
    write_lstar_rgb(lib, os.path.join(defs, "LStar-RGB.icc"))
    write_lab(lib, os.path.join(defs, "Lab.icc"))
    write_device_preview_spaces(lib, defs)


if __name__ == "__main__":
    main()
