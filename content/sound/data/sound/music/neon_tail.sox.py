"""Match track "Neon Tail": an F-minor dance loop at 120 beats a minute, kick on every beat,
an off-beat saw bass, a bell arpeggio bouncing between the speakers and a lead that enters
for the second half. About 48 s."""
import quorvel_music as m

song = m.Song(11025, ["Fm", "Db", "Ab", "Eb", "Fm", "Db", "Ab", "Eb",
                      "Bbm", "Db", "Eb", "Eb", "Fm", "Db", "Ab", "Eb",
                      "Bbm", "Db", "Fm", "Fm", "Bbm", "Db", "Eb", "Eb"])
for index, pan in ((0, -0.4), (1, 0.4), (2, 0.0)):
    song.notes("pad%d" % index, "pad", m.pad_voice(song, index, 3), 0.16, pan)
song.notes("bass", "sawbass", m.bass_line(song, [(1, 1, 0), (3, 1, 0), (5, 1, 0), (7, 1, 12)], 2), 0.55)
song.notes("arpL", "bell", m.arpeggio(song, [0, None, 2, None, 3, None, 4, None], octave=5), 0.3, -0.5)
song.notes("arpR", "bell", m.arpeggio(song, [None, 1, None, 2, None, 4, None, 5], octave=5), 0.3, 0.5)
lead = [
    (0, 0, 3, "F5"), (0, 3, 3, "Ab5"), (0, 6, 2, "C6"),
    (1, 0, 6, "Db6"), (1, 6, 2, "C6"),
    (2, 0, 3, "Bb5"), (2, 3, 3, "Ab5"), (2, 6, 2, "G5"),
    (3, 0, 8, "Ab5"),
    (4, 0, 3, "F5"), (4, 3, 3, "Ab5"), (4, 6, 2, "Bb5"),
    (5, 0, 4, "Ab5"), (5, 4, 4, "F5"),
    (6, 0, 3, "Eb5"), (6, 3, 3, "G5"), (6, 6, 2, "Bb5"),
    (7, 0, 8, "G5"),
]
song.notes("lead", "lead", m.melody(song, lead, 12) + m.melody(song, lead[:8], 20),
           0.28, 0.1)
song.drums("kick", "kick", "x.x.x.x.", 0.85, fills={11: "x.x.x.xx", 23: "x.x.xxxx"})
song.drums("clap", "clap", "..x...x.", 0.35, 0.15)
song.drums("hat", "hat", ".x.x.x.x", 0.16, -0.25)
print(song.recipe(reverb="35 50 70", tone="treble -3"), end="")
