"""The 25 trucks of the assembly puzzle, drawn in truck units: the truck faces +x, the road is at
y = 0 and the assembled truck spans about x -4.8 to 4.8. Each truck is cut into exactly four
parts: chassis (frame and wheels), cab, body and one accessory that makes the truck what it is.

Shapes are (kind, centre x, centre y, width, height, colour, angle in degrees):
  rect, ellipse and tri become flat sprites (a triangle points along +y before its angle);
  tank becomes a cylinder mesh lying along x; dome becomes a sphere mesh.
"""

from dataclasses import dataclass, field

TYRE, RIM, HUB = "#23262c", "#c3cbd3", "#5b6470"
FRAME, BUMPER = "#3a3f47", "#9aa3ad"
GLASS, LIGHT, GRILLE = "#a8dcf0", "#ffe066", "#2b2f36"


@dataclass
class Shape:
    kind: str
    cx: float
    cy: float
    w: float
    h: float
    color: str
    angle: float = 0.0
    name: str = "Shape"


@dataclass
class Part:
    name: str
    layer: float  # depth of the part's drawing: lower draws in front
    shapes: list = field(default_factory=list)


@dataclass
class Truck:
    name: str
    parts: list


def rect(x0, y0, x1, y1, color, name="Panel", angle=0.0):
    return Shape("rect", (x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0, color, angle, name)


def bar(xa, ya, xb, yb, thickness, color, name="Bar"):
    """A straight bar from (xa, ya) to (xb, yb)."""
    import math

    length = math.hypot(xb - xa, yb - ya)
    angle = math.degrees(math.atan2(yb - ya, xb - xa))
    return Shape("rect", (xa + xb) / 2, (ya + yb) / 2, length, thickness, color, angle, name)


def circle(cx, cy, r, color, name="Disc"):
    return Shape("ellipse", cx, cy, 2 * r, 2 * r, color, 0.0, name)


def ellipse(cx, cy, rx, ry, color, name="Oval"):
    return Shape("ellipse", cx, cy, 2 * rx, 2 * ry, color, 0.0, name)


def tri(cx, cy, w, h, color, name="Wedge", angle=0.0):
    return Shape("tri", cx, cy, w, h, color, angle, name)


def tank(x0, y0, x1, y1, color, name="Tank"):
    return Shape("tank", (x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0, color, 0.0, name)


def dome(cx, cy, rx, ry, color, name="Dome"):
    return Shape("dome", cx, cy, 2 * rx, 2 * ry, color, 0.0, name)


# Building blocks ---------------------------------------------------------------------------------


def wheel(x, r=0.75):
    return [circle(x, r, r, TYRE, "Tyre"), circle(x, r, r * 0.48, RIM, "Rim"), circle(x, r, r * 0.18, HUB, "Hub")]


def chassis(wheels=(2.9, -2.6), r=0.75, frame=(-4.5, 4.3), height=0.75, color=FRAME):
    x0, x1 = frame
    shapes = [
        rect(x0, height, x1, height + 0.42, color, "Frame"),
        rect(x1, height - 0.12, x1 + 0.45, height + 0.42, BUMPER, "FrontBumper"),
        rect(x0 - 0.25, height - 0.05, x0, height + 0.38, BUMPER, "RearBumper"),
        rect(x0 - 0.2, height + 0.05, x0 - 0.05, height + 0.3, "#e63946", "TailLight"),
    ]
    for x in wheels:
        shapes += wheel(x, r)
    return Part("Chassis", 0.10, shapes)


def cab(color, x0=2.0, x1=4.5, top=3.5, base=1.17, trim=GRILLE, roof=None):
    shapes = [
        rect(x0, base, x1, top, color, "Cab"),
        rect(x0 + 1.05, top - 1.15, x1 - 0.2, top - 0.25, GLASS, "Windscreen"),
        rect(x0 + 0.2, top - 1.15, x0 + 0.9, top - 0.25, GLASS, "SideWindow"),
        rect(x0 + 0.2, base + 0.85, x0 + 0.9, base + 0.95, trim, "DoorHandle"),
        rect(x1 - 0.12, base + 0.15, x1, base + 0.75, trim, "Grille"),
        circle(x1 - 0.15, base + 0.95, 0.17, LIGHT, "Headlight"),
    ]
    if roof:
        shapes.append(rect(x0 + 0.4, top, x1 - 0.3, top + 0.25, roof, "RoofLight"))
    return Part("Cab", 0.20, shapes)


def van_cab(color, x0=2.0, x1=4.6, top=3.6, base=1.17, trim=GRILLE):
    """A van front with a rounded top corner."""
    r = 0.8
    shapes = [
        rect(x0, base, x1, top - r, color, "Nose"),
        rect(x0, top - r, x1 - r, top, color, "Roof"),
        circle(x1 - r, top - r, r, color, "Corner"),
        rect(x0 + 0.2, top - 1.0, x0 + 1.0, top - 0.25, GLASS, "SideWindow"),
        rect(x0 + 1.2, top - 1.15, x1 - 0.4, top - 0.3, GLASS, "Windscreen"),
        rect(x1 - 0.12, base + 0.15, x1, base + 0.7, trim, "Grille"),
        circle(x1 - 0.18, base + 0.9, 0.17, LIGHT, "Headlight"),
    ]
    return Part("Cab", 0.20, shapes)


def box_body(color, x0=-4.5, x1=1.9, base=1.17, top=3.4, stripe=None, name="Box"):
    shapes = [rect(x0, base, x1, top, color, name)]
    if stripe:
        shapes.append(rect(x0, base + 0.55, x1, base + 0.8, stripe, "Stripe"))
    return shapes


def body(shapes):
    return Part("Body", 0.30, shapes)


def accessory(name, shapes):
    return Part(name, 0.00, shapes)


def ladder(x0, x1, y, color="#d9dde2", rungs=9, height=0.5):
    shapes = [rect(x0, y, x1, y + 0.1, color, "Rail"), rect(x0, y + height - 0.1, x1, y + height, color, "Rail")]
    step = (x1 - x0) / rungs
    for i in range(rungs + 1):
        x = x0 + i * step
        shapes.append(rect(x - 0.05, y, x + 0.05, y + height, color, "Rung"))
    return shapes


# The trucks --------------------------------------------------------------------------------------


def fire_engine():
    red = "#d7263d"
    shutters = [rect(-4.2 + i * 1.5, 1.5, -3.0 + i * 1.5, 2.8, "#b0b7bf", "Shutter") for i in range(4)]
    return Truck("Fire engine", [
        chassis(),
        cab(red, roof="#3a86ff"),
        body(box_body(red, top=3.05) + shutters + [rect(-4.5, 2.9, 1.9, 3.05, "#f1f1f1", "Trim")]),
        accessory("Ladder", ladder(-4.4, 1.7, 3.1, rungs=12)),
    ])


def tow_truck():
    yellow = "#f6b800"
    return Truck("Tow truck", [
        chassis(),
        cab(yellow, roof="#fb8500"),
        body([rect(-3.4, 1.17, 1.9, 2.3, yellow, "Bed"), rect(-1.0, 1.3, 1.6, 2.1, "#6c757d", "Toolbox"),
              rect(-3.4, 2.3, -2.6, 2.9, yellow, "Mount")]),
        accessory("Boom", [bar(-2.9, 2.8, -4.6, 4.1, 0.4, "#495057", "Arm"), rect(-4.75, 2.3, -4.62, 4.05, "#212529", "Cable"),
                           tri(-4.68, 2.1, 0.55, 0.5, "#212529", "Hook", 180.0)]),
    ])


def tanker():
    return Truck("Tanker", [
        chassis(wheels=(2.9, -1.8, -3.4)),
        cab("#1f6fd1"),
        body([rect(-4.4, 1.17, 1.8, 1.45, "#6c757d", "Cradle"), tank(-4.3, 1.3, 1.7, 3.3, "#c0c7cf"),
              ellipse(-4.3, 2.3, 0.3, 1.0, "#a7b0ba", "EndCap"), ellipse(1.7, 2.3, 0.3, 1.0, "#a7b0ba", "EndCap")]),
        accessory("Hatches", [rect(-3.6, 3.3, 0.8, 3.42, "#ffd166", "Walkway")] +
                  [rect(x - 0.35, 3.42, x + 0.35, 3.75, "#ffd166", "Hatch") for x in (-3.0, -1.4, 0.2)]),
    ])


def dump_truck():
    orange = "#f28c28"
    return Truck("Dump truck", [
        chassis(),
        cab(orange),
        body([rect(-4.5, 1.4, 1.8, 3.0, orange, "Bed"), tri(1.55, 2.2, 0.5, 1.6, orange, "Lip", 0.0)] +
             [rect(-4.1 + i * 1.3, 1.55, -3.9 + i * 1.3, 2.85, "#c96a12", "Rib") for i in range(5)]),
        accessory("Load", [ellipse(-3.3, 3.05, 1.2, 0.55, "#a0785a", "Rocks"), ellipse(-1.6, 3.2, 1.1, 0.7, "#8b6245", "Rocks"),
                           ellipse(0.1, 3.05, 1.1, 0.5, "#b08968", "Rocks")]),
    ])


def crane_truck():
    green = "#2a9d8f"
    return Truck("Crane truck", [
        chassis(wheels=(2.9, -1.8, -3.4)),
        cab(green, roof="#ffb703"),
        body([rect(-4.5, 1.17, 1.9, 1.9, green, "Deck"), rect(-1.2, 1.9, 0.6, 2.6, "#264653", "Turret"),
              rect(-4.4, 1.0, -3.9, 1.5, "#ffb703", "Outrigger")]),
        accessory("Crane arm", [bar(0.2, 2.4, -4.3, 4.5, 0.45, "#ffb703", "Boom"), bar(-0.6, 2.5, -3.0, 3.65, 0.12, "#212529", "Ram"),
                                rect(-4.5, 3.3, -4.38, 4.4, "#212529", "Cable"), rect(-4.7, 3.0, -4.2, 3.3, "#212529", "Block")]),
    ])


def ice_cream_van():
    pink = "#ff8fab"
    return Truck("Ice-cream van", [
        chassis(),
        van_cab(pink),
        body(box_body("#fff0f3", top=3.6, stripe=pink) + [rect(-3.4, 2.0, -0.6, 3.1, GLASS, "Hatch"),
                                                         rect(-3.6, 3.05, -0.4, 3.25, pink, "Awning")]),
        accessory("Ice-cream cone", [tri(-1.5, 4.05, 0.9, 1.0, "#e9b872", "Cone", 180.0),
                                     circle(-1.5, 4.7, 0.5, "#ffc8dd", "Scoop"), circle(-1.5, 5.2, 0.35, "#8d5524", "Scoop")]),
    ])


def garbage_truck():
    green = "#43aa8b"
    return Truck("Garbage truck", [
        chassis(),
        cab(green),
        body(box_body("#90be6d", top=3.4) + [rect(-3.6 + i * 1.2, 1.4, -3.4 + i * 1.2, 3.2, "#6a994e", "Ridge") for i in range(5)]),
        accessory("Hopper", [rect(-4.9, 1.3, -3.9, 3.1, "#577590", "Hopper"), tri(-4.4, 3.35, 1.0, 0.5, "#577590", "Lid"),
                             rect(-4.8, 1.5, -4.0, 1.75, "#f9c74f", "Step")]),
    ])


def cement_mixer():
    return Truck("Cement mixer", [
        chassis(wheels=(2.9, -1.8, -3.4)),
        cab("#e63946"),
        body([rect(-4.2, 1.17, 1.6, 1.5, "#6c757d", "Cradle"), dome(-1.4, 2.5, 2.6, 1.15, "#f1faee", "Drum"),
              bar(-3.4, 1.7, -2.5, 3.4, 0.22, "#e63946", "Stripe"), bar(-1.8, 1.45, -0.9, 3.55, 0.22, "#e63946", "Stripe"),
              bar(-0.2, 1.6, 0.6, 3.3, 0.22, "#e63946", "Stripe")]),
        accessory("Chute", [bar(-4.0, 2.9, -4.9, 1.6, 0.35, "#adb5bd", "Chute"), rect(-4.3, 2.7, -3.7, 3.4, "#495057", "Funnel")]),
    ])


def delivery_truck():
    purple = "#7b2cbf"
    return Truck("Delivery truck", [
        chassis(),
        cab(purple),
        body(box_body("#f8f9fa", top=3.7, stripe=purple)),
        accessory("Arrow logo", [rect(-3.6, 2.3, -1.4, 3.0, "#ff9e00", "Shaft"), tri(-0.9, 2.65, 1.3, 1.0, "#ff9e00", "Head", -90.0)]),
    ])


def car_transporter():
    teal = "#264653"
    return Truck("Car transporter", [
        chassis(wheels=(2.9, -1.8, -3.4)),
        cab(teal),
        body([rect(-4.5, 1.17, 1.9, 1.45, teal, "LowerDeck"), rect(-4.5, 2.9, 1.9, 3.1, teal, "UpperDeck")] +
             [rect(x - 0.1, 1.45, x + 0.1, 2.9, "#2a9d8f", "Post") for x in (-4.3, -2.2, -0.1, 1.7)]),
        accessory("Car", [rect(-3.9, 3.35, -0.7, 3.95, "#e63946", "CarBody"), rect(-3.2, 3.95, -1.5, 4.45, "#e63946", "CarRoof"),
                          rect(-3.0, 4.0, -1.7, 4.35, GLASS, "CarWindow"), circle(-3.3, 3.3, 0.25, TYRE, "CarWheel"),
                          circle(-1.3, 3.3, 0.25, TYRE, "CarWheel")]),
    ])


def log_truck():
    brown = "#8d5524"
    return Truck("Log truck", [
        chassis(wheels=(2.9, -1.8, -3.4)),
        cab(brown),
        body([rect(-4.5, 1.17, 1.9, 1.6, "#5c3d2e", "Bed")] + [rect(x - 0.1, 1.6, x + 0.1, 3.6, "#5c3d2e", "Stake") for x in (-4.3, -1.3, 1.7)]),
        accessory("Logs", [rect(-4.2, 1.65 + i * 0.62, 1.4, 2.2 + i * 0.62, c, "Log") for i, c in
                           enumerate(("#c68b59", "#b5754a", "#d4a373"))] +
                  [circle(1.4, 1.92 + i * 0.62, 0.27, "#e9c46a", "LogEnd") for i in range(3)]),
    ])


def school_bus():
    yellow = "#ffc300"
    windows = [rect(-4.1 + i * 1.2, 2.5, -3.3 + i * 1.2, 3.2, GLASS, "Window") for i in range(5)]
    return Truck("School bus", [
        chassis(),
        van_cab(yellow),
        body(box_body(yellow, top=3.6, stripe="#212529") + windows),
        accessory("Stop sign", [rect(1.5, 1.95, 1.9, 2.25, "#adb5bd", "Arm"), circle(0.9, 2.1, 0.62, "#d00000", "Sign"),
                                rect(0.5, 2.0, 1.3, 2.2, "#ffffff", "Band")]),
    ])


def ambulance():
    return Truck("Ambulance", [
        chassis(),
        van_cab("#f8f9fa", trim="#d00000"),
        body(box_body("#f8f9fa", top=3.6, stripe="#d00000")),
        accessory("Red cross", [rect(-2.55, 1.75, -1.95, 3.35, "#d00000", "Upright"), rect(-3.05, 2.25, -1.45, 2.85, "#d00000", "Beam")]),
    ])


def police_van():
    blue = "#1d3557"
    checks = [rect(-4.5 + i * 0.8, 1.75, -4.1 + i * 0.8, 2.15, "#f1faee", "Check") for i in range(8)]
    return Truck("Police van", [
        chassis(),
        van_cab(blue),
        body(box_body(blue, top=3.6) + checks),
        accessory("Siren", [rect(-2.0, 3.6, 1.0, 3.85, "#adb5bd", "Base"), dome(-1.2, 3.95, 0.6, 0.35, "#e63946", "Lamp"),
                            dome(0.2, 3.95, 0.6, 0.35, "#3a86ff", "Lamp")]),
    ])


def pickup_truck():
    red = "#c1121f"
    return Truck("Pickup truck", [
        chassis(),
        cab(red, top=3.1),
        body([rect(-4.5, 1.17, 1.9, 2.3, red, "Bed"), rect(-4.5, 2.15, 1.9, 2.3, "#780000", "Rail")]),
        accessory("Crates", [rect(-4.0, 2.3, -2.4, 3.5, "#bc6c25", "Crate"), rect(-2.2, 2.3, -0.8, 3.2, "#dda15e", "Crate"),
                             rect(-3.9, 2.85, -2.5, 2.95, "#7f4f24", "Slat"), rect(-2.1, 2.7, -0.9, 2.8, "#7f4f24", "Slat")]),
    ])


def container_truck():
    return Truck("Container truck", [
        chassis(wheels=(2.9, -1.8, -3.4)),
        cab("#3a86ff"),
        body([rect(-4.5, 1.17, 1.9, 1.6, "#343a40", "Flatbed"), rect(-4.3, 1.0, -3.9, 1.3, "#ffbe0b", "Lock"),
              rect(1.4, 1.0, 1.8, 1.3, "#ffbe0b", "Lock")]),
        accessory("Container", [rect(-4.3, 1.6, 1.7, 3.7, "#f77f00", "Container")] +
                  [rect(-4.0 + i * 0.7, 1.75, -3.85 + i * 0.7, 3.55, "#d35f00", "Ridge") for i in range(9)]),
    ])


def mail_truck():
    return Truck("Mail truck", [
        chassis(),
        van_cab("#f8f9fa", trim="#1d4ed8"),
        body(box_body("#f8f9fa", top=3.6, stripe="#1d4ed8") + [rect(-4.5, 1.17, 1.9, 1.4, "#d00000", "Skirt")]),
        accessory("Envelope", [rect(-3.4, 2.05, -0.6, 3.35, "#fefae0", "Letter"), tri(-2.0, 3.0, 2.8, 0.7, "#e9c46a", "Flap", 180.0),
                               rect(-1.1, 2.8, -0.75, 3.2, "#d00000", "Stamp")]),
    ])


def food_truck():
    teal = "#00afb9"
    return Truck("Food truck", [
        chassis(),
        van_cab(teal),
        body(box_body(teal, top=3.6) + [rect(-3.6, 2.0, -0.5, 3.0, "#fdfcdc", "Counter"),
                                        rect(-3.8, 3.0, -0.3, 3.25, "#f07167", "Awning")]),
        accessory("Burger sign", [ellipse(-2.0, 4.0, 1.1, 0.28, "#e9a03b", "Bun"), rect(-3.05, 4.2, -0.95, 4.38, "#38b000", "Lettuce"),
                                  rect(-3.0, 4.38, -1.0, 4.62, "#6f1d1b", "Patty"), ellipse(-2.0, 4.85, 1.05, 0.35, "#e9a03b", "Bun")]),
    ])


def street_sweeper():
    orange = "#fb8500"
    return Truck("Street sweeper", [
        chassis(),
        cab(orange, roof="#ffb703"),
        body([rect(-4.5, 1.17, 1.9, 3.0, "#f8f9fa", "Hopper"), ellipse(-1.3, 3.0, 3.2, 0.45, "#f8f9fa", "Top"),
              rect(-4.5, 1.6, 1.9, 1.85, orange, "Stripe")]),
        accessory("Brush", [circle(0.3, 0.65, 0.65, "#219ebc", "Brush")] +
                  [bar(0.3, 0.65, 0.3 + 0.62 * c, 0.65 + 0.62 * s, 0.08, "#023047", "Bristle") for c, s in
                   ((1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7), (0, -1), (0.7, -0.7))]),
    ])


def snowplough():
    return Truck("Snowplough", [
        chassis(),
        cab("#e76f51", roof="#ffb703"),
        body([rect(-4.5, 1.17, 1.9, 2.0, "#264653", "Bed"), tri(-1.3, 2.9, 4.8, 1.8, "#8d99ae", "SaltHopper", 180.0)]),
        accessory("Plough blade", [bar(4.8, 0.3, 5.3, 2.2, 0.35, "#f4a261", "Blade"), rect(4.6, 0.9, 5.0, 1.2, "#495057", "Mount")]),
    ])


def monster_truck():
    lime = "#80b918"
    return Truck("Monster truck", [
        chassis(wheels=(2.7, -2.6), r=1.15, frame=(-3.9, 3.8), height=1.2, color="#212529"),
        cab(lime, x0=1.3, x1=3.9, top=3.9, base=1.62),
        body([rect(-4.0, 1.62, 1.3, 2.8, lime, "Bed"), rect(-4.0, 2.6, 1.3, 2.8, "#2b9348", "Rail")]),
        accessory("Flames", [tri(-3.2 + i * 1.0, 2.2, 0.9, 0.9, c, "Flame", -90.0) for i, c in
                             enumerate(("#ffba08", "#f48c06", "#e85d04", "#dc2f02"))]),
    ])


def camper_van():
    cream = "#f4e1c1"
    return Truck("Camper van", [
        chassis(),
        van_cab(cream),
        body(box_body(cream, top=3.6, stripe="#9c6644") + [rect(-4.0, 2.3, -2.8, 3.2, GLASS, "Window"),
                                                           rect(-2.3, 1.3, -1.4, 3.2, "#9c6644", "Door")]),
        accessory("Roof tent", [tri(-1.8, 4.1, 3.2, 1.0, "#2a9d8f", "Tent"), rect(-3.4, 3.6, -0.2, 3.75, "#495057", "RoofRack")]),
    ])


def army_truck():
    olive = "#556b2f"
    return Truck("Army truck", [
        chassis(wheels=(2.9, -1.8, -3.4), color="#33401c"),
        cab(olive),
        body([rect(-4.5, 1.17, 1.9, 3.2, "#6b705c", "Canopy"), ellipse(-1.3, 3.2, 3.2, 0.4, "#6b705c", "CanopyTop")] +
             [rect(x - 0.06, 1.3, x + 0.06, 3.4, "#3f4238", "Hoop") for x in (-3.3, -1.3, 0.7)]),
        accessory("Spare wheel", [circle(-2.3, 2.3, 0.7, TYRE, "Tyre"), circle(-2.3, 2.3, 0.34, "#6b705c", "Rim"),
                                  circle(-2.3, 2.3, 0.12, HUB, "Hub")]),
    ])


def cherry_picker():
    amber = "#ffb703"
    return Truck("Cherry picker", [
        chassis(),
        cab(amber, roof="#fb8500"),
        body([rect(-4.5, 1.17, 1.9, 1.9, "#8ecae6", "Deck"), rect(-1.0, 1.9, 0.4, 2.4, "#023047", "Turret"),
              rect(-4.4, 1.9, -3.2, 2.3, "#219ebc", "Rest")]),
        accessory("Bucket arm", [bar(-0.3, 2.3, -3.3, 4.2, 0.35, "#fb8500", "Boom"), rect(-4.3, 3.9, -3.1, 4.7, "#ffffff", "Bucket"),
                                 rect(-4.3, 4.6, -3.1, 4.7, "#023047", "Rim")]),
    ])


def lorry():
    return Truck("Lorry", [
        chassis(),
        cab("#6c757d"),
        body([rect(-4.5, 1.17, 1.9, 1.7, "#495057", "Flatbed")]),
        accessory("Crate", [rect(-3.8, 1.7, -0.6, 3.2, "#bc6c25", "Crate"), rect(-3.7, 2.35, -0.7, 2.5, "#7f4f24", "Slat")]),
    ])


# Item n is level n; item 0 stands in a slot no level selects.
TRUCKS = [lorry, fire_engine, tow_truck, tanker, dump_truck, crane_truck, ice_cream_van, garbage_truck, cement_mixer,
          delivery_truck, car_transporter, log_truck, school_bus, ambulance, police_van, pickup_truck, container_truck,
          mail_truck, food_truck, street_sweeper, snowplough, monster_truck, camper_van, army_truck, cherry_picker]
