#!/usr/bin/env python3
"""Writes the bitmaps of the sample particle effects in assets/res/fx/ with ImageMagick:

- spark.png: a 16 x 16 white glow, opaque at the centre and clear at the rim (the effects
  colour it per particle);
- smoke.png: a 32 x 32 soft white puff, at most three quarters opaque;

and the weather's sprites in assets/res/images/fx/: raindrop.png (a 3 x 16 pale blue streak),
snowflake.png (an 8 x 8 white disc), smoke_puff.png (a 32 x 32 grey puff), and the shades
rain_shade.png, snow_shade.png and smoke_shade.png, one tinted, partly transparent pixel each
that the weather stretches over the screen.

The effect files themselves (sparks.pyro, missing.pyro) are written by hand; their format is
described in engine/platform/particles/FORMAT.md.
"""
import toolkit

FX = "assets/res/fx"
WEATHER = "assets/res/images/fx"


def generate(root):
    out = toolkit.folder(root / FX)
    toolkit.convert("-size", "16x16", "radial-gradient:white-none", "PNG32:%s" % (out / "spark.png"))
    toolkit.convert("-size", "32x32", "radial-gradient:rgba(255,255,255,0.75)-none",
                    "PNG32:%s" % (out / "smoke.png"))
    weather = toolkit.folder(root / WEATHER)
    toolkit.convert("-size", "3x16", "gradient:rgba(200,220,255,0.2)-rgba(200,220,255,0.9)",
                    "PNG32:%s" % (weather / "raindrop.png"))
    toolkit.convert("-size", "8x8", "xc:none", "-fill", "white", "-draw", "circle 3.5,3.5 3.5,0.5",
                    "PNG32:%s" % (weather / "snowflake.png"))
    toolkit.convert("-size", "32x32", "radial-gradient:rgba(150,150,150,0.7)-none",
                    "PNG32:%s" % (weather / "smoke_puff.png"))
    shades = {"rain_shade": "rgba(30,45,80,0.35)", "snow_shade": "rgba(220,230,255,0.25)",
              "smoke_shade": "rgba(90,80,70,0.3)"}
    for name, colour in shades.items():
        toolkit.convert("-size", "1x1", "xc:%s" % colour, "PNG32:%s" % (weather / (name + ".png")))


if __name__ == "__main__":
    toolkit.main(generate, __doc__)
