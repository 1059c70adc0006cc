#include "platform/store/SqliteStore.h"

#include <sqlite3.h>
#include <stdlib.h>  // mkdtemp

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* createTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ival INTEGER, sval TEXT)";
constexpr int kindInt = 0;
constexpr int kindString = 1;

std::string describe(sqlite3* db, int rc) {
    std::string text = std::string(sqlite3_errstr(rc)) + " (code " + std::to_string(rc) + ")";
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && text.find(msg) == std::string::npos) text += ": " + std::string(msg);
    }
    return text;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec)) && !ec;
}

// Errors that say nothing about the file's contents: retrying later may work, so the file is kept
// where it is and the open fails instead.
bool isTransient(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
        case SQLITE_PROTOCOL: return true;
        default: return false;
    }
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string columnText(sqlite3_stmt* stmt, int col) {
    const unsigned char* text = sqlite3_column_text(stmt, col);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)));
}

/// Runs a statement that returns text rows; collects them. Returns the final result code.
int queryTexts(sqlite3* db, const char* sql, std::vector<std::vector<std::string>>& rows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return rc;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) row.push_back(columnText(stmt, c));
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

struct Check {
    int rc = SQLITE_OK;
    std::string problem;  // empty when the file is a good save
};

Check checkContents(sqlite3* db) {
    std::vector<std::vector<std::string>> rows;
    if (int rc = queryTexts(db, "PRAGMA quick_check", rows); rc != SQLITE_OK) return {rc, describe(db, rc)};
    if (rows.empty() || rows[0].empty() || rows[0][0] != "ok")
        return {SQLITE_CORRUPT, "integrity check failed: " + (rows.empty() || rows[0].empty() ? "" : rows[0][0])};

    rows.clear();
    if (int rc = queryTexts(db, "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'", rows);
        rc != SQLITE_OK)
        return {rc, describe(db, rc)};
    if (rows.empty()) return {};  // an empty database becomes a new save
    if (rows.size() != 1 || rows[0][0] != "table" || rows[0][1] != "prefs")
        return {SQLITE_ERROR, "wrong schema: holds objects other than the table prefs"};

    rows.clear();
    if (int rc = queryTexts(db, "PRAGMA table_info(prefs)", rows); rc != SQLITE_OK) return {rc, describe(db, rc)};
    // cid, name, type, notnull, dflt_value, pk
    const std::vector<std::vector<std::string>> expected = {
        {"key", "text", "0", "1"}, {"kind", "integer", "1", "0"}, {"ival", "integer", "0", "0"}, {"sval", "text", "0", "0"}};
    bool same = rows.size() == expected.size();
    for (std::size_t i = 0; same && i < rows.size(); ++i) {
        const auto& r = rows[i];
        same = r.size() >= 6 && r[1] == expected[i][0] && lower(r[2]) == expected[i][1] && r[3] == expected[i][2] &&
               r[5] == expected[i][3];
    }
    if (!same) return {SQLITE_ERROR, "wrong schema: the table prefs has other columns"};
    return {};
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}
}  // namespace

SqliteStore::SqliteStore(std::string path, sqlite3* database) : filePath(std::move(path)), db(database) {}

SqliteStore::~SqliteStore() {
    for (sqlite3_stmt* s : {selectOne, upsertInt, upsertString, deleteOne, deleteEvery, selectAll}) sqlite3_finalize(s);
    // Closing the last connection checkpoints the WAL and removes it; never remove it ourselves.
    int rc = sqlite3_close(db);
    if (rc != SQLITE_OK) {
        Log::error("Save store: closing " + filePath + " failed: " + describe(db, rc));
        return;
    }
    if (!tempFolder.empty()) {
        std::error_code ec;
        fs::remove_all(tempFolder, ec);
        if (ec) Log::warning("Save store: could not remove temporary folder " + tempFolder + ": " + ec.message());
    }
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) Log::warning("Save store: could not create folder " + parent.string() + ": " + ec.message());

    std::unique_ptr<SqliteStore> store;
    OpenResult result = tryOpen(path, store);
    if (result == OpenResult::Ok) return store;
    if (result == OpenResult::Failed) {
        Log::error("Save store: cannot open " + path + "; progress will not be saved there");
        return nullptr;
    }
    if (!moveAside(path)) return nullptr;
    result = tryOpen(path, store);
    if (result == OpenResult::Ok) {
        Log::warning("Save store: started a fresh save at " + path);
        return store;
    }
    Log::error("Save store: cannot create a fresh save at " + path);
    return nullptr;
}

std::unique_ptr<SqliteStore> SqliteStore::openFresh() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "zintaro-fresh-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        Log::error("Save store: cannot create a temporary folder under " + base.string());
        return nullptr;
    }
    auto store = open((fs::path(pattern) / "save.db").string());
    if (store) store->tempFolder = pattern;
    else fs::remove_all(pattern, ec);
    return store;
}

SqliteStore::OpenResult SqliteStore::tryOpen(const std::string& path, std::unique_ptr<SqliteStore>& out) {
    std::error_code ec;
    const bool existed = fileExists(path);
    const bool hasContent = existed && fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0;

    // Judge an existing file through a read-only connection first: closing a read-write connection
    // checkpoints and removes the WAL, which must not happen to a file that is about to be moved aside.
    if (existed && !hasContent && !fs::is_regular_file(path, ec)) {
        Log::error("Save store: " + path + " is not usable: not a regular file");
        return OpenResult::Unusable;
    }
    if (hasContent) {
        sqlite3* reader = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr);
        Check check;
        if (rc != SQLITE_OK) {
            check = {rc, "opening failed: " + describe(reader, rc)};
        } else {
            sqlite3_extended_result_codes(reader, 1);
            sqlite3_busy_timeout(reader, 2000);
            check = checkContents(reader);
        }
        if (int closed = sqlite3_close(reader); closed != SQLITE_OK)
            Log::warning("Save store: closing the check connection failed: " + describe(nullptr, closed));
        if (!check.problem.empty()) {
            Log::error("Save store: " + path + " is not usable: " + check.problem);
            return isTransient(check.rc) ? OpenResult::Failed : OpenResult::Unusable;
        }
    }

    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Log::error("Save store: opening " + path + " failed: " + describe(handle, rc));
        sqlite3_close(handle);
        if (isTransient(rc) || !existed) return OpenResult::Failed;
        return OpenResult::Unusable;
    }
    // The store takes ownership now, so every early return closes the handle.
    out.reset(new SqliteStore(path, handle));
    sqlite3_extended_result_codes(handle, 1);
    if ((rc = sqlite3_busy_timeout(handle, 2000)) != SQLITE_OK)
        Log::warning("Save store: busy timeout not set: " + describe(handle, rc));

    auto fail = [&](int code, const std::string& problem) {
        Log::error("Save store: " + path + " is not usable: " + problem);
        out.reset();
        return isTransient(code) ? OpenResult::Failed : OpenResult::Unusable;
    };

    if (sqlite3_db_readonly(handle, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");
    std::vector<std::vector<std::string>> rows;
    if ((rc = queryTexts(handle, "PRAGMA journal_mode=WAL", rows)) != SQLITE_OK)
        return fail(rc, "journal mode: " + describe(handle, rc));
    if (rows.empty() || rows[0].empty() || lower(rows[0][0]) != "wal")
        Log::warning("Save store: WAL is not available for " + path + "; using journal mode " +
                     (rows.empty() || rows[0].empty() ? std::string("?") : rows[0][0]));
    char* message = nullptr;
    if ((rc = sqlite3_exec(handle, "PRAGMA synchronous=FULL", nullptr, nullptr, &message)) != SQLITE_OK) {
        std::string text = message ? message : describe(handle, rc);
        sqlite3_free(message);
        return fail(rc, "synchronous: " + text);
    }
    if ((rc = sqlite3_exec(handle, createTable, nullptr, nullptr, &message)) != SQLITE_OK) {
        std::string text = message ? message : describe(handle, rc);
        sqlite3_free(message);
        return fail(rc, "creating the table: " + text);
    }
    if (!out->prepareStatements()) return fail(SQLITE_ERROR, "statements could not be prepared");
    Log::info("Save store: opened " + path);
    return OpenResult::Ok;
}

bool SqliteStore::moveAside(const std::string& path) {
    std::string target = path + ".corrupt-" + timestamp();
    for (int n = 1; fileExists(target); ++n) target = path + ".corrupt-" + timestamp() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        Log::error("Save store: could not move the unusable save " + path + " aside: " + ec.message());
        return false;
    }
    Log::warning("Save store: moved the unusable save " + path + " to " + target);
    // Journals travel with their database so the pair can still be examined (or recovered) together.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::string from = path + suffix;
        if (!fileExists(from)) continue;
        fs::rename(from, target + suffix, ec);
        if (ec) {
            Log::error("Save store: could not move " + from + " aside: " + ec.message());
            return false;
        }
    }
    return true;
}

bool SqliteStore::prepareStatements() {
    struct Sql {
        sqlite3_stmt** stmt;
        const char* text;
    };
    const Sql all[] = {
        {&selectOne, "SELECT kind, ival, sval FROM prefs WHERE key = ?1"},
        {&upsertInt, "INSERT OR REPLACE INTO prefs(key, kind, ival, sval) VALUES(?1, 0, ?2, NULL)"},
        {&upsertString, "INSERT OR REPLACE INTO prefs(key, kind, ival, sval) VALUES(?1, 1, NULL, ?2)"},
        {&deleteOne, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteEvery, "DELETE FROM prefs"},
        {&selectAll, "SELECT key, kind, ival, sval FROM prefs ORDER BY key"},
    };
    for (const Sql& s : all) {
        int rc = sqlite3_prepare_v3(db, s.text, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
        if (rc != SQLITE_OK) {
            Log::error(std::string("Save store: preparing \"") + s.text + "\" failed: " + describe(db, rc));
            return false;
        }
    }
    return true;
}

bool SqliteStore::runWrite(sqlite3_stmt* stmt, const char* what, const std::string& key) const {
    int rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_DONE;
    if (!ok) Log::error(std::string("Save store: ") + what + " of '" + key + "' failed: " + describe(db, rc));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

std::optional<SqliteStore::Row> SqliteStore::readRow(const std::string& key) const {
    int rc = sqlite3_bind_text(selectOne, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<Row> row;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(selectOne);
        if (rc == SQLITE_ROW) {
            row = Row{sqlite3_column_int(selectOne, 0), sqlite3_column_int64(selectOne, 1), columnText(selectOne, 2)};
        } else if (rc != SQLITE_DONE) {
            Log::error("Save store: reading '" + key + "' failed: " + describe(db, rc));
        }
    } else {
        Log::error("Save store: binding '" + key + "' failed: " + describe(db, rc));
    }
    sqlite3_reset(selectOne);
    sqlite3_clear_bindings(selectOne);
    return row;
}

bool SqliteStore::hasKey(const std::string& key) const { return readRow(key).has_value(); }

std::optional<std::int32_t> SqliteStore::getInt(const std::string& key) const {
    auto row = readRow(key);
    if (!row || row->kind != kindInt) return std::nullopt;
    if (row->ival < std::numeric_limits<std::int32_t>::min() || row->ival > std::numeric_limits<std::int32_t>::max()) {
        Log::warning("Save store: value of '" + key + "' is out of range and was ignored");
        return std::nullopt;
    }
    return static_cast<std::int32_t>(row->ival);
}

std::optional<std::string> SqliteStore::getString(const std::string& key) const {
    auto row = readRow(key);
    if (!row || row->kind != kindString) return std::nullopt;
    return row->sval;
}

bool SqliteStore::setInt(const std::string& key, std::int32_t value) {
    int rc = sqlite3_bind_text(upsertInt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsertInt, 2, value);
    if (rc != SQLITE_OK) {
        Log::error("Save store: binding '" + key + "' failed: " + describe(db, rc));
        sqlite3_clear_bindings(upsertInt);
        return false;
    }
    return runWrite(upsertInt, "writing", key);
}

bool SqliteStore::setString(const std::string& key, const std::string& value) {
    int rc = sqlite3_bind_text(upsertString, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_text(upsertString, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) {
        Log::error("Save store: binding '" + key + "' failed: " + describe(db, rc));
        sqlite3_clear_bindings(upsertString);
        return false;
    }
    return runWrite(upsertString, "writing", key);
}

bool SqliteStore::deleteKey(const std::string& key) {
    int rc = sqlite3_bind_text(deleteOne, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) {
        Log::error("Save store: binding '" + key + "' failed: " + describe(db, rc));
        return false;
    }
    return runWrite(deleteOne, "deleting", key);
}

bool SqliteStore::deleteAll() { return runWrite(deleteEvery, "deleting", "every key"); }

bool SqliteStore::flush() { return db != nullptr; }

std::vector<KeyValueStore::Entry> SqliteStore::entries() const {
    std::vector<Entry> out;
    int rc;
    while ((rc = sqlite3_step(selectAll)) == SQLITE_ROW) {
        std::string key = columnText(selectAll, 0);
        int kind = sqlite3_column_int(selectAll, 1);
        if (kind == kindString) {
            out.push_back({std::move(key), columnText(selectAll, 3)});
        } else if (kind == kindInt) {
            std::int64_t v = sqlite3_column_int64(selectAll, 2);
            if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
                out.push_back({std::move(key), static_cast<std::int32_t>(v)});
        }
    }
    if (rc != SQLITE_DONE) Log::error("Save store: listing the keys failed: " + describe(db, rc));
    sqlite3_reset(selectAll);
    return out;
}
