"""The suite's DXF results as another CAD program prints them: every example session
runs on its drawing as a DXF file, and LibreCAD (`librecad dxf2pdf`, under Xvfb) prints
the result. Each page must hold a drawing; and where a result has arrows, dimensions or
thick pens, printing it once as it is and once with that look taken away must differ
by ink: arrowheads that vanish, dimension values that shrink to dots or lineweights
that are lost fail the test.

Run as a program (`python3 test_librecad_render.py FOLDER`), it writes the pictures of
the results into FOLDER instead (docs/images/librecad_*.png)."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import ezdxf

SOURCE = Path(os.environ.get('SUITE_SOURCE_DIR', Path(__file__).parents[2]))
BUILD = Path(os.environ.get('SUITE_BUILD_DIR', SOURCE / 'build'))
CONVERT = BUILD / 'drawing_convert' / 'drawing_convert'
SESSIONS = sorted((SOURCE / 'examples').glob('*/*.session'))


def header(session, key):
    for line in session.read_text(encoding='utf-8').splitlines():
        if line.startswith(f'# {key}:'):
            return line.split(':', 1)[1].strip()
    return ''


def program(name):
    found = [p for p in BUILD.glob(f'*/{name}') if p.is_file() and os.access(p, os.X_OK)]
    if not found:
        raise AssertionError(f'{name} is not built in {BUILD}')
    return found[0]


def run_session(session, folder):
    """The session on its drawing as a DXF file; the DXF result's path."""
    folder = Path(folder)
    drawing = folder / 'drawing.dxf'
    subprocess.run([CONVERT, session.parent / header(session, 'drawing'), drawing], check=True,
                   capture_output=True, cwd=SOURCE)
    out = folder / f'{session.stem}.dxf'
    args = [program(header(session, 'program')), '--drawing', drawing, '--script', session, '--out', out]
    if header(session, 'host version'):
        args += ['--host-version', header(session, 'host version')]
    options = header(session, 'options')
    if options:
        args += options.replace('{out}', str(folder)).split()
    # A session's options name files from the project's folder, as tools/run_examples.sh runs them.
    subprocess.run(args, check=True, capture_output=True, cwd=SOURCE)
    return out


def ink(dxf, folder, name, dpi=100):
    """Dark pixels of the page LibreCAD prints of the file (A4 landscape, the drawing fit
    to the page, monochrome), seen at `dpi`."""
    folder = Path(folder)
    pdf = folder / f'{name}.pdf'
    # dxf2pdf writes the PDF beside the file, named after it.
    source = folder / f'{name}.dxf'
    if Path(dxf) != source:
        shutil.copyfile(dxf, source)
    subprocess.run(['xvfb-run', '-a', 'librecad', 'dxf2pdf', '-a', '-m', '-p', '297x210', '-r', '100', str(source)],
                   check=True, capture_output=True, timeout=300, cwd=folder)
    if not pdf.exists() or pdf.stat().st_size == 0:
        raise AssertionError(f'LibreCAD printed no page of {dxf}')
    subprocess.run(['pdftoppm', '-r', str(dpi), '-gray', '-singlefile', str(pdf), str(folder / name)], check=True,
                   capture_output=True)
    return dark_pixels(folder / f'{name}.pgm')


def dark_pixels(pgm):
    data = Path(pgm).read_bytes()
    # P5 header: magic, width, height, maximum, each followed by white space.
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    pixels = data[at + 1:]
    return sum(1 for value in pixels if value < 128)


def variant(dxf, out, keep, change=None):
    """A copy with only the model space entities `keep` accepts, each changed by `change`."""
    doc = ezdxf.readfile(str(dxf))
    msp = doc.modelspace()
    for e in list(msp):
        if not keep(e):
            msp.delete_entity(e)
        elif change is not None:
            change(e)
    doc.saveas(str(out))
    return out


def no_arrowhead(e):
    e.dxf.has_arrowhead = 0


def blank_text(e):
    e.dxf.text = ' '


def thin(e):
    e.dxf.lineweight = 18


LOOKS = {
    # name: (the entities it concerns, how the look is taken away)
    'arrowheads': (lambda e: e.dxftype() == 'LEADER', no_arrowhead),
    'dimension values': (lambda e: e.dxftype() == 'DIMENSION', blank_text),
    'lineweights': (lambda e: e.dxf.get('lineweight', -1) >= 50, thin),
}


@unittest.skipUnless(shutil.which('librecad') and shutil.which('xvfb-run') and shutil.which('pdftoppm'),
                     'LibreCAD, Xvfb or pdftoppm is missing (tools/install_packages.sh installs them)')
class LibreCadPrintsTheResults(unittest.TestCase):

    def test_every_example_result(self):
        seen = set()
        for session in SESSIONS:
            with self.subTest(session.stem), tempfile.TemporaryDirectory() as folder:
                result = run_session(session, folder)
                self.assertGreater(ink(result, folder, 'whole', dpi=40), 20, 'an empty page')
                doc = ezdxf.readfile(str(result))
                for look, (concerns, take_away) in LOOKS.items():
                    if look in seen or not any(concerns(e) for e in doc.modelspace()):
                        continue
                    seen.add(look)
                    shown = ink(variant(result, Path(folder) / 'a.dxf', concerns), folder, 'with')
                    hidden = ink(variant(result, Path(folder) / 'b.dxf', concerns, take_away), folder, 'without')
                    # Dimension values in the right size add 15 % at 100 dpi, arrowheads 60 %,
                    # lineweights 180 %; values shrunk to dots add a few pixels.
                    self.assertGreater(shown, hidden * 1.08 + 100, f'{look} do not show ({shown} / {hidden})')
        self.assertEqual(set(LOOKS), seen, 'looks no example result has')


def write_pictures(folder):
    """docs/images: the results of a few sessions as LibreCAD prints them."""
    folder = Path(folder)
    for name in ('leader_arrows', 'create_bars', 'bar_lists'):
        session = next(s for s in SESSIONS if s.stem == name)
        with tempfile.TemporaryDirectory() as work:
            result = run_session(session, work)
            source = Path(work) / f'{name}.dxf'
            subprocess.run(['xvfb-run', '-a', 'librecad', 'dxf2pdf', '-a', '-p', '297x210', '-r', '100', str(source)],
                           check=True, capture_output=True, timeout=300, cwd=work)
            subprocess.run(['pdftoppm', '-r', '100', '-png', '-singlefile', str(Path(work) / f'{name}.pdf'),
                            str(folder / f'librecad_{name}')], check=True)
            print(folder / f'librecad_{name}.png', 'from', result)


if __name__ == '__main__':
    write_pictures(sys.argv[1])
