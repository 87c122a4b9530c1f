// SPDX-License-Identifier: MIT
#include "window/platform/wayland_module_loader.h"

#include "window/platform/toolkit_display.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace window {

// A loaded module stays loaded until the program ends, whatever becomes of the QLibrary that loaded it.
const wayland::Module* LoadWaylandModule() {
    if (ToolkitDisplay() == nullptr) {
        return nullptr;
    }
    QLibrary module(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(WaylandModuleFile())));
    const auto entry = reinterpret_cast<wayland::EntryPoint>(module.resolve(wayland::kEntryPoint));
    return entry != nullptr ? entry() : nullptr;
}

const char* WaylandModuleFile() {
    return MIREBOLT_WAYLAND_MODULE;
}

} // namespace window
