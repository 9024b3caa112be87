// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/core/ProgramModule.h"

#include "PlatformKit/core/ElfImage.h"

#include <QFile>
#include <QLibrary>

namespace platform {
namespace {

// Why the file at `path` would not load whole; empty when it would, or when
// it cannot be read (the loader then says why).
QString damage(const QString& path)
{
    // The check reads 64-bit little-endian ELF only; elsewhere the loader decides.
    if constexpr (Q_BYTE_ORDER != Q_LITTLE_ENDIAN || sizeof(void*) != 8)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (const uchar* mapped = file.map(0, file.size()))
        return elfImageProblem(QByteArrayView(mapped, file.size()), hostElfMachine());
    return elfImageProblem(file.readAll(), hostElfMachine());
}

} // namespace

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
    // A file cut short is mapped by the loader all the same, and the first
    // touch of a page past its end kills the process.
    if (!m_loaded) {
        if (const QString problem = damage(m_path); !problem.isEmpty()) {
            m_failed = true;
            qCWarning(m_category).noquote() << m_loss << m_path << "is damaged:" << problem;
            return nullptr;
        }
    }
    QLibrary module(m_path);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    if (!module.load()) {
        m_failed = true;
        qCWarning(m_category).noquote() << m_loss << module.errorString();
        return nullptr;
    }
    m_loaded = true;
    const QFunctionPointer resolved = module.resolve(function);
    if (!resolved) {
        m_failed = true;
        qCWarning(m_category).noquote() << m_loss << m_path << "has no function" << function;
    }
    return resolved;
}

} // namespace platform
