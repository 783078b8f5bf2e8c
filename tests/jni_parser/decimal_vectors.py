#!/usr/bin/env python3
"""Cases for the bridge's decimal arithmetic, worked out with Python's
decimal and fractions modules (nothing of the kit is used).

Usage: decimal_vectors.py OUT [SEED] [COUNT] [DIGITS]

Each line holds, separated by blanks:
  a b precision sum difference product quotient rounded truncated compare
  times_ten tenth
the last two being |a| * 10 and |a| / 10. Operands are decimal texts of up
to DIGITS (29) digits in the forms the kit accepts
(".5", "5.", "007.10", "-0"); every result is in canonical form: no sign on
zero, no leading integer zeros (a lone "0" instead), no trailing fraction
zeros and no "." without fraction digits. The quotient is a / b truncated
toward zero after 29 fraction digits, or "350" for a zero divisor; rounding
goes half away from zero, truncation toward zero, both to `precision`
fraction digits.
"""
import decimal
import fractions
import random
import sys

D = decimal.Decimal
CTX = decimal.Context(prec=400)


def canon(d):
    s = format(d, "f")
    neg = s.startswith("-")
    s = s.lstrip("-")
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    s = s.lstrip("0") or "0"
    if s.startswith("."):
        s = "0" + s
    if s == "0":
        return "0"
    return ("-" if neg else "") + s


def operand(rng, most):
    kind = rng.random()
    if kind < 0.05:
        return rng.choice(["0", "-0", ".0", "0.", "000.000", "-.0"])
    total = rng.randint(1, most)
    digits = "".join(rng.choice("0123456789") for _ in range(total))
    if rng.random() < 0.3:
        digits = digits.lstrip("0") or "0"
    split = rng.randint(0, len(digits))
    integer, fraction = digits[:split], digits[split:]
    form = rng.random()
    if fraction == "" and form < 0.5:
        text = integer
    elif integer == "" and form < 0.5:
        text = "." + fraction
    else:
        text = integer + "." + fraction
    if text == ".":
        text = "0"
    if rng.random() < 0.4:
        text = "-" + text
    return text


def value(text):
    return D(text if text not in ("-", "") else "0")


def main():
    out = sys.argv[1]
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 63108
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 3000
    most = int(sys.argv[4]) if len(sys.argv) > 4 else 29
    CTX.prec = max(CTX.prec, 2 * most + 50)
    rng = random.Random(seed)
    lines = []
    for _ in range(count):
        a, b = operand(rng, most), operand(rng, most)
        da, db = value(a), value(b)
        precision = rng.randint(0, 12)
        quantum = D(1).scaleb(-precision)
        if db == 0:
            quotient = "350"
        else:
            f = fractions.Fraction(da) / fractions.Fraction(db)
            scaled = f * 10 ** 29
            whole = int(scaled)  # truncates toward zero
            quotient = canon(D(whole).scaleb(-29, CTX))
        rounded = da.quantize(quantum, rounding=decimal.ROUND_HALF_UP, context=CTX)
        truncated = da.quantize(quantum, rounding=decimal.ROUND_DOWN, context=CTX)
        compare = (da > db) - (da < db)
        lines.append(" ".join([
            a, b, str(precision),
            canon(CTX.add(da, db)), canon(CTX.subtract(da, db)), canon(CTX.multiply(da, db)),
            quotient, canon(rounded), canon(truncated), str(compare),
            canon(CTX.multiply(da.copy_abs(), 10)), canon(CTX.divide(da.copy_abs(), 10))]))
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
