// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/store/SqliteFileChecks.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace platform::detail {

// A journal or log is made beside the file, so its folder must be writable too.
StoreResult<> checkWritable(const QString& path)
{
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return StoreFailure{QStringLiteral("the file is not writable")};
    if (::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) != 0)
        return StoreFailure{QStringLiteral("its folder is not writable")};
    return {};
}

StoreResult<FileHeader> readHeader(const QString& path)
{
    const QFileInfo info(path);
    // Followed, a link would make the store wherever it points.
    if (info.isSymLink())
        return StoreFailure{QStringLiteral("a symbolic link, not followed")};
    if (!info.exists())
        return FileHeader{.isNew = true};
    if (!info.isFile())
        return StoreFailure{QStringLiteral("not a regular file")};
    // Read through SQLite, not a file of our own: closing any descriptor of
    // the file drops every lock this process holds on it, so another
    // program would take a connection of ours for gone and remove the
    // log it still reads. SQLite keeps such a descriptor open while it
    // holds locks.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString error = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return StoreFailure{QStringLiteral("cannot be read: %1").arg(error)};
    }
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = 0;
    QByteArray header(100, '\0');
    int rc = sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file);
    if (rc == SQLITE_OK && (!file || !file->pMethods))
        rc = SQLITE_CANTOPEN;
    if (rc == SQLITE_OK)
        rc = file->pMethods->xFileSize(file, &size);
    if (rc == SQLITE_OK && size > 0)
        rc = file->pMethods->xRead(file, header.data(), int(header.size()), 0);
    sqlite3_close(db);
    if (rc == SQLITE_OK && size == 0)
        return FileHeader{.isNew = true};
    if (rc == SQLITE_IOERR_SHORT_READ)
        return StoreFailure{QStringLiteral("shorter than a database header")};
    if (rc != SQLITE_OK)
        return StoreFailure{QStringLiteral("cannot be read: %1").arg(QString::fromUtf8(sqlite3_errstr(rc)))};
    static constexpr char magic[] = "SQLite format 3";
    if (std::memcmp(header.constData(), magic, sizeof magic) != 0)
        return StoreFailure{QStringLiteral("not an SQLite database")};
    const auto byte = [&](int i) { return static_cast<unsigned>(static_cast<unsigned char>(header[i])); };
    const unsigned pageSize = (byte(16) << 8) | byte(17);
    const bool powerOfTwo = pageSize == 1 || (pageSize >= 512 && (pageSize & (pageSize - 1)) == 0);
    if (!powerOfTwo)
        return StoreFailure{QStringLiteral("bad page size in the database header")};
    // The file format's write and read versions: 2 for a write-ahead log.
    return FileHeader{.writeAheadLog = byte(18) == 2 || byte(19) == 2};
}

// None when nothing is at `path`.
std::optional<FileIdentity> identityOf(const QString& path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

// The header of the file at `path`, looked at again for a moment while it
// says the file cannot be ours: a database being created by the other program
// can look short for an instant.
StoreResult<FileHeader> settledHeader(const QString& path)
{
    StoreResult<FileHeader> header = readHeader(path);
    for (int attempt = 0; !header.ok() && attempt < 3; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        header = readHeader(path);
    }
    return header;
}

} // namespace platform::detail
