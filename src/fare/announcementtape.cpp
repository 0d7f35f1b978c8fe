#include "fare/announcementtape.h"

#include "platform/regularfile.h"
#include "sound/mdlsound.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

namespace {

const QString kUsable = QStringLiteral("音合使用可");
const QString kUnusable = QStringLiteral("音合使用不可");
const QString kAdjustCaption = QStringLiteral("音声の調節");
const QString kNoAnnouncements = QStringLiteral("放送は読み上げられません。");

}  // namespace

bool AnnouncementTape::isVista() const { return m_host.osName() == u"Windows Vista"; }

// On Vista the factory is not called, so whyNone stays empty and the tooltip is cleared rather
// than giving a reason.
void AnnouncementTape::TtsCreate(const EngineFactory& createEngine) {
    QString whyNone;
    if (!isVista() && createEngine) m_engine = createEngine(whyNone);
    if (m_engine) {
        m_host.setGroupEnabled(true);
        m_host.setGroupCaption(kUsable);
        m_host.setGroupToolTip(QString());
        m_ttsAvailable = true;
        return;
    }
    m_ttsAvailable = false;
    m_host.setGroupCaption(kUnusable);
    m_host.setGroupToolTip(whyNone.isEmpty() ? QString() : kNoAnnouncements + u'\n' + whyNone);
    m_host.setGroupEnabled(false);
}

void AnnouncementTape::TtsRelease() { m_engine.reset(); }

void AnnouncementTape::TapeLoad(const QString& folder, const QString& route) {
    if (isVista()) return;
    // Hides the previous route's lines at once: entry() checks against this count, not against the
    // vector's size.
    m_lineCount = 0;
    // Whatever the dictionary file holds, the tape goes on: bad lines are only skipped.
    m_dictionary = ReadingDictionary::forFolder(folder);
    // The engine gets the new readings before lookAhead() hands it this route's texts.
    if (m_engine) m_engine->setDictionary(m_dictionary);
    QFile file(folder + route + QStringLiteral("tp.csv"));
    // Only a plain file: a pipe or a device of that name might never end.
    if (checkFile(file.fileName()) != FileCheck::Regular ||
        QFileInfo(file.fileName()).size() > kMaxBroadcastFileBytes ||
        !file.open(QIODevice::ReadOnly)) {
        loadFailed();
        return;
    }
    // No more than the cap and one byte, in case the file has grown since.
    const QByteArray bytes = file.read(kMaxBroadcastFileBytes + 1);
    // A read of cap + 1 bytes means the file outgrew the size check. Such a file, like one with a
    // read error, counts as having no entries, so a cut-off announcement list is not used.
    const bool readWhole =
        file.error() == QFileDevice::NoError && bytes.size() <= kMaxBroadcastFileBytes;
    file.close();
    std::vector<BroadcastEntry> entries =
        readWhole ? parseBroadcastFile(bytes) : std::vector<BroadcastEntry>();
    // The count is kept as int32_t, so a longer list is refused before the cast below.
    if (entries.empty() || entries.size() > size_t(std::numeric_limits<int32_t>::max())) {
        loadFailed();
        return;
    }
    m_entries = std::move(entries);
    m_lineCount = int32_t(m_entries.size());
    if (m_ttsAvailable) {
        m_host.setGroupEnabled(true);
        m_host.enableButtons();
    }
    m_position = 0;
    lookAhead();
}

// The caption and the buttons' own states stay; the group stays off until a load succeeds.
void AnnouncementTape::loadFailed() {
    m_entries.clear();
    m_lineCount = 0;
    m_position = 0;
    m_host.setGroupEnabled(false);
}

// The position is clamped to the last line, and the early return there skips sound, speech and
// preparation.
void AnnouncementTape::TapeNext() {
    ++m_position;
    if (m_position > m_lineCount) {
        m_position = m_lineCount;
        return;
    }
    const TapeSettings settings = m_host.tapeSettings();
    if (settings.preSoundAlways)
        SndPlay(settings.soundPre, QStringLiteral("S3"), settings.preSoundSync, 0);
    else
        playPreSound(PreSoundFlag(m_position), QStringLiteral("S3"), settings);
    TapeSpeak(m_position);
    lookAhead();
}

void AnnouncementTape::TapeBack() {
    --m_position;
    if (m_position < 1) {
        m_position = 1;
        lookAhead();  // from before the first line the tape has moved onto it
        return;
    }
    playPreSound(PreSoundFlag(m_position), QStringLiteral("S2"), m_host.tapeSettings());
    TapeSpeak(m_position);
    lookAhead();
}

void AnnouncementTape::playPreSound(int16_t flag, const QString& alias,
                                    const TapeSettings& settings) {
    const QString* sounds[3] = {&settings.soundPre1, &settings.soundPre2, &settings.soundPre3};
    // A flag outside 1..3 plays nothing. That includes the 0 that PreSoundFlag() gives for a line
    // that does not exist.
    if (flag >= 1 && flag <= 3) SndPlay(*sounds[flag - 1], alias, settings.preSoundSync, 0);
}

void AnnouncementTape::TapeSpeak(int32_t n) {
    if (!m_engine) return;
    // Ends the line still being spoken, so that quick steps do not leave an earlier announcement
    // running ahead of this one.
    m_engine->stop();
    m_engine->speak(Text(n));
    if (m_engine->stateFlag() == -1) m_engine->stop();
}

void AnnouncementTape::TapeStop() {
    if (m_engine) m_engine->stop();
}

void AnnouncementTape::TapeAdjust() {
    if (m_engine) m_engine->showAdjustDialog(m_host.dialogOwner(), kAdjustCaption);
}

void AnnouncementTape::cmdTapeNext_Click() {
    TapeNext();
    // Read after the step, so the flag belongs to the line reached, not the line left.
    if (StepFlag(m_position) == 1) m_host.stepData(1);
}

void AnnouncementTape::cmdTapeBack_Click() {
    TapeBack();
    if (StepFlag(m_position) == 1) m_host.stepData(0);
}

const BroadcastEntry* AnnouncementTape::entry(int32_t n) const {
    return n >= 1 && n <= m_lineCount ? &m_entries[size_t(n - 1)] : nullptr;
}

int16_t AnnouncementTape::StepFlag(int32_t n) const {
    const BroadcastEntry* e = entry(n);
    return e ? e->StepFlag : 0;
}

int16_t AnnouncementTape::PreSoundFlag(int32_t n) const {
    const BroadcastEntry* e = entry(n);
    return e ? e->PreSoundFlag : 0;
}

QString AnnouncementTape::Text(int32_t n) const {
    const BroadcastEntry* e = entry(n);
    return e ? e->Text : QString();
}

void AnnouncementTape::lookAhead() {
    if (!m_engine) return;
    QStringList texts;
    for (int32_t n : {m_position + 1, m_position})
        if (entry(n)) texts << Text(n);
    if (!texts.isEmpty()) m_engine->prepare(texts);
}
