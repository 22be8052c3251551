#include "documents/rtfcodepage.h"

#include "base/cp1251.h"

#include <cerrno>
#include <iconv.h>
#include <string>

namespace documents::rtf {
namespace {

struct CharsetCodePage {
    int charset;
    int codePage;
};

// Windows font charsets and the Mac ones that RTF writers use.
constexpr CharsetCodePage kCharsets[] = {
    {0, 1252},   {2, 1252},   {77, 10000}, {78, 10001}, {79, 10003}, {80, 10008},
    {81, 10002}, {83, 10005}, {84, 10004}, {85, 10006}, {86, 10081}, {87, 10021},
    {88, 10029}, {89, 10007}, {128, 932},  {129, 949},  {130, 1361}, {134, 936},
    {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
    {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {254, 437},  {255, 850},
};

struct CodePageName {
    int codePage;
    const char *name;
};

// Names glibc's iconv knows; any other code page is tried as "CP<number>".
constexpr CodePageName kNames[] = {
    {932, "CP932"},          {936, "CP936"},
    {949, "CP949"},          {950, "CP950"},
    {1361, "JOHAB"},         {10000, "MACINTOSH"},
    {10007, "MAC-CYRILLIC"}, {10029, "MAC-CENTRALEUROPE"},
    {20866, "KOI8-R"},       {21866, "KOI8-U"},
    {65001, "UTF-8"},        {28591, "ISO-8859-1"},
    {28592, "ISO-8859-2"},   {28595, "ISO-8859-5"},
};

struct LeadRange {
    int codePage;
    unsigned char first, last;
};

constexpr LeadRange kLeadRanges[] = {
    {932, 0x81, 0x9F}, {932, 0xE0, 0xFC},  {936, 0x81, 0xFE},  {949, 0x81, 0xFE},
    {950, 0x81, 0xFE}, {1361, 0x84, 0xD3}, {1361, 0xD8, 0xDE}, {1361, 0xE0, 0xF9},
};

constexpr char16_t kReplacement = 0xFFFD;

std::string iconvName(int codePage) {
    for (const auto &n : kNames) {
        if (n.codePage == codePage)
            return n.name;
    }
    return "CP" + std::to_string(codePage);
}

} // namespace

int codePageForCharset(int charset) {
    for (const auto &c : kCharsets) {
        if (c.charset == charset)
            return c.codePage;
    }
    return 0;
}

bool isLeadByte(int codePage, unsigned char byte) {
    for (const auto &r : kLeadRanges) {
        if (r.codePage == codePage && byte >= r.first && byte <= r.last)
            return true;
    }
    return false;
}

CodePageDecoder::~CodePageDecoder() {
    for (const auto &c : m_converters) {
        if (c.handle)
            iconv_close(static_cast<iconv_t>(c.handle));
    }
}

void *CodePageDecoder::converter(int codePage) {
    for (const auto &c : m_converters) {
        if (c.codePage == codePage)
            return c.handle;
    }
    iconv_t cd = iconv_open("UTF-16LE", iconvName(codePage).c_str());
    void *handle = cd == reinterpret_cast<iconv_t>(-1) ? nullptr : cd;
    m_converters.push_back({codePage, handle});
    return handle;
}

void CodePageDecoder::decode(int codePage, QByteArrayView bytes, QString *out) {
    if (bytes.isEmpty())
        return;
    // The ANSI code page, and any code page iconv does not know, read through base's
    // Windows-1251 table, which keeps every byte value.
    void *handle = codePage == kAnsiCodePage ? nullptr : converter(codePage);
    if (!handle) {
        for (char b : bytes)
            out->append(QChar(base::cp1251ToUnicode(static_cast<unsigned char>(b))));
        return;
    }
    auto cd = static_cast<iconv_t>(handle);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);

    char16_t buffer[512];
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = static_cast<size_t>(bytes.size());
    while (inLeft > 0) {
        char *outPtr = reinterpret_cast<char *>(buffer);
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        const auto produced = static_cast<qsizetype>((sizeof buffer - outLeft) / sizeof(char16_t));
        out->append(reinterpret_cast<const QChar *>(buffer), produced);
        if (result != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG)
            continue;
        // An invalid or incomplete sequence: one replacement character per bad byte.
        out->append(QChar(kReplacement));
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
}

void PendingBytes::add(unsigned char byte, int codePage, bool raw, QString *out) {
    if (awaitsTrail()) {
        m_bytes.append(static_cast<char>(byte));
        m_needTrail = false;
        return;
    }
    if (!m_bytes.isEmpty() && codePage != m_codePage)
        flush(out);
    m_bytes.append(static_cast<char>(byte));
    m_codePage = codePage;
    if (isLeadByte(codePage, byte)) {
        m_needTrail = true;
        m_rawTrail = raw;
    }
}

void PendingBytes::addRawTrail(char byte) {
    m_rawTrail = false;
    m_needTrail = false;
    m_bytes.append(byte);
}

void PendingBytes::flush(QString *out) {
    m_needTrail = false;
    m_rawTrail = false;
    if (m_bytes.isEmpty())
        return;
    m_decoder.decode(m_codePage, m_bytes, out);
    m_bytes.clear();
}

} // namespace documents::rtf
