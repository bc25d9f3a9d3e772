"""Timing of a program against its peer for the benchmark scripts: interleaved pairs whose first side
alternates, every pair's ratio printed with the machine's load beside it, and the peer's version, so
that a figure from a shared machine can be read for what it is."""
import os
import statistics
import subprocess
import time


def peer_version(command):
    """The first line the peer prints for its version option."""
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    lines = result.stdout.strip().splitlines()
    return lines[0] if lines else 'unknown version'


def load():
    return os.getloadavg()[0]


def run_seconds(command, cwd=None):
    start = time.monotonic()
    result = subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    elapsed = time.monotonic() - start
    if result.returncode != 0:
        raise SystemExit(f'{" ".join(command)} failed: {result.stderr.decode(errors="replace")}')
    return elapsed


def interleaved_pairs(ours, peer, pairs, label='', measure=run_seconds):
    """Runs ours and peer (callables giving seconds, or commands for `measure`) in pairs, the first
    side alternating; prints each pair's ratio ours/peer with the load, and returns the medians of
    ours, of the peer and of the ratios."""
    def timed(side):
        return side() if callable(side) else measure(side)
    ours_times, peer_times, ratios = [], [], []
    for pair in range(pairs):
        if pair % 2 == 0:
            a, b = timed(ours), timed(peer)
        else:
            b = timed(peer)
            a = timed(ours)
        ours_times.append(a)
        peer_times.append(b)
        ratios.append(a / b)
        print(f'  {label} pair {pair + 1}: ours {a:.4f} s, peer {b:.4f} s, ratio {a / b:.3f}, load {load():.1f}',
              flush=True)
    return statistics.median(ours_times), statistics.median(peer_times), statistics.median(ratios)
