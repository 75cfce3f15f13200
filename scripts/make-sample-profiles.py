#!/usr/bin/env python3
"""Writes the sample output profiles of "resources/Sample Profiles" (ours, made from a simple
print model, through Little CMS 2 over ctypes; no other package).

Each profile is an RGB printer profile (class prtr, PCS Lab) whose A2B0 takes device RGB
through sRGB to L*a*b* and then onto a paper: the paper's white and black lightness, its tint
and how much chroma the inks keep. B2A0 is the exact inverse, clipped to the device range.

    scripts/make-sample-profiles.py [output folder]
"""
import ctypes
import os
import sys

lcms = ctypes.CDLL("liblcms2.so.2")

# The papers: name, white L*, black L*, paper a*, b*, chroma kept.
PAPERS = [
    ("Orvanta Glossy Photo", 96.0, 6.0, 0.0, -1.5, 0.95),
    ("Orvanta Matte Fine Art", 93.0, 16.0, 0.5, 3.0, 0.78),
    ("Orvanta Uncoated Office", 91.0, 24.0, 0.0, 1.0, 0.62),
]
GRID = 17


def sig(text):
    return int.from_bytes(text.encode("ascii"), "big")


class CIELab(ctypes.Structure):
    _fields_ = [("L", ctypes.c_double), ("a", ctypes.c_double), ("b", ctypes.c_double)]


class CIEXYZ(ctypes.Structure):
    _fields_ = [("X", ctypes.c_double), ("Y", ctypes.c_double), ("Z", ctypes.c_double)]


TYPE_RGB_DBL = (1 << 22) | (4 << 16) | (3 << 3)
TYPE_Lab_DBL = (1 << 22) | (10 << 16) | (3 << 3)
RELATIVE = 1
SAMPLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(ctypes.c_uint16), ctypes.POINTER(ctypes.c_uint16),
                           ctypes.c_void_p)

for name, restype in [("cmsCreateProfilePlaceholder", ctypes.c_void_p), ("cmsCreate_sRGBProfile", ctypes.c_void_p),
                      ("cmsCreateLab4Profile", ctypes.c_void_p), ("cmsCreateTransform", ctypes.c_void_p),
                      ("cmsPipelineAlloc", ctypes.c_void_p), ("cmsStageAllocCLut16bit", ctypes.c_void_p),
                      ("cmsMLUalloc", ctypes.c_void_p), ("cmsD50_XYZ", ctypes.c_void_p)]:
    getattr(lcms, name).restype = restype
lcms.cmsCreateTransform.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_void_p, ctypes.c_uint32,
                                    ctypes.c_uint32, ctypes.c_uint32]
lcms.cmsDoTransform.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint32]
lcms.cmsPipelineAlloc.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_uint32]
lcms.cmsStageAllocCLut16bit.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_uint32, ctypes.c_uint32,
                                        ctypes.c_void_p]
lcms.cmsStageSampleCLut16bit.argtypes = [ctypes.c_void_p, SAMPLER, ctypes.c_void_p, ctypes.c_uint32]
lcms.cmsPipelineInsertStage.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_void_p]
lcms.cmsWriteTag.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_void_p]
lcms.cmsMLUalloc.argtypes = [ctypes.c_void_p, ctypes.c_uint32]
lcms.cmsMLUsetASCII.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p, ctypes.c_char_p]
lcms.cmsFloat2LabEncoded.argtypes = [ctypes.POINTER(ctypes.c_uint16), ctypes.POINTER(CIELab)]
lcms.cmsLabEncoded2Float.argtypes = [ctypes.POINTER(CIELab), ctypes.POINTER(ctypes.c_uint16)]
lcms.cmsLab2XYZ.argtypes = [ctypes.c_void_p, ctypes.POINTER(CIEXYZ), ctypes.POINTER(CIELab)]
for name in ["cmsSetDeviceClass", "cmsSetColorSpace", "cmsSetPCS", "cmsSetHeaderRenderingIntent",
             "cmsSetHeaderManufacturer"]:
    getattr(lcms, name).argtypes = [ctypes.c_void_p, ctypes.c_uint32]
lcms.cmsSaveProfileToFile.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
lcms.cmsCloseProfile.argtypes = [ctypes.c_void_p]
lcms.cmsDeleteTransform.argtypes = [ctypes.c_void_p]
lcms.cmsMLUfree.argtypes = [ctypes.c_void_p]
lcms.cmsPipelineFree.argtypes = [ctypes.c_void_p]

srgb = lcms.cmsCreate_sRGBProfile()
lab = lcms.cmsCreateLab4Profile(None)
to_lab = lcms.cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, RELATIVE, 0)
to_rgb = lcms.cmsCreateTransform(lab, TYPE_Lab_DBL, srgb, TYPE_RGB_DBL, RELATIVE, 0)


def transform(handle, values):
    source = (ctypes.c_double * 3)(*values)
    target = (ctypes.c_double * 3)()
    lcms.cmsDoTransform(handle, source, target, 1)
    return list(target)


def clamp(value, low, high):
    return max(low, min(high, value))


def clut(sampler):
    stage = lcms.cmsStageAllocCLut16bit(None, GRID, 3, 3, None)
    keep = SAMPLER(sampler)
    if not lcms.cmsStageSampleCLut16bit(stage, keep, None, 0):
        raise RuntimeError("sampling failed")
    pipeline = lcms.cmsPipelineAlloc(None, 3, 3)
    lcms.cmsPipelineInsertStage(pipeline, 1, stage)  # cmsAT_END
    return pipeline


def text_tag(profile, tag, text):
    mlu = lcms.cmsMLUalloc(None, 1)
    lcms.cmsMLUsetASCII(mlu, b"en", b"US", text.encode("ascii"))
    lcms.cmsWriteTag(profile, sig(tag), mlu)
    lcms.cmsMLUfree(mlu)


def make(folder, name, white, black, tint_a, tint_b, chroma):
    def onto_paper(L, a, b):
        share = clamp(L, 0.0, 100.0) / 100.0
        return black + (white - black) * share, a * chroma + tint_a * share, b * chroma + tint_b * share

    def forward(inputs, outputs, _):
        rgb = [inputs[i] / 65535.0 for i in range(3)]
        L, a, b = onto_paper(*transform(to_lab, rgb))
        encoded = (ctypes.c_uint16 * 3)()
        lcms.cmsFloat2LabEncoded(encoded, ctypes.byref(CIELab(L, a, b)))
        for i in range(3):
            outputs[i] = encoded[i]
        return 1

    def inverse(inputs, outputs, _):
        value = CIELab()
        lcms.cmsLabEncoded2Float(ctypes.byref(value), (ctypes.c_uint16 * 3)(inputs[0], inputs[1], inputs[2]))
        L = clamp((value.L - black) / (white - black) * 100.0, 0.0, 100.0)
        share = L / 100.0
        a = (value.a - tint_a * share) / chroma
        b = (value.b - tint_b * share) / chroma
        rgb = transform(to_rgb, [L, a, b])
        for i in range(3):
            outputs[i] = int(round(clamp(rgb[i], 0.0, 1.0) * 65535))
        return 1

    profile = lcms.cmsCreateProfilePlaceholder(None)
    lcms.cmsSetDeviceClass(profile, sig("prtr"))
    lcms.cmsSetColorSpace(profile, sig("RGB "))
    lcms.cmsSetPCS(profile, sig("Lab "))
    lcms.cmsSetHeaderRenderingIntent(profile, RELATIVE)
    lcms.cmsSetHeaderManufacturer(profile, sig("ORVA"))
    text_tag(profile, "desc", name)
    text_tag(profile, "cprt", "Copyright Orvanta. Sample profile, free to use.")
    paper = CIEXYZ()
    lcms.cmsLab2XYZ(None, ctypes.byref(paper), ctypes.byref(CIELab(*onto_paper(100.0, 0.0, 0.0))))
    lcms.cmsWriteTag(profile, sig("wtpt"), ctypes.byref(paper))
    for tag, sampler in (("A2B0", forward), ("B2A0", inverse)):
        pipeline = clut(sampler)
        lcms.cmsWriteTag(profile, sig(tag), pipeline)
        lcms.cmsPipelineFree(pipeline)
    path = os.path.join(folder, name + ".icc")
    if not lcms.cmsSaveProfileToFile(profile, path.encode()):
        raise RuntimeError("could not write " + path)
    lcms.cmsCloseProfile(profile)
    print(path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "Sample Profiles")
    os.makedirs(folder, exist_ok=True)
    for paper in PAPERS:
        make(folder, *paper)


if __name__ == "__main__":
    main()
