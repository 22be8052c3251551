#include "engine/usertables.h"

namespace engine {

namespace {

// Built-in entries in slot order: A a B b ... Z z.
constexpr const char16_t *kTrDefaults[UserTables::kTrSize] = {
    u"А", u"а", u"Б", u"б", u"Ц", u"ц",  u"Д",  u"д",  u"Е",  u"е", u"Ф", u"ф", u"Г",
    u"г", u"Х", u"х", u"И", u"и", u"Дж", u"дж", u"К",  u"к",  u"Л", u"л", u"М", u"м",
    u"Н", u"н", u"О", u"о", u"П", u"п",  u"Ку", u"ку", u"Р",  u"р", u"С", u"с", u"Т",
    u"т", u"У", u"у", u"В", u"в", u"В",  u"в",  u"Кс", u"кс", u"Й", u"й", u"З", u"з",
};

// Built-in entries in slot order: А а Б б ... Е е Ё ё Ж ж ... Я я. Each letter is drawn
// with Latin letters, digits and signs of a similar shape.
constexpr const char16_t *kRtDefaults[UserTables::kRtSize] = {
    u"A",  u"a",  u"6",  u"6",   u"B",   u"B",  u"r",   u"r",   u"D",   u"D",   u"E",
    u"e",  u"E",  u"e",  u"}|{", u"}|{", u"3",  u"3",   u"u",   u"u",   u"~u",  u"~u",
    u"K",  u"k",  u"JI", u"JI",  u"M",   u"M",  u"H",   u"H",   u"O",   u"o",   u"n",
    u"n",  u"P",  u"p",  u"C",   u"c",   u"T",  u"T",   u"y",   u"y",   u"O|O", u"o|o",
    u"X",  u"x",  u"LL", u"LL",  u"4",   u"4",  u"LLI", u"LLI", u"LLL", u"LLL", u"~b",
    u"~b", u"bI", u"bI", u"b",   u"b",   u"-)", u"-)",  u"I-O", u"I-o", u"9I",  u"9I",
};

} // namespace

UserTables::UserTables() {
    restoreAllDefaults();
}

QString UserTables::trDefault(int slot) {
    return QString::fromUtf16(kTrDefaults[slot - 1]);
}
QString UserTables::rtDefault(int slot) {
    return QString::fromUtf16(kRtDefaults[slot - 1]);
}

void UserTables::restoreToCyrillicDefaults() {
    for (int slot = 1; slot <= kTrSize; ++slot)
        m_tr[slot - 1] = trDefault(slot);
}

void UserTables::restoreToLatinDefaults() {
    for (int slot = 1; slot <= kRtSize; ++slot)
        m_rt[slot - 1] = rtDefault(slot);
}

void UserTables::restoreAllDefaults() {
    restoreToCyrillicDefaults();
    restoreToLatinDefaults();
}

} // namespace engine
