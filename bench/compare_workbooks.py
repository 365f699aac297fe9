#!/usr/bin/env python3
"""compare_workbooks.py READER FILE.xls...
   compare_workbooks.py --expected EXPECTED.json READER FILE...

Reads each workbook twice: with the command READER followed by the file's
name (a program printing the first three columns of the active sheet one row
a line, tab-separated, with tab, line break and backslash escaped, exiting
non-zero when it refuses the file, as "build/bin/palmora-anketa --cells"
does) under the C locale, and with a reference: python3-xlrd (apt-get install
python3-xlrd) for .xls, or a JSON file of expected readings for any format
(each file's name -> "expect": "read" or "refuse", "cells" as "row,col" from
0 -> ["t", text] or ["n", number], "formulas" and "dates" as lists of such
cells). Prints per file what differs and a summary: workbooks the reference
reads that READER refuses, and cells that differ (with the JSON, by kind:
text, numbers, formula results). Dates are compared as the C locale shows them.
"""
import datetime
import json
import os
import shlex
import struct
import subprocess
import sys

try:
    import xlrd
    from xlrd import compdoc
except ImportError:  # only the .xls reference needs it
    xlrd = None

ERRORS = {0x00: '#NULL!', 0x07: '#DIV/0!', 0x0F: '#VALUE!', 0x17: '#REF!', 0x1D: '#NAME?', 0x24: '#NUM!',
          0x2A: '#N/A'}
MONTHS = 'Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec'.split()


def active_worksheet(path, book):
    """The worksheet shown on opening: the WINDOW1 record's tab, or the
    first worksheet when that tab is no worksheet."""
    data = open(path, 'rb').read()
    stream = data
    try:
        doc = compdoc.CompDoc(data, logfile=open(os.devnull, 'w'))
        for name in ('Workbook', 'Book', 'WORKBOOK', 'BOOK', 'workbook', 'book'):
            try:
                found = doc.get_named_stream(name)
            except Exception:
                found = None
            if found:
                stream = found
                break
    except Exception:
        pass
    tab, kinds, at = 0, [], 0
    while at + 4 <= len(stream):
        kind, size = struct.unpack('<HH', stream[at:at + 4])
        body = stream[at + 4:at + 4 + size]
        if kind == 0x000A:
            break
        if kind == 0x003D and size >= 12:
            tab = struct.unpack('<H', body[10:12])[0]
        if kind == 0x0085 and size >= 6:
            kinds.append(body[5])
        at += 4 + size
    if tab < len(kinds) and kinds[tab] == 0:
        return sum(1 for k in kinds[:tab] if k == 0)
    return 0


def text(cell, datemode):
    if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
        return ''
    if cell.ctype == xlrd.XL_CELL_TEXT:
        return cell.value
    if cell.ctype == xlrd.XL_CELL_NUMBER:
        return '%.15g' % cell.value
    if cell.ctype == xlrd.XL_CELL_BOOLEAN:
        return 'TRUE' if cell.value else 'FALSE'
    if cell.ctype == xlrd.XL_CELL_ERROR:
        return ERRORS.get(cell.value, '#ERR')
    if cell.ctype == xlrd.XL_CELL_DATE:
        try:
            y, mo, d, h, mi, s = xlrd.xldate_as_tuple(cell.value, datemode)
        except Exception:
            return '%.15g' % cell.value
        day = '%d %s %d' % (d, MONTHS[mo - 1], y) if y else ''
        clock = '%02d:%02d:%02d' % (h, mi, s) if (h or mi or s) else ''
        return (day + ' ' + clock).strip() if day else clock or '00:00:00'
    return str(cell.value)


def escape(value):
    return value.replace('\\', '\\\\').replace('\t', '\\t').replace('\n', '\\n').replace('\r', '\\r')


def serial_text(value, datemode=0):
    """A date or time serial number as the reader shows it in the C locale."""
    try:
        y, mo, d, h, mi, s = xldate_tuple(value, datemode)
    except Exception:
        return number_text(value)
    day = '%d %s %d' % (d, MONTHS[mo - 1], y) if y else ''
    clock = '%02d:%02d:%02d' % (h, mi, s) if (h or mi or s) else ''
    return (day + ' ' + clock).strip() if day else clock or '00:00:00'


def date_views(value):
    views = []
    for datemode in (1, 0):
        try:
            y, mo, d, h, mi, s = xldate_tuple(value, datemode)
        except Exception:
            continue
        day = '%d %s %d' % (d, MONTHS[mo - 1], y) if y else ''
        clock = '%02d:%02d:%02d' % (h, mi, s)
        views += [day, clock, (day + ' ' + clock).strip()]
    # An elapsed time in hours and minutes, as "[h]:mm" shows it.
    seconds = int(round(value * 86400))
    views += ['%d:%02d' % (seconds // 3600, seconds // 60 % 60), '%d:%02d:%02d' % (seconds // 3600, seconds // 60 % 60, seconds % 60)]
    return [v for v in views if v] + [serial_text(value)]


def xldate_tuple(value, datemode):
    if value < 0 or value >= 2958466:
        raise ValueError(value)
    seconds = int(round(value * 86400))
    days, rest = divmod(seconds, 86400)
    h, rest = divmod(rest, 3600)
    mi, s = divmod(rest, 60)
    if days == 0 and datemode == 0:
        return 0, 0, 0, h, mi, s
    if datemode == 0:
        if days == 60:
            raise ValueError(value)
        base = datetime.date(1899, 12, 31) if days < 60 else datetime.date(1899, 12, 30)
    else:
        base = datetime.date(1904, 1, 1)
    date = base + datetime.timedelta(days=days)
    return date.year, date.month, date.day, h, mi, s


def number_text(value):
    text = '%.15g' % value
    return '0' if text == '-0' else text


def compare_expected(expected_path, reader, files, env):
    expected_all = json.load(open(expected_path, encoding='utf-8'))
    counts = dict(read=0, refused=0, wrongly_read=0, text=0, text_bad=0, number=0, number_bad=0, formula=0,
                  formula_bad=0)
    for path in files:
        name = os.path.basename(path)
        want = expected_all.get(name)
        if want is None:
            continue
        run = subprocess.run(reader + [path], env=env, capture_output=True, text=True, errors='replace')
        if want.get('expect') == 'refuse':
            if run.returncode == 0:
                counts['wrongly_read'] += 1
                print('%s: read, though the reference refuses it' % name)
            continue
        counts['read'] += 1
        if run.returncode != 0:
            counts['refused'] += 1
            print('%s: refused: %s' % (name, run.stderr.strip()[:160]))
            continue
        got = [line.split('\t') for line in run.stdout.split('\n')[:-1]]
        dates = set(want.get('dates', []))
        formulas = set(want.get('formulas', []))
        cells = want.get('cells', {})
        shown = 0
        keys = set(cells)
        for r, row in enumerate(got):
            for c, value in enumerate(row[:3]):
                if value:
                    keys.add('%d,%d' % (r, c))
        for key in sorted(keys, key=lambda k: tuple(map(int, k.split(',')))):
            r, c = map(int, key.split(','))
            have = got[r][c] if r < len(got) and c < len(got[r]) else ''
            kind, value = cells.get(key, ['t', ''])
            if kind == 'n':
                text = number_text(value)
                # The reference keeps the serial number, not the cell's number format: any
                # view of it (a date, a time, both, in either date system) is the reader's right.
                if key in dates:
                    views = date_views(value)
                    text = have if have in views else views[-1]
            else:
                text = escape(value)
            bucket = 'formula' if key in formulas else ('number' if kind == 'n' else 'text')
            counts[bucket] += 1
            if have != text:
                counts[bucket + '_bad'] += 1
                if shown < 3:
                    print('%s: row %d column %d (%s): reference %r, read %r' % (name, r + 1, c + 1, bucket,
                                                                               text[:60], have[:60]))
                shown += 1
        if shown > 3:
            print('%s: %d cells differ in all' % (name, shown))
    print('workbooks the reference reads: %(read)d; refused of them: %(refused)d; '
          'read though the reference refuses them: %(wrongly_read)d' % counts)
    for bucket in ('text', 'number', 'formula'):
        total = counts[bucket]
        bad = counts[bucket + '_bad']
        print('%s cells: %d, differing: %d (%.2f %% alike)' % (bucket, total, bad,
                                                            100.0 * (total - bad) / total if total else 100.0))


def main():
    env = dict(os.environ, LANG='C.UTF-8', LC_ALL='C.UTF-8', LANGUAGE='')
    if sys.argv[1] == '--expected':
        compare_expected(sys.argv[2], shlex.split(sys.argv[3]), sys.argv[4:], env)
        return
    reader, files = shlex.split(sys.argv[1]), sys.argv[2:]
    read_by_reference = refused = differing = compared = 0
    for path in files:
        name = os.path.basename(path)
        try:
            book = xlrd.open_workbook(path, logfile=open(os.devnull, 'w'), on_demand=False)
            sheet = book.sheet_by_index(active_worksheet(path, book))
            expected = [[escape(text(sheet.cell(r, c), book.datemode)) if c < sheet.ncols else ''
                         for c in range(3)] for r in range(sheet.nrows)]
        except Exception as error:
            print('%s: reference refuses (%s)' % (name, str(error).splitlines()[0][:80] if str(error) else type(error).__name__))
            continue
        read_by_reference += 1
        run = subprocess.run(reader + [path], env=env, capture_output=True, text=True, errors='replace')
        if run.returncode != 0:
            refused += 1
            print('%s: refused: %s' % (name, run.stderr.strip()[:120]))
            continue
        got = [line.split('\t') for line in run.stdout.split('\n')[:-1]]
        got = [(row + ['', '', ''])[:3] for row in got]
        while expected and expected[-1] == ['', '', '']:
            expected.pop()
        while got and got[-1] == ['', '', '']:
            got.pop()
        rows = max(len(expected), len(got))
        shown = 0
        for r in range(rows):
            want = expected[r] if r < len(expected) else ['', '', '']
            have = got[r] if r < len(got) else ['', '', '']
            for c in range(3):
                compared += 1
                if want[c] != have[c]:
                    differing += 1
                    if shown < 3:
                        print('%s: row %d column %d: reference %r, read %r' % (name, r + 1, c + 1, want[c][:60], have[c][:60]))
                    shown += 1
    print('workbooks the reference reads: %d; refused of them: %d; cells compared: %d; differing: %d'
          % (read_by_reference, refused, compared, differing))


if __name__ == '__main__':
    main()
