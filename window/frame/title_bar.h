// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace window {

// A title bar the program draws itself, where the compositor leaves decorations to each program: its icon, its
// title, and only the buttons it is given, less those that do nothing while the window is full screen. The toolkit's
// own drawn title bar offers a maximise button even on a window of fixed size, and a compositor that takes the size of
// a maximised window strictly (Weston) ends the program over it.
class TitleBar : public QWidget {
    Q_OBJECT

public:
    enum class Buttons { CloseOnly, MinimiseAndClose };

    // Makes `window` frameless and gives it this bar across its top, above what its layout holds.
    static void Decorate(QWidget* window, Buttons buttons);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TitleBar(QWidget* window, Buttons buttons);

    QWidget* window_;
    QWidget* minimise_ = nullptr; // none on a box's bar
};

} // namespace window
