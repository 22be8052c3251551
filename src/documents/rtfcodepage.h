#pragma once
// Code pages of RTF text: which one a font charset means, which bytes open a
// double-byte character, and decoding of byte runs (Windows-1251 from the own table,
// everything else through iconv). Undecodable bytes become U+FFFD.

#include <QByteArrayView>
#include <QString>

#include <vector>

namespace documents::rtf {

constexpr int kDefaultCodePage = 1252;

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

} // namespace documents::rtf
