"""Every example session of every program saved as an SFC file, checked by a reading of
the file's text independent of the suite's reader: the program's SFC result is the
native result written as SFC; read into a drawing and written again (through the native
file, so nothing the reading carried helps), it holds the same features, texts and
coordinates within the printed precision; read and written again as SFC, it is the same
file after its header."""
import os
import re
import shlex
import subprocess
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(os.environ.get('SUITE_SOURCE_DIR', Path(__file__).parents[2]))
BUILD = Path(os.environ.get('SUITE_BUILD_DIR', SOURCE / 'build'))
CONVERT = BUILD / 'drawing_convert' / 'drawing_convert'
SESSIONS = sorted((SOURCE / 'examples').glob('*/*.session'))

INSTANCE = re.compile(r'#(\d+) = ([a-z_]+)\((.*)\)$')
TABLES = {'layer_feature', 'pre_defined_colour_feature', 'user_defined_colour_feature',
          'pre_defined_font_feature', 'user_defined_font_feature', 'width_feature', 'text_font_feature'}
COLOURS = ['black', 'red', 'green', 'blue', 'yellow', 'magenta', 'cyan', 'white', 'deeppink', 'brown',
           'orange', 'lightgreen', 'lightblue', 'lavender', 'lightgray', 'darkgray']
# Parameters that are codes of a table, by feature: (index, table).
LINE_ATTRIBUTES = [(0, 'layer'), (1, 'colour'), (2, 'type'), (3, 'width')]
CODES = {'text_string_feature': [(0, 'layer'), (1, 'colour'), (2, 'font')],
         'point_marker_feature': [(0, 'layer'), (1, 'colour')],
         'sfig_locate_feature': [(0, 'layer')]}


def header_value(session, key):
    for line in session.read_text(encoding='utf-8').splitlines():
        if line.startswith('# ' + key + ':'):
            return line.split(':', 1)[1].strip()
    return ''


def run(*args):
    # From the source folder, as the examples name their files (tools/run_examples.sh).
    result = subprocess.run([str(a) for a in args], capture_output=True, cwd=SOURCE)
    if result.returncode != 0:
        raise AssertionError(f'{args[0]} failed ({result.returncode}): {result.stderr.decode("utf-8", "replace")}')
    return result


def params(text):
    """The parameters of a feature as written: \\'...\\' strings (CP932 bytes, decoded)
    and '...' the rest."""
    out, i = [], 0
    while i < len(text):
        if text.startswith(b"\\'", i):
            j = i + 2
            while not text.startswith(b"\\'", j):
                j += 2 if (0x81 <= text[j] <= 0x9F or 0xE0 <= text[j] <= 0xFC) else 1
            out.append(text[i + 2:j].decode('cp932'))
            i = j + 2
        elif text[i:i + 1] == b"'":
            j = text.index(b"'", i + 1)
            out.append(text[i + 1:j].decode('ascii'))
            i = j + 1
        else:
            i += 1
    return out


def features(path):
    """(name, parameters) of each feature in order, its codes read through the file's
    tables: layers by name, colours by RGB or name, line types and widths by value."""
    lines = Path(path).read_bytes().split(b'\r\n')
    raw = []
    for k, line in enumerate(lines):
        if line.startswith(b'/*SXF'):
            m = re.match(rb'#(\d+) = ([a-z_]+)\((.*)\)$', lines[k + 1])
            assert m, lines[k + 1]
            raw.append((m.group(2).decode(), params(m.group(3))))
    tables = {'layer': [], 'colour': {}, 'type': {}, 'width': [], 'font': []}
    user_colours = 0
    for name, p in raw:
        if name == 'layer_feature':
            tables['layer'].append(p[0])
        elif name == 'pre_defined_colour_feature':
            tables['colour'][COLOURS.index(p[0]) + 1] = p[0]
        elif name == 'user_defined_colour_feature':
            user_colours += 1
            tables['colour'][16 + user_colours] = tuple(p)
        elif name == 'pre_defined_font_feature':
            tables['type'][len(tables['type']) + 1] = p[0]
        elif name == 'width_feature':
            tables['width'].append(p[0])
        elif name == 'text_font_feature':
            tables['font'].append(p[0])
    resolved = []
    for name, p in raw:
        if name in TABLES:
            continue
        p = list(p)
        codes = CODES.get(name, LINE_ATTRIBUTES if len(p) > 4 and name.endswith(('line_feature', 'arc_feature',
                                                                                    'circle_feature', 'spline_feature',
                                                                                    'clothoid_feature', 'dim_feature',
                                                                                    'label_feature')) else [])
        for index, table in codes:
            code = int(p[index])
            if table == 'layer':
                p[index] = ('layer', tables['layer'][code - 1])
            elif table == 'colour':
                p[index] = ('colour', tables['colour'][code])
            elif table in ('type', 'width'):
                p[index] = (table, code)  # fixed codes of predefined types and standard widths
            else:
                p[index] = ('font', tables['font'][code - 1])
        resolved.append((name, p))
    return resolved


def same_value(a, b):
    if isinstance(a, tuple) or isinstance(b, tuple):
        return a == b
    if a == b:
        return True
    try:
        x, y = float(a), float(b)
    except ValueError:
        if a.startswith('(') and b.startswith('('):
            xs, ys = a[1:-1].split(','), b[1:-1].split(',')
            return len(xs) == len(ys) and all(same_value(u, v) for u, v in zip(xs, ys))
        return False
    return abs(x - y) <= 2e-6 + 1e-12 * abs(x)


class SfcExamples(unittest.TestCase):
    def test_every_example_result_as_sfc(self):
        self.assertGreater(len(SESSIONS), 10)
        for session in SESSIONS:
            with self.subTest(session=session.name), tempfile.TemporaryDirectory() as tmp:
                tmp = Path(tmp)
                program = header_value(session, 'program')
                drawing = session.parent / header_value(session, 'drawing')
                version = header_value(session, 'host version')
                options = [o.replace('{out}', str(tmp)) for o in shlex.split(header_value(session, 'options'))]
                exe = next(BUILD.glob(f'*/{program}'))
                common = ['--drawing', drawing, '--script', session] + (['--host-version', version] if version else [])
                run(exe, *common, '--out', tmp / 'result.json', *options)
                run(exe, *common, '--out', tmp / 'result.sfc', *options)

                # The program's SFC file is its drawing written as SFC.
                (tmp / 'converted').mkdir()
                run(CONVERT, tmp / 'result.json', tmp / 'converted' / 'result.sfc')
                self.assertEqual(features(tmp / 'result.sfc'), features(tmp / 'converted' / 'result.sfc'))

                # SFC -> drawing -> SFC: the same features, texts and coordinates.
                run(CONVERT, tmp / 'result.sfc', tmp / 'back.json')
                run(CONVERT, tmp / 'back.json', tmp / 'again.sfc')
                first, again = features(tmp / 'result.sfc'), features(tmp / 'again.sfc')
                self.assertEqual([n for n, _ in first], [n for n, _ in again])
                for (name, a), (_, b) in zip(first, again):
                    if name == 'drawing_sheet_feature':
                        a, b = a[1:], b[1:]  # named after its file
                    if name == 'sfig_locate_feature':
                        a, b = a[1:], b[1:]  # on the first layer, whichever it is
                    self.assertEqual(len(a), len(b), name)
                    for x, y in zip(a, b):
                        self.assertTrue(same_value(x, y), f'{name}: {a} != {b}')
                texts = [p[3] for n, p in first if n == 'text_string_feature']
                self.assertEqual(texts, [p[3] for n, p in again if n == 'text_string_feature'])

                # SFC -> SFC: the very file after its header.
                run(CONVERT, tmp / 'result.sfc', tmp / 'same.sfc')
                body = lambda path: Path(path).read_bytes().split(b'DATA;', 1)[1]
                self.assertEqual(body(tmp / 'result.sfc'), body(tmp / 'same.sfc'))


if __name__ == '__main__':
    unittest.main()
