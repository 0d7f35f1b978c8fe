#pragma once
// Settings files laid out by hand, field by field in the file's order, so that tests of the
// codec and of the whole program compare against bytes the codec did not make. A text is
// its uint16 byte count and its code page 932 bytes.
#include "settings/setting.h"
#include "settings/settingsrecords.h"

#include <QByteArray>
#include <QString>

#include <functional>

class LaidBytes {
public:
    LaidBytes& i16(int16_t value);
    LaidBytes& i32(int32_t value);
    LaidBytes& text(const QString& text);
    LaidBytes& raw(const QByteArray& bytes);
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// A distinct, long Japanese path for every text setting; FixedDate is a date.
QString samplePath(Setting setting);

// A file whose every field differs from the first run's, with values every control takes:
// individual user panels, the information values in late cells, font mode 4, the preview
// on with a fixed date, the panel folded out at (150, 200) px with the keypad behind, the
// board at (30, 45) px, 17 custom colours and a format per cell. Texts come from `text`.
QByteArray laySampleFile(const std::function<QString(Setting)>& text = samplePath,
                         int16_t cellCount = 24);
// The same sample as records.
SettingsRecords sampleRecords(const std::function<QString(Setting)>& text = samplePath);

// Cell i's sample format (i = 1..24), within what a three-digit cell takes.
DegitFormatEntry sampleFormat(int cell);
int32_t sampleCustomColor(int index);
