#include "platform/sdlmci.h"

#include "platform/mcicommand.h"
#include "platform/pause.h"
#include "platform/sharedlibrary.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/error.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace {

// The mixer runs at one fixed format, so rendered MIDI samples can be handed to it as they are.
constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;
// How often "play … wait" looks whether its sound has ended.
constexpr int kPollMs = 10;
// A MIDI file is rendered whole while "open" waits; one that lasts longer than
// kMaxSoundSeconds (about 100 MB of samples) is refused. Its last notes may ring out longer.
constexpr int kMaxReleaseSeconds = 3;
constexpr int kRenderFrames = 512;
constexpr double kMidiGain = 0.5;
constexpr int kDitherLevel = 2;
constexpr std::size_t kTailFrames = kSampleRate / 50;

constexpr qint64 kBytesPerSecond = qint64(kSampleRate) * kOutputChannels * 2;
// Decoded sounds kept for their paths, the least recently opened given up first.
constexpr std::size_t kCachedSounds = 16;
constexpr qint64 kCachedBytes = qint64(320) << 20;

// SDL with SDL_mixer, opened at the first sound; null when either cannot be opened.
struct MixerCalls {
    decltype(&::SDL_SetHint) SetHint = nullptr;
    decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&::SDL_RWFromConstMem) RWFromConstMem = nullptr;
    decltype(&::SDL_GetError) GetError = nullptr;
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
};

const MixerCalls* mixer() {
    return boundOnce<MixerCalls>([](MixerCalls& c) {
        static SharedLibrary sdl(FB24_SONAME_SDL2);
        static SharedLibrary mix(FB24_SONAME_SDL2_MIXER);
        return sdl.bind("SDL_SetHint", c.SetHint) &&
               sdl.bind("SDL_InitSubSystem", c.InitSubSystem) &&
               sdl.bind("SDL_QuitSubSystem", c.QuitSubSystem) &&
               sdl.bind("SDL_RWFromConstMem", c.RWFromConstMem) &&
               sdl.bind("SDL_GetError", c.GetError) && mix.bind("Mix_Init", c.Init) &&
               mix.bind("Mix_OpenAudioDevice", c.OpenAudioDevice) &&
               mix.bind("Mix_CloseAudio", c.CloseAudio) &&
               mix.bind("Mix_AllocateChannels", c.AllocateChannels) &&
               mix.bind("Mix_LoadWAV_RW", c.LoadWAV_RW) &&
               mix.bind("Mix_QuickLoad_RAW", c.QuickLoad_RAW) &&
               mix.bind("Mix_FreeChunk", c.FreeChunk) &&
               mix.bind("Mix_PlayChannel", c.PlayChannel) &&
               mix.bind("Mix_HaltChannel", c.HaltChannel) && mix.bind("Mix_Playing", c.Playing);
    });
}

// FluidSynth, opened at the first MIDI file; null when it cannot be opened.
struct SynthCalls {
    decltype(&::fluid_set_log_function) set_log_function = nullptr;
    decltype(&::new_fluid_settings) new_settings = nullptr;
    decltype(&::delete_fluid_settings) delete_settings = nullptr;
    decltype(&::fluid_settings_setnum) settings_setnum = nullptr;
    decltype(&::fluid_settings_setstr) settings_setstr = nullptr;
    decltype(&::new_fluid_synth) new_synth = nullptr;
    decltype(&::delete_fluid_synth) delete_synth = nullptr;
    decltype(&::fluid_synth_sfload) synth_sfload = nullptr;
    decltype(&::fluid_synth_system_reset) synth_system_reset = nullptr;
    decltype(&::fluid_synth_write_s16) synth_write_s16 = nullptr;
    decltype(&::fluid_synth_get_active_voice_count) synth_get_active_voice_count = nullptr;
    decltype(&::new_fluid_player) new_player = nullptr;
    decltype(&::delete_fluid_player) delete_player = nullptr;
    decltype(&::fluid_player_add_mem) player_add_mem = nullptr;
    decltype(&::fluid_player_play) player_play = nullptr;
    decltype(&::fluid_player_stop) player_stop = nullptr;
    decltype(&::fluid_player_get_status) player_get_status = nullptr;
    decltype(&::fluid_player_get_total_ticks) player_get_total_ticks = nullptr;
};

const SynthCalls* fluid() {
    return boundOnce<SynthCalls>([](SynthCalls& c) {
        static SharedLibrary lib(FB24_SONAME_FLUIDSYNTH);
        return lib.bind("fluid_set_log_function", c.set_log_function) &&
               lib.bind("new_fluid_settings", c.new_settings) &&
               lib.bind("delete_fluid_settings", c.delete_settings) &&
               lib.bind("fluid_settings_setnum", c.settings_setnum) &&
               lib.bind("fluid_settings_setstr", c.settings_setstr) &&
               lib.bind("new_fluid_synth", c.new_synth) &&
               lib.bind("delete_fluid_synth", c.delete_synth) &&
               lib.bind("fluid_synth_sfload", c.synth_sfload) &&
               lib.bind("fluid_synth_system_reset", c.synth_system_reset) &&
               lib.bind("fluid_synth_write_s16", c.synth_write_s16) &&
               lib.bind("fluid_synth_get_active_voice_count", c.synth_get_active_voice_count) &&
               lib.bind("new_fluid_player", c.new_player) &&
               lib.bind("delete_fluid_player", c.delete_player) &&
               lib.bind("fluid_player_add_mem", c.player_add_mem) &&
               lib.bind("fluid_player_play", c.player_play) &&
               lib.bind("fluid_player_stop", c.player_stop) &&
               lib.bind("fluid_player_get_status", c.player_get_status) &&
               lib.bind("fluid_player_get_total_ticks", c.player_get_total_ticks);
    });
}

enum class AudioState { Untried, Ready, Unavailable };

void saysNothing(const char*, int, const char*, int, const char*, ...) {}

// ALSA's library writes each failure of a device it is asked to open to standard error (eight
// lines where there is no sound card), and SDL tries ALSA whenever no sound server answers.
// The program says in one line of its own what is missing instead. Where ALSA is not
// installed SDL cannot try it, and there is nothing to keep quiet.
void keepAlsaQuiet() {
    static const bool quiet = [] {
        static SharedLibrary alsa(FB24_SONAME_ASOUND, SharedLibrary::IfMissing::Quiet);
        decltype(&::snd_lib_error_set_handler) setHandler = nullptr;
        return alsa.bind("snd_lib_error_set_handler", setHandler) && setHandler(saysNothing) == 0;
    }();
    static_cast<void>(quiet);
}

bool isRiffWave(const QByteArray& bytes) {
    return bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE";
}

Mix_Chunk* decode(const QByteArray& bytes) {
    // SDL counts memory in int.
    if (bytes.size() > std::numeric_limits<int>::max()) return nullptr;
    SDL_RWops* rw = mixer()->RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size()));
    return rw ? mixer()->LoadWAV_RW(rw, 1) : nullptr;
}

quint32 littleEndian(const QByteArray& b, qsizetype pos, int size) {
    quint32 v = 0;
    for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[pos + i]);
    return v;
}

quint32 bigEndian(const QByteArray& b, qsizetype pos, int size) {
    quint32 v = 0;
    for (int i = 0; i < size; ++i) v = v << 8 | static_cast<unsigned char>(b[pos + i]);
    return v;
}

// How long the samples of a RIFF WAVE file last by what its header declares; 0 when it
// declares no format or no samples (the decoder then refuses it). The mixer converts every
// sound to its own rate, so a sound declaring a rate of 1 Hz would grow 44100-fold.
// Compressed samples are counted at their densest, two to a byte.
double declaredWaveSeconds(const QByteArray& b) {
    quint32 formatTag = 0, channels = 0, rate = 0, blockAlign = 0;
    for (qsizetype pos = 12; pos + 8 <= b.size();) {
        const QByteArray id = b.mid(pos, 4);
        const qint64 length = littleEndian(b, pos + 4, 4);
        if (id == "fmt " && pos + 8 + 14 <= b.size()) {
            formatTag = littleEndian(b, pos + 8, 2);
            channels = littleEndian(b, pos + 10, 2);
            rate = littleEndian(b, pos + 12, 4);
            blockAlign = littleEndian(b, pos + 20, 2);
        } else if (id == "data") {
            if (rate == 0 || channels == 0 || blockAlign == 0) return 0;
            const bool plain = formatTag == 1 || formatTag == 3 || formatTag == 0xFFFE;
            const double frames =
                plain ? double(length / blockAlign) : 2.0 * double(length) / channels;
            return frames / rate;
        }
        pos += 8 + length + (length & 1);
    }
    return 0;
}

// How long a standard MIDI file plays: the time of its last event, its tempo changes
// followed (FluidSynth applies a tempo event of any track to all). 0 when it cannot be read.
double midiSeconds(const QByteArray& b) {
    if (b.size() < 14 || !b.startsWith("MThd")) return 0;
    const quint32 division = bigEndian(b, 12, 2);
    std::vector<std::pair<quint64, quint32>> tempos;  // tick, microseconds per quarter note
    quint64 lastTick = 0;
    for (qsizetype pos = 8 + qsizetype(bigEndian(b, 4, 4)); pos + 8 <= b.size();) {
        const qsizetype length = bigEndian(b, pos + 4, 4);
        const qsizetype begin = pos + 8;
        const qsizetype end = std::min<qsizetype>(b.size(), begin + length);
        if (b.mid(pos, 4) == "MTrk") {
            quint64 tick = 0;
            int status = 0;
            qsizetype at = begin;
            const auto byte = [&]() -> int {
                return at < end ? static_cast<unsigned char>(b[at++]) : -1;
            };
            const auto number = [&]() -> qint64 {  // a variable-length quantity
                qint64 v = 0;
                for (int i = 0; i < 4; ++i) {
                    const int c = byte();
                    if (c < 0) return -1;
                    v = v << 7 | (c & 0x7F);
                    if (!(c & 0x80)) return v;
                }
                return -1;
            };
            while (at < end) {
                const qint64 delta = number();
                if (delta < 0) break;
                tick += quint64(delta);
                int c = byte();
                if (c < 0) break;
                if (c & 0x80) {
                    status = c;
                    if (status < 0xF0) c = byte();
                } else if (status == 0 || status >= 0xF0) {
                    break;  // running status after a system message: not a readable track
                }
                if (status == 0xFF) {
                    const int type = byte();
                    const qint64 size = number();
                    if (type < 0 || size < 0) break;
                    if (type == 0x51 && size == 3 && at + 3 <= end)
                        tempos.emplace_back(tick, bigEndian(b, at, 3));
                    at += size;
                    status = 0;
                } else if (status == 0xF0 || status == 0xF7) {
                    const qint64 size = number();
                    if (size < 0) break;
                    at += size;
                    status = 0;
                } else {
                    const int kind = status & 0xF0;
                    if (kind != 0xC0 && kind != 0xD0) byte();  // a second data byte
                }
                if (at <= end) lastTick = std::max(lastTick, tick);
            }
        }
        pos = begin + length;
    }
    if (division & 0x8000) {
        const int framesPerSecond = -static_cast<int8_t>(division >> 8);
        const int ticksPerFrame = int(division & 0xFF);
        return framesPerSecond > 0 && ticksPerFrame > 0
                   ? double(lastTick) / (framesPerSecond * ticksPerFrame)
                   : 0;
    }
    if (division == 0) return 0;
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const auto& a, const auto& x) { return a.first < x.first; });
    double seconds = 0;
    quint64 tick = 0;
    quint32 tempo = 500000;
    for (const auto& [at, next] : tempos) {
        if (at >= lastTick) break;
        seconds += double(at - tick) * tempo / 1e6 / division;
        tick = at;
        tempo = next;
    }
    return seconds + double(lastTick - tick) * tempo / 1e6 / division;
}

// One decoded sound. The chunk points into the samples of a rendered MIDI file.
struct Sound {
    Mix_Chunk* chunk = nullptr;
    std::vector<int16_t> samples;

    Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    ~Sound() {
        if (chunk) mixer()->FreeChunk(chunk);
    }
    qint64 bytes() const { return chunk ? qint64(chunk->alen) : 0; }
};

// What tells one state of a file from the next: replaced, rewritten or touched.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

}  // namespace

struct SdlMci::Impl {
    struct Channel {
        int mix = -1;
        std::shared_ptr<Sound> sound;  // shared with the cache; halted before it is let go
        bool isBuffer = false;
        quint64 generation = 0;  // tells a reopened alias from the one a wait started on
    };
    using Channels = std::map<QString, Channel>;
    // A file as it was when it was decoded, and what came of it: its sound, or the error its
    // open fails with as long as the file stays as it was.
    struct CachedSound {
        FileStamp stamp;
        std::shared_ptr<Sound> sound;
        int error = mci::kOk;
        quint64 lastUse = 0;
    };

    QString soundFontPath;
    AudioState audio = AudioState::Untried;
    QString problem;                       // why the audio device cannot be used, once it was tried
    Channels channels;                     // by case-folded name: aliases ignore case
    std::map<QString, CachedSound> cache;  // by device type and path
    quint64 useCount = 0;
    std::vector<bool> mixInUse;
    quint64 nextGeneration = 1;
    fluid_settings_t* fluidSettings = nullptr;
    fluid_synth_t* synth = nullptr;

    ~Impl() {
        while (!channels.empty()) release(channels.begin());
        cache.clear();
        dropSynth();
        if (audio == AudioState::Ready) {
            mixer()->CloseAudio();
            mixer()->QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    bool ensureAudio() {
        if (audio == AudioState::Untried) {
            audio = AudioState::Unavailable;
            if (!mixer()) {
                // Opening the library has said which one is missing.
                problem = QStringLiteral("音を出すライブラリ (SDL2 と SDL2_mixer) を開けません。");
                return false;
            }
            keepAlsaQuiet();
            // SDL would otherwise take over Ctrl+C and termination signals from the program.
            mixer()->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
            const bool initialised = mixer()->InitSubSystem(SDL_INIT_AUDIO) == 0;
            if (initialised) mixer()->Init(MIX_INIT_MP3);  // without it only MP3 opens fail
            const bool ready =
                initialised && mixer()->OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kOutputChannels,
                                                        kChunkFrames, nullptr, 0) == 0;
            if (!ready) {
                std::fprintf(stderr,
                             "FB24: 音を出す装置が見つかりません (SDL: %s)。効果音も放送も"
                             "鳴りません。\n",
                             mixer()->GetError());
                if (initialised) mixer()->QuitSubSystem(SDL_INIT_AUDIO);
                problem = QStringLiteral(
                    "音を出す装置が見つかりません。\nPulseAudio か PipeWire が動いているか、"
                    "SDL_AUDIODRIVER の指定を確かめてください。");
                return false;
            }
            audio = AudioState::Ready;
        }
        return audio == AudioState::Ready;
    }

    int allocateMix() {
        std::size_t index = 0;
        while (index < mixInUse.size() && mixInUse[index]) ++index;
        if (index == mixInUse.size()) mixInUse.push_back(false);
        const int mix = static_cast<int>(index);
        if (mixer()->AllocateChannels(-1) <= mix) mixer()->AllocateChannels(mix + 1);
        mixInUse[index] = true;
        return mix;
    }

    void release(Channels::iterator it) {
        Channel& c = it->second;
        mixer()->HaltChannel(c.mix);
        mixInUse[static_cast<std::size_t>(c.mix)] = false;
        channels.erase(it);
    }

    Channels::iterator find(const QString& name, bool buffer) {
        auto it = channels.find(name.toCaseFolded());
        return it != channels.end() && it->second.isBuffer == buffer ? it : channels.end();
    }

    int open(const MciCommand& c) {
        const QString key = c.alias.toCaseFolded();
        if (channels.count(key)) return mci::kDuplicateAlias;
        if (!ensureAudio()) return mci::kCannotLoadDriver;
        struct stat st {};
        if (::stat(QFile::encodeName(c.element).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            return mci::kFileNotFound;
        const FileStamp stamp{st.st_dev, st.st_ino, st.st_size,
                              qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
        const QString cacheKey = QString::number(int(c.type)) + u'|' + c.element;
        auto cached = cache.find(cacheKey);
        if (cached == cache.end() || !(cached->second.stamp == stamp)) {
            if (cached != cache.end()) cache.erase(cached);
            CachedSound entry;
            entry.stamp = stamp;
            bool lasting = true;
            entry.error = load(c, st.st_size, entry.sound, lasting);
            if (!lasting) return entry.error;
            cached = cache.emplace(cacheKey, std::move(entry)).first;
            trimCache(cacheKey);
        }
        cached->second.lastUse = ++useCount;
        if (cached->second.error != mci::kOk) return cached->second.error;

        Channel channel;
        channel.sound = cached->second.sound;
        channel.mix = allocateMix();
        channel.generation = nextGeneration++;
        channels.emplace(key, std::move(channel));
        return mci::kOk;
    }

    // Reads and decodes one file; a file over the caps is refused as missing. `lasting` goes
    // false for a failure that says nothing of the file's content (it could not be read, no
    // synthesizer), which is not kept.
    int load(const MciCommand& c, qint64 size, std::shared_ptr<Sound>& out, bool& lasting) {
        if (size > kMaxSoundFileBytes) return mci::kFileNotFound;
        lasting = false;
        QFile file(c.element);
        if (!file.open(QIODevice::ReadOnly)) return mci::kFileNotFound;
        const QByteArray bytes = file.read(kMaxSoundFileBytes + 1);
        if (file.error() != QFileDevice::NoError) return mci::kFileNotFound;
        lasting = true;
        if (bytes.size() > kMaxSoundFileBytes) return mci::kFileNotFound;  // grew meanwhile

        auto sound = std::make_shared<Sound>();
        // The mixer takes a RIFF WAVE file whatever the device type says.
        if (isRiffWave(bytes) && declaredWaveSeconds(bytes) > kMaxSoundSeconds)
            return mci::kFileNotFound;
        switch (c.type) {
        case MciDeviceType::WaveAudio:
            if (isRiffWave(bytes)) sound->chunk = decode(bytes);
            break;
        case MciDeviceType::MpegVideo: sound->chunk = decode(bytes); break;
        case MciDeviceType::Sequencer: {
            if (!bytes.startsWith("MThd")) return mci::kInvalidFile;
            if (!ensureSynth()) {
                lasting = false;
                return mci::kCannotLoadDriver;
            }
            if (midiSeconds(bytes) > kMaxSoundSeconds) return mci::kFileNotFound;
            if (const int error = renderMidi(bytes, sound->samples)) return error;
            sound->chunk = mixer()->QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->samples.data()),
                                                  static_cast<Uint32>(sound->samples.size() * 2));
            break;
        }
        }
        if (!sound->chunk) return mci::kInvalidFile;
        if (sound->bytes() > kBytesPerSecond * kMaxSoundSeconds) return mci::kFileNotFound;
        out = std::move(sound);
        return mci::kOk;
    }

    void trimCache(const QString& keep) {
        const auto total = [&] {
            qint64 bytes = 0;
            for (const auto& [k, entry] : cache)
                if (entry.sound) bytes += entry.sound->bytes();
            return bytes;
        };
        while (cache.size() > 1 && (cache.size() > kCachedSounds || total() > kCachedBytes)) {
            auto oldest = cache.end();
            for (auto it = cache.begin(); it != cache.end(); ++it)
                if (it->first != keep &&
                    (oldest == cache.end() || it->second.lastUse < oldest->second.lastUse))
                    oldest = it;
            // A channel still holding its sound keeps it until the channel is closed.
            cache.erase(oldest);
        }
    }

    int play(const MciCommand& c) {
        auto it = find(c.alias, false);
        if (it == channels.end()) return mci::kInvalidDeviceName;
        // On a channel that is sounding this starts the sound again from its beginning.
        if (mixer()->PlayChannel(it->second.mix, it->second.sound->chunk, 0) < 0)
            return mci::kHardware;
        if (!c.wait) return mci::kOk;
        // What runs meanwhile may stop, close or reopen the alias; each ends this wait.
        const QString key = it->first;
        const quint64 generation = it->second.generation;
        for (;;) {
            auto now = channels.find(key);
            if (now == channels.end() || now->second.generation != generation ||
                !mixer()->Playing(now->second.mix))
                break;
            pauseWithoutInput(kPollMs);
        }
        return mci::kOk;
    }

    bool ensureSynth() {
        if (synth) return true;
        if (!fluid()) return false;
        // A missing or broken soundfont fails the open quietly; FluidSynth would tell stderr.
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid()->set_log_function(level, nullptr, nullptr);
        if (!QFileInfo(soundFontPath).isFile()) return false;
        fluidSettings = fluid()->new_settings();
        if (!fluidSettings) return false;
        fluid()->settings_setnum(fluidSettings, "synth.sample-rate", kSampleRate);
        fluid()->settings_setstr(fluidSettings, "player.timing-source", "sample");
        // FluidSynth's own gain (0.2) leaves a single chime note far quieter than a WAV chime.
        fluid()->settings_setnum(fluidSettings, "synth.gain", kMidiGain);
        synth = fluid()->new_synth(fluidSettings);
        if (!synth || fluid()->synth_sfload(synth, QFile::encodeName(soundFontPath).constData(),
                                            1) == FLUID_FAILED) {
            dropSynth();
            return false;
        }
        return true;
    }

    void dropSynth() {
        if (synth) fluid()->delete_synth(synth);
        if (fluidSettings) fluid()->delete_settings(fluidSettings);
        synth = nullptr;
        fluidSettings = nullptr;
    }

    // Renders the whole file faster than real time: the player's clock is the synth's
    // own sample count. Afterwards the last notes are let ring out. A file that has not ended
    // after kMaxSoundSeconds is refused as missing.
    int renderMidi(const QByteArray& midi, std::vector<int16_t>& out) {
        fluid()->synth_system_reset(synth);
        fluid_player_t* player = fluid()->new_player(synth);
        if (!player) return mci::kInvalidFile;
        std::size_t frames = 0;
        auto renderBlock = [&] {
            out.resize((frames + kRenderFrames) * kOutputChannels);
            fluid()->synth_write_s16(synth, kRenderFrames, out.data(), int(frames * 2), 2,
                                     out.data(), int(frames * 2 + 1), 2);
            frames += kRenderFrames;
        };
        const std::size_t maxFrames = std::size_t(kSampleRate) * kMaxSoundSeconds;
        bool ok = fluid()->player_add_mem(player, midi.constData(), std::size_t(midi.size())) ==
                      FLUID_OK &&
                  fluid()->player_play(player) == FLUID_OK;
        // The player reads the file at its first step; it reports the end a while after the
        // file's last event, which leaves silence behind that is cut off below.
        while (ok && fluid()->player_get_status(player) != FLUID_PLAYER_DONE && frames < maxFrames)
            renderBlock();
        const bool tooLong = ok && fluid()->player_get_status(player) != FLUID_PLAYER_DONE;
        // A file the player could not read ends at once, having no ticks at all.
        ok = ok && !tooLong && fluid()->player_get_total_ticks(player) > 0;
        fluid()->player_stop(player);
        fluid()->delete_player(player);
        const std::size_t releaseEnd = frames + std::size_t(kSampleRate) * kMaxReleaseSeconds;
        while (ok && fluid()->synth_get_active_voice_count(synth) > 0 && frames < releaseEnd)
            renderBlock();
        fluid()->synth_system_reset(synth);
        if (!ok) {
            out.clear();
            return tooLong ? mci::kFileNotFound : mci::kInvalidFile;
        }
        // What follows the last audible sample is dither, and a "play … wait" would wait
        // through it.
        std::size_t end = out.size();
        while (end > 0 && std::abs(int(out[end - 1])) <= kDitherLevel) --end;
        out.resize(std::min(out.size(), (end + 1) / 2 * 2 + kTailFrames * kOutputChannels));
        return mci::kOk;
    }
};

QString SdlMci::defaultSoundFontPath() {
    return QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
}

SdlMci::SdlMci(const QString& soundFontPath) : m_impl(std::make_unique<Impl>()) {
    m_impl->soundFontPath = soundFontPath;
}

SdlMci::~SdlMci() = default;

int SdlMci::sendString(const QString& command) {
    MciCommand c;
    if (const int error = MciCommand::parse(command, c)) return error;
    switch (c.verb) {
    case MciVerb::Open: return m_impl->open(c);
    case MciVerb::Play: return m_impl->play(c);
    case MciVerb::Stop:
    case MciVerb::Close: {
        auto it = m_impl->find(c.alias, false);
        if (it == m_impl->channels.end()) return mci::kInvalidDeviceName;
        if (c.verb == MciVerb::Stop)
            mixer()->HaltChannel(it->second.mix);
        else
            m_impl->release(it);
        return mci::kOk;
    }
    }
    return mci::kUnrecognizedCommand;
}

bool SdlMci::playBuffer(const QString& channel, const QByteArray& wav) {
    const QString key = channel.toCaseFolded();
    auto it = m_impl->channels.find(key);
    if (it != m_impl->channels.end() && !it->second.isBuffer) return false;
    if (!m_impl->ensureAudio() || !isRiffWave(wav)) return false;
    Mix_Chunk* chunk = decode(wav);
    if (!chunk) return false;
    if (it == m_impl->channels.end()) {
        Impl::Channel c;
        c.isBuffer = true;
        c.mix = m_impl->allocateMix();
        c.generation = m_impl->nextGeneration++;
        it = m_impl->channels.emplace(key, std::move(c)).first;
    } else {
        mixer()->HaltChannel(it->second.mix);
    }
    auto sound = std::make_shared<Sound>();
    sound->chunk = chunk;
    it->second.sound = std::move(sound);
    return mixer()->PlayChannel(it->second.mix, chunk, 0) >= 0;
}

void SdlMci::stopBuffer(const QString& channel) {
    auto it = m_impl->find(channel, true);
    if (it != m_impl->channels.end()) mixer()->HaltChannel(it->second.mix);
}

QString SdlMci::outputProblem() const { return m_impl->problem; }

bool SdlMci::isPlaying(const QString& channel) {
    auto it = m_impl->channels.find(channel.toCaseFolded());
    return it != m_impl->channels.end() && mixer()->Playing(it->second.mix) != 0;
}
