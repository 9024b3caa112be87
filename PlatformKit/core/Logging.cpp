// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/core/Logging.h"

// Each macro defines a function that returns its category, which is why lcAudio can be passed as a
// ProgramModule::Category function pointer. QtInfoMsg makes info the lowest level enabled when no
// logging rule names the category.
Q_LOGGING_CATEGORY(lcApp, "kelvane.app", QtInfoMsg)
Q_LOGGING_CATEGORY(lcAudio, "kelvane.audio", QtInfoMsg)
Q_LOGGING_CATEGORY(lcCommands, "kelvane.commands", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDbus, "kelvane.dbus", QtInfoMsg)
Q_LOGGING_CATEGORY(lcEngine, "kelvane.engine", QtInfoMsg)
Q_LOGGING_CATEGORY(lcInput, "kelvane.input", QtInfoMsg)
Q_LOGGING_CATEGORY(lcNotify, "kelvane.notify", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPower, "kelvane.power", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSession, "kelvane.session", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStore, "kelvane.store", QtInfoMsg)
Q_LOGGING_CATEGORY(lcTray, "kelvane.tray", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUpdate, "kelvane.update", QtInfoMsg)
Q_LOGGING_CATEGORY(lcWidget, "kelvane.widget", QtInfoMsg)
