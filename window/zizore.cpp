// SPDX-License-Identifier: MIT
#include "window/zizore.h"

#include "window/background_widget.h"
#include "window/built_in_picture.h"
#include "window/control_table.h"
#include "window/field_events.h"
#include "window/message_box.h"
#include "window/picture_file.h"
#include "window/result_box.h"
#include "window/whole_picture.h"

#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <map>
#include <utility>
#include <variant>

namespace window {
namespace {

using form::CalculatorForm;
using form::Control;

QColor ToQColor(form::Colour colour) {
    return {colour.red, colour.green, colour.blue};
}

// The defending side is red, the attacking side yellow, and the result line green until the first result.
QColor TintColour(Tint tint) {
    switch (tint) {
    case Tint::Defence:
        return {255, 0, 0};
    case Tint::Attack:
        return {255, 255, 0};
    default:
        return {0, 255, 0};
    }
}

// Whether the machine has the family itself, under its own name (and a foundry's, where two foundries make it).
// Unlike QFontDatabase::hasFamily this asks the font system for no aliases, which would cost every start about a
// million instructions for an answer that is not wanted: an alias is some other font.
bool HasFamily(const QString& family) {
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(), [&family](const QString& known) {
        return known.compare(family, Qt::CaseInsensitive) == 0 || known.startsWith(family + " [", Qt::CaseInsensitive);
    });
}

// The design's font, or where a machine lacks it the free look-alike that the set-up installs. Asking for the one
// that is there spares the font system a search for a substitute at every start.
QFont ControlFont() {
    QFont font(HasFamily("Comic Sans MS") ? "Comic Sans MS" : "Comic Neue");
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

// Text in its side's colour on black; buttons keep the system's look. Editors keep a grey frame so that
// they stand out from the black picture behind them.
void ApplyTint(QWidget* widget, Kind kind, Tint tint) {
    if (tint == Tint::System) {
        return;
    }
    const QColor text = TintColour(tint);
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, text);
    }
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Button, QColor(24, 24, 24));
    palette.setColor(QPalette::Window, kind == Kind::Label ? QColor(Qt::black) : QColor(120, 120, 120));
    palette.setColor(QPalette::Highlight, text.darker(250));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(kind == Kind::Label);
}

// An editable box makes a completer of its own unless its text part already has one. The boxes must complete
// nothing, so each borrows `unused` while it is set up and then drops it, which spares start-up four completers.
QComboBox* CreateComboBox(const ControlDesign& design, QWidget* parent, QCompleter& unused) {
    auto* combo = new QComboBox(parent);
    QStringList items;
    for (const std::string_view item : design.items) {
        items.append(QString::fromUtf8(item));
    }
    combo->addItems(items);
    auto* textPart = new QLineEdit(combo);
    textPart->setObjectName(QString::fromUtf8(design.name) + "Text");
    textPart->setCompleter(&unused);
    combo->setLineEdit(textPart);
    // The text part shows exactly what was typed: nothing is completed, added to the list or chosen by it, not
    // even the entry that matches the typed text once editing ends, which Qt would choose.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    QObject::disconnect(textPart, &QLineEdit::editingFinished, combo, nullptr);
    // A prompt is no entry of the list, so that the first step down the list chooses its first entry.
    const QString text = QString::fromUtf8(design.text);
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    combo->setEditText(text);
    // The style draws an editable box's list plainly, in the box's colours; the list is made when first opened.
    combo->setMaxVisibleItems(static_cast<int>(design.items.size())); // every race without scrolling
    return combo;
}

QLineEdit* CreateTextBox(const ControlDesign& design, QWidget* parent) {
    auto* field = new QLineEdit(QString::fromUtf8(design.text), parent);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return field;
}

QWidget* CreatePlainControl(const ControlDesign& design, QWidget* parent) {
    if (design.kind == Kind::Button) {
        return new QPushButton(QString::fromUtf8(design.text), parent);
    }
    auto* label = new QLabel(QString::fromUtf8(design.text), parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// What a screen reader says of a control. Qt names a combo box after its text on Linux, so a box's text part
// carries the name as well.
void Describe(QWidget* control, const ControlDesign& design) {
    const QString name = QString::fromUtf8(design.accessibleName.empty() ? design.text : design.accessibleName);
    const QString description = QString::fromUtf8(design.toolTip);
    control->setAccessibleName(name);
    control->setAccessibleDescription(description);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->lineEdit()->setAccessibleName(name);
        combo->lineEdit()->setAccessibleDescription(description);
    }
}

QWidget* AsWidget(const ZiZore::FormWidget& widget) {
    return std::visit([](auto* typed) -> QWidget* { return typed; }, widget);
}

// The line editor that takes a field's typing: the field itself, or a box's text part.
QLineEdit* TextPart(const ZiZore::FormWidget& widget) {
    if (auto* const* combo = std::get_if<QComboBox*>(&widget)) {
        return (*combo)->lineEdit();
    }
    return std::get<QLineEdit*>(widget);
}

template <typename... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
template <typename... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>; // clang 14 deduces no aggregate's arguments by itself

struct FieldRoute {
    Control field;
    FieldEvents::KeyHandler key;
    FieldEvents::LeaveHandler leave;
};

constexpr std::array<FieldRoute, 5> kFieldRoutes = {{
    {Control::txtMaxDps, &CalculatorForm::txtMaxDps_KeyPress, &CalculatorForm::txtMaxDps_LostFocus},
    {Control::txtDefClans, &CalculatorForm::txtDefClans_KeyPress, &CalculatorForm::txtDefClans_LostFocus},
    {Control::txtAttClans, &CalculatorForm::txtAttClans_KeyPress, &CalculatorForm::txtAttClans_LostFocus},
    {Control::cboDefRatio, &CalculatorForm::cboDefRatio_KeyPress, &CalculatorForm::cboDefRatio_LostFocus},
    {Control::cboAttRatio, &CalculatorForm::cboAttRatio_KeyPress, &CalculatorForm::cboAttRatio_LostFocus},
}};

struct MenuItem {
    const char* menu;
    const char* name;
    const char* text;
    QKeyCombination shortcut;
    void (CalculatorForm::*handler)();
};

const std::array<MenuItem, 4> kMenuItems = {{
    {"File", "Background_Toggle", "&Background On\\Off", Qt::CTRL | Qt::Key_B,
     &CalculatorForm::Background_Toggle_Click},
    {"File", "Exit", "&Exit", Qt::CTRL | Qt::Key_E, &CalculatorForm::Exit_Click},
    {"Help", "Howto", "How to use the MRB", Qt::CTRL | Qt::Key_H, &CalculatorForm::Howto_Click},
    {"Help", "About", "&About", Qt::CTRL | Qt::Key_A, &CalculatorForm::About_Click},
}};

QList<QKeySequence> MenuShortcuts() {
    QList<QKeySequence> shortcuts;
    for (const MenuItem& item : kMenuItems) {
        shortcuts.append(QKeySequence(item.shortcut));
    }
    return shortcuts;
}

} // namespace

ZiZore::ZiZore(QWidget* parent)
    : QMainWindow(parent), background_(new BackgroundWidget(this)),
      fieldEvents_(std::make_unique<FieldEvents>(form_, this, MenuShortcuts())) {
    setObjectName("ZiZore");
    setWindowTitle("STQY Mirebolt");
    setWindowIcon(QPixmap::fromImage(BuiltInPicture(":/icon.bmp")));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    background_->setFixedSize(kClientWidth, kClientHeight);
    background_->SetPicture(QPixmap::fromImage(BuiltInPicture(":/background.bmp")));
    setCentralWidget(background_);
    layout()->setSizeConstraint(QLayout::SetFixedSize); // the user cannot resize it

    CreateControls();
    CreateMenus();
    ConnectHandlers();
    form_.Form_Load();
    AsWidget(Widget(Control::cboDefRatio))->setFocus();
}

ZiZore::~ZiZore() = default;

QWidget* ZiZore::CreateControl(const ControlDesign& design, QCompleter& unusedCompleter) {
    FormWidget widget;
    switch (design.kind) {
    case Kind::ComboBox:
        widget = CreateComboBox(design, background_, unusedCompleter);
        break;
    case Kind::TextBox:
        widget = CreateTextBox(design, background_);
        break;
    case Kind::ResultBox:
        widget = new ResultBox(background_);
        break;
    default:
        return CreatePlainControl(design, background_);
    }
    if (design.control.has_value()) {
        controls_[static_cast<std::size_t>(*design.control)] = widget;
    }
    return AsWidget(widget);
}

void ZiZore::CreateControls() {
    background_->setFont(ControlFont()); // every control takes it from here
    std::vector<std::pair<int, QWidget*>> focusOrder;
    std::vector<std::pair<QLabel*, Control>> labels;
    QCompleter unusedCompleter;
    for (const ControlDesign& design : kControls) {
        QWidget* control = CreateControl(design, unusedCompleter);
        control->setObjectName(QString::fromUtf8(design.name));
        control->setGeometry(Pixels(design.left), Pixels(design.top), Pixels(design.width), Pixels(design.height));
        ApplyTint(control, design.kind, design.tint);
        if (!design.toolTip.empty()) {
            control->setToolTip(QString::fromUtf8(design.toolTip));
        }
        Describe(control, design);
        if (auto* label = qobject_cast<QLabel*>(control); label != nullptr && design.labels.has_value()) {
            labels.emplace_back(label, *design.labels);
        }
        if (design.kind != Kind::Label) {
            focusOrder.emplace_back(design.tabIndex, control);
        }
    }
    // Screen readers name a field after the label it is the buddy of; the label tells which side's it is.
    for (const auto& [label, field] : labels) {
        QWidget* named = AsWidget(Widget(field));
        label->setBuddy(named);
        label->setAccessibleName(named->accessibleName());
    }
    std::sort(focusOrder.begin(), focusOrder.end());
    for (std::size_t index = 1; index < focusOrder.size(); ++index) {
        setTabOrder(focusOrder[index - 1].second, focusOrder[index].second);
    }
}

void ZiZore::CreateMenus() {
    std::map<QString, QMenu*> menus;
    for (const MenuItem& item : kMenuItems) {
        QMenu*& menu = menus[item.menu];
        if (menu == nullptr) {
            menu = menuBar()->addMenu(item.menu);
            menu->setObjectName(item.menu);
        }
        QAction* action = menu->addAction(item.text);
        action->setObjectName(item.name);
        action->setShortcut(QKeySequence(item.shortcut));
        connect(action, &QAction::triggered, this, [this, handler = item.handler] { (form_.*handler)(); });
    }
}

void ZiZore::ConnectHandlers() {
    const auto button = [this](const char* name) { return background_->findChild<QPushButton*>(name); };
    connect(button("cmdResult"), &QPushButton::clicked, this, [this] { form_.cmdResult_Click(); });
    connect(button("cmdAttReq"), &QPushButton::clicked, this, [this] { form_.cmdAttReq_Click(); });
    connect(button("cmdExit"), &QPushButton::clicked, this, [this] { form_.cmdExit_Click(); });
    connect(std::get<QComboBox*>(Widget(Control::cboRaceDef)), &QComboBox::activated, this,
            [this] { form_.cboRaceDef_Click(); });
    connect(std::get<QComboBox*>(Widget(Control::cboRaceAtt)), &QComboBox::activated, this,
            [this] { form_.cboRaceAtt_Click(); });

    for (const FieldRoute& route : kFieldRoutes) {
        fieldEvents_->RouteField(AsWidget(Widget(route.field)), TextPart(Widget(route.field)), route.key, route.leave);
    }
    for (const Control box : {Control::cboRaceDef, Control::cboRaceAtt, Control::cboDefRatio, Control::cboAttRatio}) {
        fieldEvents_->GuardWheel(std::get<QComboBox*>(Widget(box)));
    }
    fieldEvents_->GuardShortcuts(AsWidget(Widget(Control::TxtResult)));
}

const ZiZore::FormWidget& ZiZore::Widget(Control control) const {
    return controls_[static_cast<std::size_t>(control)];
}

std::string ZiZore::Text(Control control) const {
    const QString text = std::visit(Overloaded{
                                        [](const QComboBox* combo) { return combo->currentText(); },
                                        [](const QLineEdit* field) { return field->text(); },
                                        [](const QPlainTextEdit* result) { return result->toPlainText(); },
                                    },
                                    Widget(control));
    return text.toStdString();
}

void ZiZore::SetText(Control control, std::string_view text) {
    const QString written = QString::fromUtf8(text);
    std::visit(Overloaded{
                   [&written](QComboBox* combo) { combo->setEditText(written); },
                   [&written](QLineEdit* field) { field->setText(written); },
                   [&written](QPlainTextEdit* result) { result->setPlainText(written); },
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
    return ShowMessageBox(this, text, style, title);
}

void ZiZore::ClearPicture() {
    background_->SetPicture(QPixmap());
}

// Read afresh at every switch-on: a file changed since, even to the same size and time, shows as it is now.
bool ZiZore::LoadPicture(const std::filesystem::path& file) {
    const std::optional<QByteArray> bytes = ReadPictureFile(file);
    if (!bytes.has_value()) {
        return false;
    }
    const QImage picture = DecodeWholePicture(*bytes);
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
