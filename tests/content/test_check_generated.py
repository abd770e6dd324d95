#!/usr/bin/env python3
"""The generated-content check on small trees: it must catch what it is there to catch."""
import tempfile
import unittest
from pathlib import Path

from check_generated import check

# A generator that writes content/a.json and content/b.json.
TOOL = 'import sys\nif "--list" in sys.argv: print("content/a.json\\ncontent/b.json")\n'


class CheckGenerated(unittest.TestCase):
    def tree(self, attributes: str, files=("content/a.json", "content/b.json", "content/hand.json")) -> list[str]:
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            for name in files:
                (root / name).parent.mkdir(parents=True, exist_ok=True)
                (root / name).write_text("{}")
            (root / "tools").mkdir()
            (root / "tools/gen.py").write_text(TOOL)
            (root / "tools/sfx").mkdir()
            (root / ".gitattributes").write_text(attributes)
            return check(root)

    def test_cases(self):
        marked = "content/a.json generator=tools/gen.py\ncontent/b.json linguist-generated generator=tools/gen.py\n"
        cases = [
            ("every written file marked, hand-written files unmarked", marked, []),
            ("a written file left unmarked", "content/a.json generator=tools/gen.py\n",
             ["content/b.json: written by tools/gen.py but not marked generated in .gitattributes"]),
            ("a file marked that its generator does not write", marked + "content/hand.json generator=tools/gen.py\n",
             ["content/hand.json: marked as written by tools/gen.py, which does not write it"]),
            ("a generator that is not there", marked + "content/hand.json generator=tools/gone.py\n",
             [".gitattributes: generator tools/gone.py does not exist"]),
            ("one file claimed by two tools", marked + "content/*.json generator=tools/sfx\n",
             ["content/a.json: marked as written by both tools/gen.py and tools/sfx",
              "content/b.json: marked as written by both tools/gen.py and tools/sfx"]),
        ]
        for title, attributes, expected in cases:
            with self.subTest(title):
                self.assertEqual(self.tree(attributes), expected)


if __name__ == "__main__":
    unittest.main()
