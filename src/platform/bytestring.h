#pragma once
// The companion library's two byte-string helpers: they measure and cut text by its code page
// 932 bytes, so a full-width character counts two and a half-width one counts one. The
// stop-name strip cuts names into two-byte cells with them.
//   LenB_ASCII(u"次はA") == 5;  MidB_ASCII(u"次はA", 3, 2) == u"は";  MidB_ASCII(u"AB", 3, 2) ==
//   u""
#include <QByteArray>
#include <QString>

#include <cstdint>

int32_t LenB_ASCII(const QString& text);
// Bytes start .. start+length-1 (1-based) of the text's code page 932 form, decoded again.
// Empty past the end; a start below 1 counts from 1.
QString MidB_ASCII(const QString& text, int32_t start, int32_t length);
QByteArray MidB_Bytes(const QByteArray& bytes, int32_t start, int32_t length);
