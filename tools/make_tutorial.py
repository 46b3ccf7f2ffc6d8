#!/usr/bin/env python3
"""Writes the sample tutorial assets/res/tutorials/tutorial.xml for the first sample level
(index 0: a welcome box at the start, an arrow once it is closed on the rope Rope_1, which must
be thrown before the stones behind it can be reached, a box when a stone is clicked while the
stock holds 5 wood, the arrow taken away when Rope_1 is clicked)
and the fifth (index 4: a box when its farm first makes a clock, the bonus that level is won
with)."""
import toolkit

TUTORIAL = "assets/res/tutorials/tutorial.xml"

TEXT = """<?xml version="1.0" encoding="utf-8"?>
<tutorial>
  <level index="0">
    <step id="1" image="TUT_IMG_WELCOME" text="TUT_0_1">
      <Conditions><condition type="on_start"/></Conditions>
    </step>
    <step id="2" arrow_uid="Rope_1" arrow_side="top" time="30">
      <Conditions><condition type="Completed" value="1"/></Conditions>
    </step>
    <step id="3" image="TUT_IMG_STONES" text="TUT_0_3" priority="1">
      <Conditions type="AND">
        <condition type="resource_wood" value="&gt;=5"/>
        <Conditions type="OR">
          <condition type="ObjectClick" value="Stone_1" one_time="1"/>
          <condition type="ObjectClick" value="Stone_2" one_time="1"/>
        </Conditions>
      </Conditions>
    </step>
    <step id="4" arrows_to_hide="2">
      <Conditions><condition type="ObjectClick" value="Rope_1"/></Conditions>
    </step>
  </level>
  <level index="4">
    <step id="1" image="TUT_IMG_BONUS" text="TUT_4_1">
      <Conditions><condition type="ConcreteBonusGenerated" value="Clock"/></Conditions>
    </step>
  </level>
</tutorial>
"""


def generate(root):
    toolkit.write_text(root / TUTORIAL, TEXT)


if __name__ == "__main__":
    toolkit.main(generate, __doc__)
