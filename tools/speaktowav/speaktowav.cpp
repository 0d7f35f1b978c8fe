// Writes a line as either voice of the announcement tape speaks it, to listen to it or to
// check it with sox, and prints the katakana a voice speaks for a text. Every text goes
// through the built-in readings and, with --dictionary, a yomi.csv file, as on the tape.
// Where it writes nothing it says why: no voice installed, nothing in the text to say, a
// voice that made no sound of it, or an output that cannot be written.
//   speak-to-wav "次は、市役所前です。" line.wav            Open JTalk
//   speak-to-wav --espeak "次は、市役所前です。" line.wav   eSpeak NG with MeCab's reading
//   speak-to-wav --reading [--espeak] [--dictionary yomi.csv] "次は、汐風台です。" …
//                                                          one reading per text
#include "../guardedmain.h"
#include "common/toolarguments.h"
#include "common/toolconsole.h"
#include "common/tooloutput.h"
#include "speech/espeaksynthesiser.h"
#include "speech/openjtalksynthesiser.h"
#include "speech/readingdictionary.h"
#include "speech/wordrules.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <memory>

namespace {

void say(QIODevice& to, const QString& line) { to.write((line + u'\n').toUtf8()); }

int run(int argc, char** argv, ToolStreams& io) {
    bool reading = false, eSpeak = false;
    QString dictionaryFile;
    QStringList args;
    ToolArguments line(QStringLiteral("speak-to-wav"),
                       QStringLiteral("writes TEXT spoken by the tape's voice to OUT.wav (- for "
                                      "standard output); with --reading prints the katakana "
                                      "the voice speaks for each TEXT"));
    line.rest("TEXT", "the text to speak, then OUT.wav; with --reading, the texts", &args);
    line.flag("reading", "prints each text's reading instead of writing a WAV", &reading);
    line.flag("espeak", "speaks with eSpeak NG and MeCab's readings instead of Open JTalk",
              &eSpeak);
    line.text("dictionary", "yomi.csv", "a reading dictionary the texts go through",
              &dictionaryFile, ToolArguments::Empty::Refused);
    line.setUsage({QStringLiteral("[--espeak] [--dictionary yomi.csv] TEXT OUT.wav"),
                   QStringLiteral("--reading [--espeak] [--dictionary yomi.csv] TEXT...")});
    if (const std::optional<int> exit = line.parse(ToolConsole::arguments(argc, argv), io))
        return *exit;
    if (!reading && args.size() != 2)
        return line.usageError(args.size() < 2
                                   ? QStringLiteral("TEXT and OUT.wav are needed")
                                   : QStringLiteral("\"%1\" is one argument too many").arg(args[2]),
                               io);

    QCoreApplication app(argc, argv);
    ReadingDictionary dictionary = ReadingDictionary::builtIn();
    if (!dictionaryFile.isEmpty()) {
        if (!QFileInfo(dictionaryFile).isFile()) {
            say(io.err, dictionaryFile + QStringLiteral(": there is no such file"));
            return toolexit::kFailure;
        }
        const ReadingDictionary user = ReadingDictionary::load(dictionaryFile);
        if (user.skippedLines() > 0)
            say(io.err, QStringLiteral("%1: %2 lines skipped")
                            .arg(dictionaryFile)
                            .arg(user.skippedLines()));
        if (user.cutShort())
            say(io.err, QStringLiteral("%1: only its first %2 bytes were read")
                            .arg(dictionaryFile)
                            .arg(ReadingDictionary::kMaxFileBytes));
        dictionary.merge(user);
    }
    const QString voiceName =
        eSpeak ? QStringLiteral("eSpeak NG with MeCab") : QStringLiteral("Open JTalk");
    const QString nothingWritten =
        reading ? QString() : QStringLiteral("; %1 was not written").arg(args[1]);
    const QString spoken = reading ? QString() : dictionary.apply(args[0]).trimmed();
    if (!reading && spoken.isEmpty()) {
        say(io.err, QStringLiteral("the text has nothing to say") + nothingWritten);
        return toolexit::kFailure;
    }
    std::unique_ptr<SpeechSynthesiser> voice;
    if (eSpeak)
        voice = ESpeakSynthesiser::create();
    else
        voice = OpenJTalkSynthesiser::create();
    if (!voice) {
        say(io.err, voiceName + QStringLiteral(" is not installed (scripts/install-deps.sh)") +
                        nothingWritten);
        return toolexit::kFailure;
    }
    if (reading) {
        for (const QString& text : args) {
            const QString line = WordRules::spoken(text, dictionary, *voice).trimmed();
            say(io.out, line.isEmpty() ? QString() : voice->reading(line));
        }
        return toolexit::kSuccess;
    }
    const QByteArray wav = voice->synthesise(WordRules::spoken(args[0], dictionary, *voice),
                                             voice->defaultVoice(), [] { return false; });
    if (wav.isEmpty()) {
        say(io.err, voiceName +
                        QStringLiteral(" made no sound of the text (it failed, or found "
                                       "no word in it to speak)") +
                        nothingWritten);
        return toolexit::kFailure;
    }
    QString failure;
    if (!ToolOutput::writeWhole(args[1], wav, failure)) {
        say(io.err, failure);
        return toolexit::kFailure;
    }
    return toolexit::kSuccess;
}

}  // namespace

int main(int argc, char** argv) {
    return guardedMain("speak-to-wav", [&] {
        ToolConsole console(QStringLiteral("speak-to-wav"));
        return console.finish(run(argc, argv, console.io()));
    });
}
