// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

class QWidget;

namespace window {

// Shows a modal message box of the given style over the window and waits until it is closed; returns the
// button that closed it.
int ShowMessageBox(QWidget* parent, std::string_view text, int style, std::string_view title);

} // namespace window
