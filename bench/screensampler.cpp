// Watches a part of an Xvfb screen from outside the program, through the framebuffer file
// that Xvfb keeps with -fbdir (an XWD image the server draws into directly). Reading it costs
// microseconds, where a screenshot through the X server costs tens of milliseconds, so the
// watch sees every frame the program puts on the screen.
//
//   screen-sampler moves FB X Y W H SECONDS
//     Counts how often the rectangle changes over SECONDS, sampling about every 0.5 ms. A
//     change counts once the new picture has stood for two samples in a row, so a sample
//     taken while the server was still drawing does not count twice. Prints
//       moves=<changes> seconds=<SECONDS> samples=<samples taken>
//       shown_moves=<changes to or from a picture with something in it>
//       shown_s=<seconds the rectangle had something in it> median_ms=<between two changes>
//       pace_px_s=<how far the picture moved up or down a second while it showed something>
//     The pace sums, at each change, the vertical shift that matches the new picture to the
//     one before (a change that matches at no shift, such as a new start, adds nothing).
//     A rectangle of one colour throughout counts as empty: the shown figures leave out the
//     stretches where nothing can move in it (a pause, an empty window).
//   screen-sampler first-paint FB TIMEOUT_MS X,Y,LO,HI [X,Y,LO,HI...] -- COMMAND [ARG...]
//     Starts COMMAND and prints, for each pixel in the order given, the milliseconds until it
//     has a grey level (0..255) from LO to HI, on one line; then ends the command (SIGTERM)
//     once every pixel has shown. Exit status 1 on a timeout. The command gets the clock's
//     reading at its start (CLOCK_MONOTONIC, nanoseconds) in BENCH_EXEC_NS, so it can stamp
//     its own steps from the same start.
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The XWD header's fields are big-endian 32-bit words; these are the ones needed.
enum HeaderWord {
    kHeaderSize = 0,
    kWidth = 4,
    kHeight = 5,
    kBitsPerPixel = 11,
    kBytesPerLine = 12,
    kColorCount = 19,
};
constexpr std::size_t kColorEntryBytes = 12;

struct Framebuffer {
    const unsigned char* pixels = nullptr;
    std::size_t bytesPerLine = 0;
    int width = 0;
    int height = 0;
};

uint32_t word(const unsigned char* header, int index) {
    const unsigned char* p = header + 4 * index;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool mapFramebuffer(const char* path, Framebuffer& fb) {
    const int fd = open(path, O_RDONLY);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) return false;
    void* mapped = mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
    close(fd);
    if (mapped == MAP_FAILED) return false;
    const auto* bytes = static_cast<const unsigned char*>(mapped);
    if (word(bytes, kBitsPerPixel) != 32) {
        std::fprintf(stderr, "screen-sampler: needs a 24-bit screen (32 bits a pixel)\n");
        return false;
    }
    fb.pixels = bytes + word(bytes, kHeaderSize) + word(bytes, kColorCount) * kColorEntryBytes;
    fb.bytesPerLine = word(bytes, kBytesPerLine);
    fb.width = int(word(bytes, kWidth));
    fb.height = int(word(bytes, kHeight));
    return true;
}

std::vector<unsigned char> copyRect(const Framebuffer& fb, int x, int y, int w, int h) {
    std::vector<unsigned char> out(std::size_t(w) * std::size_t(h) * 4);
    for (int row = 0; row < h; ++row)
        std::memcpy(out.data() + std::size_t(row) * std::size_t(w) * 4,
                    fb.pixels + std::size_t(y + row) * fb.bytesPerLine + std::size_t(x) * 4,
                    std::size_t(w) * 4);
    return out;
}

// The server's pixels are blue, green, red, unused.
int greyAt(const Framebuffer& fb, int x, int y) {
    const unsigned char* p = fb.pixels + std::size_t(y) * fb.bytesPerLine + std::size_t(x) * 4;
    return (299 * p[2] + 587 * p[1] + 114 * p[0] + 500) / 1000;
}

// Whether every pixel has the colour of the first.
bool isEmpty(const std::vector<unsigned char>& picture) {
    for (std::size_t i = 4; i < picture.size(); i += 4)
        if (std::memcmp(&picture[i], picture.data(), 3) != 0) return false;
    return true;
}

// How far the picture moved up (positive) or down between two samples of a w × h rectangle: the
// shift at which the fewest pixels differ, if it makes them almost all agree; 0 otherwise.
int verticalShift(const std::vector<unsigned char>& before, const std::vector<unsigned char>& after,
                  int w, int h) {
    const int most = h / 4;
    const auto row = [w](const std::vector<unsigned char>& p, int r) {
        return p.data() + std::size_t(r) * std::size_t(w) * 4;
    };
    int best = 0;
    long bestDiffering = -1;
    long compared = 0;
    for (int dy = -most; dy <= most; ++dy) {
        if (dy == 0) continue;
        long differing = 0;
        long pixels = 0;
        for (int r = 0; r < h; ++r) {
            const int from = r + dy;  // moved up by dy: row r now shows what row r + dy showed
            if (from < 0 || from >= h) continue;
            for (int c = 0; c < w; ++c) {
                ++pixels;
                if (std::memcmp(row(after, r) + c * 4, row(before, from) + c * 4, 3) != 0)
                    ++differing;
            }
        }
        if (bestDiffering < 0 || differing < bestDiffering) {
            bestDiffering = differing;
            best = dy;
            compared = pixels;
        }
    }
    return compared > 0 && bestDiffering * 50 <= compared ? best : 0;
}

int countMoves(const Framebuffer& fb, int x, int y, int w, int h, double seconds) {
    const auto interval = std::chrono::microseconds(500);
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    std::vector<unsigned char> counted = copyRect(fb, x, y, w, h);
    std::vector<unsigned char> previous = counted;
    long samples = 1;
    int moves = 0;
    int shownMoves = 0;
    double shownSeconds = 0;
    long movedPixels = 0;
    std::vector<double> gapsMs;
    Clock::time_point lastSample = Clock::now();
    Clock::time_point lastMove{};
    while (Clock::now() < end) {
        std::this_thread::sleep_for(interval);
        std::vector<unsigned char> now = copyRect(fb, x, y, w, h);
        const Clock::time_point at = Clock::now();
        ++samples;
        if (!isEmpty(previous))
            shownSeconds += std::chrono::duration<double>(at - lastSample).count();
        lastSample = at;
        if (now == previous && now != counted) {
            if (moves > 0)
                gapsMs.push_back(std::chrono::duration<double, std::milli>(at - lastMove).count());
            lastMove = at;
            ++moves;
            if (!isEmpty(now) || !isEmpty(counted)) {
                ++shownMoves;
                movedPixels += std::abs(verticalShift(counted, now, w, h));
            }
            counted = now;
        }
        previous = std::move(now);
    }
    std::sort(gapsMs.begin(), gapsMs.end());
    const double median = gapsMs.empty() ? 0.0 : gapsMs[gapsMs.size() / 2];
    std::printf(
        "moves=%d seconds=%g samples=%ld shown_moves=%d shown_s=%.3f median_ms=%.2f "
        "pace_px_s=%.1f\n",
        moves, seconds, samples, shownMoves, shownSeconds, median,
        shownSeconds > 0 ? double(movedPixels) / shownSeconds : 0.0);
    return 0;
}

struct Watch {
    int x = 0, y = 0, lo = 0, hi = 0;
    double ms = -1;  // when it showed; −1 until then
};

int firstPaint(const Framebuffer& fb, std::vector<Watch> watches, int timeoutMs, char** command) {
    for (const Watch& w : watches) {
        const int before = greyAt(fb, w.x, w.y);
        if (before >= w.lo && before <= w.hi) {
            std::fprintf(stderr, "screen-sampler: (%d, %d) shows the paint before the start\n", w.x,
                         w.y);
            return 2;
        }
    }
    const auto start = Clock::now();
    timespec at{};
    clock_gettime(CLOCK_MONOTONIC, &at);
    const std::string execNs = std::to_string(int64_t(at.tv_sec) * 1000000000 + at.tv_nsec);
    const pid_t child = fork();
    if (child == 0) {
        // The times are the only output: the command's own goes nowhere.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        setenv("BENCH_EXEC_NS", execNs.c_str(), 1);
        execvp(command[0], command);
        _exit(127);
    }
    if (child < 0) return 2;
    int status = 1;
    bool ended = false;
    size_t shown = 0;
    for (;;) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        for (Watch& w : watches) {
            if (w.ms >= 0) continue;
            const int grey = greyAt(fb, w.x, w.y);
            if (grey >= w.lo && grey <= w.hi) {
                w.ms = ms;
                ++shown;
            }
        }
        if (shown == watches.size()) {
            for (size_t i = 0; i < watches.size(); ++i)
                std::printf("%s%.1f", i ? " " : "", watches[i].ms);
            std::printf("\n");
            status = 0;
            break;
        }
        ended = waitpid(child, nullptr, WNOHANG) == child;
        if (ended || ms > timeoutMs) break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!ended) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    return status;
}

int usage() {
    std::fprintf(stderr,
                 "usage: screen-sampler moves FB X Y W H SECONDS\n"
                 "       screen-sampler first-paint FB TIMEOUT_MS X,Y,LO,HI [X,Y,LO,HI...] -- "
                 "COMMAND [ARG...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string mode = argv[1];
    Framebuffer fb;
    if (!mapFramebuffer(argv[2], fb)) {
        std::fprintf(stderr, "screen-sampler: cannot read the framebuffer %s\n", argv[2]);
        return 2;
    }
    const auto inside = [&](int x, int y, int w, int h) {
        return x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= fb.width && y + h <= fb.height;
    };
    if (mode == "moves" && argc == 8) {
        const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
        const int w = std::atoi(argv[5]), h = std::atoi(argv[6]);
        if (!inside(x, y, w, h)) return usage();
        return countMoves(fb, x, y, w, h, std::atof(argv[7]));
    }
    if (mode == "first-paint" && argc >= 7) {
        const int timeoutMs = std::atoi(argv[3]);
        std::vector<Watch> watches;
        int i = 4;
        for (; i < argc && std::string(argv[i]) != "--"; ++i) {
            Watch w;
            if (std::sscanf(argv[i], "%d,%d,%d,%d", &w.x, &w.y, &w.lo, &w.hi) != 4 ||
                !inside(w.x, w.y, 1, 1))
                return usage();
            watches.push_back(w);
        }
        if (watches.empty() || i + 1 >= argc) return usage();
        return firstPaint(fb, std::move(watches), timeoutMs, argv + i + 1);
    }
    return usage();
}
