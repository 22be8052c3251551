#pragma once
// Windows-1251, the Russian ANSI code page, from an own table so that every byte value
// survives a round trip: 0x98, undefined in the code page, maps to U+0098 and back.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace base {

char16_t cp1251ToUnicode(unsigned char byte);
int unicodeToCp1251(char16_t c); // -1 when unmappable

QString fromCp1251(QByteArrayView bytes);
// Returns false when a character has no Windows-1251 byte; such characters become '?'.
bool toCp1251(QStringView text, QByteArray *out);

} // namespace base
