// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QComboBox;

namespace window {

// Keeps the wheel from turning a closed box the player is not working in: a box turns only while it has the
// focus, and the wheel gives no box the focus.
class WheelGuard : public QObject {
    Q_OBJECT

public:
    explicit WheelGuard(QObject* parent);

    void Guard(QComboBox* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace window
