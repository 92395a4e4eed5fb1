"""The versus score boards on the end screens (the tag match's EndVsGame.xml and Glimmerhaul's
EndVsCoins.xml): the title, the winner's plate (one per player number), the winner's picture
(one per character), the table of players, the headings of its columns, the slots its numbers
are written in, and the plate of the note that a puzzle mode's best could not be kept.

The table carries only the players; each board puts a heading over each of its columns, so a
board shows only the columns that mean something in its mode: the tag match counts lives and
time, Glimmerhaul the coins each player hauled.

The numbers themselves are the game's time font, centred in each slot, so the slots are dark
plates that leave them room: "1:15" is 68 x 19 pixels.
"""
import math
import os
import sys

import quorvel_fx as fx
import quorvel_ships as ships
import quorvel_style as S

OUT = sys.argv[1]


def write(name, text):
    path = os.path.join(OUT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def num(x):
    text = ("%.2f" % x).rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def winner_plate(player):
    """The WINNER_ICON picture: which player won."""
    w, h = 280, 110
    body = S.panel(0, 0, w, h, border=S.AMBER)
    body += S.text(w / 2, 46, "PLAYER %d" % player, 34, fill=S.PAPER, outline=S.INK)
    body += S.text(w / 2, 92, "WINS!", 40, fill=S.AMBER, outline=S.INK, ring=3)
    return S.svg(w, h, body, "player %d won" % player)


def win_picture(c):
    """The WINNER_PROFILE picture: the character's ship, enlarged, on a medallion in its colours,
    with its name on a ribbon."""
    size = 256
    cx, cy = 128, 118
    body = '<circle cx="%d" cy="%d" r="112" fill="%s" stroke="%s" stroke-width="%d"/>' % (cx, cy, c.dark, S.INK, S.LINE_LARGE)
    rays = ""
    for k in range(12):
        a0, a1 = k * 30 - 7, k * 30 + 7
        p0, p1 = fx.polar(cx, cy, 108, a0), fx.polar(cx, cy, 108, a1)
        rays += "M%s %s L%s %s L%s %s Z " % (num(cx), num(cy), num(p0[0]), num(p0[1]), num(p1[0]), num(p1[1]))
    body += '<path d="%s" fill="%s" opacity="0.55"/>' % (rays, c.main)
    body += '<circle cx="%d" cy="%d" r="70" fill="%s" opacity="0.35"/>' % (cx, cy, c.light)
    body += fx.ring(cx, cy, 96, S.AMBER, 4, outline=S.INK, ring_w=1.5)
    scale = 3.4
    body += ('<g transform="translate(%s %s) scale(%s)">%s</g>'
             % (num(cx - 26.5 * scale), num(cy - 15.5 * scale - 4), num(scale), ships.ship_picture(c.key, "w%s" % c.name)))
    # the ribbon with the name
    ribbon = [(22, 190), (234, 190), (222, 212), (234, 234), (22, 234), (34, 212)]
    body += '<path d="%s" fill="%s" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (fx.poly(ribbon), S.AMBER, S.INK, S.LINE_LARGE)
    body += '<path d="M40 197 h176" stroke="%s" stroke-width="2" stroke-linecap="round" opacity="0.7"/>' % "#ffe08a"
    body += S.text(128, 222, c.key, 28, fill=S.INK)
    return S.svg(size, size, body, "%s wins" % c.name)


def title():
    # Narrow enough to stand between the in-game display's top corners (up to x 302 and from 722).
    w, h = 400, 64
    body = S.panel(0, 0, w, h)
    body += S.text(w / 2, 44, "MATCH OVER", 36, fill=S.AMBER, outline=S.INK)
    return S.svg(w, h, body, "the score board's title")


# The table's rows (from the table's top) and the width of a number's slot; the boards place the
# slots and headings of their columns themselves.
ROW_TOP, ROW_STEP, ROW_H = 50, 60, 44
SLOT_W = 120


def table():
    w, h = 560, 300
    body = S.panel(0, 0, w, h)
    body += S.text(30, 36, "PLAYER", 20, fill=S.MIST, anchor="start")
    for k in range(4):
        y = ROW_TOP + ROW_STEP * k
        if k:
            body += '<path d="M24 %d h%d" stroke="%s" stroke-width="2" opacity="0.6"/>' % (y - 8, w - 48, S.STEEL)
        body += ('<circle cx="44" cy="%d" r="15" fill="%s" stroke="%s" stroke-width="3"/>'
                 % (y + ROW_H // 2, S.STEEL, S.INK))
        body += S.text(44, y + ROW_H // 2 + 7, str(k + 1), 20, fill=S.PAPER)
        body += S.text(72, y + ROW_H // 2 + 8, "PLAYER %d" % (k + 1), S.TEXT_NORMAL_PX + 1, fill=S.PAPER, anchor="start")
    return S.svg(w, h, body, "the score board's table: four players; the columns' headings are pictures of their own")


# A column's heading: its words centred, on the table's heading line (36 px below the table's top).
HEADING_H = 30


def heading(words, w):
    return S.svg(w, HEADING_H, S.text(w / 2, 22, words, 20, fill=S.MIST), "a score board column's heading: %s" % words)


def slot():
    body = ('<rect x="2" y="2" width="%d" height="%d" rx="9" fill="%s" stroke="%s" stroke-width="4"/>'
            % (SLOT_W - 4, ROW_H - 4, S.NIGHT, S.STEEL))
    return S.svg(SLOT_W, ROW_H, body, "a number's slot on the score board")


def note():
    """The plate under a board's note that the best could not be kept (the NOT_KEPT element,
    shown only then): up to four lines of the small font (the system's widest reason takes two),
    descenders and all, between the winner's plate and the table, on a thin border so that the
    words keep their width; the game stands shorter notes in its middle."""
    w, h = 310, 88
    body = ('<rect x="1" y="1" width="%d" height="%d" rx="8" fill="%s" fill-opacity="0.94" stroke="%s" '
            'stroke-width="2"/>' % (w - 2, h - 2, S.SLATE, S.STEEL))
    return S.svg(w, h, body, "the plate of a board's note that the best was not kept")


for player in range(1, 5):
    write("%d.png.svg" % player, winner_plate(player))
for character in S.CHARACTERS:
    write("%swins.png.svg" % character.name, win_picture(character))
write("title.png.svg", title())
write("table.png.svg", table())
write("slot.png.svg", slot())
write("heading_lives.png.svg", heading("LIVES", SLOT_W))
write("heading_time.png.svg", heading("TIME", SLOT_W))
write("heading_coins.png.svg", heading("COINS HAULED", 180))
write("note.png.svg", note())
