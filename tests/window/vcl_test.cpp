// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/error_box_recorder.hpp"
#include "tests/window/gui_test_support.hpp"
#include "vcl/application.hpp"
#include "vcl/controls.hpp"
#include "vcl/exception.hpp"
#include "vcl/timer.hpp"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Memo text

TEST(Memo, AppendEndsEveryLineWithALineBreak) {
    // Of the three lines appended, one is empty, and the result is "first\n\nthird\n": each line,
    // the empty one too, gets its own break, so the text ends in a break and the empty line shows
    // as two breaks in a row.
    vcl::TMemo memo;
    memo.Lines().Append("first");
    memo.Lines().Append("");
    memo.Lines().Append("third");
    EXPECT_EQ(memo.toPlainText(), "first\n\nthird\n");
    EXPECT_TRUE(memo.textCursor().atEnd());
}

TEST(Memo, ClearEmptiesTheTextAndAppendStartsAfresh) {
    vcl::TMemo memo;
    memo.Lines().Append("old");
    // Clear must leave no trailing break or leftover line behind, so the next Append yields
    // exactly "new\n" with nothing in front of it.
    memo.Lines().Clear();
    EXPECT_EQ(memo.toPlainText(), "");
    memo.Lines().Append("new");
    EXPECT_EQ(memo.toPlainText(), "new\n");
}

// Each case puts the user's cursor somewhere other than the end, or selects up to the end, before
// the third Append; all three must end with the cursor at the end, nothing selected, and text
// unaffected by where the cursor stood.
TEST(Memo, AppendLeavesTheInsertionPointAtTheEndWithNothingSelected) {
    const struct {
        const char* name;
        QTextCursor::MoveOperation move;
        QTextCursor::MoveMode mode;
    } cases[] = {
        {"at the start", QTextCursor::Start, QTextCursor::MoveAnchor},
        {"at the end", QTextCursor::End, QTextCursor::MoveAnchor},
        {"selecting up to the end", QTextCursor::End, QTextCursor::KeepAnchor},
    };
    for (const auto& c : cases) {
        vcl::TMemo memo;
        memo.Lines().Append("first");
        memo.Lines().Append("second");
        QTextCursor cursor = memo.textCursor();
        // Every case first moves to Start, so each begins from the same place and the "selecting
        // up to the end" case selects the whole text.
        cursor.movePosition(QTextCursor::Start);
        cursor.movePosition(c.move, c.mode);
        memo.setTextCursor(cursor);
        memo.Lines().Append("third");
        EXPECT_TRUE(memo.textCursor().atEnd()) << c.name;
        EXPECT_FALSE(memo.textCursor().hasSelection()) << c.name;
        EXPECT_EQ(memo.toPlainText(), "first\nsecond\nthird\n") << c.name;
    }
}

// Read-only here holds back only the user's typing; Lines().Append is expected to write all the
// same.
TEST(Memo, AppendingToAReadOnlyMemoStillWrites) {
    vcl::TMemo memo;
    memo.setReadOnly(true);
    memo.Lines().Append("verse");
    EXPECT_EQ(memo.toPlainText(), "verse\n");
}

// A memo is given its face, its height and its style one at a time, as a stored layout gives
// them, before it is first shown; its text must be laid out in the font it ends with, and must
// follow any change made once it is shown.
TEST(Memo, TextIsInTheFontTheMemoIsShownWithAndFollowsLaterChanges) {
    // Size and boldness are set in two separate steps before the memo is shown, and the document's
    // default font, the one its text is laid out in, must equal the final face rather than an
    // earlier one.
    vcl::TMemo memo;
    memo.Lines().Append("verse");
    QFont face = memo.font();
    face.setPixelSize(27);
    memo.setFont(face);
    face.setBold(true);
    memo.setFont(face);
    memo.resize(300, 100);
    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    EXPECT_EQ(memo.document()->defaultFont(), face) << "when shown";
    face.setPixelSize(13);
    face.setItalic(true);
    memo.setFont(face);
    EXPECT_EQ(memo.document()->defaultFont(), face) << "after a change while shown";
    // Hidden again and then changed, the font must still reach the document, so following the
    // widget's font cannot depend on the memo being shown.
    memo.hide();
    face.setPixelSize(19);
    memo.setFont(face);
    EXPECT_EQ(memo.document()->defaultFont(), face) << "after a change while hidden again";
}

// Keys on a button

TEST(Button, ReturnAndEnterClickAtOnceAndNeverLater) {
    // Return and keypad Enter are separate keys; each gets a fresh button so that a count from one
    // key never carries over to the other.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        vcl::TButton button;
        QSignalSpy clicks(&button, &vcl::TButton::OnClick);
        QTest::keyClick(&button, key);
        EXPECT_EQ(clicks.count(), 1) << "key " << key;
        // Hidden by the next event, as "Random Cut Sonnet" hides the page buttons: no late click.
        button.SetVisible(false);
        // The 250 ms wait gives any delayed or queued click time to arrive; the count must still
        // be one, so the single click is the one delivered during keyClick.
        QTest::qWait(250);
        EXPECT_EQ(clicks.count(), 1) << "key " << key;
    }
}

// A focused button hidden, as the timer's cut sonnet hides the page buttons

TEST(Button, HiddenWhileFocusedItLeavesTheFocusWithTheWindow) {
    vcl::TForm form;
    auto* const first = new vcl::TButton(&form);
    auto* const second = new vcl::TButton(&form);
    first->setGeometry(0, 0, 80, 25);
    second->setGeometry(0, 30, 80, 25);
    form.resize(100, 60);
    form.show();
    // Focus is read through QApplication::focusWidget, so the form is made the active window and
    // that is awaited before the first button takes focus.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    first->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), first);
    QSignalSpy firstClicks(first, &vcl::TButton::OnClick);
    QSignalSpy secondClicks(second, &vcl::TButton::OnClick);

    // Hiding the focused button must leave focus on the form itself, not pass it to the second
    // button, so the Return presses below reach the form and press no button.
    first->SetVisible(false);
    EXPECT_EQ(QApplication::focusWidget(), &form) << "not handed on to the next button";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Showing the button again must not take the focus back from the form.
    first->SetVisible(true);
    EXPECT_EQ(QApplication::focusWidget(), &form) << "showing the button gives it no focus";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(firstClicks.count() + secondClicks.count(), 0) << "Return pressed a button";

    // Tab from the form must focus the first button again, so the focus chain still works after
    // the hide.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), first) << "Tab picks a control again";
}

// The error box's text and title

TEST(ErrorBox, FullStopIsAddedAfterCharactersAboveTheFullStop) {
    // The cases trace the rule: a full stop is added only when the last character's code lies
    // above that of '.', so '!', ')' and '-' add none, digits, '?', '/' and letters add one, a
    // message already ending in '.' is left alone, and an empty message stays empty.
    const struct {
        QString message;
        QString text;
    } cases[] = {
        {"", ""},
        {"Not enough timers available", "Not enough timers available."},
        {"Already a sentence.", "Already a sentence."},
        {"Stop!", "Stop!"},                       // '!' lies below '.'
        {"Closed (for now)", "Closed (for now)"}, // so does ')'
        {"Range 1-10", "Range 1-10."},            // digits lie above
        {"Trailing dash -", "Trailing dash -"},   // '-' lies below
        {"Question?", "Question?."},              // '?' lies above
        {"Slash/", "Slash/."},                    // '/' is the next code after '.'
        {"Ein Fehler: Größe", "Ein Fehler: Größe."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vcl::ErrorBoxText(c.message), c.text) << c.message.toStdString();
    }
}

TEST(ErrorBox, TitleComesFromTheProgramFileName) {
    // The cases trace the rule: take the file's base name, cut it at its first dot, keep its first
    // character as it is and lower-case the rest; a dot in a folder name such as "v1.2" is
    // ignored, and a name that starts with a dot gives an empty title.
    const struct {
        QString programFile;
        QString title;
    } cases[] = {
        {"/usr/local/bin/loomsong", "loomsong"},
        {"/opt/LOOMSONG.EXE", "Loomsong"},
        {"/home/reader/Sonnets.Book.app", "Sonnets"},
        {"/builds/v1.2/LoomSong", "Loomsong"},
        {"relative/lOOM", "loom"},
        {"bare", "bare"},
        {"/trailing/.hidden", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vcl::TitleFromProgramFile(c.programFile), c.title) << c.programFile.toStdString();
    }
}

TEST(ErrorBox, ShowExceptionPassesTitleAndTextToTheBox) {
    // The expected title is computed from the running test program's own path, so the box's title
    // comes from the executable's file name and not from a fixed string.
    const ErrorBoxRecorder recorder;
    vcl::Application->ShowException(vcl::Exception("The loom jammed"));
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].title,
              vcl::TitleFromProgramFile(QCoreApplication::applicationFilePath()));
    EXPECT_EQ(recorder.boxes[0].text, "The loom jammed.");
}

TEST(ErrorBox, StandardBoxIsAModalStopBoxWithOk) {
    struct Seen {
        bool modal = false;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        std::set<QMessageBox::StandardButton> buttons;
    };
    std::optional<Seen> seen;
    // ShowException does not return until the box is closed, so a zero-delay timer fires inside
    // the box's own loop, records what it sees and clicks Ok to end that loop; if no modal box is
    // up, seen stays empty and the assertion below fails.
    QTimer::singleShot(0, [&seen] {
        auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        // The button set starts empty and is filled from every button on the box, so an extra
        // button beyond Ok would show up in the set comparison.
        seen = Seen{box->isModal(), box->icon(), box->windowTitle(), box->text(), {}};
        for (QAbstractButton* const button : box->buttons()) {
            seen->buttons.insert(box->standardButton(button));
        }
        box->button(QMessageBox::Ok)->click();
    });
    vcl::Application->ShowException(vcl::Exception("Out of thread"));
    ASSERT_TRUE(seen.has_value()) << "no modal message box was open";
    EXPECT_TRUE(seen->modal);
    EXPECT_EQ(seen->icon, QMessageBox::Critical);
    EXPECT_EQ(seen->title, vcl::Application->Title());
    EXPECT_EQ(seen->text, "Out of thread.");
    EXPECT_EQ(seen->buttons, std::set<QMessageBox::StandardButton>{QMessageBox::Ok});
}

// Exceptions raised while an event is handled

TEST(MessageLoop, ExceptionInAClickHandlerIsShownAndTheProgramGoesOn) {
    // The handler throws a vcl::Exception on the first click and a std::runtime_error on the
    // second; both must be caught by the message loop and shown as a box, and the second click
    // reaching the handler proves the program went on after the first.
    const ErrorBoxRecorder recorder;
    vcl::TButton button;
    button.resize(80, 25);
    button.show();
    int clicks = 0;
    QObject::connect(&button, &vcl::TButton::OnClick, [&clicks](vcl::TObject*) {
        if (++clicks == 1) {
            throw vcl::Exception("First click fails");
        }
        throw std::runtime_error("not one of ours");
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_EQ(recorder.boxes[0].text, "First click fails.");
    EXPECT_EQ(recorder.boxes[1].text, "") << "any other exception shows an empty box";
}

TEST(MessageLoop, ExceptionFromAnyEventIsShown) {
    // The throw comes from event() itself, outside any control's handler; sendEvent must still
    // return false and show one box holding the message with its full stop.
    class Faulty : public QObject {
    public:
        bool event(QEvent*) override { throw vcl::Exception("Bad event"); }
    };
    const ErrorBoxRecorder recorder;
    Faulty faulty;
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&faulty, &event));
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, "Bad event.");
}

// The memo's click

// A memo that counts the payloads it makes of its selection; every drag of its text needs one.
class WatchedMemo : public vcl::TMemo {
public:
    // The counter is mutable because createMimeDataFromSelection is const; it stays zero unless a
    // drag of the text began.
    mutable int payloads = 0;

protected:
    QMimeData* createMimeDataFromSelection() const override {
        ++payloads;
        return vcl::TMemo::createMimeDataFromSelection();
    }
};

class MemoClick : public testing::Test {
protected:
    MemoClick() {
        // Each test starts with a sized, exposed memo, so that mouse points such as inside (20,
        // 20) land on its text pane.
        memo.resize(200, 100);
        memo.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&memo));
    }

    // The mouse events are sent to the viewport, the pane inside the scroll area where the text is
    // drawn, rather than to the memo widget around it.
    QWidget* Surface() { return memo.viewport(); }

    // A move with the left button held, as a real mouse reports it.
    void DragTo(QPoint position) {
        // NoButton as the changing button with LeftButton held is how a real move with the button
        // down is reported: a move changes no button, it only carries the ones held.
        QMouseEvent move(QEvent::MouseMove, position, Surface()->mapToGlobal(position),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Surface(), &move);
    }

    // Where the given character of the text stands, in the pane's coordinates.
    QPoint OnCharacter(int position) {
        QTextCursor at(memo.document());
        at.setPosition(position);
        // The centre of the cursor rectangle is the gap before the character, and two pixels to
        // the right puts the point on the character itself; position 4 is the gap between "The "
        // and "shuttle", so the point falls on the 's'.
        return memo.cursorRect(at).center() + QPoint(2, 0);
    }

    WatchedMemo memo;
    // The spy is declared after the memo, so members are built in that order and the memo already
    // exists when the spy attaches to it.
    QSignalSpy clicks{&memo, &vcl::TMemo::OnClick};
    const QPoint inside{20, 20};
};

TEST_F(MemoClick, LeftClickCountsOnceOnRelease) {
    QTest::mousePress(Surface(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(clicks.count(), 0) << "a press alone is no click";
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, inside);
    ASSERT_EQ(clicks.count(), 1);
    // The signal's first argument is the sender, which must be the memo itself.
    EXPECT_EQ(clicks[0][0].value<vcl::TObject*>(), &memo);
}

TEST_F(MemoClick, DoubleClickCountsOnce) {
    // The helper sends two press and release pairs with a double-click event between them; the
    // memo must report one click for all of it, not one per release.
    DoubleClick(Surface(), inside);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(MemoClick, OtherButtonsAndKeysNeverCount) {
    QTest::mouseClick(Surface(), Qt::RightButton, {}, inside);
    QTest::mouseClick(Surface(), Qt::MiddleButton, {}, inside);
    QTest::keyClick(&memo, Qt::Key_Space);
    QTest::keyClick(&memo, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(MemoClick, ReleaseOutsideThePaneIsNoClick) {
    QTest::mousePress(Surface(), Qt::LeftButton, {}, inside);
    // The point (260, 20) lies beyond the 200-pixel-wide pane, so this release falls outside it.
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, QPoint(260, 20));
    EXPECT_EQ(clicks.count(), 0);
    // An abandoned press must leave nothing behind that stops the following click from counting.
    QTest::mouseClick(Surface(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(clicks.count(), 1) << "the next click counts again";
}

TEST_F(MemoClick, PressOnTheSelectionIsAClickAndDragsNothing) {
    // After selectAll the press at character 4 falls inside the selection, where a plain text edit
    // would start a drag; each case must make no drag payload, count one click, and start a new
    // selection at the press.
    memo.setReadOnly(true);
    memo.Lines().Append("The shuttle runs from left to right and back");
    const QPoint press = OnCharacter(4);
    const struct {
        const char* name;
        std::vector<QPoint> moves;
    } cases[] = {
        {"no move", {}},
        {"one long move at once", {press + QPoint(60, 0)}},
        {"short steps", {press + QPoint(4, 0), press + QPoint(12, 0), press + QPoint(30, 2)}},
        {"out and back", {press + QPoint(400, 0), press + QPoint(50, 0)}},
    };
    for (const auto& c : cases) {
        memo.selectAll();
        // The spy's count builds up over every case in this one fixture, so each case compares
        // against the count taken just before it.
        const qsizetype before = clicks.count();
        QTest::mousePress(Surface(), Qt::LeftButton, {}, press);
        for (const QPoint move : c.moves) {
            DragTo(move);
        }
        // The release comes where the last move ended, or at the press point when there were no
        // moves.
        const QPoint release = c.moves.empty() ? press : c.moves.back();
        QTest::mouseRelease(Surface(), Qt::LeftButton, {}, release);
        EXPECT_EQ(memo.payloads, 0) << c.name << ": the text was dragged";
        EXPECT_EQ(clicks.count(), before + 1) << c.name;
        // selectAll anchors the selection at 0; a start above 0 shows that the press set a new
        // anchor at the pressed character instead of keeping or dragging the old selection.
        EXPECT_GT(memo.textCursor().selectionStart(), 0)
            << c.name << ": the press did not start a new selection";
    }
}

TEST_F(MemoClick, ShiftPressExtendsTheSelection) {
    memo.Lines().Append("The shuttle runs from left to right and back");
    // The selection from 4 to 11 covers "shuttle"; a Shift click on character 20 must keep the
    // anchor at 4, push the end past 11, and start no drag.
    QTextCursor start(memo.document());
    start.setPosition(4);
    start.setPosition(11, QTextCursor::KeepAnchor);
    memo.setTextCursor(start);
    QTest::mouseClick(Surface(), Qt::LeftButton, Qt::ShiftModifier, OnCharacter(20));
    EXPECT_EQ(memo.textCursor().selectionStart(), 4);
    EXPECT_GT(memo.textCursor().selectionEnd(), 11);
    EXPECT_EQ(memo.payloads, 0);
}

// The timer; the intervals are short, but with room enough that only a fault can miss them.

class Timer : public testing::Test {
protected:
    Timer() { timer.SetInterval(Interval); }

    static constexpr int Interval = 200;
    vcl::TTimer timer;
    QSignalSpy ticks{&timer, &vcl::TTimer::OnTimer};
};

TEST_F(Timer, SwitchingOnWaitsAFullIntervalThenTicksRepeatedly) {
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    // Halfway through the first interval, no tick may have come yet.
    QTest::qWait(Interval / 2);
    EXPECT_EQ(ticks.count(), 0) << "no tick before the first interval is over";
    EXPECT_TRUE(ticks.wait(Interval * 5));
    EXPECT_TRUE(ticks.wait(Interval * 5)) << "the timer repeats";
    EXPECT_EQ(ticks[0][0].value<vcl::TObject*>(), &timer);
}

TEST_F(Timer, SwitchingOffCancelsThePendingTick) {
    timer.SetEnabled(true);
    QTest::qWait(Interval / 2);
    timer.SetEnabled(false);
    QTest::qWait(Interval * 2);
    EXPECT_EQ(ticks.count(), 0);
    EXPECT_FALSE(timer.Enabled());
}

TEST_F(Timer, SwitchingOnAgainStartsAFreshInterval) {
    timer.SetEnabled(true);
    // Worked through: switched on at 0, a tick would have been due at 200 ms; the timer is
    // restarted at 120 ms and checked at 240 ms, after 200 but before the fresh due time of 320,
    // so zero ticks shows the restart reset the interval.
    QTest::qWait(Interval * 6 / 10);
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    // The first interval would have ended during this wait.
    QTest::qWait(Interval * 6 / 10);
    EXPECT_EQ(ticks.count(), 0);
    EXPECT_TRUE(ticks.wait(Interval * 5));
}

TEST(TimerRefused, RaisesNotEnoughTimersAndCountsAsOn) {
    // A thread without a Qt event loop cannot have timers: the platform refuses.
    std::optional<QString> error;
    bool enabled = false;
    // The timer is made, switched on and destroyed all inside the new thread, before join returns.
    std::thread([&] {
        vcl::TTimer timer;
        timer.SetInterval(50);
        try {
            timer.SetEnabled(true);
        } catch (const vcl::Exception& raised) {
            error = raised.Message();
        }
        // Enabled is read after the refusal: the timer must still count as on, even though no
        // timer is running.
        enabled = timer.Enabled();
    }).join();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "Not enough timers available");
    // The raised message carries no full stop; ErrorBoxText adds one for the box.
    EXPECT_EQ(vcl::ErrorBoxText(*error), "Not enough timers available.");
    EXPECT_TRUE(enabled);
}

// The display check

TEST(Display, ProgramNeedsADisplayOrAPlatform) {
    using enum vcl::DefaultPlatform;
    // Only DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM or a -platform, -display or --display option
    // let the program open on a display server; a bare ":1" or a bare word on the command line
    // does not count, and a Native platform opens in every case.
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::set<std::string> environment;
        vcl::DefaultPlatform platform;
        bool canOpen;
    } cases[] = {
        {"nothing set", {"loomsong"}, {}, DisplayServer, false},
        {"DISPLAY set", {"loomsong"}, {"DISPLAY"}, DisplayServer, true},
        {"WAYLAND_DISPLAY set", {"loomsong"}, {"WAYLAND_DISPLAY"}, DisplayServer, true},
        {"QT_QPA_PLATFORM set", {"loomsong"}, {"QT_QPA_PLATFORM"}, DisplayServer, true},
        {"-platform on the command line",
         {"loomsong", "-platform", "offscreen"},
         {},
         DisplayServer,
         true},
        {"-display on the command line", {"loomsong", "-display", ":1"}, {}, DisplayServer, true},
        {"--display on the command line", {"loomsong", "--display", ":1"}, {}, DisplayServer, true},
        {"a bare display name", {"loomsong", ":1"}, {}, DisplayServer, false},
        {"a bare word, HOME set", {"loomsong", "offscreen"}, {"HOME"}, DisplayServer, false},
        // Windows and macOS have neither variable, and need neither.
        {"nothing set, native windows", {"loomsong"}, {}, Native, true},
        {"HOME set, native windows", {"loomsong"}, {"HOME"}, Native, true},
    };
    for (const auto& c : cases) {
        // MissingDisplay is handed a function that answers whether a variable is set, so each
        // case's set of names decides the environment without touching the process's real one.
        const auto isSet = [&c](const char* name) { return c.environment.contains(name); };
        const auto missing = vcl::MissingDisplay(c.arguments, isSet, c.platform);
        // No result means the program can open; any result is a message, and it must fit on one
        // line.
        EXPECT_EQ(!missing.has_value(), c.canOpen) << c.name;
        if (missing) {
            EXPECT_EQ(missing->find('\n'), std::string::npos) << c.name << ": one line";
        }
    }
}

} // namespace
