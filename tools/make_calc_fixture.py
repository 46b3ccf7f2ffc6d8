#!/usr/bin/env python3
"""Writes tests/fixtures/localisation/calc_export.ods (with stored.ods and stored_bad_crc.ods): a translation spreadsheet laid out the way
LibreOffice Calc saves one (no office suite is needed to run this). It carries what such a file
brings and the tool-written one lacks: calculation settings before the sheet, equal neighbouring
cells folded into table:number-columns-repeated (in the header row and in data rows), styled
runs in text:span, extra blanks as text:s, line breaks as text:line-break and as separate
paragraphs, a comment (office:annotation), merged cells with table:covered-table-cell, and the
folded empty rows and columns at the end of the sheet."""
import toolkit
from odf_zip import spreadsheet

FIXTURES = "tests/fixtures/localisation"
GENERATOR = "Wayforge tools/make_calc_fixture.py"

NAMESPACES = (
    'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
    'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
    'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
    'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
    'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
    'xmlns:dc="http://purl.org/dc/elements/1.1/" '
    'xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0" '
    'office:version="1.3"')

S = 'office:value-type="string" calcext:value-type="string"'

# Columns: 0 key, 1 variant, 2 translator's note, 3 en, 4 de, 5 fr.
ROWS = [
    # Header: the blank variant and note columns are folded into one repeated cell.
    '<table:table-row table:style-name="ro1">'
    f'<table:table-cell {S}><text:p>KEY</text:p></table:table-cell>'
    '<table:table-cell table:number-columns-repeated="2"/>'
    f'<table:table-cell {S}><text:p>en</text:p></table:table-cell>'
    f'<table:table-cell {S}><text:p>de</text:p></table:table-cell>'
    f'<table:table-cell {S}><text:p>fr</text:p></table:table-cell>'
    '<table:table-cell table:number-columns-repeated="1018"/></table:table-row>',
    # Plain texts, a lower-case key.
    '<table:table-row table:style-name="ro1">'
    f'<table:table-cell {S}><text:p>menu_start</text:p></table:table-cell>'
    '<table:table-cell table:number-columns-repeated="2"/>'
    f'<table:table-cell {S}><text:p>Start</text:p></table:table-cell>'
    f'<table:table-cell {S}><text:p>Starten</text:p></table:table-cell>'
    f'<table:table-cell {S}><text:p>Commencer</text:p></table:table-cell>'
    '<table:table-cell table:number-columns-repeated="1018"/></table:table-row>',
    # The same text in every language: one cell repeated three times.
    '<table:table-row table:style-name="ro1">'
    f'<table:table-cell {S}><text:p>#OK</text:p></table:table-cell>'
    '<table:table-cell table:number-columns-repeated="2"/>'
    f'<table:table-cell table:number-columns-repeated="3" {S}><text:p>OK</text:p></table:table-cell>'
    '<table:table-cell table:number-columns-repeated="1018"/></table:table-row>',
    # Extra blanks, a styled run and a note with a comment attached.
    '<table:table-row table:style-name="ro1">'
    f'<table:table-cell {S}><text:p>#SPACED</text:p></table:table-cell>'
    '<table:table-cell/>'
    f'<table:table-cell {S}><office:annotation><dc:date>2024-01-01T00:00:00</dc:date>'
    '<text:p>check the length</text:p></office:annotation><text:p>keep short</text:p></table:table-cell>'
    f'<table:table-cell {S}><text:p>Two <text:s/>spaces<text:s text:c="3"/>and four</text:p></table:table-cell>'
    f'<table:table-cell {S}><text:p><text:span text:style-name="T1">Fett</text:span> und normal</text:p>'
    '</table:table-cell>'
    f'<table:table-cell {S}><text:p><text:s/>Espace devant</text:p></table:table-cell>'
    '<table:table-cell table:number-columns-repeated="1018"/></table:table-row>',
    # Line breaks: two paragraphs, and a line break inside one paragraph.
    '<table:table-row table:style-name="ro2">'
    f'<table:table-cell {S}><text:p>#TWO_LINES</text:p></table:table-cell>'
    '<table:table-cell table:number-columns-repeated="2"/>'
    f'<table:table-cell {S}><text:p>First line</text:p><text:p>Second line</text:p></table:table-cell>'
    f'<table:table-cell {S}><text:p>Erste<text:line-break/>Zweite</text:p></table:table-cell>'
    f'<table:table-cell {S}><text:p>Première</text:p><text:p>Deuxième</text:p></table:table-cell>'
    '<table:table-cell table:number-columns-repeated="1018"/></table:table-row>',
    # en and de merged into one cell: the covered cell still takes the de column.
    '<table:table-row table:style-name="ro1">'
    f'<table:table-cell {S}><text:p>#MERGED</text:p></table:table-cell>'
    '<table:table-cell table:number-columns-repeated="2"/>'
    f'<table:table-cell table:number-columns-spanned="2" table:number-rows-spanned="1" {S}>'
    '<text:p>Same</text:p></table:table-cell><table:covered-table-cell/>'
    f'<table:table-cell {S}><text:p>Même</text:p></table:table-cell>'
    '<table:table-cell table:number-columns-repeated="1018"/></table:table-row>',
    # A variant row: ignored while the variant is empty.
    '<table:table-row table:style-name="ro1">'
    f'<table:table-cell {S}><text:p>MENU_START</text:p></table:table-cell>'
    f'<table:table-cell {S}><text:p>demo</text:p></table:table-cell><table:table-cell/>'
    f'<table:table-cell {S}><text:p>Play the demo</text:p></table:table-cell>'
    f'<table:table-cell {S}><text:p>Demo spielen</text:p></table:table-cell>'
    f'<table:table-cell {S}><text:p>Jouer la démo</text:p></table:table-cell>'
    '<table:table-cell table:number-columns-repeated="1018"/></table:table-row>',
    # A key with an English text only: the row stops short of the other columns.
    '<table:table-row table:style-name="ro1">'
    f'<table:table-cell {S}><text:p>#ENGLISH_ONLY</text:p></table:table-cell>'
    '<table:table-cell table:number-columns-repeated="2"/>'
    f'<table:table-cell {S}><text:p>Only in English</text:p></table:table-cell>'
    '<table:table-cell table:number-columns-repeated="1020"/></table:table-row>',
    # The rest of the sheet.
    '<table:table-row table:style-name="ro1" table:number-rows-repeated="1048568">'
    '<table:table-cell table:number-columns-repeated="1024"/></table:table-row>',
]

CONTENT = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    f'<office:document-content {NAMESPACES}><office:scripts/>'
    '<office:font-face-decls><style:font-face style:name="Liberation Sans" svg:font-family="&apos;Liberation Sans&apos;" '
    'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"/></office:font-face-decls>'
    '<office:automatic-styles>'
    '<style:style style:name="co1" style:family="table-column"><style:table-column-properties style:column-width="0.889in"/></style:style>'
    '<style:style style:name="ro1" style:family="table-row"><style:table-row-properties style:row-height="0.178in"/></style:style>'
    '<style:style style:name="ro2" style:family="table-row"><style:table-row-properties style:row-height="0.3409in"/></style:style>'
    '<style:style style:name="ta1" style:family="table" style:master-page-name="Default"><style:table-properties table:display="true"/></style:style>'
    '<style:style style:name="T1" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>'
    '</office:automatic-styles>'
    '<office:body><office:spreadsheet>'
    '<table:calculation-settings table:automatic-find-labels="false"/>'
    '<table:table table:name="Localization" table:style-name="ta1">'
    '<table:table-column table:style-name="co1" table:number-columns-repeated="1024" table:default-cell-style-name="Default"/>'
    + "".join(ROWS) +
    '</table:table>'
    '<table:table table:name="Notes" table:style-name="ta1"><table:table-column table:style-name="co1"/>'
    f'<table:table-row table:style-name="ro1"><table:table-cell {S}><text:p>not read</text:p></table:table-cell></table:table-row>'
    '</table:table>'
    '<table:named-expressions/></office:spreadsheet></office:body></office:document-content>')


def generate(root):
    out = root / FIXTURES
    toolkit.write_bytes(out / "calc_export.ods", spreadsheet(CONTENT, GENERATOR))
    # The same sheet with content.xml stored, and a copy of that with one byte of the stored
    # text changed, which only the CRC check at the member's end can notice.
    stored = spreadsheet(CONTENT, GENERATOR, compress_content=False)
    toolkit.write_bytes(out / "stored.ods", stored)
    at = stored.index(b"Starten")
    toolkit.write_bytes(out / "stored_bad_crc.ods", stored[:at] + b"s" + stored[at + 1:])


if __name__ == "__main__":
    toolkit.main(generate, __doc__)
