// SPDX-License-Identifier: MIT
#include "window/zizore.h"

#include "window/controls/accessibility.h"
#include "window/controls/control_colours.h"
#include "window/controls/control_factory.h"
#include "window/controls/control_font.h"
#include "window/controls/control_routes.h"
#include "window/controls/control_table.h"
#include "window/controls/menus.h"
#include "window/frame/decorations.h"
#include "window/frame/kept_input.h"
#include "window/frame/latin_keys.h"
#include "window/frame/message_box.h"
#include "window/frame/title_bar.h"
#include "window/pictures/background_widget.h"
#include "window/pictures/built_in_picture.h"
#include "window/pictures/picture_loader.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace window {
namespace {

using form::Control;

QColor ToQColor(form::Colour colour) {
    return {colour.red, colour.green, colour.blue};
}

template <typename... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
template <typename... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>; // clang 14 deduces no aggregate's arguments by itself

} // namespace

ZiZore::ZiZore(QWidget* parent)
    : QMainWindow(parent), background_(new BackgroundWidget(this)),
      keptInput_(new KeptInput(this, std::bind_front(&ZiZore::MenuItemOfKeys, this))),
      pictures_(std::make_unique<PictureLoader>()), routes_(std::make_unique<ControlRoutes>(form_, *this, this)) {
    setObjectName("ZiZore");
    setWindowTitle("STQY Mirebolt");
    setWindowIcon(QPixmap::fromImage(BuiltInPicture(":/icon.bmp")));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // On Windows, a fixed single border: the sizing frame of a normal window would offer a resize that the fixed
    // size then refuses.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    background_->setFixedSize(kClientWidth, kClientHeight);
    background_->SetPicture(QPixmap::fromImage(BuiltInPicture(":/background.bmp")));
    setCentralWidget(background_);
    layout()->setSizeConstraint(QLayout::SetFixedSize); // the user cannot resize it

    CreateControls();
    CreateMenus(menuBar(), form_);
    new LatinKeys(this, std::bind_front(&ZiZore::MenuItemOfKeys, this));
    menuBar()->setMaximumWidth(kClientWidth); // also in a window that a window manager has made wider
    form_.Form_Load();
    AsWidget(Widget(Control::cboDefRatio))->setFocus();
    if (CompositorLeavesDecorations()) {
        TitleBar::Decorate(this, TitleBar::Buttons::MinimiseAndClose);
    }
}

ZiZore::~ZiZore() = default;

QAction* ZiZore::MenuItemOfKeys(const QKeySequence& keys) const {
    return MenuItemOf(menuBar(), keys);
}

// Some window managers enlarge even a window of fixed size, when maximising it: what lies beyond the design is
// black, as the picture's surroundings are.
void ZiZore::paintEvent(QPaintEvent* event) {
    QPainter(this).fillRect(event->rect(), Qt::black);
}

// Back from a maximised or full-screen state, the window takes its own size again, should the window manager
// leave it enlarged. In the normal state a window manager's size is left alone: insisting could go back and forth.
void ZiZore::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    if ((before & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0 && windowState() == Qt::WindowNoState) {
        QTimer::singleShot(0, this, [this] { resize(minimumSize()); });
    }
}

// Each control is made, placed, coloured, described and connected from its row of the design.
void ZiZore::CreateControls() {
    background_->setFont(ControlFont()); // every control takes it from here
    std::vector<std::pair<int, QWidget*>> focusOrder;
    std::vector<std::pair<QLabel*, Control>> labels;
    QCompleter unusedCompleter;
    for (const ControlDesign& design : kControls) {
        const auto [control, formWidget] = MakeControl(design, background_, unusedCompleter);
        if (formWidget.has_value()) {
            controls_[static_cast<std::size_t>(*design.control)] = *formWidget;
        }
        control->setObjectName(QString::fromUtf8(design.name));
        control->setGeometry(Pixels(design.left), Pixels(design.top), Pixels(design.width), Pixels(design.height));
        ApplyTint(control, design.kind, design.tint);
        if (!design.toolTip.empty()) {
            control->setToolTip(QString::fromUtf8(design.toolTip));
        }
        Describe(control, design);
        routes_->Connect(design, control);
        if (auto* label = qobject_cast<QLabel*>(control); label != nullptr && design.labelFor.has_value()) {
            labels.emplace_back(label, *design.labelFor);
        }
        if (design.kind != Kind::Label) {
            focusOrder.emplace_back(design.tabIndex, control);
        }
    }
    for (const auto& [label, field] : labels) {
        NameByLabel(label, AsWidget(Widget(field)));
    }
    std::sort(focusOrder.begin(), focusOrder.end());
    for (std::size_t index = 1; index < focusOrder.size(); ++index) {
        setTabOrder(focusOrder[index - 1].second, focusOrder[index].second);
    }
}

const FormWidget& ZiZore::Widget(Control control) const {
    return controls_[static_cast<std::size_t>(control)];
}

std::string ZiZore::Text(Control control) const {
    const QString text = std::visit(Overloaded{
                                        [](const QComboBox* combo) { return combo->currentText(); },
                                        [](const QLineEdit* field) { return field->text(); },
                                        [](const ResultBox* result) { return result->toPlainText(); },
                                    },
                                    Widget(control));
    return text.toStdString();
}

void ZiZore::SetText(Control control, std::string_view text) {
    const QString written = QString::fromUtf8(text);
    std::visit(Overloaded{
                   [&written](QComboBox* combo) { combo->setEditText(written); },
                   [&written](QLineEdit* field) { field->setText(written); },
                   [&written](ResultBox* result) { result->ShowWritten(written); },
               },
               Widget(control));
}

form::Colour ZiZore::ForeColor(Control control) const {
    const QColor colour = AsWidget(Widget(control))->palette().color(QPalette::Text);
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

void ZiZore::SetResultColor(form::Colour colour) {
    QWidget* result = AsWidget(Widget(Control::TxtResult));
    QPalette palette = result->palette();
    palette.setColor(QPalette::Text, ToQColor(colour));
    result->setPalette(palette);
}

std::string ZiZore::Tag() const {
    return tag_;
}

void ZiZore::SetTag(std::string_view tag) {
    tag_ = std::string(tag);
}

int ZiZore::MsgBox(std::string_view text, int style, std::string_view title) {
    const int answer = ShowMessageBox(this, text, style, title);
    keptInput_->HandOn(); // what the player did while a read was awaited, if anything
    return answer;
}

void ZiZore::ClearPicture() {
    background_->SetPicture(QPixmap());
}

// Read afresh at every switch-on: a file changed since, even to the same size and time, shows as it is now.
bool ZiZore::LoadPicture(const std::filesystem::path& file) {
    keptInput_->StartKeeping();
    const QImage picture = pictures_->Load(file, QSize(kClientWidth, kClientHeight));
    keptInput_->StopKeeping();
    QTimer::singleShot(0, keptInput_, &KeptInput::HandOn); // once the command has ended, unless a box is up then
    if (picture.isNull()) {
        return false;
    }
    background_->SetPicture(QPixmap::fromImage(picture));
    return true;
}

// The folder as the file system names it: on Linux its bytes need not be UTF-8, and a detour through QString
// would lose those that are not.
std::filesystem::path ZiZore::ProgramDirectory() const {
#ifdef Q_OS_LINUX
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
#else
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdU16String());
#endif
}

void ZiZore::End() {
    close();
}

} // namespace window
