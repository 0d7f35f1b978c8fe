/*
 * Builds the whole file front to back in one buffer reserved at its final size, each number
 * written little-endian whatever the machine's own byte order.
 */
#include "speech/wavebytes.h"

#include <QtEndian>

namespace {

void append32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void append16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

}  // namespace

QByteArray monoWave(const std::vector<int16_t>& samples, int sampleRate) {
    const auto dataBytes = quint32(samples.size() * sizeof(int16_t));
    QByteArray out;
    out.reserve(qsizetype(44 + dataBytes));
    out.append("RIFF", 4);
    // The RIFF size counts what follows it: the 36 header bytes left and the samples, so two
    // samples give 40 in a file of 48.
    append32(out, 36 + dataBytes);
    out.append("WAVEfmt ", 8);
    append32(out, 16);
    append16(out, 1);  // PCM
    append16(out, 1);  // mono
    append32(out, quint32(sampleRate));
    append32(out, quint32(sampleRate) * 2);
    append16(out, 2);
    append16(out, 16);
    out.append("data", 4);
    append32(out, dataBytes);
    for (int16_t s : samples) append16(out, quint16(s));
    return out;
}
