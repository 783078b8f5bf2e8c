#!/usr/bin/env python3
"""Works out, apart from the kit, the literal password forms that
test_password_forms.cpp compares with:

- the 30-character scrambled form: the scrambler's steps (completion,
  substitution by position, reordering) over the kit's fixed tables, laid
  out as the kit lays them out (xorshift32 from 0x5EED1A7B);
- the 120-character protected form: a clear block of 40 bytes (36 - L bytes
  of the fixed random stream, the password, L as u32 LE), DES-CBC under the
  stream's next 8 bytes and the salting IV with that key appended, then
  DES-CBC under the built-in password key with its HMAC-MD5 (zero MAC key)
  encrypted after it, in base64. DES through the openssl command.

Run: python3 tests/apisrv/password_vectors.py
"""
import base64
import hashlib
import hmac
import struct
import subprocess

MASK = 0xFFFFFFFF
SCRAMBLE_KEY = 731  # the built-in scramble key of setting values
PASSWORD_KEY = bytes.fromhex("08c13dd7a9d3d5de2c113db74845e59087aa10af19aead2d")
SALT_IV = bytes.fromhex("3e91d04b5f2c7a60")


class Generator:
    def __init__(self, state):
        self.state = state

    def next(self, bound):
        x = self.state
        x ^= (x << 13) & MASK
        x ^= x >> 17
        x ^= (x << 5) & MASK
        self.state = x
        return x % bound


def shuffled(n, gen):
    row = list(range(n))
    for i in range(n - 1, 0, -1):
        j = gen.next(i + 1)
        row[i], row[j] = row[j], row[i]
    return row


def tables():
    gen = Generator(0x5EED1A7B)
    mappings = [shuffled(95, gen) for _ in range(7)]
    order = [gen.next(7) for _ in range(43)]
    reordering = [shuffled(30, gen) for _ in range(8)]
    completion = []
    for r in range(11):
        first = 245 + r % 10
        row = [first]
        while len(row) < 30:
            c = 245 + gen.next(10)
            if c != first:
                row.append(c)
        completion.append(row)
    return mappings, order, reordering, completion


def scramble(seed, password):
    mappings, order, reordering, completion = tables()
    work = list(password[:30])
    work += completion[seed % 11][: 30 - len(work)]
    shift, start = seed % 95, seed % 13
    substituted = []
    for i, c in enumerate(work):
        base = 32 if 32 <= c <= 126 else 160 if 160 <= c <= 254 else None
        if base is None:
            substituted.append(c)
            continue
        offset = c - base + shift
        if offset > 94:
            offset -= 95
        substituted.append(base + mappings[order[i + start]][offset])
    row = reordering[seed % 8]
    return bytes(substituted[row[i]] for i in range(30))


def des_cbc(key, iv, data):
    command = ["openssl", "enc", "-des-cbc", "-K", key.hex(), "-iv", iv.hex()]
    for extra in ([], ["-provider", "legacy", "-provider", "default"]):
        run = subprocess.run(command + extra, input=data, capture_output=True)
        if run.returncode == 0:
            return run.stdout
    raise SystemExit(run.stderr.decode())


def protect(password):
    length = len(password)
    stream = bytes((i * 37 + 11) & 255 for i in range(44 - length))
    prefix, salt_key = stream[: 36 - length], stream[36 - length :]
    clear = prefix + password + struct.pack("<I", length)
    salted = des_cbc(salt_key, SALT_IV, clear) + salt_key
    mac = hmac.new(bytes(8), salted, hashlib.md5).digest()
    key, iv = PASSWORD_KEY[:8], PASSWORD_KEY[8:16]
    return base64.b64encode(des_cbc(key, iv, salted) + des_cbc(key, iv, mac)).decode()


if __name__ == "__main__":
    print("scrambled Secret#1:", scramble(SCRAMBLE_KEY, b"Secret#1").hex())
    for password in (b"a", b"Secret#1"):
        print("protected %s:" % password.decode(), protect(password))
