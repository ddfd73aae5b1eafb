#!/usr/bin/env python3
"""Writes the game's sound effects and background loop to assets/sounds/ as 16-bit mono WAV.

Every sound is synthesised here from sine waves and seeded noise, so the output is the same on
every run and belongs to the game. Run from anywhere: python3 tools/make_sounds.py
"""

import math
import random
import struct
import wave
from pathlib import Path

EFFECT_RATE = 22050
MUSIC_RATE = 11025  # the loop is soft and low; half the rate keeps the file small
OUT = Path(__file__).resolve().parent.parent / "assets" / "sounds"


def note(name):
    """Frequency of a note such as "C4" or "F#3" (A4 = 440 Hz)."""
    steps = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2,
             "G#": -1, "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((steps[pitch] + 12 * (octave - 4)) / 12)


def silence(seconds, rate=EFFECT_RATE):
    return [0.0] * int(seconds * rate)


def mix_into(samples, sound, at_seconds, rate=EFFECT_RATE):
    start = int(at_seconds * rate)
    for i, value in enumerate(sound):
        if start + i < len(samples):
            samples[start + i] += value


def tone(freq, seconds, decay, partials=((1, 1.0),), attack=0.004, rate=EFFECT_RATE,
         sweep_to=None):
    """A plucked tone: quick attack, exponential decay; optional pitch sweep."""
    count = int(seconds * rate)
    out = []
    phase = [0.0] * len(partials)
    for i in range(count):
        t = i / rate
        f = freq if sweep_to is None else freq * (sweep_to / freq) ** (t / seconds)
        envelope = min(1.0, t / attack) * math.exp(-t * decay)
        value = 0.0
        for k, (ratio, gain) in enumerate(partials):
            phase[k] += 2 * math.pi * f * ratio / rate
            value += gain * math.sin(phase[k])
        out.append(value * envelope)
    return out


def noise_burst(seconds, decay, smoothing, seed, rate=EFFECT_RATE):
    """Seeded noise through a one-pole low-pass (smoothing near 1 = darker)."""
    rng = random.Random(seed)
    out, level = [], 0.0
    for i in range(int(seconds * rate)):
        level = smoothing * level + (1 - smoothing) * rng.uniform(-1, 1)
        out.append(level * math.exp(-(i / rate) * decay))
    return out


def click():
    s = tone(1800, 0.04, 120, partials=((1, 1.0), (2.7, 0.3)), attack=0.001)
    mix_into(s, noise_burst(0.01, 400, 0.3, seed=1), 0)
    return s


def plant():
    s = tone(620, 0.25, 14, partials=((1, 1.0), (2, 0.2)), sweep_to=300)
    mix_into(s, tone(90, 0.12, 30), 0)
    return s


def water():
    rng = random.Random(7)
    s = silence(0.45)
    mix_into(s, [v * 0.25 for v in noise_burst(0.45, 6, 0.9, seed=3)], 0)
    for k in range(6):
        base = rng.uniform(500, 900)
        mix_into(s, tone(base, 0.08, 40, sweep_to=base * 1.8), 0.02 + k * 0.065)
    return s


def tool():
    s = tone(1250, 0.3, 16, partials=((1, 1.0), (2.48, 0.5), (4.1, 0.2)), attack=0.001)
    mix_into(s, noise_burst(0.02, 200, 0.5, seed=5), 0)
    return s


def machine():
    seconds, rate = 0.6, EFFECT_RATE
    out = []
    phase = 0.0
    for i in range(int(seconds * rate)):
        t = i / rate
        freq = 90 + 40 * min(1.0, t / 0.25)  # spins up
        phase += 2 * math.pi * freq / rate
        # a few harmonics give the hum its motor edge
        value = sum(math.sin(phase * h) / h for h in range(1, 6))
        wobble = 0.75 + 0.25 * math.sin(2 * math.pi * 14 * t)
        fade = min(1.0, t / 0.05) * min(1.0, (seconds - t) / 0.15)
        out.append(value * wobble * fade * 0.5)
    return out


def workshop():
    s = silence(0.6)
    for at in (0.0, 0.18):
        knock = tone(210, 0.15, 35, partials=((1, 1.0), (2.3, 0.4)), attack=0.001)
        mix_into(knock, noise_burst(0.03, 120, 0.7, seed=int(at * 100) + 11), 0)
        mix_into(s, knock, at)
    mix_into(s, [v * 0.5 for v in tone(note("G5"), 0.25, 12, partials=((1, 1), (3, 0.2)))], 0.34)
    return s


def harvest():
    # a bright upward pluck of two notes over a short leafy rustle
    s = silence(0.5)
    mix_into(s, [v * 0.3 for v in noise_burst(0.12, 30, 0.6, seed=13)], 0)
    pluck = ((1, 1.0), (2, 0.4), (3, 0.12))
    mix_into(s, tone(note("E5"), 0.2, 18, partials=pluck, attack=0.002), 0.02)
    mix_into(s, tone(note("A5"), 0.4, 10, partials=pluck, attack=0.002), 0.11)
    return s


def level_up():
    s = silence(1.1)
    bell = ((1, 1.0), (2, 0.35), (3.01, 0.15))
    for k, name in enumerate(("C5", "E5", "G5")):
        mix_into(s, tone(note(name), 0.35, 8, partials=bell), k * 0.11)
    for name in ("C6", "G5", "E5"):
        mix_into(s, [v * 0.6 for v in tone(note(name), 0.75, 4, partials=bell)], 0.33)
    return s


def background():
    """Eight seconds of soft chords that loop without a seam: every frequency is a whole number
    of cycles in the loop, and each chord's swell wraps around the loop's end."""
    seconds, rate = 8.0, MUSIC_RATE
    count = int(seconds * rate)
    chords = [("C4", "E4", "G4", "B4"), ("A3", "C4", "E4", "G4"),
              ("F3", "A3", "C4", "E4"), ("G3", "B3", "D4", "E4")]
    slot = seconds / len(chords)
    whole = lambda f: round(f * seconds) / seconds
    out = [0.0] * count
    for c, chord in enumerate(chords):
        centre = (c + 0.5) * slot
        freqs = [whole(note(n)) for n in chord] + [whole(note(chord[0]) / 2)]
        for i in range(count):
            t = i / rate
            distance = (t - centre + seconds / 2) % seconds - seconds / 2
            if abs(distance) >= slot:
                continue
            swell = 0.5 + 0.5 * math.cos(math.pi * distance / slot)  # raised cosine, width 2 slots
            value = sum(math.sin(2 * math.pi * f * t) + 0.15 * math.sin(4 * math.pi * f * t)
                        for f in freqs)
            out[i] += swell * value
    return out, rate


def write(name, samples, rate=EFFECT_RATE, peak=0.7, fade_out=True):
    loudest = max(abs(v) for v in samples) or 1.0
    if fade_out:  # a sound cut off mid-wave ends in a click of its own
        tail = int(0.01 * rate)
        for i in range(tail):
            samples[-1 - i] *= i / tail
    scale = peak / loudest
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v * scale)) * 32767))
                      for v in samples)
    with wave.open(str(OUT / name), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(frames)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    write("click.wav", click(), peak=0.5)
    write("plant.wav", plant())
    write("water.wav", water())
    write("tool.wav", tool())
    write("machine.wav", machine(), peak=0.5)
    write("workshop.wav", workshop())
    write("levelup.wav", level_up())
    write("harvest.wav", harvest())
    music, rate = background()
    write("bg.wav", music, rate=rate, peak=0.3, fade_out=False)


if __name__ == "__main__":
    main()
