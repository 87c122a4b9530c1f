// SPDX-License-Identifier: MIT
// The fields' and the result line's edit menu offers what can be done to the text as it stands, and its Delete takes
// away the selection alone.
#include "window/controls/edit_menu.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include <memory>

namespace {

// An item's label without its access key and shortcut.
QString Label(const QAction* action) {
    // What precedes the first tab is the label, and every ampersand in it goes: "Cu&t\tCtrl+X"
    // becomes "Cut".
    return action->text().section(u'\t', 0, 0).remove(u'&');
}

// The menu's items that can be chosen, by their labels.
QStringList Offered(const QMenu& menu) {
    QStringList offered;
    for (const QAction* action : menu.actions()) {
        // A separator counts as enabled too, so without its own check it would add an empty label
        // to the list.
        if (!action->isSeparator() && action->isEnabled()) {
            offered << Label(action);
        }
    }
    return offered;
}

// The first item with this label, whether or not it can be chosen, or null when there is none. The
// tests trigger the result unchecked, so they must ask for a label the menu has.
QAction* Item(const QMenu& menu, const QString& label) {
    for (QAction* action : menu.actions()) {
        if (Label(action) == label) {
            return action;
        }
    }
    return nullptr;
}

// A field or the result line as the player left it: its text, what was typed after it (which can be undone), and
// the selection.
struct Editor {
    // Make hands its editors out as Editor pointers, so they are destroyed through this base.
    virtual ~Editor() = default;
    // The selection is counted in the text as it stands after the typing; with `selected` at 0
    // none is made.
    virtual void Set(const QString& text, const QString& typed, int selectFrom, int selected) = 0;
    virtual QString Text() const = 0;
    // The caller owns the menu. The tests declare it after its editor, so it is destroyed first.
    virtual QMenu* Menu() = 0;
};

struct Field : Editor {
    QLineEdit edit;
    void Set(const QString& text, const QString& typed, int selectFrom, int selected) override {
        // Setting the text clears the undo history, so only the keys that follow can be undone.
        edit.setText(text);
        QTest::keyClicks(&edit, typed);
        if (selected > 0) {
            edit.setSelection(selectFrom, selected);
        }
    }
    QString Text() const override { return edit.text(); }
    QMenu* Menu() override {
        return window::EditMenu(&edit, [] {});
    }
};

struct ResultLine : Editor {
    QPlainTextEdit box;
    void Set(const QString& text, const QString& typed, int selectFrom, int selected) override {
        box.setPlainText(text);
        // Unlike the line edit, the box has its cursor at the start after its text is set; typing
        // would land in front.
        box.moveCursor(QTextCursor::End);
        QTest::keyClicks(&box, typed);
        if (selected > 0) {
            // This cursor is a copy: the first move sets both its ends, the second drags one
            // along, and the box selects nothing until it is given back. From 1 with 2 selected it
            // spans positions 1 to 3.
            QTextCursor cursor = box.textCursor();
            cursor.setPosition(selectFrom);
            cursor.setPosition(selectFrom + selected, QTextCursor::KeepAnchor);
            box.setTextCursor(cursor);
        }
    }
    QString Text() const override { return box.toPlainText(); }
    QMenu* Menu() override {
        return window::EditMenu(&box, [] {});
    }
};

std::unique_ptr<Editor> Make(bool resultLine) {
    if (resultLine) {
        return std::make_unique<ResultLine>();
    }
    return std::make_unique<Field>();
}

} // namespace

// Every test runs on both kinds of editor, each freshly made, so no text or undo history carries
// over from one check to the next.
class EditMenuTest : public QObject {
    Q_OBJECT

private slots:
    void offersWhatTheTextAllows_data() {
        QTest::addColumn<bool>("resultLine");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selectFrom");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("offered");
        struct Case {
            const char* name;
            QString text;
            QString typed;
            int selectFrom;
            int selected;
            QStringList offered;
        };
        // The labels are compared in menu order. "Select All" drops out when there is no text or
        // all of it is already selected.
        const Case cases[] = {
            {"empty", "", "", 0, 0, {"Paste"}},
            {"typed into, nothing selected", "", "12", 0, 0, {"Undo", "Paste", "Select All"}},
            {"text not typed, nothing selected", "123", "", 0, 0, {"Paste", "Select All"}},
            {"part selected", "123", "", 1, 1, {"Cut", "Copy", "Paste", "Delete", "Select All"}},
            {"all selected", "123", "", 0, 3, {"Cut", "Copy", "Paste", "Delete"}},
        };
        for (const bool resultLine : {false, true}) {
            for (const Case& row : cases) {
                QTest::addRow("%s: %s", resultLine ? "result line" : "field", row.name)
                    << resultLine << row.text << row.typed << row.selectFrom << row.selected << row.offered;
            }
        }
    }

    void offersWhatTheTextAllows() {
        QFETCH(bool, resultLine);
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(int, selectFrom);
        QFETCH(int, selected);
        QFETCH(QStringList, offered);
        const std::unique_ptr<Editor> editor = Make(resultLine);
        editor->Set(text, typed, selectFrom, selected);
        const std::unique_ptr<QMenu> menu(editor->Menu());
        QCOMPARE(Offered(*menu), offered);
    }

    // Undone, the typing can be done again.
    void offersRedoOnceUndone() {
        for (const bool resultLine : {false, true}) {
            const std::unique_ptr<Editor> editor = Make(resultLine);
            // Two keystrokes, but a single Undo must take both back.
            editor->Set("", "12", 0, 0);
            const std::unique_ptr<QMenu> first(editor->Menu());
            Item(*first, "Undo")->trigger();
            QCOMPARE(editor->Text(), QString());
            // The first menu was made before the undo, so a new one is asked for. The text is
            // empty again, which rules out "Select All".
            const std::unique_ptr<QMenu> second(editor->Menu());
            QCOMPARE(Offered(*second), (QStringList{"Redo", "Paste"}));
        }
    }

    void deleteTakesTheSelectionAlone() {
        for (const bool resultLine : {false, true}) {
            const std::unique_ptr<Editor> editor = Make(resultLine);
            // Two characters from position 1 are "23", so "145" must remain.
            editor->Set("12345", "", 1, 2);
            const std::unique_ptr<QMenu> menu(editor->Menu());
            Item(*menu, "Delete")->trigger();
            QCOMPARE(editor->Text(), QString("145"));
        }
    }
};

// Creates the QApplication that widgets need, then runs the slots.
QTEST_MAIN(EditMenuTest)
#include "edit_menu_test.moc"
