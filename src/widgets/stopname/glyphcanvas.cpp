#include "widgets/stopname/glyphcanvas.h"

#include <QFontMetrics>
#include <QPainter>

GlyphCanvas::GlyphCanvas() : m_image(kSize, kSize, QImage::Format_RGB32) { clear(); }

void GlyphCanvas::clear() { m_image.fill(Qt::white); }

void GlyphCanvas::setBold(bool bold) {
    if (bold == m_bold) return;
    m_bold = bold;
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
    const Face& f = faceFor(face);
    QPainter painter(&m_image);
    painter.setFont(f.font);
    painter.setPen(Qt::black);
    // QPainter places text by its baseline; the character cell's top lies one ascent above.
    painter.drawText(QPointF(dx, dy + f.ascent), text);
}
