/*
 * Reads and writes voice values in an INI-like text of named groups holding key=value lines.
 * load() passes the file through readFile(), parse() and voiceIn(), which lays the stored numbers
 * over the voice the caller supplies. save() reads the file again, replaces the three values in
 * its own group and writes everything back, so other groups and unknown keys survive. Lines that
 * parse() skips, comments among them, are not written back.
 */
#include "speech/voicesettings.h"

#include "platform/appidentity.h"
#include "platform/regularfile.h"
#include "platform/safewriter.h"

#include <QFile>

#include <algorithm>

namespace {

struct Key {
    const char* name;
    VoiceControl VoiceAdjustment::*control;
};
constexpr Key kKeys[3] = {{"speed", &VoiceAdjustment::speed},
                          {"pitch", &VoiceAdjustment::pitch},
                          {"volume", &VoiceAdjustment::volume}};

// Appends the group when it is new, so two headers of the same name share one group. Take the
// reference afresh after each call, as parse does, since appending may move the groups.
voicesettings::Group& groupNamed(voicesettings::Content& content, const QString& name) {
    for (voicesettings::Group& group : content)
        if (group.name == name) return group;
    content.push_back({name, {}});
    return content.back();
}

// A repeated key keeps its first place and takes the last value.
void setValue(voicesettings::Group& group, const QString& key, const QString& value) {
    for (auto& [k, v] : group.values) {
        if (k == key) {
            v = value;
            return;
        }
    }
    group.values.emplace_back(key, value);
}

QByteArray readFile(const QString& file) {
    if (checkFile(file) != FileCheck::Regular) return {};
    QFile f(file);
    if (f.size() > voicesettings::kMaxFileSize || !f.open(QIODevice::ReadOnly)) return {};
    // The limit holds here too, should the file grow after its size was checked.
    return f.read(voicesettings::kMaxFileSize);
}

}  // namespace

namespace voicesettings {

Content parse(const QByteArray& bytes) {
    Content content;
    Group* group = nullptr;
    for (const QByteArray& raw : bytes.split('\n')) {
        // Trimming also removes the carriage return of a CRLF line.
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']') && line.size() >= 2) {
            group = &groupNamed(content, line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Skips a line with no = or with nothing before it. Only the first = divides, so a=b=c
        // gives key a and value b=c.
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        if (key.isEmpty() || key.startsWith(u';') || key.startsWith(u'#')) continue;
        if (!group) group = &groupNamed(content, QString());
        setValue(*group, key, line.mid(eq + 1).trimmed());
    }
    return content;
}

QByteArray encode(const Content& content) {
    QString text;
    for (const Group& group : content) {
        // Keys of the group of no name stand before any header, where parse finds them.
        if (!group.name.isEmpty() || &group != &content.front() || group.values.empty())
            text += u'[' + group.name + QStringLiteral("]\n");
        for (const auto& [key, value] : group.values) text += key + u'=' + value + u'\n';
    }
    return text.toUtf8();
}

QString path() { return ownFilePath(QStringLiteral(".voice")); }

// voice brings the ranges and the values to fall back on; it comes back as given when the file
// yields nothing.
VoiceAdjustment load(const QString& file, const QString& group, VoiceAdjustment voice) {
    if (file.isEmpty()) return voice;
    return voiceIn(parse(readFile(file)), group, voice);
}

VoiceAdjustment voiceIn(const Content& content, const QString& group, VoiceAdjustment voice) {
    for (const Group& g : content) {
        if (g.name != group) continue;
        for (const auto& [key, value] : g.values) {
            for (const Key& k : kKeys) {
                if (key != QLatin1String(k.name)) continue;
                VoiceControl& c = voice.*k.control;
                bool ok = false;
                const int stored = value.toInt(&ok);
                // Text that is not an int leaves the value as it was. A number outside the range
                // moves to its nearer end: 500 with a maximum of 200 becomes 200.
                if (ok) c.value = std::clamp(stored, c.minimum, c.maximum);
            }
        }
    }
    return voice;
}

void save(const QString& file, const QString& group, const VoiceAdjustment& voice,
          SafeWriter& writer) {
    if (file.isEmpty()) return;
    Content content = parse(readFile(file));
    Group& ours = groupNamed(content, group);
    // Only the values are stored; the ranges come from the caller at the next load.
    for (const Key& key : kKeys)
        setValue(ours, QLatin1String(key.name), QString::number((voice.*key.control).value));
    writer.replace(file, encode(content));
}

}  // namespace voicesettings
