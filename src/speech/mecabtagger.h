#pragma once
// One MeCab tagger over one dictionary folder, through the library opened at its first use.
// A parse gives each word's surface and its dictionary features, the fields the dictionary
// has (an unknown word has fewer), and whether blanks stood before it:
//   tagger->parse("次は") == {{"次", {"名詞","一般",…}, known}, {"は", {"助詞",…}, known}}
// Not for use from two threads at once.
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct mecab_t;

class MeCabTagger final {
public:
    struct Word {
        QString surface;
        QStringList features;
        bool known = true;         // found in the dictionary, not made up by MeCab
        bool blankBefore = false;  // the text had blanks before it, which MeCab drops
    };

    // Null when the library or the dictionary cannot be opened. Nothing but the dictionary's
    // own resource file is read, whatever the system's mecabrc says.
    static std::unique_ptr<MeCabTagger> create(const QString& dictionaryFolder);
    ~MeCabTagger();
    MeCabTagger(const MeCabTagger&) = delete;
    MeCabTagger& operator=(const MeCabTagger&) = delete;

    std::vector<Word> parse(const QString& text);

private:
    struct Deleter {
        void operator()(mecab_t* tagger) const;
    };
    explicit MeCabTagger(mecab_t* tagger);
    std::unique_ptr<mecab_t, Deleter> m_tagger;
};
