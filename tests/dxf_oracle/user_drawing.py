"""A drawing as another CAD program would have it, written by ezdxf: blocks with
attributes and their inserts, a hatch, MTEXT, layers with linetypes, Japanese texts,
a group; and the lines a leader-line session works on."""
import ezdxf
from ezdxf.enums import TextEntityAlignment

JAPANESE = '擁壁 A-1 一般図 ㎡ ① ～'


def build(version):
    """The drawing in DXF `version` ('R2013', 'R2000' or 'R12')."""
    doc = ezdxf.new(version, setup=True)
    doc.header['$DIMSCALE'] = 1
    doc.layers.add('壁', color=1, linetype='DASHED')
    doc.layers.add('D-MTR-TXT', color=2)
    doc.layers.add('鉄筋', color=3)
    title = doc.blocks.new('TITLE')
    title.add_line((0, 0), (400, 0))
    title.add_text('表題 ㎡ ①', dxfattribs={'height': 20})
    title.add_attdef('NO', (0, -30), dxfattribs={'height': 10})
    msp = doc.modelspace()
    msp.add_line((-500, -500), (1500, -500), dxfattribs={'layer': '壁', 'linetype': 'DASHED'})
    insert = msp.add_blockref('TITLE', (1100, 900))
    insert.add_auto_attribs({'NO': '図-1'})
    msp.add_text(JAPANESE, dxfattribs={'height': 25, 'layer': 'D-MTR-TXT'}).set_placement(
        (500, -600), align=TextEntityAlignment.TOP_CENTER)
    msp.add_arc((0, 1500), 150, 270, 360)
    if version != 'R12':
        msp.add_mtext('鉄筋\\P{\\C1;D13} 12本', dxfattribs={'char_height': 20, 'insert': (-400, 1200)})
        hatch = msp.add_hatch(color=5)
        hatch.paths.add_polyline_path([(-400, 0), (-300, 0), (-300, 100)], is_closed=True)
        msp.add_lwpolyline([(-400, 300, 0, 0, 0.5), (-300, 300), (-300, 400)], format='xyseb')
    # Three bars and the virtual line across them (cyan), to the right of them.
    for x in (100, 300, 500):
        msp.add_line((x, 0), (x, 1000), dxfattribs={'layer': '鉄筋'})
    msp.add_line((0, 500), (1000, 500), dxfattribs={'color': 4})
    if version != 'R12':
        a = msp.add_line((-200, 0), (-200, 100))
        b = msp.add_line((-200, 100), (-100, 100))
        doc.groups.new('USER_GROUP').extend([a, b, insert])
    return doc


def save(doc, version, path):
    """Saves as the older Japanese CAD programs write: R2000 and R12 in CP932, the
    R12 file without $DWGCODEPAGE."""
    if version in ('R2000', 'R12'):
        doc.encoding = 'cp932'
    doc.saveas(path)
    if version == 'R12':
        data = open(path, 'rb').read()
        for end in (b'\r\n', b'\n'):
            data = data.replace(b'  9' + end + b'$DWGCODEPAGE' + end + b'  3' + end + b'ANSI_932' + end, b'')
        assert b'$DWGCODEPAGE' not in data
        open(path, 'wb').write(data)


LEADER_SESSION = """# program: brenlow
# 引出線記入位置の仮想線を選択して下さい
touch 800,500
# 矢印根本側端点を指示して下さい
point 990,505
# 鉄筋要素を選択してください。
select window 50,-10 600,1010
yes "仮想線を削除しますか？"
"""
