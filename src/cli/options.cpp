/*
 * Turns the argument list into an Options value or a usage error, and builds the help text. Small
 * name tables drive both the matching of words and the lists of choices in error messages, so a
 * new table entry reaches both. Parsing goes in two passes: the first handles options and sets the
 * other words aside in order, the second reads those words as the command, the recoding where the
 * command is recode, and the inputs. The first error ends parsing, so a bad option is reported
 * before a missing or unknown command.
 */
#include "cli/options.h"

namespace cli {

namespace {

// One spelling and the value it stands for. Several entries may share a value, as -o and --output
// do.
template <typename T> struct Name {
    const char *name;
    T value;
};

// The order here is the order shown in messages: a bad table gives "expected gost|anglo|user".
const Name<engine::Table> kTables[] = {
    {"gost", engine::Table::Gost},
    {"anglo", engine::Table::Anglo},
    {"user", engine::Table::User},
};

const Name<documents::Format> kFormats[] = {
    {"txt", documents::Format::Txt},
    {"rtf", documents::Format::Rtf},
};

const Name<documents::Encoding> kEncodings[] = {
    {"utf-8", documents::Encoding::Utf8},       {"utf-8-bom", documents::Encoding::Utf8Bom},
    {"utf-16le", documents::Encoding::Utf16LE}, {"utf-16be", documents::Encoding::Utf16BE},
    {"cp1251", documents::Encoding::Ansi},
};

// The array is taken by reference so that its length N is deduced and the loop needs no end
// marker. Case is ignored, so "GOST" finds gost; an unknown name gives nullopt.
template <typename T, size_t N>
std::optional<T> lookUp(const Name<T> (&names)[N], const QString &name) {
    for (const Name<T> &n : names) {
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return n.value;
    }
    return std::nullopt;
}

// The result points into kCommands itself, so the caller does not own it; nullptr means no such
// command.
const CommandInfo *lookUpCommand(const QString &name) {
    for (int i = 0; i < kCommandCount; ++i) {
        if (name.compare(QLatin1String(kCommands[i].name), Qt::CaseInsensitive) == 0)
            return &kCommands[i];
    }
    return nullptr;
}

// The separator is the caller's because the list is shown in two ways: with ", " when no command
// was given, with "|" after "expected".
QString commandChoices(const QString &separator) {
    QStringList out;
    for (int i = 0; i < kCommandCount; ++i)
        out.append(QLatin1String(kCommands[i].name));
    return out.join(separator);
}

template <typename T, size_t N> QString choices(const Name<T> (&names)[N]) {
    QStringList out;
    for (const Name<T> &n : names)
        out.append(QLatin1String(n.name));
    return out.join(u'|');
}

// The options that take a value, with where the value goes.
enum class Option { Table, Tables, Output, Format, Encoding };
// These go through lookUp too, so option names ignore case as well: "--TABLE" works like
// "--table".
const Name<Option> kValueOptions[] = {
    {"--table", Option::Table},   {"--tables", Option::Tables}, {"-o", Option::Output},
    {"--output", Option::Output}, {"--format", Option::Format}, {"--encoding", Option::Encoding},
};

// Stores one option's value in o and returns an empty string, or returns the error text and leaves
// o as it was. A repeated option simply overwrites, so the last one counts. name is the option as
// typed, for the message.
QString setOption(Options &o, Option option, const QString &name, const QString &value) {
    // The three texts are filled in by one arg call, so a "%2" inside the user's value is shown as
    // typed and not replaced in turn.
    const auto bad = [&](const QString &allowed) {
        return QStringLiteral("invalid value '%1' for %2 (expected %3)").arg(value, name, allowed);
    };
    switch (option) {
    case Option::Table:
        if (const auto t = lookUp(kTables, value))
            o.table = *t;
        else
            return bad(choices(kTables));
        break;
    case Option::Tables:
        // Taken as it stands: whether the directory exists is not checked here.
        o.tablesDir = value;
        break;
    case Option::Output:
        o.output = value;
        break;
    case Option::Format:
        if (const auto f = lookUp(kFormats, value))
            o.format = *f;
        else
            return bad(choices(kFormats));
        break;
    case Option::Encoding:
        if (const auto e = lookUp(kEncodings, value))
            o.encoding = *e;
        else
            return bad(choices(kEncodings));
        break;
    }
    return {};
}

} // namespace

ParsedOptions parseOptions(const QStringList &arguments) {
    ParsedOptions parsed;
    // An alias into the result: options set before an error stay in parsed, so callers have to
    // look at error first.
    Options &o = parsed.options;
    QStringList positional;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        // Help wins over everything after it and needs no command. It is not seen where it serves
        // as an option's value or follows "--".
        if (arg == u"-h" || arg == u"--help") {
            o.help = true;
            return parsed;
        }
        // A lone "-" is an input name, not an option. An empty argument also lands here, since it
        // has no leading dash.
        if (arg == u"-" || !arg.startsWith(u'-')) {
            positional.append(arg);
            continue;
        }
        // Everything after "--" is positional, which lets a file name begin with a dash.
        if (arg == u"--") {
            positional.append(arguments.mid(i + 1));
            break;
        }
        QString name = arg;
        std::optional<QString> value;
        // Only long options split at "=", and only at the first: "--output=a=b" gives the name
        // "--output" and the value "a=b". "-o=x" stays whole and is then unknown.
        if (const qsizetype eq = arg.indexOf(u'='); eq > 0 && arg.startsWith(u"--")) {
            name = arg.left(eq);
            value = arg.mid(eq + 1);
        }
        const auto option = lookUp(kValueOptions, name);
        if (!option) {
            parsed.error = QStringLiteral("unknown option '%1'").arg(arg);
            return parsed;
        }
        // An empty value, as in "--tables=", still counts as given; only an absent one takes the
        // next argument.
        if (!value) {
            if (i + 1 >= arguments.size()) {
                parsed.error = QStringLiteral("option '%1' needs a value").arg(name);
                return parsed;
            }
            // The next argument is taken even if it begins with a dash, and stepping i keeps the
            // loop from reading it again.
            value = arguments[++i];
        }
        parsed.error = setOption(o, *option, name, *value);
        if (!parsed.error.isEmpty())
            return parsed;
    }
    if (positional.isEmpty()) {
        parsed.error = QStringLiteral("no command given (%1)").arg(commandChoices(u", "_qs));
        return parsed;
    }
    // The command is the first positional word, wherever options stand: in "--table gost upper
    // a.txt" it is upper.
    const QString commandName = positional.takeFirst();
    const CommandInfo *command = lookUpCommand(commandName);
    if (!command) {
        parsed.error = QStringLiteral("unknown command '%1' (expected %2)")
                           .arg(commandName, commandChoices(u"|"_qs));
        return parsed;
    }
    o.command = command->command;
    // recode takes one more word before its input. It is removed here, so that "recode auto a.txt"
    // leaves just a.txt for the input checks below.
    if (o.command == Command::Recode) {
        QStringList names;
        for (const tools::RecodingInfo &info : tools::kRecodings)
            names.append(QLatin1String(info.name));
        names.append(QStringLiteral("auto"));
        const bool guess =
            !positional.isEmpty() && positional.first().compare(u"auto", Qt::CaseInsensitive) == 0;
        const auto recoding =
            positional.isEmpty() ? std::nullopt : tools::recodingFromName(positional.first());
        if (!recoding && !guess) {
            parsed.error = positional.isEmpty()
                               ? QStringLiteral("recode needs FROM-TO (%1)").arg(names.join(u'|'))
                               : QStringLiteral("unknown recoding '%1' (expected %2)")
                                     .arg(positional.first(), names.join(u'|'));
            return parsed;
        }
        o.guessRecoding = guess;
        // With auto there is no recoding yet, so the default stays in place and guessRecoding
        // tells that it is not the user's choice.
        o.recoding = recoding.value_or(o.recoding);
        // The list cannot be empty here: without a word, neither guess nor recoding is set and the
        // error above has returned.
        positional.removeFirst();
    }
    // Reporting commands take any number of inputs, kept in order with repeats. Standard input
    // becomes an empty string, and with no names it is the one entry, so inputs is never empty for
    // them.
    if (command->report) {
        for (const QString &name : positional)
            o.inputs.append(name == u"-" ? QString() : name);
        if (o.inputs.isEmpty())
            o.inputs.append(QString());
        return parsed;
    }
    if (positional.size() > 1) {
        parsed.error = QStringLiteral("more than one input file given");
        return parsed;
    }
    // For "-" or no name, input stays empty, which means standard input.
    if (!positional.isEmpty() && positional.first() != u"-")
        o.input = positional.first();
    return parsed;
}

QString helpText() {
    QString usage = QStringLiteral("Usage:\n");
    QString commands;
    for (int i = 0; i < kCommandCount; ++i) {
        const CommandInfo &c = kCommands[i];
        const QString name = QLatin1String(c.name);
        // A negative width pads on the right, so "upper" gets six spaces to fill 11 columns; a
        // longer name is not cut but shifts what follows.
        usage += QStringLiteral("  vorkel-convert %1 %2\n")
                     .arg(name, -11)
                     .arg(QLatin1String(c.arguments));
        commands += QStringLiteral("  %1 %2\n").arg(name, -12).arg(QString::fromUtf8(c.summary));
    }
    // Commands come from kCommands, but the option names, values and defaults below are written by
    // hand: a change to the tables above or to the defaults in Options has to be made here too.
    return usage +
           QStringLiteral(
               "\n"
               "Transliterates Russian text between Cyrillic and Latin letters, changes its\n"
               "case, recodes it between code pages, finds the recoding that repairs it and "
               "counts\n"
               "it.\n") +
           commands +
           QStringLiteral(
               "\n"
               "IN is a TXT or RTF file (told apart by content); standard input when missing or "
               "'-'.\n"
               "upper, lower and recode rewrite each character where it stands; RTF keeps its\n"
               "formatting. recode keeps characters that Windows-1251 cannot hold as they are.\n"
               "detect and recode auto judge the letters of the text against Russian; a text\n"
               "without Russian letters, or one that reads right, gives none.\n"
               "\n"
               "Options:\n"
               "  --table gost|anglo|user  the table: GOST 16876-71, Anglo-American (default) or\n"
               "                           the user table\n"
               "  --tables DIR             read the user table from DIR/rt_u.dat (to-latin) or\n"
               "                           DIR/tr_u.dat (to-cyrillic); the files are only read. A\n"
               "                           missing file means the built-in user table; an invalid\n"
               "                           file is an error. Without --tables: the built-in "
               "table.\n"
               "  -o, --output OUT         write to OUT (replaced only once the whole result is\n"
               "                           written; a FIFO or a device is written directly);\n"
               "                           standard output when not given\n"
               "  --format txt|rtf         output format; RTF input gives RTF output (formatting\n"
               "                           kept), text input gives text output, unless told\n"
               "  --encoding E             encoding of text output: utf-8, utf-8-bom, utf-16le,\n"
               "                           utf-16be or cp1251. Default: the encoding the text was\n"
               "                           read in (byte-order mark, else UTF-8, else "
               "Windows-1251);\n"
               "                           UTF-8 for standard input, ASCII-only and RTF input.\n"
               "                           When the encoding cannot hold a character of the\n"
               "                           result, the output is UTF-8 with a byte-order mark.\n"
               "  -h, --help               show this help\n"
               "\n"
               "Text output has LF line breaks (CR LF and CR in the input become LF).\n"
               "\n"
               "Exit status: 0 on success, 1 when the input cannot be read, the output cannot be\n"
               "written or a table file is invalid, 2 for a wrong command line.\n");
}

} // namespace cli
