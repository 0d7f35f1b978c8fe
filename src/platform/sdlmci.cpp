#include "platform/sdlmci.h"

#include "platform/mcicommand.h"
#include "platform/pause.h"
#include "platform/regularfile.h"

#include <QFile>
#include <QFileInfo>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// The mixer runs at one fixed format, so rendered MIDI samples can be handed to it as they are.
constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;
// How often "play … wait" looks whether its sound has ended.
constexpr int kPollMs = 10;
// A MIDI file is rendered whole while "open" waits; these bound what one file can cost
// (ten minutes are about 100 MB of samples).
constexpr int kMaxMidiSeconds = 600;
constexpr int kMaxReleaseSeconds = 3;
constexpr int kRenderFrames = 512;
constexpr double kMidiGain = 0.5;
constexpr int kDitherLevel = 2;
constexpr std::size_t kTailFrames = kSampleRate / 50;

enum class AudioState { Untried, Ready, Unavailable };

bool isRiffWave(const QByteArray& bytes) {
    return bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE";
}

Mix_Chunk* decode(const QByteArray& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size()));
    return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
}

}  // namespace

struct SdlMci::Impl {
    struct Channel {
        int mix = -1;
        Mix_Chunk* chunk = nullptr;
        std::vector<int16_t> samples;  // a rendered MIDI file; the chunk points into it
        bool isBuffer = false;
        quint64 generation = 0;  // tells a reopened alias from the one a wait started on
    };
    using Channels = std::map<QString, Channel>;

    QString soundFontPath;
    AudioState audio = AudioState::Untried;
    Channels channels;  // by case-folded name: aliases ignore case
    std::vector<bool> mixInUse;
    quint64 nextGeneration = 1;
    fluid_settings_t* fluidSettings = nullptr;
    fluid_synth_t* synth = nullptr;

    ~Impl() {
        while (!channels.empty()) release(channels.begin());
        dropSynth();
        if (audio == AudioState::Ready) {
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    bool ensureAudio() {
        if (audio == AudioState::Untried) {
            audio = AudioState::Unavailable;
            // SDL would otherwise take over Ctrl+C and termination signals from the program.
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
            Mix_Init(MIX_INIT_MP3);  // without an MP3 decoder only MP3 opens fail
            if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kOutputChannels, kChunkFrames,
                                    nullptr, 0) != 0) {
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
        if (Mix_AllocateChannels(-1) <= mix) Mix_AllocateChannels(mix + 1);
        mixInUse[index] = true;
        return mix;
    }

    void release(Channels::iterator it) {
        Channel& c = it->second;
        Mix_HaltChannel(c.mix);
        if (c.chunk) Mix_FreeChunk(c.chunk);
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
        QFile file(c.element);
        if (checkFile(c.element) != FileCheck::Regular || !file.open(QIODevice::ReadOnly))
            return mci::kFileNotFound;
        const QByteArray bytes = file.readAll();

        Channel channel;
        switch (c.type) {
        case MciDeviceType::WaveAudio:
            if (isRiffWave(bytes)) channel.chunk = decode(bytes);
            break;
        case MciDeviceType::MpegVideo: channel.chunk = decode(bytes); break;
        case MciDeviceType::Sequencer:
            if (!bytes.startsWith("MThd")) return mci::kInvalidFile;
            if (!ensureSynth()) return mci::kCannotLoadDriver;
            if (!renderMidi(bytes, channel.samples)) return mci::kInvalidFile;
            channel.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(channel.samples.data()),
                                              static_cast<Uint32>(channel.samples.size() * 2));
            break;
        }
        if (!channel.chunk) return mci::kInvalidFile;
        channel.mix = allocateMix();
        channel.generation = nextGeneration++;
        // Moving the channel keeps the samples' buffer, and with it the chunk's pointer.
        channels.emplace(key, std::move(channel));
        return mci::kOk;
    }

    int play(const MciCommand& c) {
        auto it = find(c.alias, false);
        if (it == channels.end()) return mci::kInvalidDeviceName;
        // On a channel that is sounding this starts the sound again from its beginning.
        if (Mix_PlayChannel(it->second.mix, it->second.chunk, 0) < 0) return mci::kHardware;
        if (!c.wait) return mci::kOk;
        // What runs meanwhile may stop, close or reopen the alias; each ends this wait.
        const QString key = it->first;
        const quint64 generation = it->second.generation;
        for (;;) {
            auto now = channels.find(key);
            if (now == channels.end() || now->second.generation != generation ||
                !Mix_Playing(now->second.mix))
                break;
            pauseWithoutInput(kPollMs);
        }
        return mci::kOk;
    }

    bool ensureSynth() {
        if (synth) return true;
        // A missing or broken soundfont fails the open quietly; FluidSynth would tell stderr.
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
        if (!QFileInfo(soundFontPath).isFile()) return false;
        fluidSettings = new_fluid_settings();
        if (!fluidSettings) return false;
        fluid_settings_setnum(fluidSettings, "synth.sample-rate", kSampleRate);
        fluid_settings_setstr(fluidSettings, "player.timing-source", "sample");
        // FluidSynth's own gain (0.2) leaves a single chime note far quieter than a WAV chime.
        fluid_settings_setnum(fluidSettings, "synth.gain", kMidiGain);
        synth = new_fluid_synth(fluidSettings);
        if (!synth || fluid_synth_sfload(synth, QFile::encodeName(soundFontPath).constData(), 1) ==
                          FLUID_FAILED) {
            dropSynth();
            return false;
        }
        return true;
    }

    void dropSynth() {
        if (synth) delete_fluid_synth(synth);
        if (fluidSettings) delete_fluid_settings(fluidSettings);
        synth = nullptr;
        fluidSettings = nullptr;
    }

    // Renders the whole file faster than real time: the player's clock is the synth's
    // own sample count. Afterwards the last notes are let ring out.
    bool renderMidi(const QByteArray& midi, std::vector<int16_t>& out) {
        fluid_synth_system_reset(synth);
        fluid_player_t* player = new_fluid_player(synth);
        if (!player) return false;
        std::size_t frames = 0;
        auto renderBlock = [&] {
            out.resize((frames + kRenderFrames) * kOutputChannels);
            fluid_synth_write_s16(synth, kRenderFrames, out.data(), int(frames * 2), 2, out.data(),
                                  int(frames * 2 + 1), 2);
            frames += kRenderFrames;
        };
        const std::size_t maxFrames = std::size_t(kSampleRate) * kMaxMidiSeconds;
        bool ok =
            fluid_player_add_mem(player, midi.constData(), std::size_t(midi.size())) == FLUID_OK &&
            fluid_player_play(player) == FLUID_OK;
        // The player reads the file at its first step; it reports the end a while after the
        // file's last event, which leaves silence behind that is cut off below.
        while (ok && fluid_player_get_status(player) != FLUID_PLAYER_DONE && frames < maxFrames)
            renderBlock();
        // A file the player could not read ends at once, having no ticks at all.
        ok = ok && fluid_player_get_total_ticks(player) > 0;
        fluid_player_stop(player);
        delete_fluid_player(player);
        const std::size_t releaseEnd = frames + std::size_t(kSampleRate) * kMaxReleaseSeconds;
        while (ok && fluid_synth_get_active_voice_count(synth) > 0 && frames < releaseEnd)
            renderBlock();
        fluid_synth_system_reset(synth);
        if (!ok) {
            out.clear();
            return false;
        }
        // What follows the last audible sample is dither, and a "play … wait" would wait
        // through it.
        std::size_t end = out.size();
        while (end > 0 && std::abs(int(out[end - 1])) <= kDitherLevel) --end;
        out.resize(std::min(out.size(), (end + 1) / 2 * 2 + kTailFrames * kOutputChannels));
        return true;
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
            Mix_HaltChannel(it->second.mix);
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
        Mix_HaltChannel(it->second.mix);
        Mix_FreeChunk(it->second.chunk);
    }
    it->second.chunk = chunk;
    return Mix_PlayChannel(it->second.mix, chunk, 0) >= 0;
}

void SdlMci::stopBuffer(const QString& channel) {
    auto it = m_impl->find(channel, true);
    if (it != m_impl->channels.end()) Mix_HaltChannel(it->second.mix);
}

bool SdlMci::isPlaying(const QString& channel) {
    auto it = m_impl->channels.find(channel.toCaseFolded());
    return it != m_impl->channels.end() && Mix_Playing(it->second.mix) != 0;
}
