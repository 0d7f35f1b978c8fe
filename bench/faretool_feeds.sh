#!/usr/bin/env bash
# Memory and time of fare-tool on zip feeds that are mostly air: the small feed of the tests
# with its stop_times.txt replaced by
#   declared-1g  a member whose central directory declares 1 GiB (its data is the real 400 B)
#   zeros-1g     1 GiB of zeros, declared as such (about 1 MB zipped)
#   rows-30m     30 MB of rows of one trip (the zip bomb that took 38 s and 976 MB before)
#   rows-250m    250 MB of rows of one trip (681 MB before)
#   stored-300m  300 MB of rows of one trip, stored without packing, so no ratio stops it
#   others-300m  300 MB of rows of eleven million trips trips.txt does not have, stored
# Each line: the case, the zip's size, fare-tool's exit code, wall time and peak memory
# (GNU time's maximum resident set size), and its message.
# usage: bench/faretool_feeds.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import struct, sys, zipfile, zlib
work = sys.argv[1]
small = {
    "routes.txt": "route_id,route_long_name\nR1,汐風線\n",
    "trips.txt": "route_id,service_id,trip_id\nR1,weekday,T1\n",
    "stops.txt": "stop_id,stop_name,zone_id\nS1,汐風駅前,Z1\nS2,本町,Z2\n",
    "fare_attributes.txt": "fare_id,price,currency_type\nF,170,JPY\n",
    "fare_rules.txt": "fare_id,route_id,origin_id,destination_id\nF,R1,,\n",
}
header = b"trip_id,stop_id,stop_sequence,arrival_time,departure_time\n"
row = b"T1,S1,1,08:00:00,08:00:00\n"

def write(name, times, packing=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(f"{work}/{name}.zip", "w", packing) as z:
        for n, text in small.items():
            z.writestr(n, text)
        with z.open("stop_times.txt", "w", force_zip64=True) as m:
            for piece in times:
                m.write(piece)

def rows(total):
    yield header
    block = row * (1 << 16)
    left = total - len(header)
    while left > 0:
        yield block[:left]
        left -= len(block)

write("declared-1g", [header, row * 10])
write("zeros-1g", (b"\0" * (1 << 24) for _ in range(64)))
write("rows-30m", rows(30_000_000))
write("rows-250m", rows(250_000_000))
write("stored-300m", rows(300_000_000), zipfile.ZIP_STORED)

def others(total):
    yield header
    left = total - len(header)
    trip = 0
    while left > 0:
        block = b"".join(b"X%d,S1,1,08:00:00,08:00:00\n" % (trip + k) for k in range(1 << 14))
        trip += 1 << 14
        yield block[:left]
        left -= len(block)

write("others-300m", others(300_000_000), zipfile.ZIP_STORED)

# declared-1g: the uncompressed size set to 1 GiB in the local and central headers.
data = bytearray(open(f"{work}/declared-1g.zip", "rb").read())
name = b"stop_times.txt"
at = 0
while (at := data.find(b"PK", at)) >= 0:
    if data[at + 2:at + 4] == b"\x01\x02" and data[at + 46:at + 46 + len(name)] == name:
        struct.pack_into("<I", data, at + 24, 1 << 30)
    elif data[at + 2:at + 4] == b"\x03\x04" and data[at + 30:at + 30 + len(name)] == name:
        struct.pack_into("<I", data, at + 22, 1 << 30)
    at += 2
open(f"{work}/declared-1g.zip", "wb").write(data)
PY

for case in declared-1g zeros-1g rows-30m rows-250m stored-300m others-300m; do
    zip="$work/$case.zip"
    set +e
    /usr/bin/time -f "%e s, %M KB" -o "$work/time" \
        "$build/fare-tool" import-gtfs "$zip" --route R1 --number 1 --out "$work" --force \
        >"$work/out" 2>"$work/err"
    code=$?
    set -e
    echo "$case: $(stat -c %s "$zip") bytes zipped, exit $code, $(tail -1 "$work/time")"
    sed "s|$work/||" "$work/err" | head -2 | sed 's/^/    /'
done
