// Writes a line as either voice of the announcement tape speaks it, to listen to it or to
// check it with sox, and prints the reading eSpeak NG is given for a text.
//   speak-to-wav "次は、市役所前です。" line.wav            Open JTalk
//   speak-to-wav --espeak "次は、市役所前です。" line.wav   eSpeak NG with MeCab's reading
//   speak-to-wav --reading "次は、市役所前です。" …          one reading per text
#include "../guardedmain.h"
#include "speech/espeaksynthesiser.h"
#include "speech/japanesereading.h"
#include "speech/openjtalksynthesiser.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <memory>

namespace {

int run(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream out(stdout), err(stderr);
    if (!args.isEmpty() && args.first() == u"--reading") {
        std::unique_ptr<JapaneseReading> reading = JapaneseReading::create();
        if (!reading) {
            err << "MeCab's IPA dictionary is missing\n";
            return 1;
        }
        for (const QString& text : args.mid(1)) out << reading->read(text) << '\n';
        return 0;
    }
    const bool eSpeak = !args.isEmpty() && args.first() == u"--espeak";
    if (eSpeak) args.removeFirst();
    if (args.size() != 2) {
        err << "usage: speak-to-wav [--espeak] TEXT OUT.wav | --reading TEXT...\n";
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
    const QByteArray wav = voice->synthesise(args[0], voice->defaultVoice(), [] { return false; });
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
