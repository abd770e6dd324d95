"""Writes the browser build's copy of content/: the same files, lighter to download and to read.

    python3 tools/web/pack_content.py CONTENT_DIR OUT_DIR

JSON loses its whitespace, and sounds go from 44.1 kHz to 22.05 kHz (a phone's speaker loses
nothing it could play; the mixer plays any rate). Files that come out the same are left alone,
files no longer in CONTENT_DIR are removed. Standard library only."""

import json
import shutil
import sys
import wave
from array import array
from pathlib import Path


def compact_json(source):
    return json.dumps(json.loads(source.read_text()), separators=(",", ":"), ensure_ascii=False).encode()


def half_rate_wav(source):
    """16-bit sound at an even rate, at half that rate: each output sample is the [1, 2, 1] / 4
    weighted mean around every second input sample (a low pass against aliasing)."""
    with wave.open(str(source)) as clip:
        channels, width, rate = clip.getnchannels(), clip.getsampwidth(), clip.getframerate()
        frames = clip.readframes(clip.getnframes())
    if width != 2 or rate % 2 or rate <= 22050:
        return source.read_bytes()
    samples = array("h", frames)
    if sys.byteorder == "big":
        samples.byteswap()
    out = array("h")
    count = len(samples) // channels
    for frame in range(0, count, 2):
        for c in range(channels):
            at = lambda i: samples[min(max(i, 0), count - 1) * channels + c]
            out.append((at(frame - 1) + 2 * at(frame) + at(frame + 1) + 2) // 4)
    if sys.byteorder == "big":
        out.byteswap()
    target = Path(str(source) + ".tmp")
    with wave.open(str(target), "wb") as half:
        half.setnchannels(channels)
        half.setsampwidth(2)
        half.setframerate(rate // 2)
        half.writeframes(out.tobytes())
    data = target.read_bytes()
    target.unlink()
    return data


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    source_root, out_root = Path(sys.argv[1]), Path(sys.argv[2])
    kept = set()
    for source in sorted(source_root.rglob("*")):
        if not source.is_file():
            continue
        relative = source.relative_to(source_root)
        kept.add(relative)
        if source.suffix == ".json":
            data = compact_json(source)
        elif source.suffix == ".wav":
            data = half_rate_wav(source)
        else:
            data = source.read_bytes()
        target = out_root / relative
        if target.exists() and target.read_bytes() == data:
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(data)
    for old in sorted(out_root.rglob("*"), reverse=True):
        if old.is_file() and old.relative_to(out_root) not in kept:
            old.unlink()
    return 0


if __name__ == "__main__":
    sys.exit(main())
