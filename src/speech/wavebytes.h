#pragma once
// A RIFF WAVE file in memory of 16-bit mono samples, the form the mixer's buffer channels
// take (MciDevice::playBuffer).
//   monoWave({}, 22050).size() == 44  // the header alone: a valid, silent file
#include <QByteArray>

#include <cstdint>
#include <vector>

QByteArray monoWave(const std::vector<int16_t>& samples, int sampleRate);
