#include "documents/rtfbuilder.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace documents::rtf {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr char16_t kLineSeparator = 0x2028;

} // namespace

DocumentBuilder::DocumentBuilder(QTextDocument *document)
    : m_cursor(document) {
    m_cursor.beginEditBlock();
}

void DocumentBuilder::setCharFormat(const QTextCharFormat &format) {
    // A paragraph begun here takes the format its predecessor's text ended in.
    startBlockIfPending();
    if (format == m_runFormat)
        return;
    flushRun();
    m_runFormat = format;
}

void DocumentBuilder::appendText(QStringView text) {
    startBlockIfPending();
    if (!m_separators.isEmpty()) {
        m_run += m_separators;
        m_separators.clear();
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Control characters are text a pane can hold; only NUL is dropped. CR, LF and
        // the paragraph separator would end the block, so they become line breaks.
        if (c == u'\n' || c == u'\r' || c == 0x2029) {
            m_run += QChar(kLineSeparator);
        } else if (c != 0 && c != 0xFDD0 && c != 0xFDD1 && c != 0xFFFC && !QChar::isSurrogate(c)) {
            m_run += QChar(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                   text[i + 1].isLowSurrogate()) {
            m_run += text[i];
            m_run += text[++i];
        } else if (c != 0) {
            m_run += QChar(kReplacement);
        }
    }
    m_paragraphEmpty = false;
}

void DocumentBuilder::addSeparator(char16_t c) {
    if (c == u'\t') {
        while (m_separators.endsWith(QChar(kLineSeparator)))
            m_separators.chop(1);
    } else {
        while (m_separators.endsWith(u'\t'))
            m_separators.chop(1);
    }
    m_separators += QChar(c);
}

void DocumentBuilder::flushRun() {
    if (m_run.isEmpty())
        return;
    m_cursor.insertText(m_run, m_runFormat);
    m_run.clear();
}

void DocumentBuilder::startParagraph() {
    m_pendingStarted = m_blockPending;
}

void DocumentBuilder::startBlockIfPending() {
    if (!m_blockPending)
        return;
    m_blockPending = false;
    m_pendingStarted = false;
    m_cursor.insertBlock(QTextBlockFormat(), m_runFormat);
}

void DocumentBuilder::endParagraph(const ParagraphLayout &layout,
                                   const QTextCharFormat *markFormat) {
    startBlockIfPending();
    if (markFormat && m_run.isEmpty()) {
        // An empty paragraph still shows its mark in the format in effect.
        m_runFormat = *markFormat;
        m_cursor.setBlockCharFormat(m_runFormat);
    }
    flushRun();
    m_separators.clear();
    applyLayout(layout);
    m_blockPending = true;
    m_paragraphEmpty = true;
}

void DocumentBuilder::finish(const ParagraphLayout &layout) {
    if (m_finished)
        return;
    m_finished = true;
    if (m_pendingStarted)
        startBlockIfPending();
    if (!m_blockPending) {
        flushRun();
        applyLayout(layout);
    }
    m_cursor.endEditBlock();
}

void DocumentBuilder::applyLayout(const ParagraphLayout &layout) {
    m_cursor.setBlockFormat(layout.format);
    if (layout.listStyle != QTextListFormat::ListStyleUndefined)
        addToList(layout);
}

// Paragraphs of one list key form one list, so numbering goes on across paragraphs
// between them, as word processors show it. (A document of ours adds an item in constant
// time; see documents/textdocument.h.)
void DocumentBuilder::addToList(const ParagraphLayout &layout) {
    const auto it = m_lists.find(layout.listKey);
    if (it != m_lists.end()) {
        it->second->add(m_cursor.block());
        return;
    }
    QTextListFormat format;
    format.setStyle(layout.listStyle);
    format.setIndent(layout.listLevel + 1);
    m_lists.emplace(layout.listKey, m_cursor.createList(format));
}

} // namespace documents::rtf
