/*
 * Wraps MeCab's C interface, whose calls are looked up at run time. A tagger is made only once all
 * three calls are bound, so parsing and destroying use them without a further test. Parsing walks
 * the library's linked nodes and copies each word out, so the result does not depend on them
 * afterwards.
 */
#include "speech/mecabtagger.h"

#include "platform/sharedlibrary.h"

#include <QFile>

#include <mecab.h>

namespace {

// MeCab's C calls, opened when the first tagger is made; null when it cannot be opened.
struct MeCabCalls {
    // The types come from MeCab's own header, so each pointer keeps the signature of the function
    // it is bound to.
    decltype(&::mecab_new) create = nullptr;
    decltype(&::mecab_sparse_tonode2) parse = nullptr;
    decltype(&::mecab_destroy) destroy = nullptr;
};

const MeCabCalls* mecab() {
    return boundOnce<MeCabCalls>([](MeCabCalls& c) {
        // Static, because the bound pointers are used long after this lambda returns. One name
        // that fails to bind fails the whole set.
        static SharedLibrary lib(FB24_SONAME_MECAB);
        return lib.bind("mecab_new", c.create) && lib.bind("mecab_sparse_tonode2", c.parse) &&
               lib.bind("mecab_destroy", c.destroy);
    });
}

}  // namespace

void MeCabTagger::Deleter::operator()(mecab_t* tagger) const { mecab()->destroy(tagger); }

std::unique_ptr<MeCabTagger> MeCabTagger::create(const QString& dictionaryFolder) {
    if (!mecab()) return nullptr;
    // An argument list, so a folder name with blanks stays one argument.
    QByteArray program("mecab"), rcFlag("-r"), rcFile("/dev/null"), dicFlag("-d");
    QByteArray dicDir = QFile::encodeName(dictionaryFolder);
    // MeCab takes writable strings, hence the named byte arrays, which live until the call
    // returns. The empty resource file keeps the machine's own MeCab settings out, so the
    // dictionary is the one given by -d.
    char* argv[] = {program.data(), rcFlag.data(), rcFile.data(), dicFlag.data(), dicDir.data()};
    mecab_t* tagger = mecab()->create(int(std::size(argv)), argv);
    if (!tagger) return nullptr;
    return std::unique_ptr<MeCabTagger>(new MeCabTagger(tagger));
}

MeCabTagger::MeCabTagger(mecab_t* tagger) : m_tagger(tagger) {}

MeCabTagger::~MeCabTagger() = default;

std::vector<MeCabTagger::Word> MeCabTagger::parse(const QString& text) {
    std::vector<Word> words;
    // Kept in a variable for the whole loop: each node's surface points into these bytes and has
    // no terminator, so it is read by its length.
    const QByteArray utf8 = text.toUtf8();
    for (const mecab_node_t* node =
             mecab()->parse(m_tagger.get(), utf8.constData(), size_t(utf8.size()));
         node; node = node->next) {
        // The markers for the start and end of the sentence carry no text. A failed parse gives a
        // null node, so the loop never runs and the result is empty.
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
        // rlength counts the blanks before the word as well.
        words.push_back({QString::fromUtf8(node->surface, int(node->length)),
                         QString::fromUtf8(node->feature).split(u','), node->stat != MECAB_UNK_NODE,
                         node->rlength > node->length});
    }
    return words;
}
