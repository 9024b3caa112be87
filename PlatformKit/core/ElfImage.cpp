// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/core/ElfImage.h"

#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <elf.h>

namespace platform {
namespace {

// A little-endian field at `offset`, read the same on any host.
template <typename T>
T field(QByteArrayView bytes, quint64 offset)
{
    return qFromLittleEndian<T>(bytes.data() + offset);
}

// Whether `count` entries of `size` bytes from `offset` lie within `length`,
// without overflowing on a hostile header.
bool fits(quint64 offset, quint64 count, quint64 size, quint64 length)
{
    if (offset > length)
        return false;
    return size == 0 || count <= (length - offset) / size;
}

QString cutShort(quint64 needed, quint64 length)
{
    return QStringLiteral("cut short: it needs %1 bytes and has %2").arg(needed).arg(length);
}

} // namespace

QString elfImageProblem(QByteArrayView image, quint16 machine)
{
    const quint64 length = static_cast<quint64>(image.size());
    if (length < sizeof(Elf64_Ehdr) || std::memcmp(image.data(), ELFMAG, SELFMAG) != 0)
        return QStringLiteral("not an ELF file");
    if (image[EI_CLASS] != ELFCLASS64 || image[EI_DATA] != ELFDATA2LSB)
        return QStringLiteral("not a 64-bit little-endian ELF file");
    if (field<quint16>(image, offsetof(Elf64_Ehdr, e_type)) != ET_DYN)
        return QStringLiteral("not a shared object");
    if (const auto built = field<quint16>(image, offsetof(Elf64_Ehdr, e_machine)); machine != 0 && built != machine)
        return QStringLiteral("built for ELF machine %1, not %2").arg(built).arg(machine);

    const auto phoff = field<quint64>(image, offsetof(Elf64_Ehdr, e_phoff));
    const auto phentsize = field<quint16>(image, offsetof(Elf64_Ehdr, e_phentsize));
    const auto phnum = field<quint16>(image, offsetof(Elf64_Ehdr, e_phnum));
    if (phnum == 0 || phentsize < sizeof(Elf64_Phdr))
        return QStringLiteral("no program headers");
    if (!fits(phoff, phnum, phentsize, length))
        return cutShort(phoff + quint64(phnum) * phentsize, length);
    for (quint16 i = 0; i < phnum; ++i) {
        const quint64 header = phoff + quint64(i) * phentsize;
        if (field<quint32>(image, header + offsetof(Elf64_Phdr, p_type)) != PT_LOAD)
            continue;
        const auto offset = field<quint64>(image, header + offsetof(Elf64_Phdr, p_offset));
        const auto size = field<quint64>(image, header + offsetof(Elf64_Phdr, p_filesz));
        if (!fits(offset, 1, size, length))
            return cutShort(offset + size, length);
    }

    // The loader reads no section headers, but a file cut after its last
    // segment has lost them, and may have lost more than that.
    const auto shoff = field<quint64>(image, offsetof(Elf64_Ehdr, e_shoff));
    const auto shentsize = field<quint16>(image, offsetof(Elf64_Ehdr, e_shentsize));
    const auto shnum = field<quint16>(image, offsetof(Elf64_Ehdr, e_shnum));
    // With very many sections the count is kept in the first one: at least
    // that one must be there.
    if (shoff != 0 && !fits(shoff, std::max<quint16>(shnum, 1), shentsize, length))
        return cutShort(shoff + quint64(std::max<quint16>(shnum, 1)) * shentsize, length);
    return {};
}

quint16 hostElfMachine()
{
#if defined(__x86_64__)
    return EM_X86_64;
#elif defined(__aarch64__)
    return EM_AARCH64;
#elif defined(__riscv)
    return EM_RISCV;
#elif defined(__powerpc64__)
    return EM_PPC64;
#elif defined(__loongarch__)
    return EM_LOONGARCH;
#else
    return 0;
#endif
}

} // namespace platform
