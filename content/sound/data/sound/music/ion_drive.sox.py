"""Match track "Ion Drive": a driving E-minor rock loop at 120 beats a minute. Eight bars of
drums, bass and arpeggio, eight with a square-wave lead over them, and eight where the lead
answers itself over a half-time beat before the loop comes round. About 48 s."""
import quorvel_music as m

song = m.Song(11025, ["Em", "C", "G", "D", "Em", "C", "G", "D",
                      "C", "D", "Em", "C", "Am", "C", "D", "D",
                      "Em", "C", "G", "D", "C", "D", "Em", "D"])
for index, pan in ((0, -0.3), (1, 0.3), (2, 0.0)):
    song.notes("pad%d" % index, "pad", m.pad_voice(song, index, 3), 0.12, pan)
song.notes("bass", "sawbass", m.bass_line(song, [(i, 1, 12 if i in (3, 7) else 0) for i in range(8)], 2), 0.5)
song.notes("arp", "pluck", m.arpeggio(song, [0, 2, 3, 2, 4, 2, 3, 2], octave=4), 0.35, -0.3)
lead = [
    (0, 0, 2, "E5"), (0, 2, 2, "G5"), (0, 4, 3, "B5"), (0, 7, 1, "A5"),
    (1, 0, 4, "F#5"), (1, 4, 2, "A5"), (1, 6, 2, "F#5"),
    (2, 0, 2, "G5"), (2, 2, 2, "B5"), (2, 4, 4, "E6"),
    (3, 0, 2, "D6"), (3, 2, 2, "C6"), (3, 4, 2, "B5"), (3, 6, 2, "G5"),
    (4, 0, 4, "A5"), (4, 4, 2, "C6"), (4, 6, 2, "B5"),
    (5, 0, 4, "G5"), (5, 4, 4, "E5"),
    (6, 0, 2, "F#5"), (6, 2, 2, "A5"), (6, 4, 4, "D6"),
    (7, 0, 4, "D6"), (7, 4, 4, "B5"),
]
answer = [
    (0, 0, 3, "B5"), (0, 4, 3, "G5"),
    (1, 0, 3, "C6"), (1, 4, 3, "G5"),
    (2, 0, 3, "D6"), (2, 4, 3, "B5"),
    (3, 0, 6, "A5"),
    (4, 0, 3, "G5"), (4, 4, 3, "E5"),
    (5, 0, 3, "F#5"), (5, 4, 3, "A5"),
    (6, 0, 6, "E5"),
    (7, 0, 4, "F#5"), (7, 4, 4, "A5"),
]
song.notes("lead", "lead", m.melody(song, lead, 8) + m.melody(song, answer, 16), 0.3, 0.2)
# Half time in the last eight bars, with a fill into the top of the loop.
half_kick = {bar: "x......." for bar in range(16, 23)}
song.drums("kick", "kick", "x...xx..", 0.9, fills=half_kick)
snare_fills = {bar: "....x..." for bar in range(16, 23)}
snare_fills.update({7: "..x.xxxx", 15: "..x.xxxx", 23: "..xxxxxx"})
song.drums("snare", "snare", "..x...x.", 0.45, 0.1, fills=snare_fills)
song.drums("hat", "hat", "xxxxxxxx", 0.12, -0.2)
print(song.recipe(reverb="30 50 60", tone="treble -3"), end="")
