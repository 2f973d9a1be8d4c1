# SPDX-License-Identifier: LicenseRef-proprietary
"""Pictures as float arrays of premultiplied RGBA in 0..1, so that layers
composite and downsample without dark fringes."""

import math

import numpy as np
from PIL import Image

# The windows' face: what shows through a picture's clear corners.
FACE_GREY = (240, 240, 240)


def premul(img):
    a = np.asarray(img.convert('RGBA'), dtype=np.float64) / 255.0
    a[..., :3] *= a[..., 3:4]
    return a


def to_image(arr, mode='RGBA'):
    a = arr.copy()
    alpha = a[..., 3:4]
    with np.errstate(invalid='ignore', divide='ignore'):
        a[..., :3] = np.where(alpha > 0, a[..., :3] / np.maximum(alpha, 1e-9), 0)
    a = np.clip(np.rint(a * 255.0), 0, 255).astype(np.uint8)
    img = Image.fromarray(a, 'RGBA')
    return img if mode == 'RGBA' else img.convert(mode)


def over(top, bottom):
    return top + bottom * (1.0 - top[..., 3:4])


def reduce(arr, f):
    h, w = arr.shape[0] // f, arr.shape[1] // f
    return arr[:h * f, :w * f].reshape(h, f, w, f, 4).mean(axis=(1, 3))


def shift(arr, dx, dy):
    out = np.zeros_like(arr)
    h, w = arr.shape[:2]
    ys, yd = (slice(0, h - dy), slice(dy, h)) if dy >= 0 else (slice(-dy, h), slice(0, h + dy))
    xs, xd = (slice(0, w - dx), slice(dx, w)) if dx >= 0 else (slice(-dx, w), slice(0, w + dx))
    out[yd, xd] = arr[ys, xs]
    return out


def blur(arr, radius):
    """Gaussian blur of a premultiplied array (separable, edges clamped)."""
    if radius <= 0:
        return arr
    r = int(math.ceil(radius * 3))
    k = np.exp(-0.5 * (np.arange(-r, r + 1) / radius) ** 2)
    k /= k.sum()
    out = arr
    for axis in (0, 1):
        pad = [(0, 0)] * arr.ndim
        pad[axis] = (r, r)
        p = np.pad(out, pad, mode='edge')
        acc = np.zeros_like(out)
        n = out.shape[axis]
        for i, kv in enumerate(k):
            sl = [slice(None)] * arr.ndim
            sl[axis] = slice(i, i + n)
            acc += kv * p[tuple(sl)]
        out = acc
    return out


def lerp(c1, c2, t):
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))
