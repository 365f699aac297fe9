#!/usr/bin/env python3
"""Writes the seed corpus of the .xlsx reader's fuzz target (fuzz/xlsx):
    python3 workbook/tests/data/make_xlsx_seeds.py
Small workbooks of the shapes a questionnaire takes, each part as Excel
writes it, with no writer library needed.
"""
import os
import zipfile

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'fuzz', 'xlsx')
MAIN = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
PKG = 'http://schemas.openxmlformats.org/package/2006/relationships'
HEAD = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'


def book(name, sheets, active=0, shared=None, styles=None):
    rels = ''
    listed = ''
    parts = {}
    for i, (kind, body) in enumerate(sheets, 1):
        folder = 'worksheets' if kind == 'worksheet' else 'chartsheets'
        rels += '<Relationship Id="rId%d" Type="%s/%s" Target="%s/sheet%d.xml"/>' % (i, REL, kind, folder, i)
        listed += '<sheet name="Лист%d" sheetId="%d" r:id="rId%d"/>' % (i, i, i)
        parts['xl/%s/sheet%d.xml' % (folder, i)] = HEAD + body
    if shared is not None:
        rels += '<Relationship Id="rIdS" Type="%s/sharedStrings" Target="sharedStrings.xml"/>' % REL
        parts['xl/sharedStrings.xml'] = HEAD + '<sst xmlns="%s">%s</sst>' % (
            MAIN, ''.join('<si>%s</si>' % s for s in shared))
    if styles is not None:
        rels += '<Relationship Id="rIdT" Type="%s/styles" Target="styles.xml"/>' % REL
        parts['xl/styles.xml'] = HEAD + styles
    with zipfile.ZipFile(os.path.join(HERE, name), 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', HEAD + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/'
                   'content-types"><Default Extension="xml" ContentType="application/xml"/></Types>')
        z.writestr('_rels/.rels', HEAD + '<Relationships xmlns="%s"><Relationship Id="rId1" Type="%s/officeDocument" '
                   'Target="xl/workbook.xml"/></Relationships>' % (PKG, REL))
        z.writestr('xl/workbook.xml', HEAD + '<workbook xmlns="%s" xmlns:r="%s"><workbookPr/><bookViews><workbookView '
                   'activeTab="%d"/></bookViews><sheets>%s</sheets></workbook>' % (MAIN, REL, active, listed))
        z.writestr('xl/_rels/workbook.xml.rels', HEAD + '<Relationships xmlns="%s">%s</Relationships>' % (PKG, rels))
        for part, text in parts.items():
            z.writestr(part, text)


def sheet(rows):
    return '<worksheet xmlns="%s"><dimension ref="A1:C%d"/><sheetData>%s</sheetData></worksheet>' % (
        MAIN, max(len(rows), 1), ''.join('<row r="%d">%s</row>' % (i, r) for i, r in enumerate(rows, 1)))


def s(ref, index):
    return '<c r="%s" t="s"><v>%d</v></c>' % (ref, index)


os.makedirs(HERE, exist_ok=True)
# The example questionnaire: a title, two questions, the end marker, in shared strings.
book('example.xlsx', [('worksheet', sheet([
    s('A1', 0), s('A2', 1) + s('B2', 2) + s('C2', 3), s('B3', 4) + s('C3', 5),
    s('A4', 6) + s('B4', 2), s('A5', 7)]))],
    shared=['<t>Пример анкеты</t>', '<t>Вопрос 1</t>', '<t>Ответ A</t>', '<t>Результат A</t>', '<t>Ответ B</t>',
            '<r><t>Результат </t></r><r><rPr><b/></rPr><t>B</t></r>', '<t>Вопрос 2</t>', '<t>QUIT</t>'])
# Numbers by their formats, formula results of every kind, inline strings.
book('values.xlsx', [('worksheet', sheet([
    '<c r="A1"><v>42</v></c><c r="B1" s="1"><v>45296.75</v></c><c r="C1" s="2"><v>1.25</v></c>',
    '<c r="A2" t="e"><f>1/0</f><v>#DIV/0!</v></c>'
    '<c r="B2" t="b"><f>TRUE()</f><v>1</v></c><c r="C2" t="str"><f>"a"&amp;"b"</f><v>ab</v></c>',
    '<c r="A3" t="inlineStr"><is><t>две_x000D_строки</t></is></c><c r="D3"><v>7</v></c>']))],
    styles='<styleSheet xmlns="%s"><numFmts><numFmt numFmtId="164" formatCode="dd.mm.yyyy"/>'
           '<numFmt numFmtId="165" formatCode="[h]:mm"/></numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="164"/>'
           '<xf numFmtId="165"/></cellXfs></styleSheet>' % MAIN)
# The second sheet shown on opening, after a chart sheet.
book('second_active.xlsx', [('chartsheet', '<chartsheet xmlns="%s"/>' % MAIN),
                            ('worksheet', sheet(['<c r="A1" t="inlineStr"><is><t>Вопрос</t></is></c>'])),
                            ('worksheet', sheet(['<c r="A1" t="inlineStr"><is><t>Со второго листа</t></is></c>']))],
     active=2)
