/*
 * Paints a short text into a small RGB image. draw() looks up each character in the 16-dot faces
 * and sets its dots, while characters without a glyph collect in a run that QPainter draws with a
 * cached outline font. Both paths advance the same x, which keeps the characters in order.
 * Successive draws accumulate until clear() whitens the image.
 */
#include "widgets/stopname/glyphcanvas.h"

#include "widgets/stopname/dotfaces.h"

#include <QFontMetrics>
#include <QPainter>

GlyphCanvas::GlyphCanvas() : m_dotFaces(nullptr), m_image(kSize, kSize, QImage::Format_RGB32) {
    DotFaces::openInstalledInBackground();
    clear();
}

GlyphCanvas::GlyphCanvas(const DotFaces& dotFaces)
    : m_dotFaces(&dotFaces), m_image(kSize, kSize, QImage::Format_RGB32) {
    clear();
}

const DotFaces& GlyphCanvas::dotFaces() {
    // Taken here and not in the constructor, because installed() can block until the background
    // opening has finished.
    if (m_dotFaces == nullptr) m_dotFaces = &DotFaces::installed();
    return *m_dotFaces;
}

void GlyphCanvas::clear() { m_image.fill(Qt::white); }

void GlyphCanvas::setBold(bool bold) {
    if (bold == m_bold) return;
    m_bold = bold;
    // The cached outline fonts carry the old weight. The 16-dot faces need no reset, since m_bold
    // goes with each lookup.
    m_facesReady[0] = m_facesReady[1] = false;
}

const GlyphCanvas::Face& GlyphCanvas::faceFor(glyphrules::GlyphFace face) {
    const auto index = static_cast<size_t>(face);
    if (!m_facesReady[index]) {
        QFont font(glyphrules::familyFor(face));
        font.setPixelSize(kSize);
        font.setBold(m_bold);
        font.setStyleStrategy(
            QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
        font.setHintingPreference(QFont::PreferFullHinting);
        m_faces[index] = {font, QFontMetrics(font).ascent()};
        m_facesReady[index] = true;
    }
    return m_faces[index];
}

void GlyphCanvas::draw(const QString& text, int dx, int dy, glyphrules::GlyphFace face) {
    int x = dx;          // the left edge of the next character's cell
    QString outlineRun;  // characters no 16-dot face has, drawn together as one line
    const auto drawOutlineRun = [&] {
        if (outlineRun.isEmpty()) return;
        const Face& f = faceFor(face);
        QPainter painter(&m_image);
        painter.setFont(f.font);
        painter.setPen(Qt::black);
        // QPainter places text by its baseline; the character cell's top lies one ascent above.
        painter.drawText(QPointF(x, dy + f.ascent), outlineRun);
        x += QFontMetrics(f.font).horizontalAdvance(outlineRun);
        outlineRun.clear();
    };
    const QRgb black = QColor(Qt::black).rgb();
    for (qsizetype k = 0; k < text.size();) {
        // A surrogate pair is looked up as one character; a high surrogate ending the text counts
        // as a single unit.
        const qsizetype units = text[k].isHighSurrogate() && k + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(k, units);
        k += units;
        const auto glyph = dotFaces().glyph(character.toUcs4().value(0), face, m_bold);
        if (!glyph) {
            outlineRun += character;
            continue;
        }
        // The pending run comes first: drawing it moves x to where this glyph's cell begins.
        drawOutlineRun();
        for (int gy = 0; gy < glyph->height; ++gy)
            for (int gx = 0; gx < glyph->width; ++gx) {
                const int px = x + glyph->left + gx;
                const int py = dy + glyph->top + gy;
                // Offsets can push dots off the image: at dx 10, a dot in column 6 lands on x = 16
                // and is dropped.
                if (glyph->lit(gx, gy) && m_image.valid(px, py)) m_image.setPixel(px, py, black);
            }
        x += glyph->advance;
    }
    // The text may end in characters still waiting in the run.
    drawOutlineRun();
}
