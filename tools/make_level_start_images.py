#!/usr/bin/env python3
"""Writes the level briefing's pictures of assets/res/images/level_start/ through the shared
style of drawing.py. The scroll strips are powers of two and each its own texture, so a frame
spans its texture from offset 0, as the briefing's column cut assumes:

- level_start_ray.png: 296 x 590, the spotlight: a dark one-pixel frame, clear inside (the
  briefing stretches the frame over the rest of the screen);
- level_start_master_scroll.png, level_start_slave_scroll.png: 512 x 128, strips of
  parchment dyed dark red, on which the speakers' white lines stand out, with a wooden rod at
  the fixed edge (left for the master, right for the slave);
- level_start_scroll_end.png: 32 x 128, the rolled end of a scroll;
- level_start_scroll_shadow.png: 32 x 128, the soft shadow the rolled end casts;
- level_start_avatar_soldier_1.png: 128 x 128, a soldier's head in a helmet;
- level_start_panel.png: 512 x 256, the blue task panel with a golden rim;
- level_start_task_l.png: 16 x 16, the bullet of a task line, a golden diamond.
"""
import drawing
import toolkit
from drawing import light, shade

START = "assets/res/images/level_start"
SCROLL = "#6A2E2A"
WOOD = "#7A4E24"


def ray(out):
    sheet = drawing.Sheet(296, 590)
    pen = sheet.frame()
    pen.thin([(0, 0), (295, 0), (295, 589), (0, 589), (0, 0)], "#000000B4", 1)
    sheet.save(out / "level_start_ray.png")


def scroll(out, name, rod_left):
    sheet = drawing.Sheet(512, 128)
    pen = sheet.frame()
    pen.rect(0, 12, 511, 115, SCROLL, outline=False)
    pen.rect(0, 12, 511, 20, shade(SCROLL), outline=False)
    pen.rect(0, 107, 511, 115, shade(SCROLL), outline=False)
    pen.thin([(0, 12), (511, 12)], drawing.OUTLINE, 2)
    pen.thin([(0, 115), (511, 115)], drawing.OUTLINE, 2)
    rod = 4 if rod_left else 491
    pen.block(rod, 2, rod + 16, 125, WOOD)
    pen.rect(rod + 4, 2, rod + 7, 125, light(WOOD), outline=False)
    sheet.save(out / name)


def scroll_end(out):
    sheet = drawing.Sheet(32, 128)
    pen = sheet.frame()
    pen.rounded(4, 6, 27, 121, 10, SCROLL)
    pen.rect(9, 8, 13, 119, light(SCROLL), outline=False)
    pen.rect(20, 8, 25, 119, shade(SCROLL), outline=False)
    pen.ellipse(16, 64, 5, 5, WOOD)
    sheet.save(out / "level_start_scroll_end.png")


def scroll_shadow(out):
    sheet = drawing.Sheet(32, 128)
    pen = sheet.frame()
    pen.rounded(6, 10, 31, 124, 10, "#00000050", outline=False)
    sheet.save(out / "level_start_scroll_shadow.png")


def avatar(out):
    sheet = drawing.Sheet(128, 128)
    pen = sheet.frame()
    pen.rect(34, 96, 94, 127, "#A03028")
    pen.ellipse(64, 70, 30, 34, "#F0C8A0")
    pen.ellipse(52, 68, 4, 5, drawing.OUTLINE)
    pen.ellipse(76, 68, 4, 5, drawing.OUTLINE)
    pen.line([(54, 88), (64, 92), (74, 88)], drawing.OUTLINE, 3, outline=False)
    pen.shape([(28, 58), (36, 28), (64, 16), (92, 28), (100, 58)], "#9AA4B0")
    pen.rect(24, 54, 104, 62, shade("#9AA4B0"))
    pen.rect(60, 4, 68, 18, "#C03030")
    sheet.save(out / "level_start_avatar_soldier_1.png")


def panel(out):
    sheet = drawing.Sheet(512, 256)
    pen = sheet.frame()
    pen.rounded(2, 2, 509, 253, 24, "#C8A040")
    pen.rounded(12, 12, 499, 243, 18, "#2E5A9A")
    pen.rect(30, 24, 481, 30, light("#2E5A9A"), outline=False)
    sheet.save(out / "level_start_panel.png")


def task_bullet(out):
    sheet = drawing.Sheet(16, 16)
    pen = sheet.frame()
    pen.shape([(8, 1), (14, 8), (8, 14), (2, 8)], "#F0C040")
    sheet.save(out / "level_start_task_l.png")


def generate(root):
    out = toolkit.folder(root / START)
    ray(out)
    scroll(out, "level_start_master_scroll.png", True)
    scroll(out, "level_start_slave_scroll.png", False)
    scroll_end(out)
    scroll_shadow(out)
    avatar(out)
    panel(out)
    task_bullet(out)


if __name__ == "__main__":
    toolkit.main(generate, __doc__)
