#include "documents/rtfparser.h"

#include "documents/rtfdetect.h"

#include <algorithm>
#include <limits>

namespace documents::rtf {
namespace {

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isPlainAscii(char c) {
    return c >= 0x20 && c < 0x7F && c != '\\' && c != '{' && c != '}';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

Parser::Parser(QByteArrayView bytes)
    : m_p(bytes.data() + rtfStart(bytes))
    , m_end(bytes.data() + bytes.size()) {}

Token Parser::next() {
    while (m_p < m_end) {
        const char c = *m_p++;
        Token t;
        switch (c) {
        case '{':
            t.type = Token::GroupOpen;
            return t;
        case '}':
            t.type = Token::GroupClose;
            return t;
        case '\\':
            if (m_p >= m_end)
                break;
            if (isAsciiLetter(*m_p))
                return word();
            if (*m_p == '\'') {
                ++m_p;
                int value = 0;
                int digits = 0;
                while (digits < 2 && m_p < m_end && hexValue(*m_p) >= 0) {
                    value = value * 16 + hexValue(*m_p++);
                    ++digits;
                }
                if (digits == 0)
                    break;
                t.type = Token::HexByte;
                t.ch = static_cast<unsigned char>(value);
                return t;
            }
            t.type = Token::Symbol;
            t.ch = static_cast<unsigned char>(*m_p++);
            return t;
        case '\r':
        case '\n':
            break;
        default:
            if (isPlainAscii(c)) {
                const char *start = m_p - 1;
                while (m_p < m_end && isPlainAscii(*m_p))
                    ++m_p;
                t.type = Token::Text;
                t.name = QByteArrayView(start, m_p - start);
                return t;
            }
            t.type = Token::Byte;
            t.ch = static_cast<unsigned char>(c);
            return t;
        }
    }
    return {};
}

Token Parser::word() {
    Token t;
    t.type = Token::Word;
    const char *start = m_p;
    while (m_p < m_end && isAsciiLetter(*m_p))
        ++m_p;
    t.name = QByteArrayView(start, std::min<qsizetype>(m_p - start, kMaxWordLength));
    qint64 value = 0;
    bool negative = false;
    if (m_p + 1 < m_end && *m_p == '-' && isDigit(m_p[1])) {
        negative = true;
        ++m_p;
    }
    while (m_p < m_end && isDigit(*m_p)) {
        t.hasParam = true;
        if (value <= std::numeric_limits<int>::max())
            value = value * 10 + (*m_p - '0');
        ++m_p;
    }
    if (negative)
        value = -value;
    t.param = static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
    if (m_p < m_end && *m_p == ' ')
        ++m_p;
    return t;
}

bool Parser::nextRawByte(unsigned char *byte) {
    if (m_p >= m_end)
        return false;
    *byte = static_cast<unsigned char>(*m_p++);
    return true;
}

void Parser::skipBinary(qint64 count) {
    m_p += std::clamp<qint64>(count, 0, m_end - m_p);
}

} // namespace documents::rtf
