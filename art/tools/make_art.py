# SPDX-License-Identifier: LicenseRef-proprietary
"""Draws every picture in art/ and the sheet docs/artwork.png: one table of
outputs, each drawn at the scales it is made for and written by its encoder."""

import os
from collections import namedtuple
from functools import partial

import drawing
import encoders
from sheet import sheet

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOCS = os.path.join(os.path.dirname(ART), 'docs')

# An encoder writes a drawing to the path and returns what the sheet shows of
# it, as (label, picture) pairs; its extension names the file.
Encoder = namedtuple('Encoder', 'extension write')


def _shown(write):
    return lambda path, picture: [(os.path.basename(path), write(path, picture))]


# Button, tab and result faces: (rgb, colours kept exact, clear pixels or None).
GIF = Encoder('.gif', _shown(lambda path, face: encoders.save_gif(path, *face)))
PNG = Encoder('.png', _shown(lambda path, face: encoders.save_png(path, face[0], face[2])))
JPEG = Encoder('.jpg', _shown(encoders.save_jpeg))
BMP = Encoder('.bmp', _shown(encoders.save_bmp))


def _write_cursor(path, hand):
    rows, hot = hand
    encoders.write_cursor(path, rows, hot)
    return [(os.path.basename(path), drawing.cursor_preview(rows))]


CUR = Encoder('.cur', _write_cursor)


# The sizes in lunaro.ico, the icon of the exe, the setup program and its
# uninstaller; each drawn at its size. The 16 to 24 pixel ones without the
# shadow, which would only blur them; the 256 pixel one stored as PNG, as
# Windows stores its own.
ICO_SIZES = (16, 20, 24, 32, 40, 48, 64, 256)
ICO_PNG_FROM = 256


def _write_ico(path, icon):
    faces, shadowed = icon
    made = []
    for size in ICO_SIZES:
        picture = shadowed.get(size, faces[size])
        if size >= ICO_PNG_FROM:
            made.append(encoders.ico_entry_png(picture))
        else:
            made.append(encoders.ico_entry_32bpp(picture))
    encoders.write_ico(path, [entry for entry, _ in made])
    return [('lunaro.ico %d' % entry[0] + (', PNG' if entry[4].startswith(b'\x89PNG') else ''),
             shown) for entry, shown in made]


ICO = Encoder('.ico', _write_ico)


def _write_icon_pngs(path, icon):
    """The icon for the desktop at every size, PATH-SIZE.png: the 16 pixel one
    without its shadow, which would only blur it."""
    faces, shadowed = icon
    for size, picture in ((16, faces[16]), (32, shadowed[32]), (48, shadowed[48]),
                          (128, shadowed[128]), (256, shadowed[256])):
        drawing.to_image(picture).save('%s-%d.png' % (path, size), optimize=False)
    return []


ICON_PNGS = Encoder('', _write_icon_pngs)

# name: the file in art/ without extension, @2x added at scale 2.
# draw(k): the drawing at scale k. encode: the encoder at scale 1, and at
# scale 2 for the pictures made at both.
Output = namedtuple('Output', 'name draw encode')


def _outputs():
    rows = [Output('main-banner', drawing.banner, (JPEG, JPEG))]
    for prefix, text, looks in (('calculate-button', 'Рассчитать', drawing.BUTTON_LOOKS),
                                ('about-button', 'О программе', drawing.BUTTON_LOOKS),
                                ('ok-button', 'Ok', drawing.OK_LOOKS)):
        for state in ('normal', 'hover', 'pressed'):
            rows.append(Output('%s-%s' % (prefix, state),
                               partial(drawing.button_face, text, looks[state]), (GIF, PNG)))
    for prefix, text in (('sex-tab', 'Пол ребенка'), ('months-tab', 'Месяц зачатия')):
        for state in ('open', 'closed'):
            rows.append(Output('%s-%s' % (prefix, state),
                               partial(drawing.tab_face, text, drawing.TAB_LOOKS[state]), (GIF, PNG)))
    # The drawings keep their own names; the pictures are named for the result they show.
    for source, name in (('question', 'result-unknown'), ('girl', 'result-girl'),
                         ('boy', 'result-boy')):
        rows.append(Output(name, partial(drawing.result_face, source), (GIF, PNG)))
    rows += [
        Output('about-banner', drawing.about_banner, (JPEG, JPEG)),
        # The icon is drawn at its own sizes, once.
        Output('lunaro', lambda k: drawing.icon(), (ICO,)),
        Output('icons/lunaro', lambda k: drawing.icon(), (ICON_PNGS,)),
        Output('hand', drawing.hand, (CUR, CUR)),
        Output('setup-side', drawing.setup_side, (BMP, BMP)),
    ]
    return rows


OUTPUTS = _outputs()


def main():
    os.makedirs(os.path.join(ART, 'icons'), exist_ok=True)
    os.makedirs(DOCS, exist_ok=True)
    shown = {1: [], 2: []}
    for k in (1, 2):
        for output in OUTPUTS:
            if k > len(output.encode):
                continue
            encoder = output.encode[k - 1]
            name = output.name + ('@2x' if k == 2 else '') + encoder.extension
            shown[k] += encoder.write(os.path.join(ART, name), output.draw(k))
    sheet(shown[1], shown[2]).save(os.path.join(DOCS, 'artwork.png'), optimize=False)


if __name__ == '__main__':
    main()
