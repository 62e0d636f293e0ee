"""Foreign DXF files through the suite, checked with ezdxf: every file ezdxf reads opens
and comes back whole (entity kinds and counts, blocks, layers, texts, handles, heights),
ezdxf's auditor finds nothing new in what the suite writes, a damaged file that ezdxf's
recover mode reads the suite reads too; and no DXF the suite writes, of a foreign file
or of an example session, holds a handle twice."""
import collections
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import ezdxf
from ezdxf import recover

sys.path.insert(0, str(Path(__file__).parent))
import foreign_files  # noqa: E402
from test_librecad_render import SESSIONS, run_session  # noqa: E402

SOURCE = Path(os.environ.get('SUITE_SOURCE_DIR', Path(__file__).parents[2]))
BUILD = Path(os.environ.get('SUITE_BUILD_DIR', SOURCE / 'build'))
CONVERT = BUILD / 'drawing_convert' / 'drawing_convert'
FIXTURES = sorted((SOURCE / 'tests/common/files/dxf/fixtures').glob('*.dxf'))


def convert(source, out, *options):
    result = subprocess.run([CONVERT, source, out, *options], capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError(f'{source.name}: {result.stderr}')
    return result.stderr


def handles_twice(path):
    """Handles that two records of a written file have (5, or 105 of a DIMSTYLE)."""
    lines = Path(path).read_bytes().decode('utf-8', 'replace').splitlines()
    tags = [(lines[i].strip(), lines[i + 1].strip()) for i in range(0, len(lines) - 1, 2)]
    seen, twice, awaiting, section = set(), [], False, None
    for i, (code, value) in enumerate(tags):
        if code == '0':
            awaiting = True
        elif code == '2' and i > 0 and tags[i - 1] == ('0', 'SECTION'):
            section = value
        elif code in ('5', '105') and awaiting and section != 'HEADER':
            awaiting = False
            if value in seen:
                twice.append(value)
            seen.add(value)
    return twice


def heights(doc):
    out = {}
    for e in doc.modelspace():
        for key in ('start', 'end', 'insert', 'location', 'center'):
            if e.dxf.hasattr(key):
                out[(e.dxf.handle, key)] = round(e.dxf.get(key)[2], 9)
        if e.dxf.hasattr('elevation') and isinstance(e.dxf.elevation, float):
            out[(e.dxf.handle, 'elevation')] = e.dxf.elevation
    return out


def contents(doc):
    msp = doc.modelspace()
    return {
        'kinds': collections.Counter(e.dxftype() for e in msp),
        'handles': {e.dxf.handle for e in msp},
        'blocks': {b.name for b in doc.blocks},
        'layers': {layer.dxf.name for layer in doc.layers},
        'texts': sorted(e.dxf.text for e in msp.query('TEXT')),
        'heights': heights(doc),
    }


def audit_messages(doc):
    auditor = doc.audit()
    return {f'{e.code} {e.message}' for e in auditor.errors + auditor.fixes}


class ForeignFilesComeBackWhole(unittest.TestCase):

    def check_whole(self, source, out, original=None):
        original = original or ezdxf.readfile(str(source))
        result = ezdxf.readfile(str(out))
        before, after = contents(original), contents(result)
        for key in before:
            if key in ('handles', 'blocks', 'layers'):
                self.assertEqual(set(), before[key] - after[key], f'{key} lost')
            else:
                self.assertEqual(before[key], after[key], key)
        self.assertEqual(set(), audit_messages(result) - audit_messages(original), 'new audit messages')
        self.assertEqual([], handles_twice(out))
        seed_in, seed_out = original.header.get('$HANDSEED', '1'), result.header.get('$HANDSEED')
        self.assertGreaterEqual(int(seed_out, 16), int(seed_in, 16))

    def test_files_of_other_programs(self):
        with tempfile.TemporaryDirectory() as folder:
            files = foreign_files.make_set(folder)
            for name, path in sorted(files.items()):
                with self.subTest(name):
                    out = Path(folder) / f'{name}.out.dxf'
                    convert(path, out)
                    # ezdxf reads an R12 file without a code page as Windows-1252, as the suite does.
                    self.check_whole(path, out)

    def test_fixtures(self):
        for path in FIXTURES:
            if 'kana' in path.name:
                continue  # read as CP932 by the suite, as Windows-1252 by ezdxf: tested in the C++ tests
            with self.subTest(path.name), tempfile.TemporaryDirectory() as folder:
                out = Path(folder) / 'out.dxf'
                convert(path, out)
                self.check_whole(path, out)

    def test_damaged_files(self):
        with tempfile.TemporaryDirectory() as folder:
            for name, path in sorted(foreign_files.make_damaged(folder).items()):
                with self.subTest(name):
                    out = Path(folder) / f'{name}.out.dxf'
                    warnings = convert(path, out)
                    self.assertIn('warning', warnings)
                    result = ezdxf.readfile(str(out))
                    self.assertEqual(set(), audit_messages(result))
                    self.assertEqual([], handles_twice(out))
                    try:
                        recovered, _ = recover.readfile(str(path))
                    except ezdxf.DXFStructureError:
                        continue  # more than ezdxf repairs
                    self.assertEqual(contents(recovered)['kinds'], contents(result)['kinds'])


class ExampleResultsHoldEachHandleOnce(unittest.TestCase):

    def test_every_session_on_dxf(self):
        for session in SESSIONS:
            with self.subTest(session.stem), tempfile.TemporaryDirectory() as folder:
                out = run_session(session, folder)
                self.assertEqual([], handles_twice(out))
                self.assertEqual(set(), audit_messages(ezdxf.readfile(str(out))))


if __name__ == '__main__':
    unittest.main()
