// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popover/PopoverModel.h"

#include "Kelvane/model/AppModel.h"

// Only references are taken, so these objects and the performer have to outlive every copy
// returned.
PopoverModel PopoverModel::of(AppModel& model, TimerCommandPerformer& commands)
{
    return {model.engine(), model.settings(), model.pomodoro(), model.customTimers(), model.customSession(), commands};
}
