#include "documents/rtfreader.h"

#include "documents/rtfcodepage.h"
#include "documents/rtfcontrolwords.h"

#include <QColor>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace documents {
namespace {

using rtf::Op;

// Deeper groups are skipped as a whole, so the state stack never grows past this.
constexpr int kMaxDepth = 1024;
// Control words longer than this are not RTF; the rest of the letters is dropped.
constexpr int kMaxWordLength = 32;
// Indents and spacing beyond 22 inches only come from broken files; they would make the
// layout useless.
constexpr int kMaxTwips = 31680;
constexpr int kDefaultHalfPoints = 24;
constexpr int kMaxHalfPoints = 3276;
// Items per QTextList (see addToList): bullets look the same in any number of lists;
// numbered lists keep their numbers up to this many items.
constexpr int kMaxBulletItems = 100;
constexpr int kMaxNumberedItems = 1000;
// Twips to the document's layout units (pixels at 96 dpi).
constexpr qreal kTwipsPerPixel = 15.0;

constexpr char16_t kReplacement = 0xFFFD;
constexpr char16_t kLineSeparator = 0x2028;

enum class Dest : unsigned char {
    Text,
    Skip,
    FontTable,
    ColorTable,
    ListTable,
    ListOverrideTable,
    Pn,
    Object, // an object or shape: only its result is text
};

struct CharProps {
    int font = -1;
    int halfPoints = kDefaultHalfPoints;
    int foreground = -1; // colour table index; -1: none
    int background = -1;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
};

struct ParaProps {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int listOverride = 0;
    int listLevel = 0;
    QTextListFormat::Style pnStyle = QTextListFormat::ListStyleUndefined;
    bool inTable = false;
};

struct State {
    Dest dest = Dest::Text;
    int uc = 1;
    CharProps chr;
    ParaProps para;
};

struct FontDef {
    QString name;
    int codePage = 0; // 0: the document's
};

struct ColorDef {
    QColor color; // invalid: the automatic colour
};

struct ListDef {
    int id = 0;
    std::vector<int> levelNfc;
};

struct ListOverrideDef {
    int listId = 0;
};

// Legacy \pn numbering as its words describe it.
struct PnDef {
    bool bullet = false;
    bool none = false;
    QTextListFormat::Style numbering = QTextListFormat::ListDecimal;
};

struct NfcStyle {
    int nfc;
    QTextListFormat::Style style;
};

// \levelnfc values; the other numbering systems show as decimal.
constexpr NfcStyle kNfcStyles[] = {
    {0, QTextListFormat::ListDecimal},          {1, QTextListFormat::ListUpperRoman},
    {2, QTextListFormat::ListLowerRoman},       {3, QTextListFormat::ListUpperAlpha},
    {4, QTextListFormat::ListLowerAlpha},       {23, QTextListFormat::ListDisc},
    {255, QTextListFormat::ListStyleUndefined},
};

QTextListFormat::Style styleForNfc(int nfc) {
    for (const auto &n : kNfcStyles) {
        if (n.nfc == nfc)
            return n.style;
    }
    return QTextListFormat::ListDecimal;
}

int clampTwips(int value) {
    return std::clamp(value, -kMaxTwips, kMaxTwips);
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Reader {
public:
    Reader(QByteArrayView bytes, QTextDocument *document)
        : m_data(bytes.data())
        , m_end(bytes.data() + bytes.size())
        , m_document(document)
        , m_cursor(document) {}

    void run();

private:
    // parsing
    void openGroup();
    bool closeGroup();
    void controlWord();
    void controlSymbol(char c);
    void hexByte();
    void applyWord(QByteArrayView name, bool hasParam, int param);
    void textByte(unsigned char c, bool raw);
    bool consumeSkip();

    // text
    void putChar(char16_t c);
    void putText(QStringView text);
    void putUnicode(int value);
    void flushBytes();
    void flushRun();
    void flushSurrogate();
    void startBlockIfPending();
    void endParagraph();
    void addSeparator(char16_t c);
    int currentCodePage() const;
    QTextCharFormat charFormat() const;
    void applyBlockFormat();
    void addToList(const ParaProps &para);
    void finish();

    // tables
    void fontTableText(unsigned char c);
    void finishFontName();

    const char *m_p = nullptr;
    const char *m_data;
    const char *m_end;
    QTextDocument *m_document;
    QTextCursor m_cursor;

    State m_state;
    std::vector<State> m_stack;
    int m_overflow = 0;
    bool m_star = false;
    int m_skip = 0; // \uc fallback units still to drop

    int m_docCodePage = rtf::kDefaultCodePage;
    int m_defaultFont = -1;
    QHash<int, FontDef> m_fonts;
    int m_fontNumber = -1;
    QByteArray m_fontNameBytes;
    QString m_fontName;
    std::vector<ColorDef> m_colors;
    int m_red = -1, m_green = -1, m_blue = -1;
    std::vector<ListDef> m_lists;
    QHash<int, std::size_t> m_listById;
    std::vector<ListOverrideDef> m_overrides;
    QHash<int, std::size_t> m_overrideByNumber;
    PnDef m_pn;
    struct ListRun {
        QTextList *list;
        int items;
    };
    std::map<std::pair<int, int>, ListRun> m_textLists;

    rtf::CodePageDecoder m_decoder;
    QByteArray m_bytes;
    int m_bytesCodePage = 0;
    bool m_needTrail = false;
    bool m_rawTrail = false;
    char16_t m_highSurrogate = 0;

    QString m_run;
    QTextCharFormat m_runFormat;
    bool m_formatDirty = true;
    QString m_separators; // cell and nested-row breaks waiting for the next text
    bool m_blockPending = false;
    bool m_paragraphEmpty = true;
    bool m_finished = false;
};

bool isPlainAscii(char c) {
    return c >= 0x20 && c < 0x7F && c != '\\' && c != '{' && c != '}';
}

void Reader::run() {
    m_p = m_data + rtfStart(QByteArrayView(m_data, m_end - m_data));
    m_cursor.beginEditBlock();
    while (m_p < m_end) {
        const char c = *m_p++;
        if (m_rawTrail) {
            // The second byte of a raw double-byte character, even when it looks like
            // a backslash or a brace.
            m_rawTrail = false;
            m_needTrail = false;
            m_bytes.append(c);
            continue;
        }
        switch (c) {
        case '{':
            openGroup();
            break;
        case '}':
            if (closeGroup()) {
                m_p = m_end;
                continue;
            }
            break;
        case '\\':
            if (m_p < m_end && isAsciiLetter(*m_p))
                controlWord();
            else if (m_p < m_end)
                controlSymbol(*m_p++);
            break;
        case '\r':
        case '\n':
            break;
        default:
            if (isPlainAscii(c) && m_state.dest == Dest::Text && m_skip == 0 && !m_needTrail &&
                m_overflow == 0) {
                // Runs of plain text go in one piece.
                const char *start = m_p - 1;
                while (m_p < m_end && isPlainAscii(*m_p))
                    ++m_p;
                flushBytes();
                putText(QString::fromLatin1(start, m_p - start));
            } else {
                textByte(static_cast<unsigned char>(c), true);
            }
            break;
        }
    }
    finish();
    m_cursor.endEditBlock();
}

// Ends the last paragraph with the formats in effect where the text ends. A final \par
// only ends the last paragraph; it does not add an empty one.
void Reader::finish() {
    if (m_finished)
        return;
    m_finished = true;
    flushBytes();
    flushSurrogate();
    if (!m_blockPending) {
        flushRun();
        applyBlockFormat();
    }
}

void Reader::openGroup() {
    flushBytes();
    m_skip = 0;
    m_star = false;
    if (m_overflow > 0 || static_cast<int>(m_stack.size()) >= kMaxDepth) {
        ++m_overflow;
        return;
    }
    m_stack.push_back(m_state);
}

// True when the document's outermost group has ended.
bool Reader::closeGroup() {
    flushBytes();
    m_skip = 0;
    m_star = false;
    if (m_overflow > 0) {
        --m_overflow;
        return false;
    }
    if (m_stack.empty())
        return true;
    if (m_stack.size() == 1)
        finish();
    if (m_state.dest == Dest::FontTable)
        finishFontName();
    const State closed = m_state;
    m_state = m_stack.back();
    m_stack.pop_back();
    if (closed.dest == Dest::Pn && m_state.dest != Dest::Pn) {
        // A paragraph's {\*\pn ..} group sets the numbering of the paragraph around it.
        m_state.para.pnStyle = m_pn.none     ? QTextListFormat::ListStyleUndefined
                               : m_pn.bullet ? QTextListFormat::ListDisc
                                             : m_pn.numbering;
    }
    m_formatDirty = true;
    return m_stack.empty();
}

void Reader::controlWord() {
    const char *start = m_p;
    while (m_p < m_end && isAsciiLetter(*m_p))
        ++m_p;
    const QByteArrayView name(start, std::min<qsizetype>(m_p - start, kMaxWordLength));
    bool hasParam = false;
    qint64 value = 0;
    bool negative = false;
    if (m_p + 1 < m_end && *m_p == '-' && isDigit(m_p[1])) {
        negative = true;
        ++m_p;
    }
    while (m_p < m_end && isDigit(*m_p)) {
        hasParam = true;
        if (value <= std::numeric_limits<int>::max())
            value = value * 10 + (*m_p - '0');
        ++m_p;
    }
    if (negative)
        value = -value;
    value =
        std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (m_p < m_end && *m_p == ' ')
        ++m_p;
    applyWord(name, hasParam, static_cast<int>(value));
}

void Reader::controlSymbol(char c) {
    if (c == '\'') {
        hexByte();
        return;
    }
    if (c == '*') {
        m_star = true;
        return;
    }
    flushBytes();
    if (consumeSkip())
        return;
    switch (c) {
    case '\\':
    case '{':
    case '}':
        textByte(static_cast<unsigned char>(c), false);
        break;
    case '~':
        putChar(0x00A0);
        break;
    case '_':
        putChar(0x2011);
        break;
    case '\r':
    case '\n':
        applyWord("par", false, 0);
        break;
    case '\t':
        putChar(u'\t');
        break;
    default: // \- (soft hyphen), \: and \| show nothing
        break;
    }
}

void Reader::hexByte() {
    int value = 0;
    int digits = 0;
    while (digits < 2 && m_p < m_end && hexValue(*m_p) >= 0) {
        value = value * 16 + hexValue(*m_p++);
        ++digits;
    }
    if (digits == 0)
        return;
    textByte(static_cast<unsigned char>(value), false);
}

// Drops one unit of a \uN fallback; true when the token was dropped.
bool Reader::consumeSkip() {
    if (m_skip <= 0)
        return false;
    --m_skip;
    return true;
}

// raw: the byte stands in the file as itself, not as \'hh.
void Reader::textByte(unsigned char c, bool raw) {
    if (m_overflow > 0)
        return;
    const bool trail = m_needTrail && !m_bytes.isEmpty();
    if (!trail && consumeSkip())
        return;
    switch (m_state.dest) {
    case Dest::Text:
        break;
    case Dest::FontTable:
        fontTableText(c);
        return;
    case Dest::ColorTable:
        if (c == ';') {
            ColorDef def;
            if (m_red >= 0 || m_green >= 0 || m_blue >= 0)
                def.color = QColor(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0));
            m_colors.push_back(def);
            m_red = m_green = m_blue = -1;
        }
        return;
    default:
        return;
    }
    if (m_state.chr.hidden)
        return;
    if (c < 0x80 && !trail) {
        flushBytes();
        putChar(c == '\t' ? u'\t' : char16_t(c));
        return;
    }
    const int codePage = currentCodePage();
    if (!m_bytes.isEmpty() && codePage != m_bytesCodePage && !trail)
        flushBytes();
    m_bytes.append(static_cast<char>(c));
    m_bytesCodePage = trail ? m_bytesCodePage : codePage;
    if (trail) {
        m_needTrail = false;
    } else if (rtf::isLeadByte(codePage, c)) {
        m_needTrail = true;
        m_rawTrail = raw;
    }
}

int Reader::currentCodePage() const {
    const auto it = m_fonts.constFind(m_state.chr.font);
    if (it != m_fonts.constEnd() && it->codePage > 0)
        return it->codePage;
    return m_docCodePage;
}

void Reader::fontTableText(unsigned char c) {
    if (c == ';') {
        finishFontName();
        return;
    }
    m_fontNameBytes.append(static_cast<char>(c));
}

// Text outside a font entry is dropped, so it never leaks into the next font's name.
void Reader::finishFontName() {
    if (m_fontNumber < 0) {
        m_fontNameBytes.clear();
        m_fontName.clear();
        return;
    }
    FontDef &font = m_fonts[m_fontNumber];
    if (!m_fontNameBytes.isEmpty()) {
        m_decoder.decode(font.codePage > 0 ? font.codePage : m_docCodePage, m_fontNameBytes,
                         &m_fontName);
        m_fontNameBytes.clear();
    }
    const QString name = m_fontName.trimmed();
    if (!name.isEmpty())
        font.name = name;
    m_fontName.clear();
    m_fontNumber = -1;
}

void Reader::flushBytes() {
    m_needTrail = false;
    m_rawTrail = false;
    if (m_bytes.isEmpty())
        return;
    QString decoded;
    m_decoder.decode(m_bytesCodePage, m_bytes, &decoded);
    m_bytes.clear();
    putText(decoded);
}

void Reader::flushSurrogate() {
    if (m_highSurrogate == 0)
        return;
    m_highSurrogate = 0;
    putChar(kReplacement);
}

void Reader::putUnicode(int value) {
    if (value < 0)
        value += 0x10000;
    if (value <= 0 || value > 0x10FFFF) {
        if (value != 0)
            putChar(kReplacement);
        return;
    }
    if (value > 0xFFFF) {
        // Not RTF, but some writers put the code point itself.
        const char32_t cp = static_cast<char32_t>(value);
        flushSurrogate();
        putText(QString::fromUcs4(&cp, 1));
        return;
    }
    const auto unit = static_cast<char16_t>(value);
    if (QChar::isHighSurrogate(unit)) {
        flushSurrogate();
        m_highSurrogate = unit;
        return;
    }
    if (QChar::isLowSurrogate(unit)) {
        if (m_highSurrogate == 0) {
            putChar(kReplacement);
            return;
        }
        const char16_t pair[2] = {m_highSurrogate, unit};
        m_highSurrogate = 0;
        putText(QStringView(pair, 2));
        return;
    }
    putChar(unit);
}

void Reader::putChar(char16_t c) {
    putText(QStringView(&c, 1));
}

// Every character of the document passes here; characters that would break the
// document's structure or the plain text are mapped to harmless ones.
void Reader::putText(QStringView text) {
    if (text.isEmpty() || m_state.dest != Dest::Text || m_state.chr.hidden || m_overflow > 0)
        return;
    flushSurrogate();
    startBlockIfPending();
    if (m_formatDirty) {
        const QTextCharFormat format = charFormat();
        if (format != m_runFormat) {
            flushRun();
            m_runFormat = format;
        }
        m_formatDirty = false;
    }
    if (!m_separators.isEmpty()) {
        m_run += m_separators;
        m_separators.clear();
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\t' || (c >= 0x20 && c != 0x7F && c != 0x2029 && c != 0xFDD0 && c != 0xFDD1 &&
                           c != 0xFFFC && !QChar::isSurrogate(c))) {
            m_run += QChar(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                   text[i + 1].isLowSurrogate()) {
            m_run += text[i];
            m_run += text[++i];
        } else if (c == u'\n' || c == u'\r' || c == 0x0B || c == 0x0C || c == 0x2029) {
            m_run += QChar(kLineSeparator);
        } else if (c >= 0x20 && c != 0x7F) {
            m_run += QChar(kReplacement);
        }
    }
    m_paragraphEmpty = false;
}

void Reader::flushRun() {
    if (m_run.isEmpty())
        return;
    m_cursor.insertText(m_run, m_runFormat);
    m_run.clear();
}

void Reader::startBlockIfPending() {
    if (!m_blockPending)
        return;
    m_blockPending = false;
    m_cursor.insertBlock(QTextBlockFormat(), m_runFormat);
}

void Reader::endParagraph() {
    flushBytes();
    flushSurrogate();
    startBlockIfPending();
    if (m_formatDirty && m_run.isEmpty()) {
        // An empty paragraph still shows its mark in the format in effect.
        m_runFormat = charFormat();
        m_formatDirty = false;
        m_cursor.setBlockCharFormat(m_runFormat);
    }
    flushRun();
    m_separators.clear();
    applyBlockFormat();
    m_blockPending = true;
    m_paragraphEmpty = true;
}

// Cells and nested rows only separate text: a break is written when more text follows
// in the same row, so a row never ends in a stray tab.
void Reader::addSeparator(char16_t c) {
    if (c == u'\t') {
        while (m_separators.endsWith(QChar(kLineSeparator)))
            m_separators.chop(1);
    } else {
        while (m_separators.endsWith(u'\t'))
            m_separators.chop(1);
    }
    m_separators += QChar(c);
}

QTextCharFormat Reader::charFormat() const {
    const CharProps &p = m_state.chr;
    QTextCharFormat format;
    const auto font = m_fonts.constFind(p.font);
    if (font != m_fonts.constEnd() && !font->name.isEmpty())
        format.setFontFamilies(QStringList{font->name});
    format.setFontPointSize(p.halfPoints / 2.0);
    if (p.bold)
        format.setFontWeight(QFont::Bold);
    if (p.italic)
        format.setFontItalic(true);
    if (p.underline)
        format.setFontUnderline(true);
    if (p.strike)
        format.setFontStrikeOut(true);
    if (p.vertical != QTextCharFormat::AlignNormal)
        format.setVerticalAlignment(p.vertical);
    if (p.foreground >= 0 && p.foreground < static_cast<int>(m_colors.size()) &&
        m_colors[p.foreground].color.isValid())
        format.setForeground(m_colors[p.foreground].color);
    if (p.background > 0 && p.background < static_cast<int>(m_colors.size()) &&
        m_colors[p.background].color.isValid())
        format.setBackground(m_colors[p.background].color);
    return format;
}

// Paragraphs of one list override and level (or of one legacy numbering style) form one
// list, so numbering goes on across paragraphs between them, as word processors show it.
void Reader::addToList(const ParaProps &para) {
    QTextListFormat::Style style = QTextListFormat::ListStyleUndefined;
    std::pair<int, int> key;
    const ListDef *def = nullptr;
    const auto over = m_overrideByNumber.constFind(para.listOverride);
    if (para.listOverride > 0 && over != m_overrideByNumber.constEnd()) {
        const auto list = m_listById.constFind(m_overrides[*over].listId);
        if (list != m_listById.constEnd())
            def = &m_lists[*list];
    }
    if (def) {
        const auto level = static_cast<std::size_t>(para.listLevel);
        style = level < def->levelNfc.size() ? styleForNfc(def->levelNfc[level])
                                             : QTextListFormat::ListDisc;
        key = {para.listOverride, para.listLevel};
    } else if (para.pnStyle != QTextListFormat::ListStyleUndefined) {
        // Writers that give both keep the legacy numbering for readers without list tables.
        style = para.pnStyle;
        key = {-1, static_cast<int>(style)};
    } else {
        style = QTextListFormat::ListDisc;
        key = {para.listOverride, para.listLevel};
    }
    if (style == QTextListFormat::ListStyleUndefined)
        return;
    // Qt marks every item of a list dirty whenever one is added, so a list's cost grows
    // with the square of its length; long lists go on in a fresh list of the same format.
    const int maxItems = style == QTextListFormat::ListDisc ? kMaxBulletItems : kMaxNumberedItems;
    const auto it = m_textLists.find(key);
    if (it != m_textLists.end() && it->second.items < maxItems) {
        it->second.list->add(m_cursor.block());
        ++it->second.items;
        return;
    }
    QTextListFormat format;
    format.setStyle(style);
    format.setIndent(para.listLevel + 1);
    m_textLists[key] = ListRun{m_cursor.createList(format), 1};
}

void Reader::applyBlockFormat() {
    const ParaProps &p = m_state.para;
    QTextBlockFormat format;
    format.setAlignment(p.alignment);
    format.setTopMargin(p.spaceBefore / kTwipsPerPixel);
    format.setBottomMargin(p.spaceAfter / kTwipsPerPixel);
    format.setRightMargin(p.rightIndent / kTwipsPerPixel);
    const bool listed = p.listOverride > 0 || p.pnStyle != QTextListFormat::ListStyleUndefined;
    if (!listed) {
        // A list's own indent places its items; the hanging indent that RTF gives
        // list paragraphs would push them twice.
        format.setLeftMargin(p.leftIndent / kTwipsPerPixel);
        format.setTextIndent(p.firstIndent / kTwipsPerPixel);
    }
    m_cursor.setBlockFormat(format);
    if (listed)
        addToList(p);
}

void Reader::applyWord(QByteArrayView name, bool hasParam, int param) {
    const rtf::WordInfo info = rtf::lookupWord(name);
    const bool star = std::exchange(m_star, false);
    if (info.op == Op::Bin) {
        // Binary data belongs to its destination, never to the text; a missing or bad
        // count means no data.
        const qint64 count = std::clamp<qint64>(hasParam ? param : 0, 0, m_end - m_p);
        m_p += count;
        consumeSkip();
        return;
    }
    if (m_overflow > 0 || m_state.dest == Dest::Skip)
        return;
    flushBytes();
    if (consumeSkip())
        return;
    if (star && (info.op == Op::Unknown || info.op == Op::DestSkip)) {
        m_state.dest = Dest::Skip;
        return;
    }
    const bool on = !hasParam || param != 0;
    CharProps &chr = m_state.chr;
    ParaProps &para = m_state.para;
    const bool inText = m_state.dest == Dest::Text;

    switch (info.op) {
    case Op::Unknown:
    case Op::Ignore:
        return;
    case Op::DestSkip:
        m_state.dest = Dest::Skip;
        return;
    case Op::DestText:
        return;
    case Op::DestFontTable:
        m_state.dest = Dest::FontTable;
        return;
    case Op::DestColorTable:
        m_state.dest = Dest::ColorTable;
        m_red = m_green = m_blue = -1;
        return;
    case Op::DestListTable:
        m_state.dest = Dest::ListTable;
        return;
    case Op::DestListOverrideTable:
        m_state.dest = Dest::ListOverrideTable;
        return;
    case Op::DestPn:
        if (inText) {
            m_state.dest = Dest::Pn;
            m_pn = PnDef();
        } else if (m_state.dest != Dest::Pn) {
            m_state.dest = Dest::Skip;
        }
        return;
    case Op::DestObject:
        if (inText)
            m_state.dest = Dest::Object;
        return;
    case Op::DestResult:
        if (m_state.dest == Dest::Object)
            m_state.dest = Dest::Text;
        return;
    case Op::Rtf:
        return;
    case Op::Ansi:
        m_docCodePage = 1252;
        return;
    case Op::Mac:
        m_docCodePage = 10000;
        return;
    case Op::Pc:
        m_docCodePage = 437;
        return;
    case Op::Pca:
        m_docCodePage = 850;
        return;
    case Op::AnsiCpg:
        if (param > 0)
            m_docCodePage = param;
        return;
    case Op::Deff:
        m_defaultFont = param;
        chr.font = param;
        m_formatDirty = true;
        return;
    case Op::Uc:
        m_state.uc = std::clamp(param, 0, 255);
        return;
    case Op::U:
        if (m_state.dest == Dest::FontTable) {
            const int fontCodePage = m_fonts.value(m_fontNumber).codePage;
            m_decoder.decode(fontCodePage > 0 ? fontCodePage : m_docCodePage, m_fontNameBytes,
                             &m_fontName);
            m_fontNameBytes.clear();
            if (param > 0 || param < -1)
                m_fontName += QChar(static_cast<char16_t>(param));
        } else if (inText) {
            putUnicode(param);
        }
        m_skip = m_state.uc;
        return;
    case Op::Char:
        putChar(info.ch);
        return;
    case Op::Par:
        if (!inText)
            return;
        if (para.inTable)
            addSeparator(kLineSeparator);
        else
            endParagraph();
        return;
    case Op::Line:
        putChar(kLineSeparator);
        return;
    case Op::Tab:
        putChar(u'\t');
        return;
    case Op::PageBreak:
        if (inText && !m_paragraphEmpty && !para.inTable)
            endParagraph();
        return;
    case Op::Cell:
    case Op::NestCell:
        if (inText)
            addSeparator(u'\t');
        return;
    case Op::NestRow:
        if (inText)
            addSeparator(kLineSeparator);
        return;
    case Op::Row:
        if (inText) {
            m_separators.clear();
            endParagraph();
        }
        return;
    case Op::Plain: {
        const int font = m_defaultFont;
        chr = CharProps();
        chr.font = font;
        break;
    }
    case Op::Font:
        if (m_state.dest == Dest::FontTable) {
            finishFontName();
            m_fontNumber = param;
            m_fonts[param];
        } else {
            chr.font = param;
        }
        break;
    case Op::FontSize:
        if (param > 0)
            chr.halfPoints = std::min(param, kMaxHalfPoints);
        break;
    case Op::Bold:
        chr.bold = on;
        break;
    case Op::Italic:
        chr.italic = on;
        break;
    case Op::Underline:
        chr.underline = on;
        break;
    case Op::UnderlineNone:
        chr.underline = false;
        break;
    case Op::Strike:
        chr.strike = on;
        break;
    case Op::Super:
        chr.vertical = QTextCharFormat::AlignSuperScript;
        break;
    case Op::Sub:
        chr.vertical = QTextCharFormat::AlignSubScript;
        break;
    case Op::NoSuperSub:
        chr.vertical = QTextCharFormat::AlignNormal;
        break;
    case Op::Foreground:
        chr.foreground = param;
        break;
    case Op::Background:
        chr.background = param;
        break;
    case Op::Hidden:
        chr.hidden = on;
        break;
    case Op::Pard:
        para = ParaProps();
        return;
    case Op::AlignLeft:
        para.alignment = Qt::AlignLeft;
        return;
    case Op::AlignCenter:
        para.alignment = Qt::AlignHCenter;
        return;
    case Op::AlignRight:
        para.alignment = Qt::AlignRight;
        return;
    case Op::AlignJustify:
        para.alignment = Qt::AlignJustify;
        return;
    case Op::LeftIndent:
        para.leftIndent = clampTwips(param);
        return;
    case Op::RightIndent:
        para.rightIndent = clampTwips(param);
        return;
    case Op::FirstIndent:
        para.firstIndent = clampTwips(param);
        return;
    case Op::SpaceBefore:
        para.spaceBefore = std::clamp(param, 0, kMaxTwips);
        return;
    case Op::SpaceAfter:
        para.spaceAfter = std::clamp(param, 0, kMaxTwips);
        return;
    case Op::InTable:
        para.inTable = on;
        return;
    case Op::Itap:
        para.inTable = param > 0;
        return;
    case Op::ListOverrideNumber:
        if (m_state.dest == Dest::ListOverrideTable) {
            if (!m_overrides.empty()) {
                m_overrideByNumber.insert(param, m_overrides.size() - 1);
            }
        } else {
            para.listOverride = std::max(param, 0);
        }
        return;
    case Op::ListLevel:
        para.listLevel = std::clamp(param, 0, 8);
        return;
    case Op::Charset:
        if (m_state.dest == Dest::FontTable && m_fontNumber >= 0) {
            FontDef &font = m_fonts[m_fontNumber];
            if (font.codePage == 0)
                font.codePage = rtf::codePageForCharset(param);
        }
        return;
    case Op::CodePage:
        if (m_state.dest == Dest::FontTable && m_fontNumber >= 0 && param > 0)
            m_fonts[m_fontNumber].codePage = param;
        return;
    case Op::Red:
        m_red = std::clamp(param, 0, 255);
        return;
    case Op::Green:
        m_green = std::clamp(param, 0, 255);
        return;
    case Op::Blue:
        m_blue = std::clamp(param, 0, 255);
        return;
    case Op::List:
        if (m_state.dest == Dest::ListTable)
            m_lists.emplace_back();
        return;
    case Op::ListLevelDef:
        if (m_state.dest == Dest::ListTable && !m_lists.empty())
            m_lists.back().levelNfc.push_back(0);
        return;
    case Op::LevelNfc:
        if (m_state.dest == Dest::ListTable && !m_lists.empty() && !m_lists.back().levelNfc.empty())
            m_lists.back().levelNfc.back() = param;
        return;
    case Op::ListId:
        if (m_state.dest == Dest::ListTable && !m_lists.empty()) {
            m_lists.back().id = param;
            m_listById.insert(param, m_lists.size() - 1);
        } else if (m_state.dest == Dest::ListOverrideTable && !m_overrides.empty())
            m_overrides.back().listId = param;
        return;
    case Op::ListOverride:
        if (m_state.dest == Dest::ListOverrideTable)
            m_overrides.emplace_back();
        return;
    case Op::PnBullet:
        m_pn.bullet = true;
        return;
    case Op::PnBody:
    case Op::PnOutline:
        m_pn.bullet = false;
        return;
    case Op::PnCont:
        m_pn.none = true;
        return;
    case Op::PnDecimal:
        m_pn.numbering = QTextListFormat::ListDecimal;
        return;
    case Op::PnUpperLetter:
        m_pn.numbering = QTextListFormat::ListUpperAlpha;
        return;
    case Op::PnLowerLetter:
        m_pn.numbering = QTextListFormat::ListLowerAlpha;
        return;
    case Op::PnUpperRoman:
        m_pn.numbering = QTextListFormat::ListUpperRoman;
        return;
    case Op::PnLowerRoman:
        m_pn.numbering = QTextListFormat::ListLowerRoman;
        return;
    case Op::Bin:
        return;
    }
    // Only character formatting words reach here.
    m_formatDirty = true;
}

} // namespace

bool readRtf(QByteArrayView bytes, QTextDocument *document, QString *error) {
    if (!looksLikeRtf(bytes)) {
        if (error)
            *error = QStringLiteral("not RTF: the data does not begin with {\\rtf");
        return false;
    }
    if (!document)
        return true;
    // The load replaces the content as a whole; recording it as undoable edits would
    // only cost memory.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    document->clear();
    Reader(bytes, document).run();
    document->setUndoRedoEnabled(undo);
    if (error)
        error->clear();
    return true;
}

} // namespace documents
