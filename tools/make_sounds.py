#!/usr/bin/env python3
"""Writes the sample sounds and sound scripts into assets/, and the sound-reader fixtures into
tests/fixtures/sound/. Needs Python 3 and oggenc (vorbis-tools). The effects and the music are
synthesised: notes with envelopes, chords, glides and filtered noise, so that a chop, a coin, a
splash or a blast each sounds like what it is."""
import io
import math
import struct
import wave

import toolkit

RATE = 44100


def wav(samples, channels=1, rate=RATE):
    """16-bit PCM from a list of floats in -1..1 (interleaved when stereo)."""
    data = io.BytesIO()
    with wave.open(data, "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))
    return data.getvalue()


def ogg(samples, channels=1, rate=RATE, serial=1):
    # A fixed stream serial number: oggenc picks a random one otherwise.
    return toolkit.run("oggenc", "-Q", "-q", "0", "--serial", str(serial), "-",
                       stdin=wav(samples, channels, rate)).stdout


def ogg_pages(data):
    """The pages of an Ogg file, each as its bytes."""
    pages, at = [], 0
    while at < len(data):
        segments = data[at + 26]
        size = 27 + segments + sum(data[at + 27:at + 27 + segments])
        pages.append(data[at:at + size])
        at += size
    return pages


def tone(freq, seconds, level=0.5, rate=RATE, attack=0.01):
    n = int(seconds * rate)
    fade = max(1, int(attack * rate))
    return [level * min(1, i / fade, (n - i) / fade) * math.sin(2 * math.pi * freq * i / rate) for i in range(n)]


def click(seconds=0.03):
    n = int(seconds * RATE)
    return [0.8 * math.exp(-i / (0.004 * RATE)) * (1 if (i // 20) % 2 == 0 else -1) for i in range(n)]


def stereo(samples):
    return [s for s in samples for _ in range(2)]


def riff(chunks):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def chunk(tag, payload, pad=True):
    data = tag + struct.pack("<I", len(payload)) + payload
    return data + (b"\0" if pad and len(payload) % 2 else b"")


def fmt(tag=1, channels=1, rate=RATE, bits=16, extra=b""):
    align = channels * bits // 8
    return chunk(b"fmt ", struct.pack("<HHIIHH", tag, channels, rate, rate * align, align, bits) + extra)


def pcm600():
    # 300 mono frames whose bytes count up, so any byte tells its offset.
    return bytes(i % 251 for i in range(600))


# --- the synthesiser: every effect and track is built from these ---------------------------

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def noise(seconds, seed=12345):
    """White noise in -1..1 from a fixed linear congruential sequence."""
    state, samples = seed, []
    for _ in range(int(seconds * RATE)):
        state = (1103515245 * state + 12345) % 2147483648
        samples.append(state / 1073741824 - 1)
    return samples


def lowpass(samples, cutoff):
    """A one-pole low-pass filter: cutoff in Hz."""
    k = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    out, value = [], 0.0
    for sample in samples:
        value += k * (sample - value)
        out.append(value)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [a - b for a, b in zip(samples, low)]


def shaped(samples, attack, release):
    """The samples under a linear attack and an exponential release over their length."""
    n = len(samples)
    a = max(1, int(attack * RATE))
    tau = max(1.0, release * RATE)
    return [sample * min(1, i / a) * math.exp(-i / tau) * min(1, (n - i) / 64) for i, sample in enumerate(samples)]


def pluck(freq, seconds, level=0.5, release=None, partials=(1.0, 0.5, 0.25)):
    """A note with a quick attack that dies away: strings, bells and coins by their partials."""
    n = int(seconds * RATE)
    raw = [sum(weight * math.sin(2 * math.pi * freq * (k + 1) * i / RATE) for k, weight in enumerate(partials))
           for i in range(n)]
    total = sum(partials)
    return shaped([level * value / total for value in raw], 0.004, release or seconds / 3)


def bell(freq, seconds, level=0.5):
    """An inharmonic ring: the partials of a bell."""
    n = int(seconds * RATE)
    ratios = ((1.0, 1.0), (2.01, 0.6), (2.76, 0.4), (5.4, 0.25))
    raw = [sum(w * math.sin(2 * math.pi * freq * r * i / RATE) for r, w in ratios) for i in range(n)]
    return shaped([level * v / 2.25 for v in raw], 0.002, seconds / 4)


def sweep(start, end, seconds, level=0.5):
    """A tone gliding from one frequency to another, soft at both ends."""
    n, phase, out = int(seconds * RATE), 0.0, []
    edge = max(1, int(0.01 * RATE))
    for i in range(n):
        phase += 2 * math.pi * (start + (end - start) * i / n) / RATE
        out.append(level * min(1, i / edge, (n - i) / edge) * math.sin(phase))
    return out


def pad(freqs, seconds, level=0.3, edge=0.03):
    """A sustained chord that fades in and out over its edges."""
    n, e = int(seconds * RATE), max(1, int(edge * RATE))
    return [level / len(freqs) * min(1, i / e, (n - i) / e) *
            sum(math.sin(2 * math.pi * f * i / RATE) for f in freqs) for i in range(n)]


def mix(seconds, *parts):
    """Parts (start in seconds, samples) added into one track of the given length."""
    out = silence(seconds)
    for start, samples in parts:
        offset = int(start * RATE)
        for i, sample in enumerate(samples[:max(0, len(out) - offset)]):
            out[offset + i] += sample
    return out


def burst(seconds, cutoff, level, release, seed=12345):
    """A burst of filtered noise: splashes, rustles, thuds and blasts by their cutoff."""
    return shaped([level * v for v in lowpass(noise(seconds, seed), cutoff)], 0.002, release)


def normalised(samples, peak=0.7):
    """The samples scaled so their loudest sample is at the peak: loud, with room for the
    encoder's overshoot, so the decoded sound never clips."""
    loudest = max((abs(v) for v in samples), default=0)
    return [v * peak / loudest for v in samples] if loudest else samples


def seamless(samples, overlap):
    """A loop without a seam: the last overlap seconds fade into the first ones."""
    n = int(overlap * RATE)
    head, body, tail = samples[:n], samples[n:len(samples) - n], samples[len(samples) - n:]
    blended = [h * i / n + t * (1 - i / n) for i, (h, t) in enumerate(zip(head, tail))]
    return blended + body


NOTE = {name: 440 * 2 ** ((index - 9) / 12)
        for index, name in enumerate(["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def pitch(name, octave=4):
    return NOTE[name] * 2 ** (octave - 4)


def triad(root, minor=False):
    """The three notes of a chord on a root frequency."""
    return [root, root * 2 ** ((3 if minor else 4) / 12), root * 2 ** (7 / 12)]


def song(key, progression, beats_per_bar, tempo, melody_steps, seed):
    """A short loop: a pad chord per bar, a bass note on each beat and a plucked melody that
    climbs the chord's notes in the steps given; the pad carries the level so the track stays
    even from window to window. progression: (semitones above the key, minor) per bar."""
    beat = 60 / tempo
    bar = beat * beats_per_bar
    length = bar * len(progression)
    parts = []
    for b, (step, minor) in enumerate(progression):
        root = key * 2 ** (step / 12)
        chord_notes = triad(root, minor)
        parts.append((b * bar, pad([f * 2 for f in chord_notes], bar, 0.5)))
        for k in range(beats_per_bar):
            parts.append((b * bar + k * beat, pluck(root / 2, beat, 0.08, release=beat / 3)))
        # Each bar starts the melody's steps at another place, so the bars differ.
        turn = (b * seed) % len(melody_steps)
        for k, index in enumerate((melody_steps[turn:] + melody_steps[:turn])[:beats_per_bar * 2]):
            octave = 4 + index // 3
            parts.append((b * bar + k * beat / 2, pluck(chord_notes[index % 3] * 2 ** (octave - 3), beat / 2, 0.06)))
    return seamless(mix(length + 0.05, *parts), 0.05)


# --- the sample sounds -----------------------------------------------------------------------

def chop():
    return mix(0.25, (0, burst(0.2, 2500, 0.9, 0.03, 7)), (0, pluck(180, 0.2, 0.5, release=0.04)))


def coin():
    return mix(0.5, (0, pluck(2637, 0.4, 0.4, release=0.12, partials=(1.0, 0.3))),
               (0.07, pluck(3136, 0.4, 0.4, release=0.12, partials=(1.0, 0.3))))


def splash(seconds, seed):
    return mix(seconds, (0, burst(seconds, 1800, 0.9, seconds / 5, seed)),
               *[(0.05 + 0.04 * k, sweep(500 + 150 * k, 900 + 200 * k, 0.05, 0.15)) for k in range(3)])


def cheer(seconds):
    """Voices calling out together: rising vowel-like tones over a breath of noise."""
    voices = [(0.0, 330), (0.03, 392), (0.06, 262), (0.09, 440)]
    parts = [(start, shaped([v * (1 + 0.3 * math.sin(2 * math.pi * 6 * i / RATE))
                             for i, v in enumerate(sweep(f, f * 1.25, seconds - start, 0.25))], 0.05, seconds))
             for start, f in voices]
    return mix(seconds, *parts, (0, burst(seconds, 3000, 0.15, seconds / 2, 21)))


def arpeggio(freqs, step, level=0.4, release=0.25):
    return mix(step * len(freqs) + release * 2, *[(k * step, pluck(f, release * 3, level, release=release))
                                                 for k, f in enumerate(freqs)])


def effects():
    """Each effect's file name and samples."""
    c5, e5, g5, c6 = pitch("C", 5), pitch("E", 5), pitch("G", 5), pitch("C", 6)
    fuse = [v * (1 + (3 if (i // 800) % 7 == 0 else 0)) for i, v in enumerate(highpass(noise(0.5, 31), 3000))]
    wings = [v * max(0.0, math.sin(2 * math.pi * 8 * i / RATE)) ** 2
             for i, v in enumerate(lowpass(noise(0.6, 41), 900))]
    chirp = mix(0.6, (0, sweep(2200, 3400, 0.08, 0.5)), (0.12, sweep(2600, 3800, 0.08, 0.5)),
                (0.3, sweep(3400, 2400, 0.18, 0.5)))
    rain = seamless(highpass(lowpass(noise(2.2, 51), 5000), 400), 0.2)
    blast = mix(1.2, (0, burst(1.2, 400, 1.0, 0.35, 61)), (0, sweep(90, 30, 0.8, 0.6)),
                (0, burst(0.15, 4000, 0.6, 0.04, 62)))
    rowing = mix(1.0, (0.05, splash(0.35, 71)), (0.55, splash(0.35, 72)))
    return {
        "m_scroll.ogg": [v * math.sin(math.pi * i / (0.4 * RATE)) for i, v in enumerate(lowpass(noise(0.4, 11), 1500))],
        "ambient_loop.ogg": seamless([0.5 * v for v in lowpass(noise(2.2, 13), 300)], 0.2),
        "fire.ogg": fuse,
        "boating.ogg": rowing,
        "a_bird_fly.ogg": wings,
        "bomb_tick.ogg": mix(0.08, (0, pluck(3000, 0.05, 0.6, release=0.008, partials=(1.0,)))),
        "a_bird_song.ogg": chirp,
        "a_fishes.ogg": splash(0.4, 81),
        "a_geyser.ogg": shaped([v * math.sin(math.pi * i / RATE) for i, v in enumerate(lowpass(noise(1.0, 83), 2500))],
                               0.01, 10),
        "explosion.ogg": blast,
        "exchange.ogg": coin(),
        "p_out_of_camp.ogg": mix(0.35, (0, chop()), (0.05, sweep(392, 523, 0.2, 0.3))),
        "p_out_of_camp_snow.ogg": mix(0.35, (0, burst(0.25, 600, 0.7, 0.08, 91)), (0.05, sweep(294, 392, 0.2, 0.3))),
        "p_out_on_boat.ogg": splash(0.45, 93),
        "b_camp_in.ogg": arpeggio([g5, c5], 0.09),
        "b_upgrade_button.ogg": mix(0.4, (0, chop()), (0.12, chop())),
        "m_check.ogg": arpeggio([c5, g5], 0.05, release=0.08),
        "a_rain.ogg": rain,
        "win.ogg": mix(1.6, (0, arpeggio([c5, e5, g5, c6], 0.12)), (0.5, pad(triad(c5), 1.0, 0.4, edge=0.2))),
        "p_joy.ogg": cheer(0.8),
        "a_defeat.ogg": arpeggio([pitch("A", 4), pitch("F", 4), pitch("D", 4), pitch("A", 3)], 0.25, release=0.3),
        "a_evening.ogg": bell(pitch("D", 4), 1.5),
        "a_bonus_up.ogg": arpeggio([c5, e5, g5, c6], 0.06, release=0.12),
        "p_acceleration.ogg": sweep(300, 1200, 0.3, 0.5),
        "a_clock.ogg": mix(0.5, (0, pluck(2000, 0.05, 0.6, release=0.01, partials=(1.0,))),
                           (0.25, pluck(1500, 0.05, 0.6, release=0.01, partials=(1.0,)))),
        "a_timebar_frost.ogg": mix(0.7, (0, burst(0.6, 8000, 0.15, 0.3, 95)),
                                   *[(0.08 * k, bell(2000 + 350 * k, 0.3, 0.2)) for k in range(5)]),
        "a_bonus_end.ogg": arpeggio([c6, g5, e5, c5], 0.06, release=0.12),
        "a_taskend.ogg": arpeggio([e5, g5, c6], 0.08, release=0.2),
        # The map: a point under the pointer, a point chosen, and the map's soft wind with a bird.
        "m_point_sel.ogg": pluck(pitch("D", 6), 0.1, 0.5, release=0.03, partials=(1.0,)),
        "m_point_click.ogg": arpeggio([g5, pitch("D", 6)], 0.07, release=0.06),
        "amb_map.ogg": seamless(mix(2.2, (0, [0.4 * v for v in lowpass(noise(2.2, 97), 300)]),
                                    (0.6, [0.3 * v for v in chirp])), 0.2),
        # The main menu's breeze with a bird now and then.
        "amb_menu.ogg": seamless(mix(2.2, (0, [0.3 * v for v in lowpass(noise(2.2, 99), 500)]),
                                     (1.2, [0.25 * v for v in chirp])), 0.2),
        # The statistics: the counter's ticking loop (whole ticks, so it loops without a seam),
        # the box's chime and the crown's fanfare.
        "a_counter_score.ogg": [v for _ in range(8)
                                for v in mix(0.09, (0, pluck(1600, 0.05, 0.5, release=0.01, partials=(1.0,))))],
        "a_statistic.ogg": mix(0.8, (0, bell(c5, 0.6, 0.4)), (0.12, bell(e5, 0.6, 0.3))),
        "a_win_crown.ogg": mix(1.4, (0, arpeggio([c5, e5, g5], 0.15)), (0.45, pad(triad(c5), 0.9, 0.35, edge=0.2))),
    }


# Each track: its key, its chords (semitones above the key, minor), beats to a bar, tempo and
# the melody's steps through the chord notes.
TRACKS = {
    "menu": (pitch("A", 2), [(0, False), (9, True), (5, False), (7, False)], 4, 96, [0, 1, 2, 3, 2, 1, 0, 1], 1),
    "music1": (pitch("G", 2), [(0, False), (5, False), (7, False), (0, False)], 4, 112, [0, 2, 1, 3, 2, 4, 3, 1], 2),
    "music2": (pitch("C", 3), [(0, False), (7, False), (9, True), (5, False)], 3, 100, [0, 1, 2, 1, 0, 2], 1),
    "music3": (pitch("D", 3), [(0, True), (5, True), (10, False), (7, False)], 4, 90, [2, 1, 0, 1, 2, 3, 4, 3], 3),
    "music4": (pitch("B", 2), [(0, False), (4, True), (5, False), (7, False)], 4, 120, [0, 1, 2, 3, 4, 3, 2, 1], 1),
    "music5": (pitch("F", 2), [(0, False), (9, True), (2, True), (7, False)], 3, 84, [0, 2, 4, 2, 1, 3], 2),
}


def assets(root):
    snd = root / "assets/res/sounds"
    toolkit.write_bytes(snd / "click.wav", wav(click()))
    # Footsteps on the ground: soft thuds, each a little different.
    for k in (1, 2, 3):
        toolkit.write_bytes(snd / ("step%d.wav" % k), wav(normalised(burst(0.12, 300 + 80 * k, 1.0, 0.03, k), 0.7)))
    toolkit.write_bytes(snd / "click.ogg", ogg(click(0.1)))
    for name, samples in effects().items():
        toolkit.write_bytes(snd / name, ogg(normalised(samples)))
    for name, (key, progression, beats, tempo, steps, seed) in TRACKS.items():
        track = normalised(song(key, progression, beats, tempo, steps, seed), 0.8)
        toolkit.write_bytes(root / "assets/res/music" / (name + ".ogg"), ogg(stereo(track), channels=2))

    script = ["; Sound script: the music tracks and the interface sounds the game names.",
              "[main]", "mode=0", "loop=0", ""]
    for name in ["menu", "music1", "music2", "music3", "music4"]:
        script += [f"[{name}]", f"music=res/music/{name}.ogg", "mode=1", "loop=1", ""]
    script += ["[click]", "sound=res/sounds/click.wav", "maxvolume=0.8", "",
               "[steps]", "event0=step1", "event1=step2", "event2=step3", "",
               "[step1]", "sound=res/sounds/step1.wav", "minvolume=0.6", "maxvolume=0.9", "pan=-0.3", "",
               "[step2]", "sound=res/sounds/step2.wav", "minvolume=0.6", "maxvolume=0.9", "",
               "[step3]", "sound=res/sounds/step3.wav", "minvolume=0.6", "maxvolume=0.9", "pan=0.3", ""]
    toolkit.write_text(root / "assets/music.ini", "\n".join(script), newline="\r\n")
    fallback = ["; Tracks loaded one section at a time when music.ini does not name them.",
                "[music5]", "music=res/music/music5.ogg", "mode=1", "loop=1", ""]
    toolkit.write_text(root / "assets/data/snd/music.ini", "\n".join(fallback), newline="\r\n")


def interleaved():
    """The first two pages of another stream (its beginning, another serial) inside the first."""
    first, other = ogg_pages(ogg(tone(440, 4))), ogg_pages(ogg(tone(880, 0.5), serial=2))
    return b"".join(first[:3] + other[:2] + first[3:])


def fixtures(root):
    out = root / "tests/fixtures/sound"
    data = pcm600()
    cases = {
        "pcm600.wav": riff([fmt(), chunk(b"data", data)]),
        # An 18-byte format chunk, then an odd-sized LIST chunk with its pad byte before the data.
        "list_odd.wav": riff([fmt(extra=b"\0\0"), chunk(b"LIST", b"INFOISFT\x05\0\0\0tool\0"),
                              chunk(b"junk", b"abc"), chunk(b"data", data)]),
        "float.wav": riff([fmt(tag=3, bits=32), chunk(b"data", data)]),
        "list_first.wav": riff([chunk(b"LIST", b"INFO"), fmt(), chunk(b"data", data)]),
        "empty.wav": riff([fmt(), chunk(b"data", b"")]),
        "zero_fields.wav": riff([chunk(b"fmt ", struct.pack("<HHIIHH", 1, 0, 0, 0, 0, 0)), chunk(b"data", data)]),
        "no_data.wav": riff([fmt(), chunk(b"LIST", b"INFO")]),
        # The data chunk claims far more than the file holds.
        "truncated.wav": b"RIFF" + struct.pack("<I", 0x7FFFFFFF) + b"WAVE" + fmt() + b"data"
        + struct.pack("<I", 0x7FFFFFF0) + data,
        # 0.5 s of 22050 Hz mono: 11025 samples, 22050 bytes of PCM.
        "tone22050.ogg": ogg(tone(500, 0.5, rate=22050), rate=22050),
        # Two logical streams one after the other: a stereo 44100 Hz part, then a mono one.
        "chained.ogg": ogg(stereo(tone(440, 0.25)), channels=2) + ogg(tone(880, 0.5), serial=2),
        "silence0.ogg": ogg([]),
        "interleaved.ogg": interleaved(),
    }
    for name, content in cases.items():
        toolkit.write_bytes(out / name, content)


def generate(root):
    assets(root)
    fixtures(root)


if __name__ == "__main__":
    toolkit.main(generate, __doc__)
