import sys

from support import CHECKOUT, ProgramTest


class Layering(ProgramTest):
    def check(self, checkout):
        return self.run_program(sys.executable, CHECKOUT / "tools/check/layering.py", checkout)

    def test_the_project_keeps_to_its_layers(self):
        self.assertEqual(self.check(CHECKOUT).stderr, "")

    def test_each_kind_of_breach_is_named_with_its_line(self):
        self.write("src/engine/physics/Private.h", "#include <btBulletDynamicsCommon.h>\n")
        self.write("src/engine/physics/Fine.cpp", '#include <vector>\n#include "engine/physics/Private.h"\n')
        breaches = {
            "src/engine/scene/Upwards.cpp": '"game/core/Messenger.h"',
            "src/game/Sideways.cpp": '"standin/phone/Phone.h"',
            "src/game/Climbing.cpp": '"game/../standin/phone/Phone.h"',
            "src/game/Disguised.cpp": "<standin/phone/Phone.h>",
            "src/game/Library.cpp": "<SDL.h>",
            "src/game/ThroughAHeader.cpp": '"engine/physics/Private.h"',
        }
        for file, include in breaches.items():
            self.write(file, f"\n#include {include}\n")

        run = self.check(self.folder)
        self.assertEqual(run.returncode, 1)
        self.assertCountEqual([line.split(": ")[0] for line in run.stderr.splitlines()], [f"{file}:2" for file in breaches])
