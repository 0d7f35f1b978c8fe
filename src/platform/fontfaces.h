#pragma once
// The board's texts name Windows faces that Linux lacks. They are mapped once at start to the
// IPA faces, which carry the same Gothic / Mincho / proportional Gothic designs:
//   "ＭＳ ゴシック" → IPAGothic, "ＭＳ 明朝" → IPAMincho, "ＭＳ Ｐゴシック" → IPAPGothic.
// The seven-segment faces "M_DegitA/B/C" are not fonts here: SegmentFace draws them.
#include <QString>

namespace fontfaces {

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kMincho = QStringLiteral("ＭＳ 明朝");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// Registers the substitutions with QFont. Safe to call more than once.
void install();
// The installed family that stands for a Windows face name (the name itself when unmapped).
QString familyFor(const QString& windowsFace);

}  // namespace fontfaces
