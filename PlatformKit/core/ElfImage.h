// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

namespace platform {

// Why the bytes of a shared object cannot be loaded whole, or empty when they
// can: a 64-bit little-endian ELF shared object for `machine` whose headers
// and every segment it maps lie within it. The dynamic loader maps a file cut
// short (an install interrupted or out of room) all the same, and the process
// dies of SIGBUS at the first touch of a page past its end. Pure.
QString elfImageProblem(QByteArrayView image, quint16 machine);

// The ELF machine this program was built for; 0 where the check has none.
quint16 hostElfMachine();

} // namespace platform
