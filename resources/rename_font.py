"""Usage: rename_font.py SOURCE TARGET FAMILY STYLE

Copies a font under another name. Its outlines and its copyright and licence notices stay.
"""
import sys

from fontTools.ttLib import TTFont

FAMILY, STYLE, UNIQUE, FULL, POSTSCRIPT = 1, 2, 3, 4, 6
TYPOGRAPHIC_FAMILY, TYPOGRAPHIC_STYLE = 16, 17
WWS_FAMILY, WWS_STYLE = 21, 22
OTHER_NAMES = (18, 20, 25)
NEEDS_NO_WWS_NAMES = 1 << 8

# DirectWrite takes a style word that it does not know for part of the family's name.
WEIGHTS = dict(EL="ExtraLight", L="Light", R="Regular", M="Medium", B="Bold", H="Heavy")

# A GDI family holds these styles only. Any other becomes a family of its own there.
GDI_STYLES = ("Regular", "Bold", "Italic", "Bold Italic")


def names_for(family, style):
    postscript = f"{family}-{style}".replace(" ", "")
    spelled_out = WEIGHTS.get(style, style)
    fits_gdi = spelled_out in GDI_STYLES
    return {
        FAMILY: family if fits_gdi else f"{family} {style}",
        STYLE: spelled_out if fits_gdi else "Regular",
        UNIQUE: postscript,
        FULL: f"{family} {style}",
        POSTSCRIPT: postscript,
        TYPOGRAPHIC_FAMILY: family,
        TYPOGRAPHIC_STYLE: style,
        WWS_FAMILY: family,
        WWS_STYLE: spelled_out,
    }


def main(source, target, family, style):
    # Without the recalculations no glyph is decoded, and the result is the same every time.
    font = TTFont(source, recalcBBoxes=False, recalcTimestamp=False)
    names = names_for(family, style)

    table = font["name"]
    for name_id in (*names, *OTHER_NAMES):
        table.removeNames(nameID=name_id)
    for name_id, text in names.items():
        table.setName(text, name_id, platformID=3, platEncID=1, langID=0x409)
    font["OS/2"].fsSelection &= ~NEEDS_NO_WWS_NAMES

    if "CFF " in font:
        outlines = font["CFF "].cff
        outlines[0].FamilyName = family
        outlines[0].FullName = names[FULL]
        outlines.fontNames = [names[POSTSCRIPT]]
    font.save(target)


if __name__ == "__main__":
    main(*sys.argv[1:])
