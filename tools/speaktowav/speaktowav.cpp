// Writes a line as either voice of the announcement tape speaks it, to listen to it or to
// check it with sox, and prints the katakana a voice speaks for a text. Every text goes
// through the built-in readings and, with --dictionary, a yomi.csv file, as on the tape.
//   speak-to-wav "次は、市役所前です。" line.wav            Open JTalk
//   speak-to-wav --espeak "次は、市役所前です。" line.wav   eSpeak NG with MeCab's reading
//   speak-to-wav --reading [--espeak] [--dictionary yomi.csv] "次は、汐風台です。" …
//                                                          one reading per text
#include "../guardedmain.h"
#include "speech/espeaksynthesiser.h"
#include "speech/openjtalksynthesiser.h"
#include "speech/readingdictionary.h"
#include "speech/wordrules.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include <memory>

namespace {

int run(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream out(stdout), err(stderr);
    bool reading = false, eSpeak = false;
    QString dictionaryFile;
    while (!args.isEmpty() && args.first().startsWith(u"--")) {
        const QString option = args.takeFirst();
        if (option == u"--reading") {
            reading = true;
        } else if (option == u"--espeak") {
            eSpeak = true;
        } else if (option == u"--dictionary" && !args.isEmpty()) {
            dictionaryFile = args.takeFirst();
        } else {
            args.clear();
            reading = false;
            break;
        }
    }
    if (reading ? args.isEmpty() : args.size() != 2) {
        err << "usage: speak-to-wav [--espeak] [--dictionary yomi.csv] TEXT OUT.wav\n"
               "       speak-to-wav --reading [--espeak] [--dictionary yomi.csv] TEXT...\n";
        return 2;
    }
    ReadingDictionary dictionary = ReadingDictionary::builtIn();
    if (!dictionaryFile.isEmpty()) {
        if (!QFileInfo(dictionaryFile).isFile()) {
            err << dictionaryFile << ": there is no such file\n";
            return 1;
        }
        const ReadingDictionary user = ReadingDictionary::load(dictionaryFile);
        if (user.skippedLines() > 0)
            err << dictionaryFile << ": " << user.skippedLines() << " lines skipped\n";
        if (user.cutShort())
            err << dictionaryFile << ": only its first " << ReadingDictionary::kMaxFileBytes
                << " bytes were read\n";
        dictionary.merge(user);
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
    if (reading) {
        for (const QString& text : args) {
            const QString line = WordRules::spoken(text, dictionary, *voice).trimmed();
            out << (line.isEmpty() ? QString() : voice->reading(line)) << '\n';
        }
        return 0;
    }
    const QByteArray wav = voice->synthesise(WordRules::spoken(args[0], dictionary, *voice),
                                             voice->defaultVoice(), [] { return false; });
    QFile file(args[1]);
    if (wav.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size()) {
        err << "nothing was written\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return guardedMain("speak-to-wav", [&] { return run(argc, argv); });
}
