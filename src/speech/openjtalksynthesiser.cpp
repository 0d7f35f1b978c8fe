/*
 * Turns text into WAV bytes, or into the katakana spoken for it, by running an external program
 * once or twice per text. A run feeds one line to the program, polls it until it ends or is
 * abandoned, then reads back the files it left in a scratch folder and removes them. The trace of
 * the first run decides whether a second is needed, with some words respelt. Readings go to the
 * in-process front end when there is one and otherwise through the same runs. A synthesis and a
 * reading use different trace names and so may overlap, but two syntheses share their files and
 * must not.
 */
#include "speech/openjtalksynthesiser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QString kWavName = QStringLiteral("line.wav");
const QString kTraceName = QStringLiteral("line.trace");
// The reading and the synthesis may run at once, from two threads.
const QString kReadingTraceName = QStringLiteral("reading.trace");

// The folder's name starts with the program's, FB24-XXXXXX for the board.
QString folderName() {
    const QString program = QCoreApplication::applicationName();
    return program.isEmpty() ? QStringLiteral("FB24") : program;
}

constexpr int kStartMs = 5000;
// How often a run looks whether it is to be abandoned.
constexpr int kPollMs = 10;
// After a kill the process is waited for this long, so that it is gone before its files are
// removed.
constexpr int kKillWaitMs = 2000;
// Counted from 0: surface 0, part of speech 1 to 4, conjugation 5 and 6, base form 7, reading 8,
// pronunciation 9.
constexpr qsizetype kPronunciationField = 9;
constexpr QChar kKatakanaHe = u'ヘ';
// A kanji the program reads ヘ as a noun of its own.
constexpr QChar kHeAsWord = u'屁';

}  // namespace

// findExecutable gives an empty string when open_jtalk is not on the PATH, which create() turns
// into null. The member discard is not listed here and so keeps its default.
OpenJTalkSynthesiser::Paths OpenJTalkSynthesiser::debianPaths() {
    return {QStandardPaths::findExecutable(QStringLiteral("open_jtalk")),
            QStringLiteral("/var/lib/mecab/dic/open-jtalk/naist-jdic"),
            QStringLiteral(
                "/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice")};
}

// Looks at the files before building anything, and at the scratch folder after, since only the
// constructor makes it. A front end that could not be opened is no reason to fail, as readings
// then fall back on runs of the program.
std::unique_ptr<OpenJTalkSynthesiser> OpenJTalkSynthesiser::create(const Paths& paths) {
    const QFileInfo program(paths.program);
    if (paths.program.isEmpty() || !program.isFile() || !program.isExecutable()) return nullptr;
    if (!QFileInfo(paths.dictionary + QStringLiteral("/sys.dic")).isFile()) return nullptr;
    if (!QFileInfo(paths.voice).isFile()) return nullptr;
    auto synthesiser = std::make_unique<OpenJTalkSynthesiser>(paths);
    if (!synthesiser->m_dir.isValid()) return nullptr;
    return synthesiser;
}

// The front end is opened from m_paths, not from the parameter, which has been moved from by then.
// This needs m_paths to stay declared before m_frontEnd.
OpenJTalkSynthesiser::OpenJTalkSynthesiser(Paths paths, int readingTimeLimitMs)
    : m_paths(std::move(paths)),
      m_readingTimeLimitMs(readingTimeLimitMs),
      m_dir(folderName(), {kWavName, kTraceName, kReadingTraceName}),
      m_frontEnd(OpenJTalkFrontEnd::create(m_paths.dictionary)) {}

QString OpenJTalkSynthesiser::name() const { return QStringLiteral("OpenJTalk"); }

// Each triple is lowest, highest and starting value, for speed in percent, pitch in half-tones and
// volume in dB.
VoiceAdjustment OpenJTalkSynthesiser::defaultVoice() const {
    return {{50, 200, 100}, {-12, 12, 0}, {-20, 10, 0}};
}

// The speed is kept in percent and the program takes a factor, so 150 is passed as 1.5. Pitch and
// volume go over unchanged.
QStringList OpenJTalkSynthesiser::arguments(const VoiceAdjustment& voice,
                                            const QString& wavPath) const {
    return {QStringLiteral("-x"),  m_paths.dictionary,
            QStringLiteral("-m"),  m_paths.voice,
            QStringLiteral("-r"),  QString::number(voice.speed.value / 100.0),
            QStringLiteral("-fm"), QString::number(voice.pitch.value),
            QStringLiteral("-g"),  QString::number(voice.volume.value),
            QStringLiteral("-ow"), wavPath};
}

// Reads the lines between the analysis heading and the next blank line. A trace without the
// heading gives no words, and a line of fewer than ten fields is passed over. Of the part of
// speech only the first field is kept.
std::vector<OpenJTalkSynthesiser::Word> OpenJTalkSynthesiser::analysis(const QByteArray& trace) {
    std::vector<Word> words;
    const QList<QByteArray> lines = trace.split('\n');
    qsizetype i = lines.indexOf(QByteArray("[Text analysis result]"));
    if (i < 0) return words;
    for (++i; i < lines.size() && !lines[i].trimmed().isEmpty(); ++i) {
        // surface, part of speech (four fields), conjugation type and form, base form,
        // reading, pronunciation, accent, chain rule, chain flag. A comma of the text is
        // full-width by now, so the fields split cleanly.
        const QStringList fields = QString::fromUtf8(lines[i]).split(u',');
        if (fields.size() < kPronunciationField + 1) continue;
        words.push_back({fields[0], fields[1], fields[kPronunciationField]});
    }
    return words;
}

// A word has lost a ヘ when its surface holds more of them than its pronunciation: ヘバ said エバ
// counts 1 against 0 and becomes 屁バ. All ヘ of such a word are replaced, while other words are
// copied as they stand, so the joined surfaces make up the whole line again.
QString OpenJTalkSynthesiser::withHeAsWord(const std::vector<Word>& words) {
    QString text;
    bool changed = false;
    for (const Word& w : words) {
        if (w.surface.count(kKatakanaHe) > w.pronunciation.count(kKatakanaHe)) {
            QString surface = w.surface;
            text += surface.replace(kKatakanaHe, kHeAsWord);
            changed = true;
        } else {
            text += w.surface;
        }
    }
    return changed ? text : QString();
}

// The abandon callback is asked on the calling thread, about every kPollMs while the program runs.
// A trace that cannot be opened is left empty and does not fail the run.
std::optional<OpenJTalkSynthesiser::Run> OpenJTalkSynthesiser::run(
    const QString& text, const VoiceAdjustment& voice, bool wantWav,
    const std::function<bool()>& abandon) {
    const QString wavPath = wantWav ? m_dir.filePath(kWavName) : m_paths.discard;
    const QString traceName = wantWav ? kTraceName : kReadingTraceName;
    const QString tracePath = m_dir.filePath(traceName);
    // Only files of the folder's own are removed, by their names there.
    const auto removeOwnFiles = [&] {
        if (wantWav) m_dir.remove(kWavName);
        m_dir.remove(traceName);
    };
    // Files left from an earlier run must go first, or they could be read back as the result of
    // this one.
    removeOwnFiles();
    QProcess process;
    process.setProgram(m_paths.program);
    process.setArguments(arguments(voice, wavPath) << QStringLiteral("-ot") << tracePath);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(kStartMs)) return std::nullopt;
    // The program reads its input line by line and keeps only the last line's sound.
    QString line = text;
    // A line break inside the text would make several lines of it, and all but the last would be
    // lost from the sound.
    line.replace(u'\r', u' ').replace(u'\n', u' ').replace(QChar(0), u' ');
    process.write(line.toUtf8() + '\n');
    // End of input tells the program that no further line follows; without it the program would go
    // on waiting.
    process.closeWriteChannel();
    // waitForFinished also returns false for a process that is already over, so the state is
    // tested first to let the loop end.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(kPollMs)) {
        if (abandon()) {
            process.kill();
            process.waitForFinished(kKillWaitMs);
            removeOwnFiles();
            return std::nullopt;
        }
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        removeOwnFiles();
        return std::nullopt;
    }
    Run result;
    QFile trace(tracePath);
    if (trace.open(QIODevice::ReadOnly)) result.trace = trace.readAll();
    trace.close();
    if (wantWav) {
        QFile file(wavPath);
        if (file.open(QIODevice::ReadOnly)) result.wav = file.readAll();
    }
    removeOwnFiles();
    // A reading's sound went to the discard path, so there is no WAV to check.
    if (!wantWav) return result;
    // A normal exit alone does not prove a sound was made: a WAV has RIFF in bytes 0 to 3 and WAVE
    // in bytes 8 to 11, with a size between them.
    if (!result.wav.startsWith("RIFF") || result.wav.mid(8, 4) != "WAVE") return std::nullopt;
    return result;
}

// The second run's sound replaces the first's, and if that run fails the result is empty rather
// than the misread sound. The second trace is not looked at again, so there are never more than
// two runs.
QByteArray OpenJTalkSynthesiser::synthesise(const QString& text, const VoiceAdjustment& voice,
                                            const std::function<bool()>& abandon) {
    std::optional<Run> made = run(text, voice, true, abandon);
    if (!made) return {};
    const QString again = withHeAsWord(analysis(made->trace));
    if (!again.isEmpty()) made = run(again, voice, true, abandon);
    return made ? made->wav : QByteArray();
}

QString OpenJTalkSynthesiser::reading(const QString& text) {
    return m_frontEnd ? m_frontEnd->reading(text) : synthesisedReading(text);
}

std::vector<AnalysedWord> OpenJTalkSynthesiser::analyse(const QString& text) {
    return m_frontEnd ? m_frontEnd->analyse(text) : std::vector<AnalysedWord>();
}

QString OpenJTalkSynthesiser::synthesisedReading(const QString& text) {
    // Shown while the user types, on the window's thread: a voice that hangs gives up after the
    // time a synthesis may take rather than freezing the dialog.
    QElapsedTimer started;
    started.start();
    // The timer is started once for both runs, so a second run gets only what the first left of
    // the limit.
    const auto late = [&] { return started.elapsed() > m_readingTimeLimitMs; };
    std::optional<Run> made = run(text, defaultVoice(), false, late);
    if (!made) return {};
    std::vector<Word> words = analysis(made->trace);
    const QString again = withHeAsWord(words);
    if (!again.isEmpty()) {
        made = run(again, defaultVoice(), false, late);
        if (!made) return {};
        words = analysis(made->trace);
    }
    QString out;
    for (const Word& w : words) out += w.pronunciation;
    // The pronunciation field can hold this mark among its kana, and it is no part of the reading
    // shown.
    out.remove(u'’');
    return out;
}
