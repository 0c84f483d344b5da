"""scripts/check-layers on small made-up app folders: it passes a clean
layering and names the file of an include that goes up a layer, and a
circle even where the CMake links would allow it."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers"


def make_app(root, layers):
    """layers: folder -> (linked folders, {file name: [included folders]})."""
    for folder, (links, files) in layers.items():
        directory = root / folder
        directory.mkdir()
        (directory / "CMakeLists.txt").write_text(
            f"verdalis_add_layer({folder}\n  SOURCES a.cpp\n  LINKS {' '.join(links)})\n")
        for name, includes in files.items():
            (directory / name).write_text("".join(f'#include "{target}/x.h"\n' for target in includes))


def run(layers):
    with tempfile.TemporaryDirectory() as scratch:
        app = pathlib.Path(scratch)
        make_app(app, layers)
        result = subprocess.run([sys.executable, str(SCRIPT), str(app)], capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


class CheckLayers(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("clean layers pass", {
                "util": ([], {"a.cpp": []}),
                "tables": (["util"], {"a.cpp": ["util"]}),
                "ui": (["tables"], {"a.h": ["util", "tables"]}),
            }, 0, ["ui -> util (1)", "0 problems"]),
            ("an include that goes up a layer fails, naming the file", {
                "util": ([], {"a.cpp": ["ui"]}),
                "ui": (["util"], {"a.cpp": ["util"]}),
            }, 1, ["util/a.cpp:1: util includes ui, which verdalis_util does not link"]),
            ("a circle fails even where the links allow it", {
                "util": (["ui"], {"a.cpp": ["ui"]}),
                "ui": (["util"], {"a.h": ["util"]}),
            }, 1, ["include circle: ui -> util -> ui"]),
        ]
        for name, layers, status, lines in cases:
            with self.subTest(name):
                code, output = run(layers)
                self.assertEqual(code, status, output)
                for line in lines:
                    self.assertIn(line, output)


if __name__ == "__main__":
    unittest.main()
