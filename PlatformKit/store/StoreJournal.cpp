// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/store/StoreJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>
#include <utility>

namespace platform::detail {

namespace {

// A journal's name is the store's file name, ".pending-" and an id. For store.db with id abc, that
// is store.db.pending-abc.
QString journalPrefix(const QString& storePath)
{
    return QFileInfo(storePath).fileName() + QStringLiteral(".pending-");
}

} // namespace

QList<JournalFile> journalsBeside(const QString& storePath)
{
    const QFileInfo store(storePath);
    const QString prefix = journalPrefix(storePath);
    QFileInfoList found = store.dir().entryInfoList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
    // Oldest by modification time first; equal times fall back to the file name, so the order is
    // the same on every listing.
    std::sort(found.begin(), found.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const auto aTime = a.lastModified();
        const auto bTime = b.lastModified();
        return aTime != bTime ? aTime < bTime : a.fileName() < b.fileName();
    });
    QList<JournalFile> journals;
    for (const QFileInfo& info : std::as_const(found)) {
        // A save in progress has a temporary name of its own.
        const QString id = info.fileName().mid(prefix.size());
        // Symbolic links are passed over, and so are files that will not open. Either way the rest
        // of the listing still comes back, not a failure.
        if (id.isEmpty() || id.contains(QLatin1Char('.')) || info.isSymLink())
            continue;
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        journals.append({info.filePath(), id, file.readAll()});
    }
    return journals;
}

StoreResult<> writeJournal(const QString& storePath, JournalFile& journal)
{
    // Id128 gives 32 hex digits with no braces, dashes or dot, so journalsBeside accepts the name
    // it makes.
    journal.id = QUuid::createUuid().toString(QUuid::Id128);
    journal.path = QFileInfo(storePath).dir().filePath(journalPrefix(storePath) + journal.id);
    // QSaveFile writes to a temporary file and renames it only on commit, so a reader never sees
    // half a journal. On failure the path and id stay set, and the reason is the file's error
    // text.
    QSaveFile file(journal.path);
    if (!file.open(QIODevice::WriteOnly) || file.write(journal.data) != journal.data.size() || !file.commit())
        return StoreFailure{file.errorString()};
    return {};
}

} // namespace platform::detail
