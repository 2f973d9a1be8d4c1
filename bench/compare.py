#!/usr/bin/python3
# SPDX-License-Identifier: LicenseRef-proprietary
"""Lunaro against the cheapest honest Qt window: start-up time to the first
frame, peak memory, a second start, and the cost of each handler.

Runs A and B interleaved and reports medians and their ratios. Run it under
a display (scripts/bench starts a private X server); the offscreen platform
is measured as well.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

TARGETS = {
    "start to first frame": 1.15,
    "peak resident memory": 1.15,
    "second start": 1.2,
}
HANDLER_LIMIT_MS = 1.0


def run(command, env):
    """Wall time in seconds and peak resident memory in KiB of one run."""
    with tempfile.NamedTemporaryFile("r") as report:
        started = time.perf_counter()
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name] + command,
                       env=env, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        elapsed = time.perf_counter() - started
        return elapsed, int(report.read().split()[-1])


def interleaved(a, b, env, runs, warmup=3):
    for _ in range(warmup):
        run(a, env)
        run(b, env)
    samples = {"a": [], "b": []}
    for _ in range(runs):
        samples["a"].append(run(a, env))
        samples["b"].append(run(b, env))
    return samples


def medians(samples):
    return (statistics.median(s[0] for s in samples),
            statistics.median(s[1] for s in samples))


def environment(platform, runtime):
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, LC_ALL="ru_RU.UTF-8")
    env.pop("QT_QPA_PLATFORM", None)
    if platform == "offscreen":
        env["QT_QPA_PLATFORM"] = "offscreen"
    return env


def verdict(name, ratio):
    target = TARGETS[name]
    return f"{ratio:5.2f}  (target <= {target}: {'met' if ratio <= target else 'MISSED'})"


def runtime_directory():
    """A session's runtime directory lives in memory (/run/user/UID is a
    tmpfs): so does this one, or the lock file's sync to disk would be
    measured instead of the program."""
    return tempfile.TemporaryDirectory(dir="/dev/shm" if os.path.isdir("/dev/shm") else None)


def measure_platform(build, platform, runs):
    lunaro = [f"{build}/bench/bench_startup"]
    empty = [f"{build}/bench/bench_empty"]
    program = f"{build}/app/lunaro"
    results = {}
    with runtime_directory() as runtime:
        os.chmod(runtime, 0o700)
        env = environment(platform, runtime)
        samples = interleaved(lunaro, empty, env, runs)
        (ta, ma), (tb, mb) = medians(samples["a"]), medians(samples["b"])
        results["start to first frame"] = (ta, tb)
        results["peak resident memory"] = (ma, mb)

        # A second copy while the first runs, against the empty window's start.
        first = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        try:
            time.sleep(1.0)
            samples = interleaved([program], empty, env, runs)
            results["second start"] = (medians(samples["a"])[0], medians(samples["b"])[0])
        finally:
            first.kill()
            first.wait()

    print(f"\n{platform}: medians of {runs} interleaved runs (Lunaro / empty window)")
    for name, (a, b) in results.items():
        unit = "KiB" if name == "peak resident memory" else "ms"
        scale = 1 if unit == "KiB" else 1000
        print(f"  {name:22s} {a * scale:9.1f} / {b * scale:9.1f} {unit:3s}  ratio "
              + verdict(name, a / b))
    return all(a / b <= TARGETS[n] for n, (a, b) in results.items())


def measure_handlers(build, platform):
    with runtime_directory() as runtime:
        os.chmod(runtime, 0o700)
        env = environment(platform, runtime)
        output = subprocess.run([f"{build}/bench/bench_handlers", "-minimumtotal", "200"],
                                env=env, capture_output=True, text=True).stdout
    print(f"\n{platform}: handler costs, repaint included (limit {HANDLER_LIMIT_MS} ms)")
    met = True
    for name, value, unit in re.findall(r"RESULT : bench_Handlers::(\w+)\(\):\s*\n?\s*([\d.]+) (\w+) per iteration", output):
        ms = float(value) if unit == "msecs" else float("nan")
        met = met and ms < HANDLER_LIMIT_MS
        print(f"  {name:22s} {ms:7.3f} ms  ({'met' if ms < HANDLER_LIMIT_MS else 'MISSED'})")
    return met


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("build", help="the build directory (with bench/ and app/)")
    parser.add_argument("--runs", type=int, default=20)
    args = parser.parse_args()

    platforms = ["offscreen"]
    if os.environ.get("DISPLAY"):
        platforms.insert(0, "xcb")
    met = True
    for platform in platforms:
        met = measure_platform(args.build, platform, args.runs) and met
        met = measure_handlers(args.build, platform) and met
    print("\nall targets met" if met else "\nsome targets missed")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
