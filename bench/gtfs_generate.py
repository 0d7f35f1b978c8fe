#!/usr/bin/env python3
"""Writes a made-up GTFS-JP feed of a chosen size, for timing fare-tool import-gtfs.

    bench/gtfs_generate.py OUT_DIR ROUTES [--stops 49] [--trips 100] [--zip FEED.zip]
                           [--shuffle] [--wide]

Every route has STOPS stops of its own, each in a zone of its own, and TRIPS trips calling at
all of them; stop_times.txt has ROUTES x TRIPS x STOPS rows (100 routes: 490,000 rows, 1000:
4.9 million), sorted by trip as producers write it, or in random order with --shuffle.
fare_rules.txt gives every stop pair of every route a fare (one row each: 1,176 a route) by fare
sections of three stops, 170 yen within a section and 30 yen more for each section passed, so a
route's 48 boarding stops need 17 ticket numbers by fare boundary; fare_attributes.txt has the
prices, translations.txt (older layout) a reading for every stop. With --wide stop_times.txt
carries the ten columns a real feed has (stop_headsign, pickup_type, ...) instead of five, so
it is about twice the bytes.
"""
import argparse
import os
import random
import zipfile


def main():
    p = argparse.ArgumentParser()
    p.add_argument("out")
    p.add_argument("routes", type=int)
    p.add_argument("--stops", type=int, default=49)
    p.add_argument("--trips", type=int, default=100)
    p.add_argument("--zip")
    p.add_argument("--shuffle", action="store_true")
    p.add_argument("--wide", action="store_true")
    a = p.parse_args()
    os.makedirs(a.out, exist_ok=True)

    def path(name):
        return os.path.join(a.out, name)

    with open(path("agency.txt"), "w", encoding="utf-8") as f:
        f.write("agency_id,agency_name,agency_url,agency_timezone\n")
        f.write("A,汐風交通,https://example.invalid/,Asia/Tokyo\n")
    with open(path("routes.txt"), "w", encoding="utf-8") as f:
        f.write("route_id,agency_id,route_short_name,route_long_name,route_type\n")
        for r in range(a.routes):
            f.write(f"R{r:05d},A,{r + 1},汐風{r + 1}号線,3\n")
    with open(path("stops.txt"), "w", encoding="utf-8") as f, \
            open(path("translations.txt"), "w", encoding="utf-8") as t:
        f.write("stop_id,stop_name,stop_lat,stop_lon,zone_id\n")
        t.write("trans_id,lang,translation\n")
        for r in range(a.routes):
            for s in range(a.stops):
                f.write(f"S{r:05d}_{s:03d},汐風{r + 1}線{s + 1}番,42.0,141.0,Z{r:05d}_{s:03d}\n")
                t.write(f"汐風{r + 1}線{s + 1}番,ja-Hrkt,しおかぜ{r + 1}せん{s + 1}ばん\n")
    prices = [170 + 30 * k for k in range(a.stops)]
    with open(path("fare_attributes.txt"), "w", encoding="utf-8") as f:
        f.write("fare_id,price,currency_type,payment_method,transfers\n")
        for price in prices:
            f.write(f"F{price},{price},JPY,0,0\n")
    with open(path("fare_rules.txt"), "w", encoding="utf-8") as f:
        f.write("fare_id,route_id,origin_id,destination_id,contains_id\n")
        for r in range(a.routes):
            for i in range(a.stops):
                for k in range(i + 1, a.stops):
                    price = prices[k // 3 - i // 3]
                    f.write(f"F{price},R{r:05d},Z{r:05d}_{i:03d},Z{r:05d}_{k:03d},\n")
    with open(path("trips.txt"), "w", encoding="utf-8") as f:
        f.write("route_id,service_id,trip_id,trip_headsign\n")
        for r in range(a.routes):
            for t in range(a.trips):
                f.write(f"R{r:05d},daily,T{r:05d}_{t:04d},汐風{r + 1}線{a.stops}番\n")

    def rows():
        for r in range(a.routes):
            for t in range(a.trips):
                for s in range(a.stops):
                    minute = 6 * 60 + t * 5 + s * 2
                    clock = f"{minute // 60:02d}:{minute % 60:02d}:00"
                    if a.wide:
                        pickup = 1 if s == a.stops - 1 else 0
                        yield (f"T{r:05d}_{t:04d},{clock},{clock},S{r:05d}_{s:03d},{s + 1},,"
                               f"{pickup},0,,1\n")
                    else:
                        yield f"T{r:05d}_{t:04d},{clock},{clock},S{r:05d}_{s:03d},{s + 1}\n"

    with open(path("stop_times.txt"), "w", encoding="utf-8") as f:
        if a.wide:
            f.write("trip_id,arrival_time,departure_time,stop_id,stop_sequence,stop_headsign,"
                    "pickup_type,drop_off_type,shape_dist_traveled,timepoint\n")
        else:
            f.write("trip_id,arrival_time,departure_time,stop_id,stop_sequence\n")
        if a.shuffle:
            lines = list(rows())
            random.Random(29).shuffle(lines)
            f.writelines(lines)
        else:
            for line in rows():
                f.write(line)

    if a.zip:
        with zipfile.ZipFile(a.zip, "w", zipfile.ZIP_DEFLATED) as z:
            for name in sorted(os.listdir(a.out)):
                z.write(path(name), name)


if __name__ == "__main__":
    main()
