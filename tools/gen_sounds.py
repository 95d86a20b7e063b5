#!/usr/bin/env python3
# Synthesises the game's sounds into content/Sound/<name>.wav from the parameters in
# tools/sounds.json: short effects as 16-bit PCM, the music loop as IMA ADPCM (4 bits a sample,
# a quarter of the size, for the web download).
# Run from anywhere: python3 tools/gen_sounds.py [name ...]   (no names: every sound)
#
# Standard library only; deterministic (same parameters, same bytes). The music loop is rendered
# with a tail past its end that is folded back onto its start, so notes ringing over the loop
# point carry on into the next pass and the loop has no click.
import json
import math
import os
import random
import struct
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
PARAMS = os.path.join(ROOT, 'tools', 'sounds.json')
OUT_DIR = os.path.join(ROOT, 'content', 'Sound')
TWO_PI = 2.0 * math.pi
# Each note ends with this fade, so no layer stops on a step.
END_FADE = 0.005
ADPCM_BLOCK = 512


# ---------------------------------------------------------------------------------------------
# Oscillators and layers

def oscillator(kind, phase):
    # phase in cycles
    p = phase - math.floor(phase)
    if kind == 'sine':
        return math.sin(TWO_PI * p)
    if kind == 'triangle':
        return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
    if kind == 'square':
        return 1.0 if p < 0.5 else -1.0
    if kind == 'saw':
        return 2.0 * p - 1.0
    if kind == 'bell':
        # inharmonic partials of a small bell, the upper ones dying faster (see envelope)
        return math.sin(TWO_PI * p)
    raise ValueError('unknown oscillator ' + kind)


def envelope(t, dur, attack, decay):
    if t < attack:
        level = t / attack
    else:
        level = math.exp(-(t - attack) / decay)
    if t > dur - END_FADE:
        level *= max(0.0, (dur - t) / END_FADE)
    return level


def add_layer(buf, rate, layer, rng, semitones=0.0, start=None):
    at = layer.get('at', 0.0) if start is None else start
    dur = layer['dur']
    ratio = 2.0 ** (semitones / 12.0)
    f0, f1 = layer['f0'] * ratio, layer['f1'] * ratio
    attack, decay, gain = layer['attack'], layer['decay'], layer['gain']
    kind = layer['kind']
    drive = layer.get('drive', 0.0)
    cutoff = layer.get('cutoff', 0.0)
    vibrato = layer.get('vibrato', 0.0)
    tremolo = layer.get('tremolo', 0.0)
    n = int(dur * rate)
    first = int(at * rate)
    need = first + n
    if len(buf) < need:
        buf.extend([0.0] * (need - len(buf)))
    phase = [0.0, 0.0, 0.0]
    low = 0.0
    lp = 1.0 - math.exp(-TWO_PI * cutoff / rate) if cutoff else 1.0
    for i in range(n):
        t = i / rate
        f = f0 * (f1 / f0) ** (t / dur)
        if vibrato:
            f *= 1.0 + 0.012 * math.sin(TWO_PI * vibrato * t)
        env = envelope(t, dur, attack, decay)
        if kind == 'noise':
            # white noise through a one-pole low-pass whose cutoff follows the sweep
            a = 1.0 - math.exp(-TWO_PI * f / rate)
            low += a * (rng.uniform(-1.0, 1.0) - low)
            s = low * 2.0
        elif kind == 'bell':
            phase[0] += f / rate
            phase[1] += 2.76 * f / rate
            phase[2] += 5.40 * f / rate
            s = (math.sin(TWO_PI * phase[0]) + 0.5 * math.sin(TWO_PI * phase[1]) * math.exp(-t / (decay * 0.5))
                 + 0.25 * math.sin(TWO_PI * phase[2]) * math.exp(-t / (decay * 0.25)))
        else:
            phase[0] += f / rate
            s = oscillator(kind, phase[0])
        if cutoff:
            low += lp * (s - low)
            s = low
        if drive:
            s = math.tanh(drive * s) / math.tanh(drive)
        if tremolo:
            s *= 0.75 + 0.25 * math.sin(TWO_PI * tremolo * t)
        buf[first + i] += s * env * gain


def render_effect(params, rate, seed):
    rng = random.Random(seed)
    buf = []
    for layer in params['layers']:
        notes = layer.get('notes')
        if not notes:
            add_layer(buf, rate, layer, rng)
            continue
        for when, semitones in notes:
            add_layer(buf, rate, layer, rng, semitones, layer.get('at', 0.0) + when)
    return normalise(buf, params['peak'])


def normalise(buf, peak):
    top = max(abs(s) for s in buf) or 1.0
    return [s * peak / top for s in buf]


# ---------------------------------------------------------------------------------------------
# The music loop

A2 = 110.0


def note_hz(semitones_above_a2):
    return A2 * 2.0 ** (semitones_above_a2 / 12.0)


def chord_tones(root, quality):
    third = 3 if quality == 'minor' else 4
    return [root, root + third, root + 7]


def pluck(buf, rate, start, dur, hz, kind, gain, decay, attack=0.003, vibrato=0.0):
    first = int(start * rate)
    n = int(dur * rate)
    phase = 0.0
    size = len(buf)
    for i in range(n):
        t = i / rate
        f = hz * (1.0 + 0.01 * math.sin(TWO_PI * vibrato * t)) if vibrato else hz
        phase += f / rate
        buf[(first + i) % size] += oscillator(kind, phase) * envelope(t, dur, attack, decay) * gain


def noise_hit(buf, rate, start, dur, rng, gain, decay, bright):
    first = int(start * rate)
    n = int(dur * rate)
    size = len(buf)
    prev = 0.0
    for i in range(n):
        t = i / rate
        x = rng.uniform(-1.0, 1.0)
        # bright: the difference of successive samples (a high-pass), else plain noise
        s = x - prev if bright else x
        prev = x
        buf[(first + i) % size] += s * envelope(t, dur, 0.001, decay) * gain


def kick(buf, rate, start, gain):
    first = int(start * rate)
    n = int(0.16 * rate)
    phase = 0.0
    size = len(buf)
    for i in range(n):
        t = i / rate
        phase += (45.0 + 75.0 * math.exp(-t / 0.03)) / rate
        buf[(first + i) % size] += math.sin(TWO_PI * phase) * envelope(t, 0.16, 0.001, 0.05) * gain


def render_music(params, rate):
    beat = 60.0 / params['tempo']
    bar = 4.0 * beat
    bars = params['bars']
    size = int(round(bars * bar * rate))
    # The buffer is the loop itself: every write wraps around its end (notes past the end ring on
    # at the start), so the loop point needs no special care.
    buf = [0.0] * size
    rng = random.Random(params['seed'])
    levels = params['levels']
    chords = params['chords']
    pentatonic = [0, 3, 5, 7, 10]
    melody_note = 19  # E4, an octave up
    for b in range(bars):
        parts = next(s['parts'] for s in params['sections'] if s['from'] <= b < s['to'])
        root, quality = chords[b % len(chords)]
        tones = chord_tones(root, quality)
        t0 = b * bar
        if 'pad' in parts:
            for tone in tones:
                for detune in (0.997, 1.003):
                    pluck(buf, rate, t0, bar + 0.6, note_hz(tone + 12) * detune, 'sine', levels['pad'], 1.6,
                          attack=0.35)
        if 'bass' in parts:
            for e in range(8):
                octave = 0 if e % 2 == 0 else 12
                pluck(buf, rate, t0 + e * beat / 2, beat / 2, note_hz(root - 12 + octave), 'triangle',
                      levels['bass'], 0.18)
        if 'arp' in parts:
            order = tones + [tones[1] + 12]
            for s in range(16):
                pluck(buf, rate, t0 + s * beat / 4, 0.2, note_hz(order[s % 4] + 24), 'triangle', levels['arp'], 0.07)
        if 'drums' in parts:
            for q in range(4):
                kick(buf, rate, t0 + q * beat, levels['drums'] if q % 2 == 0 else levels['drums'] * 0.6)
                noise_hit(buf, rate, t0 + q * beat + beat / 2, 0.05, rng, levels['drums'] * 0.35, 0.012, True)
                if q % 2 == 1:
                    noise_hit(buf, rate, t0 + q * beat, 0.14, rng, levels['drums'] * 0.5, 0.04, False)
        if 'melody' in parts:
            t = 0.0
            while t < 4.0 - 1e-9:
                length = rng.choice([0.5, 0.5, 1.0, 1.0, 1.5, 2.0])
                length = min(length, 4.0 - t)
                # a step through the pentatonic scale, leaning toward the chord
                melody_note += rng.choice([-2, -1, -1, 0, 1, 1, 2])
                melody_note = max(12, min(26, melody_note))
                pitch = 12 + nearest_scale(melody_note, pentatonic)
                if rng.random() < 0.85:
                    pluck(buf, rate, t0 + t * beat, length * beat + 0.25, note_hz(pitch), 'sine',
                          levels['melody'], 0.5, attack=0.02, vibrato=5.0)
                    pluck(buf, rate, t0 + t * beat, length * beat + 0.25, note_hz(pitch), 'triangle',
                          levels['melody'] * 0.3, 0.3, attack=0.02)
                t += length
    return normalise(buf, params['peak'])


def nearest_scale(note, scale):
    octave, degree = divmod(note, 12)
    best = min(scale, key=lambda s: abs(s - degree))
    return octave * 12 + best


# ---------------------------------------------------------------------------------------------
# WAV writers

def to_int16(samples):
    return [max(-32768, min(32767, int(round(s * 32767.0)))) for s in samples]


def write_pcm16(path, samples, rate):
    data = struct.pack('<%dh' % len(samples), *to_int16(samples))
    fmt = struct.pack('<HHIIHH', 1, 1, rate, rate * 2, 2, 16)
    write_riff(path, [(b'fmt ', fmt), (b'data', data)])


STEPS = [7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80,
         88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598,
         658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327,
         3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289,
         16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767]
INDEX_SHIFT = [-1, -1, -1, -1, 2, 4, 6, 8]


def adpcm_step(predictor, index, nibble):
    # the decoder's step, which the encoder follows so both stay in step
    step = STEPS[index]
    diff = step >> 3
    if nibble & 1:
        diff += step >> 2
    if nibble & 2:
        diff += step >> 1
    if nibble & 4:
        diff += step
    predictor = max(-32768, min(32767, predictor - diff if nibble & 8 else predictor + diff))
    index = max(0, min(88, index + INDEX_SHIFT[nibble & 7]))
    return predictor, index


def adpcm_nibble(sample, predictor, index):
    step = STEPS[index]
    diff = sample - predictor
    nibble = 0
    if diff < 0:
        nibble = 8
        diff = -diff
    if diff >= step:
        nibble |= 4
        diff -= step
    step >>= 1
    if diff >= step:
        nibble |= 2
        diff -= step
    step >>= 1
    if diff >= step:
        nibble |= 1
    return nibble


def write_ima_adpcm(path, samples, rate):
    pcm = to_int16(samples)
    per_block = 2 * (ADPCM_BLOCK - 4) + 1
    data = bytearray()
    index = 0
    for start in range(0, len(pcm), per_block):
        chunk = pcm[start:start + per_block]
        chunk += [chunk[-1]] * (per_block - len(chunk))
        predictor = chunk[0]
        block = bytearray(struct.pack('<hBB', predictor, index, 0))
        for i in range(1, per_block, 2):
            lo = adpcm_nibble(chunk[i], predictor, index)
            predictor, index = adpcm_step(predictor, index, lo)
            hi = adpcm_nibble(chunk[i + 1], predictor, index)
            predictor, index = adpcm_step(predictor, index, hi)
            block.append(lo | (hi << 4))
        data += block
    fmt = struct.pack('<HHIIHHHH', 0x11, 1, rate, rate * ADPCM_BLOCK // per_block, ADPCM_BLOCK, 4, 2, per_block)
    write_riff(path, [(b'fmt ', fmt), (b'fact', struct.pack('<I', len(pcm))), (b'data', bytes(data))])


def write_riff(path, chunks):
    body = b'WAVE'
    for tag, payload in chunks:
        body += tag + struct.pack('<I', len(payload)) + payload + (b'\0' if len(payload) & 1 else b'')
    with open(path, 'wb') as f:
        f.write(b'RIFF' + struct.pack('<I', len(body)) + body)


def main(names):
    with open(PARAMS) as f:
        params = json.load(f)
    rate = params['rate']
    os.makedirs(OUT_DIR, exist_ok=True)
    effects = params['effects']
    music = params['music']
    wanted = names or list(effects) + [music['name']]
    for seed, (name, params) in enumerate(sorted(effects.items())):
        if name in wanted:
            write_pcm16(os.path.join(OUT_DIR, name + '.wav'), render_effect(params, rate, seed + 1), rate)
            print('wrote', name)
    if music['name'] in wanted:
        write_ima_adpcm(os.path.join(OUT_DIR, music['name'] + '.wav'), render_music(music, rate), rate)
        print('wrote', music['name'])
    unknown = set(wanted) - set(effects) - {music['name']}
    if unknown:
        sys.exit('gen_sounds: no such sound: ' + ', '.join(sorted(unknown)))


if __name__ == '__main__':
    main(sys.argv[1:])
