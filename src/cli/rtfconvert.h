#pragma once
// RTF in or out for the converter, through a document and the text pass: the document
// module's work (module.cpp), on Qt.

#include "cli/rtfjob.h"

namespace cli {

// 0 when done; otherwise the exit status, the reason said on standard error.
int convertRtf(const VorkelRtfJob &job);

} // namespace cli
