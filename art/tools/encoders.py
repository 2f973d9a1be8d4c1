# SPDX-License-Identifier: LicenseRef-proprietary
"""Writes the pictures in the formats the program and its setup program read.
The save_ functions, and the ICO entries, also return the picture as it
reads back, for the sheet: what the program sees is what the sheet shows."""

import io
import struct

import numpy as np
from PIL import Image

from pixels import FACE_GREY, to_image


# ---------------------------------------------------------------- GIF
# Written by hand: Pillow 9.4's GIF writer remaps the palette by default and
# moves the transparent index (on the buttons 255 became 239, measured).
# With optimize=False it keeps the palette and every pixel but not the bytes:
# GIF87a for the opaque pictures, another LZW packing. This writer keeps a
# full 256-colour table with the transparent colour last, and the pictures
# already shipped regenerate byte for byte.

def lzw(indices, min_size=8):
    clear, end = 1 << min_size, (1 << min_size) + 1
    out = bytearray()
    acc = nbits = 0
    size = min_size + 1

    def emit(code):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    table = {}
    nxt = end + 1
    emit(clear)
    prefix = indices[0]
    for k in indices[1:]:
        key = (prefix << 8) | k
        code = table.get(key)
        if code is not None:
            prefix = code
            continue
        emit(prefix)
        if nxt < 4096:
            table[key] = nxt
            nxt += 1
            if nxt > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {}
            nxt = end + 1
            size = min_size + 1
        prefix = k
    emit(prefix)
    emit(end)
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out)


def write_gif(path, w, h, palette, indices, transparent=None):
    """A single-frame GIF89a with a full 256-entry global colour table."""
    assert len(palette) == 256 and len(indices) == w * h
    b = bytearray(b'GIF89a')
    b += struct.pack('<HHBBB', w, h, 0xF7, 0, 0)
    for c in palette:
        b += bytes(c)
    if transparent is not None:
        b += struct.pack('<BBBBHBB', 0x21, 0xF9, 4, 0x01, 0, transparent, 0)
    b += struct.pack('<BHHHHB', 0x2C, 0, 0, w, h, 0)
    b.append(8)
    data = lzw(list(indices))
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        b.append(len(chunk))
        b += chunk
    b += b'\x00\x3B'
    with open(path, 'wb') as f:
        f.write(b)


def build_palette(rgb, keep, slots):
    """Adaptive palette for an RGB array that holds the colours in keep exactly."""
    keep = list(dict.fromkeys(tuple(int(v) for v in c) for c in keep))
    img = Image.fromarray(rgb, 'RGB')
    q = img.quantize(colors=slots - len(keep), method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pal = q.getpalette()[:3 * (slots - len(keep))]
    adaptive = [tuple(pal[i:i + 3]) for i in range(0, len(pal), 3)]
    cols = keep + [c for c in adaptive if c not in keep]
    return cols[:slots]


def nearest(rgb, cols):
    px = rgb.reshape(-1, 3).astype(np.int32)
    pal = np.array(cols, dtype=np.int32)
    best = np.zeros(len(px), dtype=np.int64)
    bestd = np.full(len(px), 1 << 30, dtype=np.int64)
    for i, c in enumerate(pal):
        d = ((px - c) ** 2).sum(axis=1)
        better = d < bestd
        best[better] = i
        bestd[better] = d[better]
    return best


def save_gif(path, rgb, keep=(), transparent_mask=None):
    """Quantises an RGB uint8 array to 256 colours (keeping the named colours
    exact) and writes it; masked pixels go to one transparent index."""
    h, w = rgb.shape[:2]
    if transparent_mask is not None:
        opaque = rgb[~transparent_mask].reshape(1, -1, 3)
        cols = build_palette(opaque, keep, 255)
        cols = [c if c != FACE_GREY else (239, 239, 239) for c in cols]
        idx = nearest(rgb, cols)
        tindex = 255
        idx[transparent_mask.reshape(-1)] = tindex
        cols = cols + [(0, 0, 0)] * (255 - len(cols)) + [FACE_GREY]
    else:
        cols = build_palette(rgb, keep, 256)
        idx = nearest(rgb, cols)
        cols = cols + [(0, 0, 0)] * (256 - len(cols))
        tindex = None
    write_gif(path, w, h, cols, idx.astype(np.uint8).tobytes(), tindex)
    # Read it back: what the program sees is what the sheet shows.
    img = Image.open(path).convert('RGBA')
    return img


# ---------------------------------------------------------------- PNG, BMP, JPEG

def save_png(path, rgb, mask=None):
    """Lossless true colour for the pictures at scale 2; masked pixels clear."""
    h, w = rgb.shape[:2]
    rgba = np.zeros((h, w, 4), dtype=np.uint8)
    rgba[..., :3] = rgb
    rgba[..., 3] = 255
    if mask is not None:
        rgba[mask] = 0
    Image.fromarray(rgba, 'RGBA').save(path, optimize=False)
    return Image.open(path).convert('RGBA')


def save_bmp(path, arr):
    """24-bit BMP, as NSIS wants its wizard pictures."""
    img = to_image(arr, 'RGB')
    img.save(path, 'BMP')
    return Image.open(path).convert('RGBA')


def save_jpeg(path, arr):
    img = to_image(arr, 'RGB')
    img.save(path, 'JPEG', quality=94, subsampling=0, optimize=False, progressive=False)
    return Image.open(path).convert('RGBA')


# ---------------------------------------------------------------- ICO
# Written by hand: Pillow 9.4 stores every ICO entry as PNG, which Windows
# takes only for the 256 pixel image (Explorer reads the smaller ones as
# bitmaps), and with bitmap_format='bmp' it gives entries of fewer than 32
# bits an all-opaque AND mask (with unpadded rows), so their clear pixels
# read back black (measured). Here every image is true colour with alpha,
# a bitmap up to 64 pixels, PNG at 256 as Windows stores its own.

def bmp_info(w, h, bpp, image_size):
    return struct.pack('<IiiHHIIiiII', 40, w, 2 * h, 1, bpp, 0, image_size, 0, 0, 0, 0)


def and_mask(alpha_bool, w, h):
    stride = ((w + 31) // 32) * 4
    rows = []
    for y in range(h - 1, -1, -1):
        bits = bytearray(stride)
        for x in range(w):
            if alpha_bool[y, x]:
                bits[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(bits))
    return b''.join(rows)


def ico_entry_32bpp(img_arr):
    h, w = img_arr.shape[:2]
    rgba = np.asarray(to_image(img_arr))
    bgra = rgba[..., [2, 1, 0, 3]]
    xor = b''.join(bgra[y].tobytes() for y in range(h - 1, -1, -1))
    mask = and_mask(rgba[..., 3] == 0, w, h)
    data = bmp_info(w, h, 32, len(xor) + len(mask)) + xor + mask
    return (w, h, 0, 32, data), Image.fromarray(rgba, 'RGBA')


def ico_entry_png(img_arr):
    """True colour with alpha, stored as a PNG file: the large sizes."""
    h, w = img_arr.shape[:2]
    img = to_image(img_arr)
    out = io.BytesIO()
    img.save(out, 'PNG', optimize=False)
    return (w, h, 0, 32, out.getvalue()), img


def write_ico(path, entries):
    head = struct.pack('<HHH', 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    dirs, blobs = b'', b''
    for w, h, ncol, bpp, data in entries:
        dirs += struct.pack('<BBBBHHII', w % 256, h % 256, ncol, 0, 1, bpp, len(data), offset)
        offset += len(data)
        blobs += data
    with open(path, 'wb') as f:
        f.write(head + dirs + blobs)


# ---------------------------------------------------------------- CUR
# Written by hand: Pillow 9.4 reads CUR files but has no writer for them.

def write_cursor(path, rows, hot):
    """A one-image square monochrome CUR: white = XOR 1, black = XOR 0,
    transparent = AND 1."""
    size = len(rows)
    stride = (size + 31) // 32 * 4
    xor = and_ = b''
    for r in reversed(rows):
        xb, ab = bytearray(stride), bytearray(stride)
        for x, c in enumerate(r):
            if c == 'o':
                xb[x // 8] |= 0x80 >> (x % 8)
            elif c == '.':
                ab[x // 8] |= 0x80 >> (x % 8)
        xor += bytes(xb)
        and_ += bytes(ab)
    info = struct.pack('<IiiHHIIiiII', 40, size, 2 * size, 1, 1, 0, len(xor) + len(and_),
                       0, 0, 2, 0)
    pal = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    body = info + pal + xor + and_
    head = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', size, size, 2, 0, hot[0], hot[1], len(body), 22)
    data = head + entry + body
    assert len(data) == 22 + 48 + 2 * size * stride
    with open(path, 'wb') as f:
        f.write(data)
