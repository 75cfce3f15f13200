#!/usr/bin/env python3
# Golden values of the colorimeter driver tests, computed from the device descriptions
# independently of the C++ code (exact fractions for the matrix work, struct for floats).
# Run: python3 tests/data/photrix/golden.py > tests/data/photrix/golden.txt
import math
import struct
from fractions import Fraction as F

def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]

def solve(A, b):
    """Gaussian elimination with partial pivoting on exact fractions."""
    n = len(A)
    M = [[F(v) for v in row] + [F(bb)] for row, bb in zip(A, b)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(M[r][c]))
        M[c], M[p] = M[p], M[c]
        for r in range(n):
            if r != c and M[r][c] != 0:
                f = M[r][c] / M[c][c]
                M[r] = [a - f * bb for a, bb in zip(M[r], M[c])]
    return [M[i][n] / M[i][i] for i in range(n)]

def inverse(A):
    n = len(A)
    cols = [solve(A, [1 if i == j else 0 for i in range(n)]) for j in range(n)]
    return [[cols[j][i] for j in range(n)] for i in range(n)]

def regress(y, X):
    k, n = len(X), len(y)
    N = [[sum(F(X[i][p]) * F(X[j][p]) for p in range(n)) for j in range(k)] for i in range(k)]
    r = [sum(F(X[i][p]) * F(y[p]) for p in range(n)) for i in range(k)]
    return solve(N, r)

def out(name, values):
    print(name, '=', ', '.join(repr(float(v)) if not isinstance(v, int) else str(v) for v in values))

# --- matrix inverse and a small regression
A = [[4, 1, 2], [1, 3, F(1, 2)], [2, F(1, 2), 5]]
out('spd_inverse', [v for row in inverse(A) for v in row])
ys = [1.0, 2.5, 2.0, 4.5, 5.0, 7.25]
Xs = [[1, 1, 1, 1, 1, 1], [0, 1, 2, 3, 4, 5], [0, 1, 4, 9, 16, 25]]
out('regress_small', regress(ys, Xs))

# --- CIE 1931 (the published 10 nm four-decimal table, typed again here)
xbar = [0.0014,0.0042,0.0143,0.0435,0.1344,0.2839,0.3483,0.3362,0.2908,0.1954,0.0956,0.0320,0.0049,0.0093,0.0633,0.1655,0.2904,0.4334,0.5945,0.7621,0.9163,1.0263,1.0622,1.0026,0.8544,0.6424,0.4479,0.2835,0.1649,0.0874,0.0468,0.0227,0.0114,0.0058,0.0029,0.0014,0.0007,0.0003,0.0002,0.0001,0.0000]
ybar = [0.0000,0.0001,0.0004,0.0012,0.0040,0.0116,0.0230,0.0380,0.0600,0.0910,0.1390,0.2080,0.3230,0.5030,0.7100,0.8620,0.9540,0.9950,0.9950,0.9520,0.8700,0.7570,0.6310,0.5030,0.3810,0.2650,0.1750,0.1070,0.0610,0.0320,0.0170,0.0082,0.0041,0.0021,0.0010,0.0005,0.0002,0.0001,0.0001,0.0000,0.0000]
zbar = [0.0065,0.0201,0.0679,0.2074,0.6456,1.3856,1.7471,1.7721,1.6692,1.2876,0.8130,0.4652,0.2720,0.1582,0.0782,0.0422,0.0203,0.0087,0.0039,0.0021,0.0017,0.0011,0.0008,0.0003,0.0002,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000]
cmf = [xbar, ybar, zbar]
nm = [380 + 10 * i for i in range(41)]

# Sensitivity words of the test devices: channel c a Gaussian at centre c, 40 nm wide.
def words(centres, peak):
    return [[int(round(peak * math.exp(-((l - c) / 40.0) ** 2))) for l in nm] for c in centres]

def fit(sens, scale, weighting=None):
    w = weighting or [1.0] * 41
    X = [[s * wl for s, wl in zip(ch, w)] for ch in sens]
    return [regress([cmf[c][p] * w[p] * scale * 683.0 for p in range(41)], X) for c in range(3)]

# Version 10: seven channels, stored words / 100, spectral scale word 50000.
v10_centres = [420, 460, 500, 540, 580, 620, 660]
v10_words = words(v10_centres, 20000)
v10_sens = [[w / 100.0 for w in ch] for ch in v10_words]
v10_scale = f32(50000 / 100000.0)
v10_coeff = fit(v10_sens, v10_scale)
out('v10_level1', [v for row in v10_coeff for v in row])
# The same device with the weighting of kZB_WG_RGBLED (type 6) on both the curves and the target.
wg_rgbled = [0.0000,0.0010,0.0000,0.0000,0.0043,0.0181,0.0435,0.0736,0.0586,0.0378,0.0255,0.0242,0.0348,0.0546,0.0705,0.0703,0.0574,0.0423,0.0296,0.0200,0.0140,0.0132,0.0192,0.0319,0.0551,0.0938,0.0961,0.0420,0.0188,0.0103,0.0073,0.0063,0.0062,0.0061,0.0060,0.0059,0.0064,0.0069,0.0075,0.0081,0.0088]
out('v10_level1_wg_rgbled', [v for row in fit(v10_sens, v10_scale, wg_rgbled) for v in row])

def decode(data, version, t):
    le24 = lambda o: data[o] | data[o + 1] << 8 | data[o + 2] << 16
    A = [le24(3 * j) * 65 >> 3 for j in range(8)]
    B = [le24(24 + 3 * j) * 65 >> 3 for j in range(8)]
    C = [le24(48 + 3 * j) for j in range(8)]
    table = {5: [0,1,2,3,4,5,6,7], 10: [1,1,0,5,2,7,6,4]}.get(version, [0,0,1,2,5,6,7,4])
    counts = [C[j] for j in table]
    times = [A[j] - B[j] if C[j] else t for j in table]
    if version == 5:
        counts[4:] = [0] * 4
        times[:4] = [t] * 4
        times[4:] = [0] * 4
    return counts, times

def counts_bytes(A, B, C):
    b = bytearray()
    for arr in (A, B, C):
        for v in arr:
            b += bytes([v & 255, v >> 8 & 255, v >> 16 & 255])
    return bytes(b)

def rates(counts, times, n):
    r = []
    for i in range(n):
        s = f32(times[i] / 1000000.0)
        r.append(0.0 if counts[i] == 0 or s <= 0 else (counts[i] - 1) / s)
    return r

def level2(xyz, rows):
    a, b, c = xyz
    terms = [a, b, c, a * b, a * c, b * c, a * a, b * b, c * c]
    return [sum(k * t for k, t in zip(row, terms)) for row in rows]

T = 300 * 1000000 // 60
v10_A = [615385, 615385, 600000, 0, 615385, 615385, 615385, 615385]
v10_B = [0, 1000, 0, 0, 2000, 0, 0, 0]
v10_C = [120000, 250000, 90000, 0, 40000, 60000, 30000, 20000]
data = counts_bytes(v10_A, v10_B, v10_C)
counts, times = decode(data, 10, T)
out('v10_counts', counts)
out('v10_times', times)
r = rates(counts, times, 8)
l1 = [float(sum(v10_coeff[row][k] * F(r[1 + k]) for k in range(7))) for row in range(3)]
L2 = [[1, 0, 0.25, 0, 0, 0, 0, 0, 0], [0, 1, 0, 0, 0, 0, 0, 0, 0], [0, 0, 1, 0, 0, 0, 0, 0, 2.0 ** -20]]
xyz = level2(l1, L2)
out('v10_xyz_thousandths', [int(v * 1000) for v in xyz])

# Version 5: four channels from 200 (words / 10), gain 16, scale byte 8, dark bytes / 10.
v5_words = words([450, 520, 580, 640], 3000)
v5_sens = [[w / 10.0 for w in ch] for ch in v5_words]
v5_scale = f32(40000 / 100000.0)
v5_coeff = fit(v5_sens, v5_scale)
out('v5_level1', [v for row in v5_coeff for v in row])
v5_C = [50000, 65000, 30000, 12000, 0, 0, 0, 0]
data = counts_bytes([0] * 8, [0] * 8, v5_C)
counts, times = decode(data, 5, T)
dark = [d / 10.0 for d in (20, 30, 40, 50)]
r = [x - d for x, d in zip(rates(counts, times, 4), dark)]
l1 = [float(sum(v5_coeff[row][k] * F(r[k]) for k in range(4))) * 8 / 16 for row in range(3)]
ident = [[1 if i == row else 0 for i in range(9)] for row in range(3)]
out('v5_xyz_thousandths', [int(v * 1000) for v in level2(l1, ident)])

# Lux: TSL2561 integer formula, T/FN/CL package.
KBM_CS = [(0x0043,0x0204,0x01ad),(0x0085,0x0228,0x02c1),(0x00c8,0x0253,0x0363),(0x010a,0x0282,0x03df),(0x014d,0x0177,0x01dd),(0x019a,0x0101,0x0127),(0x029a,0x0037,0x002b)]
KBM_T = [(0x0040,0x01f2,0x01be),(0x0080,0x0214,0x02d1),(0x00c0,0x023f,0x037b),(0x0100,0x0270,0x03fe),(0x0138,0x016f,0x01fc),(0x019a,0x00d2,0x00fb),(0x029a,0x0018,0x0012)]
def lux(gain, tint, ch0, ch1, package=0):
    scale = {0: 0x7517, 1: 0x0FE7}.get(tint, 1 << 10)
    if not gain:
        scale <<= 4
    c0 = ch0 * scale >> 10
    c1 = ch1 * scale >> 10
    ratio = ((c1 << 10) // c0 + 1) >> 1 if c0 else 0
    b, m = 0, 0
    for k, bb, mm in (KBM_CS if package else KBM_T):
        if ratio <= k:
            b, m = bb, mm
            break
    temp = max(c0 * b - c1 * m, 0)
    return ((temp + (1 << 13)) >> 14) & 0xFFFF
for case in [(1, 2, 1000, 200), (0, 2, 1000, 200), (1, 0, 5000, 2500), (1, 1, 300, 290), (1, 2, 4000, 100), (1, 2, 0, 0), (0, 0, 1, 65535)]:
    out('lux %d %d %d %d' % case, [lux(*case)])
# Every segment of both packages, and a ratio right on a segment's limit (5000/40000 gives 64).
for package in (0, 1):
    for ch1 in (4000, 5000, 8000, 12000, 18000, 22000, 28000, 40000, 56000):
        out('lux segment %d %d' % (package, ch1), [lux(1, 2, 40000, ch1, package)])

# ZentyrD: 3x3 float matrix on dark-corrected counts, in single precision.
md = [f32(v) for v in (0.5, 0.25, 0.125, 0.1, 1.5, 0.2, 0.05, 0.1, 2.0)]
cd = [1200, 3400, 100, 999]
dd = [20, 40, 255, 5]
d = [f32(c - k) for c, k in zip(cd, dd)]
X = f32(f32(f32(md[0] * d[0]) + f32(md[1] * d[1])) + f32(md[2] * d[2]))
Y = f32(f32(f32(md[3] * d[0]) + f32(md[4] * d[1])) + f32(md[5] * d[2]))
Z = f32(f32(f32(md[6] * d[0]) + f32(md[7] * d[1])) + f32(md[8] * d[2]))
out('zentyrd_xyz', [X, Y, Z])

# ZentyrF: 6x3 matrix, per-output scale and offset, in double precision.
mf = [[f32(0.01 * (j + 1) * (k + 1)) for k in range(3)] for j in range(6)]
scale = [f32(1.5), f32(2.0), f32(0.5)]
offset = [f32(0.25), f32(-1.0), f32(0.0)]
cf = [1000, 2000, 50, 4000, 500, 600]
df = [10, 20, 60, 30, 40, 50]
for display in (2, 5):
    v = [float(c - k) if c > k else 0.0 for c, k in zip(cf, df)]
    if display == 5:
        v[3:] = [1.0, 1.0, 1.0]
    s = [sum(v[j] * mf[j][k] for j in range(6)) for k in range(3)]
    out('zentyrf_xyz display %d' % display, [s[k] * scale[k] + offset[k] for k in range(3)])
