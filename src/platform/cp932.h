#pragma once
// Code page 932 (Windows Shift_JIS) at the edges of the program: files, the settings file and
// the companion calls carry these bytes; inside, text is QString.
//
// Unlike a strict Shift_JIS codec this follows Windows: 0x5C is the backslash, 0x7E the tilde,
// and the NEC/IBM extension rows are mapped. A character the code page lacks becomes "?" (one
// byte, 0x3F) and never a two-byte substitute, because byte lengths decide the stop-name cells
// and the settings file's text counts. Bytes that are not valid Shift_JIS decode as "?" too,
// one "?" per byte that cannot start a character.
//   encode(u"山a") == "\x8E\x52\x61";  encode(u"€") == "?"
#include <QByteArray>
#include <QString>

namespace cp932 {

QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);
// Where the first character the code page cannot hold starts in the text (its first UTF-16
// unit), or -1 when encode() would write every character as it is.
//   unencodableAt(u"jos\u00E9/routes") == 3
qsizetype unencodableAt(const QString& text);
// True when the byte opens a two-byte character (0x81–0x9F, 0xE0–0xFC).
bool isLeadByte(unsigned char byte);

}  // namespace cp932
