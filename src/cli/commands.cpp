#include "cli/commands.h"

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

} // namespace

const CommandInfo kCommands[] = {
    {Command::ToLatin, "to-latin", "[--table gost|anglo|user] [--tables DIR] [options] [IN]",
     "Cyrillic to Latin letters (\"Rus -> Translit\")", true, engine::Direction::ToLatin, toLatin},
    {Command::ToCyrillic, "to-cyrillic", "[--table gost|anglo|user] [--tables DIR] [options] [IN]",
     "Latin letters back to Cyrillic (\"Rus <- Translit\")", true, engine::Direction::ToCyrillic,
     toCyrillic},
    {Command::Copy, "copy", "[options] [IN]",
     "converts nothing; only changes the format or the encoding", false, engine::Direction::ToLatin,
     copyText},
};
const int kCommandCount = int(std::size(kCommands));

const CommandInfo &commandInfo(Command command) {
    for (const CommandInfo &info : kCommands) {
        if (info.command == command)
            return info;
    }
    return kCommands[0]; // every Command has a row
}

} // namespace cli
