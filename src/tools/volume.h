#pragma once
// How long a text is: its printable characters (code 32 or more) and all of them, each
// line break counted as the two characters CR LF however the text stores it; the volume
// message and the status bar text built from those figures.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QTextDocument>

#include <memory>

namespace tools {

struct Volume {
    qint64 printable = 0;
    qint64 total = 0;
};

// A plain text: CR LF, a lone CR, a lone LF and U+2028 are each one line break.
Volume countVolume(QStringView text);
// A pane's document: every block break and U+2028 is one line break.
Volume countVolume(const QTextDocument &document);

// "печатный символ", "печатных символа" or "печатных символов" for n.
QString printableWord(qint64 n);
// The volume message; CR (no LF) between its lines.
QString volumeMessage(const Volume &source, const Volume &target);
// The status bar text of the automatic volume display.
QString volumeStatusText(qint64 sourceTotal, qint64 targetTotal);

// Keeps a document's total count up to date from the document's own figures (character
// and block counts) and a tally of its U+2028 line separators that follows each change,
// so a count costs the same for a short and a long text.
class VolumeTracker : public QObject {
    Q_OBJECT
public:
    explicit VolumeTracker(QTextDocument *document, QObject *parent = nullptr);
    ~VolumeTracker() override;

    QTextDocument *document() const { return m_document; }
    qint64 total() const;

private:
    void recount(int position, int added);

    QPointer<QTextDocument> m_document;
    std::shared_ptr<qint64> m_separators; // shared with the blocks' tallies
    int m_blocks = 0;
};

} // namespace tools
