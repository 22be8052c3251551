#pragma once
// The converter's commands. Adding one is a row in kCommands (commands.cpp) with its
// plain-text step, and, when it changes RTF documents, its document step in
// rtfconvert.cpp.

#include "engine/translit.h"
#include "engine/usertables.h"
#include "tools/recoding.h"

#include <QByteArray>
#include <QStringView>

#include <optional>

namespace cli {

enum class Command { ToLatin, ToCyrillic, Copy, Upper, Lower, Recode, Count, Detect };

// What a command's text step reads besides the text.
struct TextContext {
    engine::Table table;
    const engine::UserTables &tables;
    tools::Recoding recoding = tools::Recoding::WinToDos;
};

// A command that rewrites each character where it stands (case, recoding), as its
// document step does through the in-place pass.
using CharacterRule = char16_t (*)(char16_t c, const TextContext &context);

// Converts the characters of text that start before end and appends their result to
// *out; returns where the next piece has to start (end, or up to two characters past it
// when a group ran over). The converter keeps the last two characters of each piece for
// the next one, so a step may look at most two characters ahead.
using TextStep = qsizetype (*)(QStringView text, qsizetype end, const TextContext &context,
                               QString *out);

// What a command that reports on each of its inputs (count, detect) says of a text, without
// its name or line break. An RTF input is judged by its document text.
using InputReport = QByteArray (*)(QStringView text);

struct CommandInfo {
    Command command;
    const char *name;
    const char *arguments; // after the name in the usage lines
    const char *summary;   // one line in the help
    bool transliterates;   // takes --table and --tables
    engine::Direction direction;
    TextStep convertText;
    CharacterRule characterRule; // nullptr: not a character-for-character command
    InputReport report;          // nullptr: converts one input to one output
};

extern const CommandInfo kCommands[];
extern const int kCommandCount;

const CommandInfo &commandInfo(Command command);

// The converter's name of a guessed repair: FROM-TO, or "none".
QByteArray repairName(std::optional<tools::Recoding> repair);

// The transliteration a command runs (copy runs none; it reads as to-latin).
inline engine::Direction directionOf(Command command) {
    return commandInfo(command).direction;
}

} // namespace cli
