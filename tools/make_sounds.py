#!/usr/bin/env python3
"""Writes the sample sounds and sound scripts into assets/, and the sound-reader fixtures into
tests/fixtures/sound/. Needs Python 3 and oggenc (vorbis-tools)."""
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


def chord(freqs, seconds, level=0.3):
    parts = [tone(f, seconds, level / len(freqs)) for f in freqs]
    return [sum(p[i] for p in parts) for i in range(len(parts[0]))]


def click(seconds=0.03):
    n = int(seconds * RATE)
    return [0.8 * math.exp(-i / (0.004 * RATE)) * (1 if (i // 20) % 2 == 0 else -1) for i in range(n)]


def hiss(seconds, level=0.2):
    """Noise from a fixed linear congruential sequence, faded in and out over 50 ms."""
    n, fade, state, samples = int(seconds * RATE), int(0.05 * RATE), 12345, []
    for i in range(n):
        state = (1103515245 * state + 12345) % 2147483648
        samples.append(level * min(1, i / fade, (n - i) / fade) * (state / 1073741824 - 1))
    return samples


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


def assets(root):
    snd = root / "assets/res/sounds"
    toolkit.write_bytes(snd / "click.wav", wav(click()))
    toolkit.write_bytes(snd / "step1.wav", wav(tone(330, 0.12)))
    toolkit.write_bytes(snd / "step2.wav", wav(tone(392, 0.12)))
    toolkit.write_bytes(snd / "step3.wav", wav(tone(440, 0.12)))
    toolkit.write_bytes(snd / "m_scroll.ogg", ogg(tone(660, 0.4, 0.4)))
    toolkit.write_bytes(snd / "click.ogg", ogg(click(0.1)))
    # Whole cycles of both tones in 2 s and a zero start and end, so the loop has no seam.
    toolkit.write_bytes(snd / "ambient_loop.ogg", ogg(chord([110, 165], 2.0, 0.4)))
    # The worker's: lighting a bomb's fuse, and rowing a boat.
    toolkit.write_bytes(snd / "fire.ogg", ogg(chord([880, 1320], 0.3, 0.4)))
    toolkit.write_bytes(snd / "boating.ogg", ogg(chord([147, 196], 1.0, 0.3)))
    # The map objects': the hint bird's wing beats, a bomb's ticking fuse and its explosion.
    toolkit.write_bytes(snd / "a_bird_fly.ogg", ogg([s * (0.5 + 0.5 * math.sin(2 * math.pi * 12 * i / RATE))
                                                     for i, s in enumerate(tone(740, 0.6, 0.4))]))
    toolkit.write_bytes(snd / "bomb_tick.ogg", ogg(click(0.05)))
    # The hint bird's song on the mail.
    toolkit.write_bytes(snd / "a_bird_song.ogg", ogg(tone(1480, 0.3, 0.4) + tone(1760, 0.3, 0.4)))
    # Ambient life: a fish's splash and a geyser's rush.
    toolkit.write_bytes(snd / "a_fishes.ogg", ogg(hiss(0.3)))
    toolkit.write_bytes(snd / "a_geyser.ogg", ogg(hiss(1.0)))
    toolkit.write_bytes(snd / "explosion.ogg", ogg(hiss(0.6, 0.6)))
    # A trade: the market's exchange and the tavern's hire.
    toolkit.write_bytes(snd / "exchange.ogg", ogg(chord([587, 880], 0.4, 0.4)))
    # A worker leaving the camp (in snow a lower call), stepping into a boat, an upgrade order.
    toolkit.write_bytes(snd / "p_out_of_camp.ogg", ogg(chord([440, 554], 0.3, 0.4)))
    toolkit.write_bytes(snd / "p_out_of_camp_snow.ogg", ogg(chord([330, 415], 0.3, 0.4)))
    toolkit.write_bytes(snd / "p_out_on_boat.ogg", ogg(chord([220, 277], 0.4, 0.4)))
    # A worker comes back into the camp.
    toolkit.write_bytes(snd / "b_camp_in.ogg", ogg(chord([523, 392], 0.3, 0.4)))
    toolkit.write_bytes(snd / "b_upgrade_button.ogg", ogg(chord([659, 988], 0.25, 0.4)))
    # An accepted order.
    toolkit.write_bytes(snd / "m_check.ogg", ogg(chord([523, 784], 0.15, 0.4)))
    # The rain's loop: a soft hiss that starts and ends in silence.
    toolkit.write_bytes(snd / "a_rain.ogg", ogg(hiss(2.0)))
    # The end of a level: the win fanfare, the workers' cheer, the defeat and the evening bell.
    toolkit.write_bytes(snd / "win.ogg", ogg(chord([523, 659, 784], 1.2, 0.4)))
    toolkit.write_bytes(snd / "p_joy.ogg", ogg(chord([392, 494], 0.6, 0.4)))
    toolkit.write_bytes(snd / "a_defeat.ogg", ogg(chord([196, 233], 1.2, 0.4)))
    toolkit.write_bytes(snd / "a_evening.ogg", ogg(tone(294, 1.0, 0.4)))
    # The bonuses: one starts, the boots speed up, the clock ticks and frosts the bar, one ends;
    # and a task is completed.
    toolkit.write_bytes(snd / "a_bonus_up.ogg", ogg(chord([523, 784], 0.4, 0.4)))
    toolkit.write_bytes(snd / "p_acceleration.ogg", ogg(chord([440, 660, 880], 0.3, 0.3)))
    toolkit.write_bytes(snd / "a_clock.ogg", ogg(click(0.08)))
    toolkit.write_bytes(snd / "a_timebar_frost.ogg", ogg(hiss(0.6, 0.15)))
    toolkit.write_bytes(snd / "a_bonus_end.ogg", ogg(chord([392, 330], 0.4, 0.4)))
    toolkit.write_bytes(snd / "a_taskend.ogg", ogg(chord([659, 784, 988], 0.5, 0.4)))
    # The map: a point under the pointer, a point chosen, and the map's soft wind and birdsong.
    toolkit.write_bytes(snd / "m_point_sel.ogg", ogg(tone(1175, 0.08, 0.3)))
    toolkit.write_bytes(snd / "m_point_click.ogg", ogg(tone(784, 0.08, 0.4) + tone(1175, 0.12, 0.4)))
    wind = zip(hiss(2.0, 0.06), chord([220, 330], 2.0, 0.15))
    toolkit.write_bytes(snd / "amb_map.ogg", ogg([noise + tone_ for noise, tone_ in wind]))
    # The main menu's birdsong over a soft breeze.
    chirps = tone(1568, 0.15, 0.15) + [0.0] * int(0.35 * RATE) + tone(1760, 0.1, 0.12) + [0.0] * int(1.4 * RATE)
    toolkit.write_bytes(snd / "amb_menu.ogg", ogg([noise + chirp for noise, chirp in zip(hiss(2.0, 0.05), chirps)]))
    tracks = {"menu": [220, 277, 330], "music1": [196, 247, 294], "music2": [262, 330, 392],
              "music3": [294, 370, 440], "music4": [247, 311, 370], "music5": [175, 220, 262]}
    for name, freqs in tracks.items():
        toolkit.write_bytes(root / "assets/res/music" / (name + ".ogg"), ogg(stereo(chord(freqs, 4.0)), channels=2))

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
