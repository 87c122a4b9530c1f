// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace window {

// The toolkit's own edit menu of an editor, item for item, except that Paste calls `paste` and is offered whenever
// the editor takes text: whether the clipboard holds any is for its owner to say, and asking would hold up the menu.
// The menu is the editor's child, to be shown once.
QMenu* EditMenu(QLineEdit* editor, const std::function<void()>& paste);
QMenu* EditMenu(QPlainTextEdit* box, const std::function<void()>& paste);

} // namespace window
