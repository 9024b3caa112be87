// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Private to the store: what a step came to, its value or why it failed, in
// place of an empty text meaning success.

#include <QString>

#include <optional>
#include <utility>

namespace platform::detail {

// Why a step failed, in words for a warning.
struct StoreFailure {
    QString reason;
};

template <typename T = void>
class [[nodiscard]] StoreResult {
public:
    StoreResult(T value)
        : m_value(std::move(value))
    {
    }
    StoreResult(StoreFailure failure)
        : m_reason(std::move(failure.reason))
    {
    }

    bool ok() const { return m_value.has_value(); }
    const T& value() const& { return *m_value; }
    T& value() & { return *m_value; }
    T value() && { return std::move(*m_value); }
    // The value, or `fallback` when it failed.
    T valueOr(T fallback) && { return m_value ? std::move(*m_value) : std::move(fallback); }
    // Empty when it succeeded.
    const QString& reason() const { return m_reason; }

private:
    std::optional<T> m_value;
    QString m_reason;
};

template <>
class [[nodiscard]] StoreResult<void> {
public:
    StoreResult() = default;
    StoreResult(StoreFailure failure)
        : m_failed(true)
        , m_reason(std::move(failure.reason))
    {
    }

    bool ok() const { return !m_failed; }
    const QString& reason() const { return m_reason; }

private:
    bool m_failed = false;
    QString m_reason;
};

} // namespace platform::detail
