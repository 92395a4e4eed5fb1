"""The menus' music: a calm A-minor loop of soft pads, a rippling plucked arpeggio and a round
bass; bells carry a slow tune through the second half, and a light shaker joins after the
first phrase. About 41 s at 94 beats a minute, looping without a seam."""
import quorvel_music as m

song = m.Song(14112, ["Am", "F", "C", "G", "Am", "F", "C", "G",
                      "F", "G", "Em", "Am", "Dm", "F", "Gsus", "G"])
for index, pan in ((0, -0.4), (1, 0.0), (2, 0.4)):
    song.notes("pad%d" % index, "pad", m.pad_voice(song, index, 3), 0.22, pan)
song.notes("arp", "pluck", m.arpeggio(song, [0, 2, 3, 4, 5, 4, 3, 2], octave=4), 0.45, 0.25)
song.notes("bass", "bass", m.bass_line(song, [(0, 3, 0), (3, 1, 0), (4, 4, 0)], octave=2), 0.55)
song.notes("bells", "bell", m.melody(song, [
    (0, 0, 4, "A5"), (0, 4, 4, "C6"),
    (1, 0, 6, "B5"), (1, 6, 2, "G5"),
    (2, 0, 4, "E5"), (2, 4, 4, "G5"),
    (3, 0, 8, "A5"),
    (4, 0, 4, "F5"), (4, 4, 4, "A5"),
    (5, 0, 4, "C6"), (5, 4, 4, "A5"),
    (6, 0, 8, "G5"),
    (7, 0, 4, "B5"), (7, 4, 4, "D6"),
], bar_offset=8), 0.3, -0.2)
quiet = "........"
song.drums("shaker", "hat", ".x.x.x.x", 0.1, 0.3, fills={0: quiet, 1: quiet, 2: quiet, 3: quiet})
print(song.recipe(reverb="55 50 90", tone="lowpass 6500"), end="")
