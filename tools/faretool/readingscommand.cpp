/*
 * Carries out one command from its arguments to its output. It reads the announcements from a file
 * or standard input, merges the user's dictionary into the built-in one, creates a voice, and then
 * takes the entries in order. WordRules::spoken turns an entry's text into what is to be said, and
 * the voice gives the reading of that; in doubtful mode the same words are also analysed, and only
 * the doubts are printed. Results go to io.out, warnings and errors to io.err.
 */
#include "faretool/readingscommand.h"

#include "common/toolconsole.h"
#include "sound/broadcastfile.h"
#include "speech/espeaksynthesiser.h"
#include "speech/japanesereading.h"
#include "speech/openjtalksynthesiser.h"
#include "speech/readingdictionary.h"
#include "speech/readingdoubts.h"
#include "speech/wordrules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace faretool {
namespace {

void say(QIODevice& to, const QString& line) { to.write((line + u'\n').toUtf8()); }

}  // namespace

int readings(const QStringList& arguments, Streams& io) {
    QString tapePath, dictionaryPath;
    bool eSpeak = false, doubtful = false;
    ToolArguments args = commandArguments("readings");
    args.positional("TAPE.csv", "the announcement file, - for standard input", &tapePath);
    args.text("dictionary", "yomi.csv",
              "the reading dictionary (by default the yomi.csv beside the file, or in the "
              "current folder for standard input)",
              &dictionaryPath, ToolArguments::Empty::Refused);
    args.flag("espeak", "reads with eSpeak NG and MeCab instead of Open JTalk", &eSpeak);
    args.flag("doubtful",
              "lists only the words whose reading may be wrong, each with the word and why",
              &doubtful);
    // A value means the run ends here, with that exit code.
    if (const std::optional<int> exit = args.parse(arguments, io)) return *exit;
    QByteArray tapeBytes;
    // For standard input a made-up path in the current folder stands in, so that tapeInfo.dir()
    // below finds the default dictionary there.
    const QFileInfo tapeInfo(tapePath == u"-" ? QStringLiteral("./-") : tapePath);
    if (tapePath == u"-") {
        QString why;
        const std::optional<QByteArray> bytes =
            ToolConsole::readStandardInput(kMaxBroadcastFileBytes, why);
        if (!bytes) {
            say(io.err, ToolConsole::inputName(tapePath) + QStringLiteral(": ") + why);
            return kExitBadInput;
        }
        tapeBytes = *bytes;
    } else {
        QFile tape(tapePath);
        if (!tapeInfo.isFile() || !tape.open(QIODevice::ReadOnly)) {
            say(io.err, QStringLiteral("%1: cannot read it").arg(tapePath));
            return kExitBadInput;
        }
        tapeBytes = tape.readAll();
    }
    const std::vector<BroadcastEntry> entries = parseBroadcastFile(tapeBytes);
    // Only a dictionary named in the arguments has to exist; the default path goes to load without
    // that check.
    if (dictionaryPath.isEmpty()) {
        dictionaryPath = tapeInfo.dir().filePath(ReadingDictionary::kFileName);
    } else if (!QFileInfo(dictionaryPath).isFile()) {
        say(io.err, QStringLiteral("%1: there is no such file").arg(dictionaryPath));
        return kExitBadInput;
    }
    ReadingDictionary dictionary = ReadingDictionary::builtIn();
    const ReadingDictionary user = ReadingDictionary::load(dictionaryPath);
    // Skipped lines and a dictionary cut short are only warnings: the run goes on with the entries
    // that were read.
    if (user.skippedLines() > 0)
        say(io.err, QStringLiteral("%1: %2 lines skipped (not 表記,よみ with a kana reading)")
                        .arg(dictionaryPath)
                        .arg(user.skippedLines()));
    if (user.cutShort())
        say(io.err, QStringLiteral("%1: only its first %2 bytes were read")
                        .arg(dictionaryPath)
                        .arg(ReadingDictionary::kMaxFileBytes));
    dictionary.merge(user);
    std::unique_ptr<SpeechSynthesiser> voice;
    if (eSpeak)
        voice = ESpeakSynthesiser::create();
    else
        voice = OpenJTalkSynthesiser::create();
    if (!voice) {
        say(io.err,
            QStringLiteral("readings: the voice is not installed (scripts/install-deps.sh)"));
        return kExitBadInput;
    }
    // The second dictionary a name's reading is held against.
    const std::unique_ptr<JapaneseReading> ipadic = doubtful ? JapaneseReading::create() : nullptr;
    // Stays empty when the doubts are not asked for or ipadic could not be created. The lambda
    // refers to the local ipadic, which outlives the loop that uses it.
    ReadingDoubts::SecondReading second;
    if (ipadic) second = [&ipadic](const QString& word) { return ipadic->read(word); };
    for (size_t n = 0; n < entries.size(); ++n) {
        QString line = entries[n].Text;
        // An entry may hold line breaks; they become blanks so that it is spoken as one line.
        line.replace(u'\r', u' ').replace(u'\n', u' ');
        // Filled by WordRules::spoken and handed on to ReadingDoubts::find, so each entry needs a
        // fresh list.
        std::vector<WordRules::Change> changes;
        const QString spoken =
            WordRules::spoken(line, dictionary, *voice, WordRules::kAll, &changes).trimmed();
        // With nothing to say the voice is not asked, but without --doubtful the entry still gets
        // its line, with an empty reading.
        const QString reading = spoken.isEmpty() ? QString() : voice->reading(spoken);
        if (!doubtful) {
            // The number goes in first, then text and reading in one arg call, so a %2 or %3
            // inside the announcement is not taken for a placeholder.
            say(io.out, QStringLiteral("%1\t%2\t%3").arg(n + 1).arg(entries[n].Text, reading));
            continue;
        }
        // One line for each doubt: line, text, reading, the word and why.
        for (const ReadingDoubts::Doubt& d :
             ReadingDoubts::find(voice->analyse(spoken), changes, second))
            say(io.out, QStringLiteral("%1\t%2\t%3\t%4\t%5")
                            .arg(n + 1)
                            .arg(entries[n].Text, reading, d.word, ReadingDoubts::reason(d.kind)));
    }
    return kExitSuccess;
}

}  // namespace faretool
