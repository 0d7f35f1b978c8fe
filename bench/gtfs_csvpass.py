#!/usr/bin/env python3
"""The anchor of the import timings: one plain pass of Python's csv module over the files of a
feed that fare-tool import-gtfs reads, every field of every row decoded, nothing kept.

    bench/gtfs_csvpass.py FEED        (a folder or a .zip)
"""
import csv
import io
import os
import sys
import zipfile

FILES = ["routes.txt", "routes_jp.txt", "trips.txt", "stop_times.txt", "stops.txt",
         "fare_attributes.txt", "fare_rules.txt", "translations.txt"]


def main():
    feed = sys.argv[1]
    rows = 0
    if zipfile.is_zipfile(feed):
        with zipfile.ZipFile(feed) as z:
            names = set(z.namelist())
            for name in FILES:
                if name in names:
                    with z.open(name) as member:
                        text = io.TextIOWrapper(member, encoding="utf-8-sig", newline="")
                        rows += sum(1 for _ in csv.reader(text))
    else:
        for name in FILES:
            path = os.path.join(feed, name)
            if os.path.exists(path):
                with open(path, encoding="utf-8-sig", newline="") as f:
                    rows += sum(1 for _ in csv.reader(f))
    print(rows, "rows")


if __name__ == "__main__":
    main()
