#!/usr/bin/env python3
"""scripts/check-layers on scratch trees: a clean tree passes, each kind of wrong include fails
with its file and line."""
import os
import unittest

import scratch_tree

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../scripts/check-layers")

TEST_TABLE = "set(test_layers\n  core_fs=engine_core\n  render=engine_media\n)\n"

CLEAN_TREE = {
    "tests/CMakeLists.txt": TEST_TABLE,
    "engine/platform/system/file.h": "#include <SDL.h>\n",
    "engine/core/fs/file_manager.h": '#include <string>\n#include "engine/platform/system/file.h"\n',
    "engine/media/render/renderer.h": '#include "engine/core/fs/file_manager.h"\n',
    "engine/app/life_cycle.h": '#include "engine/media/render/renderer.h"\n',
    "src/3rd/mflect/mflect/type_info.h": "#include <vector>\n",
    "src/engine/actor.h": '#include "mflect/type_info.h"\n#include "engine/app/life_cycle.h"\n',
    "tests/core_fs/fs_test.cpp": '#include "engine/core/fs/file_manager.h"\n#include "tests/support/temp_folder.h"\n',
    "tests/support/temp_folder.h": '#include "engine/app/life_cycle.h"\n',
    "bench/bench_reader.cpp": '#include "bench/anchor_report.h"\n#include "src/engine/actor.h"\n',
    "bench/anchor_report.h": "#include <benchmark/benchmark.h>\n",
    "bench/bare_gl.h": "#include <SDL.h>\n",
    "bench/bench_frames.cpp": '#include "bench/bare_gl.h"\n#include "src/engine/actor.h"\n',
}


def run_on(tree):
    return scratch_tree.run_on(SCRIPT, tree)


class CheckLayersTest(unittest.TestCase):
    def test_a_tree_whose_includes_point_down_passes(self):
        self.assertEqual(run_on(CLEAN_TREE), (0, ""))

    def test_each_wrong_include_fails_with_its_file_and_line(self):
        cases = [
            # (file, its text, the start of the line the script must print)
            ("engine/core/log/log.cpp", '#include <cstdio>\n#include "engine/media/render/renderer.h"\n',
             'engine/core/log/log.cpp:2: "engine/media/render/renderer.h" is in engine_media'),
            ("engine/platform/gpu/device.cpp", '#include "engine/core/fs/file_manager.h"\n',
             'engine/platform/gpu/device.cpp:1: "engine/core/fs/file_manager.h" is in engine_core'),
            ("engine/media/sound/sound.cpp", '#include "engine/app/life_cycle.h"\n',
             'engine/media/sound/sound.cpp:1: "engine/app/life_cycle.h" is in engine_app'),
            ("engine/app/input.cpp", '#include "src/engine/actor.h"\n',
             'engine/app/input.cpp:1: "src/engine/actor.h" is in game'),
            ("src/3rd/mflect/mflect/report.cpp", '#include "engine/core/fs/file_manager.h"\n',
             'src/3rd/mflect/mflect/report.cpp:1: "engine/core/fs/file_manager.h" is in engine_core'),
            ("tests/core_fs/pack_test.cpp", '#include "engine/media/render/renderer.h"\n',
             'tests/core_fs/pack_test.cpp:1: "engine/media/render/renderer.h" is in engine_media'),
            ("engine/core/fs/file_api.cpp", '#include "file_manager.h"\n',
             'engine/core/fs/file_api.cpp:1: "file_manager.h" belongs to no layer'),
            ("engine/media/render/vbo.cpp", '#include "bench/bare_gl.h"\n',
             'engine/media/render/vbo.cpp:1: "bench/bare_gl.h" belongs to no layer'),
            ("engine/media/render/draw.cpp", "#include <SDL_video.h>\n",
             "engine/media/render/draw.cpp:1: <SDL_video.h> outside the platform layer"),
            ("tests/core_fs/timing_test.cpp", '#include "bench/anchor_report.h"\n',
             'tests/core_fs/timing_test.cpp:1: "bench/anchor_report.h" belongs to no layer'),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                code, output = run_on({**CLEAN_TREE, path: text})
                self.assertEqual(code, 1)
                lines = output.splitlines()
                self.assertEqual(len(lines), 1, output)
                self.assertTrue(lines[0].startswith(expected), output)


if __name__ == "__main__":
    unittest.main()
