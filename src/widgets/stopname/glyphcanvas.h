#pragma once
// The hidden 16 × 16 canvas on which one cell of the stop-name strip is drawn before it is
// read back as dots: white, with each character's black dots taken from the hand-drawn
// 16-dot faces (DotFaces), as the dot displays of buses are drawn. A character those faces
// lack is drawn in the outline face at 16 pixels without anti-aliasing and with full
// hinting, so each pixel is black or white and a full-width glyph fills the cell. It draws
// and reads pixels; which text, where, and in which face is glyphrules'.
#include "widgets/stopname/glyphrules.h"

class DotFaces;

#include <QFont>
#include <QImage>
#include <QString>

class GlyphCanvas final {
public:
    static constexpr int kSize = 16;

    // With the installed 16-dot faces (opened in the background, waited for at the first
    // character drawn), or the caller's (tests).
    GlyphCanvas();
    explicit GlyphCanvas(const DotFaces& dotFaces);

    void clear();
    bool bold() const { return m_bold; }
    void setBold(bool bold);
    // Draws the text with the top-left of its character cell at (dx, dy), on one line. What
    // falls outside the canvas is cut off.
    void draw(const QString& text, int dx, int dy, glyphrules::GlyphFace face);
    // Pixel (i, j) is lit only when exactly black: a grey edge pixel never becomes a dot.
    bool isLit(int i, int j) const { return isLitPixel(m_image.pixel(i, j)); }
    static bool isLitPixel(QRgb pixel) { return (pixel & 0xFFFFFF) == 0; }

    const QImage& image() const { return m_image; }

private:
    struct Face {
        QFont font;
        int ascent = 0;
    };
    const Face& faceFor(glyphrules::GlyphFace face);
    const DotFaces& dotFaces();

    const DotFaces* m_dotFaces;  // null until the installed faces are first needed
    QImage m_image;
    bool m_bold = false;
    // Built on first use for the current bold flag: QFont needs the application to exist.
    Face m_faces[2];
    bool m_facesReady[2] = {false, false};
};
