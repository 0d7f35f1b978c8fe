/*
 * Converts between QString and code page 932 bytes with iconv. The converter runs until it meets
 * something it cannot convert and reports how far it got; encode() and decode() then write a "?",
 * step past the obstacle and start it again. unencodableAt() uses the same stopping point as its
 * answer.
 */
#include "platform/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace {

// One conversion descriptor per direction and thread; iconv_open is costly next to the
// short texts converted here.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        // iconv_open reports failure as -1, which is no descriptor and must not be closed.
        if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as possible; returns the number of input bytes used, and appends the
    // output. Stops at the first unconvertible or incomplete sequence.
    size_t convert(const char* in, size_t inLength, QByteArray& out) {
        // A call without input puts the descriptor back in its initial state, so nothing is
        // carried over from an earlier text that stopped midway.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in);
        size_t inLeft = inLength;
        char buffer[1024];
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t result = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
            // E2BIG only means that the buffer is full; its content has been appended, so the loop
            // goes on with the rest. Other errors leave inPtr at the offending sequence.
            if (result == static_cast<size_t>(-1) && errno != E2BIG) break;
        }
        return inLength - inLeft;
    }

private:
    iconv_t m_cd;
};

Converter& encoder() {
    // UTF-16LE names the byte order outright, so no byte order mark is expected or written, and
    // the QString's units can be passed as they lie in memory.
    thread_local Converter c("CP932", "UTF-16LE");
    return c;
}

Converter& decoder() {
    thread_local Converter c("UTF-16LE", "CP932");
    return c;
}

}  // namespace

namespace cp932 {

bool isLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

QByteArray encode(const QString& text) {
    QByteArray out;
    out.reserve(text.size() * 2);
    Converter& c = encoder();
    const auto* data = reinterpret_cast<const char*>(text.utf16());
    const size_t length = static_cast<size_t>(text.size()) * 2;
    size_t pos = 0;
    while (pos < length) {
        // Without a descriptor each UTF-16 unit becomes "?", so the loop still ends.
        if (!c.valid()) {
            out.append('?');
            pos += 2;
            continue;
        }
        // For u"a€b" the first pass uses 2 bytes and stops at the euro sign, "?" is added and pos
        // moves to 4, then the second pass converts b: "a?b".
        pos += c.convert(data + pos, length - pos, out);
        if (pos >= length) break;
        // Unconvertible character: one '?' for the whole code point (a surrogate pair too).
        out.append('?');
        const char16_t unit = text.at(static_cast<qsizetype>(pos / 2)).unicode();
        pos += 2;
        if (QChar::isHighSurrogate(unit) && pos < length &&
            QChar::isLowSurrogate(text.at(static_cast<qsizetype>(pos / 2)).unicode()))
            pos += 2;
    }
    return out;
}

qsizetype unencodableAt(const QString& text) {
    if (text.isEmpty()) return -1;
    Converter& c = encoder();
    // With no converter nothing can be encoded, so the first character is reported.
    if (!c.valid()) return 0;
    const auto* data = reinterpret_cast<const char*>(text.utf16());
    const size_t length = static_cast<size_t>(text.size()) * 2;
    QByteArray out;
    out.reserve(text.size() * 2);
    const size_t used = c.convert(data, length, out);
    // Two bytes make one unit: stopping after the 6 bytes of "jos" gives index 3.
    return used >= length ? -1 : static_cast<qsizetype>(used / 2);
}

QString decode(const QByteArray& bytes) {
    QByteArray utf16;
    utf16.reserve(bytes.size() * 2);
    Converter& c = decoder();
    size_t pos = 0;
    const auto length = static_cast<size_t>(bytes.size());
    while (pos < length) {
        if (c.valid()) pos += c.convert(bytes.constData() + pos, length - pos, utf16);
        if (pos >= length) break;
        // The length is given because the second byte of "?" in UTF-16LE is a NUL, which would end
        // a plain C string.
        utf16.append("?\0", 2);
        // Only one byte is skipped, so the next may start a character of its own. A lead byte cut
        // off at the end, as in "A\x82", gives "A?".
        ++pos;
    }
    return QString(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
}

}  // namespace cp932
