#!/usr/bin/env python3
"""Runs pivek-calc with a non-blocking standard input or output that has to
wait for the other end, as another program may hand it over:

    nonblocking_streams.py input TRIPS CALC [ARGS...]
    nonblocking_streams.py output TRIPS CALC [ARGS...]

input:  CALC reads from a pipe set non-blocking; the first line of the file
        TRIPS is written, then nothing until CALC has read it and either waits
        for more (it sleeps in poll) or has ended; then the rest.
output: CALC reads TRIPS and writes into a pipe set non-blocking that nobody
        reads until CALC has filled it and either waits for room or has
        ended; then all of it is copied to standard output.

CALC's standard error is this program's; its exit status is this program's
(or 125 when CALC neither waited nor ended within the deadline). Linux only:
the waiting is seen in /proc/PID/syscall (poll or ppoll).
"""
import fcntl
import os
import subprocess
import sys
import time

POLL_CALLS = {"7", "271"}  # poll and ppoll on x86-64
DEADLINE = 120.0


def waiting_or_ended(child):
    """Waits until `child` sleeps in poll or has ended; False at the deadline."""
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        if child.poll() is not None:
            return True
        try:
            with open(f"/proc/{child.pid}/syscall") as f:
                if f.read().split(" ", 1)[0] in POLL_CALLS:
                    return True
        except OSError:
            pass
        time.sleep(0.001)  # looks again: the verdict is the event, not the time
    return False


def set_nonblocking(fd):
    fcntl.fcntl(fd, fcntl.F_SETFL, fcntl.fcntl(fd, fcntl.F_GETFL) | os.O_NONBLOCK)


def main():
    mode, trips, command = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(trips, "rb") as f:
        data = f.read()
    if mode == "input":
        read_end, write_end = os.pipe()
        set_nonblocking(read_end)
        child = subprocess.Popen(command, stdin=read_end)
        os.close(read_end)
        first = data.index(b"\n") + 1
        os.write(write_end, data[:first])
        if not waiting_or_ended(child):
            child.kill()
            return 125
        try:
            view = memoryview(data)[first:]
            while view:
                view = view[os.write(write_end, view):]
        except BrokenPipeError:
            pass
        os.close(write_end)
        return child.wait()
    read_end, write_end = os.pipe()
    set_nonblocking(write_end)
    with open(trips, "rb") as source:
        child = subprocess.Popen(command, stdin=source, stdout=write_end)
    os.close(write_end)
    if not waiting_or_ended(child):
        child.kill()
        return 125
    out = sys.stdout.buffer
    while chunk := os.read(read_end, 1 << 16):
        out.write(chunk)
    out.flush()
    return child.wait()


sys.exit(main())
