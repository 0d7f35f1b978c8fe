/*
 * Turns a command string into an MciCommand in two stages: the text is cut into tokens, then the
 * first token picks the parser for the rest. Open has its own parser; play, stop and close share
 * one. The first error found ends the work and is passed up as its number.
 */
#include "platform/mcicommand.h"

#include <QStringList>

namespace {

// Splits at blanks; a token that opens with a double quote runs to the next one.
int tokenize(const QString& text, QStringList& tokens) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        // Quotes count only at the start of a token; inside a bare word they are ordinary
        // characters. The closing quote ends the token even with no blank after it, so "a b"c
        // gives a b and c. An empty pair gives an empty token.
        if (text[i] == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 1);
            if (close < 0) return mci::kNoClosingQuote;
            tokens.push_back(text.mid(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        qsizetype end = i;
        while (end < n && !text[end].isSpace()) ++end;
        tokens.push_back(text.mid(i, end - i));
        i = end;
    }
    return mci::kOk;
}

bool is(const QString& token, const char* keyword) {
    return token.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

// Options may come in any order, and a repeated one overrides the earlier. The word after alias or
// type is consumed as its value, so "alias wait" names the alias wait and does not set the flag.
int parseOpen(const QStringList& t, MciCommand& c) {
    if (t.size() < 2) return mci::kMissingParameter;
    c.element = t[1];
    bool haveType = false;
    for (qsizetype i = 2; i < t.size(); ++i) {
        if (is(t[i], "wait")) {
            c.wait = true;
        } else if (is(t[i], "alias")) {
            if (++i >= t.size()) return mci::kMissingParameter;
            c.alias = t[i];
        } else if (is(t[i], "type")) {
            if (++i >= t.size()) return mci::kMissingParameter;
            if (is(t[i], "waveaudio")) {
                c.type = MciDeviceType::WaveAudio;
            } else if (is(t[i], "mpegvideo")) {
                c.type = MciDeviceType::MpegVideo;
            } else if (is(t[i], "sequencer")) {
                c.type = MciDeviceType::Sequencer;
            } else {
                return mci::kCannotLoadDriver;
            }
            haveType = true;
        } else {
            return mci::kUnrecognizedKeyword;
        }
    }
    if (!haveType || c.alias.isEmpty()) return mci::kMissingParameter;
    return mci::kOk;
}

int parseOnAlias(const QStringList& t, MciCommand& c) {
    if (t.size() < 2) return mci::kMissingParameter;
    c.alias = t[1];
    for (qsizetype i = 2; i < t.size(); ++i) {
        if (is(t[i], "wait")) {
            // Accepted after stop and close as well as play.
            c.wait = true;
        } else if (c.verb == MciVerb::Play && is(t[i], "from")) {
            if (i + 1 >= t.size()) return mci::kMissingParameter;
            bool ok = false;
            // "from 0" passes, while "from 5" and "from x" both give kOutOfRange.
            const int position = t[++i].toInt(&ok);
            if (!ok || position != 0) return mci::kOutOfRange;
        } else {
            return mci::kUnrecognizedKeyword;
        }
    }
    return mci::kOk;
}

}  // namespace

int MciCommand::parse(const QString& text, MciCommand& command) {
    QStringList tokens;
    if (const int error = tokenize(text, tokens)) return error;
    if (tokens.isEmpty()) return mci::kMissingCommandString;

    MciCommand c;
    const QString& verb = tokens[0];
    int error = mci::kOk;
    if (is(verb, "open")) {
        c.verb = MciVerb::Open;
        error = parseOpen(tokens, c);
    } else if (is(verb, "play") || is(verb, "stop") || is(verb, "close")) {
        // The verb must be set before parseOnAlias runs, since that allows "from" for Play only;
        // "stop A from 0" gives kUnrecognizedKeyword.
        c.verb = is(verb, "play")   ? MciVerb::Play
                 : is(verb, "stop") ? MciVerb::Stop
                                    : MciVerb::Close;
        error = parseOnAlias(tokens, c);
    } else {
        return mci::kUnrecognizedCommand;
    }
    // Parsing fills a local copy, so a failed parse leaves the caller's command as it was.
    if (error == mci::kOk) command = c;
    return error;
}
