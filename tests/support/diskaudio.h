#pragma once
// Playback tests through SDL's disk audio driver: DiskAudio gives each test a recording file
// of its own, and Recording reads back what the mixer wrote. The device must be gone before
// the file is read, as closing the audio device ends the recording.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <numbers>
#include <vector>

// What SDL's disk driver wrote: the mixer's 16-bit stereo frames at 44100 Hz.
class Recording {
public:
    static constexpr int kRate = 44100;

    explicit Recording(const QByteArray& raw) {
        const auto* samples = reinterpret_cast<const int16_t*>(raw.constData());
        for (qsizetype i = 0; i + 1 < raw.size() / 2; i += 2) m_left.push_back(samples[i]);
    }
    std::size_t frames() const { return m_left.size(); }
    std::size_t loudFrames(int threshold) const {
        std::size_t n = 0;
        for (int16_t s : m_left) n += std::abs(int(s)) >= threshold;
        return n;
    }
    // The frames from the first to the last one at least at threshold; 0 when none is.
    std::size_t soundingSpan(int threshold) const {
        std::size_t first = m_left.size(), last = 0;
        for (std::size_t i = 0; i < m_left.size(); ++i) {
            if (std::abs(int(m_left[i])) < threshold) continue;
            if (first == m_left.size()) first = i;
            last = i;
        }
        return first == m_left.size() ? 0 : last - first + 1;
    }
    // The amplitude of one frequency in frames [start, start + count), by Goertzel's method.
    double amplitude(std::size_t start, std::size_t count, double hz) const {
        const double w = 2 * std::numbers::pi * hz / kRate;
        double s1 = 0, s2 = 0;
        for (std::size_t i = start; i < start + count && i < m_left.size(); ++i) {
            const double s = m_left[i] + 2 * std::cos(w) * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        return 2 * std::sqrt(s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2) / double(count);
    }
    // How many windows of 2048 frames hold each of the frequencies at least at amplitude.
    int windowsWithAll(std::initializer_list<double> hz, double amplitudeAtLeast) const {
        constexpr std::size_t kWindow = 2048;
        int n = 0;
        for (std::size_t start = 0; start + kWindow <= m_left.size(); start += kWindow) {
            bool all = true;
            for (double f : hz) all = all && amplitude(start, kWindow, f) >= amplitudeAtLeast;
            n += all;
        }
        return n;
    }

private:
    std::vector<int16_t> m_left;
};

class DiskAudio : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_output = m_dir.filePath(QStringLiteral("out.raw"));
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(m_output));
    }
    void TearDown() override {
        qputenv("SDL_AUDIODRIVER", "dummy");
        qunsetenv("SDL_DISKAUDIOFILE");
    }
    Recording recording() const {
        QFile f(m_output);
        return Recording(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }

    QTemporaryDir m_dir;
    QString m_output;
};
