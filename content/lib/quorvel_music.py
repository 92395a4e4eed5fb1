"""Quorvel's music as sox recipes: a tiny step sequencer that writes the lines of a .sox recipe.

A song is a grid of steps (eighth notes) of a fixed length in samples, a chord per bar, and
layers: each layer is one sox call that chains one short effects chain per note or rest with
sox's ":" (every chain appends its sound to the same file), so a whole layer costs one call.
The layers are spread across the stereo field, mixed, and looped seamlessly: the mix is rendered
twice in a row, reverberated, and the second copy is kept, so its start already carries the
echoes and ringing notes of its own end. The game plays a track over and over, so that seam is
the only one a player hears.

Every length is a whole number of samples ("1234s"), which keeps the loop sample-exact. The same
script always prints the same recipe: there is no randomness here.
"""

RATE = 44100

_NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'A2', 'C#4', 'Bb3' -> MIDI note number (A4 = 69)."""
    letter, rest = name[0].upper(), name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + _NOTE[letter] + shift


def hz(note):
    return 440.0 * 2 ** ((note - 69) / 12.0)


# Chord symbols: root letter with accidentals, then "m" for minor, "7" adds the seventh,
# "sus" a fourth in place of the third.
def chord(symbol, octave=3):
    """The chord's notes from its root in the given octave: [root, third, fifth(, seventh)]."""
    i = 1
    while i < len(symbol) and symbol[i] in "#b":
        i += 1
    root = midi(symbol[:i] + str(octave))
    kind = symbol[i:]
    third = 3 if kind.startswith("m") and not kind.startswith("maj") else 4
    if "sus" in kind:
        third = 5
    notes = [root, root + third, root + 7]
    if kind.endswith("7"):
        notes.append(root + (11 if "maj" in kind else 10))
    return notes


def s(samples):
    return "%ds" % samples


# Voices: the effects chain of one note of the given length in samples at the given frequency.
def _fade_out(length, most):
    return s(min(length, most))


VOICES = {
    # plucked string, rings and decays on its own
    "pluck": lambda n, f: "synth %s pluck %.3f fade q 30s %s %s" % (s(n), f, s(n), _fade_out(n, 1500)),
    # soft swelling pad
    "pad": lambda n, f: "synth %s triangle %.3f fade q %s %s %s" % (s(n), f, s(n * 3 // 10), s(n), s(n * 4 // 10)),
    # round sine bass with a short release
    "bass": lambda n, f: "synth %s sine %.3f fade q 60s %s %s" % (s(n), f, s(n), _fade_out(n, 2000)),
    # buzzy bass
    "sawbass": lambda n, f: "synth %s sawtooth %.3f lowpass 900 fade q 60s %s %s" % (s(n), f, s(n), _fade_out(n, 2000)),
    # mellow lead
    "lead": lambda n, f: "synth %s square %.3f lowpass 1800 fade q 200s %s %s" % (s(n), f, s(n), _fade_out(n, 3000)),
    # bell: a sine that dies away
    "bell": lambda n, f: "synth %s sine %.3f fade q 40s %s %s" % (s(n), f, s(n), s(n * 9 // 10)),
}

# Drums: one hit padded with silence to the step's length.
_DRUMS = {
    "kick": (7056, "synth %s sine 140:42 fade q 20s %s %s"),
    "snare": (6174, "synth %s whitenoise highpass 350 lowpass 7000 fade q 20s %s %s"),
    "hat": (1543, "synth %s whitenoise highpass 7500 fade q 10s %s %s"),
    "clap": (4410, "synth %s pinknoise highpass 900 lowpass 5000 fade q 20s %s %s"),
}


def _drum(kind, n):
    hit, text = _DRUMS[kind]
    hit = min(hit, n)
    chain = text % (s(hit), s(hit), s(hit - 20))
    if n > hit:
        chain += " pad 0 %s" % s(n - hit)
    return chain


def _rest(n):
    return "synth %s sine 1 vol 0" % s(n)


class Song:
    """A loop of bars of steps_per_bar steps, each step_samples long."""

    def __init__(self, step_samples, chords, steps_per_bar=8):
        self.step = step_samples
        self.chords = chords
        self.per_bar = steps_per_bar
        self.lines = []
        self.mix = []  # (scratch name, volume)

    @property
    def bars(self):
        return len(self.chords)

    @property
    def length(self):
        return self.step * self.per_bar * self.bars

    def notes(self, name, voice, events, volume, pan=0.0):
        """A melodic layer. events: (start step, length in steps, MIDI note) over the whole song,
        in order and not overlapping; the gaps are rests."""
        chains, at = [], 0
        for start, steps, note in events:
            if start > at:
                chains.append(_rest((start - at) * self.step))
            chains.append(VOICES[voice](steps * self.step, hz(note)))
            at = start + steps
        if at < self.bars * self.per_bar:
            chains.append(_rest((self.bars * self.per_bar - at) * self.step))
        self._layer(name, chains, volume, pan)

    def drums(self, name, kind, pattern, volume, pan=0.0, fills=None):
        """A drum layer: pattern is a string of steps per bar, 'x' a hit, '.' a rest; fills maps a
        bar number to a pattern of its own."""
        chains = []
        for bar in range(self.bars):
            bar_pattern = (fills or {}).get(bar, pattern)
            for step in range(self.per_bar):
                chains.append(_drum(kind, self.step) if bar_pattern[step] == "x" else _rest(self.step))
        self._layer(name, chains, volume, pan)

    def _layer(self, name, chains, volume, pan):
        # The null input is given the rate too, so sample counts mean samples at 44100 Hz.
        self.lines.append("-r %d -c 1 -n @%s %s" % (RATE, name, " : ".join(chains)))
        # Constant-power-ish pan: -1 left .. +1 right.
        left, right = min(1.0, 1.0 - pan), min(1.0, 1.0 + pan)
        self.lines.append("@%s @%sS remix 1v%.3f 1v%.3f" % (name, name, left, right))
        self.mix.append((name + "S", volume))

    def recipe(self, reverb="40 50 80", gain=-3, tone=""):
        """The whole recipe: the layers, the mix (through the tone effects, if any), and the
        seamless loop ending in @out."""
        lines = list(self.lines)
        inputs = " ".join("-v %.3f @%s" % (volume, name) for name, volume in self.mix)
        lines.append(("-m %s @mix %s" % (inputs, tone)).rstrip())
        lines.append("@mix @mix @twice")
        lines.append("@twice @wet reverb %s" % reverb)
        lines.append("@wet @out trim %s %s gain -n %d" % (s(self.length), s(self.length), gain))
        return "\n".join(lines) + "\n"


# --- helpers for writing parts -------------------------------------------------------------------


def arpeggio(song, pattern, octave=4, steps=1, start_bar=0, end_bar=None):
    """Chord tones in a fixed order each bar. pattern: indices into [root, third, fifth,
    root+12, third+12, fifth+12] per note, or None for a rest; notes last `steps` steps."""
    events = []
    for bar in range(start_bar, end_bar if end_bar is not None else song.bars):
        c = chord(song.chords[bar], octave)
        tones = [c[0], c[1], c[2], c[0] + 12, c[1] + 12, c[2] + 12]
        for i, index in enumerate(pattern):
            if index is not None:
                events.append((bar * song.per_bar + i * steps, steps, tones[index]))
    return events


def bass_line(song, rhythm, octave=2, start_bar=0, end_bar=None):
    """The chord's root (and its octave) in a rhythm per bar: (step, length in steps, 0 or 12)."""
    events = []
    for bar in range(start_bar, end_bar if end_bar is not None else song.bars):
        root = chord(song.chords[bar], octave)[0]
        for step, steps, up in rhythm:
            events.append((bar * song.per_bar + step, steps, root + up))
    return events


def pad_voice(song, index, octave=3):
    """One note of each bar's chord held for the whole bar (index 0 root, 1 third, 2 fifth)."""
    return [(bar * song.per_bar, song.per_bar, chord(song.chords[bar], octave)[index])
            for bar in range(song.bars)]


def melody(song, phrase, bar_offset=0):
    """A tune from note names: (bar, step, length in steps, name) relative to bar_offset."""
    return [((bar + bar_offset) * song.per_bar + step, steps, midi(name)) for bar, step, steps, name in phrase]
