#!/usr/bin/env python3
"""The include checker on small trees: it must catch what it is there to catch."""
import tempfile
import unittest
from pathlib import Path

from check_includes import check

DESIGN = """# Design
## Module order (checked)
| tier | modules | what |
|---|---|---|
| 1 | `engine/core` | low |
| 2 | `engine/scene` `engine/audio` | middle |
| 3 | `game` | top |
| library | its headers | the only modules that include them |
|---|---|---|
| Bullet | `btBulletDynamicsCommon.h` `LinearMath/` | `engine/scene` |
| JSON | `nlohmann/` | `engine/core` `game` |
## Next section
| 9 | `engine/ignored` | a table outside the section |
"""


class CheckIncludes(unittest.TestCase):
    def tree(self, files: dict[str, str]) -> list[str]:
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "docs").mkdir()
            (root / "docs" / "design.md").write_text(DESIGN)
            for name, text in files.items():
                (root / name).parent.mkdir(parents=True, exist_ok=True)
                (root / name).write_text(text)
            return check(root)

    def test_cases(self):
        cases = [
            ("downward and own-module includes pass",
             {"engine/core/Log.h": "", "engine/scene/Scene.h": '#include "engine/core/Log.h"\n',
              "engine/scene/Scene.cpp": '#include "engine/scene/Scene.h"\n#include <vector>\n',
              "game/Game.cpp": '#include "engine/scene/Scene.h"\n'}, []),
            ("an upward include names file, line and tiers",
             {"engine/core/Log.cpp": '// a comment\n#include "engine/scene/Scene.h"\n', "engine/scene/Scene.h": ""},
             ["engine/core/Log.cpp:2: includes engine/scene/Scene.h: engine/core (tier 1) may not use "
              "engine/scene (tier 2)"]),
            ("modules of one tier may not use each other",
             {"engine/scene/Scene.cpp": '#include "engine/audio/Clip.h"\n', "engine/audio/Clip.h": ""},
             ["engine/scene/Scene.cpp:1: includes engine/audio/Clip.h: engine/scene (tier 2) may not use "
              "engine/audio (tier 2)"]),
            ("a file outside every module",
             {"engine/ignored/X.h": ""}, ["engine/ignored/X.h: in no module of the order in docs/design.md"]),
            ("a path that is not from the root, though it names a file",
             {"engine/core/Log.h": "", "engine/scene/Scene.cpp": '#include "../core/Log.h"\n'},
             ['engine/scene/Scene.cpp:1: includes "../core/Log.h": not a path from the repository root']),
            ("a private header inside its module passes, outside it fails",
             {"engine/core/internal/Impl.h": "", "engine/core/Log.cpp": '#include "engine/core/internal/Impl.h"\n',
              "game/Game.cpp": '#include "engine/core/internal/Impl.h"\n'},
             ["game/Game.cpp:1: includes engine/core/internal/Impl.h: private to engine/core"]),
            ("a library's headers only in the modules its row names",
             {"engine/scene/Body.cpp": "#include <btBulletDynamicsCommon.h>\n#include <LinearMath/btVector3.h>\n",
              "engine/core/Json.cpp": "#include <nlohmann/json.hpp>\n#include <vector>\n",
              "game/Game.cpp": "#include <LinearMath/btVector3.h>\n#include <nlohmann/json.hpp>\n#include <unistd.h>\n"},
             ["game/Game.cpp:1: includes <LinearMath/btVector3.h>: Bullet is for engine/scene only"]),
            ("a cycle inside one module",
             {"engine/core/A.h": '#include "engine/core/B.h"\n', "engine/core/B.h": '#include "engine/core/A.h"\n'},
             ["include cycle: engine/core/A.h -> engine/core/B.h -> engine/core/A.h"]),
        ]
        for title, files, expected in cases:
            with self.subTest(title):
                self.assertEqual(self.tree(files), expected)


if __name__ == "__main__":
    unittest.main()
