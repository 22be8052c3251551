// The converter's document support as a module of its own, reached through one C entry
// point: loaded by vorkel-convert only for RTF, so text runs never load Qt.

#include "cli/rtfconvert.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int vorkel_convert_rtf(const VorkelRtfJob *job) {
    return cli::convertRtf(*job);
}
