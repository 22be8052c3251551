#pragma once
// Windows-1251, the Russian ANSI code page, from an own table so that every byte value
// survives a round trip: 0x98, undefined in the code page, maps to U+0098 and back.

#include "base/cp1251chars.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace base {

QString fromCp1251(QByteArrayView bytes);
// Returns false when a character has no Windows-1251 byte; such characters become '?'.
bool toCp1251(QStringView text, QByteArray *out);

} // namespace base
