"""DXF files as other CAD programs and libraries write them, made with ezdxf and by hand:
every version from R12 to R2018, heights, points, polylines of every kind, splines,
hatches, blocks with attributes, dimensions with their arrow blocks, leaders, texts,
layer names of every alphabet, binary DXF; and damaged files of the kinds other
readers repair."""
import re
from pathlib import Path

import ezdxf
from ezdxf.enums import TextEntityAlignment

VERSIONS = ('R12', 'R2000', 'R2004', 'R2007', 'R2010', 'R2013', 'R2018')
LATIN_LAYER = 'Tschüss ÄÜÖ'


def drawing(version):
    """A drawing of another program in DXF `version`, with something of every kind."""
    doc = ezdxf.new(version, setup=True)
    doc.header['$DIMSCALE'] = 1
    doc.layers.add('壁', color=1, linetype='DASHED')
    doc.layers.add(LATIN_LAYER, color=3)
    doc.layers.add('Heights', color=4)
    msp = doc.modelspace()
    # Heights: lines, points and texts of a survey, all above zero.
    msp.add_line((0, 0, 5), (10, 0, 7), dxfattribs={'layer': 'Heights'})
    for i in range(4):
        msp.add_point((i * 3, 4, 12.5 + i), dxfattribs={'layer': 'Heights'})
    msp.add_text('標高 12.5', dxfattribs={'height': 1, 'layer': 'Heights'}).set_placement((3, 4, 12.5))
    msp.add_circle((20, 20, 3), 5, dxfattribs={'layer': '壁'})
    msp.add_arc((40, 20, 2), 5, 30, 200)
    msp.add_polyline2d([(0, 30), (10, 30), (10, 40)], dxfattribs={'closed': True})
    msp.add_polyline3d([(0, 50, 1), (10, 50, 2), (10, 60, 3)])
    msp.add_text('Straße ÄÜÖ', dxfattribs={'height': 2, 'layer': LATIN_LAYER}).set_placement(
        (50, 50), align=TextEntityAlignment.MIDDLE_CENTER)
    block = doc.blocks.new('MARKER')
    block.add_circle((0, 0), 1)
    block.add_attdef('NO', (0, -2), dxfattribs={'height': 1})
    insert = msp.add_blockref('MARKER', (60, 0))
    insert.add_auto_attribs({'NO': 'P-1'})
    msp.add_blockref('MARKER', (70, 0))
    dim = msp.add_linear_dim(base=(0, -10), p1=(0, 0), p2=(30, 0), dimstyle='EZDXF')
    dim.render()
    # The architectural tick and the closed arrows come as blocks of their own.
    tick = msp.add_linear_dim(base=(0, -20), p1=(0, 0), p2=(20, 0),
                              override={'dimblk': ezdxf.ARROWS.architectural_tick})
    tick.render()
    closed = msp.add_aligned_dim(p1=(0, 70), p2=(20, 80), distance=5,
                                 override={'dimblk': ezdxf.ARROWS.closed})
    closed.render()
    msp.add_radius_dim(center=(20, 20), radius=5, angle=45).render()
    if version != 'R12':
        msp.add_lwpolyline([(0, 90, 0, 0, 0.5), (10, 90), (10, 100)], format='xyseb',
                           dxfattribs={'elevation': 4.5})
        msp.add_spline([(0, 110), (10, 115), (20, 110), (30, 120)])
        msp.add_mtext('Zeile 1\\PZeile 2 鉄筋', dxfattribs={'char_height': 2, 'insert': (40, 90)})
        hatch = msp.add_hatch(color=5)
        hatch.paths.add_polyline_path([(60, 90), (70, 90), (70, 100)], is_closed=True)
        edges = msp.add_hatch(color=6)
        path = edges.paths.add_edge_path()
        path.add_line((80, 90), (90, 90))
        path.add_arc((85, 90), 5, 0, 180)
        msp.add_leader([(100, 0), (110, 10), (120, 10)])
        a = msp.add_line((-20, 0), (-20, 10))
        b = msp.add_line((-20, 10), (-10, 10))
        doc.groups.new('USER_GROUP').extend([a, b])
    return doc


def save(doc, path, binary=False, drop_code_page=False, encoding=None):
    if encoding:
        doc.encoding = encoding
    if binary:
        doc.saveas(path, fmt='bin')
    else:
        doc.saveas(path)
    if drop_code_page:
        data = Path(path).read_bytes()
        data = re.sub(rb'  9\r?\n\$DWGCODEPAGE\r?\n  3\r?\n[^\r\n]*\r?\n', b'', data)
        assert b'$DWGCODEPAGE' not in data
        Path(path).write_bytes(data)


def make_set(folder):
    """Writes the foreign files into `folder`; returns their paths by name."""
    folder = Path(folder)
    files = {}
    for version in VERSIONS:
        path = folder / f'foreign_{version}.dxf'
        save(drawing(version), path)
        files[path.stem] = path
    for version in ('R12', 'R2000', 'R2013'):
        path = folder / f'foreign_{version}_binary.dxf'
        save(drawing(version), path, binary=True)
        files[path.stem] = path
    # An R12 file in Windows-1252 that names no code page.
    path = folder / 'foreign_R12_1252_no_code_page.dxf'
    save(drawing('R12'), path, drop_code_page=True, encoding='cp1252')
    files[path.stem] = path
    return files


# Damaged files: (name, what to do to the text of a good file, kind of good file).
def _header_after_endsec(text):
    # $EXTMIN moved out of the header, after its ENDSEC.
    m = re.search(r'  9\n\$EXTMIN\n(?:[ 0-9]{3}\n[^\n]*\n){3}', text)
    text = text[:m.start()] + text[m.end():]
    end = text.index('  0\nENDSEC\n') + len('  0\nENDSEC\n')
    return text[:end] + m.group(0) + text[end:]


def _no_seqend(text):
    # The first SEQEND of the ENTITIES section left out.
    start = text.index('ENTITIES')
    m = re.compile(r'  0\nSEQEND\n(?:(?! {2}0\n)[ 0-9]{3}\n[^\n]*\n)*').search(text, start)
    return text[:m.start()] + text[m.end():]


def _lwpolyline_count(text):
    return re.sub(r'(AcDbPolyline\n 90\n)\d+', r'\g<1>2000000000', text, count=1)


def _hatch_count(text):
    return re.sub(r'( 91\n)1\n', r'\g<1>999999999\n', text, count=1)


DAMAGES = {
    'header_after_endsec': _header_after_endsec,
    'no_seqend': _no_seqend,
    'lwpolyline_count': _lwpolyline_count,
    'hatch_count': _hatch_count,
}


def make_damaged(folder):
    """Damaged copies of the R2013 file; returns their paths by name."""
    folder = Path(folder)
    good = folder / 'good_R2013.dxf'
    save(drawing('R2013'), good)
    text = good.read_text(encoding='utf-8')
    out = {}
    for name, damage in DAMAGES.items():
        path = folder / f'damaged_{name}.dxf'
        changed = damage(text)
        assert changed != text, name
        path.write_text(changed, encoding='utf-8')
        out[name] = path
    return out
