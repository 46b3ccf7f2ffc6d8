#!/usr/bin/env python3
"""Writes the bitmaps of the sample particle effects in assets/res/fx/ with ImageMagick:

- spark.png: a 16 x 16 white glow, opaque at the centre and clear at the rim (the effects
  colour it per particle);
- smoke.png: a 32 x 32 soft white puff, at most three quarters opaque.

The effect files themselves (sparks.pyro, missing.pyro) are written by hand; their format is
described in engine/platform/particles/FORMAT.md.
"""
import toolkit

FX = "assets/res/fx"


def generate(root):
    out = toolkit.folder(root / FX)
    toolkit.convert("-size", "16x16", "radial-gradient:white-none", "PNG32:%s" % (out / "spark.png"))
    toolkit.convert("-size", "32x32", "radial-gradient:rgba(255,255,255,0.75)-none",
                    "PNG32:%s" % (out / "smoke.png"))


if __name__ == "__main__":
    toolkit.main(generate, __doc__)
