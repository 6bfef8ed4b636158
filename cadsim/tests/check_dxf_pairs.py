#!/usr/bin/env python3
"""A strict, independent check of a DXF 2000 text file: pair structure, value types,
sections, tables, blocks, handles and owners. Prints the faults and exits 1 when there are any.
Usage: check_dxf_pairs.py FILE"""
import sys

INT_RANGES = [(60, 79), (90, 99), (170, 179), (270, 289), (370, 389), (400, 409), (1060, 1071)]
REAL_RANGES = [(10, 59), (110, 149), (210, 239), (460, 469), (1010, 1059)]
HANDLE_CODES = {5, 105} | set(range(320, 370)) | set(range(390, 400)) | set(range(480, 482))


def in_ranges(code, ranges):
    return any(a <= code <= b for a, b in ranges)


def read_pairs(data, faults):
    if not data.endswith(b"\r\n"):
        faults.append("the last line does not end in CR LF")
    lines = data.split(b"\r\n")[:-1]
    if any(b"\n" in line or b"\r" in line for line in lines):
        faults.append("a line ends in a bare CR or LF")
    if len(lines) % 2:
        faults.append("odd number of lines")
    pairs = []
    for i in range(0, len(lines) - 1, 2):
        text = lines[i].decode("ascii", "replace")
        try:
            code = int(text)
        except ValueError:
            faults.append(f"line {i + 1}: group code {text!r} is not an integer")
            continue
        value = lines[i + 1].decode("cp932", "replace")
        check_value(code, value, i + 2, faults)
        pairs.append((code, value, i + 1))
    return pairs


def check_value(code, value, line, faults):
    try:
        if in_ranges(code, REAL_RANGES):
            float(value)
            if "," in value:
                raise ValueError
        elif in_ranges(code, INT_RANGES):
            int(value)
        elif code in HANDLE_CODES:
            int(value, 16)
    except ValueError:
        faults.append(f"line {line}: value {value!r} does not fit group {code}")


def sections(pairs, faults):
    found, i = {}, 0
    while i < len(pairs):
        code, value, line = pairs[i]
        if (code, value) == (0, "EOF"):
            if i != len(pairs) - 1:
                faults.append(f"line {line}: pairs after EOF")
            return found
        if (code, value) != (0, "SECTION") or i + 1 >= len(pairs) or pairs[i + 1][0] != 2:
            faults.append(f"line {line}: expected a SECTION with its name, found {code} {value!r}")
            return found
        name, start = pairs[i + 1][1], i + 2
        end = start
        while end < len(pairs) and pairs[end][:2] != (0, "ENDSEC"):
            end += 1
        if end == len(pairs):
            faults.append(f"section {name} has no ENDSEC")
            return found
        found[name] = pairs[start:end]
        i = end + 1
    faults.append("no EOF")
    return found


def objects(body):
    """Splits a run of pairs into objects, each starting at a group 0."""
    result = []
    for code, value, line in body:
        if code == 0:
            result.append({"type": value, "line": line, "pairs": []})
        elif result:
            result[-1]["pairs"].append((code, value))
    return result


def first(obj, code, default=None):
    return next((v for c, v in obj["pairs"] if c == code), default)


def check(data):
    faults = []
    pairs = read_pairs(data, faults)
    found = sections(pairs, faults)
    order = [name for name in ["HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"] if name in found]
    if list(found) != order:
        faults.append(f"sections out of order: {list(found)}")
    for name in ["HEADER", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"]:
        if name not in found:
            faults.append(f"no {name} section")
    if faults:
        return faults

    header = {}
    body = found["HEADER"]
    for k, (code, value, _) in enumerate(body):
        if code == 9 and k + 1 < len(body):
            header[value] = body[k + 1][1]
    if header.get("$ACADVER") != "AC1015":
        faults.append(f"$ACADVER is {header.get('$ACADVER')!r}, not AC1015")

    handles, owners = {}, []
    tables = {}
    table = None
    for obj in objects(found["TABLES"]):
        if obj["type"] == "TABLE":
            table = first(obj, 2)
            tables[table] = []
        elif obj["type"] == "ENDTAB":
            table = None
        elif table is None:
            faults.append(f"line {obj['line']}: {obj['type']} outside a table")
        else:
            tables[table].append(obj)
        if obj["type"] != "ENDTAB":
            handle = first(obj, 5) or first(obj, 105)
            register(obj, handle, handles, owners, faults)
    for name in ["LTYPE", "LAYER", "BLOCK_RECORD"]:
        if name not in tables:
            faults.append(f"no {name} table")
    layers = {first(o, 2) for o in tables.get("LAYER", [])}
    ltypes = {first(o, 2).upper() for o in tables.get("LTYPE", [])}
    records = {first(o, 2) for o in tables.get("BLOCK_RECORD", [])}
    if "0" not in layers:
        faults.append("no layer 0")
    for layer in tables.get("LAYER", []):
        if first(layer, 6, "").upper() not in ltypes:
            faults.append(f"layer {first(layer, 2)!r} names an unknown linetype")

    blocks, block = set(), None
    for obj in objects(found["BLOCKS"]):
        register(obj, first(obj, 5), handles, owners, faults)
        if obj["type"] == "BLOCK":
            if block is not None:
                faults.append(f"line {obj['line']}: BLOCK inside a block")
            block = first(obj, 2)
            blocks.add(block)
            if block not in records:
                faults.append(f"block {block!r} has no BLOCK_RECORD")
        elif obj["type"] == "ENDBLK":
            block = None
        else:
            check_entity(obj, layers, ltypes, faults)
    for name in ["*Model_Space", "*Paper_Space"]:
        if name not in blocks:
            faults.append(f"no {name} block")

    entities = objects(found["ENTITIES"])
    for obj in entities:
        register(obj, first(obj, 5), handles, owners, faults)
        check_entity(obj, layers, ltypes, faults)
    for obj in objects(found["BLOCKS"]) + entities:
        if obj["type"] == "INSERT" and first(obj, 2) not in blocks:
            faults.append(f"line {obj['line']}: INSERT of the undefined block {first(obj, 2)!r}")

    dictionaries = objects(found["OBJECTS"])
    if not dictionaries or dictionaries[0]["type"] != "DICTIONARY":
        faults.append("OBJECTS does not start with the root dictionary")
    for obj in dictionaries:
        register(obj, first(obj, 5), handles, owners, faults)

    for line, owner in owners:
        if owner != "0" and owner not in handles:
            faults.append(f"line {line}: owner {owner} is no handle of the file")
    seed = header.get("$HANDSEED")
    if seed is None or any(int(h, 16) >= int(seed, 16) for h in handles):
        faults.append("$HANDSEED missing or not above every handle")
    return faults


def register(obj, handle, handles, owners, faults):
    if handle is None:
        faults.append(f"line {obj['line']}: {obj['type']} has no handle")
        return
    if handle in handles:
        faults.append(f"line {obj['line']}: handle {handle} used twice")
    handles[handle] = obj
    owner = first(obj, 330)
    if owner is not None:
        owners.append((obj["line"], owner))


def check_entity(obj, layers, ltypes, faults):
    markers = [v for c, v in obj["pairs"] if c == 100]
    if obj["type"] != "SEQEND" and (len(markers) < 2 or markers[0] != "AcDbEntity"):
        faults.append(f"line {obj['line']}: {obj['type']} lacks its subclass markers")
    if first(obj, 330) is None:
        faults.append(f"line {obj['line']}: {obj['type']} has no owner")
    if first(obj, 8) not in layers:
        faults.append(f"line {obj['line']}: {obj['type']} on the unknown layer {first(obj, 8)!r}")
    ltype = first(obj, 6)
    if ltype is not None and ltype.upper() not in ltypes:
        faults.append(f"line {obj['line']}: {obj['type']} with the unknown linetype {ltype!r}")


def main():
    with open(sys.argv[1], "rb") as f:
        faults = check(f.read())
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
