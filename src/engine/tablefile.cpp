#include "engine/tablefile.h"

#include "base/bom.h"
#include "base/posixfile.h"
#include "base/utf16.h"
#include "base/utf8.h"
#include "engine/rules.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace engine {

// Built-in entries in slot order: A a B b ... Z z.
const char16_t *const kTrDefaultEntries[rules::kTrSize] = {
    u"А", u"а", u"Б", u"б", u"Ц", u"ц",  u"Д",  u"д",  u"Е",  u"е", u"Ф", u"ф", u"Г",
    u"г", u"Х", u"х", u"И", u"и", u"Дж", u"дж", u"К",  u"к",  u"Л", u"л", u"М", u"м",
    u"Н", u"н", u"О", u"о", u"П", u"п",  u"Ку", u"ку", u"Р",  u"р", u"С", u"с", u"Т",
    u"т", u"У", u"у", u"В", u"в", u"В",  u"в",  u"Кс", u"кс", u"Й", u"й", u"З", u"з",
};

// Built-in entries in slot order: А а Б б ... Е е Ё ё Ж ж ... Я я. Each letter is drawn
// with Latin letters, digits and signs of a similar shape.
const char16_t *const kRtDefaultEntries[rules::kRtSize] = {
    u"A",  u"a",  u"6",  u"6",   u"B",   u"B",  u"r",   u"r",   u"D",   u"D",   u"E",
    u"e",  u"E",  u"e",  u"}|{", u"}|{", u"3",  u"3",   u"u",   u"u",   u"~u",  u"~u",
    u"K",  u"k",  u"JI", u"JI",  u"M",   u"M",  u"H",   u"H",   u"O",   u"o",   u"n",
    u"n",  u"P",  u"p",  u"C",   u"c",   u"T",  u"T",   u"y",   u"y",   u"O|O", u"o|o",
    u"X",  u"x",  u"LL", u"LL",  u"4",   u"4",  u"LLI", u"LLI", u"LLL", u"LLL", u"~b",
    u"~b", u"bI", u"bI", u"b",   u"b",   u"-)", u"-)",  u"I-O", u"I-o", u"9I",  u"9I",
};

namespace {

// The text of a table file, its mark skipped; nullopt when it is not what the mark says.
std::optional<std::u16string> tableFileText(std::string_view bytes) {
    base::MarkedEncoding encoding = base::MarkedEncoding::Utf16LE;
    if (const base::ByteOrderMark *mark = base::byteOrderMark(bytes)) {
        encoding = mark->encoding;
        bytes.remove_prefix(mark->bytes.size()); // only one: a second is the entry's U+FEFF
    }
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    std::u16string text(bytes.size(), u'\0'); // never more units than bytes
    char16_t *end = nullptr;
    if (encoding == base::MarkedEncoding::Utf8) {
        if (!base::utf8::isValid(data, bytes.size()))
            return std::nullopt;
        end = base::utf8::decode(data, bytes.size(), text.data());
    } else {
        // Half a unit at the end, or half a surrogate pair, is no character.
        if (bytes.size() % 2 != 0)
            return std::nullopt;
        end = base::decodeUtf16(data, bytes.size(), encoding == base::MarkedEncoding::Utf16BE,
                                text.data());
    }
    text.resize(std::size_t(end - text.data()));
    if (encoding != base::MarkedEncoding::Utf8 && base::loneSurrogate(text, true) != text.size())
        return std::nullopt;
    return text;
}

} // namespace

std::optional<TableEntries> tableFileEntries(std::string_view bytes) {
    const std::optional<std::u16string> text = tableFileText(bytes);
    if (!text)
        return std::nullopt;
    TableEntries lines;
    std::size_t start = 0;
    const std::size_t n = text->size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = (*text)[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.push_back(text->substr(start, i - start));
        if (c == u'\r' && i + 1 < n && (*text)[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.push_back(text->substr(start));
    return lines;
}

std::string tableFileContents(const TableEntries &entries) {
    std::string out(base::kUtf16LeMark);
    for (const std::u16string &entry : entries) {
        const std::u16string line = entry + u"\r\n";
        const std::size_t used = out.size();
        out.resize(used + 2 * line.size());
        base::encodeUtf16(line.data(), line.size(), false,
                          reinterpret_cast<unsigned char *>(out.data() + used));
    }
    return out;
}

TableFileRead readTableFileAt(const std::string &path, int expectedLines) {
    TableFileRead result;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return result;
    result.state = TableFileState::Unreadable;
    if (S_ISDIR(st.st_mode)) {
        result.problem = "it is a folder";
        return result;
    }
    std::string bytes;
    if (const int failure = base::readWholeFile(path, &bytes)) {
        result.problem = std::strerror(failure);
        return result;
    }
    result.state = TableFileState::Invalid;
    std::optional<TableEntries> lines = tableFileEntries(bytes);
    if (!lines) {
        result.problem = "it cannot be read in the encoding its byte-order mark names (UTF-16LE "
                         "without one)";
    } else if (lines->size() != std::size_t(expectedLines)) {
        result.problem =
            std::to_string(lines->size()) + " lines, expected " + std::to_string(expectedLines);
    } else {
        result.state = TableFileState::Valid;
        result.lines = std::move(*lines);
    }
    return result;
}

} // namespace engine
