#!/usr/bin/env python3
"""Writes the carried holiday document (schema 1) from the tables of the holiday data reference.

Reads the reference text (markdown) that lists, per region-year, the items in prose ("off 01-01 to
01-03 `new_year`; work 01-04 `new_year_work` for `new_year`; ..."), the sources and the item names in
five languages, and writes the document the program carries:

    VeltraneUI/Holidays/resources/holidays.json

The layout is fixed so that a diff stays readable: one space of indent per level, members in the
order of the format's field tables, no newline after the final brace.

Usage: tools/holiday_tables_to_json.py REFERENCE.md [OUTPUT]

The script stops with a message at anything it does not understand; it never guesses. The source
addresses are ours (the reference only describes the pages), so they live here.
"""

import json
import pathlib
import re
import sys

REGIONS = ["CN", "HK", "JP", "KR", "SG", "TW"]
NAME_LANGUAGES = ["en", "zh-Hant", "zh-Hans", "ja", "ko"]     # member order in "name"
TITLE_LANGUAGES = ["zh-Hans", "zh-Hant", "en", "ja", "ko"]    # member order in "title"
CHECKED_AT = "2026-10-26"

URLS = {
    "CN": "https://www.gov.cn/zhengce/zhengceku/",
    "HK": "https://www.1823.gov.hk/common/ical/en.json",
    "JP": "https://www8.cao.go.jp/chosei/shukujitsu/gaiyou.html",
    "KR": "https://www.law.go.kr/%EB%B2%95%EB%A0%B9/"
          "%EA%B4%80%EA%B3%B5%EC%84%9C%EC%9D%98%EA%B3%B5%ED%9C%B4%EC%9D%BC%EC%97%90%EA%B4%80%ED%95%9C%EA%B7%9C%EC%A0%95",
    "SG": "https://data.gov.sg/collections/691/view",
    "TW": "https://data.gov.tw/dataset/14718",
}
SG_TITLE_EN = "Ministry of Manpower: Public holidays (data.gov.sg)"


def fail(message):
    sys.exit("holiday_tables_to_json: " + message)


def section(text, heading):
    start = text.find("# " + heading)
    if start < 0:
        fail("no section " + heading)
    end = text.find("\n# ", start + 1)
    return text[start:end if end > 0 else len(text)]


def table_rows(block):
    """The cells of every body row of the first markdown table in `block`."""
    rows = []
    for line in block.splitlines():
        line = line.strip()
        if not line.startswith("|"):
            if rows:
                break
            continue
        cells = [c.strip() for c in line.strip("|").split("|")]
        if all(re.fullmatch(r"-+", c) for c in cells):
            continue
        rows.append(cells)
    return rows[1:]   # drop the header


ITEM = re.compile(r"(off|work) (\d\d-\d\d)(?: to (\d\d-\d\d))? `([a-z_]+)`( substitute)?(?: for `([a-z_]+)`)?")
HEAD = re.compile(r"- ([A-Z]{2}) (\d{4}), rev (\d+) \((\d+) items\): (.*)")


def parse_items(part):
    years = {}
    for line in part.splitlines():
        head = HEAD.fullmatch(line.strip())
        if not head:
            continue
        region, year, rev, count, body = head.groups()
        items = []
        for entry in body.rstrip(".").split("; "):
            match = ITEM.fullmatch(entry.strip())
            if not match:
                fail("cannot read item " + repr(entry))
            kind, start, end, key, substitute, for_key = match.groups()
            items.append({"k": kind, "from": f"{year}-{start}", "to": f"{year}-{end or start}", "key": key,
                          "substitute": bool(substitute), "for": for_key})
        if len(items) != int(count):
            fail(f"{region} {year}: {len(items)} items, the heading says {count}")
        years[(region, year)] = (int(rev), items)
    return years


def parse_sources(part):
    published = {}
    rows = table_rows(part[part.find("| region | years |"):])
    for region, years, rev, published_on, _ in rows:
        for year in re.findall(r"\d{4}", years):
            dated = re.search(year + r": (\d{4}-\d\d-\d\d)", published_on)
            if dated:
                published[(region, year)] = dated.group(1)
            elif published_on == "null":
                published[(region, year)] = None
            elif re.fullmatch(r"\d{4}-\d\d-\d\d", published_on):
                published[(region, year)] = published_on
            else:
                fail("cannot read published_on " + repr(published_on))
    titles = {}
    title_block = part[part.find("| region | zh-Hans |"):]
    for cells in table_rows(title_block):
        region = cells[0]
        titles[region] = dict(zip(["zh-Hans", "zh-Hant", "en", "ja", "ko"], cells[1:6]))
    titles["SG"]["en"] = SG_TITLE_EN
    return published, titles


def parse_names(part):
    names = {}
    for region in REGIONS:
        start = part.find("\n" + region + ":\n")
        if start < 0:
            fail("no name table for " + region)
        rows = []
        for cells in table_rows(part[start:]):
            match = re.fullmatch(r"`([a-z_]+)`(?: \(([0-9, -]+)\))?", cells[0])
            if not match:
                fail("cannot read name key " + repr(cells[0]))
            dates = match.group(2).split(", ") if match.group(2) else []
            rows.append({"key": match.group(1), "dates": dates, "used": False,
                         "name": dict(zip(["en", "zh-Hans", "zh-Hant", "ja", "ko"], cells[1:6]))})
        names[region] = rows
    return names


def name_of(rows, region, item):
    dated = [r for r in rows if r["key"] == item["key"] and item["from"] in r["dates"]]
    plain = [r for r in rows if r["key"] == item["key"] and not r["dates"]]
    found = dated or plain
    if len(found) != 1:
        fail(f"{region} {item['from']} {item['key']}: {len(found)} name rows")
    found[0]["used"] = True
    return {language: found[0]["name"][language] for language in NAME_LANGUAGES}


def main():
    if len(sys.argv) < 2:
        fail("usage: holiday_tables_to_json.py REFERENCE.md [OUTPUT]")
    text = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8")
    output = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else "VeltraneUI/Holidays/resources/holidays.json")
    part = section(text, "Part 5.107")
    schedule = parse_items(part)
    published, titles = parse_sources(part)
    names = parse_names(part)

    regions = {}
    total = 0
    for region in REGIONS:
        years = {}
        for (item_region, year), (rev, items) in sorted(schedule.items()):
            if item_region != region:
                continue
            written = []
            for item in items:
                entry = {"k": item["k"], "from": item["from"], "to": item["to"], "key": item["key"],
                         "name": name_of(names[region], region, item)}
                if item["substitute"]:
                    entry["substitute"] = True
                if item["for"]:
                    entry["for"] = item["for"]
                written.append(entry)
            total += len(written)
            years[year] = {
                "rev": rev,
                "source": {
                    "title": {language: titles[region][language] for language in TITLE_LANGUAGES},
                    "url": URLS[region],
                    "published_on": published[(region, year)],
                    "checked_at": CHECKED_AT,
                },
                "items": written,
            }
        regions[region] = {"years": years}
        unused = [r["key"] for r in names[region] if not r["used"]]
        if unused:
            fail(f"{region}: name rows never used: {unused}")
    if total != 192:
        fail(f"{total} items, expected 192")

    document = {
        "schema": 1,
        "version": 2,
        "generated_at": "2026-10-26T00:00:00Z",
        "coverage": {"from": 2026},
        "regions": regions,
    }
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text(json.dumps(document, ensure_ascii=False, indent=1), encoding="utf-8")
    print(f"{output}: {total} items")


if __name__ == "__main__":
    main()
