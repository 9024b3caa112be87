// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>
#include <QString>

#include <memory>

namespace platform {

// One of the program's own modules: a shared object that links what most
// sessions never need (Qt Multimedia, libcanberra, GIO), so that the process
// maps those only when first used. Loaded on the first question and kept
// loaded, since such libraries keep threads and singletons. A module that
// cannot be loaded answers nothing, and that is logged once.
class ProgramModule {
public:
    using Category = const QLoggingCategory& (*)();

    // `loss` completes the warning: what the user goes without.
    ProgramModule(QString path, Category category, QString loss);

    // The named function, loading the module first; null when it cannot.
    QFunctionPointer resolve(const char* function);

    // The named `Made* name()` function's result, owned by the caller; null
    // when the module or the function is missing.
    template <typename Made>
    std::unique_ptr<Made> make(const char* function)
    {
        const auto factory = reinterpret_cast<Made* (*)()>(resolve(function));
        return std::unique_ptr<Made>(factory ? factory() : nullptr);
    }

private:
    QString m_path;
    Category m_category;
    QString m_loss;
    bool m_failed = false;
    bool m_loaded = false;
};

// What a module makes, made on first use: the first `get()` loads the
// module and asks it once; later calls give the same object, or none.
template <typename Made>
class MadeOnFirstUse {
public:
    MadeOnFirstUse(std::shared_ptr<ProgramModule> module, const char* function)
        : m_module(std::move(module))
        , m_function(function)
    {
    }

    Made* get()
    {
        if (m_module) {
            m_made = m_module->make<Made>(m_function);
            m_module.reset();
        }
        return m_made.get();
    }

private:
    std::shared_ptr<ProgramModule> m_module;
    const char* m_function;
    std::unique_ptr<Made> m_made;
};

} // namespace platform
