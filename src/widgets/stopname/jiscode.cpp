#include "widgets/stopname/jiscode.h"

#include <iconv.h>

namespace jiscode {

namespace {

// One descriptor per character set and thread, opened on first use.
class EucConverter {
public:
    explicit EucConverter(const char* charset) : m_cd(iconv_open(charset, "UTF-32LE")) {}
    ~EucConverter() {
        if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
    }
    EucConverter(const EucConverter&) = delete;
    EucConverter& operator=(const EucConverter&) = delete;

    // Two EUC bytes, each 0xA1..0xFE, make the code; anything else (one byte, 0x8E or 0x8F
    // prefixes, no conversion) gives 0.
    uint16_t code(char32_t ch) {
        if (m_cd == reinterpret_cast<iconv_t>(-1)) return 0;
        const unsigned char in[4] = {
            static_cast<unsigned char>(ch), static_cast<unsigned char>(ch >> 8),
            static_cast<unsigned char>(ch >> 16), static_cast<unsigned char>(ch >> 24)};
        char* inPtr = reinterpret_cast<char*>(const_cast<unsigned char*>(in));
        size_t inLeft = sizeof in;
        unsigned char out[8];
        char* outPtr = reinterpret_cast<char*>(out);
        size_t outLeft = sizeof out;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return 0;
        // Flushes any shift state, so the output is complete.
        iconv(m_cd, nullptr, nullptr, &outPtr, &outLeft);
        const size_t length = sizeof out - outLeft;
        if (length != 2) return 0;
        const auto isEuc = [](unsigned char b) { return b >= 0xA1 && b <= 0xFE; };
        if (!isEuc(out[0]) || !isEuc(out[1])) return 0;
        return static_cast<uint16_t>((out[0] - 0x80) << 8 | (out[1] - 0x80));
    }

private:
    iconv_t m_cd;
};

}  // namespace

uint16_t jisX0208(char32_t ch) {
    // EUC-JP-MS also takes the Windows code page's own forms of JIS X 0208 characters.
    thread_local EucConverter converter("EUC-JP-MS");
    return converter.code(ch);
}

uint16_t jisX0213Plane1(char32_t ch) {
    thread_local EucConverter converter("EUC-JISX0213");
    return converter.code(ch);
}

uint16_t jisX0201(char32_t ch) {
    if (ch == U'\u00A5') return 0x5C;
    if (ch == U'\u203E') return 0x7E;
    if (ch >= 0x20 && ch <= 0x7D && ch != U'\\') return static_cast<uint16_t>(ch);
    if (ch >= 0xFF61 && ch <= 0xFF9F) return static_cast<uint16_t>(ch - 0xFF61 + 0xA1);
    return 0;
}

}  // namespace jiscode
