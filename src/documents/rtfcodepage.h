#pragma once
// Code pages of RTF text: which one a font charset means, which bytes open a
// double-byte character, and decoding of byte runs (Windows-1251 from base's table,
// everything else through iconv). Undecodable bytes become U+FFFD.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace documents::rtf {

// The system ANSI code page, here Windows-1251: the code page of RTF that names none
// (no \ansicpg, no font charset), and of \ansi itself.
constexpr int kAnsiCodePage = 1251;

// Code page of an RTF \fcharset value; 0 when the charset names none (default charset
// or unknown), so the document's code page applies.
int codePageForCharset(int charset);

// True when the byte starts a two-byte character in a double-byte code page.
bool isLeadByte(int codePage, unsigned char byte);

class CodePageDecoder {
public:
    CodePageDecoder() = default;
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder &) = delete;
    CodePageDecoder &operator=(const CodePageDecoder &) = delete;

    // Appends the decoded bytes to out.
    void decode(int codePage, QByteArrayView bytes, QString *out);

private:
    void *converter(int codePage);

    struct Converter {
        int codePage;
        void *handle; // iconv_t, or nullptr when iconv knows no such code page
    };
    std::vector<Converter> m_converters;
};

// Text bytes waiting to be decoded together, so that a double-byte character written as
// two \'hh escapes (or two raw bytes) comes out whole, and a run of one code page is
// decoded in one call.
class PendingBytes {
public:
    explicit PendingBytes(CodePageDecoder &decoder)
        : m_decoder(decoder) {}

    // A lead byte waits for its second byte.
    bool awaitsTrail() const { return m_needTrail && !m_bytes.isEmpty(); }
    // The lead byte stood raw in the file, so its second byte is the next byte whatever
    // it looks like.
    bool wantsRawTrail() const { return m_rawTrail; }

    // Adds a byte of codePage (ignored for a second byte); text of another code page
    // waiting before it is decoded into out first.
    void add(unsigned char byte, int codePage, bool raw, QString *out);
    void addRawTrail(char byte);
    // Decodes what waits into out and ends any character left open.
    void flush(QString *out);

private:
    CodePageDecoder &m_decoder;
    QByteArray m_bytes;
    int m_codePage = 0;
    bool m_needTrail = false;
    bool m_rawTrail = false;
};

} // namespace documents::rtf
