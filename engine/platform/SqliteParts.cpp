/*
 * Thin helpers over SQLite's C interface for compiling statements, passing text by explicit length
 * and checking a file.
 */
#include "engine/platform/SqliteParts.h"

namespace engine::sqlite {

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    // On failure the pointer stays null, and unique_ptr then skips the finalizer.
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement, &sqlite3_finalize);
}

std::string TextColumn(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The byte count is asked for after the text, because fetching the text may convert the value
    // and change its length.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

bool QuickCheck(sqlite3* db, std::string& verdict) {
    const Statement check = Prepare(db, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return false;
    verdict = TextColumn(check.get(), 0);
    return true;
}

}  // namespace engine::sqlite
