// SPDX-License-Identifier: MIT
#include "window/platform/toolkit_display.h"

#include <QGuiApplication>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#include <QtGui/qguiapplication_platform.h>
#else
#include <qpa/qplatformnativeinterface.h>
#endif

namespace window {

// Every variant of the toolkit's Wayland platform ("wayland", "wayland-egl" ...) is the same connection.
wl_display* ToolkitDisplay() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return nullptr;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#if QT_CONFIG(wayland)
    const auto* wayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>();
    return wayland != nullptr ? wayland->display() : nullptr;
#else
    return nullptr;
#endif
#else
    // Before 6.5 the connection is had only through the platform interface, which holds for the very Qt the
    // program was built against.
    return static_cast<wl_display*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
#endif
}

} // namespace window
