#include "cli/commands.h"

#include "tools/casechange.h"
#include "tools/recodingguess.h"
#include "tools/volume.h"

namespace cli {

namespace {

qsizetype transliterateText(QStringView text, qsizetype end, engine::Direction direction,
                            const TextContext &context, QString *out) {
    return engine::transliterateInto(text, end, direction, context.table, context.tables, out);
}

qsizetype toLatin(QStringView text, qsizetype end, const TextContext &context, QString *out) {
    return transliterateText(text, end, engine::Direction::ToLatin, context, out);
}

qsizetype toCyrillic(QStringView text, qsizetype end, const TextContext &context, QString *out) {
    return transliterateText(text, end, engine::Direction::ToCyrillic, context, out);
}

qsizetype copyText(QStringView text, qsizetype end, const TextContext &, QString *out) {
    out->append(text.left(end));
    return end;
}

char16_t upperChar(char16_t c, const TextContext &) {
    return tools::changeCase(c, tools::LetterCase::Upper);
}
char16_t lowerChar(char16_t c, const TextContext &) {
    return tools::changeCase(c, tools::LetterCase::Lower);
}
char16_t recodeChar(char16_t c, const TextContext &context) {
    return tools::recodeChar(context.recoding, c);
}

// Each character for one, so a piece never needs a look at the next.
template <CharacterRule rule>
qsizetype rewriteText(QStringView text, qsizetype end, const TextContext &context, QString *out) {
    const qsizetype start = out->size();
    out->resize(start + end);
    QChar *to = out->data() + start;
    for (qsizetype i = 0; i < end; ++i)
        to[i] = QChar(rule(text[i].unicode(), context));
    return end;
}

QByteArray countReport(QStringView text) {
    const tools::Volume volume = tools::countVolume(text);
    return QByteArray::number(volume.printable) + ' ' + QByteArray::number(volume.total);
}

QByteArray detectReport(QStringView text) {
    return repairName(tools::guessRecoding(text).repair);
}

} // namespace

const CommandInfo kCommands[] = {
    {Command::ToLatin, "to-latin", "[--table gost|anglo|user] [--tables DIR] [options] [IN]",
     "Cyrillic to Latin letters (\"Rus -> Translit\")", true, engine::Direction::ToLatin, toLatin,
     nullptr, nullptr},
    {Command::ToCyrillic, "to-cyrillic", "[--table gost|anglo|user] [--tables DIR] [options] [IN]",
     "Latin letters back to Cyrillic (\"Rus <- Translit\")", true, engine::Direction::ToCyrillic,
     toCyrillic, nullptr, nullptr},
    {Command::Copy, "copy", "[options] [IN]",
     "converts nothing; only changes the format or the encoding", false, engine::Direction::ToLatin,
     copyText, nullptr, nullptr},
    {Command::Upper, "upper", "[options] [IN]", "every letter to upper case", false,
     engine::Direction::ToLatin, rewriteText<upperChar>, upperChar, nullptr},
    {Command::Lower, "lower", "[options] [IN]", "every letter to lower case", false,
     engine::Direction::ToLatin, rewriteText<lowerChar>, lowerChar, nullptr},
    {Command::Recode, "recode", "FROM-TO|auto [options] [IN]",
     "Russian text from one code page to another, shown as Windows-1251 characters;\n"
     "               FROM-TO is win-dos, win-koi, dos-win, dos-koi, koi-win or koi-dos;\n"
     "               auto applies what detect finds and names it on standard error",
     false, engine::Direction::ToLatin, rewriteText<recodeChar>, recodeChar, nullptr},
    {Command::Count, "count", "[-o OUT] [IN...]",
     "one line per input: PRINTABLE TOTAL NAME (no NAME for standard input),\n"
     "               counted as the program's volume message counts a pane",
     false, engine::Direction::ToLatin, copyText, nullptr, countReport},
    {Command::Detect, "detect", "[-o OUT] [IN...]",
     "one line per input: DIRECTION NAME (no NAME for standard input),\n"
     "               the FROM-TO of recode that repairs a misread text, or none",
     false, engine::Direction::ToLatin, copyText, nullptr, detectReport},
};
const int kCommandCount = int(std::size(kCommands));

const CommandInfo &commandInfo(Command command) {
    for (const CommandInfo &info : kCommands) {
        if (info.command == command)
            return info;
    }
    return kCommands[0]; // every Command has a row
}

QByteArray repairName(std::optional<tools::Recoding> repair) {
    return repair ? QByteArray(tools::kRecodings[static_cast<int>(*repair)].name)
                  : QByteArray("none");
}

} // namespace cli
