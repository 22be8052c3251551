#pragma once
// How long a text is: its printable characters (code 32 or more) and all of them, each
// line break counted as the two characters CR LF however the text stores it; the volume
// message and the status bar text built from those figures. Qt Core only, so the
// converter counts plain text without the GUI library (documentvolume.h has documents).

#include "tools/textrules.h"

#include <QString>
#include <QStringView>

namespace tools {

// A plain text (see textrules.h for Volume and the count itself).
Volume countVolume(QStringView text);

// "печатный символ", "печатных символа" or "печатных символов" for n.
QString printableWord(qint64 n);
// The volume message; CR (no LF) between its lines.
QString volumeMessage(const Volume &source, const Volume &target);
// The status bar text of the automatic volume display.
QString volumeStatusText(qint64 sourceTotal, qint64 targetTotal);

} // namespace tools
