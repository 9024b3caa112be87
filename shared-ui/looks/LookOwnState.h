// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <type_traits>

// What one look alone carries from frame to frame (the flip clock's cards in
// motion), of a type only that look knows. The host keeps it with the rest of
// the look state; it copies and compares as a value.
class LookOwnState {
public:
    LookOwnState() = default;
    LookOwnState(const LookOwnState& other)
        : m_held(other.m_held ? other.m_held->clone() : nullptr)
    {
    }
    LookOwnState& operator=(const LookOwnState& other)
    {
        if (this != &other)
            m_held = other.m_held ? other.m_held->clone() : nullptr;
        return *this;
    }
    LookOwnState(LookOwnState&&) noexcept = default;
    LookOwnState& operator=(LookOwnState&&) noexcept = default;
    ~LookOwnState() = default;

    // The state of type `T`, made on first use, and afresh where another
    // look left its own.
    template <typename T>
    T& get()
    {
        if (auto* held = dynamic_cast<Held<T>*>(m_held.get()))
            return held->value;
        auto made = std::make_unique<Held<T>>();
        T& value = made->value;
        m_held = std::move(made);
        return value;
    }

    // The state of type `T`, or none while nothing of that type is kept.
    template <typename T>
    const T* find() const
    {
        const auto* held = dynamic_cast<const Held<T>*>(m_held.get());
        return held ? &held->value : nullptr;
    }

    friend bool operator==(const LookOwnState& a, const LookOwnState& b)
    {
        if (!a.m_held || !b.m_held)
            return !a.m_held && !b.m_held;
        return a.m_held->equals(*b.m_held);
    }

private:
    struct Base {
        virtual ~Base() = default;
        virtual std::unique_ptr<Base> clone() const = 0;
        virtual bool equals(const Base& other) const = 0;
    };
    template <typename T>
    struct Held final : Base {
        T value;
        std::unique_ptr<Base> clone() const override { return std::make_unique<Held>(*this); }
        bool equals(const Base& other) const override
        {
            const auto* same = dynamic_cast<const Held*>(&other);
            return same && same->value == value;
        }
    };

    std::unique_ptr<Base> m_held;
};
