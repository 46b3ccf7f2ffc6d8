"""The one drawing style of the sample art, over ImageMagick's vector drawing: a shared palette,
a dark outline of one width, light from the top left (one highlight and one shadow tone per
colour) and a soft ground shadow under standing objects.

A Sheet is a picture of frames in a grid; sheet.frame(column, row) gives a Pen whose
coordinates are the frame's own (0, 0 at its top left corner, pixel centres on whole numbers).
Pens draw flat shapes: each shape is filled with its colour and outlined, and the shaded forms
(ball, block) add the shadow tone on the side away from the light and a highlight towards it."""
import toolkit

OUTLINE = "#2A1C12"
OUTLINE_WIDTH = 1
# The light comes from the top left: highlights sit up and left, shadows down and right.
LIGHT = (-1, -1)
GROUND_SHADOW = "#00000050"
FONTS = "/usr/share/fonts/truetype/dejavu"

PALETTE = {
    "leaf": "#4C9A3C", "leaf_dark": "#2F6E2A", "bark": "#7A4E2A", "wood": "#B8813F", "plank": "#D2A160",
    "stone": "#9C978F", "rock": "#7C7770", "roof": "#B84A36", "thatch": "#D6B45A", "canvas": "#E8DCBC",
    "water": "#3C86CC", "foam": "#DDF2FF", "fire": "#F28C1E", "flame": "#FFD84A", "gold": "#F2C230",
    "metal": "#66707C", "iron": "#3A3F46", "skin": "#F0C49A", "cloth": "#3C66B8", "shirt": "#C8483A",
    "berry": "#C8283C", "earth": "#8A6A44", "soil": "#5C4530", "grass": "#7DB84A", "magic": "#7C5ADC",
    "glow": "#FFF4A0", "white": "#F6F6F2", "black": "#262626", "red": "#D23A30", "green": "#3CB04A",
    "yellow": "#F2D040", "blue": "#3C78D8", "grey": "#A8A8A8", "rope": "#C8A468", "sky": "#8CC8F0",
    "paper": "#F0E4C4", "bread": "#D89A48", "purple": "#9A4ACC",
}


def colour(name_or_hex):
    """A palette colour by name, or a '#RRGGBB' colour as it stands."""
    return PALETTE.get(name_or_hex, name_or_hex)


def _mix(hex_colour, target, amount):
    value = colour(hex_colour).lstrip("#")
    channels = [int(value[i:i + 2], 16) for i in (0, 2, 4)]
    mixed = [round(c + (t - c) * amount) for c, t in zip(channels, target)]
    return "#%02X%02X%02X" % tuple(mixed) + value[6:]


def light(name_or_hex):
    """The highlight tone of a colour."""
    return _mix(name_or_hex, (255, 250, 230), 0.38)


def shade(name_or_hex):
    """The shadow tone of a colour."""
    return _mix(name_or_hex, (30, 16, 24), 0.36)


def grey(name_or_hex):
    """The colour washed out: the look of a thing that is not available."""
    value = colour(name_or_hex).lstrip("#")
    r, g, b = (int(value[i:i + 2], 16) for i in (0, 2, 4))
    level = (r * 3 + g * 6 + b) // 10
    return _mix("#%02X%02X%02X" % (level, level, level), (128, 128, 128), 0.3)


def _points(points):
    return " ".join("%g,%g" % (x, y) for x, y in points)


class Pen:
    """Drawing primitives in one frame's coordinates."""

    def __init__(self, draws, left, top):
        self._draws = draws
        self._left, self._top = left, top

    def _emit(self, fill, stroke, width, primitive):
        self._draws.append("push graphic-context translate %d,%d fill %s stroke %s stroke-width %g "
                           "stroke-linejoin round stroke-linecap round %s pop graphic-context"
                           % (self._left, self._top, fill, stroke, width, primitive))

    def flat(self, primitive, fill, outline=True):
        """A primitive in MVG ('circle ...', 'polygon ...') filled with a colour, outlined or not."""
        self._emit(colour(fill), OUTLINE if outline else "none", OUTLINE_WIDTH, primitive)

    # Outlined flat shapes.
    def shape(self, points, fill, outline=True):
        self.flat("polygon " + _points(points), fill, outline)

    def ellipse(self, cx, cy, rx, ry, fill, outline=True):
        self.flat("ellipse %g,%g %g,%g 0,360" % (cx, cy, rx, ry), fill, outline)

    def rect(self, x0, y0, x1, y1, fill, outline=True):
        self.flat("rectangle %g,%g %g,%g" % (x0, y0, x1, y1), fill, outline)

    def rounded(self, x0, y0, x1, y1, radius, fill, outline=True):
        self.flat("roundrectangle %g,%g %g,%g %g,%g" % (x0, y0, x1, y1, radius, radius), fill, outline)

    def line(self, points, fill, width=2, outline=True):
        """A thick stroke, outlined by a darker stroke beneath it."""
        path = "polyline " + _points(points)
        if outline:
            self._emit("none", OUTLINE, width + 2 * OUTLINE_WIDTH, path)
        self._emit("none", colour(fill), width, path)

    def thin(self, points, fill, width=1):
        """A plain stroke without an outline: seams, ropes, rays."""
        self._emit("none", colour(fill), width, "polyline " + _points(points))

    def dot(self, x, y, radius, fill):
        """A small spot without an outline: eyes, berries' shine, sparks."""
        self.flat("ellipse %g,%g %g,%g 0,360" % (x, y, radius, radius), fill, outline=False)

    def arc(self, x0, y0, x1, y1, start, end, fill, width=2):
        """Part of the ellipse inside the box from the start angle to the end (degrees,
        clockwise from three o'clock), a stroke outlined like a line."""
        primitive = "arc %g,%g %g,%g %g,%g" % (x0, y0, x1, y1, start, end)
        self._emit("none", OUTLINE, width + 2 * OUTLINE_WIDTH, primitive)
        self._emit("none", colour(fill), width, primitive)

    def caption(self, x, y, words, size, fill, bold=True, outline_width=0):
        """A line of DejaVu Sans centred on x, its baseline at y; outline_width draws the
        outline round its letters."""
        font = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
        quoted = words.replace("\\", "\\\\").replace("'", "\\'")
        self._draws.append("push graphic-context translate %d,%d font '%s/%s' font-size %g text-anchor middle "
                           "fill %s stroke %s stroke-width %g text %g,%g '%s' pop graphic-context"
                           % (self._left, self._top, FONTS, font, size, colour(fill),
                              OUTLINE if outline_width else "none", outline_width, x, y, quoted))

    # Shaded forms: the shadow tone away from the light, a highlight towards it.
    def ball(self, cx, cy, rx, ry, fill):
        self.ellipse(cx, cy, rx, ry, shade(fill))
        self.ellipse(cx + LIGHT[0] * rx * 0.14, cy + LIGHT[1] * ry * 0.14, rx * 0.8, ry * 0.8, colour(fill),
                     outline=False)
        self.ellipse(cx + LIGHT[0] * rx * 0.42, cy + LIGHT[1] * ry * 0.42, rx * 0.26, ry * 0.2, light(fill),
                     outline=False)

    def block(self, x0, y0, x1, y1, fill, edge=None):
        """A box: its lit top and left edges, its shaded bottom and right edges, each edge pixels
        wide (a sixth of the smaller side, 1 to 3)."""
        edge = edge or max(1, min(3, min(x1 - x0, y1 - y0) // 6))
        self.rect(x0, y0, x1, y1, shade(fill))
        self.rect(x0 + 0.5, y0 + 0.5, x1 - edge, y1 - edge, colour(fill), outline=False)
        self.rect(x0 + 0.5, y0 + 0.5, x1 - edge, y0 + edge - 0.5, light(fill), outline=False)
        self.rect(x0 + 0.5, y0 + 0.5, x0 + edge - 0.5, y1 - edge, light(fill), outline=False)

    def facet(self, points, fill, tone):
        """A shaded part of a shape already outlined: tone 'light' or 'shade' of the colour."""
        self.shape(points, light(fill) if tone == "light" else shade(fill), outline=False)

    def ground_shadow(self, cx, cy, rx, ry):
        """The soft shadow a standing object casts on the ground, thrown away from the light."""
        self._emit(GROUND_SHADOW, "none", 0, "ellipse %g,%g %g,%g 0,360" % (cx - LIGHT[0] * rx * 0.1, cy, rx, ry))


class Sheet:
    """A picture of columns x rows frames of one size, drawn frame by frame."""

    def __init__(self, frame_width, frame_height, columns=1, rows=1, background="xc:none", margin=0):
        """background: what ImageMagick starts the picture from ("xc:none", a colour
        "xc:#RRGGBB", or "gradient:#top-#bottom"); margin: clear columns left and right of every
        frame's drawing, which keeps its own coordinates, so a frame of the picture is
        frame_width + 2 margin wide and whoever places it by its top left sets it margin pixels
        further left (its centre stays)."""
        self.frame_width, self.frame_height = frame_width, frame_height
        self.columns, self.rows = columns, rows
        self.background = background
        self.margin = margin
        self._draws = []

    def frame(self, column=0, row=0):
        return Pen(self._draws, column * self.cell_width() + self.margin, row * self.frame_height)

    def cell_width(self):
        """A frame's width in the picture, its margins included."""
        return self.frame_width + 2 * self.margin

    def frames(self):
        """Every frame's pen with its index, row by row."""
        for row in range(self.rows):
            for column in range(self.columns):
                yield row * self.columns + column, self.frame(column, row)

    def draw_arguments(self):
        """ImageMagick's arguments that draw what the pens drew, for a picture begun elsewhere."""
        return [argument for primitive in self._draws for argument in ("-draw", primitive)]

    def margin_arguments(self):
        """ImageMagick's arguments that clear the margins again, where strokes at a frame's edge
        spread: each frame shows what it would show without them."""
        height = self.frame_height * self.rows
        arguments = []
        for column in range(self.columns if self.margin else 0):
            for x in (column * self.cell_width(), (column + 1) * self.cell_width() - self.margin):
                arguments += ["(", "-size", "%dx%d" % (self.margin, height), "xc:none", ")",
                              "-geometry", "+%d+0" % x, "-compose", "Copy", "-composite"]
        return arguments

    def save(self, path, kind="PNG32", *options):
        """Writes the picture as kind (PNG32, PNG24, JPG), with ImageMagick's output options."""
        toolkit.convert("-size", "%dx%d" % (self.cell_width() * self.columns, self.frame_height * self.rows),
                        self.background, *self.draw_arguments(), *self.margin_arguments(), *options,
                        "%s:%s" % (kind, path))
