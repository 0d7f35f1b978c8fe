// How many stop names a voice reads exactly as their own kana reading says, step by step: the
// engine alone, with the built-in readings and rules (ReadingDictionary::builtIn), and then
// with each rule on the engine's words (WordRules) added in turn; with --dictionary, a
// yomi.csv on top. Each distinct name counts once; readings compare by sound
// (kana::soundKey), so トウ and トー are the same. "without brackets" leaves a bracketed part
// out of both the name and its reading. The names and readings come from a feed's stops and
// translations (ja-Hrkt), or from a file of "name<TAB>reading" lines.
//   build/bench/reading-share ../shared/data/gtfs-donanbus [--espeak] [--misses]
//   build/bench/reading-share --tsv names.tsv [--dictionary yomi.csv]
//   build/bench/reading-share FEED --compare   the reading without synthesis against the
//                                              synthesised one, name by name
#include "faretool/gtfserror.h"
#include "faretool/gtfsfeed.h"
#include "faretool/gtfsreadings.h"
#include "speech/espeaksynthesiser.h"
#include "speech/kana.h"
#include "speech/openjtalksynthesiser.h"
#include "speech/readingdictionary.h"
#include "speech/wordrules.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <memory>
#include <vector>

namespace {

using Names = std::vector<std::pair<QString, QString>>;  // name, its reading

// One pass over the stops. The first stop with a given name settles it: the name is marked as seen
// before its reading is looked up with that stop's id, so if no reading comes back the name stays
// out, even when a later stop shares it.
Names fromFeed(const QString& folder) {
    GtfsFeed feed(folder);
    const GtfsTable& stops = feed.table(QStringLiteral("stops.txt"));
    const GtfsReadings readings(feed.optionalTable(QStringLiteral("translations.txt")));
    const int idColumn = stops.requireColumn(u"stop_id");
    const int nameColumn = stops.requireColumn(u"stop_name");
    QSet<QString> seen;
    Names out;
    for (qsizetype row = 0; row < stops.rowCount(); ++row) {
        const QString name = stops.value(row, nameColumn);
        if (name.isEmpty() || seen.contains(name)) continue;
        seen.insert(name);
        const QString reading = readings.reading(
            QStringLiteral("stops"), QStringLiteral("stop_name"), stops.value(row, idColumn), name);
        if (!reading.isEmpty()) out.emplace_back(name, reading);
    }
    return out;
}

// Keeps the first line for each name. A file that cannot be opened gives an empty list, just as an
// empty file does.
Names fromTsv(const QString& path) {
    QFile file(path);
    Names out;
    if (!file.open(QIODevice::ReadOnly)) return out;
    QSet<QString> seen;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // Trimming takes off the \r of a CRLF line, and also a trailing tab, so a name with
        // nothing after its tab splits into one field and is skipped. Fields past the second are
        // ignored.
        const QStringList fields = line.trimmed().split(u'\t');
        if (fields.size() < 2 || fields[0].isEmpty() || seen.contains(fields[0])) continue;
        seen.insert(fields[0]);
        out.emplace_back(fields[0], fields[1]);
    }
    return out;
}

// The pattern matches only a pair with no bracket inside it, so nested ones go from the inside
// out, one layer a pass: A(B(C)) becomes A(B), then A, and a last pass that changes nothing ends
// the loop. Full-width and ASCII brackets may pair with each other; a bracket without a partner
// stays.
QString withoutBrackets(QString text) {
    static const QRegularExpression brackets(QStringLiteral("[（(][^（()）]*[)）]"));
    QString before;
    while (before != text) {
        before = text;
        text.remove(brackets);
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream out(stdout), err(stderr);
    // The switches are taken out wherever they stand, so that only the feed or file is left for
    // the count below. --tsv is a plain switch too: it changes how that one remaining argument is
    // read.
    const bool eSpeak = args.removeAll(QStringLiteral("--espeak")) > 0;
    const bool misses = args.removeAll(QStringLiteral("--misses")) > 0;
    const bool compare = args.removeAll(QStringLiteral("--compare")) > 0;
    const bool tsv = args.removeAll(QStringLiteral("--tsv")) > 0;
    QString dictionaryFile;
    // A --dictionary with nothing after it is left in the list, so beside a feed it makes two
    // arguments and ends in the usage message.
    if (const qsizetype d = args.indexOf(QStringLiteral("--dictionary"));
        d >= 0 && d + 1 < args.size()) {
        dictionaryFile = args[d + 1];
        args.remove(d, 2);
    }
    if (args.size() != 1) {
        err << "usage: reading-share FEED|--tsv FILE [--dictionary yomi.csv] [--espeak] [--misses]"
               " [--compare]\n";
        return 2;
    }
    std::unique_ptr<SpeechSynthesiser> voice;
    if (eSpeak)
        voice = ESpeakSynthesiser::create();
    else
        voice = OpenJTalkSynthesiser::create();
    if (!voice) {
        err << "the voice is not installed (scripts/install-deps.sh)\n";
        return 1;
    }
    Names names;
    try {
        names = tsv ? fromTsv(args[0]) : fromFeed(args[0]);
    } catch (const GtfsError& e) {
        err << e.message() << '\n';
        return 1;
    }
    if (compare) {
        auto* openJTalk = dynamic_cast<OpenJTalkSynthesiser*>(voice.get());
        // Only the Open JTalk voice has both ways of reading, so --compare together with --espeak
        // ends here with status 2.
        if (!openJTalk) return 2;
        int same = 0;
        for (const auto& [name, expected] : names) {
            (void)expected;
            const QString a = openJTalk->reading(name), b = openJTalk->synthesisedReading(name);
            // Compared as plain strings, not by soundKey: here even トウ against トー is a difference.
            same += a == b;
            if (a != b) out << name << '\t' << a << '\t' << b << '\n';
        }
        out << same << " of " << names.size()
            << " names read without synthesis exactly as the synthesised reading\n";
        return same == int(names.size()) ? 0 : 1;
    }
    ReadingDictionary dictionary = ReadingDictionary::builtIn();
    // Merged before any step runs, so a file given with --dictionary also counts in the row
    // labelled as the built-in readings.
    if (!dictionaryFile.isEmpty()) dictionary.merge(ReadingDictionary::load(dictionaryFile));
    struct Step {
        QString name;
        bool dictionary;
        unsigned rules;
    };
    std::vector<Step> steps = {{QStringLiteral("the engine alone"), false, 0},
                               {QStringLiteral("with the built-in readings"), true, 0}};
    unsigned rules = 0;
    // The rules add up in this order: the row for Bridge runs with People and Bridge together. The
    // difference between two neighbouring rows is therefore what one rule brings on top of those
    // before it, and reordering the list changes those differences.
    for (WordRules::Rule rule :
         {WordRules::People, WordRules::Bridge, WordRules::Mouth, WordRules::Town,
          WordRules::UpperLower, WordRules::Ga, WordRules::Letters, WordRules::Kanji}) {
        rules |= rule;
        steps.push_back({QStringLiteral("+ ") + WordRules::name(rule), true, rules});
    }
    out << names.size() << " names with a reading, " << (eSpeak ? "eSpeak NG" : "Open JTalk")
        << (dictionaryFile.isEmpty() ? QString() : QStringLiteral(", with ") + dictionaryFile)
        << "\n";
    // Without names the share is 0, which avoids dividing by zero; 1 of 3 gives 33.3.
    const auto share = [&](int n) {
        return QString::number(names.empty() ? 0 : 100.0 * n / double(names.size()), 'f', 1);
    };
    for (const Step& step : steps) {
        int exact = 0, bracketFree = 0;
        for (const auto& [name, expected] : names) {
            // The first step hands the name to the voice untouched; the later ones let WordRules
            // rewrite it first, with the dictionary and the rules of that step.
            const auto read = [&](const QString& text) {
                return voice->reading(step.dictionary
                                          ? WordRules::spoken(text, dictionary, *voice, step.rules)
                                          : text);
            };
            const QString heard = read(name);
            const bool hit = kana::soundKey(heard) == kana::soundKey(expected);
            exact += hit;
            // The shortened name is read afresh instead of cutting the brackets out of what was
            // heard, so each name costs two readings a step.
            bracketFree += kana::soundKey(read(withoutBrackets(name))) ==
                           kana::soundKey(withoutBrackets(expected));
            // Misses are listed for the last step only, with everything switched on, and come out
            // before that step's summary line. The address comparison works because the loop takes
            // the steps by reference.
            if (misses && !hit && &step == &steps.back())
                out << name << '\t' << kana::toKatakana(expected) << '\t' << heard << '\n';
        }
        // The negative width pads the label on the right to 28 characters, to line the figures up.
        out << QStringLiteral("%1: %2 (%3 %) exactly, %4 %5 without brackets\n")
                   .arg(step.name, -28)
                   .arg(exact)
                   .arg(share(exact))
                   .arg(share(bracketFree))
                   .arg(QStringLiteral("%"));
    }
    return 0;
}
