/*
 * Decides how a cell is drawn from its text and the font mode alone, keeping no state.
 * verticalForm() matches the cell as a whole, whereas faceFor() takes the code from
 * firstCharCode() and compares it with code ranges. familyFor() then turns the chosen face into a
 * font family name.
 */
#include "widgets/stopname/glyphrules.h"

#include "platform/cp932.h"
#include "platform/fontfaces.h"

#include <QByteArray>

namespace glyphrules {

namespace {

// Drawn as they are, but on their side: their horizontal forms point or open sideways.
// Each is one UTF-16 unit.
constexpr char16_t kTransposed[] = u"（）『』〔〕「」［］＜＞｛｝〈〉《》【】～＝→←⇒⇔";

// There is no upper bound: every double-byte code from here up counts as kanji.
constexpr int kFirstKanji = 0x889F;
constexpr int kFirstAlnum = 0x824F;  // "０"
constexpr int kLastAlnum = 0x829A;   // "ｚ"

}  // namespace

VerticalForm verticalForm(const QString& cell, int16_t fontMode) {
    if (cell == u"ー") return {QStringLiteral("丨"), 0, 0, false};
    if (cell == u"申" || cell == u"山") {
        // The display nudges these two one dot right under the two Gothic-for-kanji choices.
        const auto choice = static_cast<FontChoice>(fontMode);
        const bool shifted = choice == FontChoice::Gothic || choice == FontChoice::KanjiGothic;
        return {cell, shifted ? 1 : 0, 0, false};
    }
    // The size test matters because only the first unit is looked up in the list.
    if (cell.size() == 1 && QStringView(kTransposed).contains(cell[0])) return {cell, 0, 0, true};
    if (cell == u"。" || cell == u"、") return {cell, 10, -10, false};
    return {cell, 0, 0, false};
}

int firstCharCode(const QString& text) {
    const QByteArray bytes = cp932::encode(text);
    if (bytes.isEmpty()) return 0;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    // A lead byte with nothing after it is returned as a single byte.
    if (cp932::isLeadByte(lead) && bytes.size() >= 2)
        return lead * 256 + static_cast<unsigned char>(bytes[1]);
    return lead;
}

GlyphFace faceFor(const QString& text, int16_t fontMode) {
    const int code = firstCharCode(text);
    const bool doubleByte = code > 0xFF;
    // ゴ is 0x8353, below kFirstKanji, so KanjiGothic gives it Mincho. Single bytes go with the
    // kanji, as does empty text, whose code is 0.
    const bool kanjiOrSingle = !doubleByte || code >= kFirstKanji;
    switch (static_cast<FontChoice>(fontMode)) {
    case FontChoice::Mincho: return GlyphFace::Mincho;
    case FontChoice::KanjiGothic: return kanjiOrSingle ? GlyphFace::Gothic : GlyphFace::Mincho;
    case FontChoice::KanjiMincho: return kanjiOrSingle ? GlyphFace::Mincho : GlyphFace::Gothic;
    case FontChoice::AlnumGothic:
        return doubleByte && code >= kFirstAlnum && code <= kLastAlnum ? GlyphFace::Gothic
                                                                       : GlyphFace::Mincho;
    case FontChoice::Gothic: break;
    }
    // Reached by Gothic and by any mode outside the enumeration, which matches no case.
    return GlyphFace::Gothic;
}

QString familyFor(GlyphFace face) {
    return fontfaces::familyFor(face == GlyphFace::Gothic ? fontfaces::kGothic
                                                          : fontfaces::kMincho);
}

}  // namespace glyphrules
