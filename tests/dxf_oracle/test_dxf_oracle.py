"""DXF files of the suite checked with an independent reader (ezdxf): what the suite
writes opens and audits clean and holds what the drawing holds; a drawing made by
another program keeps everything through a real session; native -> DXF -> native
gives the same drawing."""
import json
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import ezdxf

sys.path.insert(0, str(Path(__file__).parent))
import user_drawing  # noqa: E402

SOURCE = Path(os.environ.get('SUITE_SOURCE_DIR', Path(__file__).parents[2]))
BUILD = Path(os.environ.get('SUITE_BUILD_DIR', SOURCE / 'build'))
CONVERT = BUILD / 'drawing_convert' / 'drawing_convert'
BRENLOW = BUILD / 'leader_lines' / 'brenlow'
EXAMPLES = sorted((SOURCE / 'examples').glob('*/*.json'))
APP = 'CIVIL_DRAWING'
DXF_TYPES = {'line': 'LINE', 'circle': 'CIRCLE', 'arc': 'ARC', 'fixedText': 'TEXT',
             'scalableText': 'TEXT', 'linearDimension': 'DIMENSION', 'arcDimension': 'DIMENSION',
             'arrow': 'LEADER', 'mark': 'INSERT'}
DXF_TYPES['arcDimension'] = 'INSERT'  # its block inserted: drawn by every program


def run(*args):
    result = subprocess.run([str(a) for a in args], capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError(f'{args[0]} failed ({result.returncode}): {result.stderr}')
    return result


def audited(path):
    doc = ezdxf.readfile(str(path))
    auditor = doc.audit()
    messages = [f'{e.code} {e.message}' for e in auditor.errors + auditor.fixes]
    return doc, messages


def attributes_of(group):
    """The typed attributes the suite keeps as XDATA on a GROUP."""
    tags = list(group.get_xdata(APP))
    values = [value for code, value in tags]
    assert values[0] == 'group', values
    i = 6 if values[5] == 0 else values.index('}') + 1
    out = []

    def long_text(i):
        # its length in bytes, then at least one piece
        length, text, i = values[i], values[i + 1], i + 2
        while len(text.encode()) < length:
            text, i = text + values[i], i + 1
        return text, i

    while i < len(values):
        assert values[i] == '{'
        kind = values[i + 1]
        name, i = long_text(i + 2)
        if kind == 'text':
            value, i = long_text(i)
        else:
            value, i = values[i], i + 1
            if kind == 'boolean':
                value = value == 1
        assert values[i] == '}'
        i += 1
        out.append({'name': name, 'type': kind, 'value': value})
    return out


def group_members(path):
    """Each GROUP's member handles in the order the file lists them (ezdxf keeps a
    group's members as a set while it loads)."""
    lines = Path(path).read_bytes().decode('utf-8', 'replace').splitlines()
    tags = [(int(lines[i]), lines[i + 1].strip()) for i in range(0, len(lines) - 1, 2)]
    out, current = {}, None
    for code, value in tags:
        if code == 0:
            current = None
        elif code == 5 and current is None and tags and value:
            current = value
            out[current] = []
        elif code == 340 and current is not None:
            out[current].append(value)
    return out


def leaves(entity):
    if entity['kind'] != 'group':
        return [entity['handle']]
    return [h for m in entity['members'] for h in leaves(m)]


class ProjectOutput(unittest.TestCase):
    """(a) The suite's DXF opened with ezdxf: entities, layers, groups and attributes
    as the drawing holds them, and the auditor finds nothing."""

    def test_examples_as_dxf(self):
        for source in EXAMPLES:
            with self.subTest(source.name), tempfile.TemporaryDirectory() as folder:
                for version in ('2013', '2000'):
                    out = Path(folder) / f'{source.stem}.dxf'
                    run(CONVERT, source, out, '--dxf-version', version)
                    doc, problems = audited(out)
                    self.assertEqual([], problems)
                    self.assertEqual('AC1027' if version == '2013' else 'AC1015', doc.dxfversion)
                    # The drawing with every field and handle written out.
                    run(CONVERT, source, Path(folder) / 'full.json')
                    self.check_drawing(json.loads((Path(folder) / 'full.json').read_text()), doc,
                                       group_members(out))

    def check_drawing(self, full, doc, members):
        layers = {layer.dxf.name: layer for layer in doc.layers}
        for layer in full['layers']:
            name = layer['name'] if layer['number'] != 0 else '0'
            self.assertIn(name, layers)
            xdata = [v for c, v in layers[name].get_xdata(APP)]
            self.assertEqual(['layer', layer['number'], *layer['values'], *layer['scale']], xdata[:8])
        groups = {g.dxf.handle: g for _, g in doc.groups}
        stack = list(full['entities'])
        while stack:
            e = stack.pop()
            handle = f"{e['handle']:X}"
            if e['kind'] == 'group':
                group = groups[handle]
                self.assertEqual({f'{h:X}' for h in leaves(e)}, {m.dxf.handle for m in group})
                self.assertEqual([f'{h:X}' for h in leaves(e)], members[handle])
                self.assertEqual(e['attributes'], attributes_of(group))
                stack.extend(e['members'])
                continue
            entity = doc.entitydb[handle]
            if e['kind'] == 'polyline':
                self.assertEqual('SPLINE' if e['polylineKind'] == 2 else 'LWPOLYLINE', entity.dxftype())
                points = entity.fit_points if e['polylineKind'] == 2 else entity.get_points('xy')
                self.assertEqual([tuple(p) for p in e['points']], [tuple(p)[:2] for p in points])
                continue
            self.assertEqual(DXF_TYPES[e['kind']], entity.dxftype())
            self.assertEqual(tuple(e['pen']['color']), entity.rgb)
            if e['kind'] == 'line':
                self.assertEqual(tuple(e['p1']), tuple(entity.dxf.start)[:2])
                self.assertEqual(tuple(e['p2']), tuple(entity.dxf.end)[:2])
            if e['kind'] in ('fixedText', 'scalableText'):
                self.assertEqual(e['text'], entity.dxf.text)
                self.assertEqual(tuple(e['at']), tuple(entity.dxf.align_point)[:2])
                scale = full['scale'][0] / full['scale'][1] if e['kind'] == 'fixedText' else 1
                self.assertAlmostEqual(e['size'][1] * scale, entity.dxf.height, places=9)
            if e['kind'] == 'linearDimension':
                self.assertEqual(e['text'], entity.dxf.text)
                self.assertIn(entity.dxf.geometry, doc.blocks)
            if e['kind'] == 'arcDimension':
                # Its block inserted, the value among the block's texts.
                block = doc.blocks[entity.dxf.name]
                if e['text']:
                    self.assertIn(e['text'], [t.dxf.text for t in block.query('TEXT')])
            if e['kind'] == 'arrow':
                self.assertEqual([tuple(e['from']), tuple(e['to'])], [tuple(v)[:2] for v in entity.vertices])


class UserDrawingThroughASession(unittest.TestCase):
    """(b) A drawing of another program, in R2013, in R2000 with CP932 and in R12 in
    CP932 without $DWGCODEPAGE, through a leader-line session: everything of it is
    still there, plus the arrows the program drew."""

    def test_leader_session(self):
        for version in ('R2013', 'R2000', 'R12'):
            for out_version in ('2013', '2000'):
                with self.subTest(version=version, out=out_version), tempfile.TemporaryDirectory() as folder:
                    folder = Path(folder)
                    source = folder / 'user.dxf'
                    user_drawing.save(user_drawing.build(version), version, source)
                    before = source.read_bytes()
                    session = folder / 'leader.session'
                    session.write_text(user_drawing.LEADER_SESSION, encoding='utf-8')
                    out = folder / 'result.dxf'
                    run(BRENLOW, '--drawing', source, '--script', session, '--out', out, '--dxf-version', out_version)
                    self.assertEqual(before, source.read_bytes())
                    # ezdxf itself needs telling what the R12 file's texts are in.
                    original = ezdxf.readfile(str(source), encoding='cp932' if version == 'R12' else None)
                    self.check(original, out)

    def check(self, original, out):
        result, problems = audited(out)
        self.assertEqual([], problems)
        virtual = [e for e in original.modelspace() if e.dxftype() == 'LINE' and e.dxf.color == 4]
        self.assertEqual(1, len(virtual))
        kept = {e.dxf.handle: e for e in result.modelspace()}
        for e in original.modelspace():
            if e is virtual[0]:
                self.assertNotIn(e.dxf.handle, kept)  # the session deleted it
                continue
            self.assertIn(e.dxf.handle, kept)
            mine = kept[e.dxf.handle]
            self.assertEqual(e.dxftype(), mine.dxftype())
            self.assertEqual(e.dxf.layer, mine.dxf.layer)
            keys = ['start', 'end', 'center', 'radius', 'text', 'name', 'linetype', 'color', 'align_point']
            # A text placed by an alignment point has its first point worked out from that.
            if e.dxftype() != 'TEXT' or (e.dxf.halign, e.dxf.valign) == (0, 0):
                keys.append('insert')
            for key in keys:
                if e.dxf.hasattr(key):
                    self.assertEqual(e.dxf.get(key), mine.dxf.get(key), f'{e.dxftype()} {key}')
            if e.dxftype() == 'INSERT':
                self.assertEqual([(a.dxf.tag, a.dxf.text) for a in e.attribs],
                                 [(a.dxf.tag, a.dxf.text) for a in mine.attribs])
            if e.dxftype() == 'MTEXT':
                self.assertEqual(e.text, mine.text)
            if e.dxftype() == 'HATCH':
                self.assertEqual(len(e.paths), len(mine.paths))
        texts = [e.dxf.text for e in result.modelspace().query('TEXT')]
        self.assertIn(user_drawing.JAPANESE, texts)
        for block in original.blocks:
            if block.name.startswith('*') or block.name.startswith('$'):
                continue
            self.assertIn(block.name, result.blocks)
            self.assertEqual([e.dxftype() for e in block], [e.dxftype() for e in result.blocks[block.name]])
        self.assertEqual('表題 ㎡ ①', result.blocks['TITLE'].query('TEXT')[0].dxf.text)
        for layer in original.layers:
            self.assertEqual(layer.dxf.linetype, result.layers.get(layer.dxf.name).dxf.linetype)
            self.assertEqual(layer.dxf.color, result.layers.get(layer.dxf.name).dxf.color)
        for name, group in original.groups:
            self.assertEqual({e.dxf.handle for e in group}, {e.dxf.handle for e in result.groups.get(name)})
        # What the program drew: an arrow from each bar to the picked end of the line.
        arrows = [e for e in result.modelspace() if e.dxftype() == 'LEADER']
        self.assertEqual(3, len(arrows))
        self.assertEqual([(100, 500), (300, 500), (500, 500)],
                         sorted(tuple(round(c, 9) for c in a.vertices[0])[:2] for a in arrows))


class NativeRoundTrip(unittest.TestCase):
    """(c) native -> DXF -> native gives the same drawing, in both DXF versions."""

    def test_examples(self):
        for source in EXAMPLES:
            for version in ('2013', '2000'):
                with self.subTest(source.name, version=version), tempfile.TemporaryDirectory() as folder:
                    folder = Path(folder)
                    run(CONVERT, source, folder / 'a.json')
                    run(CONVERT, source, folder / 'b.dxf', '--dxf-version', version)
                    run(CONVERT, folder / 'b.dxf', folder / 'c.json')
                    self.assertEqual((folder / 'a.json').read_text(), (folder / 'c.json').read_text())


if __name__ == '__main__':
    unittest.main()
