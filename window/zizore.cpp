#include "window/zizore.h"

#include "window/background_widget.h"
#include "window/built_in_picture.h"
#include "window/control_table.h"
#include "window/field_events.h"
#include "window/message_box.h"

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
#include <QStyledItemDelegate>

#include <algorithm>
#include <map>

namespace window {
namespace {

using form::CalculatorForm;
using form::Control;

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor ToQColor(form::Colour colour) {
    return {colour.red, colour.green, colour.blue};
}

QColor TintColour(Tint tint) {
    switch (tint) {
    case Tint::Defence:
        return ToQColor(form::kDefenceRed);
    case Tint::Attack:
        return ToQColor(form::kAttackYellow);
    default:
        return ToQColor(form::kResultGreen);
    }
}

// The design's font, or where a machine lacks it the free look-alike that the set-up installs. Asking for the one
// that is there spares the font system a search for a substitute at every start.
QFont ControlFont() {
    QFont font(QFontDatabase::hasFamily("Comic Sans MS") ? "Comic Sans MS" : "Comic Neue");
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
        items.append(FromUtf8(item));
    }
    combo->addItems(items);
    auto* textPart = new QLineEdit(combo);
    textPart->setObjectName(FromUtf8(design.name) + "Text");
    textPart->setCompleter(&unused);
    combo->setLineEdit(textPart);
    // The text part shows exactly what was typed: nothing is completed, added to the list or chosen by it.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setEditText(FromUtf8(design.text));
    // A plain list, drawn with the box's own colours rather than the menu look of the style.
    combo->setItemDelegate(new QStyledItemDelegate(combo));
    combo->setMaxVisibleItems(static_cast<int>(design.items.size())); // every race without scrolling
    return combo;
}

QWidget* CreateControl(const ControlDesign& design, QWidget* parent, QCompleter& unusedCompleter) {
    switch (design.kind) {
    case Kind::Label: {
        auto* label = new QLabel(FromUtf8(design.text), parent);
        label->setAlignment(Qt::AlignCenter);
        return label;
    }
    case Kind::ComboBox:
        return CreateComboBox(design, parent, unusedCompleter);
    case Kind::TextBox: {
        auto* field = new QLineEdit(FromUtf8(design.text), parent);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return field;
    }
    case Kind::ResultBox: {
        auto* result = new QPlainTextEdit(parent);
        result->setTabChangesFocus(true);
        return result;
    }
    case Kind::Button: {
        auto* button = new QPushButton(FromUtf8(design.text), parent);
        button->setAutoDefault(false); // Enter presses no button
        return button;
    }
    }
    return nullptr;
}

const char* ControlName(Control control) {
    switch (control) {
    case Control::txtMaxDps:
        return "txtMaxDps";
    case Control::txtDefClans:
        return "txtDefClans";
    case Control::txtAttClans:
        return "txtAttClans";
    case Control::cboDefRatio:
        return "cboDefRatio";
    case Control::cboAttRatio:
        return "cboAttRatio";
    case Control::cboRaceDef:
        return "cboRaceDef";
    case Control::cboRaceAtt:
        return "cboRaceAtt";
    case Control::TxtResult:
        return "TxtResult";
    }
    return "";
}

struct FieldRoute {
    const char* name;
    FieldEvents::KeyHandler key;
    FieldEvents::LeaveHandler leave;
};

constexpr std::array<FieldRoute, 5> kFieldRoutes = {{
    {"txtMaxDps", &CalculatorForm::txtMaxDps_KeyPress, &CalculatorForm::txtMaxDps_LostFocus},
    {"txtDefClans", &CalculatorForm::txtDefClans_KeyPress, &CalculatorForm::txtDefClans_LostFocus},
    {"txtAttClans", &CalculatorForm::txtAttClans_KeyPress, &CalculatorForm::txtAttClans_LostFocus},
    {"cboDefRatio", &CalculatorForm::cboDefRatio_KeyPress, &CalculatorForm::cboDefRatio_LostFocus},
    {"cboAttRatio", &CalculatorForm::cboAttRatio_KeyPress, &CalculatorForm::cboAttRatio_LostFocus},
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
      fieldEvents_(new FieldEvents(form_, this, MenuShortcuts())) {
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
    Widget(Control::cboDefRatio)->setFocus();
}

ZiZore::~ZiZore() = default;

void ZiZore::CreateControls() {
    background_->setFont(ControlFont()); // every control takes it from here
    std::vector<const ControlDesign*> focusOrder;
    QCompleter unusedCompleter;
    for (const ControlDesign& design : kControls) {
        QWidget* control = CreateControl(design, background_, unusedCompleter);
        control->setObjectName(FromUtf8(design.name));
        control->setGeometry(Pixels(design.left), Pixels(design.top), Pixels(design.width), Pixels(design.height));
        ApplyTint(control, design.kind, design.tint);
        if (!design.toolTip.empty()) {
            control->setToolTip(FromUtf8(design.toolTip));
        }
        control->setAccessibleName(FromUtf8(design.accessibleName.empty() ? design.text : design.accessibleName));
        if (design.kind != Kind::Label) {
            focusOrder.push_back(&design);
        }
    }
    std::sort(focusOrder.begin(), focusOrder.end(),
              [](const ControlDesign* a, const ControlDesign* b) { return a->tabIndex < b->tabIndex; });
    for (std::size_t index = 1; index < focusOrder.size(); ++index) {
        setTabOrder(background_->findChild<QWidget*>(FromUtf8(focusOrder[index - 1]->name)),
                    background_->findChild<QWidget*>(FromUtf8(focusOrder[index]->name)));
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
    connect(Combo("cboRaceDef"), &QComboBox::activated, this, [this] { form_.cboRaceDef_Click(); });
    connect(Combo("cboRaceAtt"), &QComboBox::activated, this, [this] { form_.cboRaceAtt_Click(); });

    for (const FieldRoute& route : kFieldRoutes) {
        fieldEvents_->RouteField(background_->findChild<QWidget*>(route.name), route.key, route.leave);
    }
    fieldEvents_->GuardRaceBox(Combo("cboRaceDef"));
    fieldEvents_->GuardRaceBox(Combo("cboRaceAtt"));
    fieldEvents_->GuardShortcuts(Widget(Control::TxtResult));
}

QWidget* ZiZore::Widget(Control control) const {
    return background_->findChild<QWidget*>(ControlName(control));
}

QComboBox* ZiZore::Combo(const char* name) const {
    return background_->findChild<QComboBox*>(name);
}

std::string ZiZore::Text(Control control) const {
    QWidget* widget = Widget(control);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        return combo->currentText().toStdString();
    }
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        return field->text().toStdString();
    }
    return static_cast<QPlainTextEdit*>(widget)->toPlainText().toStdString();
}

void ZiZore::SetText(Control control, std::string_view text) {
    QWidget* widget = Widget(control);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setEditText(FromUtf8(text));
    } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        field->setText(FromUtf8(text));
    } else {
        static_cast<QPlainTextEdit*>(widget)->setPlainText(FromUtf8(text));
    }
}

form::Colour ZiZore::ForeColor(Control control) const {
    const QColor colour = Widget(control)->palette().color(QPalette::Text);
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

void ZiZore::SetResultColor(form::Colour colour) {
    QWidget* result = Widget(Control::TxtResult);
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

bool ZiZore::LoadPicture(const std::filesystem::path& file) {
    QPixmap picture;
    if (!picture.load(QString::fromStdU16String(file.u16string()))) {
        return false;
    }
    background_->SetPicture(picture);
    return true;
}

std::filesystem::path ZiZore::ProgramDirectory() const {
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdU16String());
}

void ZiZore::End() {
    close();
}

} // namespace window
