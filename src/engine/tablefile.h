#pragma once
// The files that keep the user tables between runs, read and written with the standard
// library alone: the window (through usertablefiles.h) and the converter's --table user,
// which loads no Qt, share this one reader. A file is UTF-16LE lines with a byte-order
// mark, one entry a line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr char kTrFileName[] = "tr_u.dat";
inline constexpr char kRtFileName[] = "rt_u.dat";

using TableEntries = std::vector<std::u16string>;

// The built-in entries by slot: A a B b ... Z z for Latin -> Cyrillic (52), А а ... Е е Ё ё
// ... Я я for Cyrillic -> Latin (66).
extern const char16_t *const kTrDefaultEntries[];
extern const char16_t *const kRtDefaultEntries[];

// Splits a table file into its lines (mark FF FE / FE FF / EF BB BF honoured, UTF-16LE
// without one; CR LF, CR or LF end a line; a final terminator starts no new line).
// nullopt when the bytes cannot be read in the encoding they claim.
std::optional<TableEntries> tableFileEntries(std::string_view bytes);
// The bytes a table file is written as: FF FE, then each entry followed by CR LF.
std::string tableFileContents(const TableEntries &entries);

enum class TableFileState {
    Missing,    // no such file: the table keeps what it has
    Unreadable, // there, but it could not be opened or read; says nothing of its contents
    Invalid,    // read, but not a table: wrong encoding or wrong number of lines
    Valid,
};

struct TableFileRead {
    TableFileState state = TableFileState::Missing;
    TableEntries lines;  // Valid: exactly the expected number of entries
    std::string problem; // Unreadable, Invalid: why, for a message
};

// The one reader of table files, for start-up and for the converter alike.
TableFileRead readTableFileAt(const std::string &path, int expectedLines);

} // namespace engine
