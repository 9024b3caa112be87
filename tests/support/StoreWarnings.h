// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shared store's warnings, collected while an object of StoreWarnings
// lives, from any thread (the store writes kept changes from a thread of its
// own).

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <mutex>

namespace platform::test {

class StoreWarnings {
public:
    StoreWarnings()
    {
        {
            const std::lock_guard lock(s_mutex);
            s_messages.clear();
        }
        QLoggingCategory::setFilterRules(QStringLiteral("kelvane.store.warning=true"));
        m_previous = qInstallMessageHandler(collect);
    }
    ~StoreWarnings()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    StoreWarnings(const StoreWarnings&) = delete;
    StoreWarnings& operator=(const StoreWarnings&) = delete;

    // How many warnings mention `text`.
    static qsizetype mentioning(const QString& text)
    {
        const std::lock_guard lock(s_mutex);
        qsizetype count = 0;
        for (const auto& message : s_messages)
            count += message.contains(text) ? 1 : 0;
        return count;
    }
    static QString all()
    {
        const std::lock_guard lock(s_mutex);
        return s_messages.join(QLatin1Char('\n'));
    }

private:
    static void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtWarningMsg && context.category && QByteArray(context.category) == "kelvane.store") {
            const std::lock_guard lock(s_mutex);
            s_messages << message;
        }
    }

    static inline std::mutex s_mutex;
    static inline QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};

} // namespace platform::test
