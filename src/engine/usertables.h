#pragma once
// The two user transliteration tables the user edits, with their slot order and
// built-in defaults. One instance lives for the whole run; the rules read it per letter.

#include "engine/rules.h"

#include <QString>
#include <array>

namespace engine {

class UserTables {
public:
    static constexpr int kTrSize = rules::kTrSize; // Latin -> Cyrillic: A a B b ... Z z
    static constexpr int kRtSize = rules::kRtSize; // Cyrillic -> Latin: А а ... Я я, Ё ё after Е е

    UserTables(); // both tables hold their defaults

    // 1-based slot of a letter, 0 when the character has no slot.
    static constexpr int trSlot(char16_t c) { return rules::trSlot(c); }
    static constexpr int rtSlot(char16_t c) { return rules::rtSlot(c); }

    // Entries by 1-based slot, exactly as stored.
    const QString &tr(int slot) const { return m_tr[slot - 1]; }
    const QString &rt(int slot) const { return m_rt[slot - 1]; }
    void setTr(int slot, const QString &entry) { m_tr[slot - 1] = entry; }
    void setRt(int slot, const QString &entry) { m_rt[slot - 1] = entry; }

    static QString trDefault(int slot);
    static QString rtDefault(int slot);

    void restoreToCyrillicDefaults(); // Latin -> Cyrillic table back to its defaults
    void restoreToLatinDefaults();    // Cyrillic -> Latin table back to its defaults
    void restoreAllDefaults();        // both

private:
    std::array<QString, kTrSize> m_tr;
    std::array<QString, kRtSize> m_rt;
};

} // namespace engine
