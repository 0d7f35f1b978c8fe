#pragma once
// Readings that hold across stop names, where the voices would go wrong by themselves:
//   が between two kanji reads ガ                      桜が丘 → 桜ガ丘
//   a number before 丁目 reads as the counter does     1丁目 → イッチョウメ, 六丁目 → ロクチョウメ,
//     (half-width, full-width or kanji numerals)      ８丁目 → ハッチョウメ, 十丁目 →
//     ジュッチョウメ
//   a part in brackets, ( ) or （ ）, is not spoken    市役所前（熊本） → 市役所前
// The voices leave the digits before 丁目 to guesswork; a bracket holds another name for the
// same stop, which the display shows and the announcement leaves out. The reading
// dictionary's entries go before these rules (ReadingDictionary::apply); ヶ and the rules
// that need to know the words are read on the voice's own words after (WordRules).
#include <QString>

#include <optional>

struct RuleReading {
    qsizetype length = 0;  // of the written text the rule takes
    QString reading;       // katakana, empty for a part that is not spoken
    bool operator==(const RuleReading&) const = default;
};

class ReadingRules final {
public:
    // The rule that reads text from position at, if one does; the characters before at are
    // the written ones, whatever has been read for them. Without counters, a number before
    // 丁目 is left to a voice that reads numbers itself.
    static std::optional<RuleReading> at(const QString& text, qsizetype at, bool counters = true);
    // 1..999 as it is read before the counter 丁 (1 イッ, 6 ロク, 8 ハッ, 10 ジュッ), empty
    // outside that range.
    static QString counterReading(int number);
};
