#!/usr/bin/env python3
"""Writes the sample sprites of assets/res/gfx/sample/ with ImageMagick:

- crate.png: a plain 32-bit image;
- ball.png with _ball.tga: a 24-bit image and its separate alpha mask (found by name);
- coin.png: a strip of four 64 x 64 frames stacked vertically;
- flag.xml with flag_00.png and flag_01.png: an atlas description whose second frame mirrors
  the first frame's rectangles, with a colour rectangle;
- panorama.png: a 1000 x 600 image, larger than an atlas texture, so it is cut into tiles.
"""
import tempfile

import toolkit

SPRITES = "assets/res/gfx/sample"

FLAG_ATLAS = """<?xml version="1.0" encoding="UTF-8"?>
<Animations>
  <Animation Name="flag" Delay="250">
    <Frame>
      <Rect X="0" Y="0" Left="0" Top="0" Width="8" Height="64" Image="1" RealWidth="72" RealHeight="64"/>
      <Rect X="8" Y="0" Left="0" Top="0" Width="64" Height="32" Image="0"/>
    </Frame>
    <Frame>
      <Rect X="64" Y="0" Left="0" Top="0" Width="8" Height="64" Image="1"/>
      <Rect X="0" Y="0" Left="0" Top="0" Width="-64" Height="32" Image="0"/>
      <ColorRect X="30" Y="40" Left="2" Top="2" Width="12" Height="12" Image="1"/>
    </Frame>
  </Animation>
</Animations>
"""


def generate(root):
    out = toolkit.folder(root / SPRITES)
    toolkit.convert("-size", "64x64", "xc:none", "-fill", "#A0662C", "-draw", "rectangle 4,4 59,59",
                    "-stroke", "#5A3410", "-strokewidth", "4", "-draw", "line 8,8 55,55",
                    "-draw", "line 55,8 8,55", "PNG32:%s" % (out / "crate.png"))
    toolkit.convert("-size", "64x64", "xc:#202020", "-fill", "#E02020", "-draw", "circle 32,32 32,4",
                    "-fill", "#FFA0A0", "-draw", "circle 24,22 24,16", "PNG24:%s" % (out / "ball.png"))
    toolkit.convert("-size", "64x64", "xc:black", "-fill", "white", "-draw", "circle 32,32 32,4",
                    "-type", "Grayscale", out / "_ball.tga")
    with tempfile.TemporaryDirectory() as scratch:
        frames = []
        for i, radius in enumerate((10, 16, 22, 28)):
            frame = "%s/coin_frame%d.png" % (scratch, i)
            toolkit.convert("-size", "64x64", "xc:none", "-fill", "#F0C020", "-draw",
                            "circle 32,32 32,%d" % (32 - radius), "-fill", "#805000", "-draw",
                            "rectangle %d,30 %d,34" % (32 - radius // 2, 32 + radius // 2), frame)
            frames.append(frame)
        toolkit.convert(*frames, "-append", "+repage", "PNG32:%s" % (out / "coin.png"))
    toolkit.convert("-size", "64x32", "xc:none", "-fill", "#2060E0", "-draw", "polygon 0,0 63,16 0,31",
                    "PNG32:%s" % (out / "flag_00.png"))
    toolkit.convert("-size", "8x64", "xc:#C0C0C0", "PNG32:%s" % (out / "flag_01.png"))
    toolkit.write_text(out / "flag.xml", FLAG_ATLAS)
    toolkit.convert("-size", "1000x600", "gradient:#103060-#60A0E0", "-stroke", "#FFFFFF", "-strokewidth", "2",
                    "-fill", "none", "-draw", "rectangle 1,1 998,598", "-draw", "line 0,0 999,599",
                    "-draw", "line 510,0 510,599", "-draw", "line 0,510 999,510",
                    "PNG24:%s" % (out / "panorama.png"))


if __name__ == "__main__":
    toolkit.main(generate, __doc__)
