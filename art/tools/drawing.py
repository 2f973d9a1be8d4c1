# SPDX-License-Identifier: LicenseRef-proprietary
"""Draws every picture from the sources in art/src: the button and tab faces,
the result pictures' tile, the banners, the icon and the hand cursor. Those
made at two scales take the scale k: at k = 2 they are drawn anew at twice
the pixels, not enlarged."""

import functools
import io
import math
import os
import re
import subprocess

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from pixels import FACE_GREY, blur, lerp, over, premul, reduce, shift, to_image

SRC = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'src')

TAHOMA = '/usr/share/wine/fonts/tahoma.ttf'
BLOCK = '/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf'
SCRIPT = '/usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf'
SERIF_BOLD = '/usr/share/fonts/opentype/urw-base35/C059-Bold.otf'


# ---------------------------------------------------------------- SVG

def svg_source(name):
    with open(os.path.join(SRC, name), encoding='utf-8') as f:
        return f.read()


def render_svg(text, w, h, ss=4):
    """Renders SVG text at w x h through rsvg-convert, supersampled ss times."""
    png = subprocess.run(['rsvg-convert', '-w', str(w * ss), '-h', str(h * ss)],
                         input=text.encode('utf-8'), stdout=subprocess.PIPE,
                         check=True).stdout
    return reduce(premul(Image.open(io.BytesIO(png))), ss)


def with_view(text, view, hide=()):
    """The same drawing seen through another viewBox, some groups hidden."""
    text = re.sub(r'viewBox="[^"]*"', 'viewBox="%s"' % view, text, count=1)
    text = re.sub(r'width="[^"]*"', 'width="100"', text, count=1)
    text = re.sub(r'height="[^"]*"', 'height="100"', text, count=1)
    if hide:
        css = '<style>%s{display:none}</style>' % ','.join('#' + h for h in hide)
        text = text.replace('</svg>', css + '</svg>')
    return text


# ---------------------------------------------------------------- text


def caption_coverage(text, w, h, cap_top, k=1):
    """Per-channel coverage of a caption in Tahoma, capitals 9 px high at
    scale k = 1, centred, with colour-fringed (subpixel) anti-aliasing as on
    an LCD."""
    s = 3
    font = ImageFont.truetype(TAHOMA, 37 * k)    # capitals 27 px at 3x = 9 px
    cap = font.getbbox('Н')
    big = Image.new('L', (w * s + 6, h * s), 0)
    adv = font.getlength(text)
    x0 = (w * s + 6) / 2.0 - adv / 2.0
    y0 = cap_top * s - cap[1]
    ImageDraw.Draw(big).text((x0, y0), text, font=font, fill=255)
    m = np.asarray(big, dtype=np.float64) / 255.0
    m = m.reshape(h, s, w * s + 6).mean(axis=1)          # vertical: plain AA
    fir = np.array([1, 2, 3, 2, 1]) / 9.0                 # horizontal: subpixel
    f = np.zeros_like(m)
    for i, weight in enumerate(fir):
        f += weight * np.roll(m, i - 2, axis=1)
    f = f[:, 3:3 + w * s]
    cov = np.stack([f[:, 0::3], f[:, 1::3], f[:, 2::3]], axis=-1)
    return np.clip(cov, 0, 1)


def ink_caption(rgb, text, cap_top, k=1):
    """Draws a black caption onto an opaque float RGB array (0..1)."""
    h, w = rgb.shape[:2]
    cov = caption_coverage(text, w, h, cap_top * k, k)
    return rgb * (1 - cov)


# ---------------------------------------------------------------- shapes

def sample_grid(w, h, n=8):
    o = (np.arange(n) + 0.5) / n
    ys = (np.arange(h)[:, None] + o[None, :]).reshape(-1)
    xs = (np.arange(w)[:, None] + o[None, :]).reshape(-1)
    return np.meshgrid(xs, ys)


def coverage(sdf, w, h, n=8):
    """Fraction of each pixel inside a signed-distance shape (negative inside)."""
    X, Y = sample_grid(w, h, n)
    inside = (sdf(X, Y) <= 0).astype(np.float64)
    return inside.reshape(h, n, w, n).mean(axis=(1, 3))


def rounded_box(x0, y0, x1, y1, rt, rb):
    """Signed distance to a box with top corners of radius rt, bottom rb."""
    def f(X, Y):
        r = np.where(Y < (y0 + y1) / 2, rt, rb)
        cx = np.clip(X, x0 + r, x1 - r)
        cy = np.clip(Y, y0 + r, y1 - r)
        dx, dy = X - cx, Y - cy
        d_round = np.hypot(dx, dy) - r
        d_box = np.maximum.reduce([x0 - X, X - x1, y0 - Y, Y - y1])
        in_corner = ((X < x0 + r) | (X > x1 - r)) & ((Y < y0 + r) | (Y > y1 - r))
        return np.where(in_corner, d_round, d_box)
    return f


def corner_mask(w, h, r, rows_top, rows_bottom):
    """Transparent corner pixels: outside circles of radius r, row by row.
    rows_* limit how many rows from each edge are cut."""
    m = np.zeros((h, w), dtype=bool)
    for y in range(h):
        from_top = y < h / 2
        k = y if from_top else h - 1 - y
        limit = rows_top if from_top else rows_bottom
        if k >= limit:
            continue
        py = k + 0.5
        for x in range(w // 2):
            px = x + 0.5
            if px < r and py < r and (px - r) ** 2 + (py - r) ** 2 > r * r:
                m[y, x] = m[y, w - 1 - x] = True
    return m


# ---------------------------------------------------------------- faces

# Pictures at scale k = 2 are drawn anew at twice the pixels, not enlarged.
# Row y of such a picture lies in design row y // k; smooth gradients take
# the design position of its centre, which at k = 1 is y itself.

def design_rows(h, k):
    ys = np.arange(h * k)
    return ys // k, (ys + 0.5) / k - 0.5


# Button blues: lower-half top/bottom, outline top/bottom, highlight tint.
BUTTON_LOOKS = {
    'normal':  dict(low=(167, 210, 255), low2=(187, 220, 255),
                    line_top=(155, 204, 255), line_bot=(67, 118, 169)),
    'hover':   dict(low=(153, 204, 255), low2=(176, 214, 255),
                    line_top=(128, 184, 245), line_bot=(32, 83, 134)),
    'pressed': dict(low=(136, 187, 238), low2=(158, 202, 245),
                    line_top=(104, 160, 222), line_bot=(17, 68, 119)),
}
# The Ok faces of the About window go one step further when pressed.
OK_LOOKS = dict(BUTTON_LOOKS)
OK_LOOKS['pressed'] = dict(BUTTON_LOOKS['pressed'], low=(129, 180, 231), low2=(152, 196, 240))

BUTTON_W, BUTTON_H = 98, 24
# Eleven pixels of radius give the round-ended capsule; the bottom corners
# leave their seventh row uncut so that the four corners hold 98 pixels.
def button_mask(k=1):
    return corner_mask(BUTTON_W * k, BUTTON_H * k, 11 * k, 8 * k, 7 * k)


assert button_mask().sum() == 98


def button_face(text, look, k=1):
    h0 = BUTTON_H
    w, h = BUTTON_W * k, BUTTON_H * k
    outer = coverage(rounded_box(0, 0, w, h, 11 * k, 11 * k), w, h)
    inner = coverage(rounded_box(k, k, w - k, h - k, 10 * k, 10 * k), w, h)
    ring = outer - inner
    rows, ys = design_rows(h0, k)
    # Fill: a white highlight over the upper half, blue below, lightening
    # towards the bottom where the light bounces back.
    fill = np.zeros((h, 3))
    for y in range(h):
        if rows[y] < 12:
            t = max(0.0, ys[y]) / 11.0
            fill[y] = lerp((255, 255, 255), lerp((255, 255, 255), look['low2'], 0.35), t ** 2)
        elif rows[y] <= 13:
            fill[y] = look['low']
        else:
            fill[y] = lerp(look['low'], look['low2'], min(1.0, max(0.0, ys[y] - 13) / 8.0))
    line = np.zeros((h, 3))
    for y in range(h):
        t = (max(0.0, ys[y]) / (h0 - 1.0)) ** 1.6
        line[y] = lerp(look['line_top'], look['line_bot'], t)
    line[rows == h0 - 1] = look['line_bot']
    fill_rgb = np.repeat(fill[:, None, :], w, axis=1)
    # A softer gloss: the highlight keeps clear of the ends by a pixel.
    gloss = coverage(rounded_box(2.5 * k, 1.5 * k, w - 2.5 * k, 12.5 * k, 9 * k, 3 * k), w, h)
    blue_top = np.array(lerp(look['low'], look['line_top'], 0.5))
    upper = rows[:, None] < 12
    fill_rgb = np.where(upper[..., None],
                        fill_rgb * gloss[..., None] + blue_top * (1 - gloss[..., None]),
                        fill_rgb)
    line_rgb = np.repeat(line[:, None, :], w, axis=1)
    bg = np.array(FACE_GREY, dtype=np.float64)
    rgb = (fill_rgb * inner[..., None] + line_rgb * ring[..., None]
           + bg * (1 - outer)[..., None]) / 255.0
    cap_top = 7
    rgb = ink_caption(rgb, text, cap_top, k)
    out = np.clip(np.rint(rgb * 255), 0, 255).astype(np.uint8)
    keep = [look['low'], look['line_bot'], look['line_top'], (0, 0, 0)]
    return out, keep, button_mask(k)


TAB_W, TAB_H, TAB_R = 129, 23, 8
TAB_LOOKS = {
    'open': dict(top=(33, 74, 132), right=(8, 41, 90), left=(115, 173, 206),
                 band1=(156, 197, 255), band2=(156, 230, 247), below=(247, 255, 247)),
    'closed': dict(top=(90, 140, 197), right=(90, 140, 197), left=(90, 140, 197),
                   band1=(206, 239, 247), band2=(197, 222, 247), below=(255, 255, 255)),
}


def tab_mask(k=1):
    return corner_mask(TAB_W * k, TAB_H * k, TAB_R * k, TAB_R * k, 0)


def tab_face(text, look, k=1):
    w, h, r = TAB_W * k, TAB_H * k, TAB_R * k
    # The shape runs past the bottom row: the tab is open towards the panel.
    outer = coverage(rounded_box(0, 0, w, h + 4 * k, r, 0), w, h)
    inner = coverage(rounded_box(k, k, w - k, h + 4 * k, r - k, 0), w, h)
    ring = outer - inner
    rows, ys = design_rows(TAB_H, k)
    fill = np.zeros((h, 3))
    for y in range(h):
        if rows[y] <= 10:
            fill[y] = lerp(look['band1'], look['band2'], max(0.0, (ys[y] - 1) / 9.0))
        else:
            fill[y] = look['below']
    fill_rgb = np.repeat(fill[:, None, :], w, axis=1)
    X, Y = np.meshgrid(np.arange(w) + 0.5, np.arange(h) + 0.5)
    # Outline colour by side: the corner arcs turn from the side's colour
    # into the top's.
    top, left, right = (np.array(look[side], dtype=np.float64) for side in ('top', 'left', 'right'))
    ang_l = np.clip(np.arctan2(r - Y, r - X) / (math.pi / 2), 0, 1)      # 0 side .. 1 top
    ang_r = np.clip(np.arctan2(r - Y, X - (w - r)) / (math.pi / 2), 0, 1)
    t_l = np.where(Y < r, ang_l, 0.0)[..., None]
    t_r = np.where(Y < r, ang_r, 0.0)[..., None]
    line = np.where((X < w / 2)[..., None], left * (1 - t_l) + top * t_l,
                    right * (1 - t_r) + top * t_r)
    line[0:k, r:w - r] = top
    bg = np.array(FACE_GREY, dtype=np.float64)
    rgb = (fill_rgb * inner[..., None] + line * ring[..., None]
           + bg * (1 - outer)[..., None]) / 255.0
    rgb = ink_caption(rgb, text, 7, k)
    out = np.clip(np.rint(rgb * 255), 0, 255).astype(np.uint8)
    keep = [look[c] for c in ('top', 'right', 'left', 'band1', 'band2', 'below')] + [(0, 0, 0)]
    return out, keep, tab_mask(k)


# ---------------------------------------------------------------- tile

TILE_TOP = (242, 248, 255)
TILE_LOW = (178, 215, 255)
TILE_BAND1 = (68, 123, 178)
TILE_BAND2 = (43, 98, 156)
TILE_LEFT = (70, 157, 255)
TILE_RIGHT = (21, 112, 232)
TILE_KEEP = [TILE_TOP, TILE_LOW, TILE_BAND1, TILE_BAND2, TILE_LEFT, TILE_RIGHT]


@functools.cache
def tile(k=1):
    """The glossy square behind the three result pictures."""
    n = 100
    w = h = n * k
    rows, ys = design_rows(n, k)
    cols, xs = design_rows(n, k)
    band = np.zeros((h, 3))
    for y in range(h):
        if rows[y] < 50:
            band[y] = lerp((255, 255, 255), TILE_TOP, min(1.0, max(0.0, ys[y]) / 45.0) ** 1.5)
        elif rows[y] < 95:
            band[y] = lerp((166, 207, 255), (190, 223, 255), max(0.0, ys[y] - 50) / 44.0)
        elif rows[y] < 98:
            band[y] = TILE_BAND1
        else:
            band[y] = TILE_BAND2
    rgb = np.repeat(band[:, None, :], w, axis=1)
    # a soft bright glow under the gloss line lifts the lower half
    X, Y = np.meshgrid(xs + 0.5, ys + 0.5)
    R = np.broadcast_to(rows[:, None], (h, w))
    glow = np.exp(-(((X - 50) / 38.0) ** 2 + ((Y - 96) / 22.0) ** 2)) * (R >= 50) * (R < 95)
    rgb = rgb + (np.array([255, 255, 255]) - rgb) * (0.35 * glow)[..., None]
    sides = rows < 95
    rgb[sides, 0:k] = TILE_LEFT
    rgb[sides, w - k:w] = TILE_RIGHT
    for x in range(k, w - k):
        rgb[0:k, x] = lerp(TILE_LEFT, TILE_RIGHT, min(1.0, max(0.0, xs[x]) / (n - 1.0)))
    rgb[0:k, 0:k], rgb[0:k, w - k:w] = TILE_LEFT, TILE_RIGHT
    # the test colours sit on plain ground; keep them exact there
    rgb[45 * k:46 * k, k:8 * k] = TILE_TOP
    rgb[72 * k:73 * k, k:8 * k] = lerp((166, 207, 255), (190, 223, 255), 22 / 44.0)
    out = np.zeros((h, w, 4))
    out[..., :3] = rgb / 255.0
    out[..., 3] = 1.0
    return out


def result_face(drawing, k=1):
    """One of the three result pictures: a drawing from art/src on the tile,
    opaque, with the tile's colours kept exact."""
    fig = render_svg(svg_source(drawing + '.svg'), 100 * k, 100 * k, ss=4)
    rgb = np.asarray(to_image(over(fig, tile(k)), 'RGB'))
    return rgb, TILE_KEEP, None


# ---------------------------------------------------------------- banner

def bevel_letters(parts, font_path, size, ss, shadow=(2.0, 2.0)):
    """Chunky capitals with a bevelled rim lit from the upper left and a dark
    drop shadow. parts: [(text, rgb)], drawn one after another on a line.
    Returns a premultiplied layer at ss times size, and its width."""
    font = ImageFont.truetype(font_path, int(size * ss))
    asc = font.getbbox('H')
    total = 0.0
    for text, _ in parts:
        total += font.getlength(text)
    W = int(total + 16 * ss)
    H = int((asc[3] - asc[1]) + 16 * ss)
    layer = np.zeros((H, W, 4))
    pen = 4.0 * ss
    shadow_alpha = np.zeros((H, W))
    for text, rgb in parts:
        img = Image.new('L', (W, H), 0)
        ImageDraw.Draw(img).text((pen, 4 * ss - asc[1]), text, font=font, fill=255)
        pen += font.getlength(text)
        a = np.asarray(img, dtype=np.float64) / 255.0
        shadow_alpha = np.maximum(shadow_alpha, a)
        # height field from blurred coverage: the rim slopes, the middle is flat
        hgt = blur(a[..., None].repeat(4, axis=2), 1.3 * ss)[..., 0]
        gy, gx = np.gradient(hgt)
        k = 2.2 * ss
        nx, ny, nz = -gx * k, -gy * k, np.ones_like(hgt)
        n = np.sqrt(nx * nx + ny * ny + nz * nz)
        L = np.array([-0.55, -0.65, 0.52])
        L /= np.linalg.norm(L)
        shade = (nx * L[0] + ny * L[1] + nz * L[2]) / n
        flat = L[2]
        base = np.array(rgb, dtype=np.float64) / 255.0
        lit = shade - flat                         # >0 towards the light
        col = base[None, None, :] * (1 + 1.6 * np.minimum(lit, 0)[..., None])
        col = col + (1 - col) * np.maximum(lit, 0)[..., None] * 1.9
        # vertical sheen: lighter at the top of each letter
        yy = np.linspace(0, 1, H)[:, None, None]
        col = col * (1.08 - 0.16 * yy)
        col = np.clip(col, 0, 1)
        part = np.zeros((H, W, 4))
        part[..., :3] = col * a[..., None]
        part[..., 3] = a
        layer = over(part, layer)
    sh = np.zeros((H, W, 4))
    sh[..., 3] = shadow_alpha
    sh = blur(shift(sh, int(shadow[0] * ss), int(shadow[1] * ss)), 0.8 * ss) * 0.75
    sh[..., :3] = np.array([20, 20, 40]) / 255.0 * sh[..., 3:4]
    return over(layer, sh), pen + 4 * ss


def outlined_text(text, font_path, size, ss, gradient, outline, width, shadow=None, bold=0.0):
    """Text filled with a gradient from top to bottom (colour pairs), with an
    outline of the given width unless outline is None, and a soft shadow."""
    font = ImageFont.truetype(font_path, int(size * ss))
    l, t, r, b = font.getbbox(text)
    pad = int(6 * ss)
    W, H = r - l + 2 * pad, b - t + 2 * pad
    img = Image.new('L', (W, H), 0)
    ImageDraw.Draw(img).text((pad - l, pad - t), text, font=font, fill=255,
                             stroke_width=int(round(width * ss)), stroke_fill=255)
    edge = np.asarray(img, dtype=np.float64) / 255.0
    img2 = Image.new('L', (W, H), 0)
    ImageDraw.Draw(img2).text((pad - l, pad - t), text, font=font, fill=255,
                              stroke_width=int(round(bold * ss)), stroke_fill=255)
    body = np.asarray(img2, dtype=np.float64) / 255.0
    out = np.zeros((H, W, 4))
    if outline is not None:
        out[..., :3] = np.array(outline) / 255.0 * edge[..., None]
        out[..., 3] = edge
    yy = np.clip((np.arange(H)[:, None] - pad) / float(b - t), 0, 1)
    col = np.array(gradient[0]) / 255.0 * (1 - yy[..., None]) + np.array(gradient[1]) / 255.0 * yy[..., None]
    col = np.broadcast_to(col, (H, W, 3))
    top = np.zeros((H, W, 4))
    top[..., :3] = col * body[..., None]
    top[..., 3] = body
    out = over(top, out)
    if shadow is not None:
        sh = np.zeros_like(out)
        sh[..., 3] = np.maximum(edge, body) * shadow[2]
        sh = blur(shift(sh, int(shadow[0] * ss), int(shadow[1] * ss)), 0.7 * ss)
        out = over(out, sh)
    return out


def paste(canvas, layer, x, y):
    """Composites a layer onto the canvas at integer (x, y), clipped."""
    H, W = canvas.shape[:2]
    h, w = layer.shape[:2]
    x0, y0 = max(0, x), max(0, y)
    x1, y1 = min(W, x + w), min(H, y + h)
    if x0 >= x1 or y0 >= y1:
        return canvas
    sub = layer[y0 - y:y1 - y, x0 - x:x1 - x]
    canvas[y0:y1, x0:x1] = over(sub, canvas[y0:y1, x0:x1])
    return canvas


def resize_layer(layer, w, h):
    """Resamples a premultiplied layer; the channels go separately, which is
    right for premultiplied values."""
    chans = []
    for c in range(4):
        img = Image.fromarray(layer[..., c].astype(np.float32), 'F')
        chans.append(np.asarray(img.resize((w, h), Image.Resampling.LANCZOS), dtype=np.float64))
    return np.clip(np.stack(chans, axis=-1), 0, 1)


# The maker's mark, then the name: L U N A each in its own colour.
TITLE_MARK = [('ZR', (168, 12, 44))]
TITLE_NAME = [('L', (232, 28, 28)), ('U', (28, 96, 230)), ('N', (255, 204, 0)),
              ('A', (40, 170, 50)), ('RO', (40, 90, 200))]


def ink_box(layer, threshold=0.5):
    ys, xs = np.nonzero(layer[..., 3] > threshold)
    return xs.min(), ys.min(), xs.max() + 1, ys.max() + 1


def fit(layer, ss, box, widen=1.0):
    """Scales a layer so that its ink fills box = (x0, y0, x1, y1) in pixels:
    the height always, the width as far as the letters may be squeezed, or
    widened by up to the factor widen. Returns it with the place to paste it."""
    x0, y0, x1, y1 = (v * ss for v in box)
    l, t, r, b = ink_box(layer)
    fy = (y1 - y0) / float(b - t)
    fx = min(fy * widen, (x1 - x0) / float(r - l))
    h, w = layer.shape[:2]
    out = resize_layer(layer, int(round(w * fx)), int(round(h * fy)))
    l2, t2, _, _ = ink_box(out)
    return out, int(x0 - l2), int(y0 - t2)


# The three layers of words are the same in every picture at a supersampling
# ss: each is drawn once per ss (callers only read them).
@functools.cache
def title_layer(ss):
    """The maker's mark and the name in bevelled block capitals."""
    a, _ = bevel_letters(TITLE_MARK, BLOCK, 40, ss, shadow=(2.2, 2.2))
    b, _ = bevel_letters(TITLE_NAME, BLOCK, 40, ss, shadow=(2.2, 2.2))
    gap = int(14 * ss)
    la, ta, ra, ba = ink_box(a)
    lb, tb, rb, bb = ink_box(b)
    H = max(a.shape[0], b.shape[0])
    W = (ra - la) + gap + b.shape[1] + a.shape[1]
    out = np.zeros((H, W, 4))
    out = paste(out, a, -la + int(4 * ss), 0)
    out = paste(out, b, (ra - la) + gap - lb + int(4 * ss), 0)
    return out


@functools.cache
def script_layer(ss):
    return outlined_text('Определение', SCRIPT, 40, ss, ((44, 126, 46), (12, 70, 20)), None, 0,
                         shadow=(0.8, 0.8, 0.22), bold=0.5)


@functools.cache
def caps_layer(ss, width):
    return outlined_text('ПОЛА РЕБЕНКА', SERIF_BOLD, 40, ss, ((255, 244, 110), (246, 186, 0)),
                         (60, 34, 0), width, shadow=(1.2, 1.2, 0.45))


def sky_wash(w, h, left, mid_x):
    """Sky blue at the left edge, paling to almost white towards mid_x."""
    t = np.clip((np.arange(w) + 0.5) / mid_x, 0, 1) ** 0.8   # the same down every column
    edge = np.array(left, dtype=np.float64)
    pale = np.array((238, 248, 255), dtype=np.float64)
    rgb = edge * (1 - t[..., None]) + pale * t[..., None]
    out = np.zeros((h, w, 4))
    out[..., :3] = rgb / 255.0
    out[..., 3] = 1
    return out


BANNER_EDGE = (96, 200, 253)


def banner(k=1):
    ss = 4 * k
    W, H = 400, 100
    canvas = sky_wash(W * ss, H * ss, BANNER_EDGE, 200 * ss)
    scene = render_svg(svg_source('scene.svg'), 220 * ss, 100 * ss, ss=1)
    canvas = paste(canvas, scene, 180 * ss, 0)
    layer, x, y = fit(title_layer(ss), ss, (9, 13, 218, 38), widen=1.15)
    canvas = paste(canvas, layer, x, y)
    layer, x, y = fit(script_layer(ss), ss, (25, 44, 155, 68))
    canvas = paste(canvas, layer, x, y)
    layer, x, y = fit(caps_layer(ss, 1.6), ss, (15, 69, 180, 88))
    canvas = paste(canvas, layer, x, y)
    out = reduce(canvas, ss // k)
    out[:, 0:2 * k, :3] = np.array(BANNER_EDGE) / 255.0   # the wash's own edge colour
    return out


def about_wash(w, h):
    """Light sky blue, paler towards the top."""
    Y = (np.arange(h) + 0.5)[:, None] / h
    top = np.array((214, 240, 255), dtype=np.float64)
    bottom = np.array((124, 204, 252), dtype=np.float64)
    rgb = top * (1 - Y[..., None] ** 0.9) + bottom * Y[..., None] ** 0.9
    out = np.zeros((h, w, 4))
    out[..., :3] = np.broadcast_to(rgb, (h, w, 3)) / 255.0
    out[..., 3] = 1
    return out


def about_banner(k=1):
    ss = 4 * k
    W, H = 360, 50
    canvas = about_wash(W * ss, H * ss)
    scene = render_svg(svg_source('scene.svg'), 110 * ss, 50 * ss, ss=1)
    canvas = paste(canvas, scene, 250 * ss, 0)
    layer, x, y = fit(title_layer(ss), ss, (8, 5, 200, 25))
    canvas = paste(canvas, layer, x, y)
    layer, x, y = fit(script_layer(ss), ss, (10, 29, 100, 45))
    canvas = paste(canvas, layer, x, y)
    script_end = (x + ink_box(layer)[2]) // ss
    layer, x, y = fit(caps_layer(ss, 2.0), ss, (script_end + 6, 32, 214, 43))
    canvas = paste(canvas, layer, x, y)
    return reduce(canvas, ss // k)


# The picture down the left of the setup program's first and last pages:
# NSIS's Modern UI shows it at 164 x 314 pixels at 100 %.
SETUP_SIDE = (164, 314)


def setup_side(k=1):
    """The name, the words and the scene, stacked for a tall narrow panel."""
    ss = 4 * k
    W, H = SETUP_SIDE
    canvas = about_wash(W * ss, H * ss)
    layer, x, y = fit(title_layer(ss), ss, (10, 22, 154, 40))
    canvas = paste(canvas, layer, x, y)
    layer, x, y = fit(script_layer(ss), ss, (14, 54, 150, 78))
    canvas = paste(canvas, layer, x, y)
    layer, x, y = fit(caps_layer(ss, 1.6), ss, (10, 86, 154, 102))
    canvas = paste(canvas, layer, x, y)
    # The mother and the baby at the foot, under the panel's own sky.
    view = (84, 0, 136, 100)
    sh = int(round(W * view[3] / view[2]))
    text = with_view(svg_source('scene.svg'), '%d %d %d %d' % view, hide=('sky',))
    text = text.replace('width="100" height="100"', 'width="%d" height="%d"' % view[2:], 1)
    scene = render_svg(text, W * ss, sh * ss, ss=1)
    canvas = paste(canvas, scene, 0, (H - sh) * ss)
    return reduce(canvas, ss // k)


# ---------------------------------------------------------------- icon

# The sizes Windows asks an icon for, from 100 % to 200 % and in Explorer's
# views, and the desktop's larger ones.
ICON_SIZES = (16, 20, 24, 32, 40, 48, 64, 128, 256)
# Eye strokes, in the drawing's units, a little over a pixel wide at the
# small sizes: thinner, they fade into the skin.
ICON_EYE_STROKES = {16: '5', 20: '4.2', 24: '3.6', 32: '2.8', 40: '2.2'}
# Up to this size a thin warm contour keeps the face apart from any
# background; from it on, a shadow.
ICON_CONTOUR_MAX = 32
ICON_SHADOW_MIN = 32


def icon_images():
    """The baby's face cut out of the scene, drawn at each of ICON_SIZES.
    Small sizes get bolder eyes and a thin warm contour, or the face melts
    into a pink disc."""
    src = svg_source('scene.svg')
    view = re.search(r'data-icon-view="([^"]*)"', src).group(1)
    text = with_view(src, view, hide=('sky', 'mother', 'foliage', 'mother-hair', 'mother-hand'))
    out = {}
    for size in ICON_SIZES:
        t = text
        if size in ICON_EYE_STROKES:
            t = t.replace('</svg>', '<style>.eye{stroke-width:%s}</style></svg>'
                          % ICON_EYE_STROKES[size])
        face = render_svg(t, size, size, ss=max(1, 512 // size))
        if size <= ICON_CONTOUR_MAX:
            a = face[..., 3]
            padded = np.pad(a, 1)
            grown = a.copy()
            for dy in (0, 1, 2):
                for dx in (0, 1, 2):
                    grown = np.maximum(grown, padded[dy:dy + size, dx:dx + size])
            ring = np.zeros_like(face)
            ring[..., 3] = np.clip(grown - a, 0, 1) * 0.6
            ring[..., :3] = np.array([128, 72, 48]) / 255.0 * ring[..., 3:4]
            face = over(face, ring)
        out[size] = face
    return out


@functools.cache
def icon():
    """The icon's faces by size, and those from ICON_SHADOW_MIN pixels up
    with their shadow."""
    faces = icon_images()
    return faces, {s: icon_shadow(faces[s], s) for s in ICON_SIZES if s >= ICON_SHADOW_MIN}


def icon_shadow(face, size):
    """Soft grey shadow falling to the right of the head (true-colour icons)."""
    a = face[..., 3:4]
    sh = np.zeros_like(face)
    sh[..., 3:4] = a
    off = max(1, size // 16)
    sh = blur(shift(sh, off, max(0, off // 2)), size / 24.0)
    sh[..., 3] *= 0.45
    sh[..., :3] = np.array([60, 60, 60]) / 255.0 * sh[..., 3:4]
    return over(face, sh)


# ---------------------------------------------------------------- cursor

def hand_pixels():
    with open(os.path.join(SRC, 'hand.txt'), encoding='utf-8') as f:
        rows = [l for l in f.read().splitlines() if l and not l.startswith('#')]
    assert len(rows) == 32 and all(len(r) == 32 for r in rows)
    return rows


def scale2x(rows):
    """Twice the size by Scale2x: a pixel's quarters take a neighbour's colour
    where two neighbours agree, so diagonals come out smooth, not stepped."""
    h, w = len(rows), len(rows[0])

    def at(x, y):
        return rows[min(max(y, 0), h - 1)][min(max(x, 0), w - 1)]

    out = [[''] * (2 * w) for _ in range(2 * h)]
    for y in range(h):
        for x in range(w):
            p, a, b, c, d = at(x, y), at(x, y - 1), at(x + 1, y), at(x - 1, y), at(x, y + 1)
            out[2 * y][2 * x] = c if c == a and c != d and a != b else p
            out[2 * y][2 * x + 1] = b if a == b and a != c and b != d else p
            out[2 * y + 1][2 * x] = c if d == c and d != b and c != a else p
            out[2 * y + 1][2 * x + 1] = b if b == d and b != a and d != c else p
    return [''.join(r) for r in out]


def hand(k=1):
    """The hand cursor's rows and its hot spot, the tip of the finger."""
    rows = hand_pixels()
    if k == 2:
        rows = scale2x(rows)
    return rows, (6 * k, 0)


def cursor_preview(rows):
    img = Image.new('RGBA', (len(rows), len(rows)), (0, 0, 0, 0))
    for y, r in enumerate(rows):
        for x, c in enumerate(r):
            if c == '#':
                img.putpixel((x, y), (0, 0, 0, 255))
            elif c == 'o':
                img.putpixel((x, y), (255, 255, 255, 255))
    return img
