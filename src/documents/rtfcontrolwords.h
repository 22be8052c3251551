#pragma once
// The RTF control words the reader acts on, looked up by name. Every word not in the
// table is ignored, and a group that starts with \* and an unknown word is skipped.
// Words come in kinds, one handler each; a word's code is a value of its kind's enum.

#include <QByteArrayView>

namespace documents::rtf {

enum class Kind : unsigned char {
    Unknown,
    Ignore, // known word without effect here; \* before it does not skip the group
    Destination,
    Document,
    Text,
    Character,
    Paragraph,
    FontColor, // font and colour table entries
    ListTable,
    Numbering, // legacy \pn numbering
};

enum class DestWord : unsigned char {
    Skip,
    Text,
    FontTable,
    ColorTable,
    ListTable,
    ListOverrideTable,
    Pn,
    Object,
    Result,
};

enum class DocWord : unsigned char { Rtf, Ansi, Mac, Pc, Pca, AnsiCpg, Deff, Uc, U, Bin };

enum class TextWord : unsigned char {
    Char, // inserts WordInfo::ch
    Par,
    Line,
    Tab,
    PageBreak,
    Cell,
    Row,
    NestCell,
    NestRow,
};

enum class CharWord : unsigned char {
    Plain,
    Font,
    FontSize,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Super,
    Sub,
    NoSuperSub,
    Foreground,
    Background,
    Hidden,
};

enum class ParaWord : unsigned char {
    Pard,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    InTable,
    Itap,
    ListOverrideNumber,
    ListLevel,
};

enum class FontColorWord : unsigned char { Charset, CodePage, Red, Green, Blue };

enum class ListWord : unsigned char { List, ListLevelDef, LevelNfc, ListId, ListOverride };

enum class PnWord : unsigned char {
    Bullet,
    Body,
    Cont,
    Outline,
    Decimal,
    UpperLetter,
    LowerLetter,
    UpperRoman,
    LowerRoman,
};

struct WordInfo {
    Kind kind = Kind::Unknown;
    unsigned char code = 0; // the word's value in its kind's enum
    char16_t ch = 0;

    constexpr WordInfo() = default;
    constexpr WordInfo(Kind k)
        : kind(k) {}
    constexpr WordInfo(DestWord w)
        : kind(Kind::Destination)
        , code(static_cast<unsigned char>(w)) {}
    constexpr WordInfo(DocWord w)
        : kind(Kind::Document)
        , code(static_cast<unsigned char>(w)) {}
    constexpr WordInfo(TextWord w, char16_t c = 0)
        : kind(Kind::Text)
        , code(static_cast<unsigned char>(w))
        , ch(c) {}
    constexpr WordInfo(CharWord w)
        : kind(Kind::Character)
        , code(static_cast<unsigned char>(w)) {}
    constexpr WordInfo(ParaWord w)
        : kind(Kind::Paragraph)
        , code(static_cast<unsigned char>(w)) {}
    constexpr WordInfo(FontColorWord w)
        : kind(Kind::FontColor)
        , code(static_cast<unsigned char>(w)) {}
    constexpr WordInfo(ListWord w)
        : kind(Kind::ListTable)
        , code(static_cast<unsigned char>(w)) {}
    constexpr WordInfo(PnWord w)
        : kind(Kind::Numbering)
        , code(static_cast<unsigned char>(w)) {}

    template <typename Word> constexpr Word as() const { return static_cast<Word>(code); }
};

WordInfo lookupWord(QByteArrayView name);

} // namespace documents::rtf
