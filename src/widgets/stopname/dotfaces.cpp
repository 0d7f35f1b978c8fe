#include "widgets/stopname/dotfaces.h"

#include "widgets/stopname/jiscode.h"

#include <QFileInfo>

#include <cstdio>
#include <future>

namespace {

using glyphrules::GlyphFace;

QString faceFile(const QString& folder, const char* name) {
    const QString base = folder + u'/' + QLatin1StringView(name);
    for (const QString& path : {base + QStringLiteral(".pcf.gz"), base + QStringLiteral(".pcf")})
        if (QFileInfo(path).isFile()) return path;
    return {};
}

// Every dot gains one on its left, except where that would close a one-dot gap: the rule by
// which the bold Gothic 16-dot face follows the regular one.
DotGlyph emboldened(const DotGlyph& regular) {
    DotGlyph bold = regular;
    for (int y = 0; y < regular.height; ++y)
        for (int x = 0; x + 1 < regular.width; ++x)
            if (regular.lit(x + 1, y) && !(x > 0 && regular.lit(x - 1, y)))
                bold.dots[size_t(y * bold.width + x)] = 1;
    return bold;
}

}  // namespace

const DotFaces& DotFaces::installed() {
    static const DotFaces faces(systemFolder());
    return faces;
}

void DotFaces::openInstalledInBackground() {
    // Kept to the exit, whose wait for it keeps the faces from being torn down while the
    // thread is still making them.
    static const std::future<void> opening =
        std::async(std::launch::async, [] { static_cast<void>(installed()); });
}

QString DotFaces::systemFolder() { return QStringLiteral("/usr/share/fonts/X11/misc"); }

DotFaces::DotFaces(const QString& folder) {
    const char* names[2][2] = {{"shnmk16", "shnmk16b"}, {"shnmk16min", "shnmk16minb"}};
    for (int f = 0; f < 2; ++f)
        for (int b = 0; b < 2; ++b)
            m_faces[f][b] = std::make_unique<PcfFace>(faceFile(folder, names[f][b]));
    m_jisX0213 = std::make_unique<PcfFace>(faceFile(folder, "jiskan16-2004-1"));
    m_halfWidth[0] = std::make_unique<PcfFace>(faceFile(folder, "shnm8x16r"));
    m_halfWidth[1] = std::make_unique<PcfFace>(faceFile(folder, "shnm8x16rb"));
    m_latin1[0] = std::make_unique<PcfFace>(faceFile(folder, "shnm8x16a"));
    m_latin1[1] = std::make_unique<PcfFace>(faceFile(folder, "shnm8x16ab"));
    if (!hasJisX0208Faces())
        std::fputs(
            "FB24: 16ドットの停名フォント (xfonts-shinonome の shnmk16) が見つかりません。"
            "停名はアウトラインフォントで表示します。\n",
            stderr);
    else if (!hasHalfWidthFace())
        std::fputs(
            "FB24: 半角の16ドットフォント (xfonts-shinonome の shnm8x16r) が見つかりません。"
            "半角の英数字とカナはアウトラインフォントで表示します。\n",
            stderr);
    if (!hasJisX0213Face())
        std::fputs(
            "FB24: JIS X 0213 の16ドットフォント (xfonts-jisx0213 の jiskan16-2004-1) が"
            "見つかりません。JIS X 0208 にない文字はアウトラインフォントで表示します。\n",
            stderr);
}

bool DotFaces::hasJisX0208Faces() const {
    return m_faces[0][0]->isOpen() || m_faces[1][0]->isOpen();
}

const PcfFace& DotFaces::jisX0208Face(GlyphFace face, bool bold) const {
    const int f = face == GlyphFace::Mincho ? 1 : 0;
    // A face that is missing borrows the other design rather than the outline faces.
    if (m_faces[f][bold]->isOpen()) return *m_faces[f][bold];
    if (m_faces[f][0]->isOpen()) return *m_faces[f][0];
    if (m_faces[1 - f][bold]->isOpen()) return *m_faces[1 - f][bold];
    return *m_faces[1 - f][0];
}

std::optional<DotGlyph> DotFaces::halfWidthGlyph(char32_t ch, bool bold) const {
    // JIS X 0201 has ¥ where ASCII has the backslash, and no tilde.
    const std::unique_ptr<PcfFace>* faces = m_halfWidth;
    uint32_t code = ch == U'\\' ? 0x5C : jiscode::jisX0201(ch);
    if (ch == U'~') {
        faces = m_latin1;
        code = 0x7E;
    }
    if (code == 0) return std::nullopt;
    // The bold half-width face widens to the right, unlike the full-width ones; without it a
    // bold cell takes the regular dots.
    return (faces[bold]->isOpen() ? faces[bold] : faces[0])->glyph(code);
}

std::optional<DotGlyph> DotFaces::glyph(char32_t ch, GlyphFace face, bool bold) const {
    if (auto g = halfWidthGlyph(ch, bold)) return g;
    if (const uint16_t code = jiscode::jisX0208(ch); code != 0) {
        const PcfFace& pcf = jisX0208Face(face, bold);
        if (auto g = pcf.glyph(code)) {
            const bool boldDrawn = &pcf == m_faces[0][1].get() || &pcf == m_faces[1][1].get();
            return bold && !boldDrawn ? emboldened(*g) : *g;
        }
    }
    if (const uint16_t code = jiscode::jisX0213Plane1(ch); code != 0) {
        if (auto g = m_jisX0213->glyph(code)) return bold ? emboldened(*g) : *g;
    }
    return std::nullopt;
}
