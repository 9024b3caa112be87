// SPDX-License-Identifier: GPL-3.0-or-later
// The changes kept for another program's lock that outlast the program: left
// in a journal beside the file at the end, taken from there at the opening.
#include "PlatformKit/store/SqliteBackend_p.h"

namespace platform::detail {

bool SqliteBackend::writeOrJournalKeptChanges()
{
    bool kept = true;
    {
        const Lock lock(m_mutex);
        kept = writeOrJournalLocked(m_options.accessDeadline);
    }
    announce(false);
    return kept;
}

bool SqliteBackend::writeOrJournalLocked(std::chrono::milliseconds wait)
{
    if (!m_connection.db() || m_connection.isReadOnly() || m_transactionDepth > 0
        || (m_pending.isEmpty() && m_journals.isEmpty()))
        return true;
    // Journals already beside the file need no wait: they stay there.
    m_connection.startDeadline(m_pending.isEmpty() ? std::chrono::milliseconds::zero() : wait);
    const auto failure = flushLocked();
    if (!failure || m_pending.isEmpty())
        return true;
    const QString& error = failure->error;
    TakenJournal journal{{{}, {}, m_pending.encoded()}, {}};
    if (const auto written = writeJournal(m_connection.path(), journal.file); !written.ok()) {
        qCWarning(lcStore).noquote() << "Shared store" << m_connection.path() << "lost" << m_pending.size()
                                     << "changes at exit:" << error
                                     << "- and cannot keep them in a journal:" << written.reason();
        return false;
    }
    qCWarning(lcStore).noquote() << "Shared store" << m_connection.path() << "could not be written at exit:" << error
                                 << "- left" << m_pending.size() << "changes in" << journal.file.path
                                 << "for the next start to write";
    // Read on from there; written with the journal if the lock frees yet.
    journal.changes = std::move(m_pending);
    m_pending.clear();
    m_journals.append(std::move(journal));
    return true;
}

void SqliteBackend::setOnKeptChangesWritten(std::function<void()> onWritten)
{
    {
        const Lock lock(m_mutex);
        m_onKeptWritten = std::move(onWritten);
    }
    // Journals written at opening, before anyone listened.
    announce(false);
}

void SqliteBackend::takeJournals()
{
    bool isNew = false;
    {
        const Lock lock(m_mutex);
        if (m_connection.isReadOnly())
            return;
        for (JournalFile& file : journalsBeside(m_connection.path())) {
            auto changes = PendingChanges::decoded(file.data, m_options.changeKinds);
            if (!changes) {
                qCWarning(lcStore).noquote() << "Shared store" << m_connection.path() << "cannot read the journal"
                                             << file.path << "- leaving it as it is";
                continue;
            }
            file.data.clear();
            m_journals.append({std::move(file), std::move(*changes)});
        }
        if (m_journals.isEmpty())
            return;
        m_keptUnwritten = true;
        m_connection.startDeadline(m_options.writeWait);
        isNew = flushOrKeepLocked("write");
    }
    announce(isNew);
}

int SqliteBackend::writeJournalsLocked(QString& failedKey)
{
    const EntryRead appliedRead = m_entries.read(QString::fromLatin1(appliedJournalsKey));
    if (!appliedRead.ok())
        return appliedRead.rc;
    const auto& appliedValue = appliedRead.value;
    const auto* appliedText = appliedValue ? std::get_if<QString>(&*appliedValue) : nullptr;
    QStringList applied = appliedText ? appliedText->split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList();
    const auto fileValue = [this](const QString& key) { return m_entries.readOrAbsent(key); };
    int rc = SQLITE_OK;
    for (const TakenJournal& journal : std::as_const(m_journals)) {
        // The other program may have taken it first.
        if (applied.contains(journal.file.id))
            continue;
        for (const QString& key : journal.changes.keys()) {
            const auto value = journal.changes.resolved(key, fileValue);
            if ((rc = m_entries.write(key, value)) != SQLITE_DONE) {
                failedKey = key;
                return rc;
            }
        }
        applied.append(journal.file.id);
    }
    // The latest few are enough: a journal is removed once it is taken.
    constexpr qsizetype remembered = 32;
    if (applied.size() > remembered)
        applied.remove(0, applied.size() - remembered);
    failedKey = QString::fromLatin1(appliedJournalsKey);
    return m_entries.write(failedKey, StoredValue(applied.join(QLatin1Char(' '))));
}

} // namespace platform::detail
