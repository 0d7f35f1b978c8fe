#pragma once
// The board's texts name Windows faces that Linux lacks. They are mapped once at start to the
// IPA faces, which carry the same Gothic / Mincho / proportional Gothic designs:
//   "ＭＳ ゴシック" → IPAGothic, "ＭＳ 明朝" → IPAMincho, "ＭＳ Ｐゴシック" → IPAPGothic.
// The seven-segment faces "M_DegitA/B/C" are not fonts here: SegmentFace draws them.
#include <QString>
#include <QStringList>

#include <functional>

namespace fontfaces {

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kMincho = QStringLiteral("ＭＳ 明朝");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// Registers the substitutions with QFont. Safe to call more than once.
void install();
// The installed family that stands for a Windows face name (the name itself when unmapped).
QString familyFor(const QString& windowsFace);

// The Debian packages of the faces above that are not installed, in this order:
// fonts-ipafont-gothic (IPAGothic, IPAPGothic), fonts-ipafont-mincho (IPAMincho). Without
// them every caption shows as boxes (□). `installed` tells whether a family is there; by
// default, whether Qt's font database has it.
//   missingPackages([](const QString&) { return false; })
//       == {"fonts-ipafont-gothic", "fonts-ipafont-mincho"}
QStringList missingPackages(const std::function<bool(const QString& family)>& installed);
QStringList missingPackages();

}  // namespace fontfaces
