/*
 * Collects the font, colour and list declarations of an RTF header while the reader feeds them in
 * word by word, and answers lookups by number afterwards. Each table keeps a little state for the
 * entry being read: the open font number with its undecoded name bytes, the colour components seen
 * so far, or the last list and override added. Later words act on that entry, so calls must come
 * in document order. A list style is found in two hops, from override number to list id to list.
 */
#include "documents/rtftables.h"

#include <algorithm>

namespace documents::rtf {
namespace {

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

} // namespace

void Tables::beginFont(int number, int docCodePage) {
    // An entry that lacks its ';' is closed here, so its name goes to the font it belongs to.
    endFont(docCodePage);
    m_fontNumber = number;
    // Creates the entry even if no name follows. A number declared twice keeps its earlier name
    // and code page until new ones replace them.
    m_fonts[number];
}

void Tables::fontByte(unsigned char byte, int docCodePage) {
    if (byte == ';') {
        endFont(docCodePage);
        return;
    }
    m_fontNameBytes.append(static_cast<char>(byte));
}

void Tables::fontUnicode(int value, int docCodePage) {
    // Bytes collected so far are decoded before the character is added, which keeps the name in
    // order. With no font open the lookup gives code page 0, so the document's is used.
    const int fontCodePage = m_fonts.value(m_fontNumber).codePage;
    m_decoder.decode(fontCodePage > 0 ? fontCodePage : docCodePage, m_fontNameBytes, &m_fontName);
    m_fontNameBytes.clear();
    if (value > 0 || value < -1)
        m_fontName += QChar(static_cast<char16_t>(value));
}

// Text outside a font entry is dropped, so it never leaks into the next font's name.
void Tables::endFont(int docCodePage) {
    if (m_fontNumber < 0) {
        m_fontNameBytes.clear();
        m_fontName.clear();
        return;
    }
    FontDef &font = m_fonts[m_fontNumber];
    if (!m_fontNameBytes.isEmpty()) {
        // Decoding waits until the entry ends, so a charset or code page word that follows the
        // name bytes still counts.
        m_decoder.decode(font.codePage > 0 ? font.codePage : docCodePage, m_fontNameBytes,
                         &m_fontName);
        m_fontNameBytes.clear();
    }
    const QString name = m_fontName.trimmed();
    // An empty name does not erase one the font already has.
    if (!name.isEmpty())
        font.name = name;
    m_fontName.clear();
    m_fontNumber = -1;
}

void Tables::setFontCharset(int charset) {
    if (m_fontNumber < 0)
        return;
    FontDef &font = m_fonts[m_fontNumber];
    // An explicit code page wins in either order: set earlier it blocks the charset here, set
    // later it overwrites what the charset gave.
    if (font.codePage == 0)
        font.codePage = codePageForCharset(charset);
}

void Tables::setFontCodePage(int codePage) {
    if (m_fontNumber >= 0 && codePage > 0)
        m_fonts[m_fontNumber].codePage = codePage;
}

int Tables::fontCodePage(int font) const {
    const auto it = m_fonts.constFind(font);
    return it == m_fonts.constEnd() ? 0 : it->codePage;
}

QString Tables::fontName(int font) const {
    const auto it = m_fonts.constFind(font);
    return it == m_fonts.constEnd() ? QString() : it->name;
}

void Tables::beginColors() {
    // -1 means "not given", which tells an explicit black (0, 0, 0) from an empty entry.
    m_red = m_green = m_blue = -1;
}

void Tables::colorByte(unsigned char byte) {
    if (byte != ';')
        return;
    QColor color;
    // One component is enough to make a real colour, the others count as 0: red 255 alone gives
    // (255, 0, 0).
    if (m_red >= 0 || m_green >= 0 || m_blue >= 0)
        color = QColor(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0));
    // An automatic entry is stored too, as an invalid colour, so that later colours keep their
    // index.
    m_colors.push_back(color);
    beginColors();
}

void Tables::setColorComponent(FontColorWord word, int value) {
    value = std::clamp(value, 0, 255);
    switch (word) {
    case FontColorWord::Red:
        m_red = value;
        return;
    case FontColorWord::Green:
        m_green = value;
        return;
    case FontColorWord::Blue:
        m_blue = value;
        return;
    case FontColorWord::Charset:
    case FontColorWord::CodePage:
        return;
    }
}

QColor Tables::color(int index) const {
    if (index < 0 || index >= static_cast<int>(m_colors.size()))
        return {};
    return m_colors[index];
}

void Tables::listWord(ListWord word, int param, bool inOverrideTable) {
    if (inOverrideTable) {
        // 0 stands for the list id until \listid arrives. A \listid before the first \listoverride
        // is ignored.
        if (word == ListWord::ListOverride)
            m_overrideListIds.push_back(0);
        else if (word == ListWord::ListId && !m_overrideListIds.empty())
            m_overrideListIds.back() = param;
        return;
    }
    switch (word) {
    case ListWord::List:
        m_lists.emplace_back();
        return;
    case ListWord::ListLevelDef:
        if (!m_lists.empty())
            m_lists.back().levelNfc.push_back(0);
        return;
    case ListWord::LevelNfc:
        if (!m_lists.empty() && !m_lists.back().levelNfc.empty())
            m_lists.back().levelNfc.back() = param;
        return;
    case ListWord::ListId:
        if (!m_lists.empty()) {
            m_lists.back().id = param;
            // Positions are stored because the vector may move its elements as it grows. If two
            // lists share an id, the later one is found.
            m_listById.insert(param, m_lists.size() - 1);
        }
        return;
    case ListWord::ListOverride:
        return;
    }
}

void Tables::overrideNumber(int number) {
    // Stores the override's position, not its list id, so \ls may come before \listid within the
    // override.
    if (!m_overrideListIds.empty())
        m_overrideByNumber.insert(number, m_overrideListIds.size() - 1);
}

bool Tables::listStyle(int number, int level, QTextListFormat::Style *style) const {
    const auto over = m_overrideByNumber.constFind(number);
    if (number <= 0 || over == m_overrideByNumber.constEnd())
        return false;
    // For example, \ls3 leads to override position 0, which holds list id 7, which leads to the
    // list at position 0.
    const auto list = m_listById.constFind(m_overrideListIds[*over]);
    if (list == m_listById.constEnd())
        return false;
    const ListDef &def = m_lists[*list];
    // A negative level turns into a huge index and, like a level deeper than those declared, gets
    // a disc.
    const auto at = static_cast<std::size_t>(level);
    *style = at < def.levelNfc.size() ? styleForNfc(def.levelNfc[at]) : QTextListFormat::ListDisc;
    return true;
}

} // namespace documents::rtf
