#include "cli/plainrun.h"

#include "base/posixfile.h"
#include "base/utf8.h"
#include "cli/pieces.h"
#include "engine/rules.h"
#include "tools/textrules.h"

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
#include <vector>

namespace cli {

namespace {

using engine::Direction;
using engine::Table;

enum class Kind {
    Transliterate,
    Copy,
    Rewrite, // each character for one: case, recoding
    Count,   // a line per input: its length
    Detect,  // a line per input: the recoding that repairs it
};

struct Run;
using CharacterRule = char16_t (*)(char16_t c, const Run &run);

struct PlainCommand {
    const char *name;
    Kind kind;
    Direction direction = Direction::ToLatin;
    CharacterRule rule = nullptr;
};

struct PlainTable {
    const char *name;
    Table table;
};
constexpr PlainTable kPlainTables[] = {{"gost", Table::Gost}, {"anglo", Table::Anglo}};

struct Run {
    const PlainCommand *command = nullptr;
    Table table = Table::Anglo;
    tools::Recoding recoding = tools::Recoding::WinToDos;
    std::vector<const char *> inputs; // "" for standard input
};

char16_t upperChar(char16_t c, const Run &) {
    return tools::changeCase(c, tools::LetterCase::Upper);
}
char16_t lowerChar(char16_t c, const Run &) {
    return tools::changeCase(c, tools::LetterCase::Lower);
}
char16_t recodeChar(char16_t c, const Run &run) {
    return tools::recodeChar(run.recoding, c);
}

const PlainCommand kPlainCommands[] = {
    {"to-latin", Kind::Transliterate, Direction::ToLatin},
    {"to-cyrillic", Kind::Transliterate, Direction::ToCyrillic},
    {"copy", Kind::Copy},
    {"upper", Kind::Rewrite, Direction::ToLatin, upperChar},
    {"lower", Kind::Rewrite, Direction::ToLatin, lowerChar},
    {"recode", Kind::Rewrite, Direction::ToLatin, recodeChar},
    {"count", Kind::Count},
    {"detect", Kind::Detect},
};

bool reportsEachInput(const PlainCommand &command) {
    return command.kind == Kind::Count || command.kind == Kind::Detect;
}

// The run the command line asks for, when it is one this path takes: the command (recode
// with its FROM-TO), at most one --table gost|anglo, the inputs (one at most but for count
// and detect). Names are compared as the whole converter compares them, ignoring the case
// of ASCII letters.
std::optional<Run> parse(int argc, char **argv) {
    Run run;
    bool recodingGiven = false;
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
        if ((arg[0] == '-' && arg[1] != '\0') || arg[0] == '\0')
            return std::nullopt; // any other option
        if (!run.command) {
            for (const PlainCommand &c : kPlainCommands) {
                if (strcasecmp(arg, c.name) == 0)
                    run.command = &c;
            }
            if (!run.command)
                return std::nullopt;
        } else if (run.command->rule == recodeChar && !recodingGiven) {
            const tools::RecodingInfo *found = nullptr;
            for (const tools::RecodingInfo &info : tools::kRecodings) {
                if (strcasecmp(arg, info.name) == 0)
                    found = &info;
            }
            if (!found)
                return std::nullopt; // auto, or a usage error
            run.recoding = found->id;
            recodingGiven = true;
        } else if (reportsEachInput(*run.command) || run.inputs.empty()) {
            run.inputs.push_back(std::strcmp(arg, "-") == 0 ? "" : arg);
        } else {
            return std::nullopt;
        }
    }
    if (!run.command || (run.command->rule == recodeChar && !recodingGiven))
        return std::nullopt;
    if (run.inputs.empty())
        run.inputs.push_back("");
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

// An input mapped, when it is one this path takes.
std::unique_ptr<base::MappedFile> mapInput(const char *path) {
    int fd = STDIN_FILENO;
    if (*path) {
        fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return nullptr; // the whole converter says why
    }
    std::unique_ptr<base::MappedFile> file = base::MappedFile::map(fd);
    if (fd != STDIN_FILENO)
        ::close(fd);
    if (file && !takesText(reinterpret_cast<const unsigned char *>(file->data()), file->size()))
        file.reset();
    return file;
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

void say(const std::string &what, const char *why) {
    std::fprintf(stderr, "vorkel-convert: %s: %s\n", what.c_str(), why);
}

std::string readError(const char *path) {
    return *path ? "cannot read '" + std::string(path) + "'" : "cannot read standard input";
}

constexpr char kCutShort[] = "it was shortened while it was read";

// False, having said why, when standard output refuses the bytes.
bool writeOut(const char *data, std::size_t size) {
    if (const int failure = base::writeFully(STDOUT_FILENO, data, size)) {
        say("cannot write standard output", std::strerror(failure));
        return false;
    }
    return true;
}

// The converted pieces of one input, as the whole converter converts them (pieces.h), line
// breaks made LF.
int convert(const Run &run, const base::MappedFile &file) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(file.data());
    const std::size_t size = file.size();
    const PlainCommand &command = *run.command;
    U16Buffer text;      // carried characters + this piece, line breaks made LF
    U16Buffer converted; // the piece's result
    std::string encoded;
    bool afterCr = false;
    std::size_t from = 0;
    do {
        const std::size_t end = pieces::utf8End(bytes, size, from);
        const bool last = end == size;
        const std::size_t used = text.text.size();
        text.text.resize(used + (end - from));
        char16_t *const begin = text.text.data();
        text.text.resize(std::size_t(
            base::utf8::decodeWithLfBreaks(bytes + from, end - from, &afterCr, begin + used) -
            begin));
        const std::size_t length = text.text.size();
        const std::size_t stop = pieces::convertNow(text.text.data(), length, last);
        converted.text.clear();
        std::size_t next = stop;
        switch (command.kind) {
        case Kind::Transliterate:
            next = engine::rules::transliterateInto(text.text.data(), length, stop,
                                                    command.direction, run.table, {}, converted);
            break;
        case Kind::Copy:
        case Kind::Count:
        case Kind::Detect:
            converted.text.assign(text.text, 0, stop);
            break;
        case Kind::Rewrite:
            converted.text.resize(stop);
            for (std::size_t i = 0; i < stop; ++i)
                converted.text[i] = command.rule(text.text[i], run);
            break;
        }
        encoded.resize(converted.text.size() * 3);
        auto *const out = reinterpret_cast<unsigned char *>(encoded.data());
        const std::size_t n = std::size_t(
            base::utf8::encode(converted.text.data(), converted.text.size(), out) - out);
        if (file.cutShort())
            break; // nothing made of the vanished pages is written
        if (!writeOut(encoded.data(), n))
            return 1;
        text.text.erase(0, next);
        from = end;
    } while (from < size);
    if (file.cutShort()) {
        say(readError(run.inputs.front()), kCutShort);
        return 1;
    }
    return 0;
}

// How long one input is, counted as the volume message counts a pane: piece by piece, a
// CR at a piece's end carried to the next in case an LF follows it.
tools::Volume countInput(const base::MappedFile &file) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(file.data());
    const std::size_t size = file.size();
    tools::Volume volume;
    std::u16string text;
    std::size_t from = 0;
    do {
        const std::size_t end = pieces::utf8End(bytes, size, from);
        const std::size_t used = text.size();
        text.resize(used + (end - from));
        text.resize(std::size_t(base::utf8::decode(bytes + from, end - from, text.data() + used) -
                                text.data()));
        const bool carry = end < size && !text.empty() && text.back() == u'\r';
        const tools::Volume piece =
            tools::volumeOf(std::u16string_view(text).substr(0, text.size() - carry));
        volume.printable += piece.printable;
        volume.total += piece.total;
        text.erase(0, text.size() - carry);
        from = end;
    } while (from < size);
    return volume;
}

// What detect says of one input: the FROM-TO of recode that repairs it, or none. The
// guess judges slices of the whole text, so it is decoded whole.
std::string detectInput(const base::MappedFile &file) {
    // Left unfilled: only the pages the text takes are ever touched.
    const std::unique_ptr<char16_t[]> text(new char16_t[file.size()]); // units <= bytes
    const char16_t *const end = base::utf8::decode(
        reinterpret_cast<const unsigned char *>(file.data()), file.size(), text.get());
    const std::optional<tools::Recoding> repair =
        tools::guessRecodingOf(std::u16string_view(text.get(), std::size_t(end - text.get())))
            .repair;
    return repair ? tools::kRecodings[std::size_t(*repair)].name : "none";
}

// A line per input, NAME left out for standard input: count's PRINTABLE TOTAL NAME,
// detect's DIRECTION NAME.
int report(const Run &run, const std::vector<std::unique_ptr<base::MappedFile>> &files) {
    int status = 0;
    for (std::size_t k = 0; k < files.size(); ++k) {
        std::string line;
        if (run.command->kind == Kind::Count) {
            const tools::Volume volume = countInput(*files[k]);
            line = std::to_string(volume.printable) + ' ' + std::to_string(volume.total);
        } else {
            line = detectInput(*files[k]);
        }
        if (files[k]->cutShort()) {
            say(readError(run.inputs[k]), kCutShort);
            status = 1;
            continue;
        }
        if (*run.inputs[k])
            line += ' ' + std::string(run.inputs[k]);
        line += '\n';
        if (!writeOut(line.data(), line.size()))
            return 1;
    }
    return status;
}

} // namespace

int plainRun(int argc, char **argv) {
    const std::optional<Run> run = parse(argc, argv);
    if (!run)
        return -1;
    // Every input is looked at before anything is written: one this path does not take
    // leaves the whole run to the whole converter.
    std::vector<std::unique_ptr<base::MappedFile>> files;
    for (const char *path : run->inputs) {
        files.push_back(mapInput(path));
        if (!files.back())
            return -1;
    }
    try {
        if (reportsEachInput(*run->command))
            return report(*run, files);
        return convert(*run, *files.front());
    } catch (const std::bad_alloc &) {
        std::fputs("vorkel-convert: not enough memory for this input\n", stderr);
        return 1;
    }
}

} // namespace cli
