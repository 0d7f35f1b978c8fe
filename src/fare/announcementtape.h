#pragma once
// The announcement tape: a route's announcement file (folder + route + "tp.csv") as lines the
// driver steps through with 送り and 戻し, each line spoken by the speech engine, optionally
// after a pre-announcement sound and optionally stepping the fare data with it. 送り plays
// SoundPre (PreSoundAlways) or the line's flag sound on S3; 戻し always goes by the flag, on
// S2. At either end a step speaks nothing, but its button still checks the step flag of the
// line it rests on:
//   load 3 lines → 送り speaks 1 → 送り 2 → 送り 3 → 送り (nothing; position stays 3)
// Whenever the tape loads or moves, the engine is told the current and next lines, so it can
// make them ahead. Each load also reads the folder's reading dictionary (yomi.csv) and hands
// it to the engine. It leaves out the widgets (TapeHost) and how the engine speaks.
// On a system whose name is "Windows Vista" the tape stays off: no engine, no file read.
#include "fare/tapehost.h"
#include "sound/broadcastfile.h"
#include "speech/speechengine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class AnnouncementTape final {
public:
    // Makes the engine, or gives none and says why in whyNone (a sentence or two for the
    // user, such as that no sound device was found; lines of a tooltip).
    using EngineFactory = std::function<std::unique_ptr<SpeechEngine>(QString& whyNone)>;

    explicit AnnouncementTape(TapeHost& host) : m_host(host) {}

    // Makes the engine with the factory (none without one) and sets the group's caption; the
    // group's tooltip tells why there is none, where the factory said.
    void TtsCreate(const EngineFactory& createEngine);
    void TtsRelease();
    // Reads folder + route + "tp.csv"; the caller gives the folder with its separator.
    void TapeLoad(const QString& folder, const QString& route);
    void TapeNext();
    void TapeBack();
    void TapeSpeak(int32_t n);
    void TapeStop();
    void TapeAdjust();

    // 送り and 戻し: the step, then the fare data step when the line now current asks for it.
    void cmdTapeNext_Click();
    void cmdTapeBack_Click();

    int32_t TapePosition() const { return m_position; }
    int32_t TapeLineCount() const { return m_lineCount; }
    bool TtsAvailable() const { return m_ttsAvailable; }
    // The flags of entry n, 0 outside 1 .. TapeLineCount.
    int16_t StepFlag(int32_t n) const;
    int16_t PreSoundFlag(int32_t n) const;
    QString Text(int32_t n) const;
    // The readings the engine was given with the last load: the built-in ones and the
    // announcement folder's yomi.csv.
    const ReadingDictionary& dictionary() const { return m_dictionary; }

private:
    bool isVista() const;
    const BroadcastEntry* entry(int32_t n) const;
    void playPreSound(int16_t flag, const QString& alias, const TapeSettings& settings);
    void lookAhead();
    void loadFailed();

    TapeHost& m_host;
    std::unique_ptr<SpeechEngine> m_engine;
    bool m_ttsAvailable = false;
    ReadingDictionary m_dictionary = ReadingDictionary::builtIn();
    std::vector<BroadcastEntry> m_entries;
    int32_t m_lineCount = 0;
    int32_t m_position = 0;
};
