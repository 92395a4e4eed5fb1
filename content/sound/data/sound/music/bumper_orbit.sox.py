"""Match track "Bumper Orbit": a bouncy B-minor loop at 107 beats a minute with an octave-
hopping bass, off-beat hats and a plucked tune that turns into a bell duet. About 54 s."""
import quorvel_music as m

song = m.Song(12348, ["Bm", "G", "D", "A", "Bm", "G", "D", "A",
                      "G", "A", "Bm", "Bm", "Em", "G", "A", "A",
                      "Bm", "G", "D", "A", "G", "A", "Bm", "A"])
for index, pan in ((0, -0.35), (1, 0.35), (2, 0.0)):
    song.notes("pad%d" % index, "pad", m.pad_voice(song, index, 3), 0.14, pan)
song.notes("bass", "bass", m.bass_line(song, [(i, 1, 12 if i % 2 else 0) for i in range(8)], 2), 0.6)
song.notes("arp", "pluck", m.arpeggio(song, [0, None, 2, 1, 3, None, 2, 1], octave=4, start_bar=0, end_bar=8)
           + m.arpeggio(song, [0, 2, 1, 2, 3, 2, 4, 2], octave=4, start_bar=8), 0.4, 0.35)
tune = [
    (0, 0, 2, "B4"), (0, 2, 1, "D5"), (0, 3, 1, "F#5"), (0, 4, 4, "E5"),
    (1, 0, 2, "D5"), (1, 2, 2, "E5"), (1, 4, 4, "F#5"),
    (2, 0, 3, "F#5"), (2, 3, 1, "E5"), (2, 4, 2, "D5"), (2, 6, 2, "B4"),
    (3, 0, 8, "B4"),
    (4, 0, 2, "E5"), (4, 2, 2, "G5"), (4, 4, 2, "B5"), (4, 6, 2, "A5"),
    (5, 0, 4, "G5"), (5, 4, 2, "F#5"), (5, 6, 2, "E5"),
    (6, 0, 4, "E5"), (6, 4, 2, "F#5"), (6, 6, 2, "A5"),
    (7, 0, 8, "F#5"),
]
song.notes("tune", "pluck", m.melody(song, tune, 8), 0.45, -0.3)
bells = [
    (0, 0, 4, "D6"), (0, 4, 4, "B5"),
    (1, 0, 4, "D6"), (1, 4, 4, "B5"),
    (2, 0, 4, "F#6"), (2, 4, 4, "D6"),
    (3, 0, 4, "E6"), (3, 4, 4, "C#6"),
    (4, 0, 4, "D6"), (4, 4, 4, "B5"),
    (5, 0, 4, "C#6"), (5, 4, 4, "E6"),
    (6, 0, 8, "D6"),
    (7, 0, 4, "C#6"), (7, 4, 4, "E6"),
]
song.notes("bells", "bell", m.melody(song, bells, 16), 0.3, 0.3)
song.drums("kick", "kick", "x..xx...", 0.85, fills={7: "x..xx.x.", 23: "x..x.xxx"})
song.drums("snare", "snare", "..x...x.", 0.4, -0.1, fills={23: "..x.xxxx"})
song.drums("hat", "hat", ".x.x.x.x", 0.15, 0.25)
print(song.recipe(reverb="40 50 70", tone="treble -3"), end="")
