#pragma once
// The hand-drawn 16-dot faces the stop-name strip takes its dots from, loaded once: the
// Shinonome JIS X 0208 faces in Gothic and Mincho, regular and bold (xfonts-shinonome), and
// for the characters JIS X 0208 lacks (①, 﨑, 丨...) the JIS X 0213 plane 1 face jiskan16
// (xfonts-jisx0213), which has one design for both faces. A character none of them has is
// left to the outline faces (GlyphCanvas). A missing package is said once on standard error.
//   DotFaces::installed().glyph(U'駅', GlyphFace::Mincho, true)  → shnmk16minb's 駅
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
    // once: unpacking the five faces takes some 30 ms, which would otherwise come before the
    // board's first paint. installed() then waits only for what is left of it.
    static void openInstalledInBackground();
    // The Debian folder of the X11 bitmap fonts.
    static QString systemFolder();

    // Faces read from the folder; a face file that is missing leaves its face out.
    explicit DotFaces(const QString& folder);

    // The dots of one character, or none when no face has it. Bold takes the bold face, or
    // where a face has no bold form (jiskan16) its regular dots widened one column to the left
    // as the bold Gothic face widens its regular one.
    std::optional<DotGlyph> glyph(char32_t ch, glyphrules::GlyphFace face, bool bold) const;

    bool hasJisX0208Faces() const;
    bool hasJisX0213Face() const { return m_jisX0213->isOpen(); }

private:
    const PcfFace& jisX0208Face(glyphrules::GlyphFace face, bool bold) const;

    std::unique_ptr<PcfFace> m_faces[2][2];  // [Gothic / Mincho][regular / bold]
    std::unique_ptr<PcfFace> m_jisX0213;
};
