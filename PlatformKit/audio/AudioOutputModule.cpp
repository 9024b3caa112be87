// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/audio/AudioOutputSink.h"

#include "PlatformKit/core/Logging.h"
#include "PlatformKit/core/ProgramModule.h"

namespace platform {

AudioOutputFactory systemAudioOutput(QString modulePath)
{
    // Every copy of the returned factory shares this one module and keeps it alive, and each call
    // asks it for a new output.
    auto module = std::make_shared<ProgramModule>(std::move(modulePath), lcAudio, QStringLiteral("no tick sounds:"));
    return [module]() -> std::unique_ptr<AudioOutput> { return module->make<AudioOutput>(audioModuleEntry); };
}

} // namespace platform
