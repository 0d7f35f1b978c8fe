#pragma once
// One bitmap face read from an X11 PCF file (gzipped or not) through FreeType: its single
// strike and its own character codes, which for the Japanese 16-dot faces are JIS row × 256 +
// cell (0x3158 is 駅). The glyphs are the face's hand-drawn dots, taken as they are.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct FT_FaceRec_;

struct DotGlyph {
    int left = 0;  // columns from the character cell's left edge to the bitmap's
    int top = 0;   // rows from the character cell's top (the ascent line) to the bitmap's
    int width = 0;
    int height = 0;
    int advance = 0;            // columns to the next character's cell
    std::vector<uint8_t> dots;  // width × height, row by row, 1 for a black dot

    bool lit(int x, int y) const { return dots[size_t(y * width + x)] != 0; }
};

class PcfFace final {
public:
    // An unreadable or missing file gives a face that has no glyphs (isOpen() false).
    explicit PcfFace(const QString& path);
    ~PcfFace();
    PcfFace(const PcfFace&) = delete;
    PcfFace& operator=(const PcfFace&) = delete;

    bool isOpen() const { return m_face != nullptr; }
    // The glyph the face has for one of its own codes; none when it has no glyph there.
    std::optional<DotGlyph> glyph(uint32_t code) const;

private:
    QByteArray m_data;  // the face's file, unpacked; FreeType reads from it
    FT_FaceRec_* m_face = nullptr;
    int m_ascent = 0;
};
