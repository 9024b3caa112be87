// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/core/ProgramModule.h"

#include <QLibrary>

namespace platform {

ProgramModule::ProgramModule(QString path, Category category, QString loss)
    : m_path(std::move(path))
    , m_category(category)
    , m_loss(std::move(loss))
{
}

QFunctionPointer ProgramModule::resolve(const char* function)
{
    if (m_failed)
        return nullptr;
    QLibrary module(m_path);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    const QFunctionPointer resolved = module.resolve(function);
    if (!resolved) {
        m_failed = true;
        qCWarning(m_category).noquote() << m_loss << module.errorString();
    }
    return resolved;
}

} // namespace platform
