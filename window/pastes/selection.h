// SPDX-License-Identifier: MIT
#pragma once

namespace window {

// Which of the desktop's two selections a paste takes: the clipboard of Copy and Paste, or the primary selection
// that selecting text sets and the middle button pastes.
enum class Selection { Clipboard, Primary };

} // namespace window
