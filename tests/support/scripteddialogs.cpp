/*
 * Answers dialog requests from the queues a test has filled, without opening a window. The order
 * of steps matters: a request is recorded before whileOpen runs, so that callback can already
 * inspect it, and an answer is taken only afterwards, so the callback can still queue the one its
 * own dialog gets.
 */
#include "support/scripteddialogs.h"

namespace {
// On an empty queue `out` keeps its value, so a date, colour or voice passed in comes back
// unchanged and a new path stays empty.
template <typename T>
bool take(std::deque<T>& queue, T& out) {
    if (queue.empty()) return false;
    out = queue.front();
    queue.pop_front();
    return true;
}
}  // namespace

MsgAnswer ScriptedDialogs::message(QWidget*, const MessageRequest& request) {
    messages.push_back(request);
    if (whileOpen) whileOpen();
    MsgAnswer answer;
    if (take(messageAnswers, answer)) return answer;
    // Without a script a box that has only an OK button can't be cancelled, so it answers OK.
    return request.buttons == MsgButtons::OK ? MsgAnswer::OK : MsgAnswer::Cancel;
}

int32_t ScriptedDialogs::digitFormat(QWidget*, int16_t keta, int16_t& zeroMode, int16_t& shift,
                                     int16_t& fillZero) {
    digitFormatCalls.push_back({keta, zeroMode, shift, fillZero});
    if (whileOpen) whileOpen();
    DigitFormatAnswer answer;
    // The three values are written back even when the scripted result is 0; only an empty queue
    // leaves them alone.
    if (!take(digitFormatAnswers, answer)) return 0;
    zeroMode = answer.zeroMode;
    shift = answer.shift;
    fillZero = answer.fillZero;
    return answer.result;
}

void ScriptedDialogs::textBox(QWidget*, int32_t, const QString& text) {
    textBoxes.push_back(text);
    if (whileOpen) whileOpen();
}

int32_t ScriptedDialogs::chooseDate(QWidget*, DateRecord& date) {
    ++dateCalls;
    if (whileOpen) whileOpen();
    return take(dateAnswers, date) ? 1 : 0;
}

int32_t ScriptedDialogs::chooseColor(QWidget*, int32_t& color, CustomColorTable&) {
    ++colorCalls;
    if (whileOpen) whileOpen();
    return take(colorAnswers, color) ? 1 : 0;
}

QString ScriptedDialogs::openFile(QWidget*, const QString& qtFilter, const QString& title,
                                  const QString& startIn) {
    fileFilters.push_back(qtFilter);
    fileTitles.push_back(title);
    fileStarts.push_back(startIn);
    if (whileOpen) whileOpen();
    QString path;
    take(fileAnswers, path);
    return path;
}

QString ScriptedDialogs::chooseFolder(QWidget*, const QString& title) {
    folderTitles.push_back(title);
    if (whileOpen) whileOpen();
    QString path;
    take(folderAnswers, path);
    return path;
}

bool ScriptedDialogs::adjustVoice(QWidget*, const QString& caption, VoiceAdjustment& voice,
                                  const std::function<void(const VoiceAdjustment&)>& sample,
                                  const VoiceTrial& offered) {
    voiceCaptions.push_back(caption);
    voicesOffered.push_back(voice);
    speakSample = sample;
    trial = offered;
    if (whileOpen) whileOpen();
    // Both are cleared before returning, so they can be used only from within whileOpen.
    speakSample = nullptr;
    trial = {};
    return take(voiceAnswers, voice);
}
