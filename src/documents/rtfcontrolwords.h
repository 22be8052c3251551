#pragma once
// The RTF control words the reader acts on, looked up by name. Every word not in the
// table is ignored, and a group that starts with \* and an unknown word is skipped.

#include <QByteArrayView>

namespace documents::rtf {

enum class Op : unsigned char {
    Unknown,
    Ignore, // known word without effect here; \* before it does not skip the group
    // destinations
    DestSkip,
    DestText,
    DestFontTable,
    DestColorTable,
    DestListTable,
    DestListOverrideTable,
    DestPn,
    DestObject,
    DestResult,
    // document
    Rtf,
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCpg,
    Deff,
    Uc,
    U,
    Bin,
    // text
    Char, // inserts WordInfo::ch
    Par,
    Line,
    Tab,
    PageBreak,
    Cell,
    Row,
    NestCell,
    NestRow,
    // character formatting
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
    // paragraph formatting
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
    // font and colour tables
    Charset,
    CodePage,
    Red,
    Green,
    Blue,
    // list tables
    List,
    ListLevelDef,
    LevelNfc,
    ListId,
    ListOverride,
    // legacy numbering
    PnBullet,
    PnBody,
    PnCont,
    PnOutline,
    PnDecimal,
    PnUpperLetter,
    PnLowerLetter,
    PnUpperRoman,
    PnLowerRoman,
};

struct WordInfo {
    Op op = Op::Unknown;
    char16_t ch = 0;
};

WordInfo lookupWord(QByteArrayView name);

} // namespace documents::rtf
