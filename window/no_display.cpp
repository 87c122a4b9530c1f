// SPDX-License-Identifier: MIT
#include "window/no_display.h"

#include <QLatin1StringView>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace window {
namespace {

// A message handler is a plain function: what it needs to know lives here, for the program's first moments only.
QtMessageHandler toolkitHandler = nullptr;
bool connectionFailed = false;

QLatin1StringView CategoryOf(const QMessageLogContext& context) {
    return QLatin1StringView(context.category != nullptr ? context.category : "");
}

// The platform plugins' own words when they reach no display server (X11, Wayland).
bool IsConnectionFailure(const QMessageLogContext& context, const QString& message) {
    return (CategoryOf(context) == QLatin1StringView("qt.qpa.xcb") &&
            message.contains(QLatin1StringView("could not connect"))) ||
           message.startsWith(QLatin1StringView("Failed to create wl_display"));
}

// What the toolkit says next about the plugin that therefore could not start.
bool IsPluginGivenUp(const QMessageLogContext& context, const QString& message) {
    return CategoryOf(context) == QLatin1StringView("qt.qpa.plugin") &&
           message.startsWith(QLatin1StringView("Could not load the Qt platform plugin"));
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (IsConnectionFailure(context, message)) {
        connectionFailed = true;
        return;
    }
    if (connectionFailed && IsPluginGivenUp(context, message)) {
        return;
    }
    // Any other failure to start the platform (a plugin that cannot load, say) keeps the toolkit's own words.
    if (type == QtFatalMsg && connectionFailed) {
        std::fputs("mirebolt: no display was found to show the window on; where there is none, start it on a virtual "
                   "display: xvfb-run mirebolt\n",
                   stderr);
        std::_Exit(kNoDisplay);
    }
    toolkitHandler(type, context, message);
}

} // namespace

void SayWhenThereIsNoDisplay() {
    toolkitHandler = qInstallMessageHandler(Handle);
}

void DisplayFound() {
    qInstallMessageHandler(toolkitHandler);
}

} // namespace window
