#!/usr/bin/env python3
"""Copies a TrueType face under another family name.

    yazitipi_adlandir.py <source.ttf> <target.ttf> <family>

The tests make with it faces that claim the family of a face the program draws with, in another
design, as another version of a font package or another package may; and a stand-in for
"arialbd.ttf" from a face whose licence allows it. Only the naming table changes: outlines,
metrics and every other table are copied as they are, and the time stamps stay.
"""

import sys

from fontTools.ttLib import TTFont

# Family (1), full name (4), PostScript name (6), typographic family (16), WWS family (21).
AILE = 1
TAM_AD = 4
POSTSCRIPT_ADI = 6
TIPOGRAFIK_AILE = 16
WWS_AILESI = 21


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    kaynak, hedef, aile = sys.argv[1:]
    yuz = TTFont(kaynak, recalcBBoxes=False, recalcTimestamp=False)
    adlar = yuz["name"]
    alt_aile = adlar.getDebugName(17) or adlar.getDebugName(2) or "Regular"
    tam_ad = aile if alt_aile in ("Regular", "Book") else f"{aile} {alt_aile}"
    yeni = {
        AILE: aile,
        TIPOGRAFIK_AILE: aile,
        WWS_AILESI: aile,
        TAM_AD: tam_ad,
        POSTSCRIPT_ADI: (aile + "-" + alt_aile).replace(" ", ""),
    }
    for kayit in adlar.names:
        if kayit.nameID in yeni:
            kayit.string = yeni[kayit.nameID]
    # A face whose family has no record this can replace would keep its own name.
    if adlar.getDebugName(AILE) != aile:
        print(f"{kaynak}: no family name to replace", file=sys.stderr)
        return 1
    yuz.save(hedef)
    return 0


if __name__ == "__main__":
    sys.exit(main())
