#pragma once
// The hand-drawn 16-dot faces the stop-name strip takes its dots from, loaded once: the
// Shinonome JIS X 0208 faces in Gothic and Mincho, regular and bold (xfonts-shinonome), for
// the characters JIS X 0208 lacks (①, 﨑, 丨...) the JIS X 0213 plane 1 face jiskan16
// (xfonts-jisx0213), which has one design for both faces, and for the half-width characters
// (digits, Latin letters, half-width kana) Shinonome's 8 × 16 JIS X 0201 faces, regular and
// bold, also one design for both. A character none of them has is left to the outline faces
// (GlyphCanvas). A missing package is said once on standard error.
//   DotFaces::installed().glyph(U'駅', GlyphFace::Mincho, true)  → shnmk16minb's 駅
//   DotFaces::installed().glyph(U'A', GlyphFace::Mincho, false)  → shnm8x16r's A, 8 wide
#include "widgets/stopname/glyphrules.h"
#include "widgets/stopname/pcfface.h"

#include <QString>

#include <memory>
#include <optional>

class DotFaces final {
public:
    // The faces in the system's font folder, opened on first use.
    static const DotFaces& installed();
    // Starts opening the installed faces on a thread of their own, once, and returns at
    // once: unpacking the faces takes some 30 ms, which would otherwise come before the
    // board's first paint. installed() then waits only for what is left of it.
    static void openInstalledInBackground();
    // The Debian folder of the X11 bitmap fonts.
    static QString systemFolder();

    // Faces read from the folder; a face file that is missing leaves its face out.
    explicit DotFaces(const QString& folder);

    // The dots of one character, or none when no face has it. Bold takes the bold face, or
    // where a face has no bold form (jiskan16) its regular dots widened one column to the left
    // as the bold Gothic face widens its regular one. A half-width character takes 8 columns.
    // The backslash is drawn as ¥, as the
    // Japanese faces of the Windows code page draw its byte 0x5C.
    std::optional<DotGlyph> glyph(char32_t ch, glyphrules::GlyphFace face, bool bold) const;

    bool hasJisX0208Faces() const;
    bool hasJisX0213Face() const { return m_jisX0213->isOpen(); }
    bool hasHalfWidthFace() const { return m_halfWidth[0]->isOpen(); }

private:
    const PcfFace& jisX0208Face(glyphrules::GlyphFace face, bool bold) const;
    std::optional<DotGlyph> halfWidthGlyph(char32_t ch, bool bold) const;

    std::unique_ptr<PcfFace> m_faces[2][2];  // [Gothic / Mincho][regular / bold]
    std::unique_ptr<PcfFace> m_jisX0213;
    // JIS X 0201 (shnm8x16r, shnm8x16rb), and the ISO 8859-1 faces of the same design
    // (shnm8x16a, shnm8x16ab) for the tilde, whose JIS X 0201 place holds an overline.
    std::unique_ptr<PcfFace> m_halfWidth[2];  // [regular / bold]
    std::unique_ptr<PcfFace> m_latin1[2];
};
