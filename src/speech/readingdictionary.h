#pragma once
// Readings of written forms, applied to an announcement line before a voice speaks it; the
// line in the announcement file stays as it is. At each place in the line the longest written
// form that matches is replaced by its reading in katakana; where none matches, the built-in
// rules (ReadingRules) read it, and what neither reads is left to the voice:
//   dictionary {汐風台 → シオカゼダイ, 汐風 → シオカゼ}
//   apply("次は、汐風台団地です。") == "次は、シオカゼダイ団地です。"
// builtIn() holds announcement phrases the engine misreads (お降りの方 → オオリノカタ). A user's
// yomi.csv in the announcement folder adds to it and wins over it for the same written form:
//   # comment
//   汐風台,しおかぜだい
// one "表記,よみ" a line, code page 932 or UTF-8 with a byte-order mark, the reading in
// hiragana or katakana. A line that is not that (an empty field, a reading that is not kana,
// invalid bytes, a third field) is skipped and counted; only the first kMaxFileBytes of a
// file are read. Nothing in a dictionary file makes the announcement fail.
#include <QByteArray>
#include <QHash>
#include <QString>

#include <utility>
#include <vector>

class ReadingDictionary final {
public:
    static constexpr qsizetype kMaxFileBytes = 1024 * 1024;
    static constexpr qsizetype kMaxWrittenLength = 64;
    static constexpr qsizetype kMaxReadingLength = 256;
    // The user's file in the announcement folder.
    static const QString kFileName;

    static ReadingDictionary builtIn();
    // The entries of a yomi.csv file's bytes.
    static ReadingDictionary parse(QByteArray bytes);
    // The file's entries; none when it is missing or not a plain file.
    static ReadingDictionary load(const QString& path);
    // The built-in entries with the folder's yomi.csv over them; folder ends with its
    // separator, as the announcement folder does.
    static ReadingDictionary forFolder(const QString& folder);

    // False, and nothing added, when either is not as a yomi.csv line must have it.
    bool add(const QString& written, const QString& reading);
    // over's entries, and its count of skipped lines, on top of these.
    void merge(const ReadingDictionary& over);

    // Without counters, a number before 丁目 is left to the voice (ReadingRules::at).
    QString apply(const QString& text, bool counters = true) const;
    // The katakana reading of written, empty when the dictionary has none.
    QString reading(const QString& written) const;

    qsizetype size() const { return m_entries.size(); }
    // Written form and reading, ordered by written form.
    std::vector<std::pair<QString, QString>> entries() const;
    int skippedLines() const { return m_skippedLines; }
    // The file was longer than kMaxFileBytes; what came after was not read.
    bool cutShort() const { return m_cutShort; }
    // A line for the voice dialog and the tools, empty when every line was read:
    //   "yomi.csv：読めない 3 行を飛ばしました"
    QString problemText() const;

private:
    QHash<QString, QString> m_entries;
    qsizetype m_longest = 0;
    int m_skippedLines = 0;
    bool m_cutShort = false;
};
