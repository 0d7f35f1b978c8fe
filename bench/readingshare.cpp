// How many of a feed's stop names a voice reads exactly as the feed's own kana reading
// (ja-Hrkt in translations.txt), by the engine alone and with the built-in readings and rules
// (ReadingDictionary::builtIn). Each distinct stop name counts once; readings compare by
// sound (kana::soundKey), so トウ and トー are the same.
//   build/bench/reading-share ../shared/data/gtfs-donanbus [--espeak] [--misses]
#include "faretool/gtfserror.h"
#include "faretool/gtfsfeed.h"
#include "faretool/gtfsreadings.h"
#include "speech/espeaksynthesiser.h"
#include "speech/kana.h"
#include "speech/openjtalksynthesiser.h"
#include "speech/readingdictionary.h"

#include <QCoreApplication>
#include <QSet>
#include <QTextStream>

#include <memory>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream out(stdout), err(stderr);
    const bool eSpeak = args.removeAll(QStringLiteral("--espeak")) > 0;
    const bool misses = args.removeAll(QStringLiteral("--misses")) > 0;
    if (args.size() != 1) {
        err << "usage: reading-share FEED [--espeak] [--misses]\n";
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
    try {
        GtfsFeed feed(args[0]);
        const GtfsTable& stops = feed.table(QStringLiteral("stops.txt"));
        const GtfsReadings readings(feed.optionalTable(QStringLiteral("translations.txt")));
        const int idColumn = stops.requireColumn(u"stop_id");
        const int nameColumn = stops.requireColumn(u"stop_name");
        const ReadingDictionary builtIn = ReadingDictionary::builtIn();
        QSet<QString> seen;
        int names = 0, alone = 0, withRules = 0;
        for (qsizetype row = 0; row < stops.rowCount(); ++row) {
            const QString name = stops.value(row, nameColumn);
            if (name.isEmpty() || seen.contains(name)) continue;
            seen.insert(name);
            const QString expected =
                readings.reading(QStringLiteral("stops"), QStringLiteral("stop_name"),
                                 stops.value(row, idColumn), name);
            if (expected.isEmpty()) continue;
            ++names;
            const QString key = kana::soundKey(expected);
            const QString byEngine = voice->reading(name);
            const QString byRules = voice->reading(builtIn.apply(name));
            alone += kana::soundKey(byEngine) == key;
            withRules += kana::soundKey(byRules) == key;
            if (misses && kana::soundKey(byRules) != key)
                out << name << '\t' << kana::toKatakana(expected) << '\t' << byRules << '\n';
        }
        const auto share = [&](int n) {
            return QString::number(names ? 100.0 * n / names : 0, 'f', 1);
        };
        out << names << " stop names with a reading; " << (eSpeak ? "eSpeak NG" : "Open JTalk")
            << " alone reads " << alone << " (" << share(alone) << " %) exactly, with the built-in "
            << "rules " << withRules << " (" << share(withRules) << " %)\n";
    } catch (const GtfsError& e) {
        err << e.message() << '\n';
        return 1;
    }
    return 0;
}
