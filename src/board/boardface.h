#pragma once
// The board's built-in face (517 × 240 of the board's pixels): a light grey frame with rounded
// corners round a black board; "次は" over the grey strip where the stop name shows; the
// vertical caption 運賃 with its note that children pay half and fractions are rounded up to
// 10 yen; "整理券" over the grid; 4 rows of 6 unlit three-digit cells, each row under a black
// band for the ticket-number labels. The places come from the board's own layout, so the
// board's cells, labels and strip lie exactly over what is drawn here.
//
// Drawn as shapes and text, never as pixels, so the same drawing gives a sharp face at any
// size: the committed 1× picture is this drawing at 1×, and a bigger or denser board draws it
// again at the size it needs.
#include <QImage>
#include <QSize>

class QPainter;

namespace boardface {

constexpr QSize kSize{517, 240};

// Draws the face in the board's own pixels through the painter's transform.
void paint(QPainter& painter);
// The face as an image of `devicePixelsPerPixel` image pixels a board pixel, with that
// device pixel ratio, so that drawn at the board's top-left it covers 517 × 240 board pixels.
QImage render(double devicePixelsPerPixel);

}  // namespace boardface
