/*
 * Turns text into WAV data on a worker thread and plays it from the GUI thread. A text becomes a
 * Job, the line after dictionary and word rules plus a voice, and that pair is the key for
 * everything queued, requested or kept. say() plays a kept file or marks the job as waiting and
 * queues it; work() takes it from the queue, and finished(), posted back to the GUI thread, stores
 * the result and plays it if it is still the one waited for. The mutex covers the queue and the
 * busy marks, while the kept files and the waiting job stay with the GUI thread.
 */
#include "speech/mixerspeechengine.h"

#include "platform/apperror.h"
#include "platform/appidentity.h"
#include "platform/dialogs.h"
#include "platform/mcidevice.h"
#include "platform/safewriter.h"
#include "speech/voicedialogs.h"
#include "speech/voicesettings.h"
#include "speech/wavebytes.h"
#include "speech/wordrules.h"

#include <QObject>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace {

// Enough for the tape's current and next lines, a line spoken again and the dialog's sample.
constexpr std::size_t kKeptFiles = 8;
// How long past its time limit a synthesis may take to give up before the engine is stuck.
constexpr int kStuckGraceMs = 2000;

using Clock = std::chrono::steady_clock;

// Equality covers the voice as well as the text, so a file made with another speed or pitch never
// matches.
struct Job {
    QString text;
    VoiceAdjustment voice;
    bool operator==(const Job&) const = default;
};

// One utterance: the synthesisers read one line each.
QString oneLine(const QString& text) {
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line.trimmed();
}

// The inner max keeps std::clamp defined when a control's maximum lies below its minimum: with 5
// and 0 the bounds become 5 and 5, and the value 5.
VoiceAdjustment withinRanges(VoiceAdjustment v) {
    for (VoiceControl* c : {&v.speed, &v.pitch, &v.volume})
        c->value = std::clamp(c->value, c->minimum, std::max(c->minimum, c->maximum));
    return v;
}

}  // namespace

const QString MixerSpeechEngine::kSampleText =
    QStringLiteral("次は、市役所前です。お降りの方はお知らせください。");

struct MixerSpeechEngine::Impl {
    std::unique_ptr<SpeechSynthesiser> synthesiser;
    QString settingsFile;
    int timeLimitMs = kDefaultTimeLimitMs;
    QString channel;
    VoiceAdjustment voice;
    ReadingDictionary dictionary = ReadingDictionary::builtIn();

    // Shared with the worker, under the mutex.
    std::mutex mutex;
    // Signalled when a job is queued and when quitting is set.
    std::condition_variable wake;
    std::deque<Job> queue;
    bool busy = false;
    // Holds a meaningful time only while busy is true.
    Clock::time_point busySince;
    std::atomic<bool> quitting{false};
    std::unique_ptr<QThread> worker;

    // The GUI thread's own.
    QObject context;                              // the worker's results arrive here
    std::vector<Job> requested;                   // queued or being made
    std::deque<std::pair<Job, QByteArray>> made;  // newest first
    // Holds one job at most: a newer say replaces it and stop clears it, so a late result is kept
    // but not played.
    std::optional<Job> waiting;                   // the speech that plays once it is made
    bool failed = false;
    QStringList lastPrepared;

    MciDevice& mixer() const { return MciDevice::current(); }

    // The worker's loop. It holds the mutex only to take a job and to change the busy marks, so
    // the GUI thread can queue texts during a long synthesis.
    void work() {
        for (;;) {
            Job job;
            Clock::time_point start;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return quitting || !queue.empty(); });
                if (quitting) return;
                job = queue.front();
                queue.pop_front();
                busy = true;
                busySince = start = Clock::now();
            }
            const auto limit = std::chrono::milliseconds(timeLimitMs);
            // The callback tells the synthesiser to give up, either past the limit or at shutdown;
            // without the quitting test the destructor could wait for a whole synthesis.
            const QByteArray wav = synthesiser->synthesise(
                job.text, job.voice, [&] { return quitting || Clock::now() - start > limit; });
            {
                std::lock_guard lock(mutex);
                busy = false;
            }
            // Queued on context, so finished() runs in that object's thread and needs no lock for
            // made and waiting. Results still undelivered when context is destroyed are dropped
            // with it.
            QMetaObject::invokeMethod(
                &context, [this, job, wav] { finished(job, wav); }, Qt::QueuedConnection);
        }
    }

    // Queues a job at most once. An urgent request for a job already queued moves it to the front:
    // A, B, C with C urgent becomes C, A, B.
    void request(const Job& job, bool urgent) {
        const bool known = std::find(requested.begin(), requested.end(), job) != requested.end();
        if (!known) requested.push_back(job);
        {
            std::lock_guard lock(mutex);
            const auto queued = std::find(queue.begin(), queue.end(), job);
            if (known && queued == queue.end()) return;  // being made now
            if (queued != queue.end()) {
                if (!urgent) return;
                queue.erase(queued);
            }
            if (urgent)
                queue.push_front(job);
            else
                queue.push_back(job);
        }
        wake.notify_one();
    }

    // The pointer leads into made, so use it before finished() can drop that entry.
    const QByteArray* find(const Job& job) const {
        for (const auto& [key, wav] : made)
            if (key == job) return &wav;
        return nullptr;
    }

    // An empty wav means the synthesis failed. It is not kept, so a later request for the same job
    // tries again.
    void finished(const Job& job, const QByteArray& wav) {
        requested.erase(std::remove(requested.begin(), requested.end(), job), requested.end());
        if (!wav.isEmpty() && !find(job)) {
            made.emplace_front(job, wav);
            // The file made longest ago goes, however recently it was played; a ninth file pushes
            // out the first.
            if (made.size() > kKeptFiles) made.pop_back();
        }
        if (waiting && *waiting == job) {
            waiting.reset();
            if (wav.isEmpty())
                failed = true;
            else
                play(wav);
        }
    }

    void play(const QByteArray& wav) { failed = !mixer().playBuffer(channel, wav); }

    // The dictionary's readings on the text, then the rules on the voice's words.
    QString spoken(const QString& text) const {
        // The inner call gives the rules a single trimmed line; the outer one does the same for
        // whatever they return.
        return oneLine(WordRules::spoken(oneLine(text), dictionary, *synthesiser));
    }

    // Ends the current speech before anything else, so an empty text simply silences the channel
    // and leaves the failed mark cleared.
    void say(const QString& text, const VoiceAdjustment& with) {
        failed = false;
        waiting.reset();
        mixer().stopBuffer(channel);
        const QString line = spoken(text);
        if (line.isEmpty()) return;
        const Job job{line, with};
        if (const QByteArray* wav = find(job)) {
            play(*wav);
            return;
        }
        waiting = job;
        request(job, true);
    }

    // With the default limit this turns true after 15000 + 2000 = 17000 ms on one job, and false
    // again as soon as the worker clears busy.
    bool stuck() {
        std::lock_guard lock(mutex);
        return busy &&
               Clock::now() - busySince > std::chrono::milliseconds(timeLimitMs + kStuckGraceMs);
    }
};

std::unique_ptr<MixerSpeechEngine> MixerSpeechEngine::create(
    std::unique_ptr<SpeechSynthesiser> synthesiser) {
    if (!synthesiser) return nullptr;
    // A hundredth of a second of silence tells whether the mixer can sound at all.
    const QString channel = executableBaseName() + QStringLiteral("TTS");
    if (!MciDevice::current().playBuffer(channel, monoWave(std::vector<int16_t>(441), 44100)))
        return nullptr;
    MciDevice::current().stopBuffer(channel);
    return std::make_unique<MixerSpeechEngine>(std::move(synthesiser), voicesettings::path());
}

MixerSpeechEngine::MixerSpeechEngine(std::unique_ptr<SpeechSynthesiser> synthesiser,
                                     const QString& settingsFile, int timeLimitMs)
    : m_impl(std::make_unique<Impl>()) {
    Impl& d = *m_impl;
    d.synthesiser = std::move(synthesiser);
    d.settingsFile = settingsFile;
    d.timeLimitMs = timeLimitMs;
    d.channel = executableBaseName() + QStringLiteral("TTS");
    // The synthesiser's name selects the settings, and its default voice is handed over as the
    // fallback.
    d.voice =
        voicesettings::load(settingsFile, d.synthesiser->name(), d.synthesiser->defaultVoice());
    // Started last, because work() reads the synthesiser and the time limit without the lock; both
    // must be set by now and stay unchanged.
    d.worker.reset(QThread::create([&d] { d.work(); }));
    d.worker->start();
}

MixerSpeechEngine::~MixerSpeechEngine() {
    {
        std::lock_guard lock(m_impl->mutex);
        // Set under the mutex so that the worker cannot miss the wake-up between testing its
        // condition and going to sleep.
        m_impl->quitting = true;
    }
    m_impl->wake.notify_one();
    // The worker uses Impl throughout, so it must have ended before the members are destroyed.
    m_impl->worker->wait();
    m_impl->mixer().stopBuffer(m_impl->channel);
}

void MixerSpeechEngine::speak(const QString& text) { m_impl->say(text, m_impl->voice); }

// Leaves the queue alone: a synthesis already asked for still runs, and its file is kept for a
// later speak.
void MixerSpeechEngine::stop() {
    m_impl->waiting.reset();
    m_impl->mixer().stopBuffer(m_impl->channel);
}

int32_t MixerSpeechEngine::stateFlag() { return m_impl->failed || m_impl->stuck() ? -1 : 0; }

// True from the moment speak queues a text, even though no sound is heard until its file is made.
bool MixerSpeechEngine::isSpeaking() {
    return m_impl->waiting.has_value() || m_impl->mixer().isPlaying(m_impl->channel);
}

// Remembers the texts so that they can be made again after a change of voice or dictionary.
// Requests from an earlier list stay queued.
void MixerSpeechEngine::prepare(const QStringList& texts) {
    m_impl->lastPrepared = texts;
    for (const QString& text : texts) {
        const Job job{m_impl->spoken(text), m_impl->voice};
        if (!job.text.isEmpty() && !m_impl->find(job)) m_impl->request(job, false);
    }
}

void MixerSpeechEngine::showAdjustDialog(QWidget* owner, const QString& caption) {
    Impl& d = *m_impl;
    VoiceAdjustment chosen = d.voice;
    bool sampled = false;
    const bool accepted = VoiceDialogs::current().adjustVoice(
        owner, caption, chosen,
        [&](const VoiceAdjustment& trial) {
            sampled = true;
            d.say(kSampleText, withinRanges(trial));
        },
        VoiceTrial{[this](const QString& text) { return reading(text); },
                   [&](const QString& text, const VoiceAdjustment& trial) {
                       sampled = true;
                       d.say(text, withinRanges(trial));
                   },
                   d.dictionary.problemText()});
    // Ends a sample still playing or being made; without one, speech begun before the dialog goes
    // on.
    if (sampled) stop();
    chosen = withinRanges(chosen);
    if (!accepted || chosen == d.voice) return;
    // Taken over before saving, so a failed save still leaves the new voice in use for this run.
    d.voice = chosen;
    try {
        SafeWriter writer;
        voicesettings::save(d.settingsFile, d.synthesiser->name(), d.voice, writer);
    } catch (const AppError& e) {
        MsgBox(owner, QStringLiteral("%1 に音声の調節を保存できませんでした。\r\nエラー Code:%2\r\n"
                                     "内容:%3")
                          .arg(shownPath(d.settingsFile))
                          .arg(e.number())
                          .arg(e.description()));
    }
    // Files made with the former voice no longer match any job for the new one, so the last texts
    // are made afresh.
    prepare(d.lastPrepared);
}

QString MixerSpeechEngine::channel() const { return m_impl->channel; }

bool MixerSpeechEngine::isSynthesised(const QString& text) const {
    return m_impl->find({m_impl->spoken(text), m_impl->voice}) != nullptr;
}

// Jobs are keyed by the text after the dictionary, so only lines whose spoken form changes need a
// new synthesis; the others are found among the kept files.
void MixerSpeechEngine::setDictionary(const ReadingDictionary& dictionary) {
    m_impl->dictionary = dictionary;
    prepare(m_impl->lastPrepared);
}

QString MixerSpeechEngine::spokenText(const QString& text) const { return m_impl->spoken(text); }

// Asks the synthesiser directly in the calling thread, not through the queue; a text with nothing
// to speak gives an empty reading without asking.
QString MixerSpeechEngine::reading(const QString& text) {
    const QString line = m_impl->spoken(text);
    return line.isEmpty() ? QString() : m_impl->synthesiser->reading(line);
}

const ReadingDictionary& MixerSpeechEngine::dictionary() const { return m_impl->dictionary; }

const VoiceAdjustment& MixerSpeechEngine::voice() const { return m_impl->voice; }
