#pragma once
// The tables an RTF document declares before its text: fonts (name and code page),
// colours, and lists with their overrides. The reader feeds them word by word and asks
// them while it builds the document.

#include "documents/rtfcodepage.h"
#include "documents/rtfcontrolwords.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QTextListFormat>

#include <vector>

namespace documents::rtf {

class Tables {
public:
    explicit Tables(CodePageDecoder &decoder)
        : m_decoder(decoder) {}

    // Fonts. The document's code page decodes a name whose font names none.
    void beginFont(int number, int docCodePage);
    void fontByte(unsigned char byte, int docCodePage); // ';' ends the entry
    void fontUnicode(int value, int docCodePage);       // \uN inside a name
    void endFont(int docCodePage);                      // the name so far is the font's
    void setFontCharset(int charset);
    void setFontCodePage(int codePage);
    int fontCodePage(int font) const; // 0: the document's
    QString fontName(int font) const; // empty when the table names none

    // Colours: entries end at ';', an entry without components is the automatic colour.
    void beginColors();
    void colorByte(unsigned char byte);
    void setColorComponent(FontColorWord word, int value);
    QColor color(int index) const; // invalid for the automatic colour or a bad index

    // Lists: \list, \listlevel, \levelnfc and \listid in the list table; \listoverride,
    // \listid and \ls in the override table.
    void listWord(ListWord word, int param, bool inOverrideTable);
    void overrideNumber(int number);
    // The style of level `level` of the list that override `number` names; false when
    // the override or its list is not declared.
    bool listStyle(int number, int level, QTextListFormat::Style *style) const;

private:
    struct FontDef {
        QString name;
        int codePage = 0; // 0: the document's
    };
    struct ListDef {
        int id = 0;
        std::vector<int> levelNfc;
    };

    CodePageDecoder &m_decoder;
    QHash<int, FontDef> m_fonts;
    int m_fontNumber = -1;
    QByteArray m_fontNameBytes;
    QString m_fontName;

    std::vector<QColor> m_colors;
    int m_red = -1, m_green = -1, m_blue = -1;

    std::vector<ListDef> m_lists;
    QHash<int, std::size_t> m_listById;
    std::vector<int> m_overrideListIds;
    QHash<int, std::size_t> m_overrideByNumber;
};

} // namespace documents::rtf
