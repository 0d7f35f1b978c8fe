#pragma once
// The board's texts name Windows faces that Linux lacks. Each font is made here with the
// installed IPA face that carries the same Gothic / Mincho / proportional Gothic design, by
// that family's own name:
//   "ＭＳ ゴシック" → IPAGothic, "ＭＳ 明朝" → IPAMincho, "ＭＳ Ｐゴシック" → IPAPGothic.
// A font named by a face that is not installed sends Qt through fontconfig's substitutes and
// fallback lists, one costly lookup per face and script, at the start of every window; named
// by the installed family it is found at once. Names from outside (a ticket plug-in's layout)
// go through familyFor. The seven-segment faces "M_DegitA/B/C" are not fonts here:
// SegmentFace draws them.
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

namespace fontfaces {

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kMincho = QStringLiteral("ＭＳ 明朝");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// Starts reading the font configuration (fontconfig's files and font cache) on a thread of its
// own; Qt's font database reads it at the first text laid out and then finds it done. Called
// first thing in main, it overlaps the connection to the display: a tenth of the start's work
// otherwise done on the way to the first paint. Safe to call more than once; the program's
// exit waits for the thread.
void readConfiguration();
// Returns once the configuration is read (at once when readConfiguration was never called).
void awaitConfiguration();

// The installed family that stands for a Windows face name (the name itself when unmapped).
QString familyFor(const QString& windowsFace);

// Fonts of the three faces at a point size (Qt's default size when none is given).
QFont gothic(qreal pointSize = -1);
QFont mincho(qreal pointSize = -1);
QFont pGothic(qreal pointSize = -1);
// The Debian packages of the faces above that are not installed, in this order:
// fonts-ipafont-gothic (IPAGothic, IPAPGothic), fonts-ipafont-mincho (IPAMincho). Without
// them every caption shows as boxes (□). `installed` tells whether a family is there; by
// default, whether Qt's font database has it.
//   missingPackages([](const QString&) { return false; })
//       == {"fonts-ipafont-gothic", "fonts-ipafont-mincho"}
QStringList missingPackages(const std::function<bool(const QString& family)>& installed);
QStringList missingPackages();

}  // namespace fontfaces
