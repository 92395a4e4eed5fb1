"""The tutorial's announcer screens, under ./data/gamemodes/tut_maps/screens/: for each lesson a
title plate and a plate of what to do, with a picture of the thing beside each point; the prompt
that tells the player a key starts the lesson; the lesson-done and tutorial-done plates.

The screen files (Tutorial_One.xml to Tutorial_Five.xml, Level_Done.xml, Tutorial_Done.xml)
place these at x 40, left of where the announcer's strip rests (x 600). Every plate is a menu
panel, titles in AMBER and PAPER with an ink ring, as the style sheet asks. The words of the
points are not drawn here: the screen files lay them over the plate as text elements (POINT_GAP
apart, right of the pictures), so that they name the keys player 1 has bound now, and the
pictures show what the key does, never a key.
"""
import math
import os
import sys

import quorvel_ships as ships
import quorvel_style as S

OUT = sys.argv[1]
W = 520                 # every plate's width
TITLE_H = 112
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

def thrust_icon():
    """A ship rising on its flame."""
    flame = ('<path d="M17 32 Q28 68 39 32 Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
             '<path d="M22 32 Q28 54 34 32 Z" fill="%s"/>' % (S.FUEL, S.INK, S.AMBER))
    return flame + ship("BLARF", 28, 20, 0, 0.85, "thrust")


def turn_icon():
    """A ship with an arrow round it each way."""
    body = ship("BLARF", 28, 28, 0, 0.7, "turn")
    body += S.outlined_stroke("M10 20 A20 20 0 0 1 22 8", S.AMBER, 3.5, ring=1.5)
    body += S.outlined_stroke("M46 20 A20 20 0 0 0 34 8", S.AMBER, 3.5, ring=1.5)
    for tip in ("M5 16 L10 26 L15 16 Z", "M41 16 L46 26 L51 16 Z"):
        body += ('<path d="%s" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>'
                 % (tip, S.AMBER, S.INK))
    return body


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


POINT_GAP = 74          # from one point to the next; the words' elements stand this far apart


def rules_plate(icons):
    """A picture for each point, the words left to the screen file."""
    h = 22 + POINT_GAP * len(icons)
    body = S.panel(0, 0, W, h)
    for k, icon in enumerate(icons):
        body += '<g transform="translate(20 %d)">%s</g>' % (18 + POINT_GAP * k, icon)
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


# The pictures beside each lesson's points; the words are in the lesson's screen file.
LESSONS = [
    ("one", "LESSON 1", "HOVERING", [thrust_icon(), band_icon(), stopwatch_icon("10")]),
    ("two", "LESSON 2", "STARS", [turn_icon(), star_icon(), shield_icon()]),
    ("three", "LESSON 3", "CAREFUL!", [warning_icon(), follow_icon(), wreck_icon()]),
    ("four", "LESSON 4", "UPSIDE DOWN", [flipped_icon(), star_icon()]),
    ("five", "LESSON 5", "THE TAG", [tag_icon(), clear_icon(), shield_icon()]),
]

for name, lesson, words, icons in LESSONS:
    write("%s_title.png" % name, W, TITLE_H, title_plate(lesson, words, "BLARF"), "%s: its title" % lesson.lower())
    h, body = rules_plate(icons)
    write("%s_rules.png" % name, W, h, body, "%s: what to do" % lesson.lower())

write("press_key.png", 2 * W, 48, prompt_strip("PRESS A KEY TO START"), "a key starts the lesson, 2 frames")
write("press_key_end.png", 2 * W, 48, prompt_strip("PRESS A KEY"), "a key ends the tutorial, 2 frames")
write("level_done.png", W, 160, done_plate("WELL FLOWN!", ["Lesson complete.", "The next one is on its way."],
                                          "BLARF", 160), "a lesson won")
write("tutorial_done.png", W, 190, done_plate("YOU CAN FLY!", ["Tutorial complete.", "Now try a quick match",
                                                               "from the main menu."], "BLARF", 190),
      "the whole tutorial won")
