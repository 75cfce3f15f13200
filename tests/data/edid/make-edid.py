#!/usr/bin/env python3
"""Writes the EDID fixtures: our own made-up monitors, with valid checksums."""
import struct


def manufacturer(code):
    value = 0
    for letter in code:
        value = (value << 5) | (ord(letter) - ord('A') + 1)
    return struct.pack('>H', value)


def timing(width, height, clock_khz10, hblank, vblank, width_mm, height_mm):
    # A detailed timing descriptor with simple, consistent blanking.
    d = bytearray(18)
    struct.pack_into('<H', d, 0, clock_khz10)
    d[2] = width & 0xFF
    d[3] = hblank & 0xFF
    d[4] = ((width >> 8) << 4) | (hblank >> 8)
    d[5] = height & 0xFF
    d[6] = vblank & 0xFF
    d[7] = ((height >> 8) << 4) | (vblank >> 8)
    d[8], d[9], d[10], d[11] = 48, 32, 0x35, 0  # h front porch, h sync, v porch/sync
    d[12] = width_mm & 0xFF
    d[13] = height_mm & 0xFF
    d[14] = ((width_mm >> 8) << 4) | (height_mm >> 8)
    d[17] = 0x1E  # digital separate sync, both positive
    return bytes(d)


def text(tag, value):
    body = value.encode('ascii')[:13]
    if len(body) < 13:
        body += b'\n' + b' ' * (12 - len(body))
    return bytes([0, 0, 0, tag, 0]) + body


def range_limits():
    return bytes([0, 0, 0, 0xFD, 0, 50, 75, 30, 83, 17, 0, 0x0A]) + b' ' * 6


def dummy():
    return bytes([0, 0, 0, 0x10, 0]) + bytes(13)


def edid(vendor, product, serial, week, year, size_cm, descriptors):
    b = bytearray(b'\x00\xff\xff\xff\xff\xff\xff\x00')
    b += manufacturer(vendor) + struct.pack('<HI', product, serial) + bytes([week, year - 1990])
    b += bytes([1, 4, 0xA5, size_cm[0], size_cm[1], 120, 0x06])
    b += bytes([0xEE, 0x91, 0xA3, 0x54, 0x4C, 0x99, 0x26, 0x0F, 0x50, 0x54])  # sRGB-like primaries
    b += bytes([0, 0, 0]) + b'\x01\x01' * 8
    for d in descriptors:
        b += d
    b += bytes([0])
    b += bytes([(-sum(b)) & 0xFF])
    assert len(b) == 128 and sum(b) % 256 == 0
    return bytes(b)


desktop = edid('ZTR', 0x5A21, 16909060, 12, 2022, (60, 34), [
    timing(1920, 1080, 14850, 280, 45, 598, 336), text(0xFC, 'Zentyr D27'),
    text(0xFF, 'ZD27-000123'), range_limits()])
laptop = edid('QVL', 0x1403, 23, 40, 2021, (34, 19), [
    timing(1920, 1080, 14850, 280, 45, 344, 194), text(0xFE, 'QVL'),
    text(0xFC, 'QVL Panel 156'), dummy()])
no_serial = edid('ORV', 0x0101, 0, 1, 2020, (52, 29), [
    timing(1920, 1080, 14850, 280, 45, 521, 293), text(0xFC, 'Orvanta 24'), range_limits(), dummy()])
# A model whose every unit reports the serial 0x01010101, with no serial descriptor.
twin = edid('ZTR', 0x5A24, 0x01010101, 30, 2023, (53, 30), [
    timing(1920, 1080, 14850, 280, 45, 527, 296), text(0xFC, 'Zentyr D24'), range_limits(), dummy()])

for name, data in [('desktop-monitor.bin', desktop), ('laptop-panel.bin', laptop),
                   ('no-serial.bin', no_serial), ('truncated-block.bin', desktop[:100]),
                   ('twin-monitor.bin', twin)]:
    with open(name, 'wb') as f:
        f.write(data)
