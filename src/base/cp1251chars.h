#pragma once
// Windows-1251, the Russian ANSI code page, character by character, from an own table so
// that every byte value survives a round trip: 0x98, undefined in the code page, maps to
// U+0098 and back. The standard library alone (see cp1251.h for whole texts).

namespace base {

char16_t cp1251ToUnicode(unsigned char byte);
int unicodeToCp1251(char16_t c); // -1 when unmappable

} // namespace base
