#pragma once
// Plain text in and out: decoded, converted, encoded and written a piece at a time, so
// that a large file costs little memory (and no time spent on fresh memory).

#include "cli/failure.h"
#include "cli/options.h"
#include "cli/output.h"
#include "engine/usertables.h"

#include <QByteArrayView>

namespace cli {

bool convertText(const Options &options, const engine::UserTables &tables, QByteArrayView input,
                 Output &output, Failure *failure);

} // namespace cli
