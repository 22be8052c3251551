#pragma once
// Plain text in and out: decoded, converted, encoded and written a piece at a time, so
// that a large file costs little memory (and no time spent on fresh memory).

#include "cli/failure.h"
#include "cli/options.h"
#include "cli/output.h"
#include "engine/usertables.h"

#include <QByteArrayView>
#include <QStringView>
#include <functional>

namespace cli {

bool convertText(const Options &options, const engine::UserTables &tables, QByteArrayView input,
                 Output &output, Failure *failure);

// The text converted by the command a piece at a time, line breaks made LF, read in the
// encoding its bytes show (byte-order mark, else UTF-8, else Windows-1251): each piece is
// handed to take, which returns false to stop. False when stopped.
bool convertTextPieces(const Options &options, const engine::UserTables &tables,
                       QByteArrayView input, const std::function<bool(QStringView)> &take);

} // namespace cli
