"""The tutorial's announcer screens, under ./data/gamemodes/tut_maps/screens/: for each lesson a
title plate and a plate of what to do, with a picture of the key or the thing beside each point;
the prompt that tells the player a key starts the lesson; the lesson-done and tutorial-done
plates.

The screen files (Tutorial_One.xml to Tutorial_Five.xml, Level_Done.xml, Tutorial_Done.xml)
place these at x 40, left of where the announcer's strip rests (x 600). Every plate is a menu
panel with PAPER body text at the game's normal size (21 px), titles in AMBER and PAPER with an
ink ring, as the style sheet asks. The keys shown are player 1's as shipped: the arrow keys.
"""
import math
import os
import sys

import quorvel_ships as ships
import quorvel_style as S

OUT = sys.argv[1]
W = 520                 # every plate's width
TITLE_H = 112
RULES_LINE = 26         # between the two lines of one point
ICON = 56               # the picture beside a point, in a square of this size


def write(name, w, h, body, comment):
    path = os.path.join(OUT, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(S.svg(w, h, body, comment))


def num(x):
    text = ("%.2f" % x).rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def ship(key, x, y, turn=0.0, scale=1.0, uid="s"):
    """A ship centred on (x, y), turned (degrees, clockwise on screen) and scaled."""
    return ('<g transform="translate(%s %s) rotate(%s) scale(%s) translate(-26.5 -15.5)">%s</g>'
            % (num(x), num(y), num(turn), num(scale), ships.ship_picture(key, uid)))


# --- the pictures beside the points, each in a 56 x 56 square at (0, 0) ---

ARROWS = {"up": 0, "right": 90, "down": 180, "left": 270}


def key_cap(direction, x=0, y=0, size=ICON):
    """A keyboard key with an arrow on it."""
    s = size / 56.0
    body = ('<rect x="3" y="5" width="50" height="48" rx="9" fill="%s" stroke="%s" stroke-width="3"/>'
            '<rect x="3" y="3" width="50" height="44" rx="9" fill="%s" stroke="%s" stroke-width="3"/>'
            % (S.HAZE, S.INK, S.PAPER, S.INK))
    body += ('<path d="M28 12 L40 28 H32 V38 H24 V28 H16 Z" fill="%s" stroke="%s" stroke-width="2" '
             'stroke-linejoin="round" transform="rotate(%d 28 25)"/>' % (S.STEEL, S.INK, ARROWS[direction]))
    return '<g transform="translate(%s %s) scale(%s)">%s</g>' % (num(x), num(y), num(s), body)


def two_keys(a, b):
    return key_cap(a, -4, 14, 31) + key_cap(b, 29, 14, 31)


def band_icon():
    body = '<rect x="2" y="14" width="52" height="28" fill="%s" fill-opacity="0.3"/>' % S.GO
    for y in (14, 42):
        body += '<path d="M2 %d H54" stroke="%s" stroke-width="3"/>' % (y, S.GO)
    body += S.outlined_stroke("M2 6 V50 M54 6 V50", S.GO, 4, ring=1.5)
    return body + ship("BLARF", 28, 28, 0, 0.6, "band")


def stopwatch_icon(label="10"):
    body = '<rect x="23" y="2" width="10" height="7" rx="2" fill="%s" stroke="%s" stroke-width="2"/>' % (S.MIST, S.INK)
    body += '<circle cx="28" cy="32" r="21" fill="%s" stroke="%s" stroke-width="3"/>' % (S.PAPER, S.INK)
    body += S.text(28, 40, label, 20, fill=S.INK)
    return body


def star_icon(x=28, y=28, r=22):
    points = []
    for k in range(10):
        rr = r if k % 2 == 0 else r * 0.45
        a = math.radians(k * 36 - 90)
        points.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    d = "M" + " L".join("%s %s" % (num(px), num(py)) for px, py in points) + " Z"
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (d, S.AMBER, S.INK)


def shield_icon():
    body = '<circle cx="28" cy="28" r="25" fill="%s" fill-opacity="0.35" stroke="%s" stroke-width="3"/>' % (
        S.SHIELD, S.SHIELD)
    return body + ship("BLARF", 28, 28, 0, 0.75, "shield")


def warning_icon():
    body = ('<path d="M28 4 L53 50 H3 Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
            % (S.DANGER, S.INK))
    return body + S.text(28, 45, "!", 32, fill=S.PAPER)


def follow_icon():
    body = ""
    for k in range(2):
        body += ('<path d="M%d 14 l14 14 l-14 14 h12 l14 -14 l-14 -14 Z" fill="%s" stroke="%s" stroke-width="2" '
                 'stroke-linejoin="round"/>' % (6 + 20 * k, S.AMBER, S.INK))
    return body


def wreck_icon():
    points = []
    for k in range(16):
        r = 25 if k % 2 == 0 else 12
        a = math.radians(k * 22.5)
        points.append((28 + r * math.cos(a), 28 + r * math.sin(a)))
    d = "M" + " L".join("%s %s" % (num(px), num(py)) for px, py in points) + " Z"
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % (d, S.FUEL, S.INK) +
            '<circle cx="28" cy="28" r="8" fill="%s"/>' % S.PAPER)


def flipped_icon():
    body = ship("BLARF", 28, 30, 180, 0.9, "flip")
    body += S.outlined_stroke("M8 12 A22 22 0 0 1 48 12", S.AMBER, 3.5, ring=1.5)
    body += ('<path d="M48 4 L52 16 L40 14 Z" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>'
             % (S.AMBER, S.INK))
    return body


def tag_icon():
    body = '<circle cx="18" cy="28" r="17" fill="%s" fill-opacity="0.45"/>' % S.DANGER
    body += ship("BLARF", 18, 28, 20, 0.6, "tag1") + ship("SAMUI", 40, 28, -20, 0.6, "tag2")
    return body


def clear_icon():
    body = ship("BLARF", 14, 28, -20, 0.5, "clr1") + ship("SAMUI", 44, 28, 0, 0.5, "clr2")
    body += S.outlined_stroke("M24 28 H34", S.MIST, 3, ring=1)
    return body


# --- plates ---

def title_plate(lesson, words, key):
    body = S.panel(0, 0, W, TITLE_H)
    body += S.text(112, 40, lesson, 24, fill=S.AMBER, anchor="start")
    body += S.text(112, 86, words, 40, fill=S.PAPER, outline=S.INK, ring=3, anchor="start")
    body += '<circle cx="58" cy="56" r="40" fill="%s"/>' % S.NIGHT
    body += ship(key, 58, 56, -15, 1.5, "title")
    return body


def rules_plate(points):
    """Points of two lines each, a picture beside each."""
    gap = 74
    h = 22 + gap * len(points)
    body = S.panel(0, 0, W, h)
    for k, (icon, lines) in enumerate(points):
        top = 16 + gap * k
        body += '<g transform="translate(20 %d)">%s</g>' % (top + 2, icon)
        for i, words in enumerate(lines):
            body += S.text(92, top + 26 + RULES_LINE * i, words, S.TEXT_NORMAL_PX, fill=S.PAPER, anchor="start")
    return h, body


def prompt(frame, words):
    """The line that says a key starts what follows; it glows brighter and dimmer."""
    w, h = W, 48
    glow = [1.0, 0.7][frame]
    body = ('<rect x="2" y="2" width="%d" height="%d" rx="10" fill="%s" stroke="%s" stroke-width="4"/>'
            % (w - 4, h - 4, S.AMBER, S.INK))
    body += S.text(w / 2, 32, words, 24, fill=S.INK)
    return '<g opacity="%s">%s</g>' % (num(glow), body)


def prompt_strip(words):
    return ('<g>%s</g><g transform="translate(%d 0)">%s</g>' % (prompt(0, words), W, prompt(1, words)))


def done_plate(title, lines, key, h):
    body = S.panel(0, 0, W, h)
    # a burst of stars round the ship
    for k, (x, y, r) in enumerate(((40, 40, 14), (118, 34, 10), (30, 118, 10), (130, 110, 13))):
        body += '<g transform="translate(%d %d) scale(%s) translate(-28 -28)">%s</g>' % (x, y, num(r / 22.0), star_icon())
    body += '<circle cx="80" cy="76" r="44" fill="%s"/>' % S.NIGHT
    body += ship(key, 80, 76, 0, 1.6, "done")
    body += S.text(162, 62, title, 34, fill=S.GO, outline=S.INK, ring=3, anchor="start")
    for i, words in enumerate(lines):
        body += S.text(162, 98 + 28 * i, words, S.TEXT_NORMAL_PX, fill=S.PAPER, anchor="start")
    return body


LESSONS = [
    ("one", "LESSON 1", "HOVERING", [
        (key_cap("up"), ["UP fires your thruster.", "Tap it to hover, let go to fall."]),
        (band_icon(), ["Keep the whole ship inside", "the lit band."]),
        (stopwatch_icon("10"), ["Ten seconds in each band,", "three bands, one after another."]),
    ]),
    ("two", "LESSON 2", "STARS", [
        (two_keys("left", "right"), ["LEFT and RIGHT turn the ship.", "UP thrusts where the nose points."]),
        (star_icon(), ["Fly into the stars: collect 15.", "The panel counts what is left."]),
        (shield_icon(), ["Your bouncy shield is on all", "lesson: walls only bounce you."]),
    ]),
    ("three", "LESSON 3", "CAREFUL!", [
        (warning_icon(), ["From now on walls hurt:", "the faster the hit, the more."]),
        (follow_icon(), ["Follow the arrows through", "the tunnels to the star."]),
        (wreck_icon(), ["Wrecked? You start again", "at the entrance."]),
    ]),
    ("four", "LESSON 4", "UPSIDE DOWN", [
        (flipped_icon(), ["You start upside down:", "turn round before you thrust."]),
        (star_icon(), ["Then fly gently to the star.", "Walls still hurt."]),
    ]),
    ("five", "LESSON 5", "THE TAG", [
        (tag_icon(), ["You are IT. Touch the ship in", "the clamp to pass the tag on."]),
        (clear_icon(), ["Then keep clear of it for", "three seconds."]),
        (key_cap("down"), ["DOWN fires your special move:", "a bouncy shield, two charges."]),
    ]),
]

for name, lesson, words, points in LESSONS:
    write("%s_title.png" % name, W, TITLE_H, title_plate(lesson, words, "BLARF"), "%s: its title" % lesson.lower())
    h, body = rules_plate(points)
    write("%s_rules.png" % name, W, h, body, "%s: what to do" % lesson.lower())

write("press_key.png", 2 * W, 48, prompt_strip("PRESS A KEY TO START"), "a key starts the lesson, 2 frames")
write("press_key_end.png", 2 * W, 48, prompt_strip("PRESS A KEY"), "a key ends the tutorial, 2 frames")
write("level_done.png", W, 160, done_plate("WELL FLOWN!", ["Lesson complete.", "The next one is on its way."],
                                          "BLARF", 160), "a lesson won")
write("tutorial_done.png", W, 190, done_plate("YOU CAN FLY!", ["Tutorial complete.", "Now try a quick match",
                                                               "from the main menu."], "BLARF", 190),
      "the whole tutorial won")
