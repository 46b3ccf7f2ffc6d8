#!/usr/bin/env python3
"""Writes the sample sounds and sound scripts into assets/, and the sound-reader fixtures into
tests/fixtures/sound/. Needs Python 3 and oggenc (vorbis-tools)."""
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "sound")
RATE = 44100


def write_wav(path, samples, channels=1, rate=RATE):
    """16-bit PCM from a list of floats in -1..1 (interleaved when stereo)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


def write_ogg(path, samples, channels=1, rate=RATE):
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "in.wav")
        write_wav(source, samples, channels, rate)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["oggenc", "-Q", "-q", "0", "--serial", "1", "-o", path, source], check=True)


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


def write_bytes(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def assets():
    snd = os.path.join(ASSETS, "res", "sounds")
    write_wav(os.path.join(snd, "click.wav"), click())
    write_wav(os.path.join(snd, "step1.wav"), tone(330, 0.12))
    write_wav(os.path.join(snd, "step2.wav"), tone(392, 0.12))
    write_wav(os.path.join(snd, "step3.wav"), tone(440, 0.12))
    write_ogg(os.path.join(snd, "m_scroll.ogg"), tone(660, 0.4, 0.4))
    music = os.path.join(ASSETS, "res", "music")
    tracks = {"menu": [220, 277, 330], "music1": [196, 247, 294], "music2": [262, 330, 392],
              "music3": [294, 370, 440], "music4": [247, 311, 370], "music5": [175, 220, 262]}
    for name, freqs in tracks.items():
        write_ogg(os.path.join(music, name + ".ogg"), stereo(chord(freqs, 4.0)), channels=2)

    script = ["; Sound script: the music tracks and the interface sounds the game names.",
              "[main]", "mode=0", "loop=0", ""]
    for name in ["menu", "music1", "music2", "music3", "music4"]:
        script += [f"[{name}]", f"music=res/music/{name}.ogg", "mode=1", "loop=1", ""]
    script += ["[click]", "sound=res/sounds/click.wav", "maxvolume=0.8", "",
               "[steps]", "event0=step1", "event1=step2", "event2=step3", "",
               "[step1]", "sound=res/sounds/step1.wav", "minvolume=0.6", "maxvolume=0.9", "pan=-0.3", "",
               "[step2]", "sound=res/sounds/step2.wav", "minvolume=0.6", "maxvolume=0.9", "",
               "[step3]", "sound=res/sounds/step3.wav", "minvolume=0.6", "maxvolume=0.9", "pan=0.3", ""]
    write_bytes(os.path.join(ASSETS, "music.ini"), "\r\n".join(script).encode())
    fallback = ["; Tracks loaded one section at a time when music.ini does not name them.",
                "[music5]", "music=res/music/music5.ogg", "mode=1", "loop=1", ""]
    write_bytes(os.path.join(ASSETS, "data", "snd", "music.ini"), "\r\n".join(fallback).encode())


def fixtures():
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
    }
    for name, content in cases.items():
        write_bytes(os.path.join(FIXTURES, name), content)
    # 0.5 s of 22050 Hz mono: 11025 samples, 22050 bytes of PCM.
    write_ogg(os.path.join(FIXTURES, "tone22050.ogg"), tone(500, 0.5, rate=22050), rate=22050)
    # Two logical streams one after the other: a stereo 44100 Hz part, then a mono one.
    with tempfile.TemporaryDirectory() as tmp:
        first, second = os.path.join(tmp, "a.ogg"), os.path.join(tmp, "b.ogg")
        write_ogg(first, stereo(tone(440, 0.25)), channels=2)
        with tempfile.TemporaryDirectory() as tmp2:
            source = os.path.join(tmp2, "in.wav")
            write_wav(source, tone(880, 0.5))
            subprocess.run(["oggenc", "-Q", "-q", "0", "--serial", "2", "-o", second, source], check=True)
        with open(first, "rb") as a, open(second, "rb") as b:
            write_bytes(os.path.join(FIXTURES, "chained.ogg"), a.read() + b.read())
    write_ogg(os.path.join(FIXTURES, "silence0.ogg"), [])


if __name__ == "__main__":
    assets()
    fixtures()
    sys.exit(0)
