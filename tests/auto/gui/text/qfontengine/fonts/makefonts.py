#!/usr/bin/env python3
"""Writes FontSuite's three test fonts into OUTPUT_DIR.

    makefonts.py OUTPUT_DIR

test.ttf               "QtsSpecialTestFont": six glyphs with hand-picked names,
                       among them a private-use and two format characters
testfont.ttf           "QtBidiTestFont": 150 glyphs of Latin, Hebrew and Arabic
                       text and one code point beyond 16 bits, so its cmap
                       needs a format-12 subtable
testfont_variable.ttf  "QtTestVariableFont": a variable font of 235 glyphs with
                       a weight axis, interpolated from two masters

All three keep their glyph names in a format-2.0 'post' table. Fixed time
stamps make the output the same on every run.
"""

import os
import sys

from fontTools.agl import UV2AGL
from fontTools.designspaceLib import AxisDescriptor, DesignSpaceDocument, InstanceDescriptor, SourceDescriptor
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools import varLib

UNITS_PER_EM = 1000
ASCENT = 800
DESCENT = -200
ADVANCE = 600
# 2024-01-01 in seconds since 1904-01-01, the epoch of the 'head' table.
TIMESTAMP = 3786825600


def glyph_name(code_point):
    """The Adobe Glyph List name of a code point, else its uniXXXX or uXXXXX name."""
    name = UV2AGL.get(code_point)
    if name:
        return name
    return f"uni{code_point:04X}" if code_point <= 0xFFFF else f"u{code_point:X}"


def rectangle(pen, x0, y0, x1, y1, clockwise=True):
    points = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
    if not clockwise:
        points.reverse()
    pen.moveTo(points[0])
    for point in points[1:]:
        pen.lineTo(point)
    pen.closePath()


def frame_glyph(stroke, width=ADVANCE):
    """A rectangle with a counter: the same four-plus-four points at every stroke."""
    pen = TTGlyphPen(None)
    rectangle(pen, 50, 0, width - 50, 700)
    rectangle(pen, 50 + stroke, stroke, width - 50 - stroke, 700 - stroke, clockwise=False)
    return pen.glyph()


def dots_glyph():
    pen = TTGlyphPen(None)
    for x, y in ((100, 100), (400, 100), (100, 500), (400, 500)):
        rectangle(pen, x, y, x + 100, y + 100)
    return pen.glyph()


def bar_glyph():
    pen = TTGlyphPen(None)
    rectangle(pen, 250, 0, 350, 700)
    return pen.glyph()


def empty_glyph():
    return TTGlyphPen(None).glyph()


def build_font(family, glyphs, cmap):
    """glyphs: a list of (name, glyph, advance) in glyph order; cmap: code point -> name."""
    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.updateHead(created=TIMESTAMP, modified=TIMESTAMP)
    fb.setupGlyphOrder([name for name, _, _ in glyphs])
    fb.setupCharacterMap(cmap)
    fb.setupGlyf({name: glyph for name, glyph, _ in glyphs})
    glyf = fb.font["glyf"]
    fb.setupHorizontalMetrics({
        name: (advance, getattr(glyf[name], "xMin", 0)) for name, _, advance in glyphs
    })
    fb.setupHorizontalHeader(ascent=ASCENT, descent=DESCENT)
    fb.setupNameTable({
        "familyName": family,
        "styleName": "Regular",
        "uniqueFontIdentifier": f"{family}-Regular",
        "fullName": f"{family} Regular",
        "psName": f"{family}-Regular",
        "version": "Version 1.000",
    })
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=DESCENT, sTypoLineGap=0,
                usWinAscent=ASCENT, usWinDescent=-DESCENT, achVendID="QtSu")
    fb.font["OS/2"].recalcUnicodeRanges(fb.font)
    fb.font["OS/2"].recalcCodePageRanges(fb.font)
    fb.setupPost(keepGlyphNames=True)
    assert fb.font["post"].formatType == 2.0
    fb.font.recalcTimestamp = False
    return fb.font


def special_font():
    glyphs = [
        (".notdef", frame_glyph(50), ADVANCE),
        ("Dotty", dots_glyph(), ADVANCE),
        ("A", frame_glyph(80), ADVANCE),
        ("one", bar_glyph(), ADVANCE),
        ("uni200D", empty_glyph(), 0),
        ("uniFFFC", frame_glyph(20), ADVANCE),
    ]
    cmap = {0x0000: ".notdef", 0xE000: "Dotty", 0x0041: "A", 0x0031: "one",
            0x200D: "uni200D", 0xFFFC: "uniFFFC"}
    return build_font("QtsSpecialTestFont", glyphs, cmap)


def mapped_glyphs(code_points, stroke=60):
    return [(glyph_name(cp), frame_glyph(stroke), ADVANCE) for cp in code_points]


def bidi_font():
    # Hebrew alef to kaf, the percent sign at 13, printable ASCII, the rest of
    # the Hebrew letters, Arabic letters, and Old Permic letter ka last.
    hebrew = list(range(0x05D0, 0x05EB))
    arabic = list(range(0x0621, 0x063B)) + list(range(0x0641, 0x064B))
    ascii_ = [cp for cp in range(0x0020, 0x007F) if cp != 0x0025]
    code_points = hebrew[:12] + [0x0025] + ascii_ + hebrew[12:] + arabic
    code_points = code_points[:148] + [0x1034A]
    glyphs = [(".notdef", frame_glyph(50), ADVANCE)] + mapped_glyphs(code_points)
    font = build_font("QtBidiTestFont", glyphs, {cp: glyph_name(cp) for cp in code_points})
    order = font.getGlyphOrder()
    assert len(order) == 150 and order[13] == "percent" and order[149] == "u1034A", order
    return font


def variable_code_points():
    # Printable ASCII, Latin-1, the start of Latin Extended-A, then the peseta
    # sign at 218 and more of Latin Extended-A.
    latin = list(range(0x0020, 0x007F)) + list(range(0x00A0, 0x0100)) + list(range(0x0100, 0x012A))
    return latin[:217] + [0x20A7] + latin[217:]


def variable_master(stroke):
    code_points = variable_code_points()
    glyphs = [(".notdef", frame_glyph(50), ADVANCE)]
    # The advance grows with the weight, so the font carries metrics variations too.
    glyphs += [(glyph_name(cp), frame_glyph(stroke, ADVANCE + stroke), ADVANCE + stroke)
               for cp in code_points]
    return build_font("QtTestVariableFont", glyphs, {cp: glyph_name(cp) for cp in code_points})


def variable_font():
    doc = DesignSpaceDocument()
    axis = AxisDescriptor()
    axis.tag, axis.name, axis.minimum, axis.default, axis.maximum = "wght", "Weight", 400, 400, 700
    doc.addAxis(axis)
    for weight, stroke, style in ((400, 60, "Regular"), (700, 160, "Bold")):
        source = SourceDescriptor()
        source.font = variable_master(stroke)
        source.familyName, source.styleName = "QtTestVariableFont", style
        source.location = {"Weight": weight}
        doc.addSource(source)
        instance = InstanceDescriptor()
        instance.familyName, instance.styleName = "QtTestVariableFont", style
        instance.designLocation = {"Weight": weight}
        doc.addInstance(instance)
    font, _, _ = varLib.build(doc)
    font.recalcTimestamp = False
    order = font.getGlyphOrder()
    assert len(order) == 235 and order[218] == "peseta", order
    for tag in ("fvar", "gvar", "HVAR", "STAT"):
        assert tag in font, tag
    assert font["post"].formatType == 2.0
    return font


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    output_dir = argv[1]
    os.makedirs(output_dir, exist_ok=True)
    for file_name, make in (("test.ttf", special_font), ("testfont.ttf", bidi_font),
                            ("testfont_variable.ttf", variable_font)):
        make().save(os.path.join(output_dir, file_name))


if __name__ == "__main__":
    main(sys.argv)
