"""The announcer: its host robot on the two large strips, the GO and STOP signs it holds, the
pictures of the tag match's start screen, and the lines that tell the players a key goes on
(press_key_start.png under the puzzles' cards, press_key_go_on.png under the score boards: two
frames of 400 x 48 that glow brighter and dimmer, shown from the moment a key can end the screen).

The strips are sheets of 290 x 397 frames (the announcer strip 3 x 3 frames, the button-pressing
strip 3 x 2), played at 10 frames a second and loaded with 0xFFFFF000 as their colour key. The
host holds a sign whose window lies exactly where the game lays the GO and STOP pictures
(105 x 79, at (85, 307) of the frame), so the window stays put in every frame while the host
talks, waves or presses its buttons above it.
"""
import math
import os
import sys

import quorvel_fx as fx
import quorvel_ships as ships
import quorvel_style as S

OUT = sys.argv[1]
FW, FH = 290, 397
CX = FW / 2
SIGN_X, SIGN_Y, SIGN_W, SIGN_H = 85, 307, 105, 79
LINE = S.LINE_LARGE
ROBOT_DARK = S.ROBOT.dark


def write(name, text):
    path = os.path.join(OUT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def num(x):
    text = ("%.2f" % x).rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def arm(points, colour=S.MIST):
    """A bendy robot arm through the points, ink-edged, round ends."""
    d = "M" + " L".join("%s %s" % (num(x), num(y)) for x, y in points)
    return S.outlined_stroke(d, colour, 9, ring=2)


def hand(x, y, r=11):
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%d"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="%s"/>'
            % (num(x), num(y), num(r), S.MIST, S.INK, LINE, num(x - r * 0.3), num(y - r * 0.3), num(r * 0.35), S.PAPER))


def sign():
    """The board the host holds: a steel frame around a dark window where GO and STOP show."""
    x, y, w, h = SIGN_X - 9, SIGN_Y - 10, SIGN_W + 18, SIGN_H + 19
    body = ('<rect x="%s" y="%s" width="%s" height="%s" rx="12" fill="%s" stroke="%s" stroke-width="%d"/>'
            % (num(x + 1.5), num(y + 1.5), num(w - 3), num(h - 3), S.STEEL, S.INK, LINE))
    body += ('<path d="M%s %s h%s" stroke="%s" stroke-width="2" stroke-linecap="round"/>'
             % (num(x + 12), num(y + 6), num(w - 24), S.HAZE))
    body += ('<rect x="%d" y="%d" width="%d" height="%d" rx="6" fill="%s" stroke="%s" stroke-width="2"/>'
             % (SIGN_X, SIGN_Y, SIGN_W, SIGN_H, S.NIGHT, S.INK))
    # two dim dashes while no sign is shown
    body += ('<path d="M%d %d h22 M%d %d h22" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
             % (SIGN_X + 22, SIGN_Y + 40, SIGN_X + 61, SIGN_Y + 40, S.SLATE))
    for rx, ry in ((x + 5, y + h - 6), (x + w - 5, y + h - 6)):
        body += '<circle cx="%s" cy="%s" r="2" fill="%s"/>' % (num(rx), num(ry), S.HAZE)
    return body


def torso(ids):
    body = ships.shaded(ids, '<rect x="98" y="158" width="94" height="100" rx="24"/>', S.MIST, S.PAPER, ROBOT_DARK,
                        rim=3, line=LINE)
    # speaker grille and a chest light
    body += '<circle cx="%s" cy="203" r="17" fill="%s" stroke="%s" stroke-width="2"/>' % (num(CX), S.STEEL, S.INK)
    for k in range(-2, 3):
        body += ('<path d="M%s %s h%s" stroke="%s" stroke-width="2" stroke-linecap="round"/>'
                 % (num(CX - 11 + abs(k) * 2.5), num(203 + k * 5.5), num(22 - abs(k) * 5), S.HAZE))
    body += ('<rect x="%s" y="232" width="26" height="10" rx="5" fill="%s" stroke="%s" stroke-width="2"/>'
             % (num(CX - 13), S.AMBER, S.INK))
    return body


def head(ids, mouth, eyes, light, look=0.0):
    """The screen-faced head: mouth opening 0..1, eyes 1 open .. 0 shut, antenna light on/off,
    look shifts the eyes down (0..1)."""
    body = ''
    # antenna first, the head covers its foot
    body += S.outlined_stroke("M%s 50 L%s 18" % (num(CX), num(CX)), S.STEEL, 4, ring=2)
    body += ('<circle cx="%s" cy="14" r="8" fill="%s" stroke="%s" stroke-width="%d"/>'
             % (num(CX), S.AMBER if light else S.AMBER_DARK, S.INK, LINE))
    if light:
        body += '<circle cx="%s" cy="14" r="13" fill="none" stroke="%s" stroke-width="2" opacity="0.6"/>' % (num(CX), S.AMBER)
        body += '<circle cx="%s" cy="11.5" r="2.4" fill="%s"/>' % (num(CX - 2.5), S.PAPER)
    # ears
    for x in (54, 226):
        body += ('<rect x="%d" y="80" width="10" height="36" rx="4" fill="%s" stroke="%s" stroke-width="%d"/>'
                 % (x, S.STEEL, S.INK, LINE))
    body += ships.shaded(ids, '<rect x="60" y="44" width="170" height="110" rx="26"/>', S.MIST, S.PAPER, ROBOT_DARK,
                         rim=3.5, line=LINE)
    body += ('<rect x="75" y="57" width="140" height="84" rx="16" fill="%s" stroke="%s" stroke-width="2"/>'
             % (S.NIGHT, S.INK))
    # faint scan lines on the screen
    for y in range(64, 138, 8):
        body += '<path d="M82 %d h126" stroke="%s" stroke-width="1" opacity="0.35"/>' % (y, S.SLATE)
    glow = "#8fe3ff"
    eye_h = max(3.0, 24 * eyes)
    for ex in (CX - 30, CX + 30):
        ey = 90 + 5 * look
        body += ('<rect x="%s" y="%s" width="18" height="%s" rx="8" fill="%s"/>'
                 % (num(ex - 9), num(ey - eye_h / 2), num(eye_h), glow))
        if eyes > 0.5:
            body += '<circle cx="%s" cy="%s" r="3" fill="%s"/>' % (num(ex - 3), num(ey - 5 + 4 * look), S.PAPER)
    # the mouth: a smile that opens into a talking mouth
    if mouth < 0.15:
        body += ('<path d="M%s 121 Q%s 130 %s 121" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
                 % (num(CX - 22), num(CX), num(CX + 22), glow))
    else:
        h = 6 + 16 * mouth
        body += ('<path d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" fill="%s" stroke="%s" stroke-width="4" '
                 'stroke-linejoin="round"/>'
                 % (num(CX - 22), num(119), num(CX), num(119 - 4), num(CX + 22), num(119),
                    num(CX), num(119 + h * 1.4), num(CX - 22), num(119), S.INK, glow))
        body += '<ellipse cx="%s" cy="%s" rx="8" ry="%s" fill="%s"/>' % (num(CX), num(119 + h * 0.55), num(h * 0.3), S.DANGER)
    # a glint on the glass
    body += '<path d="M84 70 Q86 61 96 60" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.5"/>' % S.PAPER
    return body


def microphone(x, y):
    return ('<path d="M%s %s L%s %s" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
            '<path d="M%s %s L%s %s" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
            '<circle cx="%s" cy="%s" r="12" fill="%s" stroke="%s" stroke-width="%d"/>'
            '<path d="M%s %s h16 M%s %s h16 M%s %s v16" stroke="%s" stroke-width="1.5"/>'
            % (num(x), num(y), num(x + 8), num(y + 26), S.INK,
               num(x), num(y), num(x + 8), num(y + 26), S.STEEL,
               num(x), num(y), S.HAZE, S.INK, LINE,
               num(x - 8), num(y - 3), num(x - 8), num(y + 3), num(x), num(y - 8), S.MIST))


def talking_frame(f):
    """The announcer strip: the host talks into its microphone and waves; the antenna blinks."""
    ids = ships._Ids("a%d_" % f)
    t = f / 9.0
    mouth = [0.0, 0.7, 1.0, 0.35, 0.85, 0.1, 0.6, 1.0, 0.4][f]
    eyes = 0.15 if f == 6 else 1.0
    light = f % 3 != 2
    wave = math.sin(2 * math.pi * t)
    body = sign()
    # the post from the body to the sign
    body += ('<rect x="%s" y="250" width="16" height="50" rx="3" fill="%s" stroke="%s" stroke-width="%d"/>'
             % (num(CX - 8), S.STEEL, S.INK, LINE))
    # the waving arm behind the body, the microphone arm in front of it
    hx, hy = 252 + 6 * wave, 118 - 16 * wave
    waving = arm([(180, 184), (228, 170), (hx, hy)])
    body += waving + torso(ids) + head(ids, mouth, eyes, light)
    body += hand(hx, hy, 13)
    # three little fingers spread on the waving hand
    for k in (-1, 0, 1):
        a = math.radians(-20 + 28 * k + 12 * wave)
        body += ('<path d="M%s %s L%s %s" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
                 '<path d="M%s %s L%s %s" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>'
                 % (num(hx + 9 * math.sin(a)), num(hy - 9 * math.cos(a)), num(hx + 19 * math.sin(a)),
                    num(hy - 19 * math.cos(a)), S.INK,
                    num(hx + 9 * math.sin(a)), num(hy - 9 * math.cos(a)), num(hx + 19 * math.sin(a)),
                    num(hy - 19 * math.cos(a)), S.MIST))
    body += microphone(80, 150 - 2 * mouth)
    body += arm([(110, 186), (66, 214), (86, 176 - 2 * mouth)])
    body += hand(86, 176 - 2 * mouth, 11)
    # sound rings from the microphone while the host speaks
    if mouth > 0.3:
        for k, r in enumerate((20, 30)):
            body += ('<path d="M%s %s a%d %d 0 0 0 %d %d" fill="none" stroke="%s" stroke-width="3" '
                     'stroke-linecap="round" opacity="%s"/>'
                     % (num(62), num(146 - r * 0.4), r, r, -r // 2, r, S.AMBER, num(0.9 - 0.3 * k)))
    return body


BUTTONS = [(103, S.DANGER), (131, S.GO), (159, S.AMBER), (187, S.SHIELD)]


def console(pressed):
    """The console on top of the sign: four round buttons, the pressed one lit and sunk."""
    body = ('<rect x="70" y="256" width="150" height="44" rx="10" fill="%s" stroke="%s" stroke-width="%d"/>'
            % (S.SLATE, S.INK, LINE))
    body += '<path d="M80 262 h130" stroke="%s" stroke-width="2" stroke-linecap="round"/>' % S.STEEL
    for k, (x, colour) in enumerate(BUTTONS):
        down = k in pressed
        body += ('<circle cx="%d" cy="%s" r="10" fill="%s" stroke="%s" stroke-width="%d"/>'
                 % (x, num(281 if down else 278), colour, S.INK, LINE))
        if down:
            body += '<circle cx="%d" cy="281" r="16" fill="none" stroke="%s" stroke-width="3" opacity="0.7"/>' % (x, colour)
        else:
            body += '<circle cx="%d" cy="275" r="3" fill="%s" opacity="0.8"/>' % (x - 3, S.PAPER)
    return body


def pressing_frame(f):
    """The button-pressing strip: the host plays its console, one hand at a time."""
    ids = ships._Ids("b%d_" % f)
    # (left button, right button): which button each hand is on, None when it is raised
    plan = [(0, None), (None, 3), (1, None), (None, 2), (0, 3), (None, None)][f]
    light = f % 2 == 0
    pressed = [b for b in plan if b is not None]
    body = sign() + console(pressed)
    body += torso(ids) + head(ids, 0.0, 1.0, light, look=1.0)
    for side, button in ((0, plan[0]), (1, plan[1])):
        shoulder = (108, 186) if side == 0 else (182, 186)
        if button is None:
            target = (78, 214) if side == 0 else (212, 214)
            elbow = (70, 200) if side == 0 else (220, 200)
        else:
            bx = BUTTONS[button][0]
            target = (bx, 266)
            elbow = ((shoulder[0] + bx) / 2 + (-22 if side == 0 else 22), 232)
        body += arm([shoulder, elbow, target])
        body += hand(target[0], target[1], 11)
    return body


def go_sign(colour, light, words, size):
    body = ('<rect x="2" y="2" width="101" height="75" rx="14" fill="%s" stroke="%s" stroke-width="4"/>'
            % (colour, S.INK))
    body += '<rect x="9" y="8" width="87" height="14" rx="7" fill="%s" opacity="0.55"/>' % light
    body += S.text(52.5, 40 + size * 0.36, words, size, fill=S.PAPER, outline=S.INK, ring=3)
    return S.svg(105, 79, body)


def go_burst():
    """The start screen's GO: a green burst behind a big word."""
    w, h = 420, 200
    cx, cy = w / 2, h / 2
    points = []
    for k in range(32):
        r = 96 if k % 2 == 0 else 70
        a = math.radians(k * 360 / 32)
        points.append((cx + r * 2.05 * math.sin(a), cy - r * math.cos(a)))
    body = '<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (fx.poly(points), S.GO, S.INK)
    inner = [(cx + (x - cx) * 0.78, cy + (y - cy) * 0.78) for x, y in points]
    body += '<path d="%s" fill="#a6f2b6" opacity="0.6"/>' % fx.poly(inner)
    body += S.text(cx, cy + 44, "GO!", 124, fill=S.PAPER, outline=S.INK, ring=5)
    return S.svg(w, h, body, "the start screen's GO")


def tag_title():
    w, h = 480, 120
    body = S.panel(0, 0, w, h)
    body += S.text(w / 2, 66, "TAG MATCH", 52, fill=S.AMBER, outline=S.INK, ring=3)
    body += S.text(w / 2, 100, "Pass it on!", S.TEXT_NORMAL_PX, fill=S.MIST)
    # a tagged ship on each side
    for x, key, flip in ((46, "STRIKE", 1), (w - 46, "SAMUI", -1)):
        body += '<circle cx="%d" cy="60" r="30" fill="%s" opacity="0.35"/>' % (x, S.DANGER if flip == 1 else S.SLATE)
        body += ('<g transform="translate(%s 60) rotate(%d) translate(-26.5 -15.5)">%s</g>'
                 % (num(x), 20 * flip, ships.ship_picture(key, "t%s" % key.lower())))
    return S.svg(w, h, body, "the tag match's title on its start screen")


def tag_rules():
    w, h = 480, 190
    body = S.panel(0, 0, w, h)
    lines = ["Touch a ship to pass the tag on.", "The tagged ship loses health.", "Last ship with lives wins!"]
    for k, words in enumerate(lines):
        y = 42 + 52 * k
        body += S.text(96, y + 8, words, S.TEXT_NORMAL_PX, fill=S.PAPER, anchor="start")
    # icons: two ships meeting, a draining health bar, a crown
    body += ('<g transform="translate(6 38) rotate(-20) scale(0.8)">%s</g>' % ships.ship_picture("KITTY", "r1"))
    body += ('<g transform="translate(46 24) rotate(20) scale(0.8)">%s</g>' % ships.ship_picture("GASTRO", "r2"))
    spark = [fx.polar(49, 24, 11 if k % 2 == 0 else 4, k * 45) for k in range(8)]
    body += '<path d="%s" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>' % (fx.poly(spark), S.AMBER, S.INK)
    body += ('<rect x="22" y="86" width="56" height="16" rx="8" fill="%s" stroke="%s" stroke-width="2"/>'
             '<rect x="25" y="89" width="20" height="10" rx="5" fill="%s"/>' % (S.SLATE, S.INK, S.DANGER))
    crown = [(26, 162), (26, 140), (38, 152), (50, 134), (62, 152), (74, 140), (74, 162)]
    body += '<path d="%s" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % (fx.poly(crown), S.AMBER, S.INK)
    return S.svg(w, h, body, "the tag match's rules on its start screen")


PROMPT_W, PROMPT_H = 400, 48


def prompt(frame, words):
    """A key goes on: an amber bar with dark words; frame 1 a duller amber. Opaque in both, so
    nothing behind it shows through."""
    body = ('<rect x="2" y="2" width="%d" height="%d" rx="10" fill="%s" stroke="%s" stroke-width="4"/>'
            % (PROMPT_W - 4, PROMPT_H - 4, [S.AMBER, "#d9a532"][frame], S.INK))
    body += S.text(PROMPT_W / 2, 32, words, 24, fill=S.INK)
    return '<g transform="translate(%d 0)">%s</g>' % (PROMPT_W * frame, body)


def prompt_strip(words):
    return S.svg(2 * PROMPT_W, PROMPT_H, prompt(0, words) + prompt(1, words), "%s, 2 frames" % words.lower())


write("announcerstrip.png.svg", fx.sheet(870, 1191, FW, FH, [talking_frame(f) for f in range(9)],
                                     "the announcer strip: the host talking, 9 frames"))
write("buttonpressingstrip.png.svg", fx.sheet(870, 794, FW, FH, [pressing_frame(f) for f in range(6)],
                                          "the button-pressing strip: the host at its console, 6 frames"))
write("announcerGO.png.svg", go_sign(S.GO, "#c9f7d3", "GO!", 40))
write("announcerSTOP.png.svg", go_sign(S.DANGER, "#ffb0b0", "STOP", 34))
write("Go.png.svg", go_burst())
write("start/tag_title.png.svg", tag_title())
write("start/tag_rules.png.svg", tag_rules())
write("press_key_start.png.svg", prompt_strip("PRESS A KEY TO START"))
write("press_key_go_on.png.svg", prompt_strip("PRESS A KEY TO GO ON"))
