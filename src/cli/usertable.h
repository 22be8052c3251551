#pragma once
// The user table a transliterating command reads with --table user --tables DIR.

#include "cli/failure.h"
#include "cli/options.h"
#include "engine/usertables.h"

namespace cli {

// The user table for the command's direction: built-in, or read from its file in the
// folder through the engine's own table-file reader. The file is only read, never moved.
bool loadUserTable(const Options &options, engine::UserTables *tables, Failure *failure);

} // namespace cli
