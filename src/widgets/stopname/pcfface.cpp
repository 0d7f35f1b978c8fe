#include "widgets/stopname/pcfface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <zlib.h>

#include <mutex>

namespace {

// One FreeType library for every face of the process; faces are opened once and kept. FreeType
// lets one thread at a time open or close faces of a library (the installed faces are opened
// on a thread of their own); each face is then read by one thread at a time.
std::mutex g_libraryMutex;

FT_Library library() {
    static const FT_Library lib = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return lib;
}

// The whole file, unpacked when gzipped. FreeType reads a gzipped face through a stream that
// unpacks from the start again at each backward seek, which made every glyph cost a third of
// a millisecond; from memory a glyph costs next to nothing.
QByteArray readUnpacked(const QString& path) {
    QByteArray data;
    gzFile file = gzopen(path.toLocal8Bit().constData(), "rb");
    if (file == nullptr) return data;
    char buffer[65536];
    for (int n; (n = gzread(file, buffer, sizeof buffer)) > 0;) data.append(buffer, n);
    gzclose(file);
    return data;
}

}  // namespace

PcfFace::PcfFace(const QString& path) {
    if (path.isEmpty()) return;
    m_data = readUnpacked(path);
    std::lock_guard lock(g_libraryMutex);
    FT_Library lib = library();
    FT_Face face = nullptr;
    if (lib == nullptr || m_data.isEmpty() ||
        FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(m_data.constData()),
                           FT_Long(m_data.size()), 0, &face) != 0) {
        m_data.clear();
        return;
    }
    // A PCF face has one strike and one charmap, which FreeType leaves unselected when its
    // encoding is not Unicode.
    if (face->num_fixed_sizes < 1 || face->num_charmaps < 1 || FT_Select_Size(face, 0) != 0 ||
        FT_Set_Charmap(face, face->charmaps[0]) != 0) {
        FT_Done_Face(face);
        m_data.clear();
        return;
    }
    m_face = face;
    m_ascent = int(face->size->metrics.ascender >> 6);
}

PcfFace::~PcfFace() {
    std::lock_guard lock(g_libraryMutex);
    if (m_face != nullptr) FT_Done_Face(m_face);
}

std::optional<DotGlyph> PcfFace::glyph(uint32_t code) const {
    if (m_face == nullptr) return std::nullopt;
    const FT_UInt index = FT_Get_Char_Index(m_face, code);
    if (index == 0) return std::nullopt;
    if (FT_Load_Glyph(m_face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return std::nullopt;
    const FT_GlyphSlot slot = m_face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.rows > 0) return std::nullopt;
    DotGlyph g;
    g.left = slot->bitmap_left;
    g.top = m_ascent - slot->bitmap_top;
    g.width = int(bitmap.width);
    g.height = int(bitmap.rows);
    g.advance = int(slot->advance.x >> 6);
    g.dots.resize(size_t(g.width) * size_t(g.height));
    for (int y = 0; y < g.height; ++y) {
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        for (int x = 0; x < g.width; ++x)
            g.dots[size_t(y * g.width + x)] = (row[x / 8] >> (7 - x % 8)) & 1;
    }
    return g;
}
