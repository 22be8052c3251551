#pragma once
// The two user transliteration tables the user edits, with their slot order and
// built-in defaults. One instance lives for the whole run; the rules read it per letter.

#include <QString>
#include <array>

namespace engine {

class UserTables {
public:
    static constexpr int kTrSize = 52; // Latin -> Cyrillic: A a B b ... Z z
    static constexpr int kRtSize = 66; // Cyrillic -> Latin: А а Б б ... Я я, Ё ё after Е е

    UserTables(); // both tables hold their defaults

    // 1-based slot of a letter, 0 when the character has no slot.
    static int trSlot(char16_t c);
    static constexpr int rtSlot(char16_t c);

    // Entries by 1-based slot, exactly as stored.
    const QString &tr(int slot) const { return m_tr[slot - 1]; }
    const QString &rt(int slot) const { return m_rt[slot - 1]; }
    void setTr(int slot, const QString &entry) { m_tr[slot - 1] = entry; }
    void setRt(int slot, const QString &entry) { m_rt[slot - 1] = entry; }

    static QString trDefault(int slot);
    static QString rtDefault(int slot);

    void trTabExecute();             // Latin -> Cyrillic table back to its defaults
    void rtTabExecute();             // Cyrillic -> Latin table back to its defaults
    void DefaultUserTablesExecute(); // both

private:
    std::array<QString, kTrSize> m_tr;
    std::array<QString, kRtSize> m_rt;
};

namespace detail {
// Slots of U+0400..U+045F, so that Cyrillic-to-Latin needs one look-up per character.
// Ё and ё sit after Е and е in the alphabet, though their codes lie outside А..я.
struct RtSlots {
    unsigned char slot[0x60] = {};
    constexpr RtSlots() {
        for (char16_t c = 0x400; c < 0x460; ++c) {
            if (c == 0x401)
                slot[c - 0x400] = 13;
            else if (c == 0x451)
                slot[c - 0x400] = 14;
            else if (c >= 0x410 && c <= 0x415)
                slot[c - 0x400] = (c - 0x410) * 2 + 1;
            else if (c >= 0x416 && c <= 0x42F)
                slot[c - 0x400] = (c - 0x410) * 2 + 3;
            else if (c >= 0x430 && c <= 0x435)
                slot[c - 0x400] = (c - 0x430) * 2 + 2;
            else if (c >= 0x436 && c <= 0x44F)
                slot[c - 0x400] = (c - 0x430) * 2 + 4;
        }
    }
};
inline constexpr RtSlots kRtSlots;
} // namespace detail

constexpr int UserTables::rtSlot(char16_t c) {
    const unsigned k = unsigned(c) - 0x400u;
    return k < 0x60u ? detail::kRtSlots.slot[k] : 0;
}

} // namespace engine
