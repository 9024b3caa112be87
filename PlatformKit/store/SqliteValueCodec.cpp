// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/store/SqliteValueCodec.h"

#include <limits>
#include <string_view>
#include <type_traits>
#include <variant>

namespace platform::detail {
namespace {

// Each tag is written into the type column and compared with it on reading, so renaming one leaves
// the rows written under the old text unreadable: columnValue gives none for them.
constexpr const char* tagBool = "bool";
constexpr const char* tagInteger = "integer";
constexpr const char* tagDouble = "double";
constexpr const char* tagString = "string";
constexpr const char* tagData = "data";
constexpr const char* tagDate = "date";

// A NULL value column reads back as NaN, so a NaN double or date survives the round trip; any
// other column type goes through SQLite's own conversion to double.
double realColumn(sqlite3_stmt* stmt, int index)
{
    // SQLite stores a NaN as NULL.
    if (sqlite3_column_type(stmt, index) == SQLITE_NULL)
        return std::numeric_limits<double>::quiet_NaN();
    return sqlite3_column_double(stmt, index);
}

} // namespace

void bindText(sqlite3_stmt* stmt, int index, const QString& text)
{
    // The UTF-8 bytes live only in this local, so SQLITE_TRANSIENT has SQLite copy them before
    // returning; the explicit byte count keeps an embedded NUL character.
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// Fills the type column at `typeIndex` and the value column at `valueIndex` of one statement,
// choosing the tag and the SQLite binding by the alternative the variant holds.
void bindValue(sqlite3_stmt* stmt, int typeIndex, int valueIndex, const StoredValue& value)
{
    // The tags are string literals that outlive any statement, so SQLITE_STATIC needs no copy, and
    // -1 reads up to their NUL.
    const auto tag = [&](const char* name) { sqlite3_bind_text(stmt, typeIndex, name, -1, SQLITE_STATIC); };
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                tag(tagBool);
                // On reading, any nonzero integer counts as true, so a row holding 2 under the
                // bool tag reads back as true.
                sqlite3_bind_int64(stmt, valueIndex, v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, qint64>) {
                tag(tagInteger);
                sqlite3_bind_int64(stmt, valueIndex, v);
            } else if constexpr (std::is_same_v<T, double>) {
                tag(tagDouble);
                sqlite3_bind_double(stmt, valueIndex, v);
            } else if constexpr (std::is_same_v<T, QString>) {
                tag(tagString);
                bindText(stmt, valueIndex, v);
            } else if constexpr (std::is_same_v<T, QByteArray>) {
                tag(tagData);
                if (v.isEmpty())
                    sqlite3_bind_zeroblob(stmt, valueIndex, 0); // a null pointer would bind NULL
                else
                    sqlite3_bind_blob(stmt, valueIndex, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            } else {
                static_assert(std::is_same_v<T, Date>);
                tag(tagDate);
                // A date goes in as a double of seconds since the reference date and comes back
                // through realColumn, so a NaN date is kept as well.
                sqlite3_bind_double(stmt, valueIndex, v.secondsSinceReferenceDate());
            }
        },
        value);
}

// The tag alone decides how the value column is read. A NULL tag or one this code does not know
// gives none, which callers cannot tell apart from an absent key.
std::optional<StoredValue> columnValue(sqlite3_stmt* stmt, int typeIndex, int valueIndex)
{
    // sqlite3_column_text gives a null pointer for an SQL NULL, and a string_view must not be
    // built from one.
    const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, typeIndex));
    if (!typeText)
        return std::nullopt;
    const std::string_view type(typeText);
    if (type == tagBool)
        return StoredValue(sqlite3_column_int64(stmt, valueIndex) != 0);
    if (type == tagInteger)
        return StoredValue(static_cast<qint64>(sqlite3_column_int64(stmt, valueIndex)));
    if (type == tagDouble)
        return StoredValue(realColumn(stmt, valueIndex));
    if (type == tagDate)
        return StoredValue(Date::fromSecondsSinceReferenceDate(realColumn(stmt, valueIndex)));
    if (type == tagString) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, valueIndex));
        // The byte count is taken after the text, so it counts the UTF-8 that column_text
        // produced; for a NULL column it is 0, and with "" that gives an empty string.
        const int size = sqlite3_column_bytes(stmt, valueIndex);
        return StoredValue(QString::fromUtf8(text ? text : "", size));
    }
    if (type == tagData) {
        const auto* blob = static_cast<const char*>(sqlite3_column_blob(stmt, valueIndex));
        const int size = sqlite3_column_bytes(stmt, valueIndex);
        // An empty blob may come back as a null pointer, which becomes an empty QByteArray, not a
        // null read.
        return StoredValue(blob ? QByteArray(blob, size) : QByteArray());
    }
    return std::nullopt; // a type of a later version
}

} // namespace platform::detail
