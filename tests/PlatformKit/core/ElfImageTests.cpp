// SPDX-License-Identifier: GPL-3.0-or-later
// The check a module's file passes before the loader maps it: a file cut
// short anywhere in what the loader maps is refused, with the reason.
#include "PlatformKit/core/ElfImage.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

#include <elf.h>

using platform::elfImageProblem;

namespace {

// The machine the fixture is built for, and the one each case passes to elfImageProblem; only the
// "another machine's" case writes a different one into the header.
constexpr quint16 machine = EM_X86_64;
// The fixture's layout: the ELF header, two program headers, two mapped
// segments and, last, three section headers.
constexpr quint64 firstSegmentEnd = 0x200;
// Two segments lie back to back in the file: the first covers bytes 0 to 0x200, headers included,
// and the second covers 0x200 to 0x300, so its file size is 0x100.
constexpr quint64 secondSegmentEnd = 0x300;
// The section headers start exactly where the last segment ends, so a file cut at this offset
// still holds every mapped byte and loses only the section headers.
constexpr quint64 sectionHeadersAt = secondSegmentEnd;
// Three 64-byte section headers after 0x300 give 768 + 192 = 960 bytes in all.
constexpr quint64 imageSize = sectionHeadersAt + 3 * sizeof(Elf64_Shdr);
// A 64-byte ELF header plus two 56-byte program headers ends at 176, so cutting at 175 leaves the
// second program header one byte short.
constexpr quint64 programHeadersEnd = sizeof(Elf64_Ehdr) + 2 * sizeof(Elf64_Phdr);

// Writes the value little-endian whatever the host's order, matching ELFDATA2LSB; offset plus
// sizeof(T) must lie inside the image, because the write goes through data() and does not grow it.
template <typename T>
void put(QByteArray& image, quint64 offset, T value)
{
    qToLittleEndian<T>(value, image.data() + offset);
}

quint64 programHeader(int index)
{
    // Program headers follow the ELF header directly, as e_phoff says: index 1 starts at 64 + 56 =
    // 120.
    return sizeof(Elf64_Ehdr) + index * sizeof(Elf64_Phdr);
}

// A small shared object as a linker lays one out; only the headers matter.
QByteArray sharedObject()
{
    // The image is zero-filled, so every field not set below, such as addresses, alignment and
    // flags, reads as 0.
    QByteArray image(imageSize, '\0');
    image.replace(0, SELFMAG, ELFMAG);
    image[EI_CLASS] = ELFCLASS64;
    image[EI_DATA] = ELFDATA2LSB;
    image[EI_VERSION] = EV_CURRENT;
    put<quint16>(image, offsetof(Elf64_Ehdr, e_type), ET_DYN);
    put<quint16>(image, offsetof(Elf64_Ehdr, e_machine), machine);
    put<quint64>(image, offsetof(Elf64_Ehdr, e_phoff), sizeof(Elf64_Ehdr));
    put<quint16>(image, offsetof(Elf64_Ehdr, e_phentsize), sizeof(Elf64_Phdr));
    put<quint16>(image, offsetof(Elf64_Ehdr, e_phnum), 2);
    put<quint64>(image, offsetof(Elf64_Ehdr, e_shoff), sectionHeadersAt);
    put<quint16>(image, offsetof(Elf64_Ehdr, e_shentsize), sizeof(Elf64_Shdr));
    put<quint16>(image, offsetof(Elf64_Ehdr, e_shnum), 3);
    // Each pair is {p_offset, p_filesz}: {0, 0x200} and {0x200, 0x100}. Both are PT_LOAD, so both
    // are what a truncation must not reach into.
    const quint64 segments[][2] = {{0, firstSegmentEnd}, {firstSegmentEnd, secondSegmentEnd - firstSegmentEnd}};
    for (int i = 0; i < 2; ++i) {
        put<quint32>(image, programHeader(i) + offsetof(Elf64_Phdr, p_type), PT_LOAD);
        put<quint64>(image, programHeader(i) + offsetof(Elf64_Phdr, p_offset), segments[i][0]);
        put<quint64>(image, programHeader(i) + offsetof(Elf64_Phdr, p_filesz), segments[i][1]);
    }
    return image;
}

TEST(ElfImage, RefusesWhatTheLoaderCouldNotMapWhole)
{
    struct Case {
        const char* name;
        std::function<void(QByteArray&)> change;
        // A word of the problem; empty when the image loads.
        const char* problem;
    };
    const Case cases[] = {
        {"whole", [](QByteArray&) {}, ""},
        {"empty", [](QByteArray& image) { image.clear(); }, "not an ELF file"},
        {"cut inside the ELF header", [](QByteArray& image) { image.truncate(40); }, "not an ELF file"},
        {"cut inside the program headers", [](QByteArray& image) { image.truncate(programHeadersEnd - 1); },
         "cut short"},
        {"cut inside the last segment", [](QByteArray& image) { image.truncate(secondSegmentEnd - 1); }, "cut short"},
        {"cut after the segments, before the section headers",
         [](QByteArray& image) { image.truncate(sectionHeadersAt); }, "cut short"},
        {"cut inside the section headers", [](QByteArray& image) { image.chop(1); }, "cut short"},
        {"text, not ELF", [](QByteArray& image) { image.replace(0, 4, "#!/b"); }, "not an ELF file"},
        {"32-bit", [](QByteArray& image) { image[EI_CLASS] = ELFCLASS32; }, "64-bit little-endian"},
        {"big-endian", [](QByteArray& image) { image[EI_DATA] = ELFDATA2MSB; }, "64-bit little-endian"},
        {"a program, not a shared object",
         [](QByteArray& image) { put<quint16>(image, offsetof(Elf64_Ehdr, e_type), ET_EXEC); }, "shared object"},
        {"another machine's",
         [](QByteArray& image) { put<quint16>(image, offsetof(Elf64_Ehdr, e_machine), EM_AARCH64); }, "machine"},
        {"no program headers", [](QByteArray& image) { put<quint16>(image, offsetof(Elf64_Ehdr, e_phnum), 0); },
         "no program headers"},
        {"a segment whose end overflows",
         [](QByteArray& image) {
             // With p_filesz 0x100, offset plus size wraps past 2^64 to 0xF7, which is below the
             // image size; the image must still be refused.
             put<quint64>(image, programHeader(1) + offsetof(Elf64_Phdr, p_offset), ~quint64(0) - 8);
         },
         "cut short"},
        {"section headers whose end overflows",
         [](QByteArray& image) { put<quint64>(image, offsetof(Elf64_Ehdr, e_shoff), ~quint64(0) - 8); }, "cut short"},
        {"program headers whose end overflows",
         [](QByteArray& image) { put<quint64>(image, offsetof(Elf64_Ehdr, e_phoff), ~quint64(0) - 8); }, "cut short"},
        // Only what is mapped has to be there.
        {"a note past the end",
         [](QByteArray& image) {
             // A note segment is not mapped, so it may start at the image's end and run 0x100
             // bytes past it without the image being refused.
             put<quint32>(image, programHeader(1) + offsetof(Elf64_Phdr, p_type), PT_NOTE);
             put<quint64>(image, programHeader(1) + offsetof(Elf64_Phdr, p_offset), imageSize);
         },
         ""},
        {"no section headers",
         [](QByteArray& image) {
             // An e_shoff of 0 declares no section headers, so dropping their bytes leaves nothing
             // the check asks for.
             put<quint64>(image, offsetof(Elf64_Ehdr, e_shoff), 0);
             image.truncate(sectionHeadersAt);
         },
         ""},
    };
    // Every case starts from a fresh image, so one case's change never carries into the next.
    for (const Case& c : cases) {
        QByteArray image = sharedObject();
        c.change(image);
        const QString problem = elfImageProblem(image, machine);
        // An empty problem word means the image must pass with an empty string; otherwise the
        // returned reason need only contain the word.
        if (*c.problem == '\0')
            EXPECT_EQ(problem, QString()) << c.name;
        else
            EXPECT_TRUE(problem.contains(QLatin1String(c.problem))) << c.name << ": " << problem.toStdString();
    }
}

TEST(ElfImage, AnUnknownMachineAcceptsAnyBuild)
{
    // With 0 as the expected machine, no machine is checked, so an AArch64 image that is otherwise
    // whole passes.
    QByteArray image = sharedObject();
    put<quint16>(image, offsetof(Elf64_Ehdr, e_machine), EM_AARCH64);
    EXPECT_EQ(elfImageProblem(image, 0), QString());
}

} // namespace
