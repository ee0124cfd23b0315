#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

namespace engine::sqlite {

// Another copy of the game may hold a file for a moment; wait that long before giving up.
inline constexpr int kBusyTimeoutMs = 250;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// A statement compiled for one use; empty (with the reason in sqlite3_errmsg) when it
// does not compile.
Statement Prepare(sqlite3* db, const char* sql);

// The text of a column, bytes as stored (a text may hold a NUL); empty for NULL.
std::string TextColumn(sqlite3_stmt* statement, int column);

// Binds a text that outlives the statement's next step; an empty view binds "" (SQLite
// reads a null pointer as NULL).
void BindText(sqlite3_stmt* statement, int index, std::string_view text);

// Runs SQLite's quick integrity check: false when it could not run (the reason in
// sqlite3_errmsg), else true with its verdict, "ok" for a sound file.
bool QuickCheck(sqlite3* db, std::string& verdict);

}  // namespace engine::sqlite
