#pragma once
// Recoding of Russian text between Windows-1251 ("Win"), code page 866 ("DOS") and
// KOI8-R ("Koi"): the panes hold Unicode, so a character is taken as its Windows-1251
// byte, that byte is recoded, and the result is shown as the Windows-1251 character of
// the new byte. This is how a text read in the wrong code page is repaired.

#include "tools/textrules.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace tools {

// The dialog's radio index (nullopt for -1, nothing selected) and the converter's name.
std::optional<Recoding> recodingFromIndex(int itemIndex);
std::optional<Recoding> recodingFromName(QStringView name);

// The byte function for a whole text (recodeByte, textrules.h, for one).
QByteArray recodeBytes(Recoding recoding, QByteArrayView bytes);

// The rule for one character (recodeChar, textrules.h) over a whole text.
void recodeText(QString &text, Recoding recoding);

} // namespace tools
