"""Small pictures that several sheets share, drawn through drawing.py with a pen at a centre
and a size: the resources (by the code the tooltips and the market use), a bag, a key, a clock,
the clock bonus's frosty clock and an arrow."""
from drawing import OUTLINE, shade


def bag(pen, x, y, size):
    pen.shape([(x - size, y + size), (x - size * 0.8, y - size * 0.3), (x - size * 0.3, y - size * 0.7),
               (x + size * 0.3, y - size * 0.7), (x + size * 0.8, y - size * 0.3), (x + size, y + size)], "canvas")
    pen.facet([(x + size * 0.2, y - size * 0.5), (x + size * 0.7, y - size * 0.3), (x + size * 0.9, y + size * 0.9),
               (x + size * 0.3, y + size * 0.9)], "canvas", "shade")
    pen.line([(x - size * 0.4, y - size * 0.8), (x + size * 0.4, y - size * 0.8)], "rope", 1)


def bomb_icon(pen, x, y, size):
    pen.ball(x, y + size * 0.15, size * 0.8, size * 0.8, "black")
    pen.block(x - size * 0.25, y - size * 0.85, x + size * 0.25, y - size * 0.55, "metal", edge=1)
    pen.thin([(x, y - size * 0.85), (x + size * 0.3, y - size * 1.1), (x + size * 0.6, y - size)], "rope")
    pen.dot(x + size * 0.65, y - size, size * 0.22, "flame")


def food_icon(pen, x, y, size):
    pen.ball(x, y + size * 0.1, size * 0.85, size * 0.75, "red")
    pen.line([(x, y - size * 0.6), (x + size * 0.15, y - size * 0.95)], "bark", 1)
    pen.shape([(x + size * 0.15, y - size * 0.7), (x + size * 0.7, y - size * 0.95), (x + size * 0.4, y - size * 0.5)],
              "leaf")


def wood_icon(pen, x, y, size):
    for dy, dx in ((0.35, -0.3), (0.35, 0.45), (-0.3, 0.05)):
        cy = y + dy * size
        pen.block(x - size * 0.95 + dx * size * 0.3, cy - size * 0.3, x + size * 0.5 + dx * size * 0.3,
                  cy + size * 0.3, "wood", edge=1)
        pen.ellipse(x + size * 0.5 + dx * size * 0.3, cy, size * 0.25, size * 0.3, "plank")


def stones_icon(pen, x, y, size):
    pen.ball(x - size * 0.4, y + size * 0.35, size * 0.55, size * 0.45, "stone")
    pen.ball(x + size * 0.45, y + size * 0.4, size * 0.5, size * 0.4, "rock")
    pen.ball(x, y - size * 0.25, size * 0.55, size * 0.45, "stone")


def money_icon(pen, x, y, size):
    for dx, dy in ((-0.3, 0.3), (0.3, 0.15), (0, -0.25)):
        pen.ellipse(x + dx * size, y + dy * size, size * 0.6, size * 0.45, shade("gold"))
        pen.ellipse(x + dx * size, y + dy * size - 1, size * 0.6, size * 0.45, "gold")
        pen.dot(x + dx * size - size * 0.2, y + dy * size - size * 0.2 - 1, size * 0.12, "white")


# A resource's picture by the code the tooltips and the market use.
RESOURCE_ICONS = {0: bomb_icon, 1: lambda pen, x, y, size: bag(pen, x, y, size * 0.8), 4: wood_icon,
                  5: stones_icon, 7: money_icon, 9: food_icon}


def resource_icon(pen, code, x, y, size):
    """The icon of a resource code; codes without a resource show a small grey bag."""
    draw = RESOURCE_ICONS.get(code)
    if draw is None:
        pen.ball(x, y, size * 0.5, size * 0.5, "grey")
    else:
        draw(pen, x, y, size)


def arrow_shape(pen, x, y, size, down, fill):
    d = 1 if down else -1
    pen.shape([(x - size * 0.35, y - d * size), (x + size * 0.35, y - d * size), (x + size * 0.35, y),
               (x + size * 0.8, y), (x, y + d * size * 0.9), (x - size * 0.8, y), (x - size * 0.35, y)], fill)


def key_icon(pen, x, y, size):
    """A key lying from its bow at the left to its bit at the right, centred on (x, y)."""
    pen.line([(x - size * 0.35, y), (x + size * 0.9, y)], "gold", max(1.5, size * 0.25))
    pen.line([(x + size * 0.55, y), (x + size * 0.55, y + size * 0.4)], "gold", max(1, size * 0.2))
    pen.line([(x + size * 0.85, y), (x + size * 0.85, y + size * 0.5)], "gold", max(1, size * 0.2))
    pen.ellipse(x - size * 0.6, y, size * 0.4, size * 0.4, "gold")
    pen.ellipse(x - size * 0.6, y, size * 0.16, size * 0.16, shade("gold"), outline=False)


def clock_icon(pen, x, y, size):
    pen.ball(x, y, size, size, "white")
    pen.line([(x, y), (x, y - size * 0.65)], "black", max(1, size * 0.12), outline=False)
    pen.line([(x, y), (x + size * 0.5, y)], "black", max(1, size * 0.12), outline=False)


def frosty_clock_icon(pen, x, y, size):
    """The clock bonus, the same in the tutorial and on the map: a gold-rimmed clock on a frosty
    disc of radius size, its hands standing still and a snowflake on the disc's rim."""
    pen.ellipse(x, y, size * 1.09, size * 1.09, "#C0E0F860", outline=False)
    pen.ball(x, y, size, size, "#A8D0F0")
    pen.ball(x, y, size * 0.69, size * 0.69, "#F0D060")
    pen.ellipse(x, y, size * 0.56, size * 0.56, "#FFF8E0")
    for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0)):
        pen.dot(x + dx * size * 0.47, y + dy * size * 0.47, max(0.5, size * 0.045), OUTLINE)
    hand = max(1, size * 0.055)
    pen.line([(x, y), (x, y - size * 0.4)], OUTLINE, hand, outline=False)
    pen.line([(x, y), (x + size * 0.29, y + size * 0.13)], OUTLINE, hand, outline=False)
    pen.dot(x, y, max(0.7, size * 0.067), "#C04030")
    fx, fy, arm = x + size * 0.71, y - size * 0.71, size * 0.3
    for dx, dy in ((0, 1), (0.87, 0.5), (0.87, -0.5)):
        pen.line([(fx - dx * arm, fy - dy * arm), (fx + dx * arm, fy + dy * arm)], "#FFFFFF", max(1, size * 0.045))
