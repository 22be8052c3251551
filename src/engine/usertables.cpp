#include "engine/usertables.h"

#include "engine/tablefile.h"

namespace engine {

UserTables::UserTables() {
    restoreAllDefaults();
}

QString UserTables::trDefault(int slot) {
    return QString::fromUtf16(kTrDefaultEntries[slot - 1]);
}
QString UserTables::rtDefault(int slot) {
    return QString::fromUtf16(kRtDefaultEntries[slot - 1]);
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
