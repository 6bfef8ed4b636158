#!/usr/bin/env python3
"""zepra-render's SVG and PDF of the sample house, read back by other programs' readers: the
SVG by Python's XML parser (a line element per line of the insert), the PDF by poppler's
pdfinfo (the paper's size in points) and pdftoppm (a page with lines on it).

Usage: check_exports.py ZEPRA_RENDER SAMPLES_DIR"""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

render, samples = sys.argv[1], sys.argv[2]
views = ["--view", "right", os.path.join(samples, "house-right.dxf"), "0,0,0", "0",
         "--view", "left", os.path.join(samples, "house-left.dxf"), "12000,0,0", "0",
         "--view", "plan", os.path.join(samples, "house-plan.dxf"), "14000,0,0", "0"]
failures, checks = [], 0


def check(ok, what):
    global checks
    checks += 1
    print(("ok    " if ok else "FAIL  ") + what)
    if not ok:
        failures.append(what)


def run(*args):
    done = subprocess.run([render, *views, *args], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"zepra-render {' '.join(args)}: status {done.returncode}\n{done.stderr}")


def insert_lines(dxf_path):
    """The LINE entities of the insert file that have a length, as (x1, y1, x2, y2)."""
    with open(dxf_path, encoding="ascii") as f:
        pairs = [line.strip() for line in f.read().splitlines()]
    lines, current = [], None
    for code, value in zip(pairs[0::2], pairs[1::2]):
        if code == "0":
            current = {} if value == "LINE" else None
            if current is not None:
                lines.append(current)
        elif current is not None and code in ("10", "20", "11", "21"):
            current[code] = float(value)
    return [l for l in lines if (l["10"], l["20"]) != (l["11"], l["21"])]


def svg_lines(svg_path):
    """Qt's generator writes each line as a polyline of its two ends."""
    root = ET.parse(svg_path).getroot()
    ns = "{http://www.w3.org/2000/svg}"
    return [p for p in root.iter(ns + "polyline") if len(p.get("points").split()) == 2], root


def page_size_points(pdf_path):
    info = subprocess.run(["pdfinfo", pdf_path], capture_output=True, text=True, check=True).stdout
    w, h = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info).groups()
    pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    return round(float(w)), round(float(h)), pages


def page_pixels(pdf_path, dpi):
    """The page rendered in grey as a PGM: its width, height and pixels."""
    pgm = subprocess.run(["pdftoppm", "-r", str(dpi), "-gray", pdf_path], capture_output=True, check=True).stdout
    header = re.match(rb"P5\s+(\d+)\s+(\d+)\s+(\d+)\s", pgm)
    return int(header.group(1)), int(header.group(2)), pgm[header.end():]


def dark_pixels(pdf_path):
    """How many pixels of the page at 30 dpi are darker than mid-grey."""
    width, height, pixels = page_pixels(pdf_path, 30)
    return sum(1 for p in pixels if p < 128), width, height


def dark_box_mm(pdf_path, dpi=100):
    """The width and height of what is drawn on the page, in millimetres."""
    width, height, pixels = page_pixels(pdf_path, dpi)
    dark = [i for i, p in enumerate(pixels) if p < 192]
    xs, ys = [i % width for i in dark], [i // width for i in dark]
    return ((max(xs) - min(xs) + 1) * 25.4 / dpi, (max(ys) - min(ys) + 1) * 25.4 / dpi)


with tempfile.TemporaryDirectory(prefix="zepra-exports ") as tmp:
    out = lambda name: os.path.join(tmp, name)
    for hidden in ([], ["--hidden"]):
        label = " with hidden lines" if hidden else ""
        run(*hidden, "--dxf", out("house.dxf"), "--svg", out("家 の図.svg"), "--export-size", "1200x800")
        expected = len(insert_lines(out("house.dxf")))
        lines, root = svg_lines(out("家 の図.svg"))
        check(len(lines) == expected > 0, f"SVG{label}: {len(lines)} lines, the insert's {expected}")
        check(root.get("viewBox") == "0 0 1200 800", f"SVG{label}: viewBox {root.get('viewBox')}")

    cases = [([], (595, 842)), (["--landscape"], (842, 595)), (["--paper", "A3"], (842, 1191)),
             (["--paper", "A3", "--landscape", "--scale", "1:100", "--line-width", "0.5"], (1191, 842))]
    for args, size in cases:
        run("--pdf", out("house.pdf"), *args)
        w, h, pages = page_size_points(out("house.pdf"))
        check((w, h, pages) == (*size, 1), f"PDF {' '.join(args) or 'A4'}: {pages} page of {w} x {h} pt")
        dark, pw, ph = dark_pixels(out("house.pdf"))
        check(dark > 200, f"PDF {' '.join(args) or 'A4'}: {dark} dark pixels on the page of {pw} x {ph}")

    # A parallel picture is at full size: at 1:100 the house's extent in drawing units is a
    # hundredth of it in millimetres on the page (a pixel at 100 dpi, and the line's width, aside).
    run("--parallel", "--dxf", out("parallel.dxf"), "--pdf", out("parallel.pdf"), "--scale", "1:100",
        "--line-width", "0.1")
    lines = insert_lines(out("parallel.dxf"))
    xs = [v for l in lines for v in (l["10"], l["11"])]
    ys = [v for l in lines for v in (l["20"], l["21"])]
    expected = ((max(xs) - min(xs)) / 100, (max(ys) - min(ys)) / 100)
    drawn = dark_box_mm(out("parallel.pdf"))
    check(all(abs(d - e) < 0.6 for d, e in zip(drawn, expected)),
          "PDF at 1:100: %.1f x %.1f mm drawn, %.1f x %.1f mm expected" % (*drawn, *expected))

print(f"{checks - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
