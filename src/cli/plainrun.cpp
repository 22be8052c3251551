#include "cli/plainrun.h"

#include "base/posixfile.h"
#include "base/utf8.h"
#include "engine/rules.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <strings.h>
#include <unistd.h>

namespace cli {

namespace {

using engine::Direction;
using engine::Table;

struct PlainCommand {
    const char *name;
    Direction direction;
    bool transliterates; // false: copy
};
constexpr PlainCommand kPlainCommands[] = {
    {"to-latin", Direction::ToLatin, true},
    {"to-cyrillic", Direction::ToCyrillic, true},
    {"copy", Direction::ToLatin, false},
};

struct PlainTable {
    const char *name;
    Table table;
};
constexpr PlainTable kPlainTables[] = {{"gost", Table::Gost}, {"anglo", Table::Anglo}};

// Bytes decoded and converted at a time: small enough to stay in the cache.
constexpr std::size_t kPieceBytes = 32 * 1024;

struct Run {
    const PlainCommand *command = nullptr;
    Table table = Table::Anglo;
    const char *input = nullptr; // nullptr or "": standard input
};

// The run the command line asks for, when it is one this path takes: the command, at most
// one --table gost|anglo, at most one input. Names are compared as the whole converter
// compares them, ignoring the case of ASCII letters.
std::optional<Run> parse(int argc, char **argv) {
    Run run;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        const char *table = nullptr;
        if (std::strcmp(arg, "--table") == 0 && i + 1 < argc)
            table = argv[++i];
        else if (std::strncmp(arg, "--table=", 8) == 0)
            table = arg + 8;
        if (table) {
            const PlainTable *found = nullptr;
            for (const PlainTable &t : kPlainTables) {
                if (strcasecmp(table, t.name) == 0)
                    found = &t;
            }
            if (!found)
                return std::nullopt; // the user table, or a usage error
            run.table = found->table;
            continue;
        }
        if (arg[0] == '-' && arg[1] != '\0')
            return std::nullopt; // any other option
        if (!run.command) {
            for (const PlainCommand &c : kPlainCommands) {
                if (strcasecmp(arg, c.name) == 0)
                    run.command = &c;
            }
            if (!run.command)
                return std::nullopt;
        } else if (!run.input && arg[0] != '\0') {
            run.input = std::strcmp(arg, "-") == 0 ? "" : arg;
        } else {
            return std::nullopt;
        }
    }
    if (!run.command)
        return std::nullopt;
    return run;
}

// Text this path leaves to the whole converter: text that may begin with a byte-order
// mark (EF BB BF, FF FE, FE FF) or be RTF (its first sign a brace), and text that is not
// all UTF-8.
bool takesText(const unsigned char *bytes, std::size_t size) {
    if (bytes[0] == 0xEF || bytes[0] == 0xFE || bytes[0] == 0xFF)
        return false;
    std::size_t i = 0;
    while (i < size &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    if (i < size && bytes[i] == '{')
        return false;
    return base::utf8::isValid(bytes, size);
}

class U16Buffer final : public engine::rules::Buffer {
public:
    std::u16string text;
    std::size_t size() const override { return text.size(); }
    char16_t *resize(std::size_t size) override {
        text.resize(size);
        return text.data();
    }
};

// Where a piece may end without splitting a character.
std::size_t pieceEnd(const unsigned char *bytes, std::size_t size, std::size_t from) {
    std::size_t end = std::min(size, from + kPieceBytes);
    if (end == size)
        return end;
    while (end > from + 1 && (bytes[end] & 0xC0) == 0x80)
        --end;
    return end;
}

void say(const char *what, const char *why) {
    std::fprintf(stderr, "vorkel-convert: %s: %s\n", what, why);
}

int convert(const Run &run, const base::MappedFile &file) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(file.data());
    const std::size_t size = file.size();
    U16Buffer text;      // carried characters + this piece, line breaks made LF
    U16Buffer converted; // the piece's result
    std::string encoded;
    bool afterCr = false;
    std::size_t from = 0;
    do {
        const std::size_t end = pieceEnd(bytes, size, from);
        const bool last = end == size;
        const std::size_t used = text.text.size();
        text.text.resize(used + (end - from));
        char16_t *const begin = text.text.data();
        text.text.resize(std::size_t(
            base::utf8::decodeWithLfBreaks(bytes + from, end - from, &afterCr, begin + used) -
            begin));
        // A group looks up to two characters ahead: keep them for the next piece; nor split
        // a character outside the BMP.
        const std::size_t length = text.text.size();
        std::size_t stop = last ? length : (length > 2 ? length - 2 : 0);
        if (!last && stop > 0 && (text.text[stop - 1] & 0xFC00) == 0xD800)
            --stop;
        converted.text.clear();
        std::size_t next = stop;
        if (run.command->transliterates)
            next = engine::rules::transliterateInto(
                text.text.data(), length, stop, run.command->direction, run.table, {}, converted);
        else
            converted.text.assign(text.text, 0, stop);
        encoded.resize(converted.text.size() * 3);
        auto *const out = reinterpret_cast<unsigned char *>(encoded.data());
        const std::size_t n = std::size_t(
            base::utf8::encode(converted.text.data(), converted.text.size(), out) - out);
        if (file.cutShort())
            break; // nothing made of the vanished pages is written
        if (const int failure = base::writeFully(STDOUT_FILENO, encoded.data(), n)) {
            say("cannot write standard output", std::strerror(failure));
            return 1;
        }
        text.text.erase(0, next);
        from = end;
    } while (from < size);
    if (file.cutShort()) {
        const std::string name = *run.input ? "cannot read '" + std::string(run.input) + "'"
                                            : "cannot read standard input";
        say(name.c_str(), "it was shortened while it was read");
        return 1;
    }
    return 0;
}

} // namespace

int plainRun(int argc, char **argv) {
    std::optional<Run> run = parse(argc, argv);
    if (!run)
        return -1;
    int fd = STDIN_FILENO;
    if (run->input && *run->input) {
        fd = ::open(run->input, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return -1; // the whole converter says why
    } else {
        run->input = "";
    }
    std::unique_ptr<base::MappedFile> file = base::MappedFile::map(fd);
    if (fd != STDIN_FILENO)
        ::close(fd);
    if (!file || !takesText(reinterpret_cast<const unsigned char *>(file->data()), file->size()))
        return -1;
    try {
        return convert(*run, *file);
    } catch (const std::bad_alloc &) {
        std::fputs("vorkel-convert: not enough memory for this input\n", stderr);
        return 1;
    }
}

} // namespace cli
