#pragma once
// How long a text is: its printable characters (code 32 or more) and all of them, each
// line break counted as the two characters CR LF however the text stores it; the volume
// message and the status bar text built from those figures. Qt Core only, so the
// converter counts plain text without the GUI library (documentvolume.h has documents).

#include <QString>
#include <QStringView>

namespace tools {

struct Volume {
    qint64 printable = 0;
    qint64 total = 0;
};

// A plain text: CR LF, a lone CR, a lone LF and U+2028 are each one line break.
Volume countVolume(QStringView text);

// "печатный символ", "печатных символа" or "печатных символов" for n.
QString printableWord(qint64 n);
// The volume message; CR (no LF) between its lines.
QString volumeMessage(const Volume &source, const Volume &target);
// The status bar text of the automatic volume display.
QString volumeStatusText(qint64 sourceTotal, qint64 targetTotal);

} // namespace tools
